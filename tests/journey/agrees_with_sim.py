#!/usr/bin/env python3
"""The journey bot on the real screens plays like the simulator's players: each bot journey's milestone
hours, levels at the milestones and share of runs lost lie inside the simulator's 10-90 % bands.

Usage: agrees_with_sim.py --sim-out DIR JOURNEY_DIR [JOURNEY_DIR ...]
       agrees_with_sim.py --sim QUILLMOOR_SIM --assets DIR --players N --work DIR JOURNEY_DIR ...

A journey directory is what quillmoor-journey --full --out wrote (runs.csv, milestones.csv); the simulator's
directory holds the same two files for all its players (quillmoor-sim --out). With --sim the simulator is
run first (seed 1), with --traits its players all of the journey's mind (they then differ by luck alone).
Prints one table per journey; exits 1 when more figures of a journey than --max-outside lie outside their
bands. A player who plays like the simulated ones still falls outside a 10-90 % band one time in five, so
of the 23 figures about 5 lie outside for one seed by chance alone (more when they move together, as the
hours of neighbouring episodes do); the bar is set above that, and the table shows which figures they were.
"""
import argparse
import collections
import csv
import os
import subprocess
import sys

MILESTONES = ["episode %d" % n for n in range(3, 12)] + ["normal debt cleared", "hard debt cleared"]


def quantile(values, share):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    position = share * (len(ordered) - 1)
    low = int(position)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (position - low)


def read_csv(directory, name):
    with open(os.path.join(directory, name), newline="", encoding="utf-8") as stream:
        return list(csv.DictReader(stream))


def loss_share(runs):
    return sum(1 for run in runs if run["cleared"] == "0") / len(runs) if runs else float("nan")


def simulated_bands(directory, tail):
    """Per figure: (tail, median, 1 - tail quantiles) over the simulator's players."""
    hours, levels = collections.defaultdict(list), collections.defaultdict(list)
    for row in read_csv(directory, "milestones.csv"):
        hours[row["milestone"]].append(float(row["hours"]))
        levels[row["milestone"]].append(int(row["level"]))
    by_player = collections.defaultdict(list)
    for run in read_csv(directory, "runs.csv"):
        by_player[run["player"]].append(run)
    bands = {}
    for name in MILESTONES:
        bands[name + " (h)"] = tuple(quantile(hours[name], q) for q in (tail, 0.5, 1 - tail))
        bands[name + " (level)"] = tuple(quantile(levels[name], q) for q in (tail, 0.5, 1 - tail))
    shares = [loss_share(runs) for runs in by_player.values()]
    bands["runs lost (share)"] = tuple(quantile(shares, q) for q in (tail, 0.5, 1 - tail))
    return bands


def journey_figures(directory):
    figures = {}
    for row in read_csv(directory, "milestones.csv"):
        if row["milestone"] in MILESTONES:
            figures[row["milestone"] + " (h)"] = float(row["hours"])
            figures[row["milestone"] + " (level)"] = int(row["level"])
    figures["runs lost (share)"] = loss_share(read_csv(directory, "runs.csv"))
    return figures


def compare(bands, figures, title, tail):
    print("%s\n| figure | bot | simulated %g %% | median | %g %% | |\n|---|---:|---:|---:|---:|---|"
          % (title, 100 * tail, 100 * (1 - tail)))
    outside = 0
    for name, (low, median, high) in bands.items():
        value = figures.get(name)
        inside = value is not None and low <= value <= high
        outside += 0 if inside else 1
        shown = "never" if value is None else "%.2f" % value
        print("| %s | %s | %.2f | %.2f | %.2f | %s |" % (name, shown, low, median, high,
                                                        "inside" if inside else "OUTSIDE"))
    print("%d of %d figures outside the bands\n" % (outside, len(bands)))
    return outside


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sim-out")
    parser.add_argument("--sim")
    parser.add_argument("--assets")
    parser.add_argument("--players", default="40")
    parser.add_argument("--work")
    parser.add_argument("--traits", help="the journey's traits.txt: the simulated players share its mind")
    parser.add_argument("--tail", type=float, default=0.1,
                        help="share of the simulated players outside each end of a band (0.1: 10-90 %%)")
    parser.add_argument("--max-outside", type=int, default=0,
                        help="figures of one journey allowed outside their bands (default 0)")
    parser.add_argument("journeys", nargs="+")
    options = parser.parse_args()
    sim_out = options.sim_out
    if options.sim:
        sim_out = options.work
        command = [options.sim, "--assets", options.assets, "--out", sim_out, "--players", options.players,
                   "--seed", "1", "--no-plots"]
        if options.traits:
            command += ["--traits", options.traits]
        run = subprocess.run(command, capture_output=True, text=True)
        if run.returncode != 0:
            print("the simulator failed:", (run.stdout + run.stderr)[-2000:])
            return 1
    if not sim_out:
        parser.error("give --sim-out or --sim")
    bands = simulated_bands(sim_out, options.tail)
    worst = 0
    for directory in options.journeys:
        worst = max(worst, compare(bands, journey_figures(directory), "journey " + directory, options.tail))
    if worst > options.max_outside:
        print("a journey has %d figures outside the bands, more than %d" % (worst, options.max_outside))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
