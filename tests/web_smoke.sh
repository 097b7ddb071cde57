#!/usr/bin/env bash
# The web build in a real browser: installs what it needs (scripts/web_setup.sh --test, puppeteer-core
# from npm beside the build), builds the WebAssembly version, serves it on the loopback and plays it
# in Debian's Chromium, headless, on an emulated phone with touch (tests/web/smoke.mjs), up to level 1
# played by touch from the play page to its result page (LATCHKEY_WEB_WALKTHROUGH=0 leaves that out).
# Screenshots go to build-web/smoke/. Prints the build times and the files' sizes.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-web
scripts/web_setup.sh --test

started=$SECONDS
scripts/web.sh --build-only
echo "web smoke: the web build took $((SECONDS - started)) s"

site=$out/game/site
for file in "$site"/*; do
  case $file in *.gz) continue ;; esac
  sent=$file
  [ -f "$file.gz" ] && sent=$file.gz
  echo "web smoke: $(basename "$file") $(stat -c %s "$file") bytes, $(stat -c %s "$sent") sent"
done

npm_dir=$out/npm
if ! cmp -s tests/web/package.json "$npm_dir/package.json" || [ ! -d "$npm_dir/node_modules/puppeteer-core" ]; then
  mkdir -p "$npm_dir"
  cp tests/web/package.json "$npm_dir/package.json"
  (cd "$npm_dir" && npm install --no-audit --no-fund --package-lock=false --loglevel=error)
fi

# The page's own server (as scripts/web.sh serves it) takes a free port of its own and says which.
log=$(mktemp)
python3 -u web/serve.py "$site" 0 >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$log"' EXIT
port=
for _ in $(seq 1 100); do
  port=$(sed -n 's/^serving on port \([0-9][0-9]*\)$/\1/p' "$log" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "web smoke: the page server did not start"; cat "$log"; exit 1
fi

LATCHKEY_NODE_MODULES=$(pwd)/$npm_dir/node_modules node tests/web/smoke.mjs "http://127.0.0.1:$port/" "$out/smoke"
