#!/usr/bin/env bash
# The include direction between the layers, and the wall between the game and the machine:
#   tests/check_layers.sh TOP
# Every #include "LAYER/..." of a source under TOP is checked against the matrix below, and SDL and OS
# headers may appear only in platform/host and app. Prints one line per include that breaks a rule,
# "FILE:LINE: ...", and fails; prints "layers clean" otherwise. Tests and benchmarks are not checked.
set -euo pipefail
top=${1:?usage: check_layers.sh TOP}

# The layer of a path relative to TOP (a source, or what an #include "..." names).
layer_of() {
  case $1 in
    platform/host/*) echo host ;;
    platform/*) echo platform ;;
    engine/* | levels/* | shell/* | app/* | tools/* | tests/* | bench/*) echo "${1%%/*}" ;;
    *) echo none ;;
  esac
}

# What each layer must never include. app -> shell -> engine -> platform; the levels are read by the
# engine and stand on it alone; the platform core knows no game and no machine; only the programs
# (app) use the host; the tools read the game's code but never the programs or the tests.
declare -A forbidden=(
  [platform]="host engine levels shell app tools tests bench"
  [host]="engine levels shell app tools tests bench"
  [engine]="host levels shell app tools tests bench"
  [levels]="platform host shell app tools tests bench"
  [shell]="host levels app tools tests bench"
  [app]="tools tests bench"
  [tools]="host app tests bench"
)

# SDL and the OS's own headers: only platform/host and app may include them.
os_headers='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|png\.h|unistd\.h|sys/|fcntl\.h|dirent\.h|ifaddrs\.h|net/|netinet/|arpa/|spawn\.h|poll\.h|dlfcn\.h|pthread\.h|windows\.h)'
# Sources allowed OS headers, each with its reason (none: the core's file calls go through
# platform/files.h, implemented in the host).
declare -A os_exceptions=()

failures=()
cd "$top"
while IFS= read -r -d '' file; do
  from=$(layer_of "$file")
  [ -n "${forbidden[$from]+set}" ] || continue
  number=0
  while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include ]] || continue
    if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      to=$(layer_of "${BASH_REMATCH[1]}")
      if [[ " ${forbidden[$from]} " == *" $to "* ]]; then
        failures+=("$file:$number: $from may not include $to: ${BASH_REMATCH[1]}")
      fi
    fi
    if [[ $from != host && $from != app && -z "${os_exceptions[$file]+set}" ]] && [[ $line =~ $os_headers ]]; then
      failures+=("$file:$number: $from may not include SDL or OS headers: ${line#"${line%%[![:space:]]*}"}")
    fi
  done <"$file"
done < <(find platform engine levels shell app tools -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | sort -z)

if [ ${#failures[@]} -gt 0 ]; then
  echo "includes against the layers:"
  printf '%s\n' "${failures[@]}"
  exit 1
fi
echo "layers clean"
