#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang, their own build folder) and runs
# each for SECONDS (default 60), several at a time. A finding (a crash, a
# sanitizer report, a leak, an input slower than one second, an allocation
# over 256 MB) fails the run with the target and the path of the input.
#
# usage: scripts/fuzz.sh [SECONDS] [TARGET...]
#   TEZRA_FUZZ_BUILD  build folder (default build-fuzz)
#   TEZRA_FUZZ_JOBS   targets run at once (default: the number of cores, at most 8)
#   TEZRA_FUZZ_OUT    where corpora, findings and logs go (default <build>/fuzz-runs)
# New inputs a run finds are kept in <out>/<target>/corpus for the next run;
# the seeds in fuzz/corpus/<target>/ are never written.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
build=${TEZRA_FUZZ_BUILD:-$root/build-fuzz}
cores=$(nproc)
jobs=${TEZRA_FUZZ_JOBS:-$(( cores < 8 ? cores : 8 ))}
out=${TEZRA_FUZZ_OUT:-$build/fuzz-runs}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTEZRA_BUILD_FUZZ=ON -DTEZRA_BUILD_TESTS=OFF -DTEZRA_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

run_one() {
  local name=$1 dir="$out/$1"
  mkdir -p "$dir/corpus" "$dir/findings"
  rm -f "$dir/findings"/*
  local status=0
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -malloc_limit_mb=256 \
      -print_final_stats=1 -artifact_prefix="$dir/findings/" \
      "$dir/corpus" "$root/fuzz/corpus/$name" >"$dir/log" 2>&1 || status=$?
  local found
  found=$(find "$dir/findings" -type f | head -1)
  if [ "$status" -ne 0 ] || [ -n "$found" ]; then
    echo "FINDING in $name: ${found:-no input written (exit $status)}; log: $dir/log"
    return 1
  fi
  local rate cov
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log")
  cov=$(grep -o 'cov: [0-9]*' "$dir/log" | tail -1)
  echo "ok $name: ${rate:-?} execs/s, ${cov:-cov: ?}"
}
export -f run_one
export build out seconds root

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} | tee "$out.summary" || true
if grep -q '^FINDING' "$out.summary"; then
  echo "fuzzing found faults (inputs above)" >&2
  exit 1
fi
echo "fuzzing: ${#targets[@]} targets, ${seconds} s each, no finding"
