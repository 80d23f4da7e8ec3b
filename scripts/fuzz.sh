#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer
# and libFuzzer) and runs one of them for a given time:
#
#   bash scripts/fuzz.sh TARGET SECONDS [LIBFUZZER-OPTION...]
#
# TARGET is fact_file, question, dialogue or web_request. The committed seeds of
# fuzz/corpus/TARGET and the dictionary fuzz/TARGET.dict are read but never written; new inputs go to
# build-fuzz/corpus/TARGET. An input that makes the target fail is kept as
# build-fuzz/artifacts/TARGET/crash-* (or leak-*, timeout-*, oom-*) and the
# script fails; rerun it with: build-fuzz/TARGET_fuzzer FILE
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/packages.sh
need_packages cmake make clang
# The sanitizer and libFuzzer runtimes come in a package per clang version:
# that of the clang installed.
clang_major=$(clang -dumpversion | cut -d. -f1)
need_packages "libclang-rt-$clang_major-dev"

target=${1:?"usage: fuzz.sh fact_file|question|dialogue|web_request SECONDS [LIBFUZZER-OPTION...]"}
seconds=${2:?"usage: fuzz.sh TARGET SECONDS [LIBFUZZER-OPTION...]"}
shift 2
case "$target" in
  fact_file | question | dialogue | web_request) ;;
  *)
    echo "fuzz.sh: unknown target $target (fact_file, question, dialogue or web_request)" >&2
    exit 2
    ;;
esac

dir=$root/build-fuzz
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVARNEK_FUZZ=ON -DVARNEK_TESTS=OFF -DVARNEK_WERROR=ON >/dev/null
cmake --build "$dir" -j2 --target "${target}_fuzzer" >/dev/null
mkdir -p "$dir/corpus/$target" "$dir/artifacts/$target"
dictionary=()
[ -f "fuzz/$target.dict" ] && dictionary=(-dict="$root/fuzz/$target.dict")
# One job at a time; a single input must not take more than 10 s or 2 GB.
"$dir/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target/" "${dictionary[@]}" "$@" \
  "$dir/corpus/$target" "$root/fuzz/corpus/$target"
