#!/usr/bin/env bash
# Tries the client against the tests' game server: builds tezra and tezra-test-server (in build/,
# as run.sh builds), makes a certificate for the loopback host, starts the server with it, runs
# tezra against it with the arguments given (see tezra --help), then prints what the server
# recorded: each request it took with the status it answered, the requests to endpoints it does not
# serve and the players it holds.
#
#     scripts/run-online.sh --play-level 1
#
# The client trusts only the system's certificate bundle file, so it runs in a private mount
# namespace in which that file also holds the certificate made here, as in the online kill test
# (scripts/tests/tezra-online-lib.sh). That takes openssl, unshare and the right to mount (root);
# without them nothing is started and the script exits 77. The client's data folder is its own
# setting, TEZRA_DATA_DIR; when unset, a new folder for this run, removed afterwards. The set-up and
# the build report on standard error; standard output is the client's own, then the server's
# record. The exit code is the client's.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/tezra-online-lib.sh
source "$root/scripts/tests/tezra-online-lib.sh"
say() { echo "run-online.sh: $*" >&2; }

"$root/scripts/deps.sh" >&2 || exit 1
if ! problem=$(online_trust_problem); then
  say "the client cannot be made to trust the test server's certificate here: $problem; nothing was started"
  exit 77
fi
say "building tezra and tezra-test-server in $root/build (a first build takes several minutes)"
"$root/scripts/build.sh" "$root/build" -- tezra tezra-test-server >&2 || exit 1

work=$(mktemp -d)
trap 'online_stop_server; rm -rf "$work"' EXIT
if [ -z "${TEZRA_DATA_DIR:-}" ]; then
  export TEZRA_DATA_DIR=$work/data
  mkdir -p "$TEZRA_DATA_DIR"
  say "the client's data folder: $TEZRA_DATA_DIR (removed afterwards; set TEZRA_DATA_DIR to keep one)"
fi
if ! online_start_server "$root/build/src/testing/tezra-test-server" "$work/server" RunOnline0123456 >"$work/problem"; then
  say "$(cat "$work/problem")"
  exit 1
fi
say "the test server listens on $online_base; the client runs against it"

online_start_client - "$root/build/src/app/tezra" "$@"
# A stop signal for the script is passed to the client, which saves and quits on it; the script
# waits for it and then prints the record.
trap 'kill -INT "$online_client_pid" 2>/dev/null' INT
trap 'kill -TERM "$online_client_pid" 2>/dev/null' TERM
code=0
while kill -0 "$online_client_pid" 2>/dev/null; do
  wait "$online_client_pid"
  code=$?
done
trap - INT TERM

online_stop_server
python3 - "$online_dir/state.json" <<'EOF' || say "the server wrote no record ($online_dir/server.log: $(tail -n 3 "$online_dir/server.log"))"
import json, sys
state = json.load(open(sys.argv[1]))
answers = state["Passed"]["Answers"]
print(f"run-online.sh: the test server took {state['Passed']['Received']} requests and answered {len(answers)}:")
for answer in answers:
    print(f"run-online.sh:   {answer['Status']} {answer['Line']}")
unknown = state["Unanswered"]
print(f"run-online.sh: to endpoints it does not serve: {len(unknown)}" + "".join(f"\nrun-online.sh:   {line}" for line in unknown))
players = state["Players"]
print(f"run-online.sh: players it holds: {len(players)}" + (f" ({json.dumps(players)[:400]})" if players else ""))
EOF
exit "$code"
