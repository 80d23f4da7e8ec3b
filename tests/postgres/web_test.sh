#!/usr/bin/env bash
# varnek-web --database on a throw-away PostgreSQL server, asked with curl on
# loopback: rows of a list and a count question, the database's error for a
# table the database lacks (and the next question still answered), rows too
# large for one answer (with the program's peak memory), a statement
# cancelled by its timeout, a database dropped while the program runs, and an
# unreachable server refused at start.
#
# Usage: web_test.sh VARNEK_WEB_BINARY SOURCE_DIR
set -euo pipefail

source "$(dirname "$0")/../support/script_test.sh"
script_paths "VARNEK_WEB_BINARY SOURCE_DIR" "$@"
web=${paths[0]} source_dir=${paths[1]}
source "$source_dir/tests/postgres/server.sh"
source "$source_dir/tests/web/web_server.sh"

pg_start_server
pg_load shop "$source_dir/examples/shop.sql"

run="$pg_work/web"
mkdir "$run"
# The sample's facts, and a table the database lacks.
{
  cat "$source_dir/sample/varnek.dba"
  echo 'table("stores")'
  echo 'bind("goods","store_id","stores","id")'
  echo 'table("big")'
  echo 'bind("goods","shop_id","big","id")'
} >"$run/varnek.dba"
fail() {
  echo "FAIL: $*" >&2
  cat "$run/stderr" >&2 || true
  exit 1
}

# An unreachable server: one line, status 1, nothing on standard output.
status=0
(cd "$run" && timeout 20 "$web" --database "host=$pg_work/nothing dbname=shop" \
  --listen 127.0.0.1:0 >"$run/stdout" 2>"$run/stderr") || status=$?
[ "$status" -eq 1 ] || fail "unreachable server gave status $status"
[ ! -s "$run/stdout" ] || fail "unreachable server wrote on standard output"
[ "$(wc -l <"$run/stderr")" -eq 1 ] || fail "unreachable server: not one line on stderr"

ask() {
  curl -sS --max-time 20 -H 'Content-Type: application/json' \
    --data-binary "{\"question\": \"$1\"}" "http://127.0.0.1:$web_port/api/question"
}
expect() { # expect QUESTION ANSWER
  local got
  got=$(ask "$1")
  [ "$got" = "$2" ] || fail "for '$1'
  expected: $2
  got:      $got"
}

web_start "$web" "$run" --database "$pg_conninfo dbname=shop" --timeout 20
expect "Which shops has good beer?" \
  '{"question":"Which shops has good beer?","sql":"SELECT DISTINCT shops.* FROM shops, goods WHERE goods.name = '"'beer'"'  and goods.shop_id = shops.id","messages":"","columns":["id","name","inn"],"numeric":[true,false,false],"rows":[["1","zorka","1234567890"],["2","MosMart","7701234567"],["3","Lenta","7802345678"]],"more":0}'
expect "How much shops has good beer?" \
  '{"question":"How much shops has good beer?","sql":"SELECT count(DISTINCT shops.*) FROM shops, goods WHERE goods.name = '"'beer'"'  and goods.shop_id = shops.id","messages":"","columns":["count"],"numeric":[true],"rows":[["3"]],"more":0}'
got=$(ask "Which stores has good beer?")
case $got in
  *'"sql":"SELECT DISTINCT stores.* FROM '*'"error":"relation \"stores\" does not exist"}') ;;
  *) fail "a missing table: $got" ;;
esac
expect "Which shops has good cat?" \
  '{"question":"Which shops has good cat?","sql":"SELECT DISTINCT shops.* FROM shops, goods WHERE goods.name = '"'cat'"'  and goods.shop_id = shops.id","messages":"","columns":["id","name","inn"],"numeric":[true,false,false],"rows":[["4","Zoomir","7703456789"]],"more":0}'

# Twelve rows of ten megabytes each: the answer holds what fits in a
# megabyte, counts the rest in "more" and says that it was cut. The rows are
# not all kept while they arrive: the program's peak memory stays far below
# the 120 MB they hold (it was 166 MB when every row was kept).
web_peak_kb() { # the most memory varnek-web has held, in KB (timeout runs it)
  local program
  program=$(cat "/proc/$web_pid/task/$web_pid/children")
  awk '$1 == "VmHWM:" { print $2 }' "/proc/${program%% *}/status"
}
"${pg_psql[@]}" -d shop -q -c "CREATE VIEW big AS SELECT s.id, repeat('x', 10485760) || g AS name
  FROM shops s, generate_series(1, 4) g"
ask "Which big has good beer?" >"$run/big.json"
python3 - "$run/big.json" <<'PYTHON' || fail "ten-megabyte cells: $(head -c 300 "$run/big.json")"
import json, sys
text = open(sys.argv[1], "rb").read()
answer = json.loads(text)
assert len(text) <= 1024 * 1024, len(text)
assert answer["cut"] is True and len(answer["rows"]) + answer["more"] == 12, answer
PYTHON
peak_kb=$(web_peak_kb)
echo "varnek-web's peak memory with rows of 10 MB: $((peak_kb / 1024)) MB"
[ "$peak_kb" -lt $((64 * 1024)) ] || fail "varnek-web held $((peak_kb / 1024)) MB at its peak"

# A statement that runs past the timeout of one second is cancelled by the
# server: a long sleep stands in for it, through the same connections.
"${pg_psql[@]}" -d shop -q -c "CREATE FUNCTION slow_name() RETURNS text LANGUAGE sql AS 'SELECT pg_sleep(3)::text'" \
  -c "CREATE VIEW slow AS SELECT 1 AS id, slow_name() AS name"
{ echo 'table("slow")'; echo 'bind("goods","shop_id","slow","id")'; } >>"$run/varnek.dba"
kill -TERM "$web_pid"
wait "$web_pid" || fail "varnek-web did not stop with status 0"
web_start "$web" "$run" --database "$pg_conninfo dbname=shop" --timeout 1
got=$(ask "Which slow has good beer?")
case $got in
  *'"sql":"SELECT DISTINCT slow.* FROM '*'"error":"canceling statement due to statement timeout"}') ;;
  *) fail "a statement past its timeout: $got" ;;
esac

# The database gone while the program runs: the client gets a fixed text; the
# reason, which names the server's socket, goes to standard error only.
"${pg_psql[@]}" -d postgres -q -c "DROP DATABASE shop WITH (FORCE)"
got=$(ask "Which shops has good beer?")
case $got in
  *'"error":"the database cannot be reached"}') ;;
  *) fail "a database gone: $got" ;;
esac
case $got in *"$pg_work"*) fail "the answer names the server's socket: $got" ;; esac
grep -q "$pg_work/db/.s.PGSQL.*database \"shop\" does not exist" "$run/stderr$web_starts" ||
  fail "the reason for a database gone is not on standard error: $(cat "$run/stderr$web_starts")"
kill -TERM "$web_pid"
wait "$web_pid" || fail "varnek-web did not stop with status 0"
echo "OK: varnek-web answered with rows, errors and a timeout from PostgreSQL" \
  "($("$pg_bindir/postgres" --version))"
