#!/usr/bin/env bash
# Questions answered with their rows by varnek --database on a throw-away
# PostgreSQL server, and the database connection's own tests there.
#
# Usage: answers_test.sh VARNEK_BINARY DATABASE_TESTS_BINARY SOURCE_DIR
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 VARNEK_BINARY DATABASE_TESTS_BINARY SOURCE_DIR" >&2
  exit 2
fi
varnek=$(realpath "$1")
database_tests=$(realpath "$2")
source_dir=$(realpath "$3")
here="$source_dir/tests/postgres"
source "$here/server.sh"

pg_start_server
pg_load shop "$source_dir/examples/shop.sql"
shop="$pg_conninfo dbname=shop"

echo "== the connection's tests"
VARNEK_TEST_CONNINFO="$shop" "$database_tests"
