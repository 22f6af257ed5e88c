#!/usr/bin/env python3
"""Checks that every module includes only the modules it declares, and that the
declared uses go down the layers and form no cycle.

usage: scripts/check-layers.py [--list] [tree]   (tree defaults to this checkout)

--list prints, instead of checking, what the declarations and the folders say:
each module's DEPS row (and its TEST_DEPS), each program's, then the ports by
owner: every folder ports/<owner>/ under a module, with the sources it holds,
grouped by the owner the folder is named after (a ports/ folder's own files
under "(no owner folder)").

The declarations are the CMake calls themselves, the one source of truth:

    tezra_module(<name> [SOURCE_DIR <dir>] DEPS <targets>... TEST_DEPS <targets>...)
    tezra_program(<name> <sources>... DEPS <targets>...)

in src/<folder>/CMakeLists.txt (the folder is the module's; its name is the
folder's) and bench/CMakeLists.txt. Targets that are not modules (system
libraries such as PkgConfig::PCRE2) are ignored.

Rules, each failure printed as "file:line: ..." or as the cycle:
- A file under src/<folder>/ that writes #include "<other>/..." for another
  module folder needs <other> in its module's DEPS. A direct declaration is
  required: reaching <other> through a declared module is not enough, so a
  module's CMake file lists everything its code names. Files under a tests/
  directory may also use the module's TEST_DEPS.
- The base layers are, bottom up: runtime, engine, commons, bootstrap, server;
  then every other module folder is a feature module, on one layer; client
  and the programs (app, bench) are the top. A module declares only modules
  of a lower layer, or other feature modules if it is one.
- The declared uses (DEPS) of all modules form no cycle.
- Where the tree has docs/ARCHITECTURE.md, its "## Layers" block orders the
  feature modules: each row of module names (indented four spaces, the names
  first, then what the row holds) is one layer, the rows written top down and
  a row's names bottom first ("a module uses those below it, and within a row
  those written before it"). Every feature module stands in exactly one row,
  and each declared use of a feature module goes to one the rows put below it,
  so the documented order is the checked one.
- A folder named detail/ is private to its module: no other module (nor a
  program) includes a file under it, declared or not.
- src/testing/ is the test support every test program links, not a module: only
  files under a tests/ directory (and testing itself) include it.
- A module's testing/ folder holds the fakes of its interfaces for every
  module's tests: only files under a tests/ or testing/ directory include it,
  and a module's tests include another's only when its TEST_DEPS name
  <other>_testing. The testing/ folder's own files may include what the
  module's DEPS declare, and the fakes of the modules whose <other>_testing
  its TEST_DEPS name.
"""

import os
import re
import sys

BASE_LAYERS = ["runtime", "engine", "commons", "bootstrap", "server"]
TOP = {"client"}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
KEYWORDS = {"DEPS", "TEST_DEPS", "SOURCE_DIR", "SOURCES"}
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([A-Za-z0-9_]+)/([^">]*)')
TESTING = "testing"
CALL = re.compile(r"\b(tezra_module|tezra_program)\s*\(([^)]*)\)", re.S)


class Unit:
    def __init__(self, folder, name, kind, deps, test_deps, cmake_file):
        self.folder = folder
        self.name = name
        self.kind = kind
        self.deps = deps
        self.test_deps = test_deps
        self.cmake_file = cmake_file


def strip_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def parse_declarations(cmake_file, folder):
    units = []
    with open(cmake_file, encoding="utf-8") as handle:
        text = strip_comments(handle.read())
    for match in CALL.finditer(text):
        kind = "module" if match.group(1) == "tezra_module" else "program"
        tokens = match.group(2).split()
        if not tokens:
            continue
        lists = {"DEPS": [], "TEST_DEPS": []}
        current = None
        for token in tokens[1:]:
            if token in KEYWORDS:
                current = token
            elif current in lists:
                lists[current].append(token)
        units.append(Unit(folder, tokens[0], kind, lists["DEPS"], lists["TEST_DEPS"], cmake_file))
    return units


def layer_of(module_name):
    if module_name in BASE_LAYERS:
        return BASE_LAYERS.index(module_name)
    if module_name in TOP:
        return len(BASE_LAYERS) + 1
    return len(BASE_LAYERS)


ARCHITECTURE_PAGE = os.path.join("docs", "ARCHITECTURE.md")
ROW = re.compile(r"^    [a-z_]")


def read_feature_rows(root, feature_modules, errors):
    """{module: (row from the bottom, place in its row)} from the page's layer rows, or None
    when the tree has no architecture page. A module named twice, or in no row, is an error."""
    page = os.path.join(root, ARCHITECTURE_PAGE)
    if not os.path.isfile(page):
        return None
    with open(page, encoding="utf-8") as handle:
        lines = handle.read().split("\n")
    rows = []  # top down: [(line number, [modules])]
    in_layers = in_block = False
    for number, line in enumerate(lines, 1):
        if line.startswith("## "):
            if in_layers:
                break
            in_layers = line.strip() == "## Layers"
            continue
        if not in_layers:
            continue
        if line.startswith("```"):
            if in_block:
                break
            in_block = True
            continue
        if not in_block or not ROW.match(line):
            continue
        names = []
        for word in line.split():
            if word not in feature_modules:
                break
            names.append(word)
        if names:
            rows.append((number, names))
    ranks = {}
    for height, (number, names) in enumerate(reversed(rows)):
        for place, name in enumerate(names):
            if name in ranks:
                errors.append(f"{ARCHITECTURE_PAGE}:{number}: feature module '{name}' stands in two layer rows")
            ranks[name] = (height, place)
    for name in sorted(feature_modules - set(ranks)):
        errors.append(f"{ARCHITECTURE_PAGE}: feature module '{name}' stands in no layer row of \"## Layers\"")
    return ranks


def find_cycle(graph):
    """One cycle of the graph as a list of nodes (first repeated last), or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for target in sorted(graph.get(node, ())):
            if state.get(target) == "open":
                return stack[stack.index(target):] + [target]
            if target not in state:
                found = visit(target)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def find_ports(src):
    """{owner: [(folder under src/, [header names])]} of every ports/<owner>/ folder of a module."""
    ports = {}
    for folder in sorted(os.listdir(src)):
        top = os.path.join(src, folder)
        if folder == TESTING or not os.path.isdir(top):
            continue
        for directory, subdirs, files in os.walk(top):
            subdirs.sort()
            parts = os.path.relpath(directory, src).split(os.sep)
            if "tests" in parts or "ports" not in parts[1:-1] + parts[-1:]:
                continue
            if parts[-1] == "ports":
                owner = "(no owner folder)"
            elif parts[-2] == "ports":
                owner = parts[-1]
            else:
                continue
            headers = sorted(name for name in files if name.endswith(SOURCE_SUFFIXES))
            if headers:
                ports.setdefault(owner, []).append(("/".join(parts) + "/", headers))
    return ports


def print_listing(units, bench_units, src):
    print("DEPS (src/<folder>/CMakeLists.txt, bench/CMakeLists.txt), bottom layers first:")
    ordered = sorted(units.values(), key=lambda unit: (layer_of(unit.folder) if unit.kind == "module"
                                                       else len(BASE_LAYERS) + 2, unit.folder))
    for unit in ordered + bench_units:
        label = unit.folder if unit.kind == "module" else f"{unit.name} ({unit.folder}, program)"
        row = f"  {label}: {' '.join(unit.deps) or '-'}"
        if unit.test_deps:
            row += f"  (TEST_DEPS: {' '.join(unit.test_deps)})"
        print(row)
    print()
    print("Ports by owner (ports/<owner>/ folders under src/):")
    for owner, folders in sorted(find_ports(src).items()):
        print(f"  {owner}:")
        for folder, headers in folders:
            print(f"    {folder}: {' '.join(headers)}")


def main(argv):
    args = argv[1:]
    listing = "--list" in args
    args = [arg for arg in args if arg != "--list"]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    src = os.path.join(root, "src")
    errors = []

    # Module folders and their declarations.
    units = {}  # folder -> Unit (the folder's module, or its one program)
    for folder in sorted(os.listdir(src)):
        if folder == TESTING:
            continue
        cmake_file = os.path.join(src, folder, "CMakeLists.txt")
        if not os.path.isdir(os.path.join(src, folder)):
            continue
        if not os.path.isfile(cmake_file):
            errors.append(f"src/{folder}/: no CMakeLists.txt declares this module and its DEPS")
            continue
        declared = parse_declarations(cmake_file, folder)
        modules = [unit for unit in declared if unit.kind == "module"]
        chosen = modules[0] if modules else (declared[0] if declared else None)
        if chosen is None:
            errors.append(f"src/{folder}/CMakeLists.txt: declares no tezra_module or tezra_program")
            continue
        if chosen.kind == "module" and chosen.name != folder:
            errors.append(f"src/{folder}/CMakeLists.txt: module '{chosen.name}' must be named after its folder")
            continue
        units[folder] = chosen
    bench_cmake = os.path.join(root, "bench", "CMakeLists.txt")
    bench_units = parse_declarations(bench_cmake, "bench") if os.path.isfile(bench_cmake) else []

    module_folders = {folder for folder, unit in units.items() if unit.kind == "module"}
    if listing:
        for error in errors:
            print(error, file=sys.stderr)
        print_listing(units, bench_units, src)
        return 1 if errors else 0

    # Declared uses: only modules count, and they must go down the layers.
    graph = {}
    for folder, unit in units.items():
        rel = os.path.relpath(unit.cmake_file, root)
        own_layer = layer_of(folder) if unit.kind == "module" else len(BASE_LAYERS) + 2
        for dep in unit.deps + unit.test_deps:
            if dep in module_folders and dep == folder:
                errors.append(f"{rel}: module '{folder}' declares itself")
        uses = [dep for dep in unit.deps if dep in module_folders]
        for dep in uses:
            dep_layer = layer_of(dep)
            feature_pair = dep_layer == own_layer == len(BASE_LAYERS)
            if dep_layer > own_layer or (dep_layer == own_layer and not feature_pair):
                errors.append(f"{rel}: '{folder}' declares '{dep}', which is not below it")
        if unit.kind == "module":
            graph[folder] = set(uses)

    # The documented order of the feature modules is the one their declarations follow.
    feature_modules = {folder for folder in module_folders if layer_of(folder) == len(BASE_LAYERS)}
    ranks = read_feature_rows(root, feature_modules, errors)
    if ranks is not None:
        for folder in sorted(feature_modules):
            rel = os.path.relpath(units[folder].cmake_file, root)
            for dep in units[folder].deps:
                if dep in ranks and folder in ranks and ranks[dep] >= ranks[folder]:
                    errors.append(f"{rel}: '{folder}' declares '{dep}', which the layer rows of "
                                  f"{ARCHITECTURE_PAGE} do not put below it")

    cycle = find_cycle(graph)
    if cycle:
        errors.append("declared uses form a cycle: " + " -> ".join(cycle))

    # Every include of a module folder must be declared by the including module.
    def check_tree(top, folder, allowed, test_allowed):
        for directory, subdirs, files in os.walk(top):
            subdirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(directory, name)
                rel = os.path.relpath(path, root)
                folders = os.path.relpath(path, top).split(os.sep)[:-1]
                in_fakes = folder != TESTING and folders[:1] == [TESTING] and "tests" not in folders
                in_tests = "tests" in folders or in_fakes
                permitted = allowed | (test_allowed if in_tests and not in_fakes else set())
                with open(path, encoding="utf-8", errors="replace") as handle:
                    for number, line in enumerate(handle, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1)
                        if target == TESTING and folder != TESTING and not in_tests:
                            errors.append(f"{rel}:{number}: '{folder}' includes the test support "
                                          f"'{TESTING}/', which only files under tests/ may use")
                            continue
                        inner = match.group(2).split("/")[:-1]
                        if target in module_folders and inner[:1] == [TESTING]:
                            if not in_tests:
                                errors.append(f"{rel}:{number}: '{folder}' includes the fakes "
                                              f"'{target}/{TESTING}/', which only files under tests/ "
                                              f"or testing/ may use")
                            elif target != folder and f"{target}_{TESTING}" not in test_allowed:
                                errors.append(f"{rel}:{number}: module '{folder}' includes the fakes of "
                                              f"module '{target}', which its TEST_DEPS do not name "
                                              f"('{target}_{TESTING}')")
                            continue
                        if target in module_folders and target != folder and "detail" in inner:
                            errors.append(f"{rel}:{number}: '{folder}' includes '{target}/{match.group(2)}', "
                                          f"which is private to module '{target}' (a detail/ folder)")
                            continue
                        if target not in module_folders or target == folder or target in permitted:
                            continue
                        what = "TEST_DEPS" if in_tests and not in_fakes else "DEPS"
                        errors.append(f"{rel}:{number}: module '{folder}' includes module '{target}', "
                                      f"which its {what} do not declare")

    for folder, unit in units.items():
        check_tree(os.path.join(src, folder), folder, set(unit.deps), set(unit.test_deps))
    testing_dir = os.path.join(src, TESTING)
    if os.path.isdir(testing_dir):
        check_tree(testing_dir, TESTING, {"runtime", "engine"}, set())
    if bench_units:
        allowed = set()
        for unit in bench_units:
            allowed |= set(unit.deps)
        check_tree(os.path.join(root, "bench"), "bench", allowed, set())

    for error in errors:
        print(error)
    if errors:
        print(f"check-layers: {len(errors)} problem(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
