#!/usr/bin/env bash
# Runs generated dialogues through two varnek binaries and checks that each
# gives byte-identical output (standard output and standard error) and the
# same exit status. Meant for changes that must not change the transcript.
#
# usage: scripts/compare_outputs.sh OLD_BINARY NEW_BINARY [DIALOGUES]
#
# DIALOGUES (default 100000) are spread over four fact files: the sample, a
# generated file of 1000 facts, the sample with odd names added (quotes,
# blanks, high bytes) and a file with a bad line. Each dialogue is a few
# question lines, valid or changed to fail, some with odd bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: $0 OLD_BINARY NEW_BINARY [DIALOGUES]" >&2; exit 2; }
old=$(realpath "$1")
new=$(realpath "$2")
total=${3:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in generate_kb generate_questions compare_dialogues; do
  g++ -std=c++20 -O2 -I. -o "$work/$tool" "bench/$tool.cc"
done

kbs=(sample generated odd broken)
for kb in "${kbs[@]}"; do mkdir -p "$work/$kb"; done
cp sample/varnek.dba "$work/sample/"
"$work/generate_kb" 1000 7 sample/varnek.dba >"$work/generated/varnek.dba"
{
  cat sample/varnek.dba
  printf '%s\n' 'table("it'"'"'s")' 'column("it'"'"'s","a b")' 'default_column("it'"'"'s","a b")' \
    'bind("it'"'"'s","shop_id","shops","id")' 'table("caf\303\251s")' \
    'column("caf\303\251s","\"q\"")' 'bind("goods","id","caf\303\251s","good_id")' \
    'question("What")' 'verb("sold")'
} >"$work/odd/varnek.dba"
{
  cat sample/varnek.dba
  echo 'table("unclosed)'
} >"$work/broken/varnek.dba"
"$work/generate_questions" 2000 >"$work/questions.txt"

mkdir -p "$work/scratch"
"$work/compare_dialogues" "$old" "$new" "$work/questions.txt" "$total" 1 "$work/scratch" \
  "${kbs[@]/#/$work/}" || {
  rm -rf /tmp/compare_outputs_failed
  cp -r "$work/scratch" /tmp/compare_outputs_failed
  echo "compare_outputs: the differing dialogues are kept in /tmp/compare_outputs_failed" >&2
  exit 1
}
