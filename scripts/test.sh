#!/usr/bin/env bash
# Checks the module layers, the docs' links and the formatting, then sets up, builds and runs the
# whole test suite; then
# - checks that every header compiles on its own and after a header of
#   another module (scripts/check-headers.py, the CTest label "headers"),
# - runs every benchmark program once with the least time, failing on a
#   benchmark error or an error line it logs (scripts/bench-check.sh; the
#   figures are not kept),
# - runs every module's tests again under AddressSanitizer and
#   UndefinedBehaviorSanitizer (TEZRA_SKIP_SANITIZE=1 skips it); it refuses to
#   start, with one line, when a tool it relies on is missing,
# - runs the tests of the task machinery, the dispatcher, the worker pool,
#   cancellation and the HTTP transport under ThreadSanitizer
#   (TEZRA_SKIP_TSAN=1 skips it),
# - runs every fuzz target for TEZRA_FUZZ_SECONDS (default 10) each
#   (TEZRA_SKIP_FUZZ=1 skips it).
# Each extra pass builds in a folder of its own through ccache: the sanitizer
# pass with clang in build-sanitize, which also holds the fuzz targets (a run
# with TEZRA_SKIP_SANITIZE=1 builds them in build-fuzz), and the thread pass in
# build-tsan. The sanitizer builds keep line tables only (-g1): reports still
# name file and line, and the folders need far less disk.
# TEZRA_JOBS sets the jobs of every build and test stage (default: the number
# of cores). The run ends with the wall time of each stage, also when one fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${TEZRA_JOBS:-$(nproc)}
export TEZRA_JOBS=$jobs

# stage NAME COMMAND...: runs one stage and notes its wall time for the summary.
stage_times=()
stage() {
  local name=$1 start=$SECONDS status=0
  shift
  "$@" || status=$?
  stage_times+=("$(printf '%-22s %6d s%s' "$name" $((SECONDS - start)) "$([ "$status" -eq 0 ] || echo "  (failed, exit $status)")")")
  return "$status"
}
stage_summary() {
  local status=$?
  [ ${#stage_times[@]} -gt 0 ] || return "$status"
  echo "--- stage wall times ---"
  printf '%s\n' "${stage_times[@]}"
  return "$status"
}
trap stage_summary EXIT

stage deps "$root/scripts/deps.sh"

# Every module includes only what it declares, and the declarations go down.
stage layers python3 "$root/scripts/check-layers.py"
# --- definition check: no name is defined twice in one namespace (read with ctags); event
# arguments and records defined in two namespaces are listed as warnings to review ---
stage definitions python3 "$root/scripts/check-definitions.py"
stage definitions-test bash "$root/scripts/tests/check-definitions-test.sh" "$root/scripts/check-definitions.py"
# Every service the product reads has a provider, and no stand-in is bound where its owner belongs.
stage services python3 "$root/scripts/check-services.py"
stage services-test bash "$root/scripts/tests/check-services-test.sh" "$root/scripts/check-services.py"
# The docs' relative links resolve and every module folder has its README.md.
stage docs bash "$root/scripts/tests/docs-links-test.sh" "$root"
# Every source is formatted with .clang-format.
stage format "$root/scripts/format.sh" --check

stage build "$root/scripts/build.sh" "$root/build"
stage tests ctest --test-dir "$root/build" -j"$jobs" --output-on-failure -LE '^headers$'

# --- benchmark check: every benchmark program runs once, with the least time (no figures kept) ---
stage benchmarks "$root/scripts/bench-check.sh" "$root/build"

# --- header check: every header under src/ compiles on its own and after another module's ---
# One generated unit per header, built with the build's flags through its object cache.
stage headers python3 "$root/scripts/check-headers.py" "$root/build" -j "$jobs"

# The sanitizer folder compiles each library and test program in batches of its sources (a unity
# build, TEZRA_UNITY: the headers are read once per batch) and gives the libraries the common
# standard headers precompiled (TEZRA_LIBRARY_PCH). A program that links one source of a
# library's batch links the whole batch, so every function and datum gets a section of its own
# and the linker keeps only what the program reaches (--gc-sections); what the batches' global
# initialisers reach stays in, so the folder takes about 31 GB instead of 17, for a fifth less
# summed compile time (docs/CONTRIBUTING.md). TEZRA_SANITIZE_UNITY=0 keeps the libraries one
# unit per source (the test programs stay batched, TEZRA_UNITY_TESTS); a folder set up the other
# way is set up again. The plain build keeps its libraries one unit per source with no precompiled
# header, so a library source that misses an include fails there; its test programs compile in
# batches of three (eight here).
# (cmake/TezraModule.cmake: tezra_no_unity, TEZRA_UNITY_PENDING.)
unity=ON
[ "${TEZRA_SANITIZE_UNITY:-1}" != 0 ] || unity=OFF

# sanitizer_tools: whether the tools the sanitizer pass relies on are there (scripts/deps.sh
# installs them); one line on standard error for the first one missing. The symbolizer matters
# most: without it the leak reports' frames are bare addresses, and the leak exceptions of
# scripts/lsan.supp, which name functions, match nothing. It exports the symbolizer's path
# (ASAN_SYMBOLIZER_PATH, when not set already) for the test programs.
sanitizer_tools() {
  local missing="" major symbolizer lib
  if ! command -v clang++ >/dev/null; then
    missing="clang++ (Debian package clang)"
  else
    major=$(clang++ -dumpversion | cut -d. -f1)
    for lib in asan ubsan_standalone fuzzer; do
      [[ $(clang++ -print-file-name="libclang_rt.$lib-$(uname -m).a") == /* ]] ||
        { missing="clang's $lib runtime (Debian package libclang-rt-$major-dev)"; break; }
    done
    if [ -z "$missing" ] && [ "$unity" = ON ] && ! command -v ld.lld >/dev/null; then
      missing="ld.lld (Debian package lld)"
    fi
    if [ -z "$missing" ]; then
      if [ -n "${ASAN_SYMBOLIZER_PATH:-}" ]; then
        [ -x "$ASAN_SYMBOLIZER_PATH" ] || missing="llvm-symbolizer at ASAN_SYMBOLIZER_PATH=$ASAN_SYMBOLIZER_PATH"
      else
        symbolizer=$(command -v llvm-symbolizer || command -v "llvm-symbolizer-$major" ||
          { [ -x "/usr/lib/llvm-$major/bin/llvm-symbolizer" ] && echo "/usr/lib/llvm-$major/bin/llvm-symbolizer"; }) ||
          missing="llvm-symbolizer (Debian package llvm-$major)"
        [ -n "$missing" ] || export ASAN_SYMBOLIZER_PATH=$symbolizer
      fi
    fi
  fi
  [ -z "$missing" ] && return 0
  echo "sanitizer pass: not started: $missing is missing; scripts/deps.sh installs it" >&2
  return 1
}

# --- sanitizer pass: every module's tests under ASan and UBSan ---
if [ "${TEZRA_SKIP_SANITIZE:-0}" != 1 ]; then
  stage sanitizer-tools sanitizer_tools
  san="$root/build-sanitize"
  # clang, and the fuzz targets in the same folder: the libraries carry the fuzzer's coverage,
  # so the fuzz stage below links its programs from the objects the tests use. A folder set up
  # otherwise (by an older script: g++, no fuzz targets) is set up anew.
  if [ -f "$san/CMakeCache.txt" ] && ! grep -q '^TEZRA_UNITY_TESTS:BOOL=ON$' "$san/CMakeCache.txt"; then
    rm -rf "$san"
  fi
  if [ -f "$san/CMakeCache.txt" ] && { ! grep -q "^TEZRA_UNITY:BOOL=$unity\$" "$san/CMakeCache.txt" ||
      ! grep -q '^TEZRA_UNITY_TEST_BATCH_SIZE:STRING=8$' "$san/CMakeCache.txt"; }; then
    rm -f "$san/build.ninja"
  fi
  [ -f "$san/build.ninja" ] || cmake -S "$root" -B "$san" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
      -DTEZRA_SANITIZE=address,undefined -DTEZRA_BUILD_FUZZ=ON -DTEZRA_UNITY_TESTS=ON \
      -DTEZRA_UNITY_TEST_BATCH_SIZE=8 -DTEZRA_LIBRARY_PCH=ON -DTEZRA_BUILD_BENCH=OFF -DTEZRA_UNITY="$unity" >/dev/null
  stage sanitizer-build cmake --build "$san" -j"$jobs"
  # Under the sanitizers a test that starts the whole application holds about 2 GB: the pool of
  # "memory" slots (one per free gigabyte, less a reserve for the other tests) bounds how many
  # run at once, whatever the number of jobs.
  free_gb=$(awk '/^MemAvailable:/ {print int($2 / 1048576)}' /proc/meminfo)
  slots=$((free_gb > 6 ? free_gb - 4 : 2))
  printf '{"version":{"major":1,"minor":0},"local":[{"memory":[{"id":"0","slots":%d}]}]}\n' "$slots" \
    >"$san/memory-resources.json"
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1 stage sanitizer-tests ctest --test-dir "$san" -j"$jobs" --output-on-failure \
      --resource-spec-file "$san/memory-resources.json"
fi

# --- thread-sanitizer pass: the tests of the code that runs on several threads ---
if [ "${TEZRA_SKIP_TSAN:-0}" != 1 ]; then
  tsan="$root/build-tsan"
  [ -f "$tsan/build.ninja" ] || cmake -S "$root" -B "$tsan" -G Ninja \
      -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
      -DTEZRA_SANITIZE=thread -DTEZRA_BUILD_BENCH=OFF >/dev/null
  stage tsan-build cmake --build "$tsan" -j"$jobs" --target runtime_tests commons_tests server_transport_tests
  # Tasks, completion sources, contexts, delays, the main-thread dispatcher,
  # the worker pool (TaskRun), cancellation, blocking waits, and HTTP; the gateway
  # stack against the tests' server failing at the transport.
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan.supp" \
    stage tsan-tests ctest --test-dir "$tsan" -j"$jobs" --output-on-failure -L '^(runtime|commons|transport)$' \
      -R '^(Rows/)?(Task[A-Za-z]*|DefaultOnCancellationTests|Http(Transport|Client)Tests|GatewayTransportFaults)\.'
fi

# --- fuzz stage: every fuzz target for a few seconds ---
if [ "${TEZRA_SKIP_FUZZ:-0}" != 1 ]; then
  # The sanitizer pass built the fuzz targets in its folder; without it they get one of their own.
  fuzz_build=()
  [ "${TEZRA_SKIP_SANITIZE:-0}" = 1 ] || fuzz_build=(env TEZRA_FUZZ_BUILD="$root/build-sanitize" TEZRA_FUZZ_REMOVE=1)
  stage fuzz "${fuzz_build[@]}" "$root/scripts/fuzz.sh" "${TEZRA_FUZZ_SECONDS:-10}"
fi
