#!/usr/bin/env bash
# A damaged data folder never crashes the client and costs no more than the damaged file held.
# A folder where level 1 was played (3 stars) is copied for each case; one of its files is
# damaged (emptied, cut to half, one byte changed in the middle, overwritten with as many random
# bytes), then `tezra --frames 900` must complete start-up without a crash and keep the damaged
# file aside (".unreadable-N"), and a following `--play-level 1` must still read level 1's 3
# stars. Then a folder whose "save" is a file, a folder without "save", and a run whose progress
# cannot be written (a full filesystem when one can be mounted, else a save folder that refuses
# writes): that run's last line says so and it exits 4; the next start with room keeps everything.
# A data folder that is a file or cannot be made is refused in one line with exit 2. A damaged
# last good copy beside an intact file is kept aside and written again (level 1's stars kept), a
# document emptied with its copy is one error line with both kept aside, and a new player whose
# progress cannot be saved gets the same last line and exit 4. A copy of the older, unsealed form
# beside an intact file gives way to the file and is written again sealed.
# Then, in both modes: a stop signal at points of a new player's play, a second client beside a
# running one (and tezra-give-birds, when it sits beside tezra), the preferences and their copy
# lost, a preference nested 100,000 deep, and files of the folder that are FIFOs or links to
# /dev/zero: each keeps the progress, and a second client is refused with exit 2. A lock file that
# is no file is kept aside and taken anew; a save value over the read bound costs no progress.
# usage: tezra-damage-test.sh <path to tezra> [crash]
#   crash: only the rows that crashed before (the sanitizer pass runs these).
set -uo pipefail
tezra=$1
only=${2:-all}
# Crashes are what the sanitizer rows look for; the client's leaks at exit are not this test's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# shellcheck source=tezra-test-lib.sh
source "$(dirname "$0")/tezra-test-lib.sh"
work=$(mktemp -d)
mounted=""
trap 'if [ -n "$mounted" ]; then umount "$mounted" 2>/dev/null; fi; chmod -R u+w "$work" 2>/dev/null; rm -rf "$data" "$work"' EXIT

# A run that could hang is bounded, so a hang fails its row.
bounded() { timeout -k 5 300 "$@"; }

# A crash is a signal (exit above 128) or a sanitizer's report.
check_no_crash() {
  local what=$1 code=$2 log=$3
  [ "$code" -lt 128 ] || fail "$what: crashed (exit $code)"
  if grep -aq 'ERROR: AddressSanitizer\|runtime error:' "$log"; then fail "$what: a sanitizer report"; fi
}

# Start-up then a play of level 1, in folder $1; the play must see level 1's 3 stars.
check_keeps_stars() {
  local what=$1 folder=$2 code out
  TEZRA_DATA_DIR=$folder bounded "$tezra" --frames 900 >"$work/start.log" 2>&1; code=$?
  check_no_crash "$what: the start" "$code" "$work/start.log"
  grep -aq '^tezra: start-up complete' "$work/start.log" || fail "$what: start-up did not complete"
  TEZRA_DATA_DIR=$folder bounded "$tezra" --play-level 1 >"$work/play.log" 2>&1; code=$?
  check_no_crash "$what: the play" "$code" "$work/play.log"
  [ "$code" = 0 ] || fail "$what: the play exited $code"
  grep -aq '^tezra: level 1, best stars 3$' "$work/play.log" || fail "$what: level 1's stars were lost"
}

damage() {
  local kind=$1 file=$2 size
  size=$(stat -c %s "$file")
  case $kind in
    emptied) : >"$file" ;;
    cut) truncate -s $((size / 2)) "$file" ;;
    byte)
      local at=$((size / 2)) old
      old=$(od -An -tu1 -j "$at" -N1 "$file" | tr -d ' ')
      printf "$(printf '\\%03o' $(((old + 1) % 256)))" | dd of="$file" bs=1 seek="$at" conv=notrunc status=none
      ;;
    random) head -c "$size" /dev/urandom >"$file" ;;
  esac
}

# The played folder: level 1 with 3 stars.
played=$work/played
TEZRA_DATA_DIR=$played "$tezra" --play-level 1 >"$work/first.log" 2>&1 || fail "the first play exited $?"
grep -aq '^tezra: level 1 ended RunCompleted, score [0-9]*, stars 3$' "$work/first.log" ||
  fail "the first play did not end with 3 stars"
# The files of a played folder: the preferences, the save index and each value under save/.
files=(PlayerPrefs.json save/index)
while IFS= read -r value; do files+=("save/$value"); done < <(cd "$played/save" && ls | grep -E '^[0-9A-F]{64}$')
[ "${#files[@]}" = 5 ] || fail "the played folder holds ${#files[@]} files, not 5: ${files[*]}"
largest=$(cd "$played" && ls -S save | grep -E '^[0-9A-F]{64}$' | head -1)

for file in "${files[@]}"; do
  for kind in emptied cut byte random; do
    # The rows that crashed before: the preferences and the index cut, changed or random,
    # the emptied index, and the combined player data cut or random.
    if [ "$only" = crash ]; then
      case "$file:$kind" in
        PlayerPrefs.json:emptied | save/index:random | "save/$largest":emptied | "save/$largest":byte) continue ;;
        PlayerPrefs.json:* | save/index:* | "save/$largest":*) ;;
        *) continue ;;
      esac
    fi
    folder=$work/case
    rm -rf "$folder"
    cp -a "$played" "$folder"
    damage "$kind" "$folder/$file"
    damaged_sum=$(md5sum <"$folder/$file")
    check_keeps_stars "$file $kind" "$folder"
    # The damaged file is kept aside and one error line names it, unless the start wrote the
    # value anew without reading it (the damaged bytes are then gone, and nothing was lost).
    if [ -n "$(ls "$folder/$file".unreadable-* 2>/dev/null)" ]; then
      grep -a '^\[Error\]' "$work/start.log" | grep -aF "$(basename "$file")" | grep -aq 'last good copy is used' ||
        fail "$file $kind: no error line says the last good copy is used"
    elif [ "$(md5sum <"$folder/$file")" = "$damaged_sum" ]; then
      fail "$file $kind: the damaged file was neither kept aside nor written anew"
    fi
  done
done

# Signals, a second client, lost preferences, a deep preference and files that are no files. These
# rows run in both modes.
give_birds=$(dirname "$tezra")/tezra-give-birds
# Waits until file $1 has a line matching $2 (or the run $3 has ended).
wait_for_line() {
  local file=$1 pattern=$2 pid=$3
  for _ in $(seq 1 30000); do
    grep -aq "$pattern" "$file" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.01
  done
  return 1
}
# A fresh copy of the played folder at $work/case.
fresh_case() {
  rm -rf "$work/case"
  cp -a "$played" "$work/case"
}

# A stop signal at any point of a new player's play keeps what was played: the next start lands
# on the saga map (level zero is completed from its victory screen on) and plays level 1.
for point in "level 0 ended RunCompleted:INT" "map, avatar at level 1:TERM" "level 1, best stars 0:INT"; do
  line=${point%:*} signal=${point##*:}
  folder=$work/signal
  rm -rf "$folder"
  TEZRA_DATA_DIR=$folder "$tezra" --play-level 1 >"$work/signal.log" 2>&1 &
  pid=$!
  if wait_for_line "$work/signal.log" "^tezra: $line" "$pid"; then kill -"$signal" "$pid"; fi
  bounded tail --pid="$pid" -f /dev/null; kill -KILL "$pid" 2>/dev/null; wait "$pid"; code=$?
  check_no_crash "SIG$signal after \"$line\"" "$code" "$work/signal.log"
  grep -aq "^tezra: SIG$signal received, quitting" "$work/signal.log" || fail "SIG$signal after \"$line\": not stopped by it"
  TEZRA_DATA_DIR=$folder bounded "$tezra" --play-level 1 >"$work/play.log" 2>&1; code=$?
  grep -aq '^tezra: landed on the saga map$' "$work/play.log" ||
    fail "SIG$signal after \"$line\": the next start did not land on the saga map"
  [ "$code" = 0 ] && grep -aq '^tezra: level 1 ended RunCompleted, score [0-9]*, stars 3$' "$work/play.log" ||
    fail "SIG$signal after \"$line\": the next play of level 1 did not end with 3 stars (exit $code)"
done

# One client at a time on a data folder: while one runs (as fast as it can, until stopped), a second client and tezra-give-birds are
# refused in one line naming the folder and the holder, exit 2, and touch nothing (no log file is
# rotated); the running one keeps the stars. A killed client leaves no lock behind.
fresh_case
folder=$work/case
TEZRA_DATA_DIR=$folder "$tezra" --frames 0 >"$work/idle.log" 2>&1 &
idle=$!
wait_for_line "$work/idle.log" '^tezra: landed on the saga map' "$idle" || fail "second client: the idle client did not land"
logs_before=$(ls "$folder/logs")
refusal="^tezra: The data folder $folder cannot be used: another program (process $idle) is using it\.$"
out=$(TEZRA_DATA_DIR=$folder bounded "$tezra" --play-level 1 2>&1); code=$?
[ "$code" = 2 ] || fail "second client: exited $code, not 2"
[ "$(wc -l <<<"$out")" = 1 ] && grep -aq "$refusal" <<<"$out" || fail "second client: the output is: $out"
if [ -x "$give_birds" ]; then
  out=$(TEZRA_DATA_DIR=$folder bounded "$give_birds" VudariZizu 2>&1); code=$?
  [ "$code" = 2 ] || fail "tezra-give-birds beside a client: exited $code, not 2"
  grep -aq "^tezra-give-birds: The data folder $folder cannot be used: another program (process $idle) is using it\.$" <<<"$out" ||
    fail "tezra-give-birds beside a client: the output is: $out"
fi
[ "$(ls "$folder/logs")" = "$logs_before" ] || fail "second client: the log files changed"
kill -TERM "$idle"; wait "$idle"
check_keeps_stars "after a refused second client" "$folder"
TEZRA_DATA_DIR=$folder "$tezra" --frames 0 >"$work/idle.log" 2>&1 &
idle=$!
wait_for_line "$work/idle.log" '^tezra: landed on the saga map' "$idle" || fail "killed client: it did not land"
kill -KILL "$idle"; wait "$idle" 2>/dev/null
check_keeps_stars "after a killed client" "$folder"
# Two plays at once on a new folder: one plays, the other is refused; the next start has the play.
folder=$work/both
rm -rf "$folder"
TEZRA_DATA_DIR=$folder bounded "$tezra" --play-level 1 >"$work/both1.log" 2>&1 &
first=$!
TEZRA_DATA_DIR=$folder bounded "$tezra" --play-level 1 >"$work/both2.log" 2>&1 &
second=$!
wait "$first"; code1=$?
wait "$second"; code2=$?
codes=$(printf '%s\n' "$code1" "$code2" | sort | tr '\n' ' ')
[ "$codes" = "0 2 " ] || fail "two plays at once: exited $code1 and $code2, not 0 and 2"
check_keeps_stars "two plays at once" "$folder"

# The preferences and their copy both lost, twice (the second time after a start that indexed the
# save files anew under the preferences that replaced them), or the preferences a link to /dev/zero
# beside an intact copy: the saved progress stays.
fresh_case
for start in first second; do
  head -c 4096 /dev/urandom >"$work/case/PlayerPrefs.json"
  head -c 4096 /dev/urandom >"$work/case/PlayerPrefs.json.last-good"
  [ "$start" = second ] && break
  TEZRA_DATA_DIR=$work/case bounded "$tezra" --frames 900 >"$work/start.log" 2>&1
  check_no_crash "preferences lost" "$?" "$work/start.log"
done
# A start that reads the save files under a new index, then a play whose start switches the layer
# off again (which turns the files back into plain bodies).
check_keeps_stars "preferences lost twice" "$work/case"
if grep -aq 'unknown trace' "$work/start.log" "$work/play.log"; then fail "preferences lost twice: saved files were refused"; fi
fresh_case
rm "$work/case/PlayerPrefs.json"
ln -s /dev/zero "$work/case/PlayerPrefs.json"
check_keeps_stars "preferences a link to /dev/zero" "$work/case"

# A lock file that is no file (a FIFO, a link to /dev/zero, a dangling link, a folder): it is kept
# aside with one error line, start-up completes with a new lock, and a second client beside a
# running one is still refused.
for kind in fifo zero dangling folder; do
  fresh_case
  lock=$work/case/tezra.lock
  rm -rf "$lock"
  case $kind in
    fifo) mkfifo "$lock" ;;
    zero) ln -s /dev/zero "$lock" ;;
    dangling) ln -s "$work/case/nothing" "$lock" ;;
    folder) mkdir "$lock" ;;
  esac
  check_keeps_stars "the lock as a $kind" "$work/case"
  [ -e "$lock.unreadable-1" ] || [ -L "$lock.unreadable-1" ] || fail "the lock as a $kind: not kept aside"
  [ -f "$lock" ] && [ ! -L "$lock" ] || fail "the lock as a $kind: no new lock file"
  count=$(grep -a '^\[Error\]' "$work/start.log" | grep -acF "$lock is ")
  [ "$count" = 1 ] || fail "the lock as a $kind: $count error lines name it, not one"
  TEZRA_DATA_DIR=$work/case "$tezra" --frames 0 >"$work/idle.log" 2>&1 &
  idle=$!
  wait_for_line "$work/idle.log" '^tezra: landed on the saga map' "$idle" || fail "the lock as a $kind: the idle client did not land"
  TEZRA_DATA_DIR=$work/case bounded "$tezra" --frames 10 >/dev/null 2>&1; code=$?
  kill -TERM "$idle" 2>/dev/null; wait "$idle"
  [ "$code" = 2 ] || fail "the lock as a $kind: a second client exited $code, not 2"
done

# A save value over the read bound: start-up completes (the start that turns the saves back into
# plain bodies leaves it as it is; one error line names it, its last good copy is used and it is
# written again from the copy) and the stars stay.
fresh_case
truncate -s 300M "$work/case/save/$largest"
check_keeps_stars "save value of 300 MiB" "$work/case"
[ "$(stat -c %s "$work/case/save/$largest")" -lt 1048576 ] || fail "save value of 300 MiB: not written again"
count=$(grep -a '^\[Error\]' "$work/start.log" | grep -ac "$largest")
[ "$count" = 1 ] || fail "save value of 300 MiB: $count error lines name it, not one"

# A preference nested 100,000 deep, in the file and its copy: one shortened error line names it, it
# is dropped, and the next start says nothing of it.
fresh_case
deep=$(printf '%100000s' '' | tr ' ' '[')$(printf '%100000s' '' | tr ' ' ']')
for file in PlayerPrefs.json PlayerPrefs.json.last-good; do
  printf '{"strings":{},"ints":{"Deep":%s,"TotalLaunches":2},"floats":{}}' "$deep" >"$work/case/$file"
done
check_keeps_stars "a deep preference" "$work/case"
lines=$(grep -a '^\[Error\]' "$work/start.log" | grep -a 'entry "Deep"')
[ "$(grep -c . <<<"$lines")" = 1 ] && [ "${#lines}" -lt 300 ] || fail "a deep preference: its error lines are: ${lines:0:300}"
if grep -aq 'entry "Deep"' "$work/play.log"; then fail "a deep preference: the next start still reads it"; fi

# The device cache of the server's local notifications nested 200,000 deep inside a record, in the
# file and its copy: the cache is refused as unreadable (one warning), start-up completes and the
# stars stay.
fresh_case
deep=$(printf '%200000s' '' | tr ' ' '[')$(printf '%200000s' '' | tr ' ' ']')
entry='"server_local_notification_cache_local":"[{\"StartDate\":'$deep',\"Type\":0,\"Id\":1}]",'
for file in PlayerPrefs.json PlayerPrefs.json.last-good; do
  # In the shell: the value is longer than one argument of a program may be.
  text=$(<"$played/$file")
  printf '%s\n' "${text/'"strings": {'/'"strings": {'$entry}" >"$work/case/$file"
done
grep -q '"server_local_notification_cache_local":"\[{\\"StartDate\\":\[\[' "$work/case/PlayerPrefs.json" ||
  fail "a deep notification cache: the preference was not written"
check_keeps_stars "a deep notification cache" "$work/case"
grep -aq '^\[Warning\] The cached server local notifications could not be read' "$work/case/logs/"tezra*.log ||
  fail "a deep notification cache: no warning that it was refused"

# A file of the folder that is a FIFO or a link to /dev/zero: start-up completes, the stars stay,
# and the entry is kept aside (itself, not what it points to) with one error line naming it.
doc=$(cd "$played" && ls -S save | grep -E '^[0-9A-F]{64}$' | head -1)
for file in PlayerPrefs.json save/index "save/$doc" logs/tezra.log; do
  for kind in fifo zero; do
    fresh_case
    rm -f "$work/case/$file"
    if [ "$kind" = fifo ]; then mkfifo "$work/case/$file"; else ln -s /dev/zero "$work/case/$file"; fi
    check_keeps_stars "$file as a $kind" "$work/case"
    aside=$work/case/$file.unreadable-1
    { [ "$kind" = fifo ] && [ -p "$aside" ]; } || { [ "$kind" = zero ] && [ -L "$aside" ]; } ||
      fail "$file as a $kind: not kept aside as $aside"
    grep -a '^\[Error\]' "$work/start.log" | grep -aqF "$work/case/$file is " ||
      fail "$file as a $kind: no error line names it"
  done
done

# The last good copies themselves damaged, each with its file intact: a copy that does not pass
# its check never takes its file's place; it is kept aside and written again from the file. The
# index's copy with one byte changed keeps its signature: the index that opens the values wins.
for row in "save/$largest.last-good emptied" "save/$largest.last-good byte" "save/index.last-good byte"; do
  read -r file kind <<<"$row"
  folder=$work/case
  rm -rf "$folder"
  cp -a "$played" "$folder"
  damage "$kind" "$folder/$file"
  damaged_sum=$(md5sum <"$folder/$file")
  check_keeps_stars "$file $kind" "$folder"
  [ -n "$(ls "$folder/$file".unreadable-* 2>/dev/null)" ] || fail "$file $kind: the damaged copy was not kept aside"
  [ "$(md5sum <"$folder/$file")" != "$damaged_sum" ] || fail "$file $kind: the copy was not written again"
  grep -a "$(basename "$file")" "$work/start.log" | grep -aq 'last good copy of .* is damaged' ||
    fail "$file $kind: no line says the copy is damaged"
done

# The player document and its copy both emptied: one error line says the stored progress could
# not be read, and both are kept aside.
folder=$work/case
rm -rf "$folder"
cp -a "$played" "$folder"
: >"$folder/save/$largest"
: >"$folder/save/$largest.last-good"
TEZRA_DATA_DIR=$folder "$tezra" --frames 900 >"$work/start.log" 2>&1; code=$?
check_no_crash "document and copy emptied" "$code" "$work/start.log"
grep -aq '^tezra: start-up complete' "$work/start.log" || fail "document and copy emptied: start-up did not complete"
grep -a '^\[Error\]' "$work/start.log" | grep -aq 'loading local CombinedPlayerData. Message: The stored player document is empty' ||
  fail "document and copy emptied: no error line says the progress could not be read"
for kept in "save/$largest" "save/$largest.last-good"; do
  [ -n "$(ls "$folder/$kept".unreadable-* 2>/dev/null)" ] || fail "document and copy emptied: $kept was not kept aside"
done
count=$(grep -a '^\[Error\]' "$work/start.log" | grep -ac "$largest")
[ "$count" = 1 ] || fail "document and copy emptied: $count error lines name the document, not one naming both copies"

# A new player whose progress cannot be saved (a full filesystem when one can be mounted, else a
# save folder that refuses writes): the run says so last on standard error and exits 4.
fresh=$work/fresh-full
mkdir -p "$fresh"
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=4096k tmpfs "$fresh" 2>/dev/null; then
  mounted=$fresh
  how="a new player on a full filesystem"
  head -c 16M /dev/zero >"$fresh/filler" 2>/dev/null
else
  how="a new player whose save folder refuses writes"
  mkdir -p "$fresh/save"
  chmod a-w "$fresh/save"
fi
TEZRA_DATA_DIR=$fresh "$tezra" --play-level 1 >"$work/fresh.out" 2>"$work/fresh.log"; code=$?
check_no_crash "$how" "$code" "$work/fresh.log"
[ "$code" = 4 ] || fail "$how: exited $code, not 4"
last=$(tail -1 "$work/fresh.log")
grep -aq '^tezra: progress could not be saved' <<<"$last" || fail "$how: the last line is: $last"
if [ -n "$mounted" ]; then umount "$fresh" && mounted=""; else chmod u+w "$fresh/save"; fi

# Copies of the older, unsealed form (the file's bytes as they are, which every folder from before
# the copies were sealed holds) beside an intact file, as they are or with one byte changed, in the
# played folder after one start (which leaves the save files plain): the file that reads wins (the
# copy's bytes never replace it), a copy that differs is kept aside with a line saying it is
# damaged, and the copy is written again sealed.
started=$work/started
cp -a "$played" "$started"
TEZRA_DATA_DIR=$started "$tezra" --frames 900 >"$work/started.log" 2>&1 || fail "the start of the played folder exited $?"
for row in "save/index same" "save/index byte" "save/$largest same" "save/$largest byte"; do
  read -r file kind <<<"$row"
  folder=$work/case
  rm -rf "$folder"
  cp -a "$started" "$folder"
  cp "$folder/$file" "$folder/$file.last-good"
  [ "$kind" = same ] || damage "$kind" "$folder/$file.last-good"
  file_sum=$(md5sum <"$folder/$file")
  copy_sum=$(md5sum <"$folder/$file.last-good")
  TEZRA_DATA_DIR=$folder "$tezra" --frames 900 >"$work/start.log" 2>&1; code=$?
  check_no_crash "older copy of $file, $kind" "$code" "$work/start.log"
  # The index is never written again; the document is saved again by the start, never as the copy.
  if [ "$file" = save/index ]; then
    [ "$(md5sum <"$folder/$file")" = "$file_sum" ] || fail "older copy of $file, $kind: the intact file was rewritten"
  elif [ "$kind" != same ]; then
    [ "$(md5sum <"$folder/$file")" != "$copy_sum" ] || fail "older copy of $file, $kind: the copy replaced the file"
  fi
  [ "$(head -c 5 "$folder/$file.last-good" | od -An -tx1 | tr -d ' ')" = 89545a4350 ] ||
    fail "older copy of $file, $kind: the copy was not written again sealed"
  if [ "$kind" = same ]; then
    [ -z "$(ls "$folder/$file".last-good.unreadable-* 2>/dev/null)" ] || fail "older copy of $file: kept aside"
  else
    [ -n "$(ls "$folder/$file".last-good.unreadable-* 2>/dev/null)" ] ||
      fail "older copy of $file, $kind: the differing copy was not kept aside"
    grep -a "$(basename "$file")" "$work/start.log" | grep -aq 'last good copy of .* is damaged' ||
      fail "older copy of $file, $kind: no line says the copy is damaged"
  fi
  check_keeps_stars "older copy of $file, $kind" "$folder"
done

[ "$only" = crash ] && finish "tezra damage test: the crash rows keep level 1's stars"

# A folder whose save is a file, and one without save: start-up completes, nothing crashes.
for shape in save-is-a-file save-missing; do
  folder=$work/case
  rm -rf "$folder"
  cp -a "$played" "$folder"
  rm -rf "$folder/save"
  [ "$shape" = save-is-a-file ] && echo damaged >"$folder/save"
  TEZRA_DATA_DIR=$folder "$tezra" --frames 900 >"$work/start.log" 2>&1; code=$?
  check_no_crash "$shape" "$code" "$work/start.log"
  grep -aq '^tezra: start-up complete' "$work/start.log" || fail "$shape: start-up did not complete"
  count=$(grep -ac '^\[Exception\]' "$work/start.log")
  [ "$count" -le 1 ] || fail "$shape: $count exception lines"
done

# A data folder that cannot be used: one line on standard error names it and why, exit 2 (usage),
# before anything runs.
echo "a file" >"$work/a-file"
for shape in "$work/a-file" "$work/a-file/below"; do
  out=$(TEZRA_DATA_DIR=$shape "$tezra" --frames 10 2>&1); code=$?
  [ "$code" = 2 ] || fail "data folder $shape: exited $code, not 2"
  [ "$(wc -l <<<"$out")" = 1 ] || fail "data folder $shape: more than one line: $out"
  grep -aq "^tezra: The data folder $shape cannot be used: " <<<"$out" || fail "data folder $shape: the line is: $out"
done

# Progress that cannot be saved: the run says so last on standard error (the log's summary stays
# the last line on standard output) and exits 4; with room again, the next start keeps what was
# saved before.
full=$work/full
mkdir -p "$full"
# A filesystem with room for the played folder and the logs of the runs below (each run's log
# file takes about a megabyte), then filled up.
room_k=$(( $(du -sk "$played" | cut -f1) + 4096 ))
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=${room_k}k tmpfs "$full" 2>/dev/null; then
  mounted=$full
  how="a full filesystem"
  cp -a "$played/." "$full/" || fail "$how: the played folder does not fit"
  head -c 16M /dev/zero >"$full/filler" 2>/dev/null
else
  # Without a filesystem of its own (not root): a save folder that refuses writes after start-up
  # made sure the data folder can be used.
  how="a save folder that refuses writes"
  cp -a "$played/." "$full/"
  chmod a-w "$full/save"
fi
TEZRA_DATA_DIR=$full "$tezra" --play-level 1 >"$work/full.out" 2>"$work/full.log"; code=$?
check_no_crash "$how" "$code" "$work/full.log"
[ "$code" = 4 ] || fail "$how: exited $code, not 4"
last=$(tail -1 "$work/full.log")
grep -aq '^tezra: progress could not be saved' <<<"$last" || fail "$how: the last line is: $last"
if [ -n "$mounted" ]; then rm -f "$full/filler"; else chmod u+w "$full/save"; fi
check_keeps_stars "$how, with room again" "$full"

finish "tezra damage test: every damaged folder started and kept level 1's stars"
