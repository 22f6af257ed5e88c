#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang, their own build folder) and runs
# each for SECONDS (default 60), several at a time. A finding (a crash, a
# sanitizer report, a leak, an input slower than one second, an allocation
# over 256 MB) fails the run with the target and the path of the input.
#
# usage: scripts/fuzz.sh [SECONDS] [TARGET...]
#   TEZRA_FUZZ_BUILD  build folder (default build-fuzz)
#   TEZRA_JOBS        jobs of the build (default: ninja's)
#   TEZRA_FUZZ_JOBS   targets run at once (default: the number of cores, at most 8)
#   TEZRA_FUZZ_OUT    where corpora, findings and logs go (default <build>/fuzz-runs)
#   TEZRA_FUZZ_CLOCK  "wall" (default) or "cpu": SECONDS of the target's own
#                     CPU time, for a machine that others share
#   TEZRA_FUZZ_UNITY  1: a new build folder compiles each module in batches of
#                     sources (a unity build); by default one unit per source
#   TEZRA_FUZZ_TIMEOUT  seconds after which one input stops the run (default 1);
#                     on a busy machine a larger one lets the run go on, and
#                     every input slower than one second is still kept
#   TEZRA_FUZZ_REMOVE 1: link the targets a batch at a time (the next batch
#                     while one runs) and remove each program after its run,
#                     so that the folder never holds them all (scripts/test.sh
#                     sets it: the sanitizer folder's targets take 7 GB)
# An input found slow (over one second) is run again on its own; only if it
# is slow then too is it a finding (on a busy machine the first reading may
# be the machine's, not the input's).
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
clock=${TEZRA_FUZZ_CLOCK:-wall}
timeout=${TEZRA_FUZZ_TIMEOUT:-1}

unity=(-DTEZRA_UNITY=OFF)
[ "${TEZRA_FUZZ_UNITY:-0}" != 1 ] || unity=(-DTEZRA_UNITY=ON)
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTEZRA_BUILD_FUZZ=ON -DTEZRA_BUILD_TESTS=OFF -DTEZRA_BUILD_BENCH=OFF "${unity[@]}" >/dev/null
fi
remove=${TEZRA_FUZZ_REMOVE:-0}
[ "$remove" = 1 ] || cmake --build "$build" ${TEZRA_JOBS:+-j "$TEZRA_JOBS"} --target fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

run_one() {
  local name=$1 dir="$out/$1"
  mkdir -p "$dir/corpus" "$dir/findings"
  rm -f "$dir/findings"/* "$dir/notes"
  local status=0 TIMEFORMAT='%U %S'
  local limit=(-max_total_time="$seconds")
  [ "$clock" = cpu ] && limit=()
  { time fuzz_for "$build/fuzz/fuzz_$name" "${limit[@]}" -timeout="$timeout" -report_slow_units=1 \
      -rss_limit_mb=2048 -malloc_limit_mb=256 -print_final_stats=1 -artifact_prefix="$dir/findings/" \
      "$dir/corpus" "$root/fuzz/corpus/$name" >"$dir/log" 2>&1 || status=$?; } 2>"$dir/cpu"
  local found="" input
  for input in "$dir/findings"/*; do
    [ -e "$input" ] || continue
    case "$(basename "$input")" in
      slow-unit-*|timeout-*)
        if "$build/fuzz/fuzz_$name" -timeout=1 -rss_limit_mb=2048 -malloc_limit_mb=256 "$input" \
            >>"$dir/recheck.log" 2>&1; then
          echo "note $name: $input was slow only while the machine was busy" >>"$dir/notes"
          # The run stopped at that input (libFuzzer's time-out exit code).
          case "$(basename "$input")" in timeout-*) [ "$status" -eq 70 ] && status=0 ;; esac
          continue
        fi ;;
    esac
    found=$input
  done
  if [ "$status" -ne 0 ] || [ -n "$found" ]; then
    echo "FINDING in $name: ${found:-no input written (exit $status)}; log: $dir/log"
    return 1
  fi
  local rate cov
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log")
  cov=$(grep -o 'cov: [0-9]*' "$dir/log" | tail -1)
  local cpu
  cpu=$(awk '{printf "%.0f", $1 + $2}' "$dir/cpu")
  echo "ok $name: ${rate:-?} execs/s, ${cov:-cov: ?}, ${cpu} s of CPU"
  [ -f "$dir/notes" ] && cat "$dir/notes"
  return 0
}
# Runs the fuzzer; with the CPU clock, interrupts it (it then writes its
# final statistics and exits with 72) once its CPU time reaches SECONDS.
fuzz_for() {
  if [ "$clock" != cpu ]; then "$@"; return; fi
  "$@" &
  local pid=$! ticks budget=$(( seconds * $(getconf CLK_TCK) ))
  while kill -0 "$pid" 2>/dev/null; do
    ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)
    [ "${ticks:-0}" -ge "$budget" ] && kill -INT "$pid" 2>/dev/null
    sleep 2
  done
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 72 ] && status=0
  return "$status"
}
export -f run_one fuzz_for
export build out seconds root clock timeout

run_all() { printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}; }
# build_batch FIRST: links the batch of targets that starts at index FIRST.
build_batch() {
  local batch=("${targets[@]:$1:$jobs}")
  [ ${#batch[@]} -gt 0 ] || return 0
  cmake --build "$build" ${TEZRA_JOBS:+-j "$TEZRA_JOBS"} --target "${batch[@]/#/fuzz_}" >"$out.build.log" 2>&1 ||
    { cat "$out.build.log" >&2; return 1; }
}
mkdir -p "$out"
if [ "$remove" != 1 ]; then
  run_all "${targets[@]}" | tee "$out.summary" || true
else
  : >"$out.summary"
  build_batch 0
  for ((first = 0; first < ${#targets[@]}; first += jobs)); do
    build_batch $((first + jobs)) &
    next=$!
    run_all "${targets[@]:$first:$jobs}" | tee -a "$out.summary" || true
    status=0
    wait "$next" || status=$?
    for name in "${targets[@]:$first:$jobs}"; do rm -f "$build/fuzz/fuzz_$name"; done
    [ "$status" -eq 0 ] || { echo "fuzzing: a batch of targets did not build" >&2; exit 1; }
  done
fi
if grep -q '^FINDING' "$out.summary"; then
  echo "fuzzing found faults (inputs above)" >&2
  exit 1
fi
echo "fuzzing: ${#targets[@]} targets, ${seconds} s each, no finding"
