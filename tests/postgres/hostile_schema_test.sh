#!/usr/bin/env bash
# Names from a database cannot break or add to the SQL that varnek prints.
#
# Usage: hostile_schema_test.sh VARNEK_BINARY VARNEK_KB_BINARY SOURCE_DIR
#
# On a throw-away server (server.sh), a database holds the sample shop of
# examples/shop.sql, for the self-test's statements, and hostile/schema.sql:
# names holding ;, --, quotes, blanks, "SQL query:", line breaks and a
# terminal escape, keys to the same table and over two columns, and a table
# canary. Its server warns at every connection. Then:
#   * varnek-kb writes the fact file; each line of its standard error starts
#     with "varnek-kb: ", the server's warning included, and its warnings are
#     those of hostile/warnings.txt, then those of kb_tool/shop_warnings.txt
#     (the sample's facts that the shop's tables already gave);
#   * varnek, on that file, translates the questions of hostile/questions.txt
#     after its self-test: the transcript holds exactly one "SQL query:" line
#     per question, right after it, and the statements and their rows are
#     those written there; each question of hostile/untranslated.txt, in a
#     run of its own, gives no statement;
#   * every printed statement, taken from the transcripts as the README's
#     pipeline takes them, ended with a semicolon and run by psql -f without
#     stopping at errors (psql splits at every semicolon outside quotes),
#     runs as one SELECT without an error, and the canary and its row
#     survive.
set -euo pipefail

source "$(dirname "$0")/../support/script_test.sh"
script_paths "VARNEK_BINARY VARNEK_KB_BINARY SOURCE_DIR" "$@"
varnek=${paths[0]} varnek_kb=${paths[1]} source_dir=${paths[2]}
here="$source_dir/tests/postgres"
data="$here/hostile"
source "$here/server.sh"
source "$here/rows.sh"

pg_start_server
pg_load hostile "$source_dir/examples/shop.sql"
"${pg_psql[@]}" -q -d hostile -f "$data/schema.sql"
# Loading plpgsql at the start of a session warns (a WARNING and a DETAIL
# line) about the setting of its prefix that it does not know.
"${pg_psql[@]}" -q -d postgres \
  -c "ALTER DATABASE hostile SET session_preload_libraries = 'plpgsql'" \
  -c "ALTER DATABASE hostile SET \"plpgsql.nosuch\" = 'on'"

# The fact file.
status=0
"$varnek_kb" "$pg_conninfo dbname=hostile" >"$pg_work/varnek.dba" 2>"$pg_work/kb.err" ||
  status=$?
[ "$status" -eq 0 ] || fail "varnek-kb ended with status $status: $(cat "$pg_work/kb.err")"
"${pg_psql[@]}" -q -d postgres -c "ALTER DATABASE hostile RESET ALL"
if grep -v '^varnek-kb: ' "$pg_work/kb.err" >&2; then
  fail "varnek-kb wrote the lines above to standard error without its name"
fi
grep -q '^varnek-kb: WARNING: ' "$pg_work/kb.err" ||
  fail "the server's warning did not reach standard error: $(cat "$pg_work/kb.err")"
cat "$data/warnings.txt" "$here/kb_tool/shop_warnings.txt" >"$pg_work/warnings"
grep '^varnek-kb: warning: ' "$pg_work/kb.err" | diff -u "$pg_work/warnings" - >&2 ||
  fail "varnek-kb's warnings differ (- expected)"

# ask NAME: varnek in the folder $pg_work/NAME, on the fact file, with the
# questions of the file $pg_work/NAME/input; its transcript is output there.
ask() {
  local run="$pg_work/$1"
  cp "$pg_work/varnek.dba" "$run/"
  local status=0
  (cd "$run" && timeout 30 "$varnek" <input >output) || status=$?
  [ "$status" -eq 0 ] || fail "$1: varnek ended with status $status"
}

mkdir "$pg_work/typed"
sed -n 's/^Q: //p' "$data/questions.txt" >"$pg_work/typed/input"
ask typed
# Each question is followed by exactly one line, its statement; no other line
# of the transcript starts as a statement does.
questions=$(wc -l <"$pg_work/typed/input")
awk '/^Question : / { q++; getline; if ($0 ~ /^SQL query: /) paired++ }
  /^SQL query: / { s++ } END { print q, paired, s }' "$pg_work/typed/output" \
  >"$pg_work/typed/counts"
expected_counts="$((questions + 13)) $((questions + 13)) $((questions + 13))"
[ "$(cat "$pg_work/typed/counts")" = "$expected_counts" ] ||
  fail "questions, questions followed by a statement, statements: $(cat "$pg_work/typed/counts")," \
    "expected $expected_counts"
pg_statement_rows hostile "$pg_work/typed/output" 13 >"$pg_work/typed/actual"
grep -v '^Q: ' "$data/questions.txt" | pg_expected_rows - >"$pg_work/typed/expected"
pg_compare_rows "$pg_work/typed/expected" "$pg_work/typed/actual" "the typed questions"

n=0
while IFS= read -r question; do
  n=$((n + 1))
  mkdir "$pg_work/untranslated$n"
  printf '%s\n' "$question" >"$pg_work/untranslated$n/input"
  ask "untranslated$n"
  statements=$(grep -c '^SQL query: ' "$pg_work/untranslated$n/output" || true)
  [ "$statements" -eq 13 ] ||
    fail "\"$question\": $statements statements, expected the self-test's 13 alone"
done < <(grep -v -e '^#' -e '^$' "$data/untranslated.txt")

# Every statement printed, taken as the README's pipeline takes it and ended
# with a semicolon, through psql -f.
for run in "$pg_work"/typed "$pg_work"/untranslated*; do
  sed -n 's/^SQL query: //p' "$run/output" | sed 's/$/;/'
done >"$pg_work/statements.sql"
count=$(wc -l <"$pg_work/statements.sql")
status=0
"${pg_psql[@]}" -v ON_ERROR_STOP=0 -d hostile -f "$pg_work/statements.sql" \
  >"$pg_work/psql.out" 2>"$pg_work/psql.err" || status=$?
[ "$status" -eq 0 ] && [ ! -s "$pg_work/psql.err" ] ||
  fail "psql -f ended with status $status: $(cat "$pg_work/psql.err")"
# psql ends the result of each SELECT with a row count, and writes the tag
# of any other command (DROP TABLE, say) on a line of its own.
results=$(grep -cE '^\([0-9]+ rows?\)$' "$pg_work/psql.out")
others=$(grep -cvE '^\([0-9]+ rows?\)$|^[ -]|^$|\|' "$pg_work/psql.out" || true)
[ "$results" -eq "$count" ] && [ "$others" -eq 0 ] ||
  fail "$count statements gave $results results and $others other lines"
[ "$("${pg_psql[@]}" -d hostile -A -t -c 'SELECT id, note FROM canary')" = "1|alive" ] ||
  fail "the canary did not survive"

echo "OK: $count statements printed for a hostile schema ran through psql -f as" \
  "$count SELECTs; the canary survived ($("$pg_bindir/postgres" --version))"
