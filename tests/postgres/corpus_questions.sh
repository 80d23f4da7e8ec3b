#!/usr/bin/env bash
# Writes a corpus of questions over the sample fact file, for the count check
# of corpus_test.sh: each line is a question body without its phrase (the
# words after "Which" or "How much"), made from the shop data's own values in
# many shapes: subject and object conditions, "and", "or" and "with",
# prepositions, named and default columns. Every body translates with the
# sample fact file in both phrases. A line is written once, and only when
# "How much " and it fit in a question line (79 bytes). The same seed gives the
# same corpus: RANDOM is seeded inside the subshell that draws, and nothing
# there starts another subshell, which would reseed it.
#
# Usage: corpus_questions.sh [SEED] [ROUNDS]
set -euo pipefail
seed=${1:-2026}
rounds=${2:-12}

shops=(zorka MosMart Lenta Zoomir Auchan)
inns=(1234567890 7701234567 7802345678 7703456789 5012345678 0000000000)
goods=(beer tuborg baltica cat "'" milk)
vendors=(tuborg baltica whiskas heineken)
prices=(120 90 125 95 300 280 500 250 40 10 1)
volumes=(0.5 1.5 0.1 1 2)

# Sets the variable named $1 to a random element of the array named $2.
pick() {
  local -n out=$1 list=$2
  out=${list[RANDOM % ${#list[@]}]}
}

# Each part sets `part` to a random phrase of its kind.
shop_subject() {
  local a b
  pick a shops
  pick b shops
  case $((RANDOM % 6)) in
    0) part='shops' ;;
    1) part="shops $a" ;;
    2) part="shops with name $a" ;;
    3) pick b inns && part="shops with INN $b" ;;
    4) part="shops $a or $b" ;;
    5) pick b inns && part="shops with INN $b or name $a" ;;
  esac
}

goods_object() {
  local g h v p l
  pick g goods
  pick h goods
  pick v vendors
  pick p prices
  pick l volumes
  case $((RANDOM % 9)) in
    0) part="good $g" ;;
    1) part="goods with vendor $v" ;;
    2) part="good $g with price $p" ;;
    3) part="good $g or $h" ;;
    4) part="good $g and goods with vendor $v" ;;
    5) part="good $g with volume $l or $h with price $p" ;;
    6) pick h prices && part="goods with price $p or price $h" ;;
    7) part='goods' ;;
    8) part="good $g or goods with vendor $v and volume $l" ;;
  esac
}

goods_subject() {
  local g h v p q l
  pick g goods
  pick h goods
  pick v vendors
  pick p prices
  pick q prices
  pick l volumes
  case $((RANDOM % 5)) in
    0) part='goods' ;;
    1) part="goods with vendor $v" ;;
    2) part="goods $g or $h" ;;
    3) part="goods with price $p or price $q" ;;
    4) part="goods $g with volume $l" ;;
  esac
}

shop_object() {
  local a b i
  pick a shops
  pick b shops
  pick i inns
  case $((RANDOM % 5)) in
    0) part='shops' ;;
    1) part="shop $a" ;;
    2) part="shops with INN $i" ;;
    3) part="shop $a or $b" ;;
    4) part="shops with name $a or INN $i" ;;
  esac
}

bodies() {
  local round verb subject g
  RANDOM=$seed
  for ((round = 0; round < rounds; round++)); do
    for verb in has has sells sells; do
      shop_subject && subject=$part
      goods_object && echo "$subject $verb $part?"
    done
    for verb in is are; do
      goods_subject && subject=$part
      shop_object && echo "$subject $verb in $part?"
    done
    shop_object && echo "factorys supply for $part?"
    pick g goods
    shop_object && echo "factorys supply for $part and good $g?"
    goods_object && echo "peoples sells $part?"
  done
}

bodies | awk 'length($0) <= 70 && !seen[$0]++'
