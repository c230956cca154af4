#!/usr/bin/env python3
"""The simulator and the game agree: the same save, seed, clock and choices give the same saved files.

Usage: agrees_with_game.py --sim QUILLMOOR_SIM --assets DIR --save DIR --game-data DIR --work DIR

--game-data is where the play-through script tests/scripts/sim_agreement.qms left the real game's save;
the simulator replays the same choices (--replay) on a fresh copy of --save in --work. Prints money,
level and kills of both and exits 1 when any of the four saved files differs.
"""
import argparse
import filecmp
import os
import plistlib
import shutil
import subprocess
import sys

SAVED = ("data.plist", "equip.plist", "DungeonData.plist", "MonsterData.plist")


def figures(directory):
    with open(os.path.join(directory, "data.plist"), "rb") as stream:
        data = plistlib.load(stream)
    with open(os.path.join(directory, "MonsterData.plist"), "rb") as stream:
        kills = sum(int(entry.get("_kill", 0)) for entry in plistlib.load(stream))
    return "money %s, level %s, exp %s, kills %d" % (data.get("_money"), data.get("_lv"), data.get("_exp"), kills)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("--sim", "--assets", "--save", "--game-data", "--work"):
        parser.add_argument(option, required=True)
    parser.add_argument("--seed", default="1")
    parser.add_argument("--clock", default="1800000000")
    options = parser.parse_args()

    shutil.rmtree(options.work, ignore_errors=True)
    shutil.copytree(options.save, options.work)
    replay = subprocess.run([options.sim, "--assets", options.assets, "--replay", options.work, "--seed", options.seed,
                             "--clock", options.clock, "--runs", "2", "--box", "0"],
                            capture_output=True, text=True)
    print(replay.stdout, end="")
    if replay.returncode != 0:
        print("the replay failed:", replay.stderr[-2000:])
        return 1
    print("game:      " + figures(options.game_data))
    print("simulator: " + figures(options.work))
    differing = [name for name in SAVED
                 if not filecmp.cmp(os.path.join(options.game_data, name), os.path.join(options.work, name),
                                    shallow=False)]
    for name in differing:
        print("%s differs between %s and %s" % (name, options.game_data, options.work))
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
