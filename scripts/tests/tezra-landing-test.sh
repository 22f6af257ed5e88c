#!/usr/bin/env bash
# Where a launch lands, as a user meets it over one data folder: a new player lands in level zero
# during start-up and stays there while nobody fires (and lands there again at the next start);
# a level play first plays level zero, continues to the saga map and plays the level from there;
# once level zero is completed every launch lands on the saga map at once, never on the start
# screen; a level still locked on the map, or one the saga does not hold, is refused with exit 2.
# usage: tezra-landing-test.sh <path to tezra>
set -uo pipefail
tezra=$1
# shellcheck source=tezra-test-lib.sh
source "$(dirname "$0")/tezra-test-lib.sh"

# A fresh start: level zero starts during start-up and stays until stopped.
for round in first second; do
  out=$("$tezra" --frames 900 2>&1); code=$?
  [ "$code" = 0 ] || fail "the $round fresh start exited $code"
  [ "$(grep -c '^tezra: landed in level 0$' <<<"$out")" = 1 ] || fail "the $round fresh start did not land in level 0 once"
  grep -q '^tezra: start-up complete, .*, 0 failed$' <<<"$out" || fail "the $round fresh start-up reported a failure"
  grep -q '^tezra: stopped cleanly in state FirstTimeFTUE$' <<<"$out" ||
    fail "the $round fresh start did not stay in level zero: $(grep '^tezra: stopped' <<<"$out")"
  if grep -Eq '^tezra: (landed on the saga map|start screen)' <<<"$out"; then fail "the $round fresh start left level zero"; fi
  bad=$(grep -E '^\[(Error|Assert|Exception)\]' "$data/logs/tezra.log")
  [ -z "$bad" ] || fail "the $round fresh start logged: $bad"
done

# A level play from the fresh folder: level zero first, then the map, then the level.
play=$("$tezra" --play-level 1 2>"$data/play-err.txt"); code=$?
[ "$code" = 0 ] || fail "--play-level 1 exited $code: $(tail -3 "$data/play-err.txt")"
order=$(grep -E '^tezra: (landed|level 0 ended|map, |level 1)' <<<"$play")
# The map shows the avatar at level 2 twice: after the run, and after the tutorial run of the
# bird the level's key frees there.
want=$'tezra: landed in level 0\ntezra: level 0 ended RunCompleted\ntezra: map, avatar at level 1\ntezra: level 1, best stars 0\ntezra: map, avatar at level 2\ntezra: map, avatar at level 2\ntezra: level 1 ended RunCompleted'
[ "$(sed -E 's/, score .*$//' <<<"$order")" = "$want" ] || fail "the play went: $(tr '\n' ';' <<<"$order")"
grep -Eq '^tezra: level 0 ended RunCompleted, score [1-9][0-9]*, stars [0-3]$' <<<"$play" ||
  fail "level zero ended with: $(grep '^tezra: level 0 ended' <<<"$play")"

# Level zero is completed now: the launch lands on the map at once, with no level zero.
out=$("$tezra" --frames 900 2>&1); code=$?
[ "$code" = 0 ] || fail "the returning start exited $code"
grep -q '^tezra: landed on the saga map$' <<<"$out" || fail "the returning start did not land on the saga map"
grep -q '^tezra: map, avatar at level 2$' <<<"$out" || fail "the returning start printed no map line"
grep -q '^tezra: stopped cleanly in state Menu$' <<<"$out" || fail "the returning start did not wait on the map"
if grep -Eq '^tezra: (landed in level 0|start screen)' <<<"$out"; then fail "the returning start did not land on the map"; fi

# A level still locked on the map: exit 2 after the save, naming the last unlocked level.
err=$("$tezra" --play-level 4 2>&1 >/dev/null); code=$?
[ "$code" = 2 ] || fail "the locked level exited $code, not 2"
grep -q '^tezra: --play-level: level 4 is locked; the last unlocked level is 2$' <<<"$err" ||
  fail "the locked level said: $err"

# A level the saga does not hold: exit 2 where the launch lands, on the map and, for a new player,
# in level zero before it is played.
for start in returning fresh; do
  [ "$start" = fresh ] && rm -rf "${data:?}"/*
  out=$("$tezra" --play-level 999 2>"$data/unknown.txt"); code=$?
  err=$(cat "$data/unknown.txt")
  [ "$code" = 2 ] || fail "the $start start of an unknown level exited $code, not 2"
  grep -Eq '^tezra: --play-level: the saga has no level 999 \(it holds [1-9][0-9]*\)$' <<<"$err" ||
    fail "the $start start of an unknown level said: $err"
  if grep -q '^tezra: level 0 ended' <<<"$out"; then fail "the $start start of an unknown level played level zero"; fi
done

finish "tezra landing: level zero for a new player, then the saga map; a locked or unknown level refused"
