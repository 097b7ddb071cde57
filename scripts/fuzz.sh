#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) into build-fuzz and runs each for a while:
# scripts/fuzz.sh [SECONDS PER TARGET, default 60] [TARGET...]. Not part of the default tests; it needs
# clang and its fuzzer runtime (scripts/setup.sh --fuzz). Each target starts from the shipped files and
# the seeds in fuzz/seeds (deep and wide shapes that random bytes rarely reach), with its dictionary;
# what it finds is written to build-fuzz/findings/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(slot_reader art_loader scenario_parser level_sheet)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DLATCHKEY_FUZZ=ON -DLATCHKEY_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"

status=0
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target
  findings=build-fuzz/findings/$target
  mkdir -p "$corpus" "$findings"
  cp fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true
  case $target in
    art_loader) find art tests -name '*.json' -path '*art*' -exec cp --backup=numbered {} "$corpus"/ \; ;;
    scenario_parser) find tests -name '*.scn' -exec cp --backup=numbered {} "$corpus"/ \; ;;
    # Each level's sheet files merged into one, as the target reads a sheet.
    level_sheet)
      for sheet in levels/level*/ tests/engine/test_level/sheet/; do
        python3 -c 'import json, sys; print(json.dumps({k: v for f in sys.argv[1:] for k, v in json.load(open(f)).items() if k != "note"}, indent=1))' \
          "$sheet"*.json >"$corpus/$(basename "$sheet").json"
      done ;;
  esac
  echo "fuzz: $target for ${seconds}s"
  if ! build-fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -dict=fuzz/"$target".dict \
      -artifact_prefix="$findings"/ -print_final_stats=1 "$corpus" 2>build-fuzz/fuzz_"$target".log; then
    status=1
    echo "fuzz: $target found a fault; see build-fuzz/fuzz_$target.log and $findings" >&2
  fi
  grep -E "^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)" build-fuzz/fuzz_"$target".log || true
done
exit $status
