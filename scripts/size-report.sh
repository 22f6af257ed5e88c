#!/usr/bin/env bash
# Lists the source files over 800 lines and the functions over 60 lines, the
# largest first: a report for choosing what to split, not a check (it always
# exits 0).
# usage: scripts/size-report.sh [folder...]   (default: src bench fuzz)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
[ $# -gt 0 ] || set -- src bench fuzz
python3 - "$@" <<'PY'
import os, re, sys

FILE_LIMIT, FUNCTION_LIMIT = 800, 60
# A line that opens a function body: a parameter list, then qualifiers, an
# initializer list or a trailing return type, then "{". Control statements,
# lambdas assigned to names and type definitions do not count.
SIGNATURE = re.compile(r"^\s*[^\s#/].*\)\s*(const|noexcept|override|final|mutable|->[^{;]*|:[^;{]*|requires[^{;]*|\s)*\{\s*$")
NOT_FUNCTION = re.compile(r"^\s*(\}?\s*(if|else|for|while|switch|catch|do|try|namespace|class|struct|enum|union)\b|.*\b(return|=)\s*\[|.*\]\s*\(.*\)\s*(mutable\s*)?(->[^{]*)?\{\s*$)")
STRIP = re.compile(r'"(\\.|[^"\\])*"|\'(\\.|[^\'\\])*\'|//.*$')

def sources(folders):
    for folder in folders:
        for directory, subdirs, files in os.walk(folder):
            subdirs.sort()
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(directory, name)

def name_of(lines, start):
    # The signature may span lines: take from the line that holds its "(".
    text = lines[start].strip()
    back = start
    while "(" not in text and back > 0 and start - back < 5:
        back -= 1
        text = lines[back].strip() + " " + text
    match = re.search(r"([A-Za-z_~][\w:<>~]*)\s*\(", text)
    return match.group(1) if match else text[:60]

big_files, big_functions = [], []
for path in sources(sys.argv[1:]):
    with open(path, encoding="utf-8", errors="replace") as handle:
        lines = handle.read().split("\n")
    if len(lines) > FILE_LIMIT:
        big_files.append((len(lines), path))
    i = 0
    while i < len(lines):
        line = lines[i]
        if SIGNATURE.match(line) and not NOT_FUNCTION.match(line):
            depth, j = 0, i
            while j < len(lines):
                code = STRIP.sub("", lines[j])
                depth += code.count("{") - code.count("}")
                if depth <= 0 and j > i or (depth == 0 and "}" in code):
                    break
                j += 1
            length = j - i + 1
            if length > FUNCTION_LIMIT:
                big_functions.append((length, f"{path}:{i + 1}", name_of(lines, i)))
            i = j + 1
            continue
        i += 1

print(f"files over {FILE_LIMIT} lines: {len(big_files)}")
for count, path in sorted(big_files, reverse=True):
    print(f"  {count:6d}  {path}")
print(f"functions over {FUNCTION_LIMIT} lines: {len(big_functions)}")
for count, where, name in sorted(big_functions, reverse=True):
    print(f"  {count:6d}  {where}  {name}")
PY
