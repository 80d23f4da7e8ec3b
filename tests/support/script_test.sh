# What the test scripts share; sourced first thing, after `set -euo pipefail`.

# fail MESSAGE...: says why the test failed and ends it with status 1.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# script_paths "USAGE" ARGS...: ends the script with its usage and status 2
# unless it was given one argument per word of USAGE; otherwise sets the array
# `paths` to the arguments as absolute paths, in order.
script_paths() {
  local usage=$1
  shift
  local -a words
  read -r -a words <<<"$usage"
  if [ $# -ne ${#words[@]} ]; then
    echo "usage: $0 $usage" >&2
    exit 2
  fi
  paths=()
  local arg
  for arg in "$@"; do paths+=("$(realpath "$arg")"); done
}
