#!/usr/bin/env python3
"""Writes the game tables under assets/data from content_data.py and the balance curve.

The curve is one "design point" per tier (tiers 0-14 are the normal dungeons, 15-29 the
hard ones): the hero's level, weapon power and armor when he first tries that dungeon.
Monster statistics are solved so that at the design point an ordinary monster falls in
about TURNS_ORDINARY blows and the boss in about TURNS_BOSS, while the whole dungeon
costs a hero without recovery items roughly his full HP: a first clear is a real risk,
a few levels later it is safe.  simulate.py plays the result and reports the real curve.

Usage: make_content.py [--assets DIR]   (default: <repo>/assets)
"""
import argparse
import math
import os
import plistlib
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_data as C  # noqa: E402
import story_data as S  # noqa: E402
import formulas as F  # noqa: E402

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

HERO = {"BaseHp": 500, "BaseAtk": 50, "BaseDef": 50}

# Ordinary levels (low, high), boss level, floors, for the fifteen normal dungeons.
NORMAL_STAGES = [
    (1, 2, 3, 5), (4, 7, 8, 6), (8, 12, 13, 8), (13, 18, 19, 9), (19, 25, 26, 10),
    (26, 33, 34, 12), (34, 42, 43, 13), (43, 52, 53, 15), (53, 63, 64, 16), (64, 75, 76, 18),
    (76, 88, 89, 20), (89, 102, 103, 22), (103, 117, 118, 24), (118, 133, 134, 27),
    (134, 150, 155, 30),
]


def hard_stage(d):
    lo = 170 + 6 * d
    return (lo, lo + 10, lo + 16, 15 + round(25 * d / 14))


STAGES = NORMAL_STAGES + [hard_stage(d) for d in range(15)]
TIERS = len(STAGES)


# --- equipment curves -------------------------------------------------------------------
def weapon_base(row):
    if row <= 15:
        return 12 * 1.25 ** row
    return weapon_base(15) * 1.16 ** (row - 15)


KIND_ATK = {"steady": 1.00, "sharp": 1.07, "heavy": 0.93}


def weapon_atk(row):
    kind = C.WEAPONS[row][2][0]
    return int(round(weapon_base(row) * KIND_ATK[kind]))


def armor_def(row):
    if row <= 15:
        return int(round(3 * 1.28 ** row))
    return int(round(armor_def(15) * 1.13 ** (row - 15)))


def weapon_row_of_boss(t):
    """Normal boss t gives weapon t + 1; the hard bosses give rows 16-23, two bosses a row."""
    return t + 1 if t < 15 else 16 + (t - 15) // 2


def rare_weapon_row_of_boss(t):
    return min(t + 2, 15) if t < 15 else min(16 + (t - 15) // 2 + 1, 23)


# --- design point per tier ------------------------------------------------------------
def design_hero(t):
    """The hero as he most likely stands when he first tries tier t.

    Normal: the weapon and armor of the previous boss's rare drop, enhanced along the way.
    Hard: the hero is near the level cap, so gear and enhancement carry the journey.
    """
    lo, hi, boss, floors = STAGES[t]
    if t == 0:
        return {"lv": 1, "power": weapon_atk(0), "armor": armor_def(0)}
    if t < 15:
        lv = (lo + hi) // 2 + 2
        power = int(1.3 * weapon_base(t)) + 3 * t
        return {"lv": lv, "power": power, "armor": armor_def(min(t + 1, 15)) + 2 * t}
    d = t - 15
    lv = min(F.LEVEL_CAP, 170 + 3 * d)
    row = min(23, 15 + (d + 1) // 2)
    power = int((0.95 + 0.01 * d) * weapon_base(row)) + 111
    return {"lv": lv, "power": power, "armor": armor_def(row) + 111}


def tier_def(t):
    return 20 * 1.18 ** t if t < 15 else 20 * 1.18 ** 14 * 1.10 ** (t - 14)


def tier_weapon(t):
    # Monsters hit through their attack statistic; the weapon term only steps up slowly.
    return 1 + t // 5 if t < 15 else 4 + (t - 15) // 4


def tier_exp(t):
    if t < 15:
        return 14 * 1.25 ** t + 16
    return (14 * 1.25 ** 14 + 16) * 2.8 * 1.09 ** (t - 15)


def danger(t):
    """At the design point: the share of the hero's HP that all ordinary floors take
    together, and the share one landed blow of the boss takes.

    Recovery items outheal ordinary floors, so those are a matter of stock.  A hard boss
    hits for about a third of the hero's HP, close to what the best recovery item gives
    back, so no stock of items carries a hero who cannot bring the boss down in time.
    """
    if t == 0:
        return 0.15, 0.04
    if t == 1:
        return 0.30, 0.06
    if t < 10:
        return 0.38, 0.09
    if t < 15:
        return 0.38, 0.12 + 0.02 * (t - 10)
    return 0.45, 0.30


TURNS_ORDINARY = lambda t: 3.2 if t < 15 else 3.5  # noqa: E731
# The grassland boss is the tutorial's first fight: short, so that a level-1 hero survives it.
TURNS_BOSS = lambda t: 5.0 if t == 0 else ((8.0 if t < 12 else 9.0) if t < 15 else 4.5)  # noqa: E731


def solve_monster(t, role, lv, boss):
    """Base statistics of a monster of tier t and role, for its typical level lv."""
    hp_m, def_m, atk_m, exp_m, hit, crit = C.ROLES[role]
    hero = design_hero(t)
    lo, hi, boss_lv, floors = STAGES[t]
    h_lv = hero["lv"]
    h_atk = F.calc_atk(HERO["BaseAtk"], h_lv)
    h_def = F.calc_def(HERO["BaseDef"], h_lv, hero["armor"])
    h_hp = F.calc_hp(HERO["BaseHp"], h_lv)

    base_def = max(1, int(round(tier_def(t) * def_m)))
    m_def = F.calc_def(base_def, lv)
    blow = F.mean_damage(h_lv, hero["power"], h_atk, m_def) * 1.025
    turns = (TURNS_BOSS(t) if boss else TURNS_ORDINARY(t)) * hp_m
    base_hp = max(5, int(round((turns * blow - lv - 10) * 100 / (2 * lv))))

    weapon = max(1, int(round(tier_weapon(t))))
    ordinary_share, boss_blow = danger(t)
    if boss:
        target = boss_blow * h_hp
    else:
        target = ordinary_share * h_hp / ((floors - 1) * (TURNS_ORDINARY(t) - 0.5) * 0.85)
    target *= atk_m
    need_atk = (target / 0.92 - 2) * 50 * h_def / (weapon * (2 * lv + 7))
    base_atk = max(1, int(round((need_atk - 5) * 100 / (2 * lv))))
    base_exp = max(1, int(round(tier_exp(t) * exp_m)))
    return {"BaseHp": base_hp, "BaseAtk": base_atk, "BaseDef": base_def, "BaseExp": base_exp,
            "Weapon": weapon, "Hit": hit, "CriticalRank": crit}


# --- monster table ----------------------------------------------------------------------
def build_monsters():
    """Rows in encyclopedia order plus, per tier, which rows play which part."""
    rows, parts = [], {t: {} for t in range(TIERS)}

    def add(entry, t, lv, boss):
        name, file_name, attr, role, text = entry
        row = {"Name": name, "FileName": file_name, "Attribute": attr, "Descript": text}
        row.update(solve_monster(t, role, lv, boss))
        rows.append(row)
        return len(rows) - 1

    for t, (_, _, ordinary, boss) in enumerate(C.DUNGEONS):
        lo, hi, boss_lv, _ = STAGES[t]
        mid = (lo + hi) // 2
        parts[t]["ordinary"] = [add(m, t, mid, False) for m in ordinary]
        parts[t]["boss"] = add(boss, t, boss_lv, True)
        if t % 3 == 2:
            group = t // 3
            home = 3 * group + 1
            lo_h, hi_h, boss_h, _ = STAGES[home]
            rare, rare_boss = C.RARES[group]
            r = add(rare, home, (lo_h + hi_h) // 2, False)
            rb = add(rare_boss, home, boss_h + 2, True)
            for k in range(3 * group, 3 * group + 3):
                parts[k]["rare"], parts[k]["rareboss"] = r, rb
    for d, (ordinary, boss) in enumerate(C.HARD):
        t = 15 + d
        lo, hi, boss_lv, _ = STAGES[t]
        parts[t]["ordinary"] = [add(ordinary, t, (lo + hi) // 2, False)]
        parts[t]["boss"] = add(boss, t, boss_lv, True)
        if d % 5 == 4:
            group = d // 5
            home = 15 + 5 * group + 2
            lo_h, hi_h, boss_h, _ = STAGES[home]
            rare, rare_boss = C.HARD_RARES[group]
            r = add(rare, home, (lo_h + hi_h) // 2, False)
            rb = add(rare_boss, home, boss_h + 3, True)
            for k in range(15 + 5 * group, 15 + 5 * group + 5):
                parts[k]["rare"], parts[k]["rareboss"] = r, rb
    return rows, parts


# --- stages and drops --------------------------------------------------------------------
def entry(no, lv):
    return {"No": no, "Lv": lv}


def drop(cls, no, attr=0, plus=0):
    return {"Class": cls, "No": int(no), "Attr": int(attr), "Plus": int(plus)}


def run_gold(t, monsters, stage):
    """Expected gold of the ordinary floors of one run, without boosts."""
    ords = stage["Monster"]
    avg = sum(F.calc_money(monsters[e["No"]]["BaseExp"], e["Lv"]) for e in ords) / len(ords)
    return avg * (stage["FloorNum"] - 1)


# Attribute that beats the monsters of an attribute (fire > wood > water > fire).
BEATS = {C.FIRE: C.WATER, C.WATER: C.WOOD, C.WOOD: C.FIRE, C.NONE: C.NONE}
# Armor attribute that halves blows of an attribute.
RESISTS = {C.FIRE: C.WATER, C.WATER: C.WOOD, C.WOOD: C.FIRE, C.NONE: C.NONE}


def main_attr(monsters, parts):
    counts = {}
    for no in parts["ordinary"] + [parts["boss"]]:
        a = monsters[no]["Attribute"]
        counts[a] = counts.get(a, 0) + 1
    best = max(counts.items(), key=lambda kv: (kv[1], kv[0] != 0))
    return best[0]


def round_money(x):
    if x < 1000:
        return int(round(x / 10.0)) * 10
    digits = int(math.log10(x)) - 1
    step = 10 ** digits
    return int(round(x / step)) * step


def boss_drops(t, monsters, parts, stage, rare):
    gold = run_gold(t, monsters, stage)
    attr = main_attr(monsters, parts)
    hard = t >= 15
    d = t - 15
    if not rare:
        w = weapon_row_of_boss(t)
        plus_w = (t // 3) if not hard else 5 + 2 * d
        money = round_money(gold * (0.8 if not hard else 1.0) + (300 if t < 6 else 50))
        if hard:
            item = drop("Item.plist", 5 + (d % 2), 0, 200 + 40 * d)
        elif t % 3 == 0:
            item = drop("Item.plist", 0 if t < 6 else (1 if t < 11 else 2), 0, 3 + t // 3)
        elif t % 3 == 1:
            item = drop("Item.plist", 5, 0, 5 + 4 * t)
        else:
            item = drop("Item.plist", 6, 0, 5 + 4 * t)
        drops = [
            drop("Money", money),
            drop("Weapon.plist", w, 0 if t < 3 else (BEATS[attr] if t % 2 else 0), plus_w),
            drop("Armor.plist", w, 0 if t < 3 else (RESISTS[attr] if t % 2 == 0 else 0), plus_w),
            item,
        ]
        if hard:
            drops.append(drop("Item.plist", 3 + (d % 2), 0, 1))
        return drops
    w = rare_weapon_row_of_boss(t)
    plus_w = 3 + t if not hard else 20 + 5 * d
    boss_money = boss_drops(t, monsters, parts, stage, rare=False)[0]["No"]
    money = round_money(max(gold * 3.0 + 200, boss_money * 3))
    return [
        drop("Money", money),
        drop("Weapon.plist", w, BEATS[attr] if attr else (1 + t % 3), plus_w),
        drop("Armor.plist", w, RESISTS[attr] if attr else (1 + (t + 1) % 3), plus_w),
        drop("Item.plist", 3 + (t % 2), 0, 2 if not hard else 3),
        drop("Item.plist", 5 + (t % 2), 0, (10 + 8 * t) if not hard else (500 + 80 * d)),
    ]


def build_stage(t, monsters, parts):
    lo, hi, boss_lv, floors = STAGES[t]
    mid = (lo + hi) // 2
    p = parts[t]
    if t < 15:
        a, b = p["ordinary"]
        pool = [entry(a, lo), entry(a, mid), entry(b, mid), entry(b, hi)]
        if t > 0:
            pool.append(entry(parts[t - 1]["ordinary"][1], hi))
        rare_p, rare_boss_p = (0, 0) if t == 0 else (4, 8)
    else:
        (h,) = p["ordinary"]
        prev = parts[t - 1]["ordinary"][-1]
        pool = [entry(h, lo), entry(h, mid), entry(h, hi), entry(prev, hi + 2)]
        rare_p, rare_boss_p = 4, 8
    stage = {
        "FloorNum": floors,
        "Monster": pool,
        "RareMonster": [entry(p["rare"], mid)],
        "RareMonsterProbability": rare_p,
        "Boss": {"No": p["boss"], "Lv": boss_lv},
        "RareBoss": {"No": p["rareboss"], "Lv": boss_lv + 2 if t < 15 else boss_lv + 3},
        "RareBossProbability": rare_boss_p,
    }
    stage["Boss"]["Drop"] = boss_drops(t, monsters, p, stage, rare=False)
    stage["RareBoss"]["Drop"] = boss_drops(t, monsters, p, stage, rare=True)
    return stage


def stage_file(t):
    return "stage%02d.plist" % t if t < 15 else "stage%02d_hard.plist" % (t - 15)


# --- experience -----------------------------------------------------------------------
# Hours of play the intended curve spends on each tier before the hero is ready for the next.
HOURS = [0.08, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5, 0.55, 0.6, 0.7, 0.8, 0.9, 1.0, 5.0,
         0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.0, 1.1, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2]


def run_seconds(stage, turns):
    return (stage["FloorNum"] * (turns * 0.7 + 1.0)) + 12.0


def exp_rate(t, monsters, stage):
    ords = stage["Monster"]
    per_kill = sum(F.calc_exp(monsters[e["No"]]["BaseExp"], e["Lv"]) for e in ords) / len(ords)
    boss = stage["Boss"]
    per_run = per_kill * (stage["FloorNum"] - 1) + F.calc_exp(
        monsters[boss["No"]]["BaseExp"], boss["Lv"])
    return per_run * 3600.0 / run_seconds(stage, TURNS_ORDINARY(t))


def build_exp(monsters, stages):
    """EXP per level: farming tier t for HOURS[t] lifts the hero to the next design level.

    The anchors are cumulative EXP at each design level; between them the cumulative curve
    is interpolated in log space, and its steps are the table entries.
    """
    anchors = [(1, 0.0)]
    total = 0.0
    for t in range(TIERS - 1):
        lv_next = design_hero(t + 1)["lv"]
        total += exp_rate(t, monsters, stages[t]) * HOURS[t]
        if lv_next > anchors[-1][0]:
            anchors.append((lv_next, total))
    last_lv, last_total = anchors[-1]
    if last_lv < F.LEVEL_CAP + 1:
        anchors.append((F.LEVEL_CAP + 1, last_total * 1.3))
    cumulative = {}
    for (l0, c0), (l1, c1) in zip(anchors, anchors[1:]):
        for lv in range(l0, l1 + 1):
            f = (lv - l0) / (l1 - l0)
            if c0 <= 0:
                cumulative[lv] = c1 * f ** 2
            else:
                cumulative[lv] = math.exp(math.log(c0) + f * (math.log(c1) - math.log(c0)))
    table = [0] * (F.LEVEL_CAP + 1)
    for lv in range(1, F.LEVEL_CAP + 1):
        table[lv] = max(1, int(round(cumulative[lv + 1] - cumulative[lv])))
    # Three-point geometric smoothing, then strict growth.
    smooth = table[:]
    for lv in range(2, F.LEVEL_CAP):
        smooth[lv] = int(round((table[lv - 1] * table[lv] * table[lv + 1]) ** (1 / 3)))
    smooth[1] = max(smooth[1], 6)
    for lv in range(2, F.LEVEL_CAP + 1):
        smooth[lv] = max(smooth[lv], smooth[lv - 1] + 1)
    smooth[0] = smooth[1] // 2
    return smooth


# --- writing ----------------------------------------------------------------------------
def build_all():
    monsters, parts = build_monsters()
    weapons = [{"Name": n, "FileName": f, "Atk": weapon_atk(i), "Hit": k[1],
                "CriticalRank": k[2], "Descript": text}
               for i, (n, f, k, text) in enumerate(C.WEAPONS)]
    armors = [{"Name": n, "FileName": f, "Def": armor_def(i), "Descript": text}
              for i, (n, f, text) in enumerate(C.ARMORS)]
    items = [{"Name": n, "FileName": f, "Buy": price, "Descript": text}
             for (n, f, price, text) in C.ITEMS]
    stages = [build_stage(t, monsters, parts) for t in range(TIERS)]
    dungeons = [{"Name": name, "FileName": pic, "StageFileName": stage_file(i),
                 "HardStageFileName": stage_file(15 + i)}
                for i, (name, pic, _, _) in enumerate(C.DUNGEONS)]
    exp = build_exp(monsters, stages)
    files = {
        "Hero.plist": dict(HERO),
        "Weapon.plist": weapons,
        "Armor.plist": armors,
        "Item.plist": items,
        "Exp.plist": exp,
        "Dungeon.plist": dungeons,
        "Monster.plist": monsters,
    }
    for t, stage in enumerate(stages):
        files[stage_file(t)] = stage
    return files


SPEAKERS = {"h": "勇者", "y": "闇金", "n": ""}


def story_line(speaker, hero, hero_mark, yami, yami_mark, words):
    return {
        "hero": "hero_%s.png" % hero if hero else "",
        "heroEmotion": "emo_%s.png" % hero_mark if hero and hero_mark else "",
        "heroBlink": 1 if speaker == "y" else 0,
        "yami": "yami_%s.png" % yami if yami else "",
        "yamiEmotion": "emo_%s.png" % yami_mark if yami and yami_mark else "",
        "yamiBlink": 1 if speaker == "h" else 0,
        "name": SPEAKERS[speaker],
        "words": words,
    }


def build_stories():
    return {"scenario%02d.plist" % (i + 1): {"story": [story_line(*line) for line in lines],
                                            "unlock_money": S.UNLOCK[i]}
            for i, lines in enumerate(S.EPISODES)}


def dump(path, value):
    with open(path, "wb") as f:
        plistlib.dump(value, f, fmt=plistlib.FMT_XML, sort_keys=True)


def write_all(data_dir, story_dir):
    os.makedirs(data_dir, exist_ok=True)
    os.makedirs(story_dir, exist_ok=True)
    for name, value in build_all().items():
        dump(os.path.join(data_dir, name), value)
    for name, value in build_stories().items():
        dump(os.path.join(story_dir, name), value)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(REPO, "assets"))
    args = parser.parse_args()
    write_all(os.path.join(args.assets, "data"), os.path.join(args.assets, "story"))
    print("wrote tables and stories under", args.assets)


if __name__ == "__main__":
    main()
