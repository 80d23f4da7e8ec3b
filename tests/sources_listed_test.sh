#!/usr/bin/env bash
# Fails when a C++ source file of src/, tests/ or fuzz/ is named in no CMake
# file: the build lists its sources by name, so a new file, or a new test,
# would otherwise be silently left out.
#
# Usage: sources_listed_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
missing=()
while IFS= read -r file; do
  name=$(basename "$file")
  # The fuzz targets are named without their ending, one target a file.
  [[ $file == fuzz/* ]] && name=${name%.cc}
  grep -qwF -- "$name" CMakeLists.txt cmake/*.cmake fuzz/CMakeLists.txt || missing+=("$file")
done < <(find src tests fuzz -name '*.cc' | sort)
if [ ${#missing[@]} -gt 0 ]; then
  printf 'FAIL: not named in any CMake file: %s\n' "${missing[@]}" >&2
  exit 1
fi
echo "OK: every source file is named in the build"
