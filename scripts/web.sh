#!/usr/bin/env bash
# The game in the browser: installs what is missing, builds the WebAssembly version into build-web/
# and serves it on http://127.0.0.1:PORT/ (default 8080) until stopped, gzipped, with the cache
# lifetimes a web host would give (web/serve.py).
#   scripts/web.sh [PORT]        build and serve
#   scripts/web.sh --build-only  build only
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web_setup.sh

out=build-web
started=$SECONDS
scripts/web_deps.sh "$(pwd)/$out/deps"
deps_done=$SECONDS
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S web -B "$out/game" -G Ninja -DLATCHKEY_WERROR="${LATCHKEY_WERROR:-OFF}" \
  -DLATCHKEY_WEB_DEPS="$(pwd)/$out/deps/prefix" >/dev/null
cmake --build "$out/game"
echo "web: libraries $((deps_done - started)) s, game $((SECONDS - deps_done)) s"

[ "${1:-}" = "--build-only" ] && exit 0
port=${1:-8080}
echo "web: serving the game on http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 web/serve.py "$out/game/site" "$port"
