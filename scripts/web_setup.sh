#!/usr/bin/env bash
# Installs what the browser build needs when it is missing: Debian's emscripten, fontTools (the page
# carries the fonts cut down to the game's characters) and the tools to fetch
# Debian's source packages (with a deb-src entry beside the machine's own deb entries), and with
# `--test` Debian's Chromium for the browser test. As root it installs with apt-get; otherwise it says
# what to install and stops.
set -euo pipefail

packages=(cmake ninja-build emscripten dpkg-dev nlohmann-json3-dev fonts-dejavu-core fonttools python3)
if [ "${1:-}" = "--test" ]; then
  packages+=(chromium)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The source packages come from the same archives as the machine's binary packages.
has_sources() {
  grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

if [ "$(id -u)" -ne 0 ]; then
  if [ ${#missing[@]} -gt 0 ]; then
    echo "web setup: these packages are missing: ${missing[*]}" >&2
    echo "web setup: install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  if ! has_sources; then
    echo "web setup: apt has no deb-src entry; add one for the machine's archive to build the web version" >&2
    exit 1
  fi
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
updated=no
if ! has_sources; then
  echo "web setup: adding deb-src entries beside the machine's deb entries"
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] || continue
    case "$list" in *latchkey-deb-src.sources) continue ;; esac
    sed -n '/^Types:.*\bdeb\b/,/^$/p' "$list" | sed 's/^Types:.*/Types: deb-src/'
    echo
  done >/etc/apt/sources.list.d/latchkey-deb-src.sources
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >/etc/apt/sources.list.d/latchkey-deb-src.list
  fi
  apt-get update -qq
  updated=yes
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "web setup: installing ${missing[*]}"
  [ "$updated" = yes ] || apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
