#!/usr/bin/env bash
# Progress survives kills of the client online: a player who has played level 1 starts the client
# against the tests' game server (tezra-test-server, over https with a certificate made here), and
# each start is killed with SIGKILL in one phase, the phases taken in turn so that every run kills
# in each. Three phases of a start in real time: "reads" (within its first 250 ms, the blueprint
# reads in flight), "wait" (the launch wait, before the start-up completes, as its output shows)
# and "landing" (within 200 ms after its output shows the start-up complete: the landing and the
# player document being written); and "play": a level play of level 1 against the server
# (`--play-level 1`), killed at a drawn instant after its output shows level 1's start and before
# its end as a play measured first takes it, which the round checks (the kill hit the level). Each round prints the phase its kill hit; the next start goes against the same
# server, which keeps its state in memory. Afterwards a clean start lands on the saga map with the
# avatar where the play left it (at level 1 once a kill left level 1 unfinished), and a level play against the server shows the stored stars and
# ends its level as the first play did offline, with the same rooms, score and stars. Every killed round ended by its kill
# (status 137), its log begins and ends in whole entries and, as every other run's, holds nothing
# at error level. The server's side: every start that completed read each blueprint family the
# clean start read (the level plays too), every request the server took was passed on and
# answered (none left without an answer by the game server), no request went to an endpoint the
# server does not know, and no player state is held.
#
# What it cannot cover: the command line never signs a player in, so no claim, purchase or
# resource write of a player reaches the server; a doubled grant or a server progress lost to a
# kill is not shown here. The instants come from a seeded generator; the seed is printed
# (TEZRA_KILL_SEED=<seed> repeats a run).
#
# The client verifies the server's certificate against the system's trusted authorities, read
# from the system's bundle file, and honours no setting that names another: the starts run in a
# private mount namespace in which the bundle file is the system's bundle with the test's
# certificate added (tezra-online-lib.sh, which scripts/run-online.sh shares). Without the rights
# for that namespace (unshare and mount as root), the test is skipped (exit 77).
# usage: tezra-online-kill-test.sh <path to tezra> <path to tezra-test-server> [rounds]
set -uo pipefail
tezra=$1
server=$2
rounds=${3:-8}
seed=${TEZRA_KILL_SEED:-$(( $(date +%s) % 100000 ))}
echo "tezra online kill test: seed $seed, $rounds rounds"
# shellcheck source=tezra-test-lib.sh
source "$(dirname "$0")/tezra-test-lib.sh"
# shellcheck source=tezra-online-lib.sh
source "$(dirname "$0")/tezra-online-lib.sh"

if ! problem=$(online_trust_problem); then
  echo "SKIP: $problem"
  exit 77
fi
tls=$data/tls
online_start_server "$server" "$tls" OnlineKill012345 >"$data/problem" || { fail "$(cat "$data/problem")"; finish ""; }
trap 'online_stop_server; rm -rf "$data"' EXIT

# The client against the server, with the test's certificate trusted and the arguments after the
# first; its output goes to $1 and its process id to client_pid.
start_online() {
  local out=$1
  shift
  online_start_client "$out" "$tezra" "$@"
  client_pid=$online_client_pid
}

# The killed run's log file, when it has begun one, holds whole entries: it begins with an entry's
# first line and ends where an entry ends (each entry, of one line or of several, is written at
# once and ends in a line break).
check_killed_log() {
  local what=$1 file=$data/logs/tezra.log
  [ -s "$file" ] || return 0
  head -n 1 "$file" | grep -Eq '^\[(Log|Warning|Error|Assert|Exception)\] ' ||
    fail "$what: the killed run's log begins with: $(head -n 1 "$file")"
  [ -z "$(tail -c 1 "$file")" ] || fail "$what: the killed run's log ends inside an entry: $(tail -n 1 "$file")"
}

no_errors() {
  local what=$1 bad
  [ -f "$data/logs/tezra.log" ] || return 0
  bad=$(grep -E '^\[(Error|Assert|Exception)\]' "$data/logs/tezra.log")
  [ -z "$bad" ] || fail "$what logged: $bad"
}

# The server's state as it stands now, copied to $1.
server_state() { online_server_state "$1" >"$data/problem" || fail "$(cat "$data/problem")"; }

# Milliseconds since $1 (a `date +%s%N`).
since() { echo $((($(date +%s%N) - $1) / 1000000)); }

# The progress to keep: level zero and level 1 played (offline: a level play steps frames as fast
# as it can, faster than any answer of a server).
play=$("$tezra" --play-level 1 2>&1) || fail "the first level play exited $?"
stars=$(sed -nE 's/^tezra: level 1 ended RunCompleted, score [0-9]+, stars ([0-9]+)$/\1/p' <<<"$play")
[ -n "$stars" ] || fail "the first level play did not complete level 1: $(tail -3 <<<"$play")"
avatar=$(grep '^tezra: map, avatar at level' <<<"$play" | tail -n 1)
avatars=("$avatar")

# The level's own lines: those after its stars line (level zero's come before it).
plays() { sed -n '/^tezra: level 1, best stars/,$p' <<<"$1" | grep -E '^tezra: (room [0-9]+ cleared|level 1 ended)'; }
# The rooms level 1 has, as the first play cleared them.
rooms=$(plays "$play" | grep -c ' cleared') || true

# The level's start and end lines (level 1's start is its stars line).
level_began='^tezra: level 1, best stars'
level_ended='^tezra: level 1 ended'

# A level play against the server ends its level as the offline play did, with the same rooms,
# score and stars, and the time from the level's start line to its end line bounds the play kills'
# instants.
server_state "$data/state-start.json"
began=$(date +%s%N)
start_online "$data/play.txt" --play-level 1
level_from='' level_to=''
while kill -0 "$client_pid" 2>/dev/null; do
  [ -z "$level_from" ] && grep -q "$level_began" "$data/play.txt" && level_from=$(since "$began")
  [ -z "$level_to" ] && grep -q "$level_ended" "$data/play.txt" && level_to=$(since "$began")
  sleep 0.002
done
wait "$client_pid"
code=$?
play_ms=$(since "$began")
online=$(cat "$data/play.txt")
[ -n "$level_from" ] && [ -n "$level_to" ] || fail "the level play against the server showed no level 1: $(tail -3 <<<"$online")"
level_ms=$((level_to - level_from))
echo "tezra online kill test: a level play against the server took $play_ms ms, its level from $level_from ms to $level_to ms"
[ "$code" = 0 ] || fail "the level play against the server exited $code: $(tail -3 <<<"$online")"
grep -q '^tezra: start-up complete, .*, 0 failed$' <<<"$online" || fail "the level play's start-up did not complete"
[ -n "$(plays "$online")" ] && [ "$(plays "$online")" = "$(plays "$play")" ] ||
  fail "the level play against the server printed '$(plays "$online" | tr '\n' ';')', offline '$(plays "$play" | tr '\n' ';')'"
no_errors "the level play against the server"
server_state "$data/state-play.json"

# The kills: the phases in turn, each at a drawn instant within it, in milliseconds after the start
# ("reads", "wait"), after the output shows the start-up complete ("landing"; a returning player's
# start-up completes some 7 s after the start here) or after it shows level 1's start line
# ("play": within the first four fifths of the time the level took in the play above).
phases=(reads wait landing play)
mapfile -t draws < <(awk -v seed="$seed" -v n="$rounds" -v level="$level_ms" 'BEGIN { srand(seed); for (i = 0; i < n; ++i) {
  r = rand(); p = i % 4; printf "%d\n", p == 0 ? int(r * 250) : p == 1 ? 400 + int(r * 4600) : p == 2 ? int(r * 200) : int(r * level * 0.8) } }')
for ((i = 0; i < rounds; ++i)); do
  phase=${phases[$((i % 4))]}
  ms=${draws[$i]}
  out=$data/round$i.txt
  if [ "$phase" = play ]; then start_online "$out" --play-level 1; else start_online "$out"; fi
  began=$(date +%s%N)
  if [ "$phase" = landing ]; then
    until grep -q '^tezra: start-up complete' "$out" || [ "$(since "$began")" -gt 30000 ] ||
      ! kill -0 "$client_pid" 2>/dev/null; do sleep 0.02; done
  elif [ "$phase" = play ]; then
    until grep -q "$level_began" "$out" || [ "$(since "$began")" -gt 30000 ] ||
      ! kill -0 "$client_pid" 2>/dev/null; do sleep 0.002; done
  fi
  sleep "$(awk -v ms="$ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
  at=$(since "$began")
  # The phase the kill hit, as the output showed it just before the kill (the reads and the
  # wait by the time alone).
  if [ "$phase" = play ]; then
    if grep -q "$level_ended" "$out"; then hit="after the level"
    elif grep -q "$level_began" "$out"; then hit="the level"
    else hit="before the level"; fi
    hit="$hit, its output at '$(grep '^tezra: ' "$out" | grep -Ev '^tezra: +[0-9]+ |^tezra:   ' | tail -n 1)'"
  elif grep -q '^tezra: start-up complete' "$out"; then
    hit="landing"
    grep -q '^tezra: landed on the saga map' "$out" && hit="landing (on the map already)"
  elif [ "$at" -lt 300 ]; then
    hit="reads"
  else
    hit="wait"
  fi
  kill -KILL "$client_pid" 2>/dev/null
  wait "$client_pid" 2>/dev/null
  status=$?
  what="round $((i + 1)) ($phase, killed $at ms after the start)"
  echo "tezra online kill test: $what: the kill hit $hit"
  [ "$status" = 137 ] || fail "$what ended with status $status, not by its kill: $(tail -3 "$out")"
  if [ "$phase" = play ]; then
    [[ $hit == "the level,"* ]] || fail "$what: the kill meant for the level hit $hit"
    # The map shows the avatar at the level entered last: level 1, which the kill left unfinished.
    # Once every room was cleared the run's completion may have been saved before the kill (the
    # end line comes after the save and the stop): then the map shows the avatar where the first
    # play left it.
    avatars=('tezra: map, avatar at level 1')
    cleared=$(sed -n "/$level_began/,\$p" "$out" | grep -cE '^tezra: room [0-9]+ cleared') || true
    [ "$cleared" -ge "$rooms" ] && avatars+=("$avatar")
  else
    meant=no landed=no
    [ "$phase" = landing ] && meant=yes
    [[ $hit == landing* ]] && landed=yes
    [ "$meant" = "$landed" ] || fail "$what: the kill meant for the $phase phase hit $hit"
  fi
  check_killed_log "$what"
  no_errors "$what"
  server_state "$data/state$i.json"
done

# A clean start against the same server: it lands on the map where the play left the avatar.
out=$data/final.txt
start_online "$out"
for _ in $(seq 300); do grep -q '^tezra: map, avatar at level' "$out" && break; sleep 0.1; done
kill -TERM "$client_pid"
wait "$client_pid"
code=$?
[ "$code" = 0 ] || fail "the clean start exited $code: $(tail -3 "$out")"
grep -q '^tezra: start-up complete, .*, 0 failed$' "$out" || fail "the clean start-up did not complete: $(tail -3 "$out")"
grep -q '^tezra: landed on the saga map$' "$out" || fail "the clean start did not land on the saga map"
shown=$(grep '^tezra: map, avatar at level' "$out" | head -n 1)
printf '%s\n' "${avatars[@]}" | grep -qxF -- "$shown" ||
  fail "the clean start showed '$shown', the play left '$(printf '%s' "${avatars[0]}")'${avatars[1]:+ or '${avatars[1]}'}"
no_errors "the clean start"
server_state "$data/state-clean.json"

# The stored stars, as the next level play against the server shows them; it ends as the first.
start_online "$data/replay.txt" --play-level 1
wait "$client_pid" || fail "the last level play exited $?"
replay=$(cat "$data/replay.txt")
grep -q "^tezra: level 1, best stars $stars\$" <<<"$replay" ||
  fail "the last play showed '$(grep '^tezra: level 1, best stars' <<<"$replay")', the first stored $stars"
[ "$(plays "$replay")" = "$(plays "$play")" ] || fail "the last level play printed other lines"
no_errors "the last level play"
server_state "$data/state-replay.json"

# The server's side. A round's requests are those between its state and the one before: every
# start that completed read each blueprint family the clean start read. Once the server has
# stopped (every request it took answered), each request it took was passed on and answered (the
# game server answered each: no 502), none went to an unknown endpoint, and no player state is
# held.
online_stop_server
python3 - "$tls/state.json" "$data" "$rounds" <<'EOF' || fail "the server's state"
import json, re, sys
final, folder, rounds = json.load(open(sys.argv[1])), sys.argv[2], int(sys.argv[3])
def requests(name):
    return json.load(open(f"{folder}/{name}.json"))["Requests"]
def families(lines):
    return {m.group(1) for line in lines if (m := re.match(r"GET /game/1/([^/?]+)/updates/", line))}
states = ["state-start", "state-play"] + [f"state{i}" for i in range(rounds)] + ["state-clean", "state-replay"]
outputs = ["play.txt"] + [f"round{i}.txt" for i in range(rounds)] + ["final.txt", "replay.txt"]
def read_by(i):
    return families(requests(states[i + 1])[len(requests(states[i])):])
problems = []
clean = read_by(rounds + 1)
if not clean:
    problems.append("the clean start read no blueprint family")
completed = 0
for i, output in enumerate(outputs):
    if "tezra: start-up complete" not in open(f"{folder}/{output}", errors="replace").read():
        continue
    completed += 1
    if clean - read_by(i):
        problems.append(f"{output}: the start completed without reading {sorted(clean - read_by(i))}")
passed = final["Passed"]
if passed["Received"] != len(passed["Answers"]):
    problems.append(f"{passed['Received']} requests taken, {len(passed['Answers'])} answered")
if len(passed["Answers"]) != len(final["Requests"]):
    problems.append(f"{len(passed['Answers'])} requests passed on, the game server took {len(final['Requests'])}")
failed = [answer["Line"] for answer in passed["Answers"] if answer["Status"] >= 500]
if failed:
    problems.append(f"answered with a server error: {failed[:10]}")
if final["Unanswered"]:
    problems.append(f"to unknown endpoints: {final['Unanswered']}")
if final["Players"]:
    problems.append(f"player state: {json.dumps(final['Players'])[:400]}")
print(f"the server: {len(final['Requests'])} requests, {completed} completed starts, each reading"
      f" the {len(clean)} blueprint families of the clean start")
for problem in problems:
    print("the server: " + problem)
sys.exit(1 if problems else 0)
EOF

finish "tezra online kill test: $rounds kills against one server, the progress kept (seed $seed)"
