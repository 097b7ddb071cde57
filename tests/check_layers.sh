#!/usr/bin/env bash
# Fails when game code (shell, engine, levels) or the platform core includes SDL or OS headers:
# those belong in platform/host and app only, so the game stays portable (the core's file calls go
# through platform/files.h).
set -euo pipefail
top=$1
pattern='#include *[<"](SDL|png\.h|unistd\.h|sys/|fcntl\.h|ifaddrs\.h|net/|spawn\.h|dirent\.h|windows\.h)'
hits=$(grep -rEn "$pattern" "$top/shell" "$top/engine" "$top/levels" 2>/dev/null || true)
core=$(grep -En "$pattern" "$top"/platform/*.h "$top"/platform/*.cpp 2>/dev/null || true)
if [ -n "$hits$core" ]; then
  echo "platform headers included above the platform layer:"
  printf '%s\n' "$hits" "$core" | sed '/^$/d'
  exit 1
fi
echo "layers clean"
