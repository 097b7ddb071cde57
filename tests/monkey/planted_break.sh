#!/usr/bin/env bash
# The monkey on the test level with a planted fault (the panel gets an item twice): it must say so
# with its seed, shrink the run to a handful of events, and write a scenario that the broken game's
# headless runner fails at its last line, on the panel, while the sound test game runs it through.
# planted_break.sh BROKEN_GAME SOUND_GAME OUT_DIR [ART OPTIONS...]
set -uo pipefail
broken=$1 sound=$2 dir=$3
shift 3
rm -rf "$dir" && mkdir -p "$dir"
scenario=$dir/planted.scn
fail() { echo "planted break: $*"; exit 1; }

out=$("$broken" --headless --monkey 11 --events 20000 --level 1 --android no --out "$scenario" "$@")
status=$?
echo "$out"
[ $status -eq 1 ] || fail "the monkey answered $status, not 1 for a break found"
echo "$out" | grep -q "^monkey: seed 11, event [0-9]* .*: panel: the panel holds an item twice" ||
  fail "the monkey did not name the seed, the event and the panel"
[ -f "$scenario" ] || fail "no scenario written"
events=$(grep -c '^# event ' "$scenario")
# A pick-up and three taps make the fault; what leads to them is a few more.
[ "$events" -le 12 ] || fail "the scenario keeps $events events; shrinking should leave a handful"

err=$("$broken" --headless --script "$scenario" --android no "$@" 2>&1 >/dev/null)
status=$?
echo "broken game replay: $status $err"
last=$(grep -c '' "$scenario")
[ $status -eq 1 ] || fail "the broken game's replay answered $status, not 1"
echo "$err" | grep -q "^$scenario:$last: expected panel = " || fail "the replay did not fail at its last line, on the panel"

"$sound" --headless --strict --script "$scenario" --android no "$@" || fail "the sound test level does not run the scenario through"
echo "planted break: found, shrunk to $events events, replayed"
