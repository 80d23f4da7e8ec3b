#!/usr/bin/env bash
# Follows the README's install recipe as a user would on a clean clone: copies
# the source tree without build folders or other ignored files, runs the
# recipe's commands exactly as written with HOME pointing to a temporary
# folder, and checks the installed varnek from another folder.
#
# Usage: readme_install_test.sh [SOURCE_DIR]
set -euo pipefail

source_dir=$(realpath "${1:-$(dirname "$0")/..}")
source "$source_dir/tests/support/installed_varnek.sh"
source "$source_dir/tests/support/script_test.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The first indented block after the heading "## Building by hand and installing".
recipe=$(awk '/^## /{in_section = ($0 == "## Building by hand and installing")} in_section && /^    /{print substr($0, 5); found = 1; next} found && !/^    /{exit}' "$source_dir/README.md")
[ -n "$recipe" ] || fail "README.md has no recipe under \"## Building by hand and installing\""

mkdir "$work/clone" "$work/home"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard) |
  (cd "$source_dir" && xargs -0 -I{} sh -c '[ -e "$1" ] && printf "%s\0" "$1"' _ {}) |
  (cd "$source_dir" && tar --null -T - -cf -) | tar -xf - -C "$work/clone"

echo "$recipe"
(cd "$work/clone" && HOME="$work/home" bash -euo pipefail -c "$recipe") >"$work/recipe.log" 2>&1 ||
  { tail -n 30 "$work/recipe.log" >&2; fail "the README's install recipe failed"; }

check_installed_varnek "$work/home/.local" "$source_dir" || exit 1
echo "OK: the README's install recipe installs a varnek that runs from another folder"
