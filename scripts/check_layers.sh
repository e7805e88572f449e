#!/usr/bin/env bash
# Fails on the first include that runs against the game's layers, naming the file and the line,
# then on the first dependency of a game library in CMake that does.
# Each folder of src/ may include itself and the folders on the lines below its own; folders on
# one line do not include each other. ARCHITECTURE.md draws the same picture.
set -euo pipefail
cd "$(dirname "$0")/.."
# --all lists every such include instead of stopping at the first.
all=0
[[ "${1:-}" == "--all" ]] && all=1

# Highest first; a line holds the folders of one layer.
layers=(
  "game"
  "interaction"
  "customers"
  "stock checkout scenes"
  "item_motion monetisation"
  "core"
  "platform"
)

declare -A rank
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do rank[$folder]=$((${#layers[@]} - i)); done
done

status=0
while IFS= read -r -d '' file; do
  folder=${file#src/}
  folder=${folder%%/*}
  own=${rank[$folder]:-}
  if [[ -z "$own" ]]; then
    echo "$file: the folder src/$folder is in no layer (scripts/check_layers.sh)"
    status=1
    continue
  fi
  line_number=0
  while IFS= read -r line; do
    line_number=$((line_number + 1))
    [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([a-z_]+)/ ]] || continue
    target=${BASH_REMATCH[1]}
    [[ "$target" == "$folder" ]] && continue
    theirs=${rank[$target]:-}
    [[ -z "$theirs" ]] && continue # not a folder of src/
    # The runtime's own modules keep their direction through their CMake dependencies.
    if ((theirs >= own)); then
      echo "$file:$line_number: src/$folder may not include $target/ (${line#*#include })"
      ((all)) || exit 1
      status=1
    fi
  done <"$file"
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

# The libraries' declared dependencies (src/CMakeLists.txt): each sk_game_<folder> may link only
# the runtime and the game folders of the layers below its own. Each statement that names one
# prints as "line<TAB>library<TAB>what it links", its comments left out.
cmake_file=src/CMakeLists.txt
while IFS=$'\t' read -r line_number library deps; do
  [[ "$library" == *'$'* ]] && continue # the module function itself
  own=${rank[$library]:-}
  if [[ -z "$own" ]]; then
    echo "$cmake_file:$line_number: the library sk_game_$library is in no layer (scripts/check_layers.sh)"
    ((all)) || exit 1
    status=1
    continue
  fi
  for dep in $deps; do
    [[ "$dep" =~ ^sk_game_([a-z_]+)$ ]] || continue
    target=${BASH_REMATCH[1]}
    theirs=${rank[$target]:-}
    [[ -n "$theirs" && "$target" != "$library" ]] || continue
    if ((theirs >= own)); then
      echo "$cmake_file:$line_number: sk_game_$library may not link $dep"
      ((all)) || exit 1
      status=1
    fi
  done
done < <(awk '
  { sub(/#.*/, "") }
  statement == "" && /^[[:space:]]*(sk_game_module[[:space:]]*\(|target_link_libraries[[:space:]]*\([[:space:]]*sk_game_)/ {
    start = NR
  }
  start {
    statement = statement " " $0
    if (index($0, ")")) {
      sub(/\).*/, "", statement)
      sub(/^[^(]*\(/, "", statement)
      n = split(statement, words, /[[:space:]]+/)
      library = ""
      deps = ""
      for (i = 1; i <= n; i++) {
        if (words[i] == "") continue
        if (library == "") { library = words[i]; sub(/^sk_game_/, "", library); continue }
        deps = deps " " words[i]
      }
      printf "%d\t%s\t%s\n", start, library, deps
      statement = ""
      start = 0
    }
  }
' "$cmake_file")
# Every game folder is a library of its own, so its dependencies are declared at all.
for folder in "${!rank[@]}"; do
  [[ "$folder" == platform || ! -d "src/$folder" ]] && continue
  if ! grep -qE "^[[:space:]]*sk_game_module\($folder([[:space:]]|\))" "$cmake_file"; then
    echo "$cmake_file: src/$folder has no sk_game_module($folder DEPS ...)"
    ((all)) || exit 1
    status=1
  fi
done
if ((status == 0)); then echo "layers: every include and every declared dependency runs downwards"; fi
exit $status
