# Starts varnek-web for a test script on a free loopback port. Source this
# file, then call
#
#   web_start VARNEK_WEB_BINARY DIR [OPTION...]
#
# It runs the program in DIR (where its fact file is) with --listen
# 127.0.0.1:0 and the options, and waits up to ten seconds for the line that
# says where it listens. After it, web_pid is the program's process and
# web_port its port; its standard output goes to DIR/stdout, its standard
# error to DIR/stderrN for the Nth start. Fails the script when the program
# does not start.

web_starts=0
web_start() {
  local binary=$1 dir=$2
  shift 2
  web_starts=$((web_starts + 1))
  local err="$dir/stderr$web_starts"
  (cd "$dir" && exec timeout 120 "$binary" --listen 127.0.0.1:0 "$@" >"$dir/stdout" 2>"$err") &
  web_pid=$!
  web_port=
  for _ in $(seq 100); do
    # The file may not be there yet.
    web_port=$(sed -n 's|^varnek-web: listening on http://127.0.0.1:\([0-9]*\)/$|\1|p' "$err" \
      2>/dev/null || true)
    [ -n "$web_port" ] && return 0
    sleep 0.1
  done
  echo "FAIL: varnek-web did not start" >&2
  cat "$err" >&2
  exit 1
}
