#!/usr/bin/env bash
# Runs the SQL that varnek prints on a real PostgreSQL server and checks the
# rows it returns.
#
# Usage: run_test.sh VARNEK_BINARY SOURCE_DIR
#
# Starts a throw-away server (server.sh), loads examples/shop.sql, runs varnek
# on sample/varnek.dba with the questions of questions.txt after its
# self-test, executes every printed statement with psql and compares the
# statements and their rows with expected.txt (rows.sh).
set -euo pipefail

source "$(dirname "$0")/../support/script_test.sh"
script_paths "VARNEK_BINARY SOURCE_DIR" "$@"
varnek=${paths[0]} source_dir=${paths[1]}
here="$source_dir/tests/postgres"
source "$here/server.sh"
source "$here/rows.sh"

pg_start_server
pg_load shop "$source_dir/examples/shop.sql"

# The program: self-test, then the typed questions, then end of input.
run="$pg_work/run"
mkdir "$run"
cp "$source_dir/sample/varnek.dba" "$run/"
grep -v -e '^#' -e '^$' "$here/questions.txt" >"$run/input"
status=0
(cd "$run" && timeout 30 "$varnek" <"$run/input" >"$run/output") || status=$?
if [ "$status" -ne 0 ]; then
  cat "$run/output" >&2
  echo "FAIL: varnek ended with status $status" >&2
  exit 1
fi

pg_statement_rows shop "$run/output" >"$pg_work/actual"
pg_expected_rows "$here/expected.txt" >"$pg_work/expected"
pg_compare_rows "$pg_work/expected" "$pg_work/actual" "the sample's questions"
echo "OK: $pg_statement_count statements ran on PostgreSQL ($("$pg_bindir/postgres" --version))" \
  "and returned the expected rows"
