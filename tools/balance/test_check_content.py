#!/usr/bin/env python3
"""The content check passes on the shipped files and names the fault in broken copies."""
import os
import plistlib
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_content  # noqa: E402

REPO = check_content.REPO
DOC = os.path.join(REPO, "docs", "game-design.md")


class CheckContentTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="quillmoor-content-")
        self.assets = os.path.join(self.dir, "assets")
        shutil.copytree(os.path.join(REPO, "assets", "data"), os.path.join(self.assets, "data"))
        shutil.copytree(os.path.join(REPO, "assets", "story"), os.path.join(self.assets, "story"))

    def tearDown(self):
        shutil.rmtree(self.dir)

    def edit(self, rel, change):
        path = os.path.join(self.assets, rel)
        with open(path, "rb") as f:
            value = plistlib.load(f)
        change(value)
        with open(path, "wb") as f:
            plistlib.dump(value, f)

    def faults(self):
        return check_content.Checker(self.assets, DOC).run()

    def assertFault(self, fragment):
        faults = self.faults()
        self.assertTrue(any(fragment in f for f in faults), "%r not in %s" % (fragment, faults))

    def test_shipped_content_passes(self):
        self.assertEqual(self.faults(), [])

    def test_broken_copies_are_named(self):
        def stage(change):
            return lambda: self.edit("data/stage03.plist", change)

        cases = [
            (stage(lambda s: s["Boss"].__setitem__("Drop", s["Boss"]["Drop"][:2])),
             "at least three drops"),
            (stage(lambda s: s.__setitem__("FloorNum", 1)), "FloorNum below 2"),
            (stage(lambda s: s.__setitem__("RareMonster", [])), "RareMonster is empty"),
            (stage(lambda s: s["Monster"][0].__setitem__("No", 9999)), "outside the monster table"),
            (stage(lambda s: s["Boss"]["Drop"][1].__setitem__("Class", "Sword.plist")),
             "unknown class"),
            (stage(lambda s: s.pop("RareBossProbability")), "lacks 'RareBossProbability'"),
            (stage(lambda s: s["Monster"][0].__setitem__("Lv", 100000)), "overflows 32 bits"),
            (lambda: self.edit("data/Weapon.plist", lambda w: w[3].__setitem__("Atk", "15")),
             "'Atk' is str"),
            (lambda: self.edit("data/Weapon.plist", lambda w: w[3].__setitem__("CriticalRank", 3)),
             "CriticalRank outside 0..2"),
            (lambda: self.edit("data/Exp.plist", lambda e: e.__setitem__(50, e[49])),
             "entry 50 does not grow"),
            (lambda: self.edit("data/Item.plist", lambda i: i.pop()), "exactly 7 item kinds"),
            (lambda: self.edit("story/scenario05.plist",
                               lambda s: s.__setitem__("unlock_money", "40000")),
             "does not rise"),
            (lambda: self.edit("story/scenario02.plist", lambda s: s["story"][0].pop("yamiBlink")),
             "lacks 'yamiBlink'"),
        ]
        for apply, fragment in cases:
            with self.subTest(fragment=fragment):
                self.tearDown()
                self.setUp()
                apply()
                self.assertFault(fragment)

    def test_a_file_that_does_not_parse_is_one_fault(self):
        with open(os.path.join(self.assets, "data", "stage07_hard.plist"), "w") as f:
            f.write("<?xml version='1.0'?><plist><dict><key>FloorNum")
        self.assertFault("stage07_hard.plist: does not parse")


if __name__ == "__main__":
    unittest.main()
