#!/usr/bin/env bash
# The journey bot beside a player's save: run without --data-dir in a scratch HOME it must play in a fresh
# directory of its own, and pointed at the player's directory it must refuse; the save is untouched both
# times.
set -u
journey="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "keeps_save: $*" >&2; exit 1; }

save_dir="$scratch/home/.local/share/quillmoor"
mkdir -p "$save_dir"
echo "the player's own save" >"$save_dir/data.plist"
run() {
  env -u XDG_DATA_HOME HOME="$scratch/home" TMPDIR="$scratch" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$journey" --headless --seed 1 --clock 1800000000 --max-hours 0.01 --out "$scratch/out/" "$@" \
    >"$scratch/log" 2>&1
}
run
[ "$(cat "$save_dir/data.plist" 2>/dev/null)" = "the player's own save" ] || fail "the default data directory was touched"
leftovers=$(find "$scratch" -maxdepth 1 -name 'quillmoor-journey-*' | wc -l)
[ "$leftovers" -eq 0 ] || fail "the journey's temporary directory was left behind"
run --data-dir "$save_dir"
status=$?
[ "$status" -eq 2 ] || fail "a directory holding a save was not refused (status $status): $(tail -3 "$scratch/log")"
grep -q "not made by this tool" "$scratch/log" || fail "the refusal does not say why: $(tail -3 "$scratch/log")"
[ "$(cat "$save_dir/data.plist")" = "the player's own save" ] || fail "the save was touched"
echo "keeps_save: the player's save was left alone"
