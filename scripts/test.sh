#!/usr/bin/env bash
# Builds and runs every test: once as is, once under AddressSanitizer and
# UndefinedBehaviorSanitizer. The plain build also runs the printed SQL on a
# throw-away PostgreSQL server (package postgresql, which brings its client), and
# drives the console window on a virtual X server (xvfb) with synthetic keys
# (libxtst-dev).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
need_packages cmake g++ make libgtest-dev postgresql libfltk1.3-dev libxtst-dev xvfb
jobs=$(nproc)
for variant in plain asan; do
  dir=build-test-$variant
  sanitize=OFF
  [ "$variant" = asan ] && sanitize=ON
  echo "== $variant build"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DVARNEK_SANITIZE="$sanitize" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
done
