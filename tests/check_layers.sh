#!/usr/bin/env bash
# The include direction between the folders of the tree, and the wall between the game and the machine:
#   tests/check_layers.sh TOP
# Every #include "..." of a source under TOP is checked against the table below: a source's folder is
# the longest folder of the table its path starts with, and it may include its own folder and what its
# row lists. SDL and OS headers may appear only under platform/host. Prints one line per include that
# breaks a rule, "FILE:LINE: ...", and fails; prints "layers clean" otherwise. Tests and benchmarks are
# not checked (they may reach into anything they test).
set -euo pipefail
top=${1:?usage: check_layers.sh TOP}

# What each folder may include besides itself. An entry is a folder (its own files, not its subfolders:
# "engine" is the engine's running parts, not engine/sheet) or one file, where a folder needs only that
# one of another's (the widget interface, not the widgets). Each folder's README says the same in words.
#
# The layers: app -> shell -> engine -> platform; levels stand on the engine alone; the platform core knows
# neither the game nor the machine; only the programs (app) use the host; the tools read the game's code
# but never the programs or the tests.
declare -A may_include=(
  # The platform core: clips, the clock, tweens, stores, the art loader. Nothing of the game, no machine.
  [platform]=""
  [platform/art_check]="platform"
  # What touches SDL and the OS; the browser's services beside the desktop's.
  [platform/host]="platform"
  [platform/host/web]="platform platform/host"
  # The level as data: tables of flags, rules, rooms and scripts, read by everything else in the engine.
  [engine/tables]="platform"
  # The sheet reader turns JSON into tables; it hands each puzzle its data through the widget interface.
  [engine/sheet]="platform engine/tables engine/widgets/puzzle_widget.h engine/art_names.h"
  # The puzzle widgets act on the running level and read their own data with the sheet's node reader.
  [engine/widgets]="platform engine engine/tables engine/sheet"
  # Progress, its save slot and what each part of a level can touch of it.
  [engine/progress]="platform engine/tables engine/widgets/puzzle_widget.h"
  # The running level: rooms, panel, drag and rules, window, HUD, scripts.
  [engine]="platform engine/tables engine/progress engine/widgets/puzzle_widget.h"
  # What the running level needs of a level's art, checked with the art checks: the engine's art names,
  # the level's tables and the widgets' questions about their close-ups.
  [engine/art_check]="platform platform/art_check engine engine/tables engine/widgets/puzzle_widget.h"
  # The levels are data read by the engine's sheet reader.
  [levels]="engine engine/tables engine/sheet"
  # The shell finds each level's root behind its level holder and runs the level's art checks there.
  [shell]="platform platform/art_check engine engine/tables engine/progress engine/art_check"
  # The programs. app itself: the options, the session every program plays, the composition root.
  [app]="platform platform/host shell engine levels app/desktop app/scenario app/solver app/monkey app/record app/input"
  # A player's input in one typed form, and the one way it reaches the session: a tap or a drag on a clip
  # finds it by the scenario's clip paths; a window's events become inputs.
  [app/input]="platform platform/host/window_event.h app app/scenario/paths.h app/scenario/error.h"
  # The scenario runner reads the level's and the shell's fields, and finds clips, by their outside names.
  [app/scenario]="platform platform/host shell app app/input engine/art_names.h engine/progress/slot_keys.h"
  [app/record]="platform levels app app/scenario app/input engine/progress/slot_keys.h"
  [app/solver]="platform platform/host shell engine engine/tables engine/progress engine/widgets/puzzle_widget.h app app/scenario app/input"
  [app/monkey]="platform platform/host engine/progress shell/shell_field_names.h app app/scenario app/solver app/input"
  [app/desktop]="platform platform/host app app/record app/input"
  [app/web]="platform platform/host platform/host/web app app/scenario app/input"
  [tools]="platform platform/art_check engine engine/tables engine/sheet engine/widgets engine/progress engine/art_check levels shell"
)

# The folder a path belongs to (a source relative to TOP, or what an #include "..." names): the longest
# folder of the table it starts with; "none" for what is outside them all (the tests, the benchmarks,
# another library's header).
folder_of() {
  local path=$1 best=none folder
  for folder in "${!may_include[@]}"; do
    if [[ $path == "$folder"/* && ( $best == none || ${#folder} -gt ${#best} ) ]]; then
      best=$folder
    fi
  done
  echo "$best"
}

# The tree's own top folders: an include into one of them outside the table (tests/, bench/) is refused.
own_tops=" platform engine levels shell app tools tests bench fuzz "

# Whether a source in FROM may include TARGET (a path relative to TOP).
allowed() {
  local from=$1 target=$2 to entry
  to=$(folder_of "$target")
  if [ "$to" = none ]; then
    [[ $own_tops != *" ${target%%/*} "* ]]
    return
  fi
  [ "$to" = "$from" ] && return 0
  for entry in ${may_include[$from]}; do
    [ "$entry" = "$to" ] || [ "$entry" = "$target" ] && return 0
  done
  return 1
}

# SDL and the OS's own headers (emscripten's among them): only platform/host and its subfolders.
os_headers='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|png\.h|unistd\.h|sys/|fcntl\.h|dirent\.h|ifaddrs\.h|net/|netinet/|arpa/|spawn\.h|poll\.h|dlfcn\.h|pthread\.h|windows\.h|emscripten)'
# Sources outside platform/host allowed OS headers, each with its reason.
declare -A os_exceptions=(
  # The page's entry points: functions the page's script calls by name must be exported with
  # EMSCRIPTEN_KEEPALIVE, and the program's own main hands the loop to the browser.
  [app/web/web_main.cpp]="emscripten exports"
)

failures=()
cd "$top"
while IFS= read -r -d '' file; do
  from=$(folder_of "$file")
  [ "$from" != none ] || continue
  number=0
  while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include ]] || continue
    if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      target=${BASH_REMATCH[1]}
      if ! allowed "$from" "$target"; then
        to=$(folder_of "$target")
        [ "$to" = none ] && to=${target%%/*}
        failures+=("$file:$number: $from may not include $to: $target")
      fi
    fi
    if [[ $from != platform/host && $from != platform/host/* && -z "${os_exceptions[$file]+set}" ]] &&
       [[ $line =~ $os_headers ]]; then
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
