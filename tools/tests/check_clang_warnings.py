#!/usr/bin/env python3
"""Every source of the build compiles without a warning under clang as well as under GCC.

The two compilers warn about different things (clang sees unused private fields, GCC does not); the build
itself uses GCC, so this check reads its compile_commands.json and runs each command again through clang++
with -fsyntax-only, the same warning flags and -Werror. Flags only GCC knows are left out.

    check_clang_warnings.py BUILD [JOBS]

Exit status 0 clean, 1 with the warnings printed, 77 when clang++ is not installed (CTest: skipped).
"""
import concurrent.futures
import json
import os
import shlex
import shutil
import subprocess
import sys

GCC_ONLY = ("-Wno-restrict", "-fno-semantic-interposition")
DROPPED_WITH_VALUE = ("-o",)


def clang_command(entry, clang):
    words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    out = [clang, "-fsyntax-only", "-Werror"]
    skip_next = False
    for word in words[1:]:
        if skip_next:
            skip_next = False
            continue
        if word in DROPPED_WITH_VALUE:
            skip_next = True
            continue
        if word in GCC_ONLY or word == "-c":
            continue
        out.append(word)
    return out


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-3].strip(), file=sys.stderr)
        return 2
    clang = shutil.which("clang++")
    if clang is None:
        print("clang++ is not installed: the clang warning check is skipped")
        return 77
    build = argv[1]
    jobs = int(argv[2]) if len(argv) == 3 else (os.cpu_count() or 2)
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    # Generated sources in the build tree are not ours to warn about.
    entries = [e for e in entries if not os.path.abspath(e["file"]).startswith(os.path.abspath(build) + os.sep)]

    def run(entry):
        result = subprocess.run(clang_command(entry, clang), cwd=entry["directory"], capture_output=True, text=True)
        return entry["file"], result.returncode, result.stderr

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for file, status, errors in pool.map(run, entries):
            if status != 0:
                failed += 1
                print(errors, end="")
    print(f"clang: {len(entries)} sources, {failed} with warnings")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
