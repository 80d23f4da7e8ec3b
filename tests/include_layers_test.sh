#!/usr/bin/env bash
# The folders of src/ stand in layers, each a library that links the one below
# it. A file may include headers of its own folder and of the layers below,
# never of a layer above; the programs' folders at the top include none of each
# other, so the front ends meet only through the core and src/frontend_shared.
# Every folder of src/ must have its layer in support/layers.sh, and the build
# must link each library to a layer below its own.
#
# Usage: include_layers_test.sh SOURCE_DIR
set -euo pipefail

source "$(dirname "$0")/support/script_test.sh"
script_paths "SOURCE_DIR" "$@"
root=${paths[0]}

source "$(dirname "$0")/support/layers.sh"

problems=()
for dir in "$root"/src/*/; do
  folder=$(basename "$dir")
  [ -n "${layer_of[$folder]:-}" ] || problems+=("src/$folder has no layer in tests/support/layers.sh")
done

# Each include of a header of another folder of src/, as FILE:LINE:FOLDER.
while IFS=: read -r file line included; do
  folder=${file#src/}
  folder=${folder%%/*}
  [ "$included" = "$folder" ] && continue
  [ -n "${layer_of[$included]:-}" ] || continue  # not a folder of src/ (tests/support, ...)
  [ -n "${layer_of[$folder]:-}" ] || continue    # reported above
  if [ "${layer_of[$included]}" -ge "${layer_of[$folder]}" ]; then
    problems+=("$file:$line: src/$folder (layer ${layer_of[$folder]}) includes src/$included (layer ${layer_of[$included]})")
  fi
done < <(cd "$root" && grep -rnoE --include='*.h' --include='*.cc' '^#include "[a-z_]+/' src |
  sed -E 's|^([^:]+):([0-9]+):#include "([a-z_]+)/$|\1:\2:\3|')

# The build: varnek_layer(NAME BELOW ...) makes the library of folder NAME and
# links it to varnek_BELOW, which must be a layer below.
while read -r name below; do
  below=${below#varnek_}
  if [ -z "${layer_of[$name]:-}" ] || [ -z "${layer_of[$below]:-}" ]; then
    problems+=("CMakeLists.txt: the library of $name links varnek_$below, a folder without a layer")
  elif [ "${layer_of[$below]}" -ge "${layer_of[$name]}" ]; then
    problems+=("CMakeLists.txt: the library of $name (layer ${layer_of[$name]}) links varnek_$below (layer ${layer_of[$below]})")
  fi
done < <(sed -nE 's/^ *varnek_layer\(([a-z_]+) ([a-z_]+).*/\1 \2/p' "$root/CMakeLists.txt")

if [ ${#problems[@]} -gt 0 ]; then
  printf 'FAIL: %s\n' "${problems[@]}" >&2
  exit 1
fi
echo "OK: every folder of src/ includes only its own layer and those below it"
