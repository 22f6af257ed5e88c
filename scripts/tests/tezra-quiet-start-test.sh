#!/usr/bin/env bash
# A fresh start as a new user meets it: start-up completes once its splash waits and the progress popup's fade-out are over, with no wait of its own beyond them, and neither a default run nor a level play
# logs a warning, an error or an exception other than the expected ones listed below (nor shows a
# warning on the console).
# usage: tezra-quiet-start-test.sh <path to tezra>
set -uo pipefail
tezra=$1
# shellcheck source=tezra-test-lib.sh
source "$(dirname "$0")/tezra-test-lib.sh"

# A new player's start-up waits the splash logo's time, 5.7 s of game time, twice: the early
# tutorial check waits it, fades the progress popup out (a 0.2 s wait, then a 0.3 s fade) and
# starts level zero; the launch initializer, which the scheduler runs only after it, then waits
# the same time before its own work. The offline backend answers at once, so the rest of start-up
# takes at most four frames (three at half-second frames), and the launch's audio step installs the
# shipped audio manager in three more: the bundle's load, the template's load and the install's own
# frame after it. Start-up therefore completes within
# 2 * ceil(5.7 s / frame) + ceil(0.2 s / frame) + ceil(0.3 s / frame) + 7 frames and not before
# those waits, for any frame length (at the default 60 frames a second: 714 frames of waits).
# A start-up that the end of the run stops is never reported complete.
completes() {  # <frames> [frame length]: whether start-up completes within that many frames
  rm -rf "${data:?}"/*
  local out
  out=$("$tezra" --frames "$1" ${2:+--frame-time "$2"} 2>/dev/null)
  grep -q '^tezra: start-up complete, ' <<<"$out"
}
for frameLength in "" 0.5; do
  waits=$(awk -v t="${frameLength:-1/60}" '
    function frames(s,  n, f) { n = s / t; f = int(n); if (n - f > 1e-6) f++; return f }
    BEGIN { split(t, p, "/"); t = (2 in p) ? p[1] / p[2] : t
      print 2 * frames(5.7) + frames(0.2) + frames(0.3) }')
  label="frames of ${frameLength:-1/60} s"
  if completes $((waits - 1)) "$frameLength"; then
    fail "start-up completed within $((waits - 1)) $label, before its two splash waits and the popup's fade-out"
  fi
  completes $((waits + 7)) "$frameLength" || fail "start-up did not complete within $((waits + 7)) $label"
done

# The log lines a fresh default run or level play may write to its log file (logs/tezra.log in
# the data folder): an extended regular expression for the whole line, a tab, and why the line is
# expected. Each entry names a state the shipped edition really is in, and an entry that matches
# nothing fails.
allowList=$(
  cat <<'EOF'
\[Warning\] \[StagebindGameInput\]:(A|B|X|Y|Start|Select|Right|Left|Up|Down) (Press|Hold Start|Release)	the level player plays through the gamepad, and the gamepad's input system logs every press, hold and release of a button as a warning
EOF
)

declare -A matched=()
checkLog() {  # <what ran> <its console: standard output and error>
  # The console shows the client's own lines and the log's errors, never a warning or a plain line.
  local lines pattern reason line
  lines=$(grep -E '^\[(Warning|Log)\]' <<<"$2")
  [ -z "$lines" ] || fail "$1 printed $(wc -l <<<"$lines") warning or log lines on the console: $(head -n 1 <<<"$lines")"
  # One grep per allow-list entry over all the file's lines (a level play logs thousands of pad lines).
  [ -f "$data/logs/tezra.log" ] || { fail "$1 left no log file"; return; }
  lines=$(grep -E '^\[(Warning|Error|Assert|Exception)\]' "$data/logs/tezra.log")
  while IFS=$'\t' read -r pattern reason; do
    [ -n "$pattern" ] && [ -n "$lines" ] || continue
    if grep -Eqx -- "$pattern" <<<"$lines"; then
      matched[$pattern]=1
      lines=$(grep -Evx -- "$pattern" <<<"$lines")
    fi
  done <<<"$allowList"
  while IFS= read -r line; do
    [ -n "$line" ] && fail "$1 logged: $line"
  done <<<"$lines"
}

rm -rf "${data:?}"/*
out=$("$tezra" --frames 1200 2>&1); code=$?
[ "$code" = 0 ] || fail "--frames 1200 exited $code"
grep -q '^tezra: landed in level 0$' <<<"$out" || fail "--frames 1200 did not land in level 0"
checkLog "--frames 1200" "$out"

rm -rf "${data:?}"/*
out=$("$tezra" --play-level 1 2>&1); code=$?
[ "$code" = 0 ] || fail "--play-level 1 exited $code"
grep -q '^tezra: level 1 ended ' <<<"$out" || fail "--play-level 1 did not end its run"
checkLog "--play-level 1" "$out"

while IFS=$'\t' read -r pattern reason; do
  [ -n "$pattern" ] || continue
  [ -n "${matched[$pattern]:-}" ] || fail "the expected line '$pattern' ($reason) was not logged"
done <<<"$allowList"

finish "tezra quiet start: start-up waits only for the splash logo and the popup's fade-out, and the runs log nothing unexpected"
