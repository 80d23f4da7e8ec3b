#!/usr/bin/env bash
# Installs a build into a temporary prefix with cmake --install and checks what
# lands there: both programs beside the message catalogue, and both manual
# pages, which must format with groff without a single warning.
#
# Usage: install_test.sh BUILD_DIR
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$(realpath "$1")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" ||
  { cat "$prefix/install.log" >&2; fail "cmake --install"; }

for file in bin/varnek bin/varnek-kb bin/varnek-web bin/varnek.msg share/man/man1/varnek.1 \
  share/man/man1/varnek-kb.1 share/man/man1/varnek-web.1; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done

"$prefix/bin/varnek-kb" --help >"$prefix/help" || fail "the installed varnek-kb --help failed"
head -n 1 "$prefix/help" | grep -q '^Usage: varnek-kb ' || fail "varnek-kb --help printed no usage"
"$prefix/bin/varnek-web" --help >"$prefix/help" || fail "the installed varnek-web --help failed"
head -n 1 "$prefix/help" | grep -q '^Usage: varnek-web ' || fail "varnek-web --help printed no usage"

for page in varnek.1 varnek-kb.1 varnek-web.1; do
  warnings=$(LC_ALL=C groff -man -Tutf8 -ww -z "$prefix/share/man/man1/$page" 2>&1) ||
    fail "groff failed on $page: $warnings"
  [ -z "$warnings" ] || fail "groff warned on $page: $warnings"
  name=${page%.1}
  LC_ALL=C groff -man -Tascii -P-cbu "$prefix/share/man/man1/$page" 2>/dev/null |
    grep -Eq "^ *$name +- " || fail "$page has no NAME line for $name"
done
echo "OK: installed varnek, varnek-kb, varnek-web, varnek.msg and the manual pages, which format cleanly"
