# Sourced by the window tests: starts the game in a window and ends it as a desktop session does. The caller
# sets $program and $scratch and defines fail(); start's arguments go to the game.
pid=""
wid=""
start() {
  SDL_AUDIODRIVER=dummy "$program" --data-dir "$scratch/data" "$@" >"$scratch/out" 2>"$scratch/err" &
  pid=$!
  wid="$(timeout 20 xdotool search --sync --onlyvisible --name '^Quillmoor$' | head -1)"
  [ -n "$wid" ] || fail "no window appeared"
  sleep 1
}
close() {
  kill -TERM "$pid"
  wait "$pid"
  local status=$?
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
}
