#!/usr/bin/env bash
# Progress survives a kill: a child `tezra --play-level 1` is killed with SIGKILL at random
# instants of its run, and after each kill the next start-up reads the stored player document
# without a load error and lands (in level zero, or on the saga map once level zero is completed). The instants come from a seeded generator;
# the seed is printed (TEZRA_KILL_SEED=<seed> repeats a run).
# usage: tezra-kill-test.sh <path to tezra> [rounds]
set -uo pipefail
tezra=$1
rounds=${2:-10}
seed=${TEZRA_KILL_SEED:-$(( $(date +%s) % 100000 ))}
echo "tezra kill test: seed $seed, $rounds rounds"
# shellcheck source=tezra-test-lib.sh
source "$(dirname "$0")/tezra-test-lib.sh"

# A start-up that reads the stored document: exit 0, a landing, no error in the log file. A new
# player's start-up waits the splash time twice and lands in level zero after some 870 frames.
check_start() {
  local what=$1 out code
  out=$("$tezra" --frames 1200 2>&1); code=$?
  [ "$code" = 0 ] || fail "$what: the next start-up exited $code"
  grep -Eq "^tezra: landed (in level 0|on the saga map)$" <<<"$out" || fail "$what: the next start-up did not land"
  local bad
  bad=$(grep -E '^\[(Error|Assert|Exception)\]' "$data/logs/tezra.log")
  [ -z "$bad" ] || fail "$what: the next start-up logged: $bad"
}

# The killed run's log file, when it has begun one, ends in whole entries: its last complete line
# is an entry of the log (at most the line being written is cut off).
check_killed_log() {
  local what=$1 file=$data/logs/tezra.log last
  [ "$(wc -l <"$file" 2>/dev/null || echo 0)" -gt 0 ] || return 0
  if [ -z "$(tail -c 1 "$file")" ]; then last=$(tail -n 1 "$file"); else last=$(tail -n 2 "$file" | head -n 1); fi
  grep -Eq '^\[(Log|Warning|Error|Assert|Exception)\] ' <<<"$last" || fail "$what: the killed run's log ends in: $last"
}

# The first document, and how long a whole play takes here (the kills fall within it).
check_start "the first start-up"
start=$(date +%s%N)
"$tezra" --play-level 1 >/dev/null 2>&1
span_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$span_ms" -ge 20 ] || span_ms=20

# The kill instants, in milliseconds after the child starts.
mapfile -t delays < <(awk -v seed="$seed" -v n="$rounds" -v span="$span_ms" \
  'BEGIN { srand(seed); for (i = 0; i < n; ++i) printf "%d\n", int(rand() * span) }')
for i in "${!delays[@]}"; do
  ms=${delays[$i]}
  "$tezra" --play-level 1 >/dev/null 2>&1 &
  pid=$!
  sleep "$(awk -v ms="$ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  check_killed_log "round $((i + 1)) (killed after $ms ms)"
  check_start "round $((i + 1)) (killed after $ms ms)"
done

finish "tezra kill test: all $rounds rounds read the stored document (seed $seed)"
