#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing: with apt-get when run as
# root, otherwise it says what to install and stops. `--ci` adds what CI uses to drive the window,
# `--fuzz` what scripts/fuzz.sh needs (clang and its fuzzer runtime); both may be given. xdg-utils gives
# the desktop program its link opener (xdg-open).
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libpng-dev nlohmann-json3-dev
          libgtest-dev libbenchmark-dev fonts-dejavu-core xdg-utils)
for option in "$@"; do
  case $option in
    --ci) packages+=(xvfb xauth xdotool) ;;
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    *) echo "setup: unknown option $option (it takes --ci and --fuzz)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: these packages are missing: ${missing[*]}" >&2
  echo "setup: install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
