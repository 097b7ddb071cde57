#!/usr/bin/env bash
# Configures (CMake, Ninja) and builds into a build folder: scripts/build.sh [DIR] [CMAKE OPTIONS...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
werror=${LATCHKEY_WERROR:-OFF}
cmake -S . -B "$dir" -G Ninja -DLATCHKEY_WERROR="$werror" "$@" >/dev/null
cmake --build "$dir"
