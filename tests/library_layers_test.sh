#!/usr/bin/env bash
# What the includes check for headers, this checks for the built code: a
# library of one folder of src/ calls no function, and uses no object, that
# only a library of its own layer or of a layer above defines. Symbols that
# none of the libraries defines (the C and C++ runtimes, ...) do not count.
#
# Usage: library_layers_test.sh LIBRARY...   (each libvarnek_FOLDER.a)
set -euo pipefail

source "$(dirname "$0")/support/script_test.sh"
source "$(dirname "$0")/support/layers.sh"
[ $# -gt 0 ] || { echo "usage: $0 LIBRARY..." >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folders=()
for library in "$@"; do
  [ -f "$library" ] || fail "$library is not built"
  folder=$(basename "$library" .a)
  folder=${folder#libvarnek_}
  [ -n "${layer_of[$folder]:-}" ] || fail "$library is of no folder with a layer"
  folders+=("$folder")
  nm --defined-only --extern-only "$library" | awk 'NF == 3 { print $3 }' | sort -u >"$work/$folder.defined"
  nm --undefined-only "$library" | awk 'NF == 2 { print $2 }' | sort -u >"$work/$folder.used"
done

problems=()
for folder in "${folders[@]}"; do
  # What the folder may use: its own symbols and those of the layers below.
  # What it must not: the symbols of the other folders.
  : >"$work/allowed"
  : >"$work/forbidden"
  for other in "${folders[@]}"; do
    if [ "$other" = "$folder" ] || [ "${layer_of[$other]}" -lt "${layer_of[$folder]}" ]; then
      cat "$work/$other.defined" >>"$work/allowed"
    else
      cat "$work/$other.defined" >>"$work/forbidden"
    fi
  done
  sort -u -o "$work/allowed" "$work/allowed"
  sort -u -o "$work/forbidden" "$work/forbidden"
  while read -r symbol; do
    owners=$(grep -lxF -- "$symbol" "$work"/*.defined | xargs -n1 basename | sed 's/\.defined$//' |
      tr '\n' ' ')
    problems+=("src/$folder (layer ${layer_of[$folder]}) uses $(c++filt -- "$symbol") of ${owners% }")
  done < <(comm -23 "$work/$folder.used" "$work/allowed" | comm -12 - "$work/forbidden")
done

if [ ${#problems[@]} -gt 0 ]; then
  printf 'FAIL: %s\n' "${problems[@]}" >&2
  exit 1
fi
echo "OK: each of the ${#folders[@]} libraries uses only its own layer and those below it"
