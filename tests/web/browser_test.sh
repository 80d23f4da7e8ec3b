#!/usr/bin/env bash
# The varnek-web page in headless Chromium (Debian package chromium): typed
# questions show their SQL, with --database on a throw-away PostgreSQL server
# their rows too, and names and questions holding markup show as text. The
# browser is driven over its DevTools pipe, so nothing but the page's server
# listens, on 127.0.0.1 only. Screenshots go to ARTIFACT_DIR.
#
# Usage: browser_test.sh VARNEK_WEB_BINARY SOURCE_DIR ARTIFACT_DIR
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 VARNEK_WEB_BINARY SOURCE_DIR ARTIFACT_DIR" >&2
  exit 2
fi
web=$(realpath "$1")
source_dir=$(realpath "$2")
mkdir -p "$3"
artifacts=$(realpath "$3")
chromium=$(command -v chromium || true)
if [ -z "$chromium" ]; then
  echo "FAIL: no chromium (Debian package chromium; scripts/test.sh installs it)" >&2
  exit 1
fi
source "$source_dir/tests/postgres/server.sh"
source "$source_dir/tests/web/web_server.sh"

pg_start_server
pg_load shop "$source_dir/examples/shop.sql"

run="$pg_work/web"
mkdir "$run"
# The sample's facts and names that hold markup.
{
  cat "$source_dir/sample/varnek.dba"
  echo 'table("<script>alert(1)</script>")'
  echo 'column("<script>alert(1)</script>","\"><img src=x onerror=alert(1)>")'
} >"$run/varnek.dba"

drive() { # drive WITH_ROWS
  timeout 90 python3 "$source_dir/tests/web/browser_driver.py" "$chromium" \
    "http://127.0.0.1:$web_port/" "$artifacts" "$1"
}

web_start "$web" "$run"
drive 0
kill -TERM "$web_pid"
wait "$web_pid"

web_start "$web" "$run" --database "$pg_conninfo dbname=shop"
drive 1
kill -TERM "$web_pid"
wait "$web_pid"
