#!/usr/bin/env bash
# Installs a build into a temporary prefix with cmake --install and checks what
# lands there: both programs beside the message catalogue, varnek run from
# another folder on the sample, and both manual pages, which must format with
# groff without a single warning.
#
# Usage: install_test.sh BUILD_DIR
set -euo pipefail

source "$(dirname "$0")/support/script_test.sh"
script_paths "BUILD_DIR" "$@"
build=${paths[0]}
source "$(dirname "$0")/support/installed_varnek.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" ||
  { cat "$prefix/install.log" >&2; fail "cmake --install"; }

for file in bin/varnek bin/varnek-kb bin/varnek.msg share/man/man1/varnek.1 \
  share/man/man1/varnek-kb.1; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done

check_installed_varnek "$prefix" "$(dirname "$(realpath "$0")")/.." || exit 1

"$prefix/bin/varnek-kb" --help >"$prefix/help" || fail "the installed varnek-kb --help failed"
head -n 1 "$prefix/help" | grep -q '^Usage: varnek-kb ' || fail "varnek-kb --help printed no usage"

pages=(varnek.1 varnek-kb.1)
# The window program and its page come with the window's build.
if [ -f "$prefix/bin/varnek-window" ]; then
  [ -f "$prefix/share/man/man1/varnek-window.1" ] || fail "varnek-window.1 was not installed"
  pages+=(varnek-window.1)
fi
# So do the web program and its page with the web program's build.
if [ -f "$prefix/bin/varnek-web" ]; then
  [ -f "$prefix/share/man/man1/varnek-web.1" ] || fail "varnek-web.1 was not installed"
  "$prefix/bin/varnek-web" --help >"$prefix/help" || fail "the installed varnek-web --help failed"
  head -n 1 "$prefix/help" | grep -q '^Usage: varnek-web ' || fail "varnek-web --help printed no usage"
  pages+=(varnek-web.1)
fi
for page in "${pages[@]}"; do
  warnings=$(LC_ALL=C groff -man -Tutf8 -ww -z "$prefix/share/man/man1/$page" 2>&1) ||
    fail "groff failed on $page: $warnings"
  [ -z "$warnings" ] || fail "groff warned on $page: $warnings"
  name=${page%.1}
  LC_ALL=C groff -man -Tascii -P-cbu "$prefix/share/man/man1/$page" 2>/dev/null |
    grep -Eq "^ *$name +- " || fail "$page has no NAME line for $name"
done
echo "OK: installed the programs, which run from another folder, varnek.msg and their manual"
echo "pages, which format cleanly"
