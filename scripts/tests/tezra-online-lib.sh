# The client against the tests' game server (tezra-test-server) over https, shared by the online
# kill test and scripts/run-online.sh; sourced after `set -uo pipefail`.
#
# The client verifies the server's certificate against the system's trusted authorities, read from
# the system's bundle file, and honours no setting that names another. So the certificate made
# here is trusted inside a private mount namespace alone, in which the bundle file is the system's
# bundle with that certificate added: that takes openssl, unshare and the right to mount (root).
# Nothing outside the namespace sees the change.
#
#   online_trust_problem               prints why the certificate cannot be trusted here and
#                                      returns 1; returns 0 silently when it can
#   online_start_server SERVER DIR SECRET
#                                      makes a certificate in DIR and starts SERVER with it and
#                                      the client secret SECRET; sets online_server_pid and
#                                      online_base (its https address); returns 1 with a line on
#                                      standard output when it fails
#   online_start_client OUT CMD...     starts CMD (the client and its arguments) in the background
#                                      in the namespace, the server's address and the secret in its
#                                      environment, its output to the file OUT ("-": left as it
#                                      is); sets online_client_pid, the client's own process id
#   online_server_state FILE           has the server write its state (its players and the requests
#                                      it took, see tezra-test-server) and copies it to FILE
#   online_stop_server                 stops the server, which writes its state once more, every
#                                      request it took answered

online_system_bundle=/etc/ssl/certs/ca-certificates.crt
online_dir=
online_secret=
online_base=
online_server_pid=
online_client_pid=

online_trust_problem() {
  if ! command -v openssl >/dev/null; then
    echo "openssl is not installed (scripts/deps.sh installs it)"
    return 1
  fi
  if [ ! -f "$online_system_bundle" ]; then
    echo "there is no system bundle at $online_system_bundle"
    return 1
  fi
  if ! unshare -m --propagation private mount --bind /dev/null /dev/null 2>/dev/null; then
    echo "a private mount namespace cannot be made here (it takes unshare and the right to mount: root)"
    return 1
  fi
}

online_start_server() {
  local server=$1
  online_dir=$2
  online_secret=$3
  mkdir -p "$online_dir" || return 1
  if ! openssl req -x509 -newkey rsa:2048 -nodes -keyout "$online_dir/key.pem" -out "$online_dir/cert.pem" \
    -days 2 -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" >/dev/null 2>&1; then
    echo "openssl made no certificate"
    return 1
  fi
  cat "$online_system_bundle" "$online_dir/cert.pem" >"$online_dir/bundle.pem" || return 1
  rm -f "$online_dir/port"
  "$server" --cert "$online_dir/cert.pem" --key "$online_dir/key.pem" --secret "$online_secret" \
    --port-file "$online_dir/port" --state-file "$online_dir/state.json" >"$online_dir/server.log" 2>&1 &
  online_server_pid=$!
  for _ in $(seq 50); do [ -s "$online_dir/port" ] && break; sleep 0.1; done
  if [ ! -s "$online_dir/port" ]; then
    echo "the test server did not listen: $(cat "$online_dir/server.log")"
    return 1
  fi
  online_base="https://127.0.0.1:$(cat "$online_dir/port")/"
}

# unshare and the shell exec the client in place: the process started is the client.
online_start_client() {
  local out=$1
  shift
  if [ "$out" = - ]; then
    unshare -m --propagation private bash -c '
      mount --bind "$1" "$2" || exit 90
      shift 2
      exec "$@"' _ "$online_dir/bundle.pem" "$online_system_bundle" \
      env TEZRA_GAME_SERVER_BASE="$online_base" TEZRA_GAME_SERVER_SECRET="$online_secret" "$@" &
  else
    : >"$out"
    unshare -m --propagation private bash -c '
      mount --bind "$1" "$2" || exit 90
      shift 2
      exec "$@"' _ "$online_dir/bundle.pem" "$online_system_bundle" \
      env TEZRA_GAME_SERVER_BASE="$online_base" TEZRA_GAME_SERVER_SECRET="$online_secret" "$@" >"$out" 2>&1 &
  fi
  online_client_pid=$!
}

online_server_state() {
  rm -f "$online_dir/state.json"
  kill -USR1 "$online_server_pid"
  for _ in $(seq 100); do [ -s "$online_dir/state.json" ] && break; sleep 0.05; done
  if [ ! -s "$online_dir/state.json" ]; then
    echo "the test server wrote no state"
    return 1
  fi
  cp "$online_dir/state.json" "$1"
}

online_stop_server() {
  [ -n "$online_server_pid" ] || return 0
  kill -TERM "$online_server_pid" 2>/dev/null
  wait "$online_server_pid" 2>/dev/null
  online_server_pid=
}
