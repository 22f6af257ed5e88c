#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the sources of the given
# modules, or of every module, with the compile commands of a build folder.
# usage: scripts/tidy.sh [-b <build-dir>] [-j <jobs>] [--tests] [module...]
#   -b      the build folder (default: build); it must have been configured
#   --tests take the modules' test sources too
# Prints each finding once ("file:line:col: warning: ... [check]"), then the
# count per check and module; exits 1 when there is a finding.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"; jobs=$(nproc); tests=0; modules=()
while [ $# -gt 0 ]; do
  case "$1" in
    -b) build=$(cd "$2" && pwd); shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    --tests) tests=1; shift ;;
    *) modules+=("$1"); shift ;;
  esac
done
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json (run scripts/build.sh $build first)" >&2; exit 2; }
if [ ${#modules[@]} -eq 0 ]; then
  pattern="$root/src/"
else
  pattern="$root/src/($(IFS='|'; echo "${modules[*]}"))/"
fi
files=$(python3 - "$build/compile_commands.json" "$pattern" "$tests" <<'PY'
import json, re, sys
entries = json.load(open(sys.argv[1]))
pattern = re.compile(sys.argv[2])
for entry in entries:
    name = entry["file"]
    if not pattern.match(name): continue
    if sys.argv[3] != "1" and re.search(r"/tests/", name): continue
    print(name)
PY
)
[ -n "$files" ] || { echo "tidy: no sources match" >&2; exit 2; }
out=$(mktemp); trap 'rm -f "$out"' EXIT
# The compile commands are gcc's; clang-tidy is told to pass over gcc-only flags.
echo "$files" | xargs -P "$jobs" -n 4 clang-tidy -p "$build" --quiet \
    --extra-arg=-Wno-unknown-warning-option --extra-arg=-Wno-error 2>/dev/null |
  grep -E '^/.*: warning: .*\[[a-z0-9.,-]+\]$' > "$out" || true
sort -u "$out" | sed "s|^$root/||" > "$out.sorted"; mv "$out.sorted" "$out"
cat "$out"
count=$(wc -l < "$out")
if [ "$count" -gt 0 ]; then
  echo
  echo "findings per check and module:"
  sed -E 's|^src/([^/]+)/.*\[([^]]+)\]$|\1 \2|' "$out" | sort | uniq -c | sort -rn
  exit 1
fi
echo "tidy: no findings"
