#!/usr/bin/env python3
"""Prints the benchmark programs' JSON results (scripts/bench) as one table of figures and ratios.

Exits with status 1 when a figure is over its limit, after naming every such figure."""
import json
import sys

OVER = []


def load(paths):
    runs = {}
    for path in paths:
        with open(path, encoding="utf-8") as handle:
            for run in json.load(handle).get("benchmarks", []):
                runs[run["name"] + "|" + run.get("label", "")] = run
    return runs


def find(runs, prefix, label=None):
    for name, run in runs.items():
        if name.startswith(prefix) and (label is None or run.get("label") == label):
            return run
    return None


def row(what, figure, ratio, limit):
    verdict = "" if limit is None or ratio is None else ("ok" if ratio <= limit else "OVER")
    if verdict == "OVER":
        OVER.append(f"{what}: {ratio:.2f} > {limit:g}")
    ratio_text = "" if ratio is None else f"{ratio:.2f}"
    limit_text = "" if limit is None else f"<= {limit:g}"
    print(f"| {what:<60} | {figure:<34} | {ratio_text:>7} | {limit_text:>8} | {verdict:<4} |")


def main():
    runs = load(sys.argv[1:])
    print(f"| {'measure':<60} | {'figures':<34} | {'ratio':>7} | {'limit':>8} | {'':<4} |")
    print(f"|{'-' * 62}|{'-' * 36}|{'-' * 9}|{'-' * 10}|{'-' * 6}|")
    screens = [run for name, run in runs.items() if name.startswith("BM_ScreenFrame/")]
    for run in screens:
        label = run.get("label", "")
        screen = label.split("@")[0]
        frame = f"{run['frame_ms']:.2f} ms, bare {run['bare_ms']:.2f} ms"
        row(f"{label} frame / bare replay", frame, run["vs_bare"], 1.05 if screen == "battle" else None)
        row(f"{label} drawing alone / bare replay", f"{run['draw_ms']:.2f} ms", run["draw_vs_bare"], None)
        limit = {"battle": 10, "battle_window": 14}.get(screen)
        row(f"{label} frame / warm full-screen copy", f"copy {run['copy_ms']:.3f} ms", run["vs_copy"], limit)
        if "cold_copy_ms" in run:
            row(f"  earlier: / cold copy after the replay", f"copy {run['cold_copy_ms']:.3f} ms",
                run["vs_cold_copy"], None)
        row(f"{label} frame share of 33.3 ms", f"{run['budget_pct']:.1f} %", None, None)
    run = find(runs, "BM_ModalDimming")
    if run:
        row("dimming: translucent texture / blended fill",
            f"{run['texture_ms']:.2f} / {run['fill_ms']:.2f} ms", run["texture_vs_fill"], None)
    run = find(runs, "BM_StartToFirstFrame")
    if run:
        row("first drawn frame / minimal SDL2+image program",
            f"{run['first_frame_ms']:.1f} / {run['minimal_ms']:.1f} ms", run["vs_minimal"], 2)
        row("  earlier: / this bench re-run, one fill", f"{run['first_frame_ms']:.1f} / {run['bare_ms']:.1f} ms",
            run["vs_bare"], None)
        row("headless start to the title's first frame", f"{run['title_ms']:.1f} ms", None, None)
    run = find(runs, "BM_SaveAfterAFight")
    if run:
        row("save after a fight / least all-or-nothing commit",
            f"{run['save_ms']:.2f} / {run['minimal_ms']:.2f} ms", run["vs_minimal"], 1.5)
        row("  earlier: / bare write of its files", f"{run['save_ms']:.2f} / {run['bare_ms']:.2f} ms",
            run["vs_bare"], None)
        row("save CPU: user + system (fsync) per save",
            f"{run['user_cpu_ms']:.3f} + {run['system_cpu_ms']:.3f} ms", None, None)
        row("files written per save; unchanged rewritten",
            f"{run['files_per_save']:.1f}; {int(run['unchanged_rewritten'])}", None, None)
    small, large = find(runs, "BM_LibraryBuild/125"), find(runs, "BM_LibraryBuild/500")
    if small and large:
        for rows in (31, 125, 500):
            run = find(runs, f"BM_LibraryBuild/{rows}/")
            if run:
                row(f"encyclopedia build at {rows} rows", f"{run['build_ms']:.2f} ms", None, None)
        row("encyclopedia build 500 rows / 125 rows", "", large["build_ms"] / small["build_ms"], 4.5)
    run = find(runs, "BM_TwentyMinutesOfBattles")
    if run:
        row("RSS first / last minute of 20 min battles",
            f"{run['rss_first_minute_mb']:.0f} / {run['rss_last_minute_mb']:.0f} MB", None, None)
        row("peak RSS first / last minute (MB, <= 100)",
            f"{run['peak_first_minute_mb']:.0f} / {run['peak_last_minute_mb']:.0f} MB",
            run["peak_last_minute_mb"] / 100.0, 1)
    for line in OVER:
        print(f"OVER its limit: {line}", file=sys.stderr)
    return 1 if OVER else 0


if __name__ == "__main__":
    sys.exit(main())
