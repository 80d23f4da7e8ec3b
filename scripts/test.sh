#!/usr/bin/env bash
# Builds and runs every test: once as is, once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then runs each fuzz target for a short while. The
# plain build also runs the printed SQL on a throw-away PostgreSQL server
# (package postgresql, which brings its client) and drives the console window on
# a virtual X server (xvfb) with synthetic keys (libxtst-dev); varnek-kb needs
# libpq (package libpq-dev), the manual pages groff (groff-base). varnek-web is
# built with libmicrohttpd (libmicrohttpd-dev), asked in its tests with cpp-httplib
# (libcpp-httplib-dev), and its page is checked in headless
# Chromium (chromium); its concurrency tests run once more under ThreadSanitizer.
# The plain build also compiles the benchmarks (libbenchmark-dev), so that they
# keep building; scripts/bench.sh runs them.
#
# With --quick it installs nothing and only builds and runs, in the plain
# build, the unit, end-to-end and layout tests: the check to run while working.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
plain_options=(-DCMAKE_BUILD_TYPE=Release -DVARNEK_WERROR=ON -DVARNEK_BENCH=ON)

if [ $# -gt 0 ]; then
  if [ "$*" != --quick ]; then
    echo "usage: $0 [--quick]" >&2
    exit 2
  fi
  dir=build-test-plain
  cmake -S . -B "$dir" "${plain_options[@]}" >/dev/null
  # Only the test programs of these labels and what they run; the window's
  # unit tests where the window is built.
  targets=(varnek_unit_tests varnek_e2e_tests)
  cmake --build "$dir" --target help | grep ' varnek_window_tests$' >/dev/null &&
    targets+=(varnek_window_tests)
  cmake --build "$dir" -j"$jobs" --target "${targets[@]}"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" -L '^(unit|e2e|layout)$'
  exit 0
fi

source scripts/packages.sh
need_packages cmake g++ make libgtest-dev postgresql libpq-dev groff-base libfltk1.3-dev \
  libxtst-dev xvfb libmicrohttpd-dev libcpp-httplib-dev chromium libbenchmark-dev
# The plain build is what a user builds, Release; the sanitizer build is Debug.
# Both turn warnings into errors, as some warnings come only with optimisation.
# The README's install recipe below builds with the default options alone.
for variant in plain asan; do
  dir=build-test-$variant
  options=("${plain_options[@]}")
  [ "$variant" = asan ] &&
    options=(-DCMAKE_BUILD_TYPE=Debug -DVARNEK_SANITIZE=ON -DVARNEK_WERROR=ON)
  echo "== $variant build"
  cmake -S . -B "$dir" "${options[@]}" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
done
# The README's install recipe, as written, on a copy of the source tree.
echo "== README install recipe"
bash tests/readme_install_test.sh
# The tests of concurrent translation and answering under ThreadSanitizer:
# only their own target is built.
echo "== tsan build (concurrency tests)"
cmake -S . -B build-test-tsan -DCMAKE_BUILD_TYPE=Debug -DVARNEK_TSAN=ON -DVARNEK_WINDOW=OFF \
  -DVARNEK_WEB=OFF >/dev/null
cmake --build build-test-tsan -j"$jobs" --target varnek_concurrency_tests
TSAN_OPTIONS=halt_on_error=1 build-test-tsan/varnek_concurrency_tests --gtest_filter='*Concurrent*'
# A smoke run of each fuzz target (scripts/fuzz.sh runs one for longer); its
# log stays in build-fuzz/.
smoke_seconds=${VARNEK_FUZZ_SMOKE_SECONDS:-25}
mkdir -p build-fuzz
for target in fact_file question dialogue web_request; do
  echo "== fuzz $target for $smoke_seconds s"
  log=build-fuzz/smoke-$target.log
  if ! bash scripts/fuzz.sh "$target" "$smoke_seconds" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz target $target failed; its log is $log" >&2
    exit 1
  fi
  grep -E '^(Done|stat::average_exec_per_sec)' "$log"
done
