#!/usr/bin/env python3
"""The translations are whole and well-formed.

For every catalogue under assets/locale/<language>/: `msgfmt --check` passes (Debian's gettext), every
translation has the placeholders {0}, {1}, ... of its Japanese text, and every text the player reads in the
story files and the tables (names and descriptions), and every sentence with blanks the code composes
(Language::sentence("...", ...)), has a translation.

    check_catalogues.py SOURCE_DIR

Exit status 0 whole, 1 with what is missing or wrong printed, 77 when msgfmt is not installed.
"""
import glob
import os
import plistlib
import re
import shutil
import subprocess
import sys

PLACEHOLDER = re.compile(r"\{\d+\}")
# Language::sentence("...", ...) in the game's sources: its first argument, one string literal.
SENTENCE = re.compile(r'Language::sentence\(\s*"((?:[^"\\]|\\.)*)"')
SOURCE_DIRS = ("battle", "game", "kit", "platform", "rewards", "shell", "state", "town")
TABLES = {"Monster": "monster", "Weapon": "weapon", "Armor": "armor", "Item": "item", "Dungeon": "dungeon"}


def unquote(text):
    return bytes(text, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def entries(path):
    """(context, id, translation) of every entry but the header."""
    out, current, key = [], {}, None
    for line in open(path, encoding="utf-8").read().splitlines() + [""]:
        line = line.strip()
        if not line:
            if "msgid" in current and current["msgid"]:
                out.append((current.get("msgctxt", ""), current["msgid"], current.get("msgstr", "")))
            current, key = {}, None
            continue
        if line.startswith("#"):
            continue
        if line.startswith('"'):
            current[key] += unquote(line[1:-1])
            continue
        key, _, value = line.partition(" ")
        current[key] = unquote(value.strip()[1:-1])
    return out


def composed_sentences(source):
    """The Japanese sentences with blanks the code hands to Language::sentence."""
    found = set()
    for folder in SOURCE_DIRS:
        for path in glob.glob(os.path.join(source, folder, "**", "*.cpp"), recursive=True):
            for literal in SENTENCE.findall(open(path, encoding="utf-8").read()):
                found.add(unquote(literal))
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-3].strip(), file=sys.stderr)
        return 2
    if shutil.which("msgfmt") is None:
        print("msgfmt is not installed (Debian's gettext): the catalogue check is skipped")
        return 77
    source = argv[1]
    problems = []
    sentences = composed_sentences(source)
    for language_dir in sorted(glob.glob(os.path.join(source, "assets/locale/*"))):
        language = os.path.basename(language_dir)
        known = set()
        for po in sorted(glob.glob(os.path.join(language_dir, "*.po"))):
            check = subprocess.run(["msgfmt", "--check", "-o", os.devnull, po], capture_output=True, text=True)
            if check.returncode != 0:
                problems.append(check.stderr.strip())
            for context, msgid, msgstr in entries(po):
                known.add((context, msgid))
                known.add(("", msgid))
                if not msgstr:
                    problems.append(f"{po}: no translation of {msgid!r}")
                elif sorted(PLACEHOLDER.findall(msgid)) != sorted(PLACEHOLDER.findall(msgstr)):
                    problems.append(f"{po}: the placeholders of {msgid!r} and {msgstr!r} differ")
        for story in sorted(glob.glob(os.path.join(source, "assets/story/*.plist"))):
            for line in plistlib.load(open(story, "rb"))["story"]:
                for key in ("name", "words"):
                    text = line.get(key, "").replace("\\n", "\n")
                    if text and ("", text) not in known:
                        problems.append(f"{language}: {os.path.basename(story)} {key} {text!r} is not translated")
        for table, context in TABLES.items():
            for row in plistlib.load(open(os.path.join(source, f"assets/data/{table}.plist"), "rb")):
                for key in ("Name", "Descript"):
                    if key in row and (context, row[key]) not in known:
                        problems.append(f"{language}: {table} {key} {row[key]!r} is not translated")
        for sentence in sorted(sentences):
            if ("", sentence) not in known:
                problems.append(f"{language}: the sentence {sentence!r} is not translated")
    for problem in problems:
        print(problem)
    print(f"catalogues: {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
