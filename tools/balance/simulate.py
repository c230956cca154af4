#!/usr/bin/env python3
"""Plays Quillmoor's content with a simulated player and prints the progress curve.

It reads the real tables under assets/data and the story thresholds under assets/story,
and uses the battle's integer formulas blow by blow.  The player:
  - fights the best dungeon open to him: he tries the next uncleared one as soon as a quick
    trial says he wins it at least half of the time, otherwise he farms the highest cleared
    dungeon that he clears safely;
  - drinks recovery items when a blow could kill him and buys them in the shop;
  - spends part of his gold on enhancing the equipped weapon and armor;
  - uses the EXP and gold boosts whenever he has them and watches the boost videos when
    their cool-down allows, and watches the extra-key video after some clears;
  - repays the debt in whole 10,000 G steps at every visit to town.
Switches turn each habit off so their worth can be measured.

Usage: simulate.py [--seed N] [--no-enhance] [--no-shop] [--no-boost] [--markdown]
"""
import argparse
import os
import plistlib
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import formulas as F  # noqa: E402

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# Pacing of the real screens, in seconds.
TURN_AUTO = 0.6          # held attack button in a cleared dungeon: the hero's animation
TURN_MANUAL = 0.8        # one tap per turn in a dungeon not yet cleared
ITEM_TURN = 2.0          # open the item window, choose, the 0.3 s scroll
KILL = 1.0               # fade-out and fade-in of the next monster
RUN_OVERHEAD = 12.0      # selection, loading, clear window, one box, back
TOWN_VISIT = 45.0        # debt screen, shop, enhancement
TOWN_EVERY = 8           # runs between visits to town
BOOST_VIDEO = 900 + 30   # a boost video every cool-down, for each boost
EXTRA_KEY_SHARE = 0.3    # clears after which the player watches the extra-key video
VIDEO_TIME = 30.0
ENHANCE_SHARE = 0.20     # of the gold in hand spent on enhancement at each visit to town


def load(name):
    with open(os.path.join(REPO, "assets", name), "rb") as f:
        return plistlib.load(f)


class Content:
    def __init__(self):
        self.hero = load("data/Hero.plist")
        self.weapons = load("data/Weapon.plist")
        self.armors = load("data/Armor.plist")
        self.items = load("data/Item.plist")
        self.exp = load("data/Exp.plist")
        self.dungeons = load("data/Dungeon.plist")
        self.monsters = load("data/Monster.plist")
        self.stages = {False: [], True: []}
        for d in self.dungeons:
            self.stages[False].append(load("data/" + d["StageFileName"]))
            self.stages[True].append(load("data/" + d["HardStageFileName"]))
        self.unlock = []
        for n in range(1, 12):
            path = os.path.join(REPO, "assets", "story", "scenario%02d.plist" % n)
            if os.path.exists(path):
                with open(path, "rb") as f:
                    self.unlock.append(int(plistlib.load(f)["unlock_money"]))
        if len(self.unlock) != 11:
            self.unlock = [0, 10000, 50000, 100000, 500000, 1000000, 5000000, 10000000,
                           50000000, 100000000, 1000000000]

    def stage_attr(self, hard, d):
        """Attributes of the monsters one meets in a stage, weighted by how often."""
        stage = self.stages[hard][d]
        attrs = [self.monsters[e["No"]]["Attribute"] for e in stage["Monster"]]
        attrs.append(self.monsters[stage["Boss"]["No"]]["Attribute"])
        return attrs


class Player:
    def __init__(self, c):
        self.c = c
        self.lv, self.exp_in_lv = 1, 0
        self.money, self.total_money = 0, 0
        self.repaid, self.repaid_hard = 0, 0
        self.weapons = {0: [0, 0]}  # no -> [attr, plus]
        self.armors = {0: [0, 0]}
        self.weapon, self.armor = 0, 0
        self.items = [0] * 7
        self.cleared = {False: set(), True: set()}
        self.time = 0.0
        self.stories = 1  # the prologue plays in the tutorial
        self.story_times = {1: 0.0}
        self.exp_boost_until = -1.0
        self.money_boost_until = -1.0
        self.next_boost_video = 0.0
        self.spent_enhance = 0
        self.spent_shop = 0
        self.defeats = 0

    # --- rules of the saved state ---
    def next_exp(self):
        return self.c.exp[self.lv]

    def add_exp(self, n):
        if self.lv >= F.LEVEL_CAP:
            return 0
        self.exp_in_lv += n
        gained = 0
        while self.lv < F.LEVEL_CAP and self.exp_in_lv >= self.next_exp():
            self.exp_in_lv -= self.next_exp()
            self.lv += 1
            gained += 1
        return gained

    def add_money(self, n):
        self.money = min(self.money + n, 999_999_999_999)
        self.total_money += n

    def add_item(self, i, n):
        cap = 9999 if i >= 5 else 99
        self.items[i] = min(self.items[i] + n, cap)

    def normal_clear(self):
        return self.repaid >= F.NORMAL_DEBT


class Battle:
    """One run through a stage, blow by blow, as the battle scene resolves it."""

    def __init__(self, c, p, hard, d, rng, commit):
        self.c, self.p, self.hard, self.d, self.rng, self.commit = c, p, hard, d, rng, commit

    def hero_params(self, lv, with_plus_def=True):
        c, p = self.c, self.p
        h = c.hero
        w_attr, w_plus = p.weapons[p.weapon]
        a_attr, a_plus = p.armors[p.armor]
        armor_def = c.armors[p.armor]["Def"] + (a_plus // 9 if with_plus_def else 0)
        return {
            "lv": lv,
            "maxhp": F.calc_hp(h["BaseHp"], lv),
            "atk": F.calc_atk(h["BaseAtk"], lv),
            "def": F.calc_def(h["BaseDef"], lv, armor_def),
            "weapon": c.weapons[p.weapon]["Atk"] + w_plus // 9,
            "atk_attr": w_attr, "def_attr": a_attr,
            "hit": c.weapons[p.weapon]["Hit"], "crit": c.weapons[p.weapon]["CriticalRank"],
        }

    def monster(self, e, exp_boost, money_boost):
        m = self.c.monsters[e["No"]]
        lv = e["Lv"]
        return {
            "lv": lv, "hp": F.calc_hp(m["BaseHp"], lv),
            "atk": F.calc_atk(m["BaseAtk"], lv), "def": F.calc_def(m["BaseDef"], lv),
            "weapon": m["Weapon"], "attr": m["Attribute"], "hit": m["Hit"],
            "crit": m["CriticalRank"],
            "exp": F.calc_exp(m["BaseExp"], lv, exp_boost),
            "money": F.calc_money(m["BaseExp"], lv, money_boost),
        }

    def strike(self, lv, power, atk, defence, atk_attr, def_attr, hit, crit, no_crit=False):
        r = self.rng
        c_roll = 101 if no_crit else r.randrange(100) + 1
        if c_roll <= F.CRITICAL[crit]:
            d = F.critical_damage(F.calc_damage(lv, power, atk, defence, r.randrange(16)))
            return F.attr_damage(d, atk_attr, def_attr)
        if r.randrange(100) + 1 > hit:
            return 0
        d = F.calc_damage(lv, power, atk, defence, r.randrange(16))
        return F.attr_damage(d, atk_attr, def_attr)

    def run(self, use_items=True, tutorial=False):
        """Returns (cleared, seconds, gold, drops).  Rewards go into the player if commit."""
        c, p, r = self.c, self.p, self.rng
        stage = c.stages[self.hard][self.d]
        auto = self.d in p.cleared[self.hard]
        turn_time = TURN_AUTO if auto else TURN_MANUAL
        exp_boost = p.time <= p.exp_boost_until
        money_boost = p.time <= p.money_boost_until
        lv = p.lv
        hero = self.hero_params(lv)
        hp = hero["maxhp"]
        floors = []
        for _ in range(stage["FloorNum"] - 1):
            pool = stage["RareMonster"] if r.randrange(100) + 1 <= stage["RareMonsterProbability"] \
                else stage["Monster"]
            floors.append(self.monster(r.choice(pool), exp_boost, money_boost))
        boss_entry = stage["RareBoss"] if r.randrange(100) + 1 <= stage["RareBossProbability"] \
            else stage["Boss"]
        floors.append(self.monster(boss_entry, exp_boost, money_boost))
        items = list(p.items)
        seconds, gold, exp_total = 0.5, 0, 0
        exp_in_lv, cur_lv = p.exp_in_lv, p.lv
        for m in floors:
            while True:
                # Drink when the monster's strongest blow could finish the hero.
                worst = F.calc_damage(m["lv"], m["weapon"], m["atk"], hero["def"], 15)
                worst = F.attr_damage(F.critical_damage(worst) if m["crit"] else worst,
                                      m["attr"], hero["def_attr"])
                if use_items and hp <= worst and hp < hero["maxhp"]:
                    item = self.pick_item(items, hero["maxhp"] - hp)
                    if item is not None:
                        items[item] -= 1
                        hp = min(hero["maxhp"], hp + (100, 200, 1000)[item])
                        seconds += ITEM_TURN
                        hp -= self.strike(m["lv"], m["weapon"], m["atk"], hero["def"], m["attr"],
                                          hero["def_attr"], m["hit"], m["crit"])
                        if hp <= 0:
                            return self.finish(False, seconds, gold, exp_total, items, None)
                        continue
                seconds += turn_time
                dmg = self.strike(hero["lv"], hero["weapon"], hero["atk"], m["def"],
                                  hero["atk_attr"], m["attr"], hero["hit"], hero["crit"])
                m["hp"] -= dmg
                if m["hp"] <= 0:
                    seconds += KILL
                    gold += m["money"]
                    exp_total += m["exp"]
                    # Level-ups inside the run raise max HP and attack but do not heal,
                    # and the armor's plus term is lost until the next run.
                    if cur_lv < F.LEVEL_CAP:
                        exp_in_lv += m["exp"]
                        gained = False
                        while cur_lv < F.LEVEL_CAP and exp_in_lv >= c.exp[cur_lv]:
                            exp_in_lv -= c.exp[cur_lv]
                            cur_lv += 1
                            gained = True
                        if gained:
                            up = self.hero_params(cur_lv, with_plus_def=False)
                            hero.update(lv=cur_lv, maxhp=up["maxhp"], atk=up["atk"],
                                        **{"def": up["def"]})
                    break
                hp -= self.strike(m["lv"], m["weapon"], m["atk"], hero["def"], m["attr"],
                                  hero["def_attr"], m["hit"], m["crit"], no_crit=tutorial)
                if hp <= 0:
                    return self.finish(False, seconds, gold, exp_total, items, None)
        return self.finish(True, seconds, gold, exp_total, items, boss_entry["Drop"])

    @staticmethod
    def pick_item(items, missing):
        order = [0, 1, 2] if missing < 150 else ([1, 0, 2] if missing < 600 else [2, 1, 0])
        for i in order:
            if items[i] > 0:
                return i
        return None

    def finish(self, cleared, seconds, gold, exp_total, items, drops):
        if self.commit:
            p = self.p
            p.items[:3] = items[:3]
            p.add_money(gold)
            p.add_exp(exp_total)
            p.time += seconds
            if cleared:
                p.cleared[self.hard].add(self.d)
            else:
                p.defeats += 1
        return cleared, seconds, gold, drops


class Policy:
    def __init__(self, c, p, rng, enhance=True, shop=True, boost=True):
        self.c, self.p, self.rng = c, p, rng
        self.enhance, self.shop, self.boost = enhance, shop, boost
        self.cache = {}
        self.runs = 0
        self.first_try = {}  # (hard, d) -> (win with items, win without, level)
        self.attempts = {}
        self.gear_at_try = {}

    # --- equipment choice ---
    def weapon_score(self, no, attr, plus, targets):
        w = self.c.weapons[no]
        power = w["Atk"] + plus // 9
        mag = sum(F.ATTR_MAG[attr][t] for t in targets) / len(targets)
        return power * F.expected_blow_factor(w["Hit"], w["CriticalRank"]) * mag

    def armor_score(self, no, attr, plus, targets):
        a = self.c.armors[no]
        lvdef = F.calc_def(self.c.hero["BaseDef"], self.p.lv, a["Def"] + plus // 9)
        mag = sum(F.ATTR_MAG[t][attr] for t in targets) / len(targets)
        return lvdef / mag

    def targets(self):
        hard, d = self.frontier()
        return self.c.stage_attr(hard, d)

    def equip_best(self):
        p, t = self.p, self.targets()
        p.weapon = max(p.weapons, key=lambda n: self.weapon_score(n, *p.weapons[n], t))
        p.armor = max(p.armors, key=lambda n: self.armor_score(n, *p.armors[n], t))

    def take_reward(self, e):
        p, t = self.p, self.targets()
        kind, no, attr, plus = e["Class"], e["No"], e["Attr"], e["Plus"]
        if kind == "Money":
            p.add_money(no)
        elif kind == "Item.plist":
            p.add_item(no, plus)
        else:
            owned = p.weapons if kind == "Weapon.plist" else p.armors
            score = self.weapon_score if kind == "Weapon.plist" else self.armor_score
            if no not in owned:
                owned[no] = [attr, plus]
            else:
                cur_attr, cur_plus = owned[no]
                if score(no, attr, plus, t) > score(no, cur_attr, cur_plus + plus + 1, t):
                    owned[no] = [attr, plus]
                else:
                    owned[no] = [cur_attr, min(999, cur_plus + plus + 1)]
        self.equip_best()

    # --- dungeon choice ---
    def frontier(self):
        p = self.p
        hard = p.normal_clear()
        n = len(self.c.dungeons)
        cleared = p.cleared[hard]
        nxt = len(cleared)
        return hard, min(nxt, n - 1)

    def trial(self, hard, d, sims=24, use_items=True):
        key = (hard, d, use_items, self.p.lv, self.p.weapon, tuple(self.p.weapons[self.p.weapon]),
               self.p.armor, tuple(self.p.armors[self.p.armor]),
               min(self.p.items[0], 5), min(self.p.items[1], 5), min(self.p.items[2], 5))
        if key in self.cache:
            return self.cache[key]
        wins, secs, gold = 0, 0.0, 0
        for _ in range(sims):
            ok, s, g, _ = Battle(self.c, self.p, hard, d, self.rng, False).run(use_items)
            wins += ok
            secs += s + RUN_OVERHEAD
            gold += g
        result = (wins / sims, gold / secs * 3600)
        self.cache[key] = result
        return result

    def choose(self):
        p = self.p
        hard, nxt = self.frontier()
        cleared = p.cleared[hard]
        if nxt not in cleared:
            win, _ = self.trial(hard, nxt)
            if win >= 0.5 or not cleared:
                if (hard, nxt) not in self.first_try:
                    bare, _ = self.trial(hard, nxt, sims=40, use_items=False)
                    self.first_try[(hard, nxt)] = (win, bare, p.lv)
                    w = self.c.weapons[p.weapon]
                    self.gear_at_try[(hard, nxt)] = (
                        w["Atk"] + p.weapons[p.weapon][1] // 9,
                        self.c.armors[p.armor]["Def"] + p.armors[p.armor][1] // 9,
                        w["Name"], p.weapons[p.weapon][1])
                self.attempts[(hard, nxt)] = self.attempts.get((hard, nxt), 0) + 1
                return hard, nxt
        best, best_rate = None, -1
        options = [(hard, d) for d in sorted(cleared)[-5:]]
        if hard:
            options.append((False, len(self.c.dungeons) - 1))
        for h, d in options:
            win, rate = self.trial(h, d)
            rate *= win
            # Hard dungeons also drop the gear of the journey, so a little risk is worth it.
            if win >= (0.65 if h else 0.8) and rate > best_rate:
                best, best_rate = (h, d), rate
        if best is None:
            best = (hard, max(cleared))
        return best

    # --- town ---
    def town(self):
        p, c = self.p, self.c
        p.time += TOWN_VISIT
        if self.shop:
            self.buy_potions()
        if self.enhance:
            self.enhance_gear(budget=int(p.money * ENHANCE_SHARE))
        self.repay()

    def buy_potions(self):
        p, c = self.p, self.c
        maxhp = F.calc_hp(c.hero["BaseHp"], p.lv)
        kind = 0 if maxhp < 250 else (1 if maxhp < 1200 else 2)
        want = 10
        n = max(0, want - p.items[kind])
        price = c.items[kind]["Buy"] * n
        if n and price <= p.money * 0.25:
            p.money -= price
            p.spent_shop += price
            p.add_item(kind, n)

    def enhance_gear(self, budget):
        """Enhances the strongest owned weapon and armor: the pieces worth keeping."""
        p, c = self.p, self.c
        material_price = {5: c.items[5]["Buy"], 6: c.items[6]["Buy"]}
        w_no = max(p.weapons, key=lambda n: c.weapons[n]["Atk"])
        a_no = max(p.armors, key=lambda n: c.armors[n]["Def"])
        while True:
            options = []
            w_plus = p.weapons[w_no][1]
            a_plus = p.armors[a_no][1]
            if w_plus < 999:
                options.append(("w", F.enhance_money(w_plus, 9.0), F.enhance_items(w_plus, 9.0), 5))
            if a_plus < 999:
                options.append(("a", F.enhance_money(a_plus, 5.0), F.enhance_items(a_plus, 5.0), 6))
            if not options:
                break
            # Weapon first: damage pays for itself; armor when it is clearly cheaper.
            options.sort(key=lambda o: (o[1] + max(0, o[2] - p.items[o[3]]) * material_price[o[3]])
                         * (1.0 if o[0] == "w" else 1.6))
            kind, money, count, item = options[0]
            buy = max(0, count - p.items[item])
            cost = money + buy * material_price[item]
            if cost > budget or cost > p.money:
                break
            budget -= cost
            p.money -= cost
            p.spent_enhance += cost
            p.add_item(item, buy)
            p.items[item] -= count
            if kind == "w":
                p.weapons[w_no][1] += 1
            else:
                p.armors[a_no][1] += 1
        self.equip_best()

    def repay(self):
        p, c = self.p, self.c
        amount = (p.money // 10000) * 10000
        if amount <= 0:
            return
        if not p.normal_clear():
            amount = min(amount, F.NORMAL_DEBT - p.repaid)
            p.repaid += amount
        else:
            amount = min(amount, F.HARD_DEBT - p.repaid_hard)
            p.repaid_hard += amount
        p.money -= amount
        self.check_stories()

    def check_stories(self):
        p, c = self.p, self.c
        while p.stories < 11:
            n = p.stories + 1
            measured = p.repaid_hard if (p.normal_clear() and (p.repaid != F.NORMAL_DEBT
                                                               or p.repaid_hard)) else p.repaid
            if n == 11:
                measured = p.repaid_hard
            if measured < c.unlock[n - 1]:
                return
            p.stories = n
            p.story_times[n] = p.time

    # --- boosts ---
    def boosts(self):
        p = self.p
        if not self.boost:
            return
        if p.time >= p.next_boost_video:
            p.add_item(3, 1)
            p.add_item(4, 1)
            p.time += 2 * VIDEO_TIME
            p.next_boost_video = p.time + BOOST_VIDEO
        if p.items[3] and p.time > p.exp_boost_until:
            p.items[3] -= 1
            p.exp_boost_until = p.time + 300
        if p.items[4] and p.time > p.money_boost_until:
            p.items[4] -= 1
            p.money_boost_until = p.time + 300

    def step(self):
        """One run from the dungeon selection to the next."""
        p = self.p
        self.boosts()
        hard, d = self.choose()
        ok, secs, gold, drops = Battle(self.c, p, hard, d, self.rng, True).run(use_items=True)
        p.time += RUN_OVERHEAD
        if ok:
            keys = 1
            if self.rng.random() < EXTRA_KEY_SHARE:
                keys += 1
                p.time += VIDEO_TIME
            boxes = list(drops)
            self.rng.shuffle(boxes)
            for e in boxes[:min(3, keys)]:
                self.take_reward(e)
        self.runs += 1
        if self.runs % TOWN_EVERY == 0 or not ok:
            self.town()
        return hard, d, ok


def tutorial(c, p, rng):
    """Episode 1, the first battle in the grassland (no critical counters), one box, 10,000 G."""
    ok, secs, gold, drops = Battle(c, p, False, 0, rng, True).run(use_items=False, tutorial=True)
    if ok:
        box = list(drops)
        rng.shuffle(box)
        return ok, box[0]
    return ok, None


def simulate(seed=1, enhance=True, shop=True, boost=True, hours_cap=80.0, trace=None):
    rng = random.Random(seed)
    c = Content()
    p = Player(c)
    pol = Policy(c, p, rng, enhance, shop, boost)
    ok, reward = tutorial(c, p, rng)
    if reward:
        pol.take_reward(reward)
    p.add_money(10000)
    pol.repay()
    pol.equip_best()
    samples, firsts = [], {}
    last_sample, last_money = 0.0, p.total_money
    while p.repaid_hard < F.HARD_DEBT and p.time < hours_cap * 3600:
        hard, d, ok = pol.step()
        if ok and (hard, d) not in firsts:
            firsts[(hard, d)] = (p.time, p.lv)
        if trace:
            trace(p, hard, d, ok)
        if p.time - last_sample >= 1800:
            rate = (p.total_money - last_money) / (p.time - last_sample) * 3600
            phase = p.normal_clear()
            reached = max(p.cleared[phase]) if p.cleared[phase] else -1
            samples.append((p.time, p.lv, rate, hard, d, p.repaid, p.repaid_hard,
                            p.weapons[p.weapon][1], p.armors[p.armor][1], p.weapon, p.armor,
                            phase, reached))
            last_sample, last_money = p.time, p.total_money
    return p, samples, firsts, pol


def fmt_h(seconds):
    return "%.1f h" % (seconds / 3600)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--no-enhance", action="store_true")
    ap.add_argument("--no-shop", action="store_true")
    ap.add_argument("--no-boost", action="store_true")
    ap.add_argument("--hours", type=float, default=80.0)
    ap.add_argument("--enhance-share", type=float, default=ENHANCE_SHARE)
    ap.add_argument("--seeds", type=int, default=0,
                    help="play this many seeds and print only the median milestones")
    args = ap.parse_args()
    globals()["ENHANCE_SHARE"] = args.enhance_share
    if args.seeds:
        return milestones(args)
    p, samples, firsts, pol = simulate(args.seed, not args.no_enhance, not args.no_shop,
                                       not args.no_boost, args.hours)
    c = p.c
    print("| time | level | gold/h | reached | playing | repaid | weapon | armor |")
    print("|---|---|---|---|---|---|---|---|")
    for (t, lv, rate, hard, d, rep, rep_h, wplus, aplus, w, a, phase, reached) in samples:
        if int(t / 1800) % 2:
            continue
        print("| %s | %d | %s | %s | %s%d | %s | %s+%d | %s+%d |" % (
            fmt_h(t), lv, "{:,}".format(int(rate)),
            ("H%d " % reached if phase else "N%d " % reached) + c.dungeons[reached]["Name"],
            "H" if hard else "N", d,
            ("hard " if phase else "") + "{:,}".format(rep_h if phase else rep),
            c.weapons[w]["Name"], wplus, c.armors[a]["Name"], aplus))
    print()
    print("first clears (win chance at the first try with / without recovery items, tries):")
    for (hard, d), (t, lv) in sorted(firsts.items(), key=lambda kv: kv[1][0]):
        w, bare, lv0 = pol.first_try.get((hard, d), (1, 1, 0))
        print("  %s%02d %-10s %6s  lv %3d  first try lv %3d  %3d%% / %3d%%  tries %d" % (
            "H" if hard else "N", d, c.dungeons[d]["Name"], fmt_h(t), lv, lv0, w * 100,
            bare * 100, pol.attempts.get((hard, d), 0)))
    print("stories:", ", ".join("%d@%s" % (n, fmt_h(t)) for n, t in sorted(p.story_times.items())))
    print("defeats:", p.defeats, " spent on enhancement:", "{:,}".format(p.spent_enhance),
          " shop:", "{:,}".format(p.spent_shop), " level:", p.lv, " time:", fmt_h(p.time))


def milestones(args):
    """Median hour of every story episode and of the first clear of every dungeon."""
    stories, clears, defeats, tries = {}, {}, [], {}
    for seed in range(1, args.seeds + 1):
        p, samples, firsts, pol = simulate(seed, not args.no_enhance, not args.no_shop,
                                           not args.no_boost, args.hours)
        for n, t in p.story_times.items():
            stories.setdefault(n, []).append(t / 3600)
        for key, (t, lv) in firsts.items():
            clears.setdefault(key, []).append((t / 3600, lv))
        defeats.append(p.defeats)
        for key, (win, bare, lv) in pol.first_try.items():
            tries.setdefault(key, []).append((win, bare))

    def median(xs):
        xs = sorted(xs)
        return xs[len(xs) // 2]

    print("episode: median hour (seeds reaching it)")
    for n in sorted(stories):
        print("  %2d  %5.1f h  (%d)" % (n, median(stories[n]), len(stories[n])))
    print("first clear: median hour, median level, first try won with / without recovery items")
    for key in sorted(clears):
        ts = [t for t, _ in clears[key]]
        ls = [lv for _, lv in clears[key]]
        w = tries.get(key, [(1.0, 1.0)])
        print("  %s%02d  %5.1f h  lv %3d  %3d%% / %3d%%" % (
            "H" if key[0] else "N", key[1], median(ts), median(ls),
            100 * median([a for a, _ in w]), 100 * median([b for _, b in w])))
    print("defeats: median %d" % median(defeats))
    c = Content()
    won = sum(Battle(c, Player(c), False, 0, random.Random(s), False).run(False, True)[0]
              for s in range(2000))
    print("tutorial battle won at level 1 without items: %.1f%%" % (won / 20.0))


if __name__ == "__main__":
    main()
