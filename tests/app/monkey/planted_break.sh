#!/usr/bin/env bash
# The monkey on the test level with a planted fault (LATCHKEY_PLANTED_FAULT, see make_broken_game.cpp):
# it must name the check that broke with its seed and event, shrink the run to a handful of events,
# and write a scenario that the broken game's headless runner fails at its last line as given, while
# the sound test game runs it through. FAILURE "-" is a break no query can state: both games then run
# the scenario through.
# planted_break.sh BROKEN_GAME SOUND_GAME OUT_DIR INVARIANT FAILURE [ART OPTIONS...]
set -uo pipefail
broken=$1 sound=$2 dir=$3 invariant=$4 failure=$5
shift 5
rm -rf "$dir" && mkdir -p "$dir"
scenario=$dir/planted.scn
fail() { echo "planted break: $*"; exit 1; }

out=$("$broken" --headless --monkey 11 --events 20000 --level 1 --android no --out "$scenario" "$@")
status=$?
echo "$out"
[ $status -eq 1 ] || fail "the monkey answered $status, not 1 for a break found"
echo "$out" | grep -q "^monkey: seed 11, event [0-9]* .*: $invariant: " ||
  fail "the monkey did not name the seed, the event and the check \"$invariant\""
[ -f "$scenario" ] || fail "no scenario written"
events=$(grep -c '^# event ' "$scenario")
# A few taps after some progress make each fault; what leads to them is a few more.
[ "$events" -le 12 ] || fail "the scenario keeps $events events; shrinking should leave a handful"

err=$("$broken" --headless --script "$scenario" --android no "$@" 2>&1 >/dev/null)
status=$?
echo "broken game replay: $status $err"
last=$(grep -c '' "$scenario")
if [ "$failure" = "-" ]; then
  [ $status -eq 0 ] || fail "the broken game's replay answered $status, not 0 for a break no query states"
else
  [ $status -eq 1 ] || fail "the broken game's replay answered $status, not 1"
  echo "$err" | grep -q "^$scenario:$last: $failure" || fail "the replay did not fail at its last line with \"$failure\""
fi

"$sound" --headless --strict --script "$scenario" --android no "$@" || fail "the sound test level does not run the scenario through"
echo "planted break: found, shrunk to $events events, replayed"
