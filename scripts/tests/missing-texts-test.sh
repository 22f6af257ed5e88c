#!/usr/bin/env bash
# Builds a small tree and shows that the missing-texts script lists, per file, the keys a lookup
# names directly or through a named constant and the keys a template's localise component names
# when the table has no row for them; that it lists a key built at run time apart; that it leaves
# out a key with a row, a literal in a comment, a header name and the tests' sources; and that its
# check passes the kept keys that keep their rows (or are no longer named) and refuses one that
# lost its row.
# usage: missing-texts-test.sh <path of missing-texts.py>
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

put assets/Localization.csv 'KEY,English,Simplified Chinese' 'Shop-Title,Shop,商店' 'Shop-Close,Close,关闭' \
  'Shop-Sale-Banner,Sale,特卖'
put assets/UI/Shop.json '{"components": [{"type": "Widgets.Localize", "fields": {"key": "Shop-Footer"}}]}'
put src/shop/Shop.cpp \
  'static constexpr const char* kEmptyKey = "Shop-Empty";' \
  'void Show(L& localization) {' \
  '    label.SetText(localization.Get("Shop-Title"));' \
  '    label.SetText(localization.Format("Shop-Price", {price}));' \
  '    label.SetText(localization.Get(kEmptyKey));' \
  '    label.SetText(localization.Get("Shop-Tier-" + tier));' \
  '    // localization.Get("Shop-Commented")' \
  '    request.SetHeader("Content-Type", "text/plain");' \
  '    label.SetText(localization.Get("Shop-Close"));' \
  '}'
# A key in a data table: the script does not see its path to a lookup, but it has a row to keep.
put src/shop/Banners.cpp 'const Banner kBanners[] = {{"Shop-Sale-Banner", 3}};'
put src/shop/tests/ShopTests.cpp 'auto text = localization.Get("Shop-Only-In-Tests");'

report=$(python3 "$script" --root "$tmp")
expect "a direct key without a row is listed under its file" 'src/shop/Shop.cpp' "$report"
expect "a direct key without a row" '^  Shop-Price  \(line 4\)' "$report"
expect "a key through a named constant" '^  Shop-Empty  \(line 1\)' "$report"
expect "a template's key" '^assets/UI/Shop.json' "$report"
expect "a template's key" '^  Shop-Footer$' "$report"
expect "the count" 'without a row: 3 \(of 5 named\)' "$report"
expect "a key built at run time is listed apart" 'built at run time .*: 1 call sites' "$report"
expect "a key built at run time is listed apart" 'src/shop/Shop.cpp:6: Get\("Shop-Tier-" \+' "$report"
expect_not "a key with a row" '^  Shop-(Title|Close)' "$report"
expect_not "a commented literal" 'Shop-Commented' "$report"
expect_not "a header name" 'Content-Type' "$report"
expect_not "the tests' sources" 'Shop-Only-In-Tests' "$report"

python3 "$script" --root "$tmp" --write-kept >/dev/null
expect "the kept keys are those with a row" '^Shop-Close$' "$(cat "$tmp/scripts/missing-texts.kept")"
python3 "$script" --root "$tmp" --check >/dev/null || { echo "FAIL: the check refuses a sound tree"; failures=$((failures + 1)); }
# A kept key that is no longer named may go.
sed -i '/Shop-Close/d' "$tmp/src/shop/Shop.cpp"
sed -i '/^Shop-Close,/d' "$tmp/assets/Localization.csv"
python3 "$script" --root "$tmp" --check >/dev/null || { echo "FAIL: the check refuses a row no key names"; failures=$((failures + 1)); }
# A kept key that is still named may not lose its row.
sed -i '/^Shop-Title,/d' "$tmp/assets/Localization.csv"
if out=$(python3 "$script" --root "$tmp" --check); then
  echo "FAIL: the check passes a named key that lost its row"; failures=$((failures + 1))
fi
expect "the lost key is named" "'Shop-Title' lost its row; named by src/shop/Shop.cpp" "$out"
# Nor may an untraced key that is still named.
expect "an untraced key with a row is kept" '^Shop-Sale-Banner$' "$(cat "$tmp/scripts/missing-texts.kept")"
sed -i '/^Shop-Sale-Banner,/d' "$tmp/assets/Localization.csv"
if out=$(python3 "$script" --root "$tmp" --check); then
  echo "FAIL: the check passes an untraced key that lost its row"; failures=$((failures + 1))
fi
expect "the lost untraced key is named" "'Shop-Sale-Banner' lost its row; named by src/shop/Banners.cpp" "$out"

[ "$failures" -eq 0 ] && echo "missing-texts-test: all passed"
exit "$failures"
