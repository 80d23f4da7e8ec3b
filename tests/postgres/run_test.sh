#!/usr/bin/env bash
# Runs the SQL that varnek prints on a real PostgreSQL server and checks the
# rows it returns.
#
# Usage: run_test.sh VARNEK_BINARY SOURCE_DIR
#
# Starts a throw-away server of the machine's PostgreSQL packages in a fresh
# temporary folder, listening only on a Unix socket inside that folder (no
# TCP), loads examples/shop.sql, runs varnek on sample/varnek.dba with the
# questions of questions.txt after its self-test, executes every printed
# statement with psql and compares the statements and their rows with
# expected.txt. The server is stopped and the folder removed however the
# test ends. Fails, never skips, when the server programs are missing.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 VARNEK_BINARY SOURCE_DIR" >&2
  exit 2
fi
varnek=$(realpath "$1")
source_dir=$(realpath "$2")
here="$source_dir/tests/postgres"

# Settings of the caller's own PostgreSQL clients must not steer this test.
for name in $(compgen -e); do
  case $name in PG*) unset "$name" ;; esac
done
export LC_ALL=C

# The server programs of the newest installed version.
bindir=$(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V | while read -r dir; do
  if [ -x "$dir/initdb" ] && [ -x "$dir/postgres" ] && [ -x "$dir/psql" ]; then echo "$dir"; fi
done | tail -n 1)
if [ -z "$bindir" ]; then
  echo "FAIL: no PostgreSQL server programs under /usr/lib/postgresql/*/bin" \
    "(Debian package postgresql; scripts/test.sh installs it)" >&2
  exit 1
fi

# The server refuses to run as root: as root, run it as the postgres user.
as_server_user=()
if [ "$(id -u)" -eq 0 ]; then
  if ! id postgres >/dev/null 2>&1; then
    echo "FAIL: running as root but there is no postgres user to run the server" >&2
    exit 1
  fi
  as_server_user=(setpriv --reuid=postgres --regid=postgres --init-groups --)
fi

work=$(mktemp -d)
chmod 711 "$work"  # the server's user must reach its folder inside
server_pid=
cleanup() {
  local status=$?
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill -INT "$server_pid" 2>/dev/null || true  # fast shutdown
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

db="$work/db"  # the server's folder: cluster files, socket, log
mkdir "$db"
if [ ${#as_server_user[@]} -gt 0 ]; then chown postgres: "$db"; fi
chmod 700 "$db"
cd "$db"

role=varnek_test
port=5432  # names the socket file only; nothing listens on TCP
"${as_server_user[@]}" "$bindir/initdb" -D "$db/data" -U "$role" --auth=trust \
  --locale=C --encoding=UTF8 --no-sync >"$db/initdb.log" 2>&1 ||
  {
    cat "$db/initdb.log" >&2
    echo "FAIL: initdb" >&2
    exit 1
  }
cat >>"$db/data/postgresql.conf" <<EOF
listen_addresses = ''
unix_socket_directories = '$db'
port = $port
fsync = off
EOF

"${as_server_user[@]}" "$bindir/postgres" -D "$db/data" >"$db/server.log" 2>&1 &
server_pid=$!

psql_base=("$bindir/psql" -X -h "$db" -p "$port" -U "$role" -v ON_ERROR_STOP=1)
ready=
for _ in $(seq 1 100); do
  if "$bindir/pg_isready" -q -h "$db" -p "$port" -U "$role" -d postgres; then
    ready=1
    break
  fi
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$ready" ]; then
  cat "$db/server.log" >&2
  echo "FAIL: the server did not start" >&2
  exit 1
fi

"${psql_base[@]}" -q -d postgres -c "CREATE DATABASE shop"
"${psql_base[@]}" -q -d shop -f "$source_dir/examples/shop.sql"

# The program: self-test, then the typed questions, then end of input.
run="$work/run"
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

# Every line that starts with "SQL query: " holds one statement; run each and
# write it with its rows, sorted, in the form of expected.txt.
actual="$work/actual"
: >"$actual"
failures=0
count=0
while IFS= read -r line; do
  case $line in
    "SQL query: "*) ;;
    *) continue ;;
  esac
  statement=${line#"SQL query: "}
  count=$((count + 1))
  printf 'SQL: %s\n' "$statement" | sed 's/ *$//' >>"$actual"
  if "${psql_base[@]}" -d shop -A -t -c "$statement" </dev/null >"$work/rows" 2>"$work/errors"; then
    sort "$work/rows" >>"$actual"
  else
    failures=$((failures + 1))
    sed 's/^/FAILED: /' "$work/errors" >>"$actual"
  fi
done <"$run/output"

# expected.txt in the same form: comments and blank lines dropped, the rows of
# each block sorted.
expected="$work/expected"
awk '/^#/ || /^$/ { next } { print }' "$here/expected.txt" | {
  rows=()
  flush() {
    if [ ${#rows[@]} -gt 0 ]; then printf '%s\n' "${rows[@]}" | sort; fi
    rows=()
  }
  while IFS= read -r line; do
    case $line in
      "SQL: "*)
        flush
        printf '%s\n' "$line" | sed 's/ *$//'
        ;;
      *) rows+=("$line") ;;
    esac
  done
  flush
} >"$expected"

differs=0
diff -u "$expected" "$actual" >"$work/diff" || differs=1
if [ "$failures" -ne 0 ] || [ "$differs" -ne 0 ]; then
  cat "$work/diff" >&2
  echo "FAIL: $failures of $count statements failed on PostgreSQL; rows compared above" \
    "(- expected, + returned)" >&2
  exit 1
fi
echo "OK: $count statements ran on PostgreSQL ($("$bindir/postgres" --version))" \
  "and returned the expected rows"
