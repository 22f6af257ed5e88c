#!/usr/bin/env bash
# Formats C++ sources with the checkout's .clang-format.
# usage: scripts/format.sh [--check] [file...]
#   no files: every .h and .cpp under src/, bench/ and fuzz/
#   --check: change nothing; list each file that is not formatted and exit 1
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
command -v clang-format >/dev/null || { echo "format: clang-format is not installed" >&2; exit 2; }
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(cd "$root" && find src bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
  cd "$root"
fi
[ ${#files[@]} -gt 0 ] || exit 0
if [ "$check" = 1 ]; then
  # clang-format reports each unformatted place; list each file once.
  bad=$(printf '%s\0' "${files[@]}" |
        xargs -0 -P "$(nproc)" -n 50 clang-format --style=file --dry-run -Werror 2>&1 |
        grep -oE '^[^:]+:[0-9]+:[0-9]+: error: code should be clang-formatted' | cut -d: -f1 | sort -u || true)
  [ -z "$bad" ] && exit 0
  while read -r file; do echo "not formatted: $file (scripts/format.sh $file)"; done <<<"$bad"
  exit 1
fi
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 50 clang-format -i --style=file
