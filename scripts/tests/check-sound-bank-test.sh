#!/usr/bin/env bash
# Builds a small tree and shows that the sound-bank check passes when the bank holds every event
# the sources post (a literal in the audio module, a literal on a posting line and a sound constant
# elsewhere, a tail of a name built from a prefix, a bird's sound path with each suffix), and
# refuses, naming the event and where it comes from, each one the bank lacks; that a literal in a
# comment, a header name and the tests' sources are left out.
# usage: check-sound-bank-test.sh <path of check-sound-bank.py>
set -euo pipefail
script=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

put() {  # put <path under the tree> <lines...>
  local path="$tmp/$1"; shift
  mkdir -p "$(dirname "$path")"
  printf '%s\n' "$@" >"$path"
}
expect() {  # expect <what> <pattern> <text>
  if ! grep -qE -- "$2" <<<"$3"; then echo "FAIL: $1"; failures=$((failures + 1)); fi
}
expect_not() {
  if grep -qE -- "$2" <<<"$3"; then echo "FAIL: $1"; failures=$((failures + 1)); fi
}
bank() {  # bank <event names...>: the bank holding those events
  local events="" name
  for name in "$@"; do events+="${events:+, }\"$name\": 1.0"; done
  put assets/Audio/SoundBank.json "{\"events\": {$events}}"
}

put src/audio/handlers/Misc.cpp \
  '#include "audio/handlers/Misc.h"' \
  'constexpr const char* kLoop = "Misc/Loop";' \
  'void Post() {' \
  '    manager.PostEvent(slime ? "Misc/Slide" : "Misc/Roll", object);' \
  '    add("Grubling/Laugh");  // played as "Animations/" + key' \
  '    // manager.PostEvent("Misc/Commented");' \
  '}'
put src/saga/Map.cpp \
  'constexpr const char* kChimeSound = "Map/Chime";' \
  'constexpr const char* kTemplate = "UI/MapPopup";' \
  'void Show() { Audio::AudioManagerPort::PostEvent("Map/Open"); Load("UI/MapScreen"); }'
put src/audio/tests/MiscTests.cpp 'manager.PostEvent("Misc/OnlyInTests");'
put assets/Birds/Red.json '{"name": "Red", "components": [{"type": "Shootable", "fields": {"m_soundEventPath": "Birds/Red/"}}]}'
everything=(Misc/Loop Misc/Slide Misc/Roll Animations/Grubling/Laugh Map/Chime Map/Open
  Birds/Red/Load Birds/Red/Stretch Birds/Red/Release Birds/Red/Impact Birds/Red/Death Birds/Red/StopScreaming)

bank "${everything[@]}"
if ! report=$(python3 "$script" "$tmp"); then echo "FAIL: a bank with every event is refused: $report"; failures=$((failures + 1)); fi

for lacking in "${everything[@]}"; do
  kept=()
  for name in "${everything[@]}"; do [ "$name" = "$lacking" ] || kept+=("$name"); done
  bank "${kept[@]}"
  if report=$(python3 "$script" "$tmp"); then
    echo "FAIL: a bank without $lacking passes"; failures=$((failures + 1))
  fi
  expect "$lacking is named" "${lacking#Animations/}\$" "$report"
done
expect "the bird's file is named" '^not in assets/Audio/SoundBank.json: assets/Birds/Red.json: Birds/Red/StopScreaming$' "$report"

bank Misc/Loop
report=$(python3 "$script" "$tmp" || true)
expect "the place of a literal is named" 'src/audio/handlers/Misc.cpp:4: Misc/Slide$' "$report"
expect "a sound constant elsewhere" 'src/saga/Map.cpp:1: Map/Chime$' "$report"
expect_not "a commented literal" 'Misc/Commented' "$report"
expect_not "a header name" 'audio/handlers/Misc.h' "$report"
expect_not "a template" 'UI/Map' "$report"
expect_not "the tests' sources" 'OnlyInTests' "$report"

[ "$failures" -eq 0 ] && echo "check-sound-bank-test: ok"
exit "$failures"
