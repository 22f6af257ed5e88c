#!/usr/bin/env bash
# Checks the module layers, then sets up, builds and runs the whole test
# suite; then runs the runtime and engine tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer
# (set TEZRA_SKIP_SANITIZE=1 to skip that second pass).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/deps.sh"

# Every module includes only what it declares, and the declarations go down.
python3 "$root/scripts/check-layers.py"

"$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" -j"$jobs" --output-on-failure

if [ "${TEZRA_SKIP_SANITIZE:-0}" != 1 ]; then
  san="$root/build-sanitize"
  [ -f "$san/build.ninja" ] || cmake -S "$root" -B "$san" -G Ninja \
      -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
      -DTEZRA_SANITIZE=address,undefined -DTEZRA_BUILD_BENCH=OFF >/dev/null
  cmake --build "$san" --target runtime_tests engine_tests
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$san" -j"$jobs" --output-on-failure -L '^(runtime|engine)$'
fi
