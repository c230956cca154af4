#!/usr/bin/env python3
"""Prints the pictures that the tables and story files name, one family per line.

The block goes into docs/game-design.md under "Picture names"; check_content.py verifies
that the document lists every name the content uses.  Line format:

    <kind> <name> <attribute> <hint>

kind      files the picture generator has to produce for that line
monster   Monster/<name>, MonsterIcon/<name>, Dic/<name>
weapon    EquipIcon/<name>.png and the avatar-atlas frames <name>_0.png, <name>_1.png,
          <name>_2.png and icon_<name>.png
armor     the same as weapon
item      ItemIcon/<name>
dungeon   DungeonSelect/<name>
story     story/<name>

attribute none / fire / water / wood, or "-"; hint is the display name or the role
(weapons: steady / sharp / heavy; story: hero / yami / mark).
"""
import os
import plistlib
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ATTR = ("none", "fire", "water", "wood")


def load(rel):
    with open(os.path.join(REPO, "assets", rel), "rb") as f:
        return plistlib.load(f)


def picture_lines():
    lines = []
    for m in load("data/Monster.plist"):
        lines.append("monster %s %s %s" % (m["FileName"], ATTR[m["Attribute"]], m["Name"]))
    kinds = ("steady", "sharp", "heavy")  # by critical rank
    for w in load("data/Weapon.plist"):
        lines.append("weapon %s - %s:%s" % (w["FileName"], kinds[w["CriticalRank"]], w["Name"]))
    for a in load("data/Armor.plist"):
        lines.append("armor %s - %s" % (a["FileName"], a["Name"]))
    for i in load("data/Item.plist"):
        lines.append("item %s - %s" % (i["FileName"], i["Name"]))
    for d in load("data/Dungeon.plist"):
        lines.append("dungeon %s - %s" % (d["FileName"], d["Name"]))
    story = {}
    for n in range(1, 12):
        for line in load("story/scenario%02d.plist" % n)["story"]:
            for key, role in (("hero", "hero"), ("yami", "yami"), ("heroEmotion", "mark"),
                              ("yamiEmotion", "mark")):
                if line[key]:
                    story[line[key]] = role
    for name in sorted(story, key=lambda k: (story[k], k)):
        lines.append("story %s - %s" % (name, story[name]))
    return lines


def main():
    sys.stdout.write("\n".join(picture_lines()) + "\n")


if __name__ == "__main__":
    main()
