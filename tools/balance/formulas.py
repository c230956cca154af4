"""The game's battle and reward arithmetic, integer for integer (32-bit, truncating).

Shared by the content generator, the simulator and the content check so that all
three agree with the battle scene.
"""
import math

CRITICAL = (5, 10, 50)
INT32_MAX = 2**31 - 1
ATTR_MAG = (
    (1.0, 1.0, 1.0, 1.0),
    (1.0, 1.0, 0.5, 1.5),
    (1.0, 1.5, 1.0, 0.5),
    (1.0, 0.5, 1.5, 1.0),
)
LEVEL_CAP = 200
NORMAL_DEBT = 100_000_000
HARD_DEBT = 1_000_000_000


def tdiv(a, b):
    """C++ integer division: truncates toward zero."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def calc_hp(base, lv):
    return tdiv(2 * base * lv, 100) + lv + 10


def calc_atk(base, lv):
    return tdiv(2 * base * lv, 100) + 5


def calc_def(base, lv, extra=0):
    return tdiv(2 * base * lv, 100) + 5 + extra


def raw_product(lv, power, atk):
    """The largest intermediate of calcDamage; must stay below 2^31."""
    return power * (2 * lv + 7) * atk


def calc_damage(lv, power, atk, defence, r):
    d = raw_product(lv, power, atk)
    d = tdiv(d, defence)
    d = tdiv(d, 50)
    d = d + 2
    d = tdiv(d * (85 + r), 100)
    return max(d, 1)


def mean_damage(lv, power, atk, defence):
    return sum(calc_damage(lv, power, atk, defence, r) for r in range(16)) / 16.0


def critical_damage(d):
    return math.floor(d * 1.5)


def attr_damage(d, atk_attr, def_attr):
    return math.floor(d * ATTR_MAG[atk_attr][def_attr])


def calc_exp(base_exp, lv, boost=False):
    e = max(tdiv(base_exp * lv, 7), 1)
    return math.trunc(e * 1.5) if boost else e


def calc_money(base_exp, lv, boost=False):
    m = max(tdiv(base_exp * lv, 4), 1)
    return math.trunc(m * 1.5) if boost else m


def expected_blow_factor(hit, crit_rank):
    """Mean damage of one attack relative to a plain hit (misses and criticals included)."""
    c = CRITICAL[crit_rank] / 100.0
    h = min(hit, 100) / 100.0
    return c * 1.5 + (1 - c) * h


def enhance_money(plus, divisor):
    return int(math.ceil(((plus + 1.0) / divisor) * 100.0))


def enhance_items(plus, divisor):
    return int(math.ceil((plus + 1.0) / divisor))
