#!/usr/bin/env bash
# The first chapter played through in order over one data folder, the way a new player would
# meet it: each level with the shot plan of its file in chapter01/ (LevelNNN.plan). The birds the
# chapter's bird keys unlock come from the bird unlock popup, as a player frees them: a plan's
# "frees ..." line names the bird its play frees there (the popup's selection) before the freed
# bird's tutorial run is left. The birds no key of the chapter unlocks, which a plan's "birds ..."
# line names, are given to the player before the level by writing them into the data folder with
# tezra-give-birds, which goes through the player document's own reader and writer. Every level ends RunCompleted with stars; a second pass
# shows each level's stars kept; the map after each win shows the avatar at the next level. A plan's
# "deck ..." line makes those birds the selected deck (as deck building would), since a full deck
# takes no new bird by itself. A plan's "abilities ..." line names the birds whose ability must
# fire in the play (the scripted player reports each ability that accepts an activation).
# usage: tezra-chapter-test.sh <path to tezra> <path to tezra-give-birds>
set -uo pipefail
tezra=$1
give=$2
plans="$(dirname "$0")/chapter01"
# shellcheck source=tezra-test-lib.sh
source "$(dirname "$0")/tezra-test-lib.sh"

field() { sed -nE "s/^$1[[:space:]]+//p" "$2" | head -n 1; }

declare -A stars after
levels=()
for plan in "$plans"/Level*.plan; do
  n=$(basename "$plan" .plan); n=$((10#${n#Level}))
  levels+=("$n")
  birds=$(field birds "$plan")
  deck=$(field deck "$plan")
  shots=$(field shots "$plan")
  [ -n "$shots" ] || { fail "level $n: $plan has no shots line"; continue; }
  if [ -n "$birds" ]; then
    # shellcheck disable=SC2086
    "$give" $birds >"$data/give-$n.txt" 2>&1 || fail "level $n: giving $birds failed: $(cat "$data/give-$n.txt")"
  fi
  if [ -n "$deck" ]; then
    # shellcheck disable=SC2086
    "$give" --deck $deck >"$data/deck-$n.txt" 2>&1 || fail "level $n: selecting the deck $deck failed: $(cat "$data/deck-$n.txt")"
  fi
  out=$("$tezra" --play-level "$n" --shots "$shots" 2>"$data/err-$n.txt"); code=$?
  [ "$code" = 0 ] || { fail "level $n exited $code: $(tail -2 <<<"$out") $(tail -2 "$data/err-$n.txt")"; continue; }
  # The run's end is the last line before the log's.
  last=$(grep -v '^tezra: log ' <<<"$out" | tail -n 1)
  if ! grep -Eq "^tezra: level $n ended RunCompleted, score [1-9][0-9]*, stars [1-3]$" <<<"$last"; then
    fail "level $n ended with: $last"
    continue
  fi
  for bird in $(field frees "$plan"); do
    grep -qx "tezra: bird unlock popup, freeing $bird" <<<"$out" || fail "level $n: the bird unlock popup did not free $bird"
    grep -qx "tezra: tutorial run of $bird left" <<<"$out" || fail "level $n: the tutorial run of $bird was not left"
  done
  for bird in $(field abilities "$plan"); do
    grep -qx "tezra: ability fired, $bird" <<<"$out" || fail "level $n: the ability of $bird never fired"
  done
  stars[$n]=$(sed -nE 's/.*, stars ([0-9])$/\1/p' <<<"$last")
  # The map after the win: the avatar has hopped on to the next level, which is open now (the
  # chapter's last level has none after it, so the avatar stays on it).
  avatar=$(sed -nE 's/^tezra: map, avatar at level ([0-9]+)$/\1/p' <<<"$out" | tail -n 1)
  after[$n]=${avatar:-none}
done
last_level=${levels[${#levels[@]}-1]:-0}
for n in "${levels[@]}"; do
  [ -n "${after[$n]:-}" ] || continue
  if [ "$n" = "$last_level" ]; then want=$n; else want=$((n + 1)); fi
  [ "${after[$n]}" = "$want" ] || fail "after level $n the map shows the avatar at level ${after[$n]}, not $want"
done
[ "${#levels[@]}" -ge 13 ] || fail "the chapter has ${#levels[@]} plans, not level 1 and at least twelve more"

# Every level keeps its stars: a second play first shows them.
for n in "${levels[@]}"; do
  [ -n "${stars[$n]:-}" ] || continue
  shots=$(field shots "$(printf '%s/Level%03d.plan' "$plans" "$n")")
  again=$("$tezra" --play-level "$n" --shots "$shots" 2>/dev/null)
  grep -q "^tezra: level $n, best stars ${stars[$n]}$" <<<"$again" || fail "level $n did not keep its ${stars[$n]} stars"
done

finish "tezra chapter: ${#levels[@]} levels played in order, each completed, its stars kept"
