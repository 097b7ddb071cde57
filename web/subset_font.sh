#!/usr/bin/env bash
# Cuts a font down to the characters the game can show, so that the page carries a small part of
# DejaVu Sans: printable ASCII, Latin-1, general punctuation, arrows and symbols, and every character
# that the art's JSON files hold (their texts). The glyphs kept are unchanged, hinting included.
#   web/subset_font.sh FONT OUTPUT FOLDER...
set -euo pipefail
font=$1
output=$2
shift 2
text=$(mktemp)
trap 'rm -f "$text"' EXIT
find "$@" -name '*.json' -print0 | xargs -0 -r cat >"$text"
mkdir -p "$(dirname "$output")"
# Debian's fontTools, whichever python3 comes first on PATH.
/usr/bin/python3 -m fontTools.subset "$font" --output-file="$output" --text-file="$text" \
  --unicodes='U+0020-007E,U+00A0-00FF,U+2010-205E,U+20AC,U+2122,U+2190-21FF,U+2212,U+25A0-25FF,U+2600-26FF,U+2713-2717' \
  --layout-features='*' --notdef-outline --name-IDs='*' 2>&1 | { grep -v "FFTM NOT subset" || true; } >&2
