#!/usr/bin/env bash
# Runs every benchmark program of a build once with the least time: a check that each benchmark
# runs, not a measurement (the figures are not kept). Fails when a program is missing (one per
# bench/*.cpp), exits other than 0, reports a benchmark error ("ERROR OCCURRED", a benchmark that
# skipped itself with an error) or logs an error line ([Error], [Assert], [Exception]) that the
# list below does not expect. The programs run at most four at a time (fewer when TEZRA_JOBS or
# the cores are fewer), each with a temporary folder of its own (TMPDIR), so runs of the check on
# one machine do not share the benchmarks' data folders.
# usage: scripts/bench-check.sh <build-dir>
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: bench-check.sh <build-dir>}
cores=$(nproc)
jobs=${TEZRA_JOBS:-$cores}
[ "$jobs" -le 4 ] || jobs=4

# The error lines a benchmark's play of the client may log: an extended regular expression for
# the whole line, a tab, and why the line is expected. Each names a state the client really is in.
# None is expected today.
allowList=$(
  cat <<'LIST'
LIST
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "bench-check: FAIL: $*"; failures=$((failures + 1)); }

programs=()
for source in "$root"/bench/*.cpp; do
  name=bench_$(basename "$source" .cpp)
  program="$build/bench/$name"
  if [ -x "$program" ]; then
    programs+=("$program")
  else
    fail "$name is not built (TEZRA_BUILD_BENCH=ON builds it)"
  fi
done

# run PROGRAM: one program once, its output in $work/<name>.log, its exit code and wall time in
# $work/<name>.status.
run() {
  local program=$1 name start code
  name=$(basename "$program")
  mkdir -p "$work/tmp-$name"
  start=$(date +%s.%N)
  TMPDIR="$work/tmp-$name" "$program" --benchmark_min_time=0.001 --benchmark_repetitions=1 \
    >"$work/$name.log" 2>&1
  code=$?
  echo "$code $(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')" >"$work/$name.status"
}
export -f run
export work
printf '%s\n' "${programs[@]}" | xargs -P "$jobs" -I{} bash -c 'run "$1"' _ {}

for program in "${programs[@]}"; do
  name=$(basename "$program")
  read -r code seconds <"$work/$name.status"
  log="$work/$name.log"
  echo "bench-check: $name exited $code in $seconds s"
  [ "$code" = 0 ] || fail "$name exited $code: $(tail -n 3 "$log")"
  while IFS= read -r line; do
    fail "$name: $line"
  done < <(grep -E 'ERROR OCCURRED' "$log")
  lines=$(grep -E '^\[(Error|Assert|Exception)\]' "$log")
  while IFS=$'\t' read -r pattern _; do
    [ -n "$pattern" ] && [ -n "$lines" ] || continue
    lines=$(grep -Evx -- "$pattern" <<<"$lines")
  done <<<"$allowList"
  while IFS= read -r line; do
    [ -n "$line" ] && fail "$name logged: ${line:0:300}"
  done <<<"$lines"
done

if [ "$failures" -gt 0 ]; then
  echo "bench-check: $failures failures"
  exit 1
fi
echo "bench-check: ${#programs[@]} benchmark programs ran once each, no errors"
