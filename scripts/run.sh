#!/usr/bin/env bash
# Sets up, builds and runs the client. Arguments go to tezra (see tezra --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build" -- tezra >/dev/null
exec "$root/build/src/app/tezra" "$@"
