#!/usr/bin/env bash
# Follows the "Adding a screen" recipe of docs/ARCHITECTURE.md in a copy of the UI tests' resources:
# writes the new screen's template from a neighbour's, maps it with scripts/add-screen.py, and has
# the UI tests open the screen by its type (ScreenRecipeTests); shows the script refusing a type
# mapped already, a missing template and a malformed name, each leaving the file as it was, and
# listing the shipped configuration.
# usage: add-screen-test.sh <path of add-screen.py> <ui_tests program>
set -euo pipefail
script=$1 tests=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cp -r "$root/src/ui/tests/resources" "$tmp/assets"
# The template: a copy of a neighbour's, its name and component changed.
sed -e 's/"PopupA"/"ScreenRecipeTestsScreen"/g' "$tmp/assets/UI/PopupA.json" >"$tmp/assets/UI/ScreenRecipeTestsScreen.json"
grep -q '"type": "ScreenRecipeTestsScreen"' "$tmp/assets/UI/ScreenRecipeTestsScreen.json" ||
  fail "the template copy names no ScreenRecipeTestsScreen component"

name=Brask.Tezra.UI.Tests.ScreenRecipeTestsScreen
before=$(cat "$tmp/assets/UIConfigurations.json")
python3 "$script" "$name" UI/ScreenRecipeTestsScreen --assets "$tmp/assets" >/dev/null || fail "the mapping was refused"
python3 "$script" --list --assets "$tmp/assets" | grep -qx "$name -> UI/ScreenRecipeTestsScreen" ||
  fail "the listing lacks the new mapping"
# The other entries keep their bytes: the new file is the old one with one key and one value more.
python3 - "$tmp/assets/UIConfigurations.json" "$before" <<'PY' || fail "the other entries changed"
import json, sys
new, old = json.load(open(sys.argv[1])), json.loads(sys.argv[2])
n, o = new["SerializedTemplateMap"], old["SerializedTemplateMap"]
assert n["m_keys"][:-1] == o["m_keys"] and n["m_values"][:-1] == o["m_values"]
assert len(n["m_keys"]) == len(o["m_keys"]) + 1
PY

# The screen opens by its type and closes by the back key.
if ! TEZRA_SCREEN_RECIPE_ROOT="$tmp/assets" "$tests" --gtest_filter='ScreenRecipeTests.*' >"$tmp/run.log" 2>&1; then
  cat "$tmp/run.log"; fail "the UI tests did not open the added screen"
elif grep -q '\[  SKIPPED \]' "$tmp/run.log" || ! grep -q '\[  PASSED  \] 1 test' "$tmp/run.log"; then
  cat "$tmp/run.log"; fail "the recipe's UI test did not run"
fi

# Refusals leave the file as it was.
mapped=$(cat "$tmp/assets/UIConfigurations.json")
refuse() {  # refuse <text the refusal says> <arguments...>
  local want=$1 out rc=0; shift
  out=$(python3 "$script" "$@" --assets "$tmp/assets" 2>&1) || rc=$?
  [ "$rc" = 1 ] || fail "'$*' exited $rc, expected 1"
  [[ "$out" == *"$want"* ]] || fail "'$*' said: $out"
  [ "$(cat "$tmp/assets/UIConfigurations.json")" = "$mapped" ] || fail "'$*' changed the configuration"
}
refuse "is mapped already, to UI/ScreenRecipeTestsScreen" "$name" UI/ScreenRecipeTestsScreen
refuse "does not exist under" Brask.Tezra.UI.Tests.Other UI/Other
refuse "is not a type's full name" "Brask::Tezra::UI::Other" UI/PopupA
refuse "is not a resource path" Brask.Tezra.UI.Tests.Other UI/PopupA.json

# The shipped configuration reads: its first entry is the tutorial toolkit's.
shipped=$(python3 "$script" --list) || fail "the shipped configuration does not list"
[[ "${shipped%%$'\n'*}" == *" -> UI/Tutorials/TutorialToolkit" ]] || fail "the shipped listing starts: ${shipped%%$'\n'*}"
# A reader that stops early is no failure of the listing.
python3 "$script" --list 2>"$tmp/pipe.err" | head -n 1 >/dev/null
[ "${PIPESTATUS[0]}" = 0 ] && [ ! -s "$tmp/pipe.err" ] || fail "a listing read by head failed: $(cat "$tmp/pipe.err")"

if [ "$failures" -gt 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "add-screen: the recipe's screen opens; refusals leave the configuration untouched"
