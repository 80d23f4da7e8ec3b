#!/usr/bin/env bash
# The varnek-web page in headless Chromium (Debian package chromium): typed
# questions show their SQL, with --database on a throw-away PostgreSQL server
# their rows too, and names and questions holding markup show as text. On the
# library database the page names the database, offers examples made from its
# tables that a click asks, leaves the sample's tables out of its hint, and
# shows numbers aligned right, a long cell wrapped and a cell that holds a
# direction control isolated from its neighbours. The
# browser is driven over its DevTools pipe, so nothing but the page's server
# listens, on 127.0.0.1 only. Screenshots go to ARTIFACT_DIR.
#
# Usage: browser_test.sh VARNEK_WEB_BINARY SOURCE_DIR ARTIFACT_DIR
set -euo pipefail

source "$(dirname "$0")/../support/script_test.sh"
script_paths "VARNEK_WEB_BINARY SOURCE_DIR ARTIFACT_DIR" "$@"
web=${paths[0]} source_dir=${paths[1]} artifacts=${paths[2]}
mkdir -p "$artifacts"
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

drive() { # drive sql|rows|library
  timeout 90 python3 "$source_dir/tests/web/browser_driver.py" "$chromium" \
    "http://127.0.0.1:$web_port/" "$artifacts" "$1"
}

web_start "$web" "$run"
drive sql
kill -TERM "$web_pid"
wait "$web_pid"

web_start "$web" "$run" --database "$pg_conninfo dbname=shop"
drive rows
kill -TERM "$web_pid"
wait "$web_pid"

# The library, with a table of notes whose cells are a number, one long word
# and text that holds U+202E (right-to-left override).
pg_load library "$source_dir/tests/postgres/extended/library.sql"
"${pg_psql[@]}" -q -d library <<'SQL'
CREATE TABLE note (note_id integer PRIMARY KEY, body text NOT NULL, pages integer NOT NULL);
INSERT INTO note VALUES (1, 'short', 7), (2, repeat('x', 10000), 1234),
  (3, 'abc' || U&'\202E' || 'def', 30);
SQL
library="$pg_work/library"
mkdir "$library"
{
  cat "$source_dir/tests/postgres/extended/varnek.dba"
  echo 'table("note")'
  echo 'column("note","note_id")'
  echo 'column("note","body")'
  echo 'column("note","pages")'
  echo 'default_column("note","body")'
} >"$library/varnek.dba"
web_start "$web" "$library" --database "$pg_conninfo dbname=library"
drive library
kill -TERM "$web_pid"
wait "$web_pid"
