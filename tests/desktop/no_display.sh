#!/usr/bin/env bash
# Starts the game as a remote shell would, with no display: it must refuse with a clear line and exit 2
# before writing anything. A driver the user names is still honoured.
set -u
program="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "no_display: $*" >&2; exit 1; }

# No runtime directory either, as under a bare remote shell: nothing may speak before the game's message.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR SDL_AUDIODRIVER=dummy \
  "$program" --data-dir "$scratch/data" >"$scratch/out" 2>"$scratch/err"
status=$?
[ "$status" -eq 2 ] || fail "exit status $status, expected 2 (stderr: $(cat "$scratch/err"))"
grep -q "no display was found; run it from a desktop session, or use --headless with a script" "$scratch/err" \
  || fail "message missing from standard error: $(cat "$scratch/err")"
[ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "more than the message on standard error: $(cat "$scratch/err")"
if [ -e "$scratch/data" ] && [ -n "$(ls -A "$scratch/data")" ]; then
  fail "files written in the data directory: $(ls -A "$scratch/data")"
fi

# The user's own choice of driver starts the window as before.
printf 'wait 0.1\nexpect-scene SplashScene\n' >"$scratch/short.qms"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$program" --data-dir "$scratch/chosen" --seed 1 --script "$scratch/short.qms" >"$scratch/out" 2>"$scratch/err" \
  || fail "an explicitly chosen driver was refused: $(cat "$scratch/err")"
echo "no_display: refused without a display, honoured SDL_VIDEODRIVER"
