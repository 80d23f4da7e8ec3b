#!/usr/bin/env bash
# The front ends meet only through the core and src/frontend_shared: no file of
# one front end includes a header of another, and the shared folder includes
# none of them.
#
# Usage: front_end_includes_test.sh SOURCE_DIR
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 SOURCE_DIR" >&2
  exit 2
fi
src=$1/src
front_ends=(terminal window kbtool)
status=0
for folder in "${front_ends[@]}" frontend_shared; do
  [ -d "$src/$folder" ] || { echo "FAIL: $src/$folder is missing" >&2; exit 1; }
  for other in "${front_ends[@]}"; do
    [ "$other" = "$folder" ] && continue
    if grep -n "^#include \"$other/" "$src/$folder"/*.cc "$src/$folder"/*.h 2>/dev/null; then
      echo "FAIL: src/$folder includes src/$other" >&2
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "OK: no front end includes another"
exit $status
