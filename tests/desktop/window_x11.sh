#!/usr/bin/env bash
# Plays in a real window on a virtual X server (Xvfb): resizes the window, toggles fullscreen with F11,
# ends the game the way a desktop session does (SIGTERM, which SDL turns into the quit request of a
# closed window), and checks that the next start reopens the window as it was left, from the desktop's
# own settings file under $XDG_CONFIG_HOME/quillmoor/. Skipped (77) when Xvfb or xdotool are missing.
set -u
program="$1"
if [ "${2:-}" != "--inside" ]; then
  command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "window_x11: no Xvfb/xdotool"; exit 77; }
  exec xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" "$0" "$program" --inside
fi
# The test command may name SDL's dummy driver for everything else; this window is a real X one.
unset SDL_VIDEODRIVER
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "window_x11: $*" >&2; [ -f "$scratch/err" ] && tail -5 "$scratch/err" >&2; exit 1; }
export XDG_CONFIG_HOME="$scratch/config"
settings="$XDG_CONFIG_HOME/quillmoor/window.plist"
. "$(dirname "$0")/x11_game.sh"
value() { python3 -c 'import plistlib, sys; print(plistlib.load(open(sys.argv[1], "rb"))[sys.argv[2]])' "$settings" "$1"; }
press_f11() {
  xdotool mousemove --window "$wid" 20 20
  xdotool key --clearmodifiers F11
  sleep 1
}

start --verbose
xdotool windowsize "$wid" 700 500
sleep 1
close
[ -f "$settings" ] || fail "no settings file $settings"
[ "$(value width)" = "700" ] && [ "$(value height)" = "500" ] || fail "size not kept: $(cat "$settings")"
[ "$(value fullscreen)" = "False" ] || fail "fullscreen not off: $(cat "$settings")"

start --verbose
grep -q "window: 700x500 points" "$scratch/err" || fail "the window did not reopen at 700x500"
press_f11
close
[ "$(value fullscreen)" = "True" ] || fail "F11 did not leave fullscreen on: $(cat "$settings")"
[ "$(value width)" = "700" ] || fail "the windowed size was lost in fullscreen: $(cat "$settings")"

start --verbose
grep -q "window: 700x500 points, drawable .* pixels, fullscreen" "$scratch/err" || fail "fullscreen not reopened"
press_f11
close
[ "$(value fullscreen)" = "False" ] || fail "F11 did not leave fullscreen: $(cat "$settings")"
[ "$(value width)" = "700" ] && [ "$(value height)" = "500" ] || fail "size not back: $(cat "$settings")"
echo "window_x11: resized, toggled F11 both ways and reopened as left"
