#!/usr/bin/env bash
# The layer check on a fixture tree: tests/layers/test_check_layers.sh CHECK FIXTURE
# The clean fixture (a source or two per folder, including what that folder may) must pass; each row below adds
# one include the matrix forbids to a copy of it, and the check must refuse it with exactly that line.
set -euo pipefail
check=${1:?usage: test_check_layers.sh CHECK FIXTURE}
fixture=${2:?usage: test_check_layers.sh CHECK FIXTURE}

# file | the include added at its end | the refusal expected
cases=(
  'engine/level.h|#include "platform/host/sdl_canvas.h"|engine may not include platform/host: platform/host/sdl_canvas.h'
  'engine/level.h|#include "shell/main_class.h"|engine may not include shell: shell/main_class.h'
  'engine/level.h|#include "levels/registry.h"|engine may not include levels: levels/registry.h'
  'engine/level.h|#include "engine/sheet/level_sheet.h"|engine may not include engine/sheet: engine/sheet/level_sheet.h'
  'engine/level.h|#include "engine/widgets/wheel_puzzle.h"|engine may not include engine/widgets: engine/widgets/wheel_puzzle.h'
  'engine/sheet/reader.cpp|#include "engine/level.h"|engine/sheet may not include engine: engine/level.h'
  'engine/sheet/reader.cpp|#include "engine/progress/save_slot.h"|engine/sheet may not include engine/progress: engine/progress/save_slot.h'
  'engine/widgets/wheels.cpp|#include "engine/progress/footprint.h"|engine/widgets may not include engine/progress: engine/progress/footprint.h'
  'levels/one.cpp|#include "platform/clip.h"|levels may not include platform: platform/clip.h'
  'levels/one.cpp|#include "shell/settings.h"|levels may not include shell: shell/settings.h'
  'shell/shell.cpp|#include "levels/registry.h"|shell may not include levels: levels/registry.h'
  'shell/shell.cpp|#include "app/session.h"|shell may not include app: app/session.h'
  'shell/shell.cpp|#include "engine/sheet/node.h"|shell may not include engine/sheet: engine/sheet/node.h'
  'platform/core.h|#include "platform/host/offscreen.h"|platform may not include platform/host: platform/host/offscreen.h'
  'platform/core.h|#include "engine/level.h"|platform may not include engine: engine/level.h'
  'platform/core.h|#include "shell/game.h"|platform may not include shell: shell/game.h'
  'platform/core.h|#include "levels/registry.h"|platform may not include levels: levels/registry.h'
  'platform/core.h|#include "app/options.h"|platform may not include app: app/options.h'
  'platform/host/window.cpp|#include "engine/level.h"|platform/host may not include engine: engine/level.h'
  'platform/host/window.cpp|#include "platform/host/web/page.h"|platform/host may not include platform/host/web: platform/host/web/page.h'
  'app/scenario/runner.cpp|#include "app/solver/state.h"|app/scenario may not include app/solver: app/solver/state.h'
  'app/scenario/runner.cpp|#include "engine/level.h"|app/scenario may not include engine: engine/level.h'
  'app/solver/solver.cpp|#include "app/monkey/events.h"|app/solver may not include app/monkey: app/monkey/events.h'
  'app/solver/solver.cpp|#include "engine/widgets/order_puzzle.h"|app/solver may not include engine/widgets: engine/widgets/order_puzzle.h'
  'tools/lint.cpp|#include "tests/engine/test_level/test_level.h"|tools may not include tests: tests/engine/test_level/test_level.h'
  'tools/lint.cpp|#include "app/session.h"|tools may not include app: app/session.h'
  'app/main.cpp|#include "tests/app/program_run.h"|app may not include tests: tests/app/program_run.h'
  'engine/level.h|#include <SDL2/SDL.h>|engine may not include SDL or OS headers: #include <SDL2/SDL.h>'
  'shell/shell.cpp|  #  include <unistd.h>|shell may not include SDL or OS headers: #  include <unistd.h>'
  'platform/core.h|#include <sys/stat.h>|platform may not include SDL or OS headers: #include <sys/stat.h>'
  'levels/one.cpp|#include <dirent.h>|levels may not include SDL or OS headers: #include <dirent.h>'
  'tools/lint.cpp|#include <png.h>|tools may not include SDL or OS headers: #include <png.h>'
  'app/main.cpp|#include <SDL.h>|app may not include SDL or OS headers: #include <SDL.h>'
  'app/scenario/runner.cpp|#include <emscripten.h>|app/scenario may not include SDL or OS headers: #include <emscripten.h>'
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

if ! out=$("$check" "$fixture" 2>&1); then
  echo "FAIL: the clean fixture was refused:"; echo "$out"; failed=1
fi

for row in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$row"
  rm -rf "$work/tree"
  cp -r "$fixture" "$work/tree"
  printf '%s\n' "$include" >>"$work/tree/$file"
  line=$(wc -l <"$work/tree/$file")
  status=0
  out=$("$check" "$work/tree" 2>&1) || status=$?
  if [ $status -eq 0 ] || ! grep -qxF "$file:$line: $expected" <<<"$out"; then
    echo "FAIL: $file + $include: expected a refusal \"$file:$line: $expected\", got (status $status):"
    echo "$out"
    failed=1
  fi
done

# The save slots' store, once allowed its POSIX calls, has them behind platform/files.h now: no source of
# the core is let off.
rm -rf "$work/tree"
cp -r "$fixture" "$work/tree"
printf '%s\n' '#include <unistd.h>' >"$work/tree/platform/store.cpp"
if out=$("$check" "$work/tree" 2>&1) || ! grep -qxF "platform/store.cpp:1: platform may not include SDL or OS headers: #include <unistd.h>" <<<"$out"; then
  echo "FAIL: platform/store.cpp's OS header was let through:"; echo "$out"; failed=1
fi

[ $failed -eq 0 ] && echo "layer check: clean fixture passed, ${#cases[@]} forbidden includes refused"
exit $failed
