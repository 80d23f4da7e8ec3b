#!/usr/bin/env bash
# Runs a generated corpus of questions through varnek and their statements on
# a real PostgreSQL server with the shop data (examples/shop.sql), each
# question asked as "Which ..." and as "How much ...". Checks that
#   - every question translates and every printed statement runs;
#   - each count equals the number of rows of its "Which" form, although the
#     data has a shop with two beers and a factory that supplies a shop twice;
#   - the corpus is worth something: many questions have rows, and for some
#     the count would differ if it counted joined rows instead of subject rows.
#
# Usage: corpus_test.sh VARNEK_BINARY SOURCE_DIR
set -euo pipefail

source "$(dirname "$0")/../support/script_test.sh"
script_paths "VARNEK_BINARY SOURCE_DIR" "$@"
varnek=${paths[0]} source_dir=${paths[1]}
here="$source_dir/tests/postgres"
source "$here/server.sh"

pg_start_server
pg_load shop "$source_dir/examples/shop.sql"

run="$pg_work/run"
mkdir "$run"
cp "$source_dir/sample/varnek.dba" "$run/"
bash "$here/corpus_questions.sh" 2026 30 >"$run/bodies"
awk '{ print "Which " $0; print "How much " $0 }' "$run/bodies" >"$run/input"
(cd "$run" && timeout 60 "$varnek" <"$run/input" >"$run/output")
questions=$(wc -l <"$run/input")
self_test_questions=13
sed -n 's/^SQL query: //p' "$run/output" | tail -n +$((self_test_questions + 1)) >"$run/sql"
translated=$(wc -l <"$run/sql")
if [ "$translated" -ne "$questions" ]; then
  tail -n 5 "$run/output" >&2
  echo "FAIL: $translated of $questions corpus questions translated" >&2
  exit 1
fi

# One line of output per question pair: its number, the rows of the "Which"
# statement, the count of the "How much" statement, and that count taken over
# joined rows (the "How much" statement without its DISTINCT).
paste -d '\n' - - <"$run/sql" | awk '
  NR % 2 == 1 { which = $0; next }
  {
    joined = $0
    sub(/^SELECT count\(DISTINCT /, "SELECT count(", joined)
    printf "SELECT %d, (SELECT count(*) FROM (%s) AS q), (%s), (%s);\n", NR / 2, which, $0, joined
  }' >"$run/checks.sql"
"${pg_psql[@]}" -d shop -A -t -F " " -f "$run/checks.sql" >"$run/counts"

pairs=$((questions / 2))
read -r checked wrong with_rows duplicates < <(awk '
  NR == FNR { body[NR] = $0; next }
  { checked++ }
  $2 != $3 { wrong++; print "\"" body[$1] "\": " $2 " rows, count " $3 >"/dev/stderr" }
  $2 > 0 { with_rows++ }
  $3 != $4 { duplicates++ }
  END { print checked + 0, wrong + 0, with_rows + 0, duplicates + 0 }' "$run/bodies" "$run/counts")
if [ "$wrong" -ne 0 ] || [ "$checked" -ne "$pairs" ]; then
  echo "FAIL: $wrong of $checked question pairs count other than their rows" >&2
  exit 1
fi
# The corpus must exercise what it checks: rows to count, and joins whose
# duplicates a count over joined rows would include.
if [ "$with_rows" -lt $((pairs / 4)) ] || [ "$duplicates" -lt 10 ]; then
  echo "FAIL: the corpus is too weak: $with_rows of $pairs questions have rows," \
    "$duplicates would count duplicates" >&2
  exit 1
fi
echo "OK: $questions corpus questions translated and ran; every count equals its rows" \
  "($with_rows of $pairs with rows, $duplicates where joined rows hold duplicates)"
