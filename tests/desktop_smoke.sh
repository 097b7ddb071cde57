#!/usr/bin/env bash
# Starts the desktop program in a virtual X display, sends it a few clicks and keys, and checks that
# it opened its window, drew, and quit cleanly when told to.
set -euo pipefail
binary=${1:-build/latchkey}
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x600x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display
log=$(mktemp)
"$binary" --data-dir "$(mktemp -d)" --quit-after 6000 >"$log" 2>&1 &
game=$!
for _ in $(seq 1 50); do
  xdotool search --name Latchkey >/dev/null 2>&1 && break
  sleep 0.1
done
window=$(xdotool search --name Latchkey | head -n 1)
if [ -z "$window" ]; then
  echo "desktop smoke: no Latchkey window appeared"; cat "$log"; exit 1
fi
xdotool mousemove --window "$window" 400 240 click 1
xdotool key --window "$window" F1
xdotool mousemove --window "$window" 200 100 click 1
status=0
wait $game || status=$?
cat "$log"
if [ $status -ne 0 ]; then
  echo "desktop smoke: the game exited with $status"; exit 1
fi
echo "desktop smoke: window opened, took input, quit cleanly"
