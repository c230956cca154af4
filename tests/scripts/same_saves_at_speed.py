#!/usr/bin/env python3
"""A faster battle is only faster: the same script, seed and clock at battle speed 2 leave the saved files
the run at speed 1 left.

Usage: same_saves_at_speed.py --quillmoor EXE --script QMS --save DIR --reference DIR --work DIR

--reference is where the script's own CTest run (speed 1) left its data directory; the script is played
again on a fresh copy of --save in --work with "battleSpeedKey" 2 in the settings file, with the launch
options of the script's own <stem>.args. Exits 1 when any of the four saved files differs.
"""
import argparse
import filecmp
import os
import plistlib
import shlex
import shutil
import subprocess
import sys

SAVED = ("data.plist", "equip.plist", "DungeonData.plist", "MonsterData.plist")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("--quillmoor", "--script", "--save", "--reference", "--work"):
        parser.add_argument(option, required=True)
    options = parser.parse_args()
    launch = []
    args_file = os.path.splitext(options.script)[0] + ".args"
    if os.path.exists(args_file):
        with open(args_file, encoding="utf-8") as stream:
            launch = shlex.split(stream.readline())

    shutil.rmtree(options.work, ignore_errors=True)
    shutil.copytree(options.save, options.work)
    with open(os.path.join(options.work, "UserDefault.plist"), "wb") as stream:
        plistlib.dump({"battleSpeedKey": 2}, stream)
    environment = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    run = subprocess.run([options.quillmoor, *launch, "--headless", "--seed", "1", "--clock", "1800000000",
                          "--data-dir", options.work, "--script", options.script],
                         capture_output=True, text=True, env=environment)
    if run.returncode != 0:
        print("the run at speed 2 failed:", (run.stdout + run.stderr)[-3000:])
        return 1
    differing = [name for name in SAVED
                 if os.path.exists(os.path.join(options.reference, name)) != os.path.exists(
                     os.path.join(options.work, name))
                 or (os.path.exists(os.path.join(options.reference, name))
                     and not filecmp.cmp(os.path.join(options.reference, name), os.path.join(options.work, name),
                                         shallow=False))]
    for name in differing:
        print("%s differs between speed 1 (%s) and speed 2 (%s)" % (name, options.reference, options.work))
    if not differing:
        print("speed 1 and speed 2 saved the same files: " + ", ".join(SAVED))
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
