# shellcheck shell=bash disable=SC2034,SC2154
# Sourced by the scripts that play the game in the desktop window with real X events while it records
# the play. They set `binary` (the game), `work` (a scratch folder) and `fail` (report and exit), and
# keep `xvfb` and `game` to end those processes on their way out.

xvfb=""
game=""
# The game and the display, ended if still running (on the way out).
stop_recorded_window() {
  if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
}

# start_recorded_window QUIT_AFTER_MS: a virtual display, the game recording into $work/play.scn,
# and its window found: sets DISPLAY, `window`, and WIDTH and HEIGHT of the window.
start_recorded_window() {
  # A display number Xvfb finds free itself, so that runs side by side do not collide.
  Xvfb -displayfd 3 -screen 0 1024x600x24 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY

  # --quit-after only guards against a run that would never end; the window is closed by the caller.
  "$binary" --data-dir "$work/data" --record "$work/play.scn" --quit-after "$1" >"$work/game.log" 2>&1 &
  game=$!
  window=""
  # Two minutes: the art loads before the window opens, and on a machine at heavy load that alone
  # has taken over 30 s. A game that dies meanwhile is told at once.
  for _ in $(seq 1 1200); do
    window=$(xdotool search --name '^Latchkey$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$game" 2>/dev/null || fail "the game ended before its window appeared"
    sleep 0.1
  done
  [ -n "$window" ] || fail "no Latchkey window appeared"
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

# Closes the window as its close button would (the recording ends with the state reached), then
# replays the recording headless: every `expect` it ends with must hold.
close_and_replay_recorded_window() {
  kill -TERM "$game"
  for _ in $(seq 1 300); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "the game did not close"
  local status=0
  wait "$game" || status=$?
  game=""
  [ "$status" -eq 0 ] || fail "the game exited with $status"
  local replay_options
  read -r -a replay_options <<<"$(sed -n '1s/^# options: //p' "$work/play.scn")"
  (cd "$work" && "$binary" --headless --script play.scn "${replay_options[@]}") >"$work/replay.log" 2>&1 ||
    { cat "$work/replay.log"; fail "the headless replay did not reach the recorded state"; }
}
