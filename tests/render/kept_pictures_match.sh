#!/usr/bin/env bash
# Plays a scenario twice, once drawing with everything the canvas keeps between frames (the last
# picture, the meshes, what it makes ahead between screenshots) and once with LATCHKEY_RENDER_CACHE=off,
# taking a screenshot after every step and every quarter second of every wait, and checks that the two
# runs' pictures are byte for byte the same: nothing kept or made ahead ever shows what the screen does
# not show.
#   kept_pictures_match.sh BINARY SCENARIO
set -euo pipefail
binary=$1
scenario=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The scenario with screenshots woven in. Waits are cut into quarter seconds (the clock ends where it
# would have); checks and prints change nothing on screen and get none.
awk -v dir="$work" '
  function shot() { printf "screenshot %s/SHOTS/%05d.png\n", dir, ++n }
  /^[[:space:]]*(#|$)/ { print; next }
  $1 == "wait" && $2 ~ /^[0-9]+$/ {
    left = $2
    while (left > 250) { print "wait 250"; shot(); left -= 250 }
    print "wait " left; shot(); next
  }
  { print }
  $1 != "expect" && $1 != "print" && $1 != "screenshot" && $1 != "dump" { shot() }
' "$scenario" > "$work/script.scn"

for mode in kept fresh; do
  mkdir -p "$work/$mode"
  sed "s|/SHOTS/|/$mode/|" "$work/script.scn" > "$work/$mode.scn"
  if [ "$mode" = fresh ]; then export LATCHKEY_RENDER_CACHE=off; else unset LATCHKEY_RENDER_CACHE; fi
  "$binary" --headless --script "$work/$mode.scn" --data-dir "$work/data-$mode" > /dev/null
done

count=$(find "$work/kept" -name '*.png' | wc -l)
if [ "$count" -eq 0 ]; then echo "no screenshots were taken"; exit 1; fi
different=0
for file in "$work"/kept/*.png; do
  name=$(basename "$file")
  if ! cmp -s "$file" "$work/fresh/$name"; then
    echo "screenshot $name differs between the kept and the fresh drawing"
    different=$((different + 1))
  fi
done
if [ "$different" -ne 0 ]; then
  mkdir -p "${KEPT_PICTURES_DIFF_DIR:-/tmp/kept-pictures-diff}"
  cp -r "$work/kept" "$work/fresh" "$work/script.scn" "${KEPT_PICTURES_DIFF_DIR:-/tmp/kept-pictures-diff}/"
  echo "$different of $count screenshots differ (kept in ${KEPT_PICTURES_DIFF_DIR:-/tmp/kept-pictures-diff})"
  exit 1
fi
echo "$count screenshots, the same both ways"
