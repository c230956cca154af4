#!/usr/bin/env python3
"""Checks the shipped tables, stage files and story files against the content rules.

Every file must parse with plistlib and carry exactly the keys and types the game reads;
ids must point into their tables; the battle's 32-bit arithmetic must stay in range; the
design document must list every picture the content names.  Exits 1 with one line per
fault, 0 when everything holds.

Usage: check_content.py [--assets DIR] [--doc FILE]
"""
import argparse
import os
import plistlib
import re
import sys


# The bounds of the battle's arithmetic the tables must respect: the game computes in 32-bit integers.
LEVEL_CAP = 200
INT32_MAX = 2**31 - 1


def level_value(base, lv, extra=0):
    """The largest attack or defence a base value reaches at a level: 2 x base x level / 100 + 5 (+ extra)."""
    return (2 * base * lv) // 100 + 5 + extra


def blow_product(lv, power, atk):
    """The largest intermediate of one blow: weapon power x (2 x level + 7) x attack."""
    return power * (2 * lv + 7) * atk


REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

HERO_KEYS = {"BaseHp": int, "BaseAtk": int, "BaseDef": int}
WEAPON_KEYS = {"Name": str, "FileName": str, "Atk": int, "Hit": int, "CriticalRank": int,
               "Descript": str}
ARMOR_KEYS = {"Name": str, "FileName": str, "Def": int, "Descript": str}
ITEM_KEYS = {"Name": str, "FileName": str, "Descript": str, "Buy": int}
DUNGEON_KEYS = {"Name": str, "FileName": str, "StageFileName": str, "HardStageFileName": str}
MONSTER_KEYS = {"Name": str, "FileName": str, "BaseHp": int, "BaseAtk": int, "BaseDef": int,
                "BaseExp": int, "Weapon": int, "Attribute": int, "Hit": int,
                "CriticalRank": int, "Descript": str}
STAGE_KEYS = {"FloorNum": int, "Monster": list, "RareMonster": list,
              "RareMonsterProbability": int, "Boss": dict, "RareBoss": dict,
              "RareBossProbability": int}
BOSS_KEYS = {"No": int, "Lv": int, "Drop": list}
ENTRY_KEYS = {"No": int, "Lv": int}
DROP_KEYS = {"Class": str, "No": int, "Attr": int, "Plus": int}
LINE_KEYS = {"hero": str, "heroEmotion": str, "heroBlink": int, "yami": str,
             "yamiEmotion": str, "yamiBlink": int, "name": str, "words": str}
DROP_CLASSES = ("Money", "Item.plist", "Weapon.plist", "Armor.plist")
TITLE_AMOUNTS = [0, 10000, 50000, 100000, 500000, 1000000, 5000000, 10000000, 50000000,
                 100000000, 1000000000]
ITEM_KINDS = 7
DUNGEONS = 15
EPISODES = 11


class Checker:
    def __init__(self, assets, doc):
        self.assets, self.doc = assets, doc
        self.faults = []

    def fault(self, where, text):
        self.faults.append("%s: %s" % (where, text))

    def load(self, rel):
        path = os.path.join(self.assets, rel)
        try:
            with open(path, "rb") as f:
                head = f.read(200)
                f.seek(0)
                value = plistlib.load(f)
        except FileNotFoundError:
            self.fault(rel, "missing")
            return None
        except Exception as e:  # a broken file is one fault, not a crash of the check
            self.fault(rel, "does not parse: %s" % e)
            return None
        text = head.decode("utf-8", "replace")
        if not (text.startswith("<?xml") and "<!DOCTYPE plist" in text
                and '<plist version="1.0">' in text):
            self.fault(rel, "is not an XML property list with declaration, DOCTYPE and version")
        return value

    def keys(self, where, value, spec):
        """Exactly the keys of spec, each of its type (bool is not an integer here)."""
        if not isinstance(value, dict):
            self.fault(where, "is not a dictionary")
            return False
        ok = True
        for key, kind in spec.items():
            if key not in value:
                self.fault(where, "lacks %r" % key)
                ok = False
            elif not isinstance(value[key], kind) or isinstance(value[key], bool):
                self.fault(where, "%r is %s, expected %s" % (key, type(value[key]).__name__,
                                                             kind.__name__))
                ok = False
        for key in value:
            if key not in spec:
                self.fault(where, "has unknown key %r" % key)
        return ok

    def table(self, rel, spec, minimum):
        rows = self.load(rel)
        if rows is None:
            return []
        if not isinstance(rows, list):
            self.fault(rel, "is not an array")
            return []
        if len(rows) < minimum:
            self.fault(rel, "has %d rows, needs at least %d" % (len(rows), minimum))
        good = []
        for i, row in enumerate(rows):
            if self.keys("%s row %d" % (rel, i), row, spec):
                good.append(row)
            else:
                good.append(None)
        return good

    # --- tables ---
    def check_tables(self):
        self.hero = self.load("data/Hero.plist")
        if self.hero is not None and self.keys("data/Hero.plist", self.hero, HERO_KEYS):
            for k in HERO_KEYS:
                if self.hero[k] < 1:
                    self.fault("data/Hero.plist", "%s must be positive" % k)
        else:
            self.hero = None
        self.weapons = self.table("data/Weapon.plist", WEAPON_KEYS, 20)
        self.armors = self.table("data/Armor.plist", ARMOR_KEYS, 20)
        self.items = self.table("data/Item.plist", ITEM_KEYS, ITEM_KINDS)
        self.monsters = self.table("data/Monster.plist", MONSTER_KEYS, 45)
        self.dungeons = self.table("data/Dungeon.plist", DUNGEON_KEYS, DUNGEONS)
        self.check_equipment("data/Weapon.plist", self.weapons, "Atk")
        self.check_equipment("data/Armor.plist", self.armors, "Def")
        for i, w in enumerate(self.weapons):
            if w is None:
                continue
            if not 0 <= w["CriticalRank"] <= 2:
                self.fault("data/Weapon.plist row %d" % i, "CriticalRank outside 0..2")
            if not 1 <= w["Hit"] <= 100:
                self.fault("data/Weapon.plist row %d" % i, "Hit outside 1..100")
        if self.weapons and all(self.weapons):
            feels = {(w["Hit"], w["CriticalRank"]) for w in self.weapons}
            if len({rank for _, rank in feels}) < 3:
                self.fault("data/Weapon.plist", "weapons do not use all three critical ranks")
        if len(self.items) != ITEM_KINDS:
            self.fault("data/Item.plist", "has %d rows, the game knows exactly %d item kinds"
                       % (len(self.items), ITEM_KINDS))
        for i, it in enumerate(self.items):
            if it is None:
                continue
            if it["Buy"] < 1:
                self.fault("data/Item.plist row %d" % i, "Buy must be a positive price")
            if not it["FileName"].endswith(".png"):
                self.fault("data/Item.plist row %d" % i, "FileName needs its extension")
        self.check_monsters()
        self.check_exp()
        if len(self.dungeons) != DUNGEONS:
            self.fault("data/Dungeon.plist", "has %d rows, expected %d"
                       % (len(self.dungeons), DUNGEONS))
        if self.dungeons and self.dungeons[0] and "草原" not in self.dungeons[0]["Name"]:
            self.fault("data/Dungeon.plist row 0", "the tutorial dungeon must be the 草原")
        for i, d in enumerate(self.dungeons):
            if d is not None and not d["FileName"].endswith(".png"):
                self.fault("data/Dungeon.plist row %d" % i, "FileName needs its extension")

    def check_equipment(self, rel, rows, stat):
        stems = set()
        for i, row in enumerate(rows):
            if row is None:
                continue
            stem = row["FileName"]
            if not stem or "." in stem or "/" in stem:
                self.fault("%s row %d" % (rel, i), "FileName must be a bare stem")
            if stem in stems:
                self.fault("%s row %d" % (rel, i), "FileName %r used twice" % stem)
            stems.add(stem)
            if row[stat] < 1:
                self.fault("%s row %d" % (rel, i), "%s must be positive" % stat)
        if rows and rows[0] and all(rows):
            if rows[0][stat] != min(r[stat] for r in rows):
                self.fault(rel, "row 0 is the starting piece and must be the weakest")

    def check_monsters(self):
        names = set()
        attrs = [0, 0, 0, 0]
        for i, m in enumerate(self.monsters):
            if m is None:
                continue
            where = "data/Monster.plist row %d" % i
            if not m["FileName"].endswith(".png"):
                self.fault(where, "FileName needs its extension")
            if m["FileName"] in names:
                self.fault(where, "FileName %r used twice" % m["FileName"])
            names.add(m["FileName"])
            if not 0 <= m["Attribute"] <= 3:
                self.fault(where, "Attribute outside 0..3")
            else:
                attrs[m["Attribute"]] += 1
            if not 0 <= m["CriticalRank"] <= 2:
                self.fault(where, "CriticalRank outside 0..2")
            if not 1 <= m["Hit"] <= 100:
                self.fault(where, "Hit outside 1..100")
            for k in ("BaseHp", "BaseAtk", "BaseDef", "BaseExp", "Weapon"):
                if m[k] < 1:
                    self.fault(where, "%s must be positive" % k)
            if not m["Descript"]:
                self.fault(where, "has no description")
        if self.monsters and min(attrs) < 5:
            self.fault("data/Monster.plist", "attributes are not spread: %s" % attrs)

    def check_exp(self):
        exp = self.load("data/Exp.plist")
        if exp is None:
            return
        if not isinstance(exp, list) or not all(isinstance(e, int) and not isinstance(e, bool)
                                                for e in exp):
            self.fault("data/Exp.plist", "is not an array of integers")
            return
        if len(exp) < LEVEL_CAP + 1:
            self.fault("data/Exp.plist", "has %d entries, needs %d" % (len(exp), LEVEL_CAP + 1))
        for i in range(1, len(exp)):
            if exp[i] <= exp[i - 1]:
                self.fault("data/Exp.plist", "entry %d does not grow" % i)
        if exp and exp[0] < 0:
            self.fault("data/Exp.plist", "negative entry")
        # The saved totals are 32-bit: EXP up to the cap must fit.
        if sum(exp[1:LEVEL_CAP]) + max(exp) > INT32_MAX:
            self.fault("data/Exp.plist", "EXP to the level cap overflows 32 bits")

    # --- stages ---
    def check_stages(self):
        self.stage_levels = {}
        for i, d in enumerate(self.dungeons):
            if d is None:
                continue
            for key, hard in (("StageFileName", False), ("HardStageFileName", True)):
                name = d[key]
                if "/" in name or not name.endswith(".plist"):
                    self.fault("data/Dungeon.plist row %d" % i, "%s must be a file name" % key)
                stage = self.load("data/" + name)
                if stage is not None:
                    self.check_stage("data/" + name, stage, i, hard)
        for i in range(len(self.dungeons)):
            n, h = self.stage_levels.get((i, False)), self.stage_levels.get((i, True))
            if n and h:
                if not (h[0] > n[0] and h[1] > n[1]):
                    self.fault("dungeon %d" % i, "hard stage must field higher levels")
                if not h[2] > n[2]:
                    self.fault("dungeon %d" % i, "hard drops must pay more gold")
                if not h[3] > n[3]:
                    self.fault("dungeon %d" % i, "hard mode must use stronger monsters")

    def monster_ok(self, where, e):
        if not self.keys(where, e, ENTRY_KEYS if "Drop" not in e else BOSS_KEYS):
            return False
        if not 0 <= e["No"] < len(self.monsters):
            self.fault(where, "monster %d outside the monster table" % e["No"])
            return False
        if e["Lv"] < 1:
            self.fault(where, "level below 1")
            return False
        self.check_overflow(where, self.monsters[e["No"]], e["Lv"])
        return True

    def check_stage(self, rel, stage, dungeon, hard):
        if not self.keys(rel, stage, STAGE_KEYS):
            return
        if stage["FloorNum"] < 2:
            self.fault(rel, "FloorNum below 2")
        if not stage["Monster"]:
            self.fault(rel, "Monster is empty")
        for key in ("RareMonsterProbability", "RareBossProbability"):
            if not 0 <= stage[key] <= 100:
                self.fault(rel, "%s outside 0..100" % key)
        if stage["RareMonsterProbability"] > 0 and not stage["RareMonster"]:
            self.fault(rel, "RareMonster is empty although its chance is above 0")
        levels = []
        strength = []
        for key in ("Monster", "RareMonster"):
            for j, e in enumerate(stage[key]):
                if self.monster_ok("%s %s[%d]" % (rel, key, j), e):
                    levels.append(e["Lv"])
                    m = self.monsters[e["No"]]
                    if m is not None and key == "Monster":
                        strength.append(m["BaseHp"] * m["BaseDef"])
        gold = 0
        for key in ("Boss", "RareBoss"):
            boss = stage[key]
            where = "%s %s" % (rel, key)
            if not self.monster_ok(where, boss):
                continue
            levels.append(boss["Lv"])
            drops = boss["Drop"]
            if len(drops) < 3:
                self.fault(where, "needs at least three drops for the three boxes")
            classes = set()
            for j, drop in enumerate(drops):
                if self.check_drop("%s Drop[%d]" % (where, j), drop):
                    classes.add(drop["Class"])
                    if drop["Class"] == "Money":
                        gold = max(gold, drop["No"])
            if len(classes) < 3:
                self.fault(where, "drops should mix gold, items and equipment")
        if levels:
            self.stage_levels[(dungeon, hard)] = (min(levels), max(levels), gold,
                                                  max(strength) if strength else 0)

    def check_drop(self, where, drop):
        if not self.keys(where, drop, DROP_KEYS):
            return False
        cls, no, attr, plus = drop["Class"], drop["No"], drop["Attr"], drop["Plus"]
        if cls not in DROP_CLASSES:
            self.fault(where, "unknown class %r" % cls)
            return False
        if cls == "Money":
            if not 0 < no <= INT32_MAX:
                self.fault(where, "gold amount out of range")
            if attr or plus:
                self.fault(where, "gold carries no attribute or plus value")
        elif cls == "Item.plist":
            if not 0 <= no < ITEM_KINDS:
                self.fault(where, "item %d outside the item table" % no)
            if attr:
                self.fault(where, "items carry no attribute")
            if plus < 1:
                self.fault(where, "an item drop needs a count (Plus) of at least 1")
        else:
            rows = self.weapons if cls == "Weapon.plist" else self.armors
            if not 0 <= no < len(rows):
                self.fault(where, "%s row %d outside its table" % (cls, no))
            if not 0 <= attr <= 3:
                self.fault(where, "attribute outside 0..3")
            if not 0 <= plus <= 999:
                self.fault(where, "plus value outside 0..999")
        return True

    def check_overflow(self, where, m, lv):
        """Every 32-bit product the battle forms for this monster at this level."""
        if m is None:
            return
        atk = level_value(m["BaseAtk"], lv)
        products = {
            "weapon x (2 x level + 7) x attack": blow_product(lv, m["Weapon"], atk),
            "2 x BaseHp x level": 2 * m["BaseHp"] * lv,
            "2 x BaseDef x level": 2 * m["BaseDef"] * lv,
            "BaseExp x level": m["BaseExp"] * lv,
        }
        for what, value in products.items():
            if value > INT32_MAX:
                self.fault(where, "%s = %d overflows 32 bits" % (what, value))

    def check_hero_overflow(self):
        if self.hero is None or not self.weapons or not all(self.weapons):
            return
        atk = level_value(self.hero["BaseAtk"], LEVEL_CAP)
        power = max(w["Atk"] for w in self.weapons) + 999 // 9
        product = blow_product(LEVEL_CAP, power, atk)
        if product > INT32_MAX:
            self.fault("data/Weapon.plist", "the strongest hero's blow overflows: %d" % product)
        if self.armors and all(self.armors):
            top = max(a["Def"] for a in self.armors) + 999 // 9
            if level_value(self.hero["BaseDef"], LEVEL_CAP, top) > INT32_MAX:
                self.fault("data/Armor.plist", "defence overflows")

    # --- stories ---
    def check_stories(self):
        self.story_pictures = set()
        previous = -1
        for n in range(1, EPISODES + 1):
            rel = "story/scenario%02d.plist" % n
            ep = self.load(rel)
            if ep is None:
                continue
            if not self.keys(rel, ep, {"story": list, "unlock_money": str}):
                continue
            text = ep["unlock_money"]
            if not re.fullmatch(r"[0-9]+", text):
                self.fault(rel, "unlock_money %r is not decimal digits" % text)
                continue
            amount = int(text)
            if amount != TITLE_AMOUNTS[n - 1]:
                self.fault(rel, "unlock_money %d, the title asks for %d"
                           % (amount, TITLE_AMOUNTS[n - 1]))
            if amount <= previous:
                self.fault(rel, "unlock_money does not rise")
            previous = amount
            lines = ep["story"]
            if not 15 <= len(lines) <= 40:
                self.fault(rel, "has %d lines, 15 to 40 wanted" % len(lines))
            for j, line in enumerate(lines):
                where = "%s line %d" % (rel, j)
                if not self.keys(where, line, LINE_KEYS):
                    continue
                if not line["words"]:
                    self.fault(where, "has no words")
                if line["name"] not in ("勇者", "闇金", ""):
                    self.fault(where, "speaker %r is neither the hero nor the loan shark"
                               % line["name"])
                for key in ("hero", "yami", "heroEmotion", "yamiEmotion"):
                    if line[key]:
                        if not line[key].endswith(".png") or "/" in line[key]:
                            self.fault(where, "%s must be a picture file name" % key)
                        self.story_pictures.add(line[key])
                for who in ("hero", "yami"):
                    if line[who + "Emotion"] and not line[who]:
                        self.fault(where, "%sEmotion without %s" % (who, who))

    # --- document ---
    def check_doc(self):
        try:
            with open(self.doc, encoding="utf-8") as f:
                text = f.read()
        except FileNotFoundError:
            self.fault(self.doc, "missing")
            return
        block = re.search(r"```pictures\n(.*?)```", text, re.S)
        if not block:
            self.fault(self.doc, "has no ```pictures block")
            return
        listed = set()
        for line in block.group(1).splitlines():
            parts = line.split()
            if len(parts) >= 2:
                listed.add((parts[0], parts[1]))
        need = set()
        for m in self.monsters:
            if m:
                need.add(("monster", m["FileName"]))
        for kind, rows in (("weapon", self.weapons), ("armor", self.armors)):
            for r in rows:
                if r:
                    need.add((kind, r["FileName"]))
        for it in self.items:
            if it:
                need.add(("item", it["FileName"]))
        for d in self.dungeons:
            if d:
                need.add(("dungeon", d["FileName"]))
        for p in self.story_pictures:
            need.add(("story", p))
        for kind, name in sorted(need - listed):
            self.fault(self.doc, "picture list lacks %s %s" % (kind, name))

    def run(self):
        self.check_tables()
        self.check_stages()
        self.check_hero_overflow()
        self.check_stories()
        self.check_doc()
        return self.faults


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(REPO, "assets"))
    ap.add_argument("--doc", default=os.path.join(REPO, "docs", "game-design.md"))
    args = ap.parse_args()
    faults = Checker(args.assets, args.doc).run()
    for f in faults:
        print(f)
    if faults:
        print("%d content fault(s)" % len(faults))
        return 1
    print("content ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
