#!/usr/bin/env bash
# When the PostgreSQL server hangs (its processes stopped with SIGSTOP) or a
# listener never answers: the connection's tests, varnek --database at a
# terminal and varnek-window (hung_*_test.cc, window_answers_test.cc), then
# varnek-web, whose questions are answered with an error soon after their
# timeout and which stops at once on SIGTERM, whatever it waits for.
#
# Usage: hung_test.sh DATABASE_TESTS_BINARY VARNEK_WEB_BINARY SOURCE_DIR
set -euo pipefail

source "$(dirname "$0")/../support/script_test.sh"
script_paths "DATABASE_TESTS_BINARY VARNEK_WEB_BINARY SOURCE_DIR" "$@"
database_tests=${paths[0]} web=${paths[1]} source_dir=${paths[2]}
source "$source_dir/tests/postgres/server.sh"
source "$source_dir/tests/web/web_server.sh"

pg_start_server
pg_load shop "$source_dir/examples/shop.sql"
shop="$pg_conninfo dbname=shop"

echo "== the connection and varnek at a terminal"
VARNEK_TEST_CONNINFO="$shop" VARNEK_TEST_SERVER_PID="$pg_server_pid" \
  "$database_tests" --gtest_filter='Hung*'

run="$pg_work/web"
mkdir "$run"
cp "$source_dir/sample/varnek.dba" "$run/varnek.dba"
ask() { # ask PORT: posts a question; prints the answer and the seconds it took
  curl -sS --max-time 30 -H 'Content-Type: application/json' -w ' %{time_total}' \
    --data-binary '{"question": "Which shops has good beer?"}' "http://127.0.0.1:$1/api/question"
}
# stops_within SECONDS PID: SIGTERM, then the process must end in time.
stops_within() {
  local limit=$1 pid=$2 start
  start=$(date +%s%N)
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  local took=$((($(date +%s%N) - start) / 1000000))
  [ "$took" -le $((limit * 1000)) ] || fail "varnek-web took $took ms to stop"
  return "$status"
}

echo "== varnek-web: a question past its timeout, and a stop, on a stopped server"
web_start "$web" "$run" --database "$shop" --timeout 1
late_pid=$web_pid late_port=$web_port
web_start "$web" "$run" --database "$shop" --timeout 60
pg_stop_server_processes
answer=$(ask "$late_port")
case $answer in
  *'"error":"no answer from the database in time"} '*) ;;
  *) fail "a question on the stopped server: $answer" ;;
esac
took=${answer##* }
awk -v t="$took" 'BEGIN { exit !(t >= 1 && t < 4) }' || fail "the answer took $took s"
stops_within 2 "$late_pid" || fail "varnek-web did not stop with status 0"
# Questions that wait for the server when the stop comes.
for _ in 1 2 3; do ask "$web_port" >/dev/null 2>&1 & done
sleep 1
stops_within 2 "$web_pid" || fail "varnek-web did not stop with status 0 while questions waited"
echo "== varnek-web: a stop while it connects at start"
(cd "$run" && exec timeout 60 "$web" --listen 127.0.0.1:0 --database "$shop connect_timeout=60" \
  >"$run/stdout" 2>"$run/stderr") &
sleep 1
stops_within 2 $! || fail "varnek-web did not stop with status 0 while it connected"
echo "== varnek-web: the connect timeout at start"
start=$(date +%s)
status=0
(cd "$run" && timeout 60 "$web" --listen 127.0.0.1:0 --database "$shop connect_timeout=2" \
  >"$run/stdout" 2>"$run/stderr") || status=$?
took=$(($(date +%s) - start))
[ "$status" -eq 1 ] || fail "a server that does not answer gave status $status"
[ "$took" -le 4 ] || fail "the connect timeout of 2 s took $took s"
grep -q '^varnek-web: cannot connect to the database: .*no answer within 2 seconds$' "$run/stderr" ||
  fail "the message for a server that does not answer: $(cat "$run/stderr")"
pg_continue_server_processes

echo "OK: waits on a hung server end in time ($("$pg_bindir/postgres" --version))"
