#!/usr/bin/env bash
# Builds in Release and measures: the stage micro-benchmarks, then whole-program
# figures, each against a reference measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
need_packages cmake g++ make libbenchmark-dev libmicrohttpd-dev libcpp-httplib-dev
root=$(pwd)
build=$root/build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARNEK_TESTS=OFF -DVARNEK_BENCH=ON \
  -DVARNEK_WINDOW=OFF -DVARNEK_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== Stage micro-benchmarks (sample knowledge base)"
"$build/varnek_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true |
  grep -E 'Benchmark|median'

measure() {  # measure REPEAT DIR STDIN STDOUT COMMAND... -> "seconds kib"
  "$build/measure" "$1" "$2" "$3" "$4" -- "${@:5}"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
row() { printf '%-44s %14s %14s %8s\n' "$@"; }

sample=$work/sample
mkdir -p "$sample"
cp sample/varnek.dba "$sample/"
echo
echo "== Whole program"
row "measure" "varnek" "reference" "ratio"

read -r t_start start_rss < <(measure 20 "$sample" /dev/null /dev/null "$build/varnek")
read -r t_true _ < <(measure 20 "$sample" /dev/null /dev/null true)
row "start-up to first prompt (s) vs true" "$t_start" "$t_true" "$(ratio "$t_start" "$t_true")"

questions=1000000
"$build/generate_questions" $questions >"$work/questions.txt"
# Timed as cat is: output to /dev/null, so that both pay the same for it. Then
# the questions piped in by cat, and the run into a file, which also pays the
# file system's writing (and its write-back, which varies from run to run by a
# factor of two).
read -r t_batch _ < <(measure 3 "$sample" "$work/questions.txt" /dev/null "$build/varnek")
read -r t_pipe _ < <(measure 3 "$sample" /dev/null /dev/null sh -c 'cat "$0" | "$1"' \
  "$work/questions.txt" "$build/varnek")
read -r t_file _ < <(measure 1 "$sample" "$work/questions.txt" "$work/out.txt" "$build/varnek")
read -r t_cat _ < <(measure 3 "$sample" "$work/out.txt" /dev/null cat)
answered=$(grep -c '^SQL query: ' "$work/out.txt" || true)
row "batch: $questions questions (s) vs cat" "$t_batch" "$t_cat" "$(ratio "$t_batch" "$t_cat")"
row "  questions per second" "$(awk -v n="$questions" -v t="$t_batch" 'BEGIN{printf "%.0f", n/t}')" "" ""
row "  questions piped in by cat (s) vs cat" "$t_pipe" "$t_cat" "$(ratio "$t_pipe" "$t_cat")"
row "  into a file (s) vs cat" "$t_file" "$t_cat" "$(ratio "$t_file" "$t_cat")"
row "  SQL statements printed" "$answered" "" ""

# Questions in the extended language over the test library's fact file: each
# is read by the classic rules first, which fail, then by the extended ones.
# Per question, load subtracted, against the classic batch's questions.
extended=$work/extended
mkdir -p "$extended"
library=tests/postgres/extended/varnek.dba
{ cat "$library"; grep -qx 'language("extended")' "$library" || echo 'language("extended")'; } \
  >"$extended/varnek.dba"
extended_questions=200000
"$build/generate_extended_questions" $extended_questions "$extended/varnek.dba" \
  >"$work/extended.txt"
read -r t_extended _ < <(measure 3 "$extended" "$work/extended.txt" /dev/null "$build/varnek")
read -r t_extended_load _ < <(measure 10 "$extended" /dev/null /dev/null "$build/varnek")
(cd "$extended" && "$build/varnek" <"$work/extended.txt" >"$work/extended_out.txt")
us_per_question() { awk -v t="$1" -v l="$2" -v n="$3" 'BEGIN { printf "%.3f", (t - l) / n * 1e6 }'; }
us_classic=$(us_per_question "$t_batch" "$t_start" $questions)
us_extended=$(us_per_question "$t_extended" "$t_extended_load" $extended_questions)
row "extended: $extended_questions questions (s)" "$t_extended" "" ""
row "  per question (us) vs a classic one" "$us_extended" "$us_classic" \
  "$(ratio "$us_extended" "$us_classic")"
row "  SQL statements printed" "$(grep -c '^SQL query: ' "$work/extended_out.txt" || true)" "" ""
# The same for questions that choose columns, aggregate, sort or count per
# group: the subject's rows are found as above, then wrapped or grouped.
"$build/generate_extended_questions" $extended_questions "$extended/varnek.dba" 1 answers \
  >"$work/answers.txt"
read -r t_answers _ < <(measure 3 "$extended" "$work/answers.txt" /dev/null "$build/varnek")
(cd "$extended" && "$build/varnek" <"$work/answers.txt" >"$work/answers_out.txt")
us_answers=$(us_per_question "$t_answers" "$t_extended_load" $extended_questions)
row "columns, sums, sorts, groups: $extended_questions (s)" "$t_answers" "" ""
row "  per question (us) vs a classic one" "$us_answers" "$us_classic" \
  "$(ratio "$us_answers" "$us_classic")"
row "  SQL statements printed" "$(grep -c '^SQL query: ' "$work/answers_out.txt" || true)" "" ""

per_question=()
for facts in 1000 10000 100000 1000000; do
  dir=$work/kb$facts
  mkdir -p "$dir"
  "$build/generate_kb" $facts 7 sample/varnek.dba >"$dir/varnek.dba"
  size_kib=$(($(stat -c %s "$dir/varnek.dba") / 1024))
  # Best of ten: these runs take milliseconds, and on a shared machine one
  # slow run in three moved the ratio by a quarter.
  read -r t_load rss < <(measure 10 "$dir" /dev/null /dev/null "$build/varnek")
  read -r t_wc _ < <(measure 10 "$dir" "$dir/varnek.dba" /dev/null wc -l)
  row "load $facts facts (s) vs wc -l" "$t_load" "$t_wc" "$(ratio "$t_load" "$t_wc")"
  row "  peak memory (KiB) vs file size" "$rss" "$size_kib" "$(ratio "$rss" "$size_kib")"
  # What no loader can go below here: the file's lines split and their names
  # hashed on both cores, and the memory the load keeps written once a page;
  # nothing checked or stored.
  read -r t_floor _ < <(measure 10 "$dir" /dev/null /dev/null "$build/load_floor" 2 \
    $((rss > start_rss ? rss - start_rss : 0)))
  row "  load floor on two cores (s) vs wc -l" "$t_floor" "$t_wc" "$(ratio "$t_floor" "$t_wc")"
  # All the batch's questions: the load time subtracted varies by a few
  # milliseconds, which over fewer questions is a tenth of the figure.
  read -r t_many _ < <(measure 5 "$dir" "$work/questions.txt" /dev/null "$build/varnek")
  per_question+=("$(awk -v a="$t_many" -v b="$t_load" -v n="$questions" \
    'BEGIN { printf "%.3f", (a - b) / n * 1e6 }')")
  row "  translation per question (us)" "${per_question[-1]}" "" ""
done
row "per-question time at 10^6 vs 10^3 facts" "${per_question[3]}" "${per_question[0]}" \
  "$(ratio "${per_question[3]}" "${per_question[0]}")"

echo
echo "== Web API (varnek-web on 127.0.0.1, sample knowledge base)"
web_dir=$work/web
mkdir -p "$web_dir"
cp sample/varnek.dba "$web_dir/"
# Waits up to ten seconds for FILE to hold a line that sed's PATTERN turns
# into a port number, and prints it; prints nothing when none comes.
port_in() {  # port_in FILE PATTERN
  local found=
  for _ in $(seq 100); do
    found=$(sed -n "$2" "$1" 2>/dev/null || true)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}
(cd "$web_dir" && exec "$build/varnek-web" --listen 127.0.0.1:0 >/dev/null 2>"$web_dir/stderr") &
web_pid=$!
port=$(port_in "$web_dir/stderr" 's|^varnek-web: listening on http://127.0.0.1:\([0-9]*\)/$|\1|p')
[ -n "$port" ] || { echo "varnek-web did not start" >&2; kill "$web_pid"; exit 1; }
row "connections x requests" "requests/s" "p50 (ms)" "p99 (ms)"
for connections in 1 16; do
  read -r rate p50 p99 _ < <("$build/web_load" "$port" 20000 "$connections")
  row "  $connections x 20000" "$rate" "$p50" "$p99"
done
# The floor: a server on the same library, with the same threads, answering
# every request with one fixed body.
"$build/web_floor" 2>"$web_dir/floor_stderr" &
floor_pid=$!
floor_port=$(port_in "$web_dir/floor_stderr" 's|^web_floor: port \([0-9]*\)$|\1|p')
[ -n "$floor_port" ] || { echo "web_floor did not start" >&2; kill "$web_pid" "$floor_pid"; exit 1; }
read -r web_rate _ < <("$build/web_load" "$port" 20000 16)
read -r floor_rate _ < <("$build/web_load" "$floor_port" 20000 16)
row "requests/s, 16 connections, vs fixed body" "$web_rate" "$floor_rate" "$(ratio "$web_rate" "$floor_rate")"
kill -TERM "$floor_pid"
wait "$floor_pid"
kill -TERM "$web_pid"
wait "$web_pid"
