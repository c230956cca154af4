#!/usr/bin/env python3
"""Runs check_layers.py on small trees, each holding a fault it must find (or none), and reads its answer."""

import importlib.util
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECKER = Path(__file__).resolve().with_name("check_layers.py")

# A tree that keeps every rule, including the spellings the checker must not mistake for faults: a generated
# header, a quoted include of a file beside the includer, a "../" include into a lower test folder, the
# screen test base, picojson in kit and SDL in engine/media.
CLEAN_TREE = {
    "engine/base/Log.h": "#pragma once\n#include <zlib.h>\n#include <string>\n",
    "engine/core/Node.h": '#include "engine/base/Log.h"\n',
    "engine/media/Sprite.cpp": '#include <SDL.h>\n#include <SDL_image.h>\n#include "engine/core/Node.h"\n',
    "platform/Random.h": '#include "engine/core/Node.h"\n#include "BuildSettings.h"\n',
    "state/SaveFile.cpp": '#include "state/SaveFile.h"\n#include "platform/Random.h"\n',
    "state/SaveFile.h": "#pragma once\n",
    "kit/ScreenRouter.h": '#include "state/SaveFile.h"\n',
    "phone/OrvoAdJson.h": "#include <picojson.h>\n",
    "shell/TitleScene.cpp": '#include "kit/ScreenRouter.h"\n#include "engine/media/Sprite.h"\n',
    "battle/BattleScene.cpp": '#include "battle/BattleScene.h"\n#include "kit/ScreenRouter.h"\n',
    "battle/BattleScene.h": "#pragma once\n",
    "rewards/ResultScene.h": '#include "kit/ScreenRouter.h"\n',
    "town/ShopScene.h": '#include "kit/ScreenRouter.h"\n',
    "game/GameScreens.cpp": '#include "battle/BattleScene.h"\n#include "rewards/ResultScene.h"\n'
                            '#include "shell/TitleScene.h"\n#include "town/ShopScene.h"\n',
    "desktop/main.cpp": '#include "game/GameScreens.h"\n#include "shell/TitleScene.h"\n',
    "tools/art/Canvas.cpp": '#include "tools/art/Canvas.h"\n#include <cairo.h>\n#include <pugixml.hpp>\n',
    "bench/BattleSceneBench.cpp": '#include "battle/BattleScene.h"\n#include <benchmark/benchmark.h>\n',
    "tests/engine_base/TempDir.h": '#include "engine/base/Log.h"\n',
    "tests/engine_media/RenderTest.cpp": '#include <SDL.h>\n#include "engine/media/Sprite.h"\n',
    "tests/state/StateFixture.h": '#include "../engine_base/TempDir.h"\n#include "state/SaveFile.h"\n',
    "tests/content/AssetTest.cpp": '#include "tools/art/Canvas.h"\n#include "state/SaveFile.h"\n',
    "tests/support/ScreenTestBase.h": '#include "kit/ScreenRouter.h"\n',
    "tests/battle/BattleSceneFixture.h": '#include "tests/support/ScreenTestBase.h"\n',
    "tests/battle/BattleSceneTest.cpp": '#include "BattleSceneFixture.h"\n#include "battle/BattleScene.h"\n'
                                        "#include <gtest/gtest.h>\n",
    "tests/desktop/WindowTest.cpp": '#include <SDL.h>\n#include "desktop/main.h"\n',
    # A build tree holds generated code that breaks every rule; it is not the project's.
    "build-x/CMakeCache.txt": "",
    "build-x/generated/Wrong.cpp": '#include "town/ShopScene.h"\n',
    "out/CMakeCache.txt": "",
    "out/battle/Wrong.cpp": '#include "town/ShopScene.h"\n',
}


def run_checker(tree, *arguments):
    with tempfile.TemporaryDirectory() as directory:
        root = Path(directory)
        for name, text in tree.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        result = subprocess.run([sys.executable, str(CHECKER), "--root", str(root), *arguments],
                                capture_output=True, text=True, check=False)
    return result.returncode, result.stdout.splitlines()


def with_file(name, text):
    return {**CLEAN_TREE, name: text}


class CleanTree(unittest.TestCase):
    def test_passes_silently(self):
        code, lines = run_checker(CLEAN_TREE)
        self.assertEqual((code, lines), (0, []))

    def test_graph_draws_the_folder_includes_without_a_cycle(self):
        code, lines = run_checker(CLEAN_TREE, "--graph")
        self.assertEqual(code, 0)
        self.assertIn("// no cycle", lines)
        self.assertIn('  "game" -> "battle" [label="1"];', lines)
        self.assertIn("digraph layers {", lines)
        self.assertEqual(lines[-1], "}")


class OffendingInclude(unittest.TestCase):
    CASES = [
        # file, its text, all the checker must print (an include that points up closes a cycle as well)
        ("battle/BattleEnd.cpp", '// ends a battle\n#include "rewards/ResultScene.h"\n',
         ['battle/BattleEnd.cpp:2: battle may not include "rewards/ResultScene.h" '
          "(screen folders never include each other)"]),
        ("shell/ScreenLinks.cpp", '#include "kit/ScreenRouter.h"\n#include "battle/BattleScene.h"\n',
         ['shell/ScreenLinks.cpp:2: shell may not include "battle/BattleScene.h" '
          "(screen folders never include each other)"]),
        ("state/Rules.cpp", '#include "kit/ScreenRouter.h"\n',
         ['state/Rules.cpp:1: state may not include "kit/ScreenRouter.h" (kit is above state)',
          "cycle: kit -> state -> kit"]),
        ("engine/core/Scheduler.cpp", '#include <vector>\n#include "platform/Random.h"\n',
         ['engine/core/Scheduler.cpp:2: engine/core may not include "platform/Random.h" '
          "(platform is above engine/core)",
          "cycle: engine/core -> platform -> engine/core"]),
        ("engine/base/Plist.cpp", '#include "engine/media/Sprite.h"\n',
         ['engine/base/Plist.cpp:1: engine/base may not include "engine/media/Sprite.h" '
          "(engine/media is above engine/base)",
          "cycle: engine/base -> engine/media -> engine/core -> engine/base"]),
        ("kit/BackKey.cpp", '#include "shell/TitleScene.h"\n',
         ['kit/BackKey.cpp:1: kit may not include "shell/TitleScene.h" (shell is above kit)',
          "cycle: kit -> shell -> kit"]),
        ("shell/Links.cpp", '#include "game/GameScreens.h"\n',
         ['shell/Links.cpp:1: shell may not include "game/GameScreens.h" (game is above shell)',
          "cycle: game -> shell -> game"]),
        ("tools/balance/Sim.cpp", '#include "battle/BattleScene.h"\n',
         ['tools/balance/Sim.cpp:1: tools may not include "battle/BattleScene.h" '
          "(battle is not among the folders tools may include)"]),
        ("tools/sim/Pacing.cpp", '#include "state/BattlePacing.h"\n#include "kit/GameWindow.h"\n',
         ['tools/sim/Pacing.cpp:2: tools/sim may not include "kit/GameWindow.h" '
          "(kit is not among the folders tools/sim may include)"]),
        ("state/Tables.cpp", '#include "tests/state/StateFixture.h"\n',
         ['state/Tables.cpp:1: state may not include "tests/state/StateFixture.h" '
          "(only tests include test helpers)",
          "cycle: state -> tests/state -> state"]),
        # Tests stand where the folder they test does.
        ("tests/town/ShopSceneTest.cpp", '#include "shell/TitleScene.h"\n',
         ['tests/town/ShopSceneTest.cpp:1: tests/town may not include "shell/TitleScene.h" '
          "(screen folders never include each other)"]),
        ("tests/support/Base.h", '#include "battle/BattleScene.h"\n',
         ['tests/support/Base.h:1: tests/support may not include "battle/BattleScene.h" '
          "(battle is above tests/support)"]),
        ("tests/state/RulesTest.cpp", '#include "tools/art/Canvas.h"\n',
         ['tests/state/RulesTest.cpp:1: tests/state may not include "tools/art/Canvas.h" '
          "(tools is above tests/state)"]),
        ("tests/engine_core/NodeTest.cpp", '#include "tests/engine_media/RenderTest.h"\n',
         ["tests/engine_core/NodeTest.cpp:1: tests/engine_core may not include "
          '"tests/engine_media/RenderTest.h" (tests/engine_media is above tests/engine_core)']),
        # A "../" include counts as the folder it lands in.
        ("tests/rewards/EquipTest.cpp", '#include "../battle/BattleSceneFixture.h"\n',
         ['tests/rewards/EquipTest.cpp:1: tests/rewards may not include "../battle/BattleSceneFixture.h" '
          "(screen folders never include each other)"]),
        # An angle-bracket project include is still a project include.
        ("state/Dungeon.h", "#include <battle/BattleScene.h>\n",
         ["state/Dungeon.h:1: state may not include <battle/BattleScene.h> (battle is above state)",
          "cycle: battle -> kit -> state -> battle"]),
    ]

    def test_each_fault_is_named_by_file_and_line(self):
        for name, text, expected in self.CASES:
            with self.subTest(name=name):
                code, lines = run_checker(with_file(name, text))
                self.assertEqual(code, 1)
                self.assertEqual(lines, expected)


class WrappedLibrary(unittest.TestCase):
    CASES = [
        # file, its folder, the include line, the library the message must name
        ("town/ShopScene.cpp", "town", "#include <SDL.h>", "SDL"),
        ("desktop/main.cpp", "desktop", "#include <SDL2/SDL_ttf.h>", "SDL"),
        ("platform/Clock.cpp", "platform", "#include <SDL_mixer.h>", "SDL"),
        ("kit/ScreenLayer.cpp", "kit", '#include "SDL.h"', "SDL"),
        ("engine/core/Director.cpp", "engine/core", "#include <SDL.h>", "SDL"),
        ("engine/base/FileUtils.cpp", "engine/base", "#include <SDL.h>", "SDL"),
        ("state/DataManager.cpp", "state", "#include <pugixml.hpp>", "pugixml"),
        ("shell/TitleScene.cpp", "shell", "#include <curl/curl.h>", "curl"),
        ("battle/BattleScene.cpp", "battle", "#include <zlib.h>", "zlib"),
        ("game/GameScreens.cpp", "game", "#include <SDL.h>", "SDL"),
        ("tests/shell/TitleTest.cpp", "tests/shell", "#include <SDL.h>", "SDL"),
        ("tools/art/Canvas.cpp", "tools", "#include <zlib.h>", "zlib"),
    ]

    def test_outside_the_engine_fails(self):
        for name, folder, line, library in self.CASES:
            with self.subTest(name=name, line=line):
                code, lines = run_checker(with_file(name, f"// first\n{line}\n"))
                self.assertEqual(code, 1)
                self.assertEqual(len(lines), 1, lines)
                header = line.removeprefix("#include ")
                self.assertTrue(lines[0].startswith(f"{name}:2: {folder} may not include {header} (only "),
                                lines[0])
                self.assertTrue(lines[0].endswith(f" include {library} headers)"), lines[0])


class FolderOutsideTheTable(unittest.TestCase):
    def test_source_in_an_unknown_folder_fails(self):
        code, lines = run_checker(with_file("ui/Panel.cpp", '#include "kit/ScreenRouter.h"\n'))
        self.assertEqual(code, 1)
        self.assertEqual(len(lines), 1)
        self.assertTrue(lines[0].startswith("ui/Panel.cpp:1: ui is in no layer"), lines[0])

    def test_include_of_an_unknown_project_folder_fails(self):
        tree = with_file("ui/Panel.h", "#pragma once\n")
        tree = {**tree, "kit/Popup.cpp": '#include "ui/Panel.h"\n'}
        code, lines = run_checker(tree)
        self.assertEqual(code, 1)
        self.assertIn('kit/Popup.cpp:1: kit may not include "ui/Panel.h" (ui is in no layer)', lines)


class Cycle(unittest.TestCase):
    TREE = {**CLEAN_TREE,
            "battle/BattleEnd.cpp": '#include "rewards/ResultScene.h"\n',
            "rewards/ResultScene.cpp": '#include "town/ShopScene.h"\n',
            "town/ShopScene.cpp": '#include "battle/BattleScene.h"\n'}

    def test_fails_and_names_the_folders(self):
        code, lines = run_checker(self.TREE)
        self.assertEqual(code, 1)
        self.assertEqual(lines[-1], "cycle: battle -> rewards -> town -> battle")

    def test_two_cycles_in_one_group_show_one_walk_and_the_whole_group(self):
        tree = {**self.TREE, "rewards/EquipScene.cpp": '#include "battle/BattleScene.h"\n'}
        _, lines = run_checker(tree)
        self.assertEqual(lines[-1], "cycle: battle -> rewards -> battle "
                                    "(one of the cycles among battle, rewards, town)")

    def test_graph_marks_the_cycle_and_fails(self):
        code, lines = run_checker(self.TREE, "--graph")
        self.assertEqual(code, 1)
        self.assertIn("// cycle: battle -> rewards -> town -> battle", lines)
        self.assertIn('  "battle" -> "rewards" [color=red, style=bold, label="1"];', lines)
        self.assertIn('  "game" -> "battle" [label="1"];', lines)


class LayerTable(unittest.TestCase):
    def load_checker(self):
        spec = importlib.util.spec_from_file_location("check_layers", CHECKER)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        return module

    def test_the_shipped_table_allows_no_cycle(self):
        self.assertEqual(self.load_checker().table_cycles(), [])

    def test_a_table_that_lets_two_folders_reach_each_other_is_caught(self):
        checker = self.load_checker()
        checker.LAYERS["state"] = [*checker.LAYERS["state"], "kit"]
        self.assertIn((["kit", "state", "kit"], ["kit", "phone", "state"]), checker.table_cycles())


if __name__ == "__main__":
    unittest.main()
