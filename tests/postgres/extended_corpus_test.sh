#!/usr/bin/env bash
# Questions in plain English about a lending library that nobody designed for
# varnek (extended/library.sql: tables named in the singular, a link table, keys
# to the same table, values with blanks, accents and punctuation), each with
# the rows it must return worked out by hand.
#
# Usage: extended_corpus_test.sh VARNEK_BINARY VARNEK_KB_BINARY SOURCE_DIR
#
# On a throw-away server (server.sh) that holds the library:
#   * varnek-kb writes exactly extended/varnek.dba, without a warning;
#   * varnek, on that fact file with the alias facts of extended/aliases.dba
#     added, reads the questions of extended/questions.txt in one run through
#     a pipe, after its self-test;
#   * each question gets one answer line: a SELECT statement, which runs in
#     a read-only transaction and returns exactly the rows written
#     for it in extended/expected.txt, in any order, or in the order written
#     for a sorted or grouped question; or the one line saying why it cannot
#     be translated, written there after "! ". Then the dialogue goes on to
#     the next question.
# expected.txt holds, for each question of questions.txt and in the same
# order, a line "Q: " + the question (rows in any order) or "O: " + the
# question (rows in the order written), then its rows as psql -A -t prints
# them (a count is one row, one number), or "! " + the line. On a failure the
# questions that differ are listed, each with its answer, the expected rows
# and those returned.
set -euo pipefail

source "$(dirname "$0")/../support/script_test.sh"
script_paths "VARNEK_BINARY VARNEK_KB_BINARY SOURCE_DIR" "$@"
varnek=${paths[0]} varnek_kb=${paths[1]} source_dir=${paths[2]}
here="$source_dir/tests/postgres/extended"
source "$source_dir/tests/postgres/server.sh"

pg_start_server
pg_load library "$here/library.sql"

status=0
"$varnek_kb" "$pg_conninfo dbname=library" >"$pg_work/varnek.dba" 2>"$pg_work/kb.err" ||
  status=$?
[ "$status" -eq 0 ] || fail "varnek-kb ended with status $status: $(cat "$pg_work/kb.err")"
[ ! -s "$pg_work/kb.err" ] || fail "varnek-kb warned: $(cat "$pg_work/kb.err")"
diff -u "$here/varnek.dba" "$pg_work/varnek.dba" >&2 ||
  fail "varnek-kb no longer writes extended/varnek.dba (- committed, + written)"

questions() { grep -v -e '^#' -e '^$' "$here/questions.txt"; }
sed -n 's/^[QO]: //p' "$here/expected.txt" | diff -u <(questions) - >&2 ||
  fail "the questions of expected.txt are not those of questions.txt (- questions.txt)"

run="$pg_work/run"
mkdir "$run" "$run/answers"
cat "$here/varnek.dba" "$here/aliases.dba" >"$run/varnek.dba"
questions >"$run/input"
count=$(wc -l <"$run/input")
status=0
(cd "$run" && timeout 120 "$varnek" <input >output) || status=$?
[ "$status" -eq 0 ] || echo "varnek ended with status $status" >&2

# The transcript after the self-test, cut at each prompt: answers/N holds
# what follows the Nth question's prompt, up to the next prompt.
awk -v dir="$run/answers" '
  started && /^Write your query: / { file = sprintf("%s/%d", dir, ++n); printf "" >file; next }
  /^Succssefully comleted!$/ { started = 1; next }
  n > 0 { print >file }' "$run/output"

# answer N QUESTION: the one line that answers the Nth question, without the
# echoed question before it; fails when there are none or several.
answer() {
  local file="$run/answers/$1" echo="Question : $2"
  [ -f "$file" ] || return 1
  ECHOED="$echo" awk '
    BEGIN { echo = ENVIRON["ECHOED"] }
    !seen && index($0, echo) == 1 { seen = 1; $0 = substr($0, length(echo) + 1) }
    $0 != "" { lines++; last = $0 }
    END { if (lines != 1) exit 1; print last }' "$file"
}

# actual/N: the Nth question's answer in the form of expected.txt. A
# failure line is written at once; a statement waits in `statements` for the
# one psql run below, each as a -c of its own (so no statement can hold a
# command of psql's) after an \echo of its number, in a read-only
# transaction.
mkdir "$run/actual"
statements=()
take_answer() {
  local line
  if ! line=$(answer "$1" "$2"); then
    echo "(no single answer line: $(tr '\n' ' ' <"$run/answers/$1" 2>/dev/null || echo none))"
    return
  fi
  case $line in
    "SQL query: SELECT "*) statements+=(-c "\\echo @@ $1" -c "${line#"SQL query: "}") ;;
    "SQL query: "*) echo "(not a SELECT) $line" ;;
    *) echo "! $line" ;;
  esac
}
n=0
while IFS= read -r question; do
  n=$((n + 1))
  take_answer "$n" "$question" >"$run/actual/$n"
done <"$run/input"
if [ ${#statements[@]} -gt 0 ]; then
  PGOPTIONS='-c default_transaction_read_only=on' "${pg_psql[@]}" -d library -A -t \
    "${statements[@]}" </dev/null >"$run/rows" 2>"$run/errors" ||
    fail "the statement of question $(sed -n 's/^@@ //p' "$run/rows" | tail -n 1) did not run" \
      "on PostgreSQL: $(cat "$run/errors")"
  awk -v dir="$run/actual" '
    /^@@ [0-9]+$/ { close(file); file = dir "/" $2; next }
    { print >file }' "$run/rows"
fi

# expected.txt cut into one file per question: expected/N, its rows as
# written; expected/N.ordered is there when they must come in that order.
mkdir "$run/expected"
awk -v dir="$run/expected" '
  /^[QO]: / {
    file = sprintf("%s/%d", dir, ++n); printf "" >file
    if (/^O: /) printf "" >(file ".ordered")
    next
  }
  n > 0 && !/^#/ { print >file }' "$here/expected.txt"

n=0 passed=0
while IFS= read -r question; do
  n=$((n + 1))
  if [ -e "$run/expected/$n.ordered" ]; then
    order="in the order written"
    cp "$run/actual/$n" "$run/returned"
    cp "$run/expected/$n" "$run/wanted"
  else
    order="in any order"
    sort "$run/actual/$n" >"$run/returned"
    sort "$run/expected/$n" >"$run/wanted"
  fi
  if cmp -s "$run/wanted" "$run/returned"; then
    passed=$((passed + 1))
    continue
  fi
  {
    echo "--- $n: $question (rows $order)"
    answer "$n" "$question" || echo "(no single answer line)"
    if [ -e "$run/expected/$n.ordered" ]; then
      # Rows out of order: both lists whole, a diff would scatter them.
      sed 's/^/  expected: /' "$run/wanted"
      sed 's/^/  returned: /' "$run/returned"
    else
      diff "$run/wanted" "$run/returned" | sed -n 's/^</  expected:/p; s/^>/  returned:/p' || true
    fi
  } >&2
done <"$run/input"
leftover=$(cat "$run/answers/$((count + 1))" 2>/dev/null || true)
[ -z "$leftover" ] || fail "after the last question the transcript goes on: $leftover"
[ "$status" -eq 0 ] || fail "varnek ended with status $status"
[ "$passed" -eq "$count" ] ||
  fail "$((count - passed)) of $count questions gave other answers than expected.txt (listed above)"
echo "OK: $count questions about the library, each with the rows worked out for it" \
  "($("$pg_bindir/postgres" --version))"
