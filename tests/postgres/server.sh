# A throw-away PostgreSQL server for a test script. Source this file, then call
# pg_start_server. It makes a fresh temporary folder, starts a server of the
# machine's PostgreSQL packages in it, listening only on a Unix socket inside
# that folder (no TCP), and stops the server and removes the folder however
# the script ends: it sets the EXIT, INT and TERM traps, so the script must
# not set its own. Fails, never skips, when the server programs are missing.
#
# After it:
#   pg_work      the temporary folder, free for the script's own files
#   pg_bindir    the folder of the server's programs, psql among them
#   pg_psql      an array: psql with the options that reach the server and
#                ON_ERROR_STOP set; add -d NAME
#   pg_conninfo  a libpq connection string for the server; add " dbname=NAME"
#
# The caller's own PG* variables are unset and LC_ALL is C, so that nothing
# of the caller's environment steers the test.

pg_start_server() {
  local name
  for name in $(compgen -e); do
    case $name in PG*) unset "$name" ;; esac
  done
  export LC_ALL=C

  # The server programs of the newest installed version.
  pg_bindir=$(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V | while read -r dir; do
    if [ -x "$dir/initdb" ] && [ -x "$dir/postgres" ] && [ -x "$dir/psql" ]; then echo "$dir"; fi
  done | tail -n 1)
  if [ -z "$pg_bindir" ]; then
    echo "FAIL: no PostgreSQL server programs under /usr/lib/postgresql/*/bin" \
      "(Debian package postgresql; scripts/test.sh installs it)" >&2
    exit 1
  fi

  # The server refuses to run as root: as root, run it as the postgres user.
  local as_server_user=()
  if [ "$(id -u)" -eq 0 ]; then
    if ! id postgres >/dev/null 2>&1; then
      echo "FAIL: running as root but there is no postgres user to run the server" >&2
      exit 1
    fi
    as_server_user=(setpriv --reuid=postgres --regid=postgres --init-groups --)
  fi

  pg_work=$(mktemp -d)
  chmod 711 "$pg_work" # the server's user must reach its folder inside
  pg_server_pid=
  trap pg_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM

  local db="$pg_work/db" # the server's folder: cluster files, socket, log
  mkdir "$db"
  if [ ${#as_server_user[@]} -gt 0 ]; then chown postgres: "$db"; fi
  chmod 700 "$db"

  local role=varnek_test
  local port=5432 # names the socket file only; nothing listens on TCP
  (cd "$db" && "${as_server_user[@]}" "$pg_bindir/initdb" -D "$db/data" -U "$role" \
    --auth=trust --locale=C --encoding=UTF8 --no-sync >"$db/initdb.log" 2>&1) ||
    {
      cat "$db/initdb.log" >&2
      echo "FAIL: initdb" >&2
      exit 1
    }
  cat >>"$db/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$db'
port = $port
fsync = off
CONF

  (cd "$db" && exec "${as_server_user[@]}" "$pg_bindir/postgres" -D "$db/data") \
    >"$db/server.log" 2>&1 &
  pg_server_pid=$!

  pg_psql=("$pg_bindir/psql" -X -h "$db" -p "$port" -U "$role" -v ON_ERROR_STOP=1)
  pg_conninfo="host=$db port=$port user=$role"
  local ready=
  for _ in $(seq 1 100); do
    if "$pg_bindir/pg_isready" -q -h "$db" -p "$port" -U "$role" -d postgres; then
      ready=1
      break
    fi
    kill -0 "$pg_server_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$ready" ]; then
    cat "$db/server.log" >&2
    echo "FAIL: the server did not start" >&2
    exit 1
  fi
}

# Stops the server's processes (SIGSTOP), the main one first so that it
# starts no more: a server that hangs, whose socket takes connections and
# bytes but never answers.
pg_stop_server_processes() {
  kill -STOP "$pg_server_pid"
  pkill -STOP -P "$pg_server_pid" || true
}

# Lets the server's processes go on (SIGCONT).
pg_continue_server_processes() {
  pkill -CONT -P "$pg_server_pid" || true
  kill -CONT "$pg_server_pid"
}

# The EXIT trap: a fast shutdown of the server, then the folder goes.
pg_cleanup() {
  local status=$?
  if [ -n "${pg_server_pid:-}" ] && kill -0 "$pg_server_pid" 2>/dev/null; then
    # A test may have left it stopped.
    pg_continue_server_processes 2>/dev/null || true
    kill -INT "$pg_server_pid" 2>/dev/null || true
    wait "$pg_server_pid" 2>/dev/null || true
  fi
  if [ -n "${pg_work:-}" ]; then rm -rf "$pg_work"; fi
  exit "$status"
}

# Creates the database NAME and runs the SQL file FILE in it.
pg_load() {
  "${pg_psql[@]}" -q -d postgres -c "CREATE DATABASE $1"
  "${pg_psql[@]}" -q -d "$1" -f "$2"
}
