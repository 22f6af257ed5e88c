#!/usr/bin/env bash
# Builds small trees and shows that the layer check refuses an include that
# climbs, an include its module does not declare and a cycle of declared uses,
# naming the file, the line and both modules; that the declarations follow the architecture
# page's layer rows; that it passes a sound tree; and
# that --list prints the DEPS rows and the ports by owner without checking.
# usage: check-layers-test.sh <path of check-layers.py>
set -euo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

module() {  # module <tree> <name> <cmake arguments after the name>
  mkdir -p "$1/src/$2"
  echo "tezra_module($2 $3)" >"$1/src/$2/CMakeLists.txt"
}
source_file() {  # source_file <tree> <path under src> <lines...>
  local path="$1/src/$2"; shift 2
  mkdir -p "$(dirname "$path")"
  printf '%s\n' "$@" >"$path"
}
sound_tree() {  # the base layers and two feature modules, all in order
  module "$1" runtime ""
  module "$1" commons "DEPS runtime"
  module "$1" bootstrap "DEPS commons runtime"
  module "$1" alpha "DEPS bootstrap runtime"
  module "$1" beta "DEPS alpha bootstrap"
  source_file "$1" runtime/Text.h '#pragma once'
  source_file "$1" commons/Files.h '#pragma once' '#include "runtime/Text.h"'
  source_file "$1" bootstrap/Start.cpp '#include "commons/Files.h"' '#include <vector>'
  source_file "$1" alpha/Alpha.cpp '#include "bootstrap/Start.h"' '#include "alpha/Own.h"'
  source_file "$1" beta/Beta.cpp '#include "alpha/Alpha.h"' '#include "nlohmann/json.hpp"'
}
expect() {  # expect [--list] <tree> <rc> <text that must appear>...
  local option=() tree want out rc=0
  if [ "$1" = --list ]; then option=(--list); shift; fi
  tree=$1 want=$2; shift 2
  out=$(python3 "$check" "${option[@]}" "$tree" 2>&1) || rc=$?
  if [ "$rc" != "$want" ]; then
    echo "FAIL $tree: exit $rc, expected $want"; echo "$out"; failures=$((failures + 1)); return
  fi
  for text in "$@"; do
    if [[ "$out" != *"$text"* ]]; then
      echo "FAIL $tree: output lacks: $text"; echo "$out"; failures=$((failures + 1))
    fi
  done
}

sound_tree "$tmp/sound"
expect "$tmp/sound" 0

# commons includes bootstrap on its third line.
sound_tree "$tmp/climb"
source_file "$tmp/climb" commons/Cache.cpp '#include "commons/Files.h"' '' '#include "bootstrap/Start.h"'
expect "$tmp/climb" 1 "src/commons/Cache.cpp:3: module 'commons' includes module 'bootstrap'"

# Declaring the climbing use makes a cycle, and is refused as climbing too.
sound_tree "$tmp/declared-climb"
module "$tmp/declared-climb" commons "DEPS runtime bootstrap"
expect "$tmp/declared-climb" 1 "'commons' declares 'bootstrap', which is not below it" \
  "declared uses form a cycle: bootstrap -> commons -> bootstrap"

# A test file may use the module's TEST_DEPS, a library file may not.
sound_tree "$tmp/tests"
module "$tmp/tests" alpha "DEPS bootstrap runtime TEST_DEPS commons"
source_file "$tmp/tests" alpha/tests/AlphaTests.cpp '#include "commons/Files.h"'
expect "$tmp/tests" 0
source_file "$tmp/tests" alpha/Alpha.cpp '#include "commons/Files.h"'
expect "$tmp/tests" 1 "src/alpha/Alpha.cpp:1: module 'alpha' includes module 'commons'"

# A module's fakes (its testing/ folder) serve tests only: its own tests, another module's
# tests that name <owner>_testing in their TEST_DEPS, and no library file.
sound_tree "$tmp/fakes"
module "$tmp/fakes" beta "DEPS alpha bootstrap TEST_DEPS alpha_testing"
source_file "$tmp/fakes" alpha/testing/FakeClock.h '#pragma once' '#include "alpha/Alpha.h"'
source_file "$tmp/fakes" alpha/tests/AlphaTests.cpp '#include "alpha/testing/FakeClock.h"'
source_file "$tmp/fakes" beta/tests/BetaTests.cpp '#include "alpha/testing/FakeClock.h"'
expect "$tmp/fakes" 0
module "$tmp/fakes" beta "DEPS alpha bootstrap"
expect "$tmp/fakes" 1 "src/beta/tests/BetaTests.cpp:1: module 'beta' includes the fakes of module 'alpha', which its TEST_DEPS do not name ('alpha_testing')"
module "$tmp/fakes" beta "DEPS alpha bootstrap TEST_DEPS alpha_testing"
source_file "$tmp/fakes" beta/Beta.cpp '#include "alpha/testing/FakeClock.h"'
expect "$tmp/fakes" 1 "src/beta/Beta.cpp:1: 'beta' includes the fakes 'alpha/testing/', which only files under tests/ or testing/ may use"
# The fakes themselves use their module's DEPS, not its TEST_DEPS.
rm "$tmp/fakes/src/beta/Beta.cpp"
module "$tmp/fakes" alpha "DEPS bootstrap runtime TEST_DEPS commons"
source_file "$tmp/fakes" alpha/testing/FakeFiles.h '#pragma once' '#include "commons/Files.h"'
expect "$tmp/fakes" 1 "src/alpha/testing/FakeFiles.h:2: module 'alpha' includes module 'commons', which its DEPS do not declare"

# Reaching a module through a declared one is not enough: beta names bootstrap
# and alpha, and includes runtime, which only those declare.
sound_tree "$tmp/indirect"
source_file "$tmp/indirect" beta/Beta.h '#pragma once' '#include <string>' '#include "runtime/Text.h"'
expect "$tmp/indirect" 1 "src/beta/Beta.h:3: module 'beta' includes module 'runtime'"

# Two feature modules that use each other.
sound_tree "$tmp/cycle"
module "$tmp/cycle" alpha "DEPS bootstrap runtime beta"
source_file "$tmp/cycle" alpha/Alpha.cpp '#include "beta/Beta.h"'
expect "$tmp/cycle" 1 "declared uses form a cycle: alpha -> beta -> alpha"

# A folder without its declaration.
sound_tree "$tmp/undeclared"
mkdir -p "$tmp/undeclared/src/gamma"
expect "$tmp/undeclared" 1 "src/gamma/: no CMakeLists.txt declares this module"

# A detail/ folder is private to its module, even to a module that declares it;
# the module itself uses it freely.
sound_tree "$tmp/detail"
source_file "$tmp/detail" commons/detail/Cache.h '#pragma once' '#include "runtime/detail/Pool.h"'
source_file "$tmp/detail" runtime/Pool.cpp '#include "runtime/detail/Pool.h"'
expect "$tmp/detail" 1 "src/commons/detail/Cache.h:2: 'commons' includes 'runtime/detail/Pool.h', which is private to module 'runtime'"
source_file "$tmp/detail" commons/detail/Cache.h '#pragma once'
expect "$tmp/detail" 0

# The test support is for tests only.
sound_tree "$tmp/testing"
source_file "$tmp/testing" testing/ExpectLoggedErrors.h '#pragma once' '#include "runtime/Text.h"'
source_file "$tmp/testing" alpha/tests/AlphaTests.cpp '#include "testing/ExpectLoggedErrors.h"'
expect "$tmp/testing" 0
source_file "$tmp/testing" alpha/Alpha.cpp '#include "testing/ExpectLoggedErrors.h"'
expect "$tmp/testing" 1 "src/alpha/Alpha.cpp:1: 'alpha' includes the test support 'testing/'"

# The architecture page's layer rows order the feature modules: beta uses alpha, so alpha must
# stand below it (a lower row, or earlier in the same row); each feature module stands in one row.
layer_rows() {  # layer_rows <tree> <row lines, top down, each after four spaces>...
  local tree=$1; shift
  mkdir -p "$tree/docs"
  { printf '# Architecture\n\n## Layers\n\n```\n  feature modules, top row highest:\n'
    printf '    %s\n' "$@"
    printf '```\n\n## Next\n\n    beta  alpha\n'; } >"$tree/docs/ARCHITECTURE.md"
}
sound_tree "$tmp/rows"
layer_rows "$tmp/rows" "beta                 the upper row" "alpha"
expect "$tmp/rows" 0
layer_rows "$tmp/rows" "alpha  beta          one row, alpha first"
expect "$tmp/rows" 0
layer_rows "$tmp/rows" "beta  alpha"
expect "$tmp/rows" 1 "src/beta/CMakeLists.txt: 'beta' declares 'alpha', which the layer rows of docs/ARCHITECTURE.md do not put below it"
layer_rows "$tmp/rows" "alpha" "beta"
expect "$tmp/rows" 1 "'beta' declares 'alpha', which the layer rows"
layer_rows "$tmp/rows" "beta"
expect "$tmp/rows" 1 "docs/ARCHITECTURE.md: feature module 'alpha' stands in no layer row"
layer_rows "$tmp/rows" "beta" "alpha" "alpha"
expect "$tmp/rows" 1 "feature module 'alpha' stands in two layer rows"

# The listing: every DEPS row with its TEST_DEPS, and each ports/<owner>/ folder under its
# owner with its headers (tests/ folders are not ports); a climbing include is not its concern,
# a folder without its declaration is.
sound_tree "$tmp/list"
module "$tmp/list" alpha "DEPS bootstrap runtime TEST_DEPS commons"
source_file "$tmp/list" bootstrap/ports/beta/Hook.h '#pragma once'
source_file "$tmp/list" bootstrap/ports/beta/Wait.h '#pragma once'
source_file "$tmp/list" alpha/ports/beta/Reads.h '#pragma once'
source_file "$tmp/list" alpha/tests/ports/beta/FakeReads.h "#pragma once"
source_file "$tmp/list" commons/Cache.cpp '#include "bootstrap/Start.h"'
expect --list "$tmp/list" 0 "  commons: runtime" "  alpha: bootstrap runtime  (TEST_DEPS: commons)" \
  "  beta: alpha bootstrap" "  beta:
    alpha/ports/beta/: Reads.h
    bootstrap/ports/beta/: Hook.h Wait.h"
if python3 "$check" --list "$tmp/list" | grep -q FakeReads; then
  echo "FAIL $tmp/list: a tests/ folder is listed as a port"; failures=$((failures + 1))
fi
mkdir -p "$tmp/list/src/gamma"
expect --list "$tmp/list" 1 "src/gamma/: no CMakeLists.txt declares this module"

if [ "$failures" -gt 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "layer check: all cases behave"
