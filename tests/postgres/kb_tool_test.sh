#!/usr/bin/env bash
# Makes fact files with varnek-kb from live databases and runs varnek on them.
#
# Usage: kb_tool_test.sh VARNEK_BINARY VARNEK_KB_BINARY SOURCE_DIR
#
# On a throw-away server (server.sh), for the database of examples/shop.sql
# and for kb_tool/library.sql with the schema of kb_tool/odd.sql beside it:
#   * the fact file holds the sample's vocabulary (or that of --vocabulary),
#     then exactly the language fact and the database's facts in
#     kb_tool/*_facts.dba, then the sample's schema facts that those do not
#     hold; with --classic, the same without the language fact;
#   * varnek completes its self-test on it: with the same transcript as on
#     the sample (tests/golden/self_test.txt) for the library and the odd
#     names, and for the shop, whose tables the sample also describes, with
#     the same questions and, statement by statement, the same rows;
#   * the questions of kb_tool/*_questions.txt give the statements and rows
#     written there;
#   * the shop comes with the warnings of kb_tool/shop_warnings.txt (the
#     sample's facts it already holds), the odd names with those of
#     kb_tool/odd_warnings.txt;
#   * an unknown schema fails with a message and nothing on standard output.
set -euo pipefail

source "$(dirname "$0")/../support/script_test.sh"
script_paths "VARNEK_BINARY VARNEK_KB_BINARY SOURCE_DIR" "$@"
varnek=${paths[0]} varnek_kb=${paths[1]} source_dir=${paths[2]}
here="$source_dir/tests/postgres"
data="$here/kb_tool"
golden="$source_dir/tests/golden/self_test.txt"
sample="$source_dir/sample/varnek.dba"
source "$here/server.sh"
source "$here/rows.sh"

pg_start_server
pg_load shop "$source_dir/examples/shop.sql"
pg_load library "$data/library.sql"
"${pg_psql[@]}" -q -d library -f "$data/odd.sql"

# make_facts RUN DATABASE [OPTION...]: varnek-kb's fact file for DATABASE in
# the folder $pg_work/RUN, as varnek.dba, its standard error beside it.
make_facts() {
  local run="$pg_work/$1" database=$2
  shift 2
  mkdir "$run"
  local status=0
  "$varnek_kb" "$@" "$pg_conninfo dbname=$database" >"$run/varnek.dba" 2>"$run/stderr" ||
    status=$?
  if [ "$status" -ne 0 ]; then
    cat "$run/stderr" >&2
    fail "$1: varnek-kb ended with status $status"
  fi
}

# check_facts RUN VOCABULARY DATABASE_FACTS: the fact file of RUN is the
# vocabulary facts of the file VOCABULARY, the file DATABASE_FACTS and the
# sample's schema facts that DATABASE_FACTS does not hold, in this order.
check_facts() {
  local run="$pg_work/$1"
  local vocabulary='^(question|preposition|qsign|verb|alliance)\('
  {
    grep -E "$vocabulary" "$2"
    cat "$3"
    grep -vE "$vocabulary" "$sample" | grep -vxF -f "$3"
  } >"$run/expected.dba"
  diff -u "$run/expected.dba" "$run/varnek.dba" >&2 ||
    fail "$1: the fact file differs from the expected one (- expected, + written)"
}

# ask RUN [QUESTIONS]: varnek in the folder of RUN, on its fact file, with the
# questions ("Q: " lines) of the file QUESTIONS typed after the self-test.
ask() {
  local run="$pg_work/$1"
  if [ $# -gt 1 ]; then sed -n 's/^Q: //p' "$2"; fi >"$run/input"
  local status=0
  (cd "$run" && timeout 30 "$varnek" <"$run/input" >"$run/output") || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$run/output" >&2
    fail "$1: varnek ended with status $status"
  fi
}

# check_self_test RUN: the transcript of RUN begins with the sample's.
check_self_test() {
  local run="$pg_work/$1"
  head -c "$(stat -c %s "$golden")" "$run/output" | diff -u "$golden" - >&2 ||
    fail "$1: the self-test's transcript differs from tests/golden/self_test.txt (- expected)"
}

# check_typed RUN DATABASE QUESTIONS: the statements printed for the typed
# questions, and their rows in DATABASE, are those of QUESTIONS.
check_typed() {
  local run="$pg_work/$1"
  pg_statement_rows "$2" "$run/output" 13 >"$run/actual"
  grep -v '^Q: ' "$3" | pg_expected_rows - >"$run/expected"
  pg_compare_rows "$run/expected" "$run/actual" "$1: the typed questions"
}

# The blocks FROM to TO (counted from 1) of a compared form, with the
# statements themselves left out.
rows_of_blocks() {
  awk -v from="$1" -v to="$2" '/^SQL: / { n++; if (n >= from && n <= to) print "SQL:"; next }
    n >= from && n <= to'
}

# The shop: its tables are the sample's too, and its bind facts, written
# from the referencing table, come before the sample's. So a self-test
# statement may join in the other direction, but it must find the same rows.
make_facts shop shop
check_facts shop "$sample" "$data/shop_facts.dba"
diff -u "$data/shop_warnings.txt" "$pg_work/shop/stderr" >&2 ||
  fail "shop: the warnings differ (- expected)"
ask shop "$data/shop_questions.txt"
# The self-test's transcript up to its completion text, without the statements.
self_test_questions() { grep -v '^SQL query: ' "$1" | sed -n '1,/^Succssefully comleted!$/p'; }
self_test_questions "$golden" >"$pg_work/shop/golden_questions"
self_test_questions "$pg_work/shop/output" | diff -u "$pg_work/shop/golden_questions" - >&2 ||
  fail "shop: the self-test did not go through as on the sample (- expected)"
pg_statement_rows shop "$pg_work/shop/output" 0 >"$pg_work/shop/all_rows"
rows_of_blocks 1 13 <"$pg_work/shop/all_rows" >"$pg_work/shop/self_rows"
pg_expected_rows "$here/expected.txt" | rows_of_blocks 1 13 >"$pg_work/shop/golden_rows"
pg_compare_rows "$pg_work/shop/golden_rows" "$pg_work/shop/self_rows" \
  "shop: the self-test's rows under the generated fact file"
check_typed shop shop "$data/shop_questions.txt"

# The library: nothing of the sample's schema touches it.
make_facts library library
check_facts library "$sample" "$data/library_facts.dba"
[ ! -s "$pg_work/library/stderr" ] ||
  fail "library: varnek-kb warned: $(cat "$pg_work/library/stderr")"
ask library "$data/library_questions.txt"
check_self_test library
check_typed library library "$data/library_questions.txt"

# The library with --classic: the same file without its language fact, and
# the same answers.
make_facts library_classic library --classic
grep -vxF 'language("extended")' "$pg_work/library/varnek.dba" |
  diff -u - "$pg_work/library_classic/varnek.dba" >&2 ||
  fail "library --classic: the fact file is not the library's without its language fact (- expected)"
ask library_classic "$data/library_questions.txt"
check_self_test library_classic
check_typed library_classic library "$data/library_questions.txt"

# The library with a vocabulary of its own.
make_facts library_words library --vocabulary "$data/library_words.dba"
check_facts library_words "$data/library_words.dba" "$data/library_facts.dba"
ask library_words "$data/library_words_questions.txt"
check_self_test library_words
check_typed library_words library "$data/library_words_questions.txt"

# Names that need quotes: written, and read back by varnek; the two that
# PostgreSQL would read in lower case, and the keys left out, warned about.
make_facts odd library --schema odd
check_facts odd "$sample" "$data/odd_facts.dba"
diff -u "$data/odd_warnings.txt" "$pg_work/odd/stderr" >&2 ||
  fail "odd: the warnings differ (- expected)"
ask odd
check_self_test odd

# A schema the database does not have.
status=0
"$varnek_kb" --schema nosuch "$pg_conninfo dbname=library" >"$pg_work/nosuch.out" \
  2>"$pg_work/nosuch.err" || status=$?
[ "$status" -eq 1 ] || fail "unknown schema: status $status, expected 1"
[ ! -s "$pg_work/nosuch.out" ] || fail "unknown schema: something was written to standard output"
[ "$(cat "$pg_work/nosuch.err")" = "varnek-kb: the database library has no schema named nosuch" ] ||
  fail "unknown schema: the message was: $(cat "$pg_work/nosuch.err")"

echo "OK: fact files for the shop, the library and the odd names; $pg_statement_count" \
  "statements ran on PostgreSQL ($("$pg_bindir/postgres" --version)) with the expected rows"
