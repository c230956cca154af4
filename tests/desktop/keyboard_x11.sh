#!/usr/bin/env bash
# Plays tests/scripts/keyboard_first_play.qms (the keyboard alone, from a fresh save to a shop purchase)
# in a real window on a virtual X server (Xvfb), so the keys go through the window's own event path.
# Skipped (77) when Xvfb is missing.
set -u
program="$1"
script="$2"
if [ "${3:-}" != "--inside" ]; then
  command -v xvfb-run >/dev/null || { echo "keyboard_x11: no Xvfb"; exit 77; }
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$program" "$script" --inside
fi
# The test command may name SDL's dummy driver for everything else; this window is a real X one.
unset SDL_VIDEODRIVER
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config"
cd "$scratch"
if ! SDL_AUDIODRIVER=dummy "$program" --seed 1 --clock 1800000000 --data-dir "$scratch/data" --window-size 576x768 \
  --script "$script" >"$scratch/out" 2>"$scratch/err"; then
  echo "keyboard_x11: the play-through failed" >&2
  tail -5 "$scratch/err" >&2
  exit 1
fi
echo "keyboard_x11: played from a fresh save to a shop purchase with the keyboard, in a window"
