#!/usr/bin/env bash
# The level benchmark plays in a data folder of its own under the temporary folder, removed when it
# ends: two runs at once both play to their figures, a folder another run (or anyone) holds under
# the old fixed name keeps its files, and nothing is left behind.
# usage: bench-level-run-folder-test.sh <path to bench_LevelRun>
set -uo pipefail
bench=$1
# shellcheck source=tezra-test-lib.sh
source "$(dirname "$0")/tezra-test-lib.sh"
temp=$data/tmp
mkdir -p "$temp/tezra-bench-level-run" "$data/home"
echo kept >"$temp/tezra-bench-level-run/other-run"

for run in 1 2; do
  TMPDIR=$temp HOME=$data/home "$bench" --benchmark_filter='^BM_LevelOnePlayed/' \
    --benchmark_format=json >"$data/run$run.json" 2>"$data/run$run.err" &
done
wait
for run in 1 2; do
  grep -q '"simulated_s_per_wall_s"' "$data/run$run.json" ||
    fail "run $run gave no figure: $(grep -o '"error_message": "[^"]*"' "$data/run$run.json" | head -n 1) $(tail -n 3 "$data/run$run.err")"
done
[ "$(cat "$temp/tezra-bench-level-run/other-run" 2>/dev/null)" = kept ] ||
  fail "the runs destroyed the files of tezra-bench-level-run, which they did not make"
left=$(find "$temp" -mindepth 1 -maxdepth 1 ! -name tezra-bench-level-run)
[ -z "$left" ] || fail "the runs left folders behind: $left"
finish "two level benchmark runs at once played in folders of their own and removed them"
