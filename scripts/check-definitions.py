#!/usr/bin/env python3
"""Checks that every concept has one declaration: no class, struct, union, enum
or alias name is defined twice in one scope.

usage: scripts/check-definitions.py [tree]   (tree defaults to this checkout)

The sources under src/, bench/ and fuzz/ are read with Universal Ctags (with
scopes and end lines), not by matching lines, so that namespaces written as
"namespace A::B" or as nested blocks are one namespace, and a nested type is
seen inside its enclosing type. Files under a tests/ directory are left out.

Rules:
- A class, struct, union, enum or alias (using or typedef) name is defined at
  most once in one scope. A scope is a namespace, or the enclosing type (a
  nested type counts inside the type that holds it, and a specialization of a
  template is a type of its own). Each duplicate is printed as
  "file:line: <kind> '<scope>::<name>' is defined again; first at file:line".
- Not definitions, so never counted: forward declarations ("class Foo;",
  "enum class Foo : int;"), template specializations themselves, and types
  local to a function body or to an anonymous namespace of one file (an
  anonymous namespace is the file's own).
- As a warning to review, not a failure: an event-argument type (its name ends
  in "EventArgs") or a record type (it declares JsonFields) whose name is
  defined in more than one namespace. Two such types are often one concept
  split in two, so that a send of one reaches no listener of the other.

Exit status: 0 when no name is defined twice, 1 when one is, 2 when ctags is
missing or is not Universal Ctags (scripts/deps.sh installs it).
"""

import collections
import json
import os
import shutil
import subprocess
import sys

TREES = ["src", "bench", "fuzz"]
TYPE_KINDS = {"class", "struct", "union", "enum", "typedef"}
SCOPE_KINDS = {"namespace", "class", "struct", "union", "enum", "function"}
KIND_NAMES = {"typedef": "alias"}


def run_ctags(root):
    ctags = shutil.which("ctags")
    if ctags is None:
        print("check-definitions: ctags is not installed (scripts/deps.sh installs universal-ctags)", file=sys.stderr)
        sys.exit(2)
    version = subprocess.run([ctags, "--version"], capture_output=True, text=True, check=False).stdout
    if "Universal Ctags" not in version:
        print("check-definitions: ctags is not Universal Ctags (scripts/deps.sh installs universal-ctags)",
              file=sys.stderr)
        sys.exit(2)
    trees = [tree for tree in TREES if os.path.isdir(os.path.join(root, tree))]
    if not trees:
        return []
    command = [
        ctags, "--options=NONE", "-R", "--languages=C++", "--langmap=C++:+.h.inl",
        "--kinds-C++=+p", "--fields=+neKZ", "--fields-C++=+{specialization}", "--extras=-q",
        "--exclude=tests", "--output-format=json", "-f", "-",
    ] + trees
    result = subprocess.run(command, cwd=root, capture_output=True, text=True, check=False)
    if result.returncode != 0:
        print(f"check-definitions: ctags failed: {result.stderr.strip()}", file=sys.stderr)
        sys.exit(2)
    tags = []
    for line in result.stdout.splitlines():
        if not line.startswith("{"):
            continue
        tag = json.loads(line)
        if tag.get("_type") != "tag":
            continue
        if "tests" in tag["path"].split("/")[:-1]:
            continue
        tags.append(tag)
    return tags


class Scopes:
    """Resolves a tag's scope to the definitions that enclose it in its file, so
    that each level of a scope is told apart: a specialization from its primary
    template, a function body from the types around it, one file's anonymous
    namespace from another's."""

    def __init__(self, tags):
        self.by_file = collections.defaultdict(list)
        for tag in tags:
            tag["full"] = (tag["scope"] + "::" if "scope" in tag else "") + tag["name"]
            if tag["kind"] in SCOPE_KINDS:
                self.by_file[tag["path"]].append(tag)
        self.memo = {}

    def enclosing(self, tag):
        if "scope" not in tag:
            return None
        best = None
        for candidate in self.by_file[tag["path"]]:
            if candidate is tag or candidate["full"] != tag["scope"]:
                continue
            if candidate["line"] <= tag["line"] <= candidate.get("end", candidate["line"]):
                if best is None or candidate["line"] > best["line"]:
                    best = candidate
        return best

    def key(self, tag):
        """The tag's identity as a tuple of scope levels ending in its own name;
        None for a tag that is local to a function body or a file."""
        memo_key = id(tag)
        if memo_key in self.memo:
            return self.memo[memo_key]
        if tag["kind"] == "function" or tag.get("scopeKind") == "function":
            result = None
        else:
            outer = self.enclosing(tag)
            if outer is not None:
                parent = self.key(outer)
            elif "scope" in tag:
                parent = tuple(tag["scope"].split("::"))
            else:
                parent = ()
            if parent is None or any(level.startswith("__anon") for level in parent):
                result = None
            elif tag["name"].startswith("__anon"):
                result = None
            else:
                result = parent + (tag["name"] + tag.get("specialization", ""),)
        self.memo[memo_key] = result
        return result


def where(tag):
    return f"{tag['path']}:{tag['line']}"


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    tags = run_ctags(root)
    scopes = Scopes(tags)

    definitions = collections.defaultdict(list)
    for tag in tags:
        if tag["kind"] not in TYPE_KINDS or "specialization" in tag:
            continue
        key = scopes.key(tag)
        if key is not None:
            definitions[key].append(tag)

    errors = []
    for key, found in sorted(definitions.items()):
        if len(found) < 2:
            continue
        found.sort(key=lambda tag: (tag["path"], tag["line"]))
        for again in found[1:]:
            kind = KIND_NAMES.get(again["kind"], again["kind"])
            errors.append(f"{where(again)}: {kind} '{'::'.join(key)}' is defined again; first at {where(found[0])}")

    # Record types: those that declare their JSON members.
    records = set()
    for tag in tags:
        if tag["name"] == "JsonFields" and tag.get("scopeKind") in ("class", "struct"):
            outer = scopes.enclosing(tag)
            records.add(scopes.key(outer) if outer is not None else tuple(tag["scope"].split("::")))
    # Only types count here, aliases do not: an alias names a type and cannot split one. Nested
    # types are reviewed with their enclosing type.
    by_name = collections.defaultdict(dict)
    for key, found in definitions.items():
        first = found[0]
        if first["kind"] != "typedef" and first.get("scopeKind", "namespace") == "namespace":
            by_name[key[-1]].setdefault("::".join(key[:-1]), (first, key in records))
    warnings = []
    for name, spaces in sorted(by_name.items()):
        if len(spaces) < 2:
            continue
        # Two records of one name, or two event arguments: a record and a plain class of the same
        # name (a wire colour and the engine's) are told apart by their roles.
        if name.endswith("EventArgs"):
            what = "event argument"
        elif sum(1 for _, is_record in spaces.values() if is_record) > 1:
            what = "record"
        else:
            continue
        places = []
        for space, (tag, _) in sorted(spaces.items()):
            places.append(f"{space or '(global)'} ({where(tag)})")
        warnings.append(f"warning: {what} type '{name}' is defined in {len(spaces)} namespaces: " + ", ".join(places))

    for warning in warnings:
        print(warning)
    for error in errors:
        print(error)
    if errors:
        print(f"check-definitions: {len(errors)} name(s) defined twice", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
