#!/usr/bin/env bash
# Plays level 1 in the desktop window with real X events in a virtual display (the loader's ad closed,
# the level entered, two pick-ups, a few rooms, the corkscrew dragged onto the bottle) while the game
# records the play, closes the window, and replays the recording headless: every `expect` the
# recording ends with must hold. The game runs on the wall clock, so the pauses between the clicks
# are generous; what matters is only that each click lands once the screen before it is up.
set -euo pipefail
binary=$(realpath "${1:-build/latchkey}")
work=$(mktemp -d)
# shellcheck source=tests/recorded_window.sh
. "$(dirname "$0")/recorded_window.sh"
cleanup() {
  stop_recorded_window
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "record smoke: $*"
  [ -f "$work/game.log" ] && { echo "--- the game's output"; cat "$work/game.log"; }
  [ -f "$work/play.scn" ] && { echo "--- the recording"; cat "$work/play.scn"; }
  exit 1
}

start_recorded_window 180000

# Stage points (800 x 480, the coordinates scenario files use) to window points.
wx() { echo $(( $1 * WIDTH / 800 )); }
wy() { echo $(( $1 * HEIGHT / 480 )); }
# tap X Y PAUSE: a click at stage point (X, Y), then a pause in seconds for what it starts.
tap() {
  xdotool mousemove --window "$window" "$(wx "$1")" "$(wy "$2")" click 1
  sleep "$3"
}
# drag X1 Y1 X2 Y2: press, twenty moves a few milliseconds apart, a rest, release.
drag() {
  xdotool mousemove --window "$window" "$(wx "$1")" "$(wy "$2")" mousedown 1
  sleep 0.3
  for i in $(seq 1 20); do
    xdotool mousemove --window "$window" "$(wx $(( $1 + ($3 - $1) * i / 20 )))" "$(wy $(( $2 + ($4 - $2) * i / 20 )))"
    sleep 0.03
  done
  sleep 0.6
  xdotool mouseup 1
  sleep 2
}

# The loader shows an interstitial a few seconds in: its close button is clicked until the recording,
# written line by line, says the ad was closed.
closed=""
for _ in $(seq 1 60); do
  tap 760 40 1
  if grep -qx "ads close" "$work/play.scn"; then closed=yes; break; fi
  kill -0 "$game" 2>/dev/null || fail "the game ended on the loader"
done
[ -n "$closed" ] || fail "the loader's ad never closed"
sleep 1
tap 400 333 2          # play
tap 675 398 2          # next
tap 115 239 5          # level 1, and its transition
tap 400 339 2          # the level's start page: play; room a1
tap 255 388 2          # the scissors
tap 682 221 1.5        # right: room a2
tap 682 221 1.5        # room a3
tap 682 221 1.5        # room a4
tap 352 390 2          # the corkscrew
tap 30 221 1.5         # left: room a3
tap 30 221 1.5         # room a2
tap 143 244 2          # the bottle, close up
drag 756 72 356 107    # the corkscrew from the panel onto the bottle

close_and_replay_recorded_window

# The play got where it was meant to, and the recording says so.
for line in "ads close" "expect level-object = Level1" "expect label @level = a2    # the room" \
            "expect panel = 4" "expect flag 13 = 1"; do
  grep -qxF "$line" "$work/play.scn" || fail "the recording lacks \"$line\""
done

echo "record smoke: a play of level 1 in the window, recorded, replays headless to the same state"
