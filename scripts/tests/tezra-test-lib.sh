# Shared opening of the client's script tests, sourced after `set -uo pipefail`: a data folder of
# its own for the run (TEZRA_DATA_DIR, removed on exit), a failure counter with `fail <message>`,
# and `finish <message>`, which prints the message when nothing failed and exits 1 otherwise.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export TEZRA_DATA_DIR=$data
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() {
  [ "$failures" = 0 ] && echo "$*"
  exit $((failures > 0))
}
