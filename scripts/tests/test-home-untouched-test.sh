#!/usr/bin/env bash
# A whole test program leaves the user's folders alone: each program given runs with HOME pointed
# at an empty folder and none of TEZRA_DATA_DIR, XDG_DATA_HOME and XDG_CACHE_HOME set (so the
# defaults would land under HOME); it must pass and leave that folder empty, and leave no folder
# of its own in the temporary directory.
# usage: test-home-untouched-test.sh <test program>...
set -uo pipefail
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
home=$(mktemp -d)
tmp=$(mktemp -d)
trap 'rm -rf "$home" "$tmp"' EXIT
for program in "$@"; do
  name=$(basename "$program")
  env -u TEZRA_DATA_DIR -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$home" TMPDIR="$tmp" "$program" \
    >"$tmp/$name.log" 2>&1 || fail "$name failed (exit $?): $(tail -5 "$tmp/$name.log")"
  left=$(cd "$home" && find . -mindepth 1 | head -5)
  [ -z "$left" ] || fail "$name wrote under HOME: $left"
  own=$(cd "$tmp" && find . -maxdepth 1 -name 'tezra-test-*' | head -5)
  [ -z "$own" ] || fail "$name left its folders in the temporary directory: $own"
  rm -rf "${home:?}"/* "$home"/.[!.]* 2>/dev/null
done
[ "$failures" = 0 ] && echo "test programs leave HOME untouched: $*"
exit $((failures > 0))
