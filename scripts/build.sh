#!/usr/bin/env bash
# Configures and builds into a build folder.
# usage: scripts/build.sh <build-dir> [cmake -D options...] [-- ninja targets...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
opts=(); targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then shift; targets=("$@"); break; fi
  opts+=("$1"); shift
done
if [ ! -f "$dir/build.ninja" ] || [ ${#opts[@]} -gt 0 ]; then
  cmake -S "$root" -B "$dir" -G Ninja "${opts[@]}" >/dev/null
fi
# TEZRA_JOBS, when set, limits the build's jobs.
cmake --build "$dir" ${TEZRA_JOBS:+-j "$TEZRA_JOBS"} ${targets:+--target "${targets[@]}"}
