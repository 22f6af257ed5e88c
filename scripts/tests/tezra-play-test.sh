#!/usr/bin/env bash
# A saga level played the way a player plays it (tezra --play-level 1 with the default plan): the
# first play lands in level zero and plays it before the map, the last line before the log's tells
# how the run ended, the default plan completes level 1, a second play over the same data folder lands on the
# map, first shows the stars the first one stored and ends the same way, and the same arguments
# print the same lines.
# usage: tezra-play-test.sh <path to tezra>
set -uo pipefail
tezra=$1
# shellcheck source=tezra-test-lib.sh
source "$(dirname "$0")/tezra-test-lib.sh"

# The run's end is the play's last line before the log's.
ending() { grep -v '^tezra: log ' <<<"$1" | tail -n 1; }

first=$("$tezra" --play-level 1 2>"$data/play-err.txt"); code=$?
[ "$code" = 0 ] || fail "--play-level 1 exited $code: $(tail -3 "$data/play-err.txt")"
last=$(ending "$first")
grep -q '^tezra: log ' <<<"$(tail -n 1 <<<"$first")" || fail "--play-level 1 did not end with the log's line"
# The default plan completes level 1: the last line says so, with the score and the stars.
grep -Eq '^tezra: level 1 ended RunCompleted, score [1-9][0-9]*, stars [1-3]$' <<<"$last" ||
  fail "--play-level 1 ended with: $last"
grep -Eq '^tezra: room 1 cleared, score [1-9][0-9]*$' <<<"$first" || fail "no room line before the end"
# The play takes the map road: the avatar rests on level 1 before the run and hops on to level 2
# once the run-complete screen's continue has brought the map back, and rests there again after the
# freed bird's tutorial run.
[ "$(grep -E '^tezra: map, ' <<<"$first")" = $'tezra: map, avatar at level 1\ntezra: map, avatar at level 2\ntezra: map, avatar at level 2' ] ||
  fail "the map arrivals were: $(grep -E '^tezra: map, ' <<<"$first" | tr '\n' ';')"
# Level 1 carries a core-bird key: the map after the win hands it out on the avatar's way, and the
# pickup opens the bird unlock popup; the player reports it and leaves it through its back button
# (the key stays), and then the map's start-up actions ("ActionClaimCoreBirdUnlock") open it again
# for the key still held, where the player frees the selected bird and leaves its tutorial run.
# Level zero carries none: the map after it opens no popup.
after=$(sed -n '/^tezra: level 1, best stars/,$p' <<<"$first")
[ "$(grep -c '^tezra: bird unlock popup, going back$' <<<"$first")" = 1 ] &&
  [ "$(grep -c '^tezra: bird unlock popup, going back$' <<<"$after")" = 1 ] &&
  grep -q '^tezra: bird unlock popup, freeing VudariZizu$' <<<"$after" &&
  grep -q '^tezra: tutorial run of VudariZizu left$' <<<"$after" ||
  fail "the first play did not leave the pickup's bird unlock popup once and free VudariZizu at the start-up's"
stars=$(sed -nE 's/^tezra: level 1 ended RunCompleted, score [0-9]+, stars ([0-9]+)$/\1/p' <<<"$last")
second=$("$tezra" --play-level 1 2>/dev/null)
grep -q "tezra: level 1, best stars ${stars:-x}" <<<"$second" || fail "the second play did not show the stored stars"
# The level's own lines: those after the level's stars line (level zero's come before it).
plays() { sed -n '/^tezra: level 1, best stars/,$p' <<<"$1" | grep -E '^tezra: (room [0-9]+ cleared|level 1 ended)'; }
[ "$(plays "$first")" = "$(plays "$second")" ] || fail "the second play printed other lines"
rm -rf "${data:?}"/*
again=$("$tezra" --play-level 1 2>/dev/null)
[ "$(grep -E '^tezra: (room|level)' <<<"$first")" = "$(grep -E '^tezra: (room|level)' <<<"$again")" ] ||
  fail "the same play printed other lines"

# The second play starts where the first one left the avatar.
grep -q '^tezra: map, avatar at level 2$' <<<"$second" || fail "the second play did not start on level 2"
grep -q '^tezra: landed on the saga map$' <<<"$second" || fail "the second play did not land on the saga map"
if grep -q '^tezra: landed in level 0$' <<<"$second"; then fail "the second play played level zero again"; fi

# A plan whose birds miss (the starter and the bird level 1's key freed): the run fails, and the
# play ends once its run-failed screen has been left through its back button.
failed=$("$tezra" --play-level 1 --shots 80:0.2,80:0.2 2>"$data/fail-err.txt"); code=$?
[ "$code" = 0 ] || fail "the missing plan exited $code: $(tail -3 "$data/fail-err.txt")"
last=$(ending "$failed")
grep -Eq '^tezra: level 1 ended RunFailed, score 0, stars 0$' <<<"$last" || fail "the missing plan ended with: $last"

finish "tezra play: level 1 played, its stars stored, the play repeated and a failed play left"
