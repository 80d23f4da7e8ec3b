#!/usr/bin/env bash
# Builds varnek and runs it in sample/, on the shipped fact file varnek.dba.
# `run.sh window` builds and runs the console window program varnek-window instead;
# `run.sh web [OPTION...]` the web program varnek-web, with those options.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
program=varnek
window=OFF
packages=(cmake g++ make)
options=()
if [ "${1:-}" = window ]; then
  program=varnek-window
  window=ON
  packages+=(libfltk1.3-dev)
elif [ "${1:-}" = web ]; then
  program=varnek-web
  packages+=(libmicrohttpd-dev)
  options=("${@:2}")
fi
need_packages "${packages[@]}"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DVARNEK_TESTS=OFF \
  -DVARNEK_WINDOW="$window" >/dev/null
cmake --build build-release -j"$(nproc)" --target "$program" >/dev/null
cd sample
exec ../build-release/"$program" "${options[@]}"
