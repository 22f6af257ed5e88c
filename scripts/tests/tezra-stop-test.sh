#!/usr/bin/env bash
# A stop at any frame of a new player's launch (start-up, level zero's load and its first frames)
# ends quietly: the client exits as a stopped run does (0, or 1 when start-up had not completed),
# and neither the console nor the log shows an unhandled task exception or a crash.
# usage: tezra-stop-test.sh <path to tezra>
set -uo pipefail
tezra=$1
# shellcheck source=tezra-test-lib.sh
source "$(dirname "$0")/tezra-test-lib.sh"

# <frame length> <last frame>: stops after each of frames 1..last, each over a fresh data folder.
stopEveryFrame() {
  local length=$1 last=$2 frames out rc
  for ((frames = 1; frames <= last; frames++)); do
    rm -rf "${data:?}"/*
    out=$("$tezra" --frames "$frames" --frame-time "$length" 2>&1)
    rc=$?
    local what="a stop after $frames frames of $length s"
    if [ "$rc" != 0 ] && [ "$rc" != 1 ]; then
      fail "$what exited $rc: $(grep -m 1 -E 'terminate|pure virtual|Aborted|Segmentation' <<<"$out")"
      continue
    fi
    if grep -q -E 'Unhandled task exception|TaskCanceledException' <<<"$out"; then
      fail "$what printed: $(grep -m 1 -E 'Unhandled task exception|TaskCanceledException' <<<"$out")"
    fi
    if [ -f "$data/logs/tezra.log" ] &&
      grep -q -E 'Unhandled task exception|TaskCanceledException' "$data/logs/tezra.log"; then
      fail "$what logged: $(grep -m 1 -E 'Unhandled task exception|TaskCanceledException' "$data/logs/tezra.log")"
    fi
  done
}
# Long frames reach level zero's load within a few frames; half-second frames stop inside each
# splash wait and the fade-out as well.
stopEveryFrame 10 40
stopEveryFrame 0.5 60
finish "a stop at every frame of the launch ended quietly"
