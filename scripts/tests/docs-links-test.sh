#!/usr/bin/env bash
# The docs hold together: every relative link in README.md, docs/ and the READMEs under src/
# points at a file or folder that exists, every module folder under src/ (each top-level
# folder but the test support, testing/) has its README.md, and that README names each of the
# module's sub-folders (but tests/). Each fault is printed as
# "file:line: ..." or names the folder. A small broken tree shows the check refusing first.
# usage: docs-links-test.sh [tree]   (tree defaults to this checkout)
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)

check_tree() {  # check_tree <tree>: prints the faults, exit 1 on any
  python3 - "$1" <<'EOF'
import os, re, sys

root = sys.argv[1]
INLINE = re.compile(r"\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+.*)?$")
CODE_SPAN = re.compile(r"(`+).*?\1")


def documents():
    for name in ("README.md",):
        if os.path.isfile(os.path.join(root, name)):
            yield name
    for top in ("docs", "src"):
        for directory, subdirs, files in os.walk(os.path.join(root, top)):
            subdirs.sort()
            for name in sorted(files):
                if name.endswith(".md") and (top == "docs" or name == "README.md"):
                    yield os.path.relpath(os.path.join(directory, name), root)


faults = []
for rel in documents():
    fenced = False
    with open(os.path.join(root, rel), encoding="utf-8") as handle:
        for number, line in enumerate(handle, 1):
            if line.lstrip().startswith(("```", "~~~")):
                fenced = not fenced
                continue
            if fenced or line.startswith("    "):
                continue
            text = CODE_SPAN.sub("", line)
            targets = INLINE.findall(text)
            reference = REFERENCE.match(text)
            if reference:
                targets.append(reference.group(1))
            for target in targets:
                if re.match(r"^[a-z][a-z0-9+.-]*:", target) or target.startswith("#"):
                    continue  # a URL, a mail address or an anchor of this page
                path = target.split("#", 1)[0]
                resolved = os.path.normpath(os.path.join(root, os.path.dirname(rel), path))
                if not os.path.exists(resolved):
                    faults.append(f"{rel}:{number}: link to '{target}', which does not exist")

src = os.path.join(root, "src")
for folder in sorted(os.listdir(src)) if os.path.isdir(src) else []:
    if folder != "testing" and os.path.isdir(os.path.join(src, folder)):
        notes = os.path.join(src, folder, "README.md")
        if not os.path.isfile(notes):
            faults.append(f"src/{folder}/: module folder without a README.md")
            continue
        # Each sub-folder (but tests/) is named in the notes: as `name/`, `folder/name/...` or `name`.
        with open(notes, encoding="utf-8") as handle:
            text = handle.read()
        for sub in sorted(os.listdir(os.path.join(src, folder))):
            if sub == "tests" or not os.path.isdir(os.path.join(src, folder, sub)):
                continue
            name = re.escape(sub)
            named = re.compile(r"(?:(?<![A-Za-z0-9_./-])|(?<=" + re.escape(folder) + r"/))" + name + r"/|`" + name + "`")
            if not named.search(text):
                faults.append(f"src/{folder}/README.md: names no sub-folder {sub}/")

for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
EOF
}

# The check refuses a broken link (one inside code does not count) and a module without its notes.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/docs" "$tmp/src/alpha/sub" "$tmp/src/alpha/tests" "$tmp/src/alpha/unnamed" "$tmp/src/alpha/subway" \
  "$tmp/src/beta" "$tmp/src/testing"
printf '%s\n' '# Tree' 'See [the notes](docs/Notes.md#part) and [alpha](src/alpha/).' >"$tmp/README.md"
printf '%s\n' '[up](../README.md), [gone](Gone.md), `[code](Nowhere.md)`, [web](https://example.org/x)' \
  '```' '[fenced](Nowhere.md)' '```' '[ref]: ../src/beta/Missing.md' >"$tmp/docs/Notes.md"
printf '%s\n' '# alpha' '[sub](sub/README.md) [sibling](../beta/) `alpha/subway/Line.h` the unnamed one' \
  >"$tmp/src/alpha/README.md"
printf '%s\n' '[back](../../../README.md) [up](../README.md) [wrong](../../README.md)' >"$tmp/src/alpha/sub/README.md"
out=$(check_tree "$tmp") && { echo "FAIL: the broken tree passed"; exit 1; }
want=$'docs/Notes.md:1: link to \'Gone.md\', which does not exist
docs/Notes.md:5: link to \'../src/beta/Missing.md\', which does not exist
src/alpha/sub/README.md:1: link to \'../../README.md\', which does not exist
src/alpha/README.md: names no sub-folder unnamed/
src/beta/: module folder without a README.md'
if [ "$out" != "$want" ]; then
  echo "FAIL: the broken tree's faults are not the expected ones:"; echo "$out"; exit 1
fi

check_tree "$root"
echo "docs: every relative link resolves and every module has its README.md, which names its sub-folders"
