# Running the SQL that varnek prints, and the form in which the rows it
# returns are compared. Source it after server.sh.
#
# The compared form is a block per statement: a line "SQL: " + the statement
# (blanks at its end dropped), then the rows as psql prints them unaligned
# (columns separated by |), sorted, or "FAILED: " + each line of psql's error.

# Writes, in the compared form, every statement of the varnek transcript
# OUTPUT (the rest of each line starting with "SQL query: ") after the first
# SKIP (default 0), each run in the database DB. Adds to pg_statement_count
# and pg_failed_statements.
pg_statement_rows() {
  local db=$1 output=$2 skip=${3:-0}
  local line statement seen=0
  pg_statement_count=${pg_statement_count:-0}
  pg_failed_statements=${pg_failed_statements:-0}
  while IFS= read -r line; do
    case $line in
      "SQL query: "*) ;;
      *) continue ;;
    esac
    seen=$((seen + 1))
    [ "$seen" -gt "$skip" ] || continue
    statement=${line#"SQL query: "}
    pg_statement_count=$((pg_statement_count + 1))
    printf 'SQL: %s\n' "$statement" | sed 's/ *$//'
    if "${pg_psql[@]}" -d "$db" -A -t -c "$statement" </dev/null >"$pg_work/rows" \
      2>"$pg_work/errors"; then
      sort "$pg_work/rows"
    else
      pg_failed_statements=$((pg_failed_statements + 1))
      sed 's/^/FAILED: /' "$pg_work/errors"
    fi
  done <"$output"
}

# Writes an expected-rows FILE in the compared form: lines starting with #
# and empty lines dropped, the rows of each block sorted.
pg_expected_rows() {
  awk '/^#/ || /^$/ { next } { print }' "$1" | {
    local rows=() line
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
  }
}

# Compares the compared forms in the files EXPECTED and ACTUAL. On a
# difference, or when a statement failed, writes the difference and a
# FAIL line naming WHAT, and returns 1.
pg_compare_rows() {
  local expected=$1 actual=$2 what=$3
  if diff -u "$expected" "$actual" >"$pg_work/diff" && [ "${pg_failed_statements:-0}" -eq 0 ]; then
    return 0
  fi
  cat "$pg_work/diff" >&2
  echo "FAIL: $what: ${pg_failed_statements:-0} of ${pg_statement_count:-0} statements failed" \
    "on PostgreSQL; rows compared above (- expected, + returned)" >&2
  return 1
}
