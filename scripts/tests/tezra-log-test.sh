#!/usr/bin/env bash
# Where a run's engine log goes, as a user meets it: the whole log in logs/tezra.log of the data
# folder, the console showing the client's own lines and the log's errors alone, the run's last
# line giving the log's counts; five runs' files kept, newest first; a log that cannot be written
# said once while the run goes on; a killed run's file ending in a line the run wrote.
# usage: tezra-log-test.sh <path to tezra>
set -uo pipefail
tezra=$1
# shellcheck source=tezra-test-lib.sh
source "$(dirname "$0")/tezra-test-lib.sh"

# Each run gets a data folder of its own under $data; the test's own files stay beside them.
fresh() { rm -rf "${data:?}/run"; mkdir -p "$data/run"; }
export TEZRA_DATA_DIR=$data/run
log=$data/run/logs/tezra.log

# Whether the output's last line is the exit line of $log with the counts the file holds.
checkExitLine() {  # <what ran> <its standard output>
  local line warnings errors
  line=$(tail -n 1 <<<"$2")
  if ! [[ $line =~ ^tezra:\ log\ (.+):\ ([0-9,]+)\ warnings?,\ ([0-9,]+)\ errors?$ ]]; then
    fail "$1: the last line is not the log's: $line"
    return
  fi
  [ "${BASH_REMATCH[1]}" = "$log" ] || fail "$1: the exit line names ${BASH_REMATCH[1]}, not $log"
  warnings=$(grep -c '^\[Warning\] ' "$log")
  errors=$(grep -cE '^\[(Error|Assert|Exception)\] ' "$log")
  [ "${BASH_REMATCH[2]//,/}" = "$warnings" ] || fail "$1: the exit line counts ${BASH_REMATCH[2]} warnings, the file $warnings"
  [ "${BASH_REMATCH[3]//,/}" = "$errors" ] || fail "$1: the exit line counts ${BASH_REMATCH[3]} errors, the file $errors"
}

# A fresh level play: nothing of the log but its errors on standard error (it has none), the
# gamepad's lines in the file, each press followed by the release of its button, and the counts.
fresh
out=$("$tezra" --play-level 1 2>"$data/err.txt"); code=$?
[ "$code" = 0 ] || fail "--play-level 1 exited $code"
grep -q '^tezra: level 1 ended ' <<<"$out" || fail "--play-level 1 did not end its run"
if grep -Eq '^\[(Warning|Log)\]' "$data/err.txt"; then
  fail "--play-level 1 printed log lines on standard error: $(grep -Ec '^\[(Warning|Log)\]' "$data/err.txt")"
fi
[ -s "$data/err.txt" ] && fail "--play-level 1 printed on standard error: $(head -3 "$data/err.txt")"
pad=$(grep -c '^\[Warning\] \[StagebindGameInput\]:' "$log")
[ "$pad" -ge 100 ] || fail "the log holds $pad of the gamepad's lines"
unpaired=$(sed -nE 's/^\[Warning\] \[StagebindGameInput\]:([A-Za-z]+) (Press|Release)$/\1 \2/p' "$log" | awk '
  $2 == "Press" { if (held != "") bad++; held = $1; next }
  { if (held != $1) bad++; held = "" }
  END { print bad + (held != "") }')
[ "$unpaired" = 0 ] || fail "the gamepad's lines are out of order: $unpaired presses and releases unpaired"
checkExitLine "--play-level 1" "$out"
cp "$log" "$data/play.log"

# An error logged during a run: on standard error as it happens, and in the file.
fresh
echo 'not json' >"$data/run/PlayerPrefs.json"
out=$("$tezra" --frames 900 2>"$data/err.txt"); code=$?
[ "$code" = 0 ] || fail "the run over unreadable preferences exited $code"
grep -q '^\[Error\] PlayerPrefs: could not read ' "$data/err.txt" || fail "the preferences' error is not on standard error"
[ "$(grep -E '^\[(Error|Assert|Exception)\] ' "$log")" = "$(grep -E '^\[' "$data/err.txt")" ] ||
  fail "standard error's log lines are not the file's errors: $(grep -E '^\[' "$data/err.txt" | head -3)"
checkExitLine "the run over unreadable preferences" "$out"

# Six runs over one folder: the current run's file and the four before, newest first. A run of one
# frame stops before start-up is through, and its failure line names the log.
fresh
for run in 1 2 3 4 5 6; do
  "$tezra" --frames 1 >/dev/null 2>"$data/err.txt"
  echo "run $run" >>"$log"
done
grep -qxF "tezra: start-up did not complete (see the log $log)" "$data/err.txt" ||
  fail "the failure line of an unfinished start-up was: $(cat "$data/err.txt")"
for index in 0 1 2 3 4; do
  file=$data/run/logs/tezra.$index.log
  [ "$index" = 0 ] && file=$log
  [ "$(tail -n 1 "$file" 2>/dev/null)" = "run $((6 - index))" ] || fail "$(basename "$file") is not the log of run $((6 - index))"
done
files=$(find "$data/run/logs" -type f | wc -l)
[ "$files" = 5 ] || fail "six runs left $files log files, not five"

# A log that cannot be written: one line on standard error, and the run completes as before.
unwritable() {  # <what is in the way>
  out=$("$tezra" --play-level 1 2>"$data/err.txt"); code=$?
  [ "$code" = 0 ] || fail "$1: the run exited $code"
  grep -q '^tezra: level 1 ended RunCompleted' <<<"$out" || fail "$1: the run did not complete"
  if [ "$(wc -l <"$data/err.txt")" != 1 ] || ! grep -q "^tezra: cannot write the log $log " "$data/err.txt"; then
    fail "$1: standard error held: $(head -3 "$data/err.txt")"
  fi
  grep -Eq "^tezra: log $log \\(not written in full\\): [0-9,]+ warnings?, 0 errors$" <<<"$(tail -n 1 <<<"$out")" ||
    fail "$1: the last line was: $(tail -n 1 <<<"$out")"
}
fresh
echo 'not a folder' >"$data/run/logs"
unwritable "logs/ a file"
fresh
mkdir -p "$data/run/logs"
chmod 555 "$data/run/logs"
# A user who may write anywhere (root) writes into a read-only folder too.
if ! touch "$data/run/logs/probe" 2>/dev/null; then unwritable "logs/ read-only"; fi
chmod 755 "$data/run/logs"

# A run killed with SIGKILL in the middle of its play: its file ends in a whole line the run
# wrote (the same play from a fresh folder writes the same lines), at most with a part line after.
killed=no
for _ in 1 2 3 4 5; do
  fresh
  "$tezra" --play-level 1 >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 2000); do
    grep -q 'StagebindGameInput' "$log" 2>/dev/null && break
  done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ $? = 137 ] || continue
  killed=yes
  if [ -z "$(tail -c 1 "$log")" ]; then last=$(tail -n 1 "$log"); else last=$(tail -n 2 "$log" | head -n 1); fi
  grep -qxF -- "$last" "$data/play.log" || fail "the killed run's log ends in a line no play wrote: $last"
  [ "$(wc -l <"$log")" -lt "$(wc -l <"$data/play.log")" ] || fail "the run was killed after its last line"
  break
done
[ "$killed" = yes ] || fail "no run was killed before its end in five attempts"

finish "tezra log: the engine log in its file, the console quiet, five files kept, an unwritable log said once, a killed run's file whole"
