#!/usr/bin/env bash
# Questions answered with their rows by varnek --database on a throw-away
# PostgreSQL server, and the database connection's own tests there.
#
# Usage: answers_test.sh VARNEK_BINARY DATABASE_TESTS_BINARY SOURCE_DIR
set -euo pipefail

source "$(dirname "$0")/../support/script_test.sh"
script_paths "VARNEK_BINARY DATABASE_TESTS_BINARY SOURCE_DIR" "$@"
varnek=${paths[0]} database_tests=${paths[1]} source_dir=${paths[2]}
here="$source_dir/tests/postgres"
source "$here/server.sh"

pg_start_server
pg_load shop "$source_dir/examples/shop.sql"
shop="$pg_conninfo dbname=shop"

echo "== the connection's tests"
# Those with a hung server run with a server of their own (hung_test.sh).
VARNEK_TEST_CONNINFO="$shop" "$database_tests" --gtest_filter='-Hung*'

# varnek on the sample's facts and a table the database lacks, with the
# questions of answers/questions.txt after its self-test.
run="$pg_work/run"
mkdir "$run"
cat "$source_dir/sample/varnek.dba" "$here/answers/sleepers.dba" >"$run/varnek.dba"
grep -v -e '^#' -e '^$' "$here/answers/questions.txt" >"$run/input"
run_varnek() { # OUTPUT ARGS...: runs varnek in $run on $run/input
  local output=$1 status=0
  shift
  (cd "$run" && timeout 60 "$varnek" "$@" <"$run/input" >"$output" 2>"$output.errors") || status=$?
  if [ "$status" -ne 0 ] || [ -s "$output.errors" ]; then
    cat "$output" "$output.errors" >&2
    echo "FAIL: varnek $* ended with status $status" >&2
    exit 1
  fi
}
echo "== questions answered with their rows"
run_varnek "$pg_work/with_rows" --database "$shop"
golden="$source_dir/tests/golden/self_test.txt"
golden_size=$(stat -c %s "$golden")
head -c "$golden_size" "$pg_work/with_rows" | cmp -s - "$golden" ||
  fail "the self-test's transcript changed with --database"
{
  tail -c +"$((golden_size + 1))" "$pg_work/with_rows"
  echo
} >"$pg_work/answers"
diff -u "$here/answers/expected.txt" "$pg_work/answers" ||
  fail "the answers differ from answers/expected.txt (- expected, + shown)"

echo "== each table of rows as psql shows it"
# Each statement's lines up to the empty line that follows them, and psql's
# default aligned output for the same statement without its closing empty line.
compared=0
while IFS= read -r line; do
  case $line in
    "SQL query: "*) statement=${line#"SQL query: "} ;;
    *) continue ;;
  esac
  : >"$pg_work/block"
  while IFS= read -r line && [ -n "$line" ]; do printf '%s\n' "$line" >>"$pg_work/block"; done
  if grep -q '^Database error: ' "$pg_work/block"; then continue; fi
  "${pg_psql[@]}" -P pager=off -d shop -c "$statement" </dev/null | sed '$d' >"$pg_work/psql"
  diff -u "$pg_work/psql" "$pg_work/block" || fail "rows of \"$statement\" (- psql, + varnek)"
  compared=$((compared + 1))
done < <(tail -c +"$((golden_size + 1))" "$pg_work/with_rows")
[ "$compared" -eq 5 ] || fail "$compared tables of rows compared with psql's, not 5"

echo "== without --database the transcript is the statements alone"
run_varnek "$pg_work/without_rows"
# Drops the lines between each statement's line and the empty line after it.
awk '/^SQL query: / { print; rows = 1; next } /^$/ { rows = 0 } !rows { print }' \
  "$pg_work/with_rows" >"$pg_work/with_rows_dropped"
awk '{ print }' "$pg_work/without_rows" | diff -u - "$pg_work/with_rows_dropped" ||
  fail "the transcript without --database is not the one with it less the rows"

echo "== rows too large to keep"
# Twelve rows of ten megabytes: none is kept, all are counted, and the line
# before the footer says why they are not shown.
"${pg_psql[@]}" -d shop -q -c "CREATE VIEW big AS SELECT s.id, repeat('x', 10485760) || g AS name
  FROM shops s, generate_series(1, 4) g"
{ echo 'table("big")'; echo 'bind("goods","shop_id","big","id")'; } >>"$run/varnek.dba"
echo 'Which big has good beer?' >"$run/input"
run_varnek "$pg_work/big" --database "$shop"
grep -A4 '^SQL query: SELECT DISTINCT big' "$pg_work/big" | tail -n 4 >"$pg_work/big_rows"
printf '%s\n' ' id | name ' '----+------' \
  '(12 more rows not shown: the rows shown hold at most 1 MB)' '(12 rows)' |
  diff -u - "$pg_work/big_rows" || fail "rows of ten megabytes (- expected, + shown)"

echo "== a statement over the timeout"
# The statement waits for a lock that another session holds for 30 seconds.
"${pg_psql[@]}" -d shop -c "BEGIN; LOCK TABLE goods IN ACCESS EXCLUSIVE MODE;
  SELECT pg_sleep(30); COMMIT" >/dev/null 2>&1 &
locker=$!
for _ in $(seq 1 100); do
  held=$("${pg_psql[@]}" -d shop -A -t -c "SELECT count(*) FROM pg_locks
    WHERE relation = 'goods'::regclass AND mode = 'AccessExclusiveLock' AND granted")
  [ "$held" = 1 ] && break
  sleep 0.1
done
[ "$held" = 1 ] || fail "the lock on goods was not taken"
printf 'Which shops has good beer?\nWhich factorys supply for shops MosMart?\n' >"$run/input"
start=$(date +%s)
run_varnek "$pg_work/timeout" --database "$shop" --timeout 1
took=$(($(date +%s) - start))
"${pg_psql[@]}" -d shop -q -A -t -c "SELECT pg_cancel_backend(pid) FROM pg_stat_activity
  WHERE query LIKE '%pg_sleep(30)%' AND pid <> pg_backend_pid()" >/dev/null
wait "$locker" || true
grep -A1 '^SQL query: SELECT DISTINCT shops' "$pg_work/timeout" | tail -n 1 >"$pg_work/timeout_line"
echo "Database error: canceling statement due to statement timeout" |
  diff -u - "$pg_work/timeout_line" || fail "the statement over the timeout"
grep -q '^(2 rows)$' "$pg_work/timeout" || fail "the question after the timeout was not answered"
[ "$took" -lt 10 ] || fail "the run with a timeout of 1 s took $took s"

echo "== an unreachable server"
status=0
(cd "$run" && rm varnek.dba && "$varnek" --database "host=$pg_work/nowhere" </dev/null \
  >"$pg_work/unreachable" 2>"$pg_work/unreachable.errors") || status=$?
[ "$status" -eq 1 ] || fail "an unreachable server gave status $status, not 1"
[ ! -s "$pg_work/unreachable" ] || fail "an unreachable server wrote to standard output"
[ "$(wc -l <"$pg_work/unreachable.errors")" -eq 1 ] &&
  grep -q "^varnek: cannot connect to the database: connection to server on socket \"$pg_work/nowhere/" \
    "$pg_work/unreachable.errors" || {
  cat "$pg_work/unreachable.errors" >&2
  fail "the message for an unreachable server"
}

echo "OK: varnek --database answered on PostgreSQL ($("$pg_bindir/postgres" --version))"
