#!/usr/bin/env bash
# Plays a level's walkthrough (tests/scenarios/levelN/walkthrough.scn) in the desktop window with real
# X events in a virtual display, from the loader to the level's result page, while the game records
# the play; then closes the window and replays the recording headless, whose closing `expect` lines
# must hold and must put the level on its result page.
#
#   tests/window_walkthrough.sh LEVEL [binary]
#
# The points come from the headless runner itself: the walkthrough is run headless once with a
# `print point PATH` before every tap and drag, so each click lands where the headless tap would, on
# the screen as it is at that moment of the play. The window runs on the wall clock: every `wait` of
# the walkthrough becomes a pause of WAIT_SCALE (default 1.5) times its length, and the interstitials
# are closed by clicking their close button until the recording says they were closed.
# SHOT_DIR=DIR keeps pictures of the window (tests/window_shot.py) on the start and result pages;
# KEEP=DIR keeps the walkthrough's work files (the points, the recording, the game's output) in DIR.
set -euo pipefail
level=${1:?usage: tests/window_walkthrough.sh LEVEL [binary]}
binary=$(realpath "${2:-build/latchkey}")
here=$(cd "$(dirname "$0")" && pwd)
walkthrough="$here/scenarios/level$level/walkthrough.scn"
[ -f "$walkthrough" ] || { echo "window walkthrough: no walkthrough for level $level"; exit 2; }
scale=${WAIT_SCALE:-1.5}
work=$(mktemp -d)
# shellcheck source=tests/recorded_window.sh
. "$here/recorded_window.sh"
cleanup() {
  stop_recorded_window
  if [ -n "${KEEP:-}" ]; then mkdir -p "$KEEP" && cp -r "$work"/. "$KEEP"/; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "window walkthrough level $level: $*"
  [ -f "$work/game.log" ] && { echo "--- the game's output"; tail -n 20 "$work/game.log"; }
  [ -f "$work/play.scn" ] && { echo "--- the end of the recording"; tail -n 30 "$work/play.scn"; }
  exit 1
}

# The walkthrough up to the line that finds the result page: the play the window repeats.
final='expect label @level = FinalPage'
end=$(grep -nxF "$final" "$walkthrough" | head -n 1 | cut -d: -f1)
[ -n "$end" ] || fail "the walkthrough never expects \"$final\""
sed -e 's/[[:space:]]*#.*$//' "$walkthrough" | head -n "$end" >"$work/play.plan"

# Each tap and drag preceded by queries of the points it uses, run headless: the answers, in order.
awk '$1 == "tap" && NF == 2 { print "print point " $2 }
     $1 == "drag" { print "print point @panel/md" $2; print "print point " $3 }
     { print }' "$work/play.plan" >"$work/probe.scn"
"$binary" --headless --strict --data-dir "$work/probe-data" --script "$work/probe.scn" >"$work/points" 2>"$work/probe.log" ||
  { cat "$work/probe.log"; fail "the walkthrough does not play headless"; }
mapfile -t points < <(sed -n 's/^point .* = \(-\?[0-9]\+ -\?[0-9]\+\)$/\1/p' "$work/points")

export SDL_RENDER_DRIVER=software
started=$(date +%s)
start_recorded_window 900000

# Stage points (800 x 480, the coordinates scenario files use) to window points.
wx() { echo $(( $1 * WIDTH / 800 )); }
wy() { echo $(( $2 * HEIGHT / 480 )); }
click() { xdotool mousemove --window "$window" "$(wx "$1" "$2")" "$(wy "$1" "$2")" click 1; }
# As the runner's drag: down, eight moves a frame apart, a rest of four frames, up.
drag() {
  xdotool mousemove --window "$window" "$(wx "$1" "$2")" "$(wy "$1" "$2")" mousedown 1
  sleep 0.05
  for i in 1 2 3 4 5 6 7 8; do
    local x=$(( $1 + ($3 - $1) * i / 8 )) y=$(( $2 + ($4 - $2) * i / 8 ))
    xdotool mousemove --window "$window" "$(wx "$x" "$y")" "$(wy "$x" "$y")"
    sleep 0.04
  done
  sleep 0.15
  xdotool mouseup 1
}
# `ads close`: the ad's close button, clicked until the recording holds one more `ads close`.
closed=0
close_ad() {
  closed=$((closed + 1))
  for _ in $(seq 1 60); do
    [ "$(grep -cx "ads close" "$work/play.scn" || true)" -ge "$closed" ] && return 0
    kill -0 "$game" 2>/dev/null || fail "the game ended waiting for an ad"
    click 760 40
    sleep 0.5
  done
  fail "ad $closed never closed"
}

# SHOT_DIR=DIR: pictures of the window on the level's start page and its result page, in DIR.
shot() {
  [ -n "${SHOT_DIR:-}" ] || return 0
  mkdir -p "$SHOT_DIR"
  python3 "$here/window_shot.py" "$window" "$SHOT_DIR/level$level-$1.png" || echo "window walkthrough: no picture of $1"
}

next=0
point() { [ "$next" -lt "${#points[@]}" ] || fail "more taps than points"; read -r px py <<<"${points[$next]}"; next=$((next + 1)); }
taps=0
while read -r command a b rest; do
  case "$command" in
    wait) sleep "$(awk -v ms="$a" -v s="$scale" 'BEGIN { printf "%.3f", ms * s / 1000 }')" ;;
    tap)
      if [ -n "$b" ]; then click "$a" "$b"; else point; click "$px" "$py"; fi
      taps=$((taps + 1)) ;;
    drag) point; fx=$px fy=$py; point; drag "$fx" "$fy" "$px" "$py"; taps=$((taps + 1)) ;;
    ads) [ "$a" = close ] && close_ad ;;
    expect) [ "$a $b $rest" = "label @level = PLAYPAGE" ] && shot start-page
            [ "$a $b $rest" = "label @level = FinalPage" ] && shot result-page ;;
    ''|print) ;;
    *) fail "the window cannot play \"$command $a\"" ;;
  esac
  kill -0 "$game" 2>/dev/null || fail "the game ended during the play"
done <"$work/play.plan"
played=$(( $(date +%s) - started ))

close_and_replay_recorded_window
grep -qx "expect level-object = Level$level" "$work/play.scn" || fail "the recording does not end in level $level"
grep -q "^expect label @level = FinalPage" "$work/play.scn" || fail "the recording does not end on the result page"
echo "window walkthrough: level $level played in the window to its result page in ${played} s ($taps taps and drags), and its recording replays headless to the same state"
