#!/usr/bin/env python3
"""Checks that every header under src/ compiles on its own and after one other
header of a different module.

usage: scripts/check-headers.py <build dir> [-j N] [--only SUBSTRING]

One generated unit per header H:

    #include "<partner of H>"
    #include "H"

The partner is a header of another module, and every header is the partner of
at most one other, so most headers also open a unit of their own: that unit
shows that the header compiles alone, the line after it that the next header
does not depend on what an earlier one happened to declare or include. A
header that is nobody's partner gets a unit with itself alone.

Partners are chosen to catch relative names: a header that writes `X::Name`
meaning a namespace X outside its own gets, where one exists, a partner that
declares a namespace X inside Brask:: (say Brask::Tezra::X), which is what a
unit elsewhere may well include first and what turns the name into another.
The choice depends only on the sources, so the units stay the same between
runs and the object cache answers them.

The units are compiled with the build's own compile command (the client's
library flags, or its test flags for headers under a tests/ folder, under a
module's testing/ folder and for src/testing/), taken from compile_commands.json, through ccache when the
build uses it, with the build's cache settings. They live in
<build dir>/header-check/; a unit is rewritten only when its text changes.
Each failure is printed with the header and the compiler's first lines;
the exit status is 1 when any unit fails.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")

QUALIFIER = re.compile(r"(?<![\w:])([A-Z]\w*)::")
NAMESPACE = re.compile(r"^\s*namespace\s+([\w:]+)\s*\{", re.M)
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')


def headers():
    found = []
    for folder, _, files in os.walk(SRC):
        for name in files:
            if name.endswith(".h"):
                found.append(os.path.relpath(os.path.join(folder, name), SRC).replace(os.sep, "/"))
    return sorted(found)


def module_of(header):
    return header.split("/", 1)[0]


def is_test_header(header):
    return module_of(header) == "testing" or "/tests/" in "/" + header or "/testing/" in header


def scan(header):
    """The leading qualifiers the header writes, and the namespaces inside Brask:: it declares."""
    with open(os.path.join(SRC, header), encoding="utf-8", errors="replace") as handle:
        text = STRING.sub('""', COMMENT.sub(" ", handle.read()))
    used = set(QUALIFIER.findall(text))
    declared = set()
    for name in NAMESPACE.findall(text):
        parts = name.split("::")
        if parts[0] == "Brask":
            declared.update(parts[1:])
    return used, declared


def choose_partners(all_headers):
    """A partner of another module for each header, each header a partner at most once."""
    info = {h: scan(h) for h in all_headers}
    # Who declares what, in path order.
    declarers = {}
    for h in all_headers:
        for name in sorted(info[h][1]):
            declarers.setdefault(name, []).append(h)
    taken = set()
    partner = {}
    # Headers that may be caught by a shadowing name go first, so they get the scarce partners.
    def risk(h):
        used = info[h][0]
        return -sum(1 for name in used if name in declarers)

    order = sorted(all_headers, key=lambda h: (risk(h), h))
    for h in order:
        mod = module_of(h)
        best = None
        for name in sorted(info[h][0]):
            for candidate in declarers.get(name, []):
                if candidate in taken or module_of(candidate) == mod or candidate == h:
                    continue
                if is_test_header(candidate) and not is_test_header(h):
                    continue
                # A module's own namespaces are not the shadowing kind for it.
                if name in info[h][1]:
                    continue
                best = candidate
                break
            if best:
                break
        if best:
            partner[h] = best
            taken.add(best)
    # The rest: the next free header of another module, walking the list from the header's place.
    free = [h for h in all_headers if h not in taken]
    index = {h: i for i, h in enumerate(all_headers)}
    cursor = 0
    for h in all_headers:
        if h in partner:
            continue
        mod = module_of(h)
        chosen = None
        start = index[h] + len(all_headers) // 2
        for step in range(len(free)):
            candidate = free[(start + step + cursor) % len(free)] if free else None
            if candidate is None:
                break
            if candidate in taken or module_of(candidate) == mod:
                continue
            if is_test_header(candidate) and not is_test_header(h):
                continue
            chosen = candidate
            break
        if chosen:
            partner[h] = chosen
            taken.add(chosen)
            cursor += 1
    alone = [h for h in all_headers if h not in taken]
    return partner, alone


def base_command(build, test):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as handle:
        commands = json.load(handle)
    wanted = "/src/client/tests/" if test else "/src/client/"
    for entry in commands:
        path = entry["file"].replace(os.sep, "/")
        if wanted in path and (test or "/tests/" not in path):
            words = shlex.split(entry["command"])
            kept, skip = [], False
            for word in words:
                if skip:
                    skip = False
                    continue
                if word in ("-o", "-c", "-MF", "-MT", "-MQ", "-include"):
                    skip = True
                    continue
                if word in ("-MD", "-MMD", "-Winvalid-pch") or word == entry["file"]:
                    continue
                kept.append(word)
            return kept
    sys.exit("check-headers: no compile command of src/client/ in " + build)


def launcher(build):
    cache = os.path.join(build, "CMakeCache.txt")
    if os.path.exists(cache):
        with open(cache, encoding="utf-8") as handle:
            for line in handle:
                if line.startswith("TEZRA_CCACHE:") and not line.rstrip().endswith("NOTFOUND"):
                    return [line.split("=", 1)[1].strip()]
    return []


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as handle:
            if handle.read() == text:
                return
    with open(path, "w", encoding="utf-8") as handle:
        handle.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("-j", "--jobs", type=int, default=int(os.environ.get("TEZRA_HEADER_CHECK_JOBS", "4")))
    parser.add_argument("--only", default="", help="check only headers whose path contains this")
    args = parser.parse_args()
    build = os.path.abspath(args.build)

    all_headers = headers()
    partner, alone = choose_partners(all_headers)
    units = [(h, [partner[h], h]) for h in all_headers if h in partner] + [(h, [h]) for h in alone]
    if args.only:
        units = [u for u in units if any(args.only in h for h in u[1])]

    out_dir = os.path.join(build, "header-check")
    os.makedirs(out_dir, exist_ok=True)
    commands = {False: base_command(build, False), True: base_command(build, True)}
    prefix = launcher(build)
    env = dict(os.environ, CCACHE_BASEDIR=ROOT, CCACHE_NOHASHDIR="1",
               CCACHE_SLOPPINESS="pch_defines,time_macros", CCACHE_DEPEND="1")

    def compile_unit(unit):
        header, includes = unit
        # A header with a partner may also be checked alone: the two units need their own files.
        name = header.replace("/", "__")[:-2] + ("" if len(includes) == 2 else "__alone")
        source = os.path.join(out_dir, name + ".cpp")
        write_if_changed(source, "".join('#include "%s"\n' % h for h in includes))
        test = any(is_test_header(h) for h in includes)
        # The dependency file lets ccache hash the headers read instead of preprocessing again.
        command = prefix + commands[test] + ["-MD", "-MF", os.path.join(out_dir, name + ".d"),
                                             "-c", source, "-o", os.path.join(out_dir, name + ".o")]
        done = subprocess.run(command, cwd=build, env=env, capture_output=True, text=True)
        return unit, done.returncode, done.stderr

    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for (header, includes), code, errors in pool.map(compile_unit, units):
            if code != 0:
                failures += 1
                print("FAIL " + (" then ".join(includes) if len(includes) == 2 else header + " alone"))
                print("\n".join(errors.splitlines()[:12]))
    print("check-headers: %d units, %d failed" % (len(units), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
