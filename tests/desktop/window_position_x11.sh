#!/usr/bin/env bash
# Under a window manager (openbox) on a virtual X server: a window moved by the player reopens at the
# same place over five relaunches (its frame's corner is kept, not its inside's, which would creep down
# by a title bar each time), and cannot be shrunk below its minimum size. Skipped (77) when Xvfb,
# xdotool or openbox are missing.
set -u
program="$1"
if [ "${2:-}" != "--inside" ]; then
  for tool in xvfb-run xdotool openbox; do
    command -v "$tool" >/dev/null || { echo "window_position_x11: no $tool"; exit 77; }
  done
  exec xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" "$0" "$program" --inside
fi
unset SDL_VIDEODRIVER
scratch="$(mktemp -d)"
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; sleep 0.2; rm -rf "$scratch"' EXIT
sleep 1
fail() { echo "window_position_x11: $*" >&2; exit 1; }
export XDG_CONFIG_HOME="$scratch/config"
. "$(dirname "$0")/x11_game.sh"
# The inside's corner on the screen, as xdotool reports it: "X,Y".
position() { xdotool getwindowgeometry --shell "$wid" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x "," y}'; }
size() { xdotool getwindowgeometry --shell "$wid" | awk -F= '/^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w "x" h}'; }

start
xdotool windowmove "$wid" 300 200
sleep 1
first="$(position)"
close
for run in 1 2 3 4 5; do
  start
  now="$(position)"
  [ "$now" = "$first" ] || fail "relaunch $run opened at $now, not at $first"
  close
done

start
xdotool windowsize "$wid" 30 30
sleep 1
read -r width height < <(size | tr x ' ')
[ "$width" -ge 288 ] && [ "$height" -ge 384 ] || fail "shrunk to ${width}x${height}, below 288x384"
close
echo "window_position_x11: five relaunches at $first; no smaller than 288x384"
