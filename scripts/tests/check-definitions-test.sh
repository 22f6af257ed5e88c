#!/usr/bin/env bash
# Builds small trees and shows that the definition check refuses a name defined
# twice in one namespace (however the namespace is written, an alias counting as
# a definition), naming both places; that it passes forward declarations, nested
# types of different enclosing types, specializations, function-local and
# anonymous-namespace types, and tests; that it warns about event arguments and
# records defined in two namespaces without failing; and that it fails without
# a usable ctags.
# usage: check-definitions-test.sh <path of check-definitions.py>
set -euo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

source_file() {  # source_file <tree> <path under the tree> <lines...>
  local path="$1/$2"; shift 2
  mkdir -p "$(dirname "$path")"
  printf '%s\n' "$@" >"$path"
}
expect() {  # expect <tree> <rc> <text that must appear>...
  local tree=$1 want=$2 out rc=0; shift 2
  out=$(python3 "$check" "$tree" 2>&1) || rc=$?
  if [ "$rc" != "$want" ]; then
    echo "FAIL $tree: exit $rc, expected $want"; echo "$out"; failures=$((failures + 1)); return
  fi
  for text in "$@"; do
    if ! grep -qF -- "$text" <<<"$out"; then
      echo "FAIL $tree: output lacks: $text"; echo "$out"; failures=$((failures + 1))
    fi
  done
}
expect_not() {  # expect_not <tree> <text that must not appear>
  local out
  out=$(python3 "$check" "$1" 2>&1) || true
  if grep -qF -- "$2" <<<"$out"; then
    echo "FAIL $1: output has: $2"; echo "$out"; failures=$((failures + 1))
  fi
}
sound_tree() {  # every form that is not a second definition
  source_file "$1" src/alpha/Card.h '#pragma once' '#include <cstdint>' \
    'namespace Tz::Alpha {' \
    'class Hand;' 'struct Deck;' 'enum class Suit : int32_t;' 'template <class T> struct Traits;' \
    'struct Card {' '    enum class Kind { Bird, Spell };' '    struct Slot { int32_t Index = 0; };' '};' \
    'class Hand {' '    enum class Kind { Open, Closed };' '    struct Slot { bool Empty = true; };' '};' \
    'enum class Kind { Alpha };' \
    'template <class T> struct Traits { using Type = T; };' \
    'template <class T> struct Traits<T*> { using Type = T; };' \
    'template <> struct Traits<int> { using Type = long; };' \
    '}  // namespace Tz::Alpha'
  source_file "$1" src/alpha/Hand.h '#pragma once' 'namespace Tz::Alpha {' 'class Card;' 'struct Card;' 'class Hand;' '}'
  source_file "$1" src/alpha/One.cpp 'namespace Tz::Alpha {' 'namespace {' 'struct Helper { int Value = 0; };' '}' \
    'void First() { struct Local { int A; }; }' 'void Second() { struct Local { int B; }; }' '}'
  source_file "$1" src/alpha/Two.cpp 'namespace Tz::Alpha {' 'namespace {' 'struct Helper { bool Flag = false; };' '}' '}'
  source_file "$1" src/beta/Card.h '#pragma once' 'namespace Tz::Beta {' 'struct Card { int Id = 0; };' '}'
  source_file "$1" src/alpha/tests/CardTests.cpp 'namespace Tz::Alpha {' 'struct Card {};' '}'
}

sound_tree "$tmp/sound"
expect "$tmp/sound" 0
expect_not "$tmp/sound" "defined again"

# One struct in two headers of one namespace, the namespace written two ways.
sound_tree "$tmp/twice"
source_file "$tmp/twice" src/beta/Other.h '#pragma once' '' 'namespace Tz {' 'namespace Alpha {' '' 'struct Card {' '    int Id;' '};' '}' '}'
expect "$tmp/twice" 1 "src/beta/Other.h:6: struct 'Tz::Alpha::Card' is defined again; first at src/alpha/Card.h:8"

# An alias counts: an enum and an alias of one name in one namespace.
sound_tree "$tmp/alias"
source_file "$tmp/alias" src/beta/Kinds.h '#pragma once' 'namespace Tz::Alpha {' 'using Kind = int;' '}'
expect "$tmp/alias" 1 "src/beta/Kinds.h:3: alias 'Tz::Alpha::Kind' is defined again; first at src/alpha/Card.h:16"

# A nested type counts inside its enclosing type: the same nested enum in one class
# written out in two files is refused, for the class and for the enum; a namespace-level
# enum of that name beside it is not.
sound_tree "$tmp/nested"
source_file "$tmp/nested" src/beta/Hand.h '#pragma once' 'namespace Tz::Alpha {' 'class Hand {' '    enum class Kind { Left };' '};' '}'
expect "$tmp/nested" 1 "src/beta/Hand.h:3: class 'Tz::Alpha::Hand' is defined again; first at src/alpha/Card.h:12" \
  "src/beta/Hand.h:4: enum 'Tz::Alpha::Hand::Kind' is defined again; first at src/alpha/Card.h:13"
expect_not "$tmp/nested" "'Tz::Alpha::Kind' is defined again"

# Two files at namespace scope of a source (no anonymous namespace) clash too.
sound_tree "$tmp/sources"
source_file "$tmp/sources" src/alpha/Three.cpp 'namespace Tz::Alpha {' 'using Clock = long;' '}'
source_file "$tmp/sources" src/alpha/Four.cpp 'namespace Tz::Alpha {' 'using Clock = long;' '}'
expect "$tmp/sources" 1 "src/alpha/Three.cpp:2: alias 'Tz::Alpha::Clock' is defined again; first at src/alpha/Four.cpp:2"

# Event arguments and records of one name in two namespaces are listed, and pass.
sound_tree "$tmp/warn"
source_file "$tmp/warn" src/alpha/Events.h '#pragma once' 'namespace Tz::Alpha {' \
  'struct ToggledEventArgs { bool Enabled = false; };' \
  'struct Wallet {' '    int Coins = 0;' '    template <class V, class Self> static void JsonFields(V& v, Self& s) { v("Coins", s.Coins); }' '};' \
  'struct Color { float R = 0; template <class V, class Self> static void JsonFields(V& v, Self& s) { v("R", s.R); } };' '}'
source_file "$tmp/warn" src/beta/Events.h '#pragma once' 'namespace Tz::Beta {' \
  'struct ToggledEventArgs { bool Enabled = false; };' \
  'struct Wallet {' '    int Coins = 0;' '    template <class V, class Self> static void JsonFields(V& v, Self& s);' '};' \
  'struct Color { float R = 0; };' 'using Hand = Alpha::Hand;' '}'
expect "$tmp/warn" 0 \
  "warning: event argument type 'ToggledEventArgs' is defined in 2 namespaces: Tz::Alpha (src/alpha/Events.h:3), Tz::Beta (src/beta/Events.h:3)" \
  "warning: record type 'Wallet' is defined in 2 namespaces: Tz::Alpha (src/alpha/Events.h:4), Tz::Beta (src/beta/Events.h:4)"
expect_not "$tmp/warn" "'Color'"
expect_not "$tmp/warn" "'Hand'"

# Without ctags the check fails; it never passes a tree it could not read.
mkdir -p "$tmp/bin"
ln -s "$(python3 -c 'import sys; print(sys.executable)')" "$tmp/bin/python3"
out=$(PATH="$tmp/bin" "$tmp/bin/python3" "$check" "$tmp/twice" 2>&1) && rc=0 || rc=$?
if [ "$rc" != 2 ] || ! grep -qF "ctags is not installed" <<<"$out"; then
  echo "FAIL without ctags: exit $rc"; echo "$out"; failures=$((failures + 1))
fi

if [ "$failures" -gt 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "definition check: all cases behave"
