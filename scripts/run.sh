#!/usr/bin/env bash
# Builds varnek and runs it in sample/, on the shipped fact file varnek.dba.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
need_packages cmake g++ make
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DVARNEK_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target varnek >/dev/null
cd sample
exec ../build-release/varnek
