#!/usr/bin/env python3
"""How soon the title comes and how much memory the game takes against a hostile promotion server.

Usage: hostile_promotion_figures.py --quillmoor EXE --work DIR [--rounds N]

Plays the rounds of tests/hostile/hostile_promotion.py (an anchor against a port where nothing listens,
then three launches against the hostile server on one data directory) N times (default 5) and prints the
median of each figure: wall seconds from the start of the process to the title's screenshot, and peak
RSS (`/usr/bin/time -f %M`, the maximum resident set of the game process) beside the anchor's. The stated
bounds, said plainly when missed: the title within 10 s (a decode of one scan bomb on the game loop takes a minute), and each
run's peak RSS within 128 MB of the anchor's (32 MiB of pictures kept decoded, one 2048 x 2048 decode
under way, some 50 MB with its bytes, SDL's surface and the RGBA copy, and 16 downloads of at most 2 MiB).
"""
import argparse
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "hostile"))
import hostile_promotion  # noqa: E402

TITLE_SECONDS = 10.0
RSS_ALLOWANCE_MB = 128


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quillmoor", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--rounds", type=int, default=5)
    options = parser.parse_args()
    quillmoor = os.path.abspath(options.quillmoor)
    rounds = []
    for _ in range(options.rounds):
        rows, failures = hostile_promotion.play(quillmoor, options.work)
        for failure in failures:
            print("round failed: " + failure)
        rounds.append(rows)
    labels = [row[0] for row in rounds[0]]
    median = {label: (statistics.median(r[i][2] for r in rounds), statistics.median(r[i][3] for r in rounds),
                      min(r[i][3] for r in rounds), max(r[i][3] for r in rounds))
              for i, label in enumerate(labels)}
    anchor_rss = median[labels[0]][1]
    print("medians of %d rounds" % options.rounds)
    print("| run | title after s | peak RSS MB (min-max) | RSS / anchor | within bounds |")
    print("|---|---|---|---|---|")
    for label in labels:
        title, rss, low, high = median[label]
        within = title <= TITLE_SECONDS and rss <= anchor_rss + RSS_ALLOWANCE_MB
        print("| %s | %.1f | %.0f (%.0f-%.0f) | %.2f | %s |" % (label, title, rss, low, high, rss / anchor_rss,
                                                              "yes" if within else "NO, over the bound"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
