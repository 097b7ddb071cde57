#!/usr/bin/env bash
# Builds SDL2, FreeType and SDL2_ttf for WebAssembly from Debian's source packages, with Debian's
# emscripten, into a cache folder: scripts/web_deps.sh [PREFIX] (default build-web/deps). emscripten's
# own ports fetch their sources from the internet, so the web build never uses them. A library already
# in the cache is not built again; delete the folder to start over.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
deps=${1:-$root/build-web/deps}
src=$deps/src
prefix=$deps/prefix
mkdir -p "$src" "$prefix"
# Debian's node package keeps its modules where emscripten's JavaScript tools look for them only
# through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc)

# Unpacks a Debian source package (with Debian's patches) into $src/NAME unless it is there.
unpack() {
  local package=$1 name=$2
  [ -d "$src/$name" ] && return 0
  local download
  download=$(mktemp -d "$src/.download.XXXXXX")
  (cd "$download" && apt-get source -qq "$package" >/dev/null)
  local unpacked
  unpacked=$(find "$download" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  mv "$unpacked" "$src/$name"
  rm -rf "$download"
}

# Configures and installs one CMake project into the prefix unless its stamp is there.
build_cmake() {
  local name=$1
  shift
  local stamp=$prefix/.built-$name
  [ -f "$stamp" ] && return 0
  echo "web deps: building $name"
  local started=$SECONDS
  rm -rf "$deps/build/$name"
  emcmake cmake -S "$src/$name" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$name.log" 2>&1 ||
    { tail -n 40 "$deps/build-$name.log" >&2; exit 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build-$name.log" 2>&1 &&
    cmake --install "$deps/build/$name" >>"$deps/build-$name.log" 2>&1 ||
    { tail -n 40 "$deps/build-$name.log" >&2; exit 1; }
  touch "$stamp"
  echo "web deps: $name built in $((SECONDS - started)) s"
}

unpack libsdl2 SDL2
unpack freetype freetype
unpack libsdl2-ttf SDL2_ttf

build_cmake SDL2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
# FreeType for text only: no compressed fonts, no PNG glyphs, no HarfBuzz, no Brotli.
build_cmake freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_cmake SDL2_ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
