# Checks an installed varnek as a user meets it: run from a folder of its own
# that holds nothing but the sample fact file, it finds its message catalogue
# beside itself and prints the self-test exactly as the golden file has it; run
# where there is no fact file, it reports that with the catalogue's text.
# Sourced by the install tests.
#
# Usage: check_installed_varnek PREFIX SOURCE_DIR (fails the calling script on a fault)
# Runs in a subshell of its own, whose exit removes its temporary folder.
check_installed_varnek() (
  local prefix=$1 source=$2
  local elsewhere
  elsewhere=$(mktemp -d)
  trap 'rm -rf "$elsewhere"' EXIT
  mkdir "$elsewhere/sample" "$elsewhere/empty"
  cp "$source/sample/varnek.dba" "$elsewhere/sample/"

  local output status=0
  output=$(cd "$elsewhere/sample" && env -i PATH=/usr/bin:/bin "$prefix/bin/varnek" </dev/null) ||
    status=$?
  if [ "$status" -ne 0 ] || [ "$output" != "$(cat "$source/tests/golden/self_test.txt")" ]; then
    echo "FAIL: the installed varnek (status $status) did not print the self-test" >&2
    printf '%s\n' "$output" | tail -n 5 >&2
    return 1
  fi

  status=0
  output=$(cd "$elsewhere/empty" && env -i PATH=/usr/bin:/bin "$prefix/bin/varnek" </dev/null) ||
    status=$?
  if [ "$status" -ne 90 ] ||
    [[ "$output" != *"Message:The fact file varnek.dba was not found in the working directory" ]]; then
    echo "FAIL: without a fact file the installed varnek gave status $status and: $output" >&2
    return 1
  fi
)
