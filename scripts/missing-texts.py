#!/usr/bin/env python3
"""Lists the localisation keys the client names that have no row in assets/Localization.csv.

A key without a row shows on screen as written. The keys are read from two places:

- the client's sources (src/, tests and the test server left out): key-shaped string literals
  (a capital letter first, words joined by '-') that are an argument of a localisation lookup
  (Get, Format, Text, Localize, an advisor's Say, ...) or that are bound to a name
  (`kTitle = "Some-Key"`) which is passed to such a lookup somewhere or which says it holds a
  key or a text (TitleKey, HEADER_LOCA, TOP_MESSAGE, ...); header names and such are left out;
- the shipped content under assets/: the members of templates and content records that hold
  keys (the same members the shipped-texts test reads) and the labels' localise components.

What it cannot follow is listed apart, not as missing keys:

- keys built at run time: a lookup whose key is put together from parts ("Prefix-" + name, or a
  key pattern with a {0} hole filled before the lookup); their call sites are listed;
- key-shaped literals whose path to a lookup the script does not see (data tables, helpers that
  hand a key on under another name). With --untraced they are listed with the missing keys they
  would add.

Usage:
  scripts/missing-texts.py                 report, per source file (exit 0)
  scripts/missing-texts.py --untraced      also the untraced literals that have no row
  scripts/missing-texts.py --keys          only the missing keys, one a line
  scripts/missing-texts.py --check         exit 1 when a key listed in scripts/missing-texts.kept
                                           is still named (traced or untraced) but has lost its row
  scripts/missing-texts.py --write-kept    rewrite that list: the keys named (traced or untraced)
                                           that have a row today
  --root DIR                               read another tree than this checkout
"""

import argparse
import bisect
import csv
import io
import json
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

KEY_SHAPE = re.compile(r"^[A-Z][A-Za-z0-9]*(-[A-Za-z0-9{][A-Za-z0-9_{}]*)+$")
# The first words of a key the code completes ("SetName-" + a set id).
KEY_PREFIX = re.compile(r"^[A-Z][A-Za-z0-9]*(-[A-Za-z0-9]+)*-$")
# Header names and such that have the shape of a key but are none.
NOT_KEYS = re.compile(
    r"^(Content-[A-Za-z0-9]+|Last-Modified|Retry-After|Proxy-Authorization|Request-Id|Access-Token|"
    r"Brask-[A-Za-z-]+|Tezra-Client-Secret|Game-Server|Transfer-Encoding|Keep-Alive|E-0|Multi-Status|"
    r"Co-Leader|Hat-Event)$")

# Calls whose string arguments are keys: the stores' Get and Format, the screens' Text and
# Localized helpers, the advisors' Say and the labels' Localize.
LOOKUPS = {
    "Get", "Format", "Text", "text", "Localized", "localized", "Localize", "localize", "m_localize",
    "LocalizedFormat", "Say", "say", "SayAdvisor", "Advise", "Header", "ShowAdvisor", "ShowAdvisorMessage",
    "ShowAdvisorOnTheRight", "GachaRewardsText", "RewardExtensionsChestName", "ChestName", "WorldMapTutorial",
    "SetUpLeaderPopup", "GetLocalizedBrandedString", "Exists", "SetKey", "SetLocalizationKey", "Tr",
}
# Members of templates and content records that hold keys (besides the localise component's "key").
TEMPLATE_KEY_MEMBERS = {
    "SpeechBubbleLocalizationKey", "m_headerKey", "m_topMessageKey", "m_bottomMessageKey", "m_buttonKeys",
    "m_textKeys", "m_dynamicContentTextKeys", "ZIV_WorldMap_Key", "nameKey", "possessiveKey", "LocaName",
    "LoadingTipId", "ChapterName", "Locale",
}

STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
IDENT_BEFORE = re.compile(r"([A-Za-z_][A-Za-z0-9_]*)\s*$")
# A name that says it holds a key or a text (kTitleKey, HEADER, m_messageLocaKey, ...).
KEY_NAME = re.compile(r"(Key|KEY|Loc|LOC|Text|TEXT|Header|HEADER|Title|TITLE|Message|MESSAGE|Label|LABEL|"
                      r"Disclaimer|DISCLAIMER|Description|DESCRIPTION)")
# ... but not a saved setting's key (kSeenKeyPrefix, PREFS_KEY).
SETTING_NAME = re.compile(r"(Seen|SEEN|Pref|PREF|Setting|SETTING)")
BOUND = re.compile(r"([A-Za-z_][A-Za-z0-9_]*)\s*(?:=|\{|\()\s*$")


def table_path():
    return os.path.join(ROOT, "assets", "Localization.csv")


def kept_path():
    return os.path.join(ROOT, "scripts", "missing-texts.kept")


def read_table():
    with open(table_path(), encoding="utf-8", newline="") as f:
        rows = list(csv.reader(io.StringIO(f.read())))
    return {row[0] for row in rows[1:] if row}


def strip_comments(text):
    """The text with comments blanked (kept the same length, so offsets and lines still match)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif text.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            end = text.find(")" + (m.group(1) if m else "") + '"', i)
            j = n if end < 0 else end + len(m.group(1) if m else "") + 2
            out.append(text[i:j])
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def enclosing_call(code, pos):
    """The name of the call or braced list whose argument starts before pos, and what precedes it."""
    depth = 0
    i = pos - 1
    while i >= max(0, pos - 4000):
        c = code[i]
        if c in ")]}":
            depth += 1
        elif c in "([{":
            if depth == 0:
                m = IDENT_BEFORE.search(code[max(0, i - 80):i])
                return (m.group(1) if m else ""), c
            depth -= 1
        elif c == ";" and depth == 0:
            return "", ""
        i -= 1
    return "", ""


def source_files():
    for base, dirs, files in os.walk(os.path.join(ROOT, "src")):
        rel = os.path.relpath(base, ROOT)
        dirs[:] = [d for d in dirs if d != "tests" and os.path.join(rel, d) != os.path.join("src", "testing")]
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(base, name)


def scan_sources():
    """(keys, built, untraced): key -> {file: [lines]}, built call sites, untraced literals."""
    keys = defaultdict(lambda: defaultdict(list))
    untraced = defaultdict(lambda: defaultdict(list))
    built = []
    bound = []  # (name, key, file, line)
    lookup_arguments = set()  # names passed to a lookup
    lookup_arg = re.compile(r"\b(" + "|".join(sorted(LOOKUPS)) + r")\s*\(\s*([A-Za-z_][A-Za-z0-9_:.>-]*)")
    concatenated = re.compile(r"\b(" + "|".join(sorted(LOOKUPS)) + r")\s*\(\s*(\"[^\"]*\"\s*\+|[^;()]*\+\s*\"[^\"]*\")")
    for path in source_files():
        rel = os.path.relpath(path, ROOT)
        with open(path, encoding="utf-8", errors="replace") as f:
            code = strip_comments(f.read())
        newlines = [i for i, c in enumerate(code) if c == "\n"]
        line_of = lambda pos: bisect.bisect_left(newlines, pos) + 1  # noqa: E731
        for m in lookup_arg.finditer(code):
            lookup_arguments.add(re.split(r"::|\.|->", m.group(2))[-1])
        for m in concatenated.finditer(code):
            if "-" in m.group(2):
                built.append((rel, line_of(m.start()), " ".join(m.group(0).split())))
        for m in STRING.finditer(code):
            value = m.group(1)
            if KEY_PREFIX.match(value):
                # A prefix counts where a lookup takes it (that call site is listed already) or
                # where it is bound to a name that says it is (part of) a key.
                b = BOUND.search(code[max(0, m.start() - 200):m.start()])
                if b and b.group(1) not in LOOKUPS and KEY_NAME.search(b.group(1)) and not SETTING_NAME.search(b.group(1)):
                    built.append((rel, line_of(m.start()), '"' + value + '" (a key prefix completed at run time)'))
                continue
            if not KEY_SHAPE.match(value) or NOT_KEYS.match(value):
                continue
            line = line_of(m.start())
            if "{" in value:
                built.append((rel, line, '"' + value + '" (a key pattern filled before the lookup)'))
                continue
            before = code[max(0, m.start() - 200):m.start()]
            callee, opener = enclosing_call(code, m.start())
            if opener == "(" and callee in LOOKUPS:
                keys[value][rel].append(line)
                continue
            b = BOUND.search(before)
            if b and b.group(1) not in LOOKUPS:
                bound.append((b.group(1), value, rel, line))
                continue
            untraced[value][rel].append(line)
    built = sorted({(rel, line): (rel, line, text) for rel, line, text in built}.values())
    for name, value, rel, line in bound:
        if name in lookup_arguments or KEY_NAME.search(name):
            keys[value][rel].append(line)
        else:
            untraced[value][rel].append(line)
    for value in list(untraced):
        if value in keys:
            del untraced[value]
    return keys, built, untraced


def scan_templates():
    keys = defaultdict(lambda: defaultdict(list))

    def visit(node, rel):
        if isinstance(node, list):
            for item in node:
                visit(item, rel)
            return
        if not isinstance(node, dict):
            return
        fields = node.get("fields")
        if node.get("type") == "Widgets.Localize" and isinstance(fields, dict):
            key = fields.get("key")
            if isinstance(key, str) and key:
                keys[key][rel].append(0)
        for member, value in node.items():
            if member in TEMPLATE_KEY_MEMBERS:
                for item in value if isinstance(value, list) else [value]:
                    if isinstance(item, str) and item:
                        keys[item][rel].append(0)
            visit(value, rel)

    for base, _, files in os.walk(os.path.join(ROOT, "assets")):
        for name in sorted(files):
            if not name.endswith((".json", ".txt")):
                continue
            path = os.path.join(base, name)
            try:
                with open(path, encoding="utf-8") as f:
                    content = json.load(f)
            except (ValueError, UnicodeDecodeError):
                continue  # a plain text file
            visit(content, os.path.relpath(path, ROOT))
    return keys


def merge(*sources):
    named = defaultdict(lambda: defaultdict(list))
    for source in sources:
        for key, where in source.items():
            for rel, lines in where.items():
                named[key][rel].extend(lines)
    return named


def by_file(keys, table):
    files = defaultdict(list)
    for key, where in keys.items():
        if key in table:
            continue
        for rel, lines in where.items():
            files[rel].append((min(lines), key))
    return files


def print_by_file(files):
    for rel in sorted(files):
        print(rel)
        for line, key in sorted(files[rel]):
            print(f"  {key}" + (f"  (line {line})" if line else ""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--untraced", action="store_true", help="also list the untraced literals without a row")
    mode.add_argument("--keys", action="store_true", help="only the missing keys, one a line")
    mode.add_argument("--check", action="store_true", help="fail when a kept key has lost its row")
    mode.add_argument("--write-kept", action="store_true", help="rewrite the list of kept keys")
    parser.add_argument("--root", help="the tree to read (this checkout by default)")
    args = parser.parse_args()
    global ROOT
    if args.root:
        ROOT = os.path.abspath(args.root)

    table = read_table()
    code_keys, built, untraced = scan_sources()
    named = merge(code_keys, scan_templates())

    if args.write_kept or args.check:
        # The untraced literals are guarded too: a row one of them needs is lost as surely as a traced one's.
        seen = merge(named, untraced)
        present = sorted(key for key in seen if key in table)
        if args.write_kept:
            os.makedirs(os.path.dirname(kept_path()), exist_ok=True)
            with open(kept_path(), "w", encoding="utf-8") as f:
                f.write("# Keys the client names that have a row (scripts/missing-texts.py --write-kept).\n")
                f.write("".join(key + "\n" for key in present))
            print(f"{len(present)} keys written to {os.path.relpath(kept_path(), ROOT)}")
            return 0
        with open(kept_path(), encoding="utf-8") as f:
            kept = [line.strip() for line in f if line.strip() and not line.startswith("#")]
        lost = [key for key in kept if key in seen and key not in table]
        for key in lost:
            print(f"'{key}' lost its row; named by " + " ".join(sorted(seen[key])))
        print(f"{len(kept)} kept keys checked, {len(lost)} lost their row")
        return 1 if lost else 0

    missing = sorted(key for key in named if key not in table)
    if args.keys:
        print("\n".join(missing))
        return 0
    print(f"Keys named by the sources and the shipped content without a row: {len(missing)} "
          f"(of {len(named)} named)\n")
    print_by_file(by_file(named, table))
    print(f"\nLookups whose key is built at run time (cannot be listed): {len(built)} call sites\n")
    for rel, line, text in sorted(built):
        print(f"  {rel}:{line}: {text}")
    untraced_missing = {key: where for key, where in untraced.items() if key not in table}
    print(f"\nKey-shaped literals not traced to a lookup: {len(untraced)}, {len(untraced_missing)} of them "
          "without a row" + ("" if args.untraced else " (list them with --untraced)"))
    if args.untraced:
        print()
        print_by_file(by_file(untraced_missing, table))
    return 0


if __name__ == "__main__":
    sys.exit(main())
