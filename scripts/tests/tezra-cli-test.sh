#!/usr/bin/env bash
# The client's command line as a user meets it: option forms, usage errors,
# counts in words, and a stop signal in real-time mode that saves and quits.
# usage: tezra-cli-test.sh <path to tezra>
set -uo pipefail
tezra=$1
# shellcheck source=tezra-test-lib.sh
source "$(dirname "$0")/tezra-test-lib.sh"

# Usage errors exit 2 and name what is wrong.
for args in "--frames=x" "--frames -1" "--frames" "--frame-time=0" "--bogus" "--play-level 0" "--play-level=x" \
            "--shots=45:1" "--play-level 1 --shots=45" "--play-level 1 --shots=45:2" "--play-level 1 --frames 3"; do
  # shellcheck disable=SC2086
  err=$("$tezra" $args 2>&1 >/dev/null); code=$?
  [ "$code" = 2 ] || fail "'$args' exited $code, not 2"
  name=${args##*--}; name=--${name%%[= ]*}
  grep -q -- "$name" <<<"$err" || fail "'$args' error does not name $name: $err"
done

# --help exits 0 and states the exit codes and the data folder.
out=$("$tezra" --help); code=$?
[ "$code" = 0 ] || fail "--help exited $code"
grep -q "Exit codes" <<<"$out" || fail "--help says nothing of exit codes"
grep -qF "$data" <<<"$out" || fail "--help does not show the data folder $data"
grep -qF "Log: $data/logs/tezra.log" <<<"$out" || fail "--help does not show the log file $data/logs/tezra.log"
for option in --play-level --shots; do
  grep -q -- "$option" <<<"$out" || fail "--help does not list $option"
done

# Both option forms; one frame is "1 frame".
out=$("$tezra" --frames=1 2>/dev/null)
grep -q "ran 1 frame," <<<"$out" || fail "--frames=1 did not run one frame: $out"
out=$("$tezra" --frames 3 2>/dev/null)
grep -q "ran 3 frames," <<<"$out" || fail "--frames 3 did not run three frames: $out"

# Each log entry is one line: no empty lines in the log file or on standard error.
err=$("$tezra" --frames 900 2>&1 >/dev/null)
if [ -n "$err" ] && grep -qx "" <<<"$err"; then fail "standard error holds empty lines"; fi
[ -s "$data/logs/tezra.log" ] || fail "the run left no log file, or an empty one"
if grep -qx "" "$data/logs/tezra.log"; then fail "the log holds empty lines"; fi

# A fresh start-up on the offline default logs no error, started from any folder, and says so last.
rm -rf "${data:?}"/*
out=$(cd / && "$tezra" --frames 2000 2>&1); code=$?
[ "$code" = 0 ] || fail "a fresh start-up exited $code"
bad=$(grep -E '^\[(Error|Assert|Exception)\]' "$data/logs/tezra.log")
[ -z "$bad" ] || fail "a fresh start-up logged errors: $bad"
tail -n 1 <<<"$out" | grep -Eq "^tezra: log $data/logs/tezra.log: [0-9,]+ warnings?, 0 errors$" ||
  fail "a fresh start-up ended with: $(tail -n 1 <<<"$out")"

# Real time until SIGTERM: the quit sequence runs, the preferences are saved,
# and the exit code is 0 or 3 (a start-up unit failed), never a signal death.
rm -rf "${data:?}"/*
"$tezra" >"$data/out.txt" 2>/dev/null &
pid=$!
sleep 2
kill -TERM "$pid"
wait "$pid"; code=$?
{ [ "$code" = 0 ] || [ "$code" = 3 ]; } || fail "SIGTERM gave exit code $code"
grep -q "SIGTERM received, quitting" "$data/out.txt" || fail "no quit line after SIGTERM"
grep -q "stopped cleanly" "$data/out.txt" || fail "did not stop cleanly after SIGTERM"
[ -s "$data/PlayerPrefs.json" ] || fail "the preferences were not saved"

# A level play from a fresh folder lands in level zero first; the level's stored stars show once
# the map is reached (the run itself is checked by tezra-play-test.sh).
rm -rf "${data:?}"/*
out=$(timeout 60 "$tezra" --play-level 1 2>/dev/null)
grep -q "^tezra: landed in level 0$" <<<"$out" || fail "the play did not land in level 0"
grep -q "tezra: level 1, best stars 0" <<<"$out" || fail "the play did not show level 1's stored stars"
if grep -q "tezra: start screen" <<<"$out"; then fail "the play went through the start screen"; fi

# --help tells where a launch lands.
out=$("$tezra" --help)
grep -q "landed in level 0" <<<"$out" || fail "--help does not say a new player lands in level zero"
grep -q "landed on the saga map" <<<"$out" || fail "--help does not say a returning player lands on the map"

finish "tezra command line: all checks passed"
