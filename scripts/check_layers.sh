#!/usr/bin/env bash
# Fails on the first include that runs against the game's layers, naming the file and the line.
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
if ((status == 0)); then echo "layers: every include runs downwards"; fi
exit $status
