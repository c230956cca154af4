#!/usr/bin/env python3
"""Every CTest name is a name: letters, digits and the separators "_ . / -", nothing a build can change.

GoogleTest describes a parameter it cannot print as a dump of its bytes (pointers among them), and CTest
would make that dump part of the name; such a name changes from one build to the next, so `ctest -R` with a
name copied from an earlier run finds nothing and CTest's timings do not carry over. With a second build
tree, the two lists of names must also be the same.

    check_test_names.py BUILD [OTHER_BUILD]
"""
import re
import subprocess
import sys

NAME = re.compile(r"^[A-Za-z0-9_./-]+$")


def test_names(build):
    listing = subprocess.run(["ctest", "--test-dir", build, "-N"], check=True, capture_output=True, text=True).stdout
    return [m.group(1) for m in re.finditer(r"^\s*Test\s+#\d+: (.*)$", listing, re.M)]


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    names = test_names(argv[1])
    bad = [n for n in names if not NAME.match(n)]
    for n in bad:
        print(f"not a stable name: {n}")
    differ = False
    if len(argv) == 3:
        other = test_names(argv[2])
        only_here, only_there = sorted(set(names) - set(other)), sorted(set(other) - set(names))
        for n in only_here:
            print(f"only in {argv[1]}: {n}")
        for n in only_there:
            print(f"only in {argv[2]}: {n}")
        differ = bool(only_here or only_there)
    print(f"{len(names)} test names, {len(bad)} not stable")
    return 1 if bad or differ or not names else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
