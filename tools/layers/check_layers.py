#!/usr/bin/env python3
"""Fails when a source file includes a header from a folder its layer may not reach.

Usage: check_layers.py [--root DIR] [--graph]

Prints one line per offending include, `path:line: <folder> may not include "<header>" (<reason>)`, and
one line per cycle in the folder-to-folder include graph; exits 1 if there was any. `--graph` prints that
graph in Graphviz dot form instead (edges that break the table in red, edges on a cycle in bold) and exits 1
only on a cycle. The tables at the top of this file are the whole rule set.
"""

import argparse
import os
import re
import sys
from pathlib import Path

# ---------------------------------------------------------------------------------------------------------
# The layer table, bottom up. Each folder may include its own headers and those of the folders listed.
# ---------------------------------------------------------------------------------------------------------
ENGINE = ["engine/base", "engine/core", "engine/media"]
SCREENS = ["shell", "battle", "rewards", "town"]
BELOW_SCREENS = [*ENGINE, "platform", "state", "phone", "kit"]

LAYERS = {
    "engine/base": [],
    "engine/core": ["engine/base"],
    "engine/media": ["engine/base", "engine/core"],
    "platform": [*ENGINE],
    # The activity bridge over real JNI: what the phone's build puts behind the platform's bridge.
    "platform/jni": [*ENGINE, "platform"],
    "state": [*ENGINE, "platform"],
    # The phone's services: the activity's calls, advertisements, native entry points, cross-promotion.
    "phone": [*ENGINE, "platform", "state"],
    "kit": [*ENGINE, "platform", "state", "phone"],
    # A screen folder never includes another one: screens reach each other through kit's screen router.
    "shell": BELOW_SCREENS,
    "battle": BELOW_SCREENS,
    "rewards": BELOW_SCREENS,
    "town": BELOW_SCREENS,
    # The composition root that fills in the screen router.
    "game": [*BELOW_SCREENS, *SCREENS],
    "desktop": [*BELOW_SCREENS, *SCREENS, "game"],
    # The browser build's program: the desktop's counterpart in a page.
    "web": [*BELOW_SCREENS, *SCREENS, "game"],
    # Build-time generators of pictures, atlases and sounds.
    "tools": BELOW_SCREENS,
    # The bot player's decisions, shared by every bot: pure functions over what the screens show.
    "tools/sim/policy": [*ENGINE, "platform", "state"],
    # The balance simulator: the game's rules without screens.
    "tools/sim": [*ENGINE, "platform", "state", "tools/sim/policy"],
    # Benchmarks measure whatever they name, screens included (BattleSceneBench), so they sit at the top.
    "bench": [*BELOW_SCREENS, *SCREENS, "game"],
}

# A test folder sits at the layer of the folder it tests: it may include what that folder may include, the
# tested folder itself, and the helpers of the test folders of everything below (tests/engine_base/TempDir.h).
TESTS = {
    # test folder          tests           may also include
    "tests/engine_base": ("engine/base", []),
    "tests/engine_core": ("engine/core", []),
    "tests/engine_media": ("engine/media", []),
    "tests/platform": ("platform", []),
    "tests/platform_jni": ("platform/jni", []),
    "tests/state": ("state", []),
    "tests/content": ("state", ["tools"]),  # checks the generated asset tree with the tools' own readers
    "tests/support": ("kit", []),  # ScreenTestBase, shared by every screen's tests
    "tests/kit": ("kit", ["tests/support"]),
    "tests/shell": ("shell", ["tests/support"]),
    "tests/battle": ("battle", ["tests/support"]),
    "tests/rewards": ("rewards", ["tests/support"]),
    "tests/town": ("town", ["tests/support"]),
    "tests/game": ("game", ["tests/support", "tools"]),  # the screenshot tour's sheet is the tools' own
    "tests/desktop": ("desktop", ["tests/support"]),
    "tests/fuzz": ("desktop", []),  # entry points into readers of every layer, the script parser included
    "tests/sim": ("tools/sim", []),
    # The journey bot drives the whole program from the top and decides by the shared player policy.
    "tests/journey": ("desktop", ["tools/sim/policy"]),
}

# Libraries only the engine wraps. Any other system header (standard library, POSIX, picojson in kit's
# OrvoAdJson, gtest, benchmark, cpp-httplib, cairo and pango in tools) is not checked.
EXTERNAL = {
    # library    header pattern                        folders that may include it
    "SDL": (r"SDL\.h|SDL_\w+\.h|SDL2/.*", ["engine/media"]),
    "curl": (r"curl/.*", ENGINE),
    "pugixml": (r"pugixml\.hpp", ENGINE),
    "zlib": (r"zlib\.h", ENGINE),
    "alsa": (r"alsa/.*", ["engine/media"]),
    "ICU": (r"unicode/.*", ["engine/media"]),
}
# Programs that are not the game and work against a library directly: the engine's tests, the window tests
# that push SDL events, the bare-SDL baseline in RenderBench, and the asset tools (SDL_image writes their
# PNGs, pugixml reads the tables).
EXTERNAL_ALSO = {
    "tests/engine_base": ["curl", "pugixml", "zlib"],
    "tests/engine_core": ["curl", "pugixml", "zlib"],
    "tests/engine_media": ["SDL", "curl", "pugixml", "zlib"],
    "tests/desktop": ["SDL"],
    "bench": ["SDL"],
    "tools": ["SDL", "pugixml"],
}
# ---------------------------------------------------------------------------------------------------------

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
TABLE_PATH = "tools/layers/check_layers.py"


def allowed_folders():
    """Every folder in the table mapped to the set of folders it may include, itself among them."""
    allowed = {folder: {folder, *below} for folder, below in LAYERS.items()}
    for test_folder, (tested, extra) in TESTS.items():
        reach = {test_folder, *allowed[tested], *extra}
        reach |= {t for t, (other, _) in TESTS.items() if other in allowed[tested] and other != tested}
        allowed[test_folder] = reach
    return allowed


def external_libraries():
    """Every folder in the table mapped to the set of wrapped libraries it may include."""
    libraries = {folder: set(EXTERNAL_ALSO.get(folder, [])) for folder in [*LAYERS, *TESTS]}
    for library, (_, folders) in EXTERNAL.items():
        for folder in folders:
            libraries[folder].add(library)
    return libraries


def screen_of(folder):
    """The screen folder that `folder` is or tests; None for every other folder."""
    name = folder.removeprefix("tests/")
    return name if name in SCREENS else None


def level_of(folder):
    """The folder of LAYERS whose place `folder` takes: a test folder stands where its tested folder does."""
    return TESTS[folder][0] if folder in TESTS else folder


def folder_of(relative_path):
    """The longest table folder that holds `relative_path`, or None."""
    best = None
    for folder in [*LAYERS, *TESTS]:
        if relative_path == folder or relative_path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def is_build_dir(directory):
    return (directory / "CMakeCache.txt").exists()


def source_files(root):
    """Relative paths of the C++ sources under root, skipping build trees and hidden folders."""
    found = []
    for current, dirs, files in os.walk(root):
        here = Path(current)
        at_top = here == root
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not (at_top and d.startswith("build"))
                         and not is_build_dir(here / d))
        for name in sorted(files):
            if Path(name).suffix in SOURCE_SUFFIXES:
                found.append((here / name).relative_to(root).as_posix())
    return found


def includes_of(path):
    """(line number, bracket, header) for each #include in the file."""
    with open(path, encoding="utf-8", errors="replace") as stream:
        for number, line in enumerate(stream, 1):
            match = INCLUDE_LINE.match(line)
            if match:
                yield number, match.group(1), match.group(2)


def project_path(root, source, bracket, header):
    """The rooted path a project include names, or None for a header from outside the tree.

    A quoted include is looked up next to the including file first, as the compiler does, so
    "../engine_base/TempDir.h" counts as the folder it lands in. A name with no folder of the table
    (BuildSettings.h, generated into the build tree) is not a project header.
    """
    if bracket == '"':
        beside = os.path.normpath(os.path.join(os.path.dirname(source), header))
        if not beside.startswith("..") and ((root / beside).is_file() or header.startswith(".")):
            return Path(beside).as_posix()
    first = header.split("/")[0]
    names_tree_folder = "/" in header and not first.startswith(".") and (root / first).is_dir()
    if folder_of(header) or names_tree_folder:
        return header
    return None


def library_of(header):
    for library, (pattern, _) in EXTERNAL.items():
        if re.fullmatch(pattern, header):
            return library
    return None


def include_reason(source_folder, target_folder, allowed):
    """Why source_folder may not include target_folder."""
    if screen_of(source_folder) and screen_of(target_folder) and screen_of(source_folder) != screen_of(
            target_folder):
        return "screen folders never include each other"
    if target_folder.startswith("tests/") and not source_folder.startswith("tests/"):
        return "only tests include test helpers"
    if level_of(source_folder) in allowed[level_of(target_folder)]:
        return f"{target_folder} is above {source_folder}"
    return f"{target_folder} is not among the folders {source_folder} may include"


def library_reason(library, libraries):
    owners = [folder for folder in [*LAYERS, *TESTS] if library in libraries[folder]]
    return f"only {', '.join(owners)} include {library} headers"


def scan(root):
    """(problems, edges): offending lines, and {(from, to): [include count, breaks the table]}."""
    allowed = allowed_folders()
    libraries = external_libraries()
    problems = []
    edges = {}
    for source in source_files(root):
        source_folder = folder_of(source)
        if source_folder is None:
            problems.append(f"{source}:1: {Path(source).parent.as_posix()} is in no layer "
                            f"(add its folder to the tables in {TABLE_PATH})")
            continue
        for number, bracket, header in includes_of(root / source):
            shown = f"<{header}>" if bracket == "<" else f'"{header}"'
            library = library_of(header)
            if library and library not in libraries[source_folder]:
                problems.append(f"{source}:{number}: {source_folder} may not include {shown} "
                                f"({library_reason(library, libraries)})")
                continue
            target = project_path(root, source, bracket, header)
            if target is None:
                continue
            target_folder = folder_of(target)
            if target_folder is None:
                problems.append(f"{source}:{number}: {source_folder} may not include {shown} "
                                f"({Path(target).parent.as_posix()} is in no layer)")
                continue
            if target_folder == source_folder:
                continue
            breaks = target_folder not in allowed[source_folder]
            edge = edges.setdefault((source_folder, target_folder), [0, False])
            edge[0] += 1
            edge[1] |= breaks
            if breaks:
                problems.append(f"{source}:{number}: {source_folder} may not include {shown} "
                                f"({include_reason(source_folder, target_folder, allowed)})")
    return problems, edges


def cycles(edges):
    """Each group of two or more folders that reach one another: (one closed walk through it, its members)."""
    graph = {}
    for source, target in edges:
        graph.setdefault(source, []).append(target)
        graph.setdefault(target, [])
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for following in sorted(graph[node]):
            if following not in index:
                visit(following)
                low[node] = min(low[node], low[following])
            elif following in on_stack:
                low[node] = min(low[node], index[following])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(set(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return [(walk_through(group, graph), sorted(group)) for group in groups]


def walk_through(group, graph):
    """A shortest cycle from the group's first folder back to itself, inside the group."""
    start = min(group)
    previous = {start: None}
    frontier = [start]
    while frontier:
        following = []
        for node in frontier:
            for target in sorted(graph[node]):
                if target not in group:
                    continue
                if target == start:
                    path = [node]
                    while previous[path[-1]] is not None:
                        path.append(previous[path[-1]])
                    return [*reversed(path), start]
                if target not in previous:
                    previous[target] = node
                    following.append(target)
        frontier = following
    return [start]


def table_cycles():
    """Cycles the table itself would allow: a table with one is wrong however clean the tree is."""
    allowed = allowed_folders()
    edges = {(source, target): None for source, targets in allowed.items() for target in targets
             if source != target}
    return cycles(edges)


def cycle_text(cycle):
    walk, members = cycle
    text = " -> ".join(walk)
    return text if len(members) == len(walk) - 1 else f"{text} (one of the cycles among {', '.join(members)})"


def dot(edges, found_cycles):
    on_cycle = {(source, target) for source, target in edges
                for _, members in found_cycles if source in members and target in members}
    lines = ["// Folder-to-folder includes; red breaks the layer table, bold lies on a cycle."]
    lines += [f"// cycle: {cycle_text(cycle)}" for cycle in found_cycles] or ["// no cycle"]
    lines.append("digraph layers {")
    lines.append("  rankdir=BT;")
    lines.append("  node [shape=box];")
    for (source, target), (count, breaks) in sorted(edges.items()):
        style = []
        if breaks:
            style.append("color=red")
        if (source, target) in on_cycle:
            style.append("style=bold")
        style.append(f'label="{count}"')
        lines.append(f'  "{source}" -> "{target}" [{", ".join(style)}];')
    lines.append("}")
    return "\n".join(lines)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parents[2],
                        help="the source tree to check (default: the repository holding this script)")
    parser.add_argument("--graph", action="store_true", help="print the folder include graph as Graphviz dot")
    options = parser.parse_args(argv)
    root = options.root.resolve()
    if not root.is_dir():
        print(f"{root}: no such directory", file=sys.stderr)
        return 2
    wrong_table = table_cycles()
    for cycle in wrong_table:
        print(f"{TABLE_PATH}: the layer table allows a cycle: {cycle_text(cycle)}")
    problems, edges = scan(root)
    found_cycles = cycles(edges)
    if options.graph:
        print(dot(edges, found_cycles))
        return 1 if found_cycles or wrong_table else 0
    for problem in problems:
        print(problem)
    for cycle in found_cycles:
        print(f"cycle: {cycle_text(cycle)}")
    return 1 if problems or found_cycles or wrong_table else 0


if __name__ == "__main__":
    sys.exit(main())
