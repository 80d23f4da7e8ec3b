#!/usr/bin/env bash
# varnek-web --database while the database's processes are stopped (SIGSTOP):
# more questions than the threads that wait on the database hang, and
# meanwhile the page and the API's refusals are answered at once, and SIGTERM
# ends the program within three seconds.
#
# Usage: web_hung_test.sh VARNEK_WEB_BINARY SOURCE_DIR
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
cp "$source_dir/sample/varnek.dba" "$run/"
web_start "$web" "$run" --database "$pg_conninfo dbname=shop" --timeout 2
url="http://127.0.0.1:$web_port"

# The server and each of its processes stop until the script ends.
postmaster=$(head -n 1 "$pg_work/db/data/postmaster.pid")
read -r -a stopped < <(echo "$postmaster" $(ps -o pid= --ppid "$postmaster"))
resume() { kill -CONT "${stopped[@]}" 2>/dev/null || true; }
trap 'resume; pg_cleanup' EXIT
kill -STOP "${stopped[@]}"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

questions=()
for _ in $(seq 40); do
  curl -s -o /dev/null --max-time 30 -H 'Content-Type: application/json' \
    --data '{"question": "Which shops has good beer?"}' "$url/api/question" &
  questions+=($!)
done
sleep 1
curl -sf --max-time 1 -o /dev/null "$url/" || fail "the page was not answered within a second"
code=$(curl -s --max-time 1 -o /dev/null -w '%{http_code}' -H 'Content-Type: text/plain' \
  --data x "$url/api/question" || true)
[ "$code" = 415 ] || fail "a refusal was not answered within a second: $code"

kill -TERM "$web_pid"
for _ in $(seq 30); do
  kill -0 "$web_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$web_pid" 2>/dev/null && fail "varnek-web still runs three seconds after SIGTERM"
wait "$web_pid" || fail "varnek-web did not stop with status 0"
resume
wait "${questions[@]}" || true
echo "OK: with the database stopped, varnek-web served the page, refused, and stopped"
