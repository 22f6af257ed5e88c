#!/usr/bin/env bash
# Sets up, builds and runs the client. Arguments go to tezra (see tezra --help).
# The set-up and the build report their progress on standard error (a first
# build takes minutes); standard output is the client's own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" >&2
echo "run.sh: building tezra in $root/build (a first build takes several minutes)" >&2
"$root/scripts/build.sh" "$root/build" -- tezra >&2
exec "$root/build/src/app/tezra" "$@"
