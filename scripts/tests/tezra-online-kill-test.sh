#!/usr/bin/env bash
# Progress survives kills of the client online: a player who has played level 1 starts the client
# against the tests' game server (tezra-test-server, over https with a certificate made here) in
# real time, and each start is killed with SIGKILL at a random instant of its online start-up and
# landing (blueprint reads in flight, their caches and the player document being written); the
# next start goes against the same server, which keeps its state in memory. Afterwards a clean
# start lands on the saga map with the avatar where the play left it, a level play shows the
# stored stars, nothing was logged at error level, the killed runs' logs end in whole entries,
# every completed start read the server's blueprints, the server answered every request, and it
# holds no player state (the command line never signs a player in, so no claim, purchase or
# resource write can reach it, let alone twice). The instants come from a seeded generator; the
# seed is printed (TEZRA_KILL_SEED=<seed> repeats a run).
#
# The client verifies the server's certificate against the system's trusted authorities, read
# from the system's bundle file, and honours no setting that names another: the starts run in a
# private mount namespace in which the bundle file is the system's bundle with the test's
# certificate added. Without the rights for that namespace (unshare and mount as root), the test
# is skipped (exit 77).
# usage: tezra-online-kill-test.sh <path to tezra> <path to tezra-test-server> [rounds]
set -uo pipefail
tezra=$1
server=$2
rounds=${3:-5}
seed=${TEZRA_KILL_SEED:-$(( $(date +%s) % 100000 ))}
echo "tezra online kill test: seed $seed, $rounds rounds"
# shellcheck source=tezra-test-lib.sh
source "$(dirname "$0")/tezra-test-lib.sh"
secret=OnlineKill012345
system_bundle=/etc/ssl/certs/ca-certificates.crt

command -v openssl >/dev/null || { echo "SKIP: openssl is not installed (scripts/deps.sh installs it)"; exit 77; }
[ -f "$system_bundle" ] || { echo "SKIP: no system bundle at $system_bundle"; exit 77; }
if ! unshare -m --propagation private mount --bind /dev/null /dev/null 2>/dev/null; then
  echo "SKIP: a private mount namespace cannot be made here (root and unshare needed)"
  exit 77
fi

tls=$data/tls
mkdir -p "$tls"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$tls/key.pem" -out "$tls/cert.pem" -days 2 \
  -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" >/dev/null 2>&1 ||
  { fail "openssl made no certificate"; finish ""; }
cat "$system_bundle" "$tls/cert.pem" >"$tls/bundle.pem"

"$server" --cert "$tls/cert.pem" --key "$tls/key.pem" --secret "$secret" --port-file "$tls/port" \
  --state-file "$tls/state.json" >"$tls/server.log" 2>&1 &
server_pid=$!
trap 'kill -TERM "$server_pid" 2>/dev/null; rm -rf "$data"' EXIT
for _ in $(seq 50); do [ -s "$tls/port" ] && break; sleep 0.1; done
[ -s "$tls/port" ] || { fail "the test server did not listen: $(cat "$tls/server.log")"; finish ""; }
base="https://127.0.0.1:$(cat "$tls/port")/"

# The client against the server, in real time, with the test's certificate trusted; its output
# goes to $1 and its process id to client_pid (unshare and the shell exec the client in place).
start_online() {
  unshare -m --propagation private bash -c '
    mount --bind "$1" "$2" || exit 90
    shift 2
    exec "$@"' _ "$tls/bundle.pem" "$system_bundle" \
    env TEZRA_GAME_SERVER_BASE="$base" TEZRA_GAME_SERVER_SECRET="$secret" "$tezra" >"$1" 2>&1 &
  client_pid=$!
}

# The killed run's log file, when it has begun one, ends in whole entries.
check_killed_log() {
  local what=$1 file=$data/logs/tezra.log last
  [ "$(wc -l <"$file" 2>/dev/null || echo 0)" -gt 0 ] || return 0
  if [ -z "$(tail -c 1 "$file")" ]; then last=$(tail -n 1 "$file"); else last=$(tail -n 2 "$file" | head -n 1); fi
  grep -Eq '^\[(Log|Warning|Error|Assert|Exception)\] ' <<<"$last" || fail "$what: the killed run's log ends in: $last"
}

no_errors() {
  local what=$1 bad
  bad=$(grep -E '^\[(Error|Assert|Exception)\]' "$data/logs/tezra.log")
  [ -z "$bad" ] || fail "$what logged: $bad"
}

# The progress to keep: level zero and level 1 played (offline: a level play steps frames as fast
# as it can, faster than any answer of a server).
play=$("$tezra" --play-level 1 2>&1) || fail "the first level play exited $?"
stars=$(sed -nE 's/^tezra: level 1 ended RunCompleted, score [0-9]+, stars ([0-9]+)$/\1/p' <<<"$play")
[ -n "$stars" ] || fail "the first level play did not complete level 1: $(tail -3 <<<"$play")"
avatar=$(grep '^tezra: map, avatar at level' <<<"$play" | tail -n 1)

# The kills, in milliseconds after the start: within a returning player's online start-up and
# landing (some 7 s here).
mapfile -t delays < <(awk -v seed="$seed" -v n="$rounds" \
  'BEGIN { srand(seed); for (i = 0; i < n; ++i) printf "%d\n", 200 + int(rand() * 7800) }')
for i in "${!delays[@]}"; do
  ms=${delays[$i]}
  start_online "$data/round$i.txt"
  sleep "$(awk -v ms="$ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
  kill -KILL "$client_pid" 2>/dev/null
  wait "$client_pid" 2>/dev/null
  check_killed_log "round $((i + 1)) (killed after $ms ms)"
done

# A clean start against the same server: it lands on the map where the play left the avatar.
out=$data/final.txt
start_online "$out"
for _ in $(seq 300); do grep -q '^tezra: map, avatar at level' "$out" && break; sleep 0.1; done
kill -TERM "$client_pid"
wait "$client_pid"; code=$?
[ "$code" = 0 ] || fail "the clean start exited $code: $(tail -3 "$out")"
grep -q '^tezra: start-up complete, .*, 0 failed$' "$out" || fail "the clean start-up did not complete: $(tail -3 "$out")"
grep -q '^tezra: landed on the saga map$' "$out" || fail "the clean start did not land on the saga map"
[ "$(grep '^tezra: map, avatar at level' "$out" | head -n 1)" = "$avatar" ] ||
  fail "the clean start showed '$(grep '^tezra: map, avatar' "$out" | head -n 1)', the play left '$avatar'"
no_errors "the clean start"

# The stored stars, as the next level play shows them.
replay=$("$tezra" --play-level 1 2>&1) || fail "the last level play exited $?"
grep -q "^tezra: level 1, best stars $stars\$" <<<"$replay" ||
  fail "the last play showed '$(grep '^tezra: level 1, best stars' <<<"$replay")', the first stored $stars"
no_errors "the last level play"

# The server's side: every start that completed read the blueprints, every request was answered,
# and no player state is held.
kill -TERM "$server_pid"
wait "$server_pid"
python3 - "$tls/state.json" "$data"/round*.txt "$out" <<'EOF' || fail "the server's state"
import json, sys
state = json.load(open(sys.argv[1]))
completed = sum(1 for path in sys.argv[2:] if "tezra: start-up complete" in open(path, errors="replace").read())
reads = [line for line in state["Requests"] if line.startswith("GET /game/1/") and "/updates/" in line]
firsts = [line for line in reads if line.startswith("GET /game/1/season-pass-points-config/updates/")]
problems = []
if len(firsts) < completed:
    problems.append(f"{completed} starts completed, {len(firsts)} read the season pass points")
if state["Unanswered"]:
    problems.append(f"unanswered: {state['Unanswered']}")
if state["Players"]:
    problems.append(f"player state: {json.dumps(state['Players'])[:400]}")
print(f"the server: {len(state['Requests'])} requests, {len(reads)} blueprint reads, {completed} completed starts")
for problem in problems:
    print("the server: " + problem)
sys.exit(1 if problems else 0)
EOF

finish "tezra online kill test: $rounds kills against one server, the progress kept (seed $seed)"
