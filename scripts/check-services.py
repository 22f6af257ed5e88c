#!/usr/bin/env python3
"""Checks that every service the product code reads has a provider, and that no
stand-in is bound where the owner belongs.

usage: scripts/check-services.py [--list] [tree]   (tree defaults to this checkout)

Product code is every source under src/ outside a tests/ directory and outside
src/testing/. The check reads the sources as text, statement by statement.

Rules, each failure printed as "file:line: ...":
- (reads) A type read through the service locator (ServiceLocator<T>::Service())
  or resolved from the container (Resolve<T>(...), not the optional TryResolve),
  or through GivenOrLocated (the collaborator handed in, else the locator's:
  GivenOrLocated<T>(...), or GivenOrLocated(x, ...) with x's type read from the
  declaration of x's last name as a std::shared_ptr<T>: in the same file, else
  in the header of the same name, else in the project headers the file
  includes; a read whose type is not found so, or whose argument is no plain name, is reported)
  needs a provider: a container registration (Register<T>, RegisterEntryPoint<T>,
  .As<T>() and .AsSelf() of a registration, the types of the implementation's
  `using Interfaces = std::tuple<...>` for .AsImplementedInterfaces(); a
  registration written for a template parameter, as X<T>, provides every X<...>), a
  write of a value into the service locator (ServiceLocator<T>::SetService(x), x not
  nullptr, {} or an empty shared_ptr: emptying a slot provides nothing), or a call F<T>(...)
  of a function template F<class P> whose body registers P or writes a value of P into the
  locator, where that template is in sight (defined in the same file or in a project header
  it includes, directly or through other headers). The locator
  falls back to the root container, so either provides either. Types are
  compared by their names without namespace qualifiers, after resolving
  aliases (`using A = B;`, also alias templates of one parameter); a name that
  is a template parameter somewhere in the tree is not a type and is skipped.
- (stand-ins) A registration or locator write in product code, or an installer
  installed with Install<...>, that names a class or function called
  StandIn..., MakeStandIn..., Unavailable..., Null... or Fake..., a class of a
  namespace StandIns (named StandIns::...), or a class declared in a stand-in file (a path with a folder "standins" or a file name
  holding the word "StandIn" or "StandIns", case-sensitive and followed by a capital, "_", "." or the end),
  or that is itself written in a stand-in file, binds a
  stand-in.

Each allowed exception is listed below with its reason: the platform services
this machine does not have (ALLOWED_READS, ALLOWED_BINDINGS), the fakes the
product itself is specified to hold (ALLOWED_BINDINGS), and what other work
replaces (each marked so). PENDING_READS and PENDING_BINDINGS hold what is not
yet bound to its owner: the list to empty, not a place for new entries. A
listed read or pending binding that nothing matches any more fails the check, so the lists
shrink with the code (checked on this checkout, not on a tree given as argument).

--list prints the reads without a provider and the stand-in bindings found,
allowed or not, without failing.

Exit status: 0 when every read is provided and every binding allowed, 1 otherwise.
"""

import os
import re
import sys

# Platform services: no implementation on this machine and nothing in the product builds one.
ALLOWED_READS = {
    "IFacebookPictureSource": "profile pictures of a social network, which this machine cannot reach; nothing builds it",
    "IDeviceAudioStatus": "the device's audio status, a platform service this machine does not have",
}

# Stand-in bindings that stay, by the identifier the binding names.
ALLOWED_BINDINGS = {
    # The product's own fakes.
    "FakeSessionManager": "the backend session's offline fake, a part of the product",
    "FakePaymentService": "the payment service of a build without a store, a part of the product",
    "FakeOpponents": "the arena's generated opponents, a part of the product",
    "PigPopDataFaker": "the pig-pop event's data faker, a part of the product",
    "NullState": "the state machine's empty state, a part of the product",
    "NullNetworkIdentity": "the network identity of a build without a social network, a part of the product",
}

# Not yet bound to their owners (to be emptied).
PENDING_READS = {
}

PENDING_BINDINGS = {
}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
STAND_IN_NAME = re.compile(r"\b((?:MakeStandIn|StandIn|Unavailable|Null|Fake)[A-Z]\w*)\b")
# "StandIn" as a word of a file name (StandIns.h, SagaMapStandIns.cpp, StandInRunScreens.h), not as
# letters inside another word (ScoreTournamentStanding.h, GrandStandInfo.h).
STAND_IN_FILE = re.compile(r"StandIns?(?=[A-Z_.]|$)")
LOCATOR_READ = re.compile(r"ServiceLocator<")
RESOLVE = re.compile(r"(?<![A-Za-z_])Resolve<")
GIVEN_OR_LOCATED = re.compile(r"(?<![A-Za-z_])GivenOrLocated\s*(<|\()")
SHARED_POINTER = re.compile(r"\bshared_ptr\s*<")
BINDING_TEMPLATE = re.compile(r"template\s*<\s*(?:class|typename)\s+([A-Za-z_]\w*)\s*>\s*"
                              r"(?:[\w:]+(?:\s*<[^;{}()]*>)?[\s*&]+)+([A-Za-z_]\w*)\s*\(")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
REGISTER = re.compile(r"\b(?:template\s+)?(Register|RegisterEntryPoint)<")
AS = re.compile(r"\.(?:template\s+)?As<")
QUALIFIER = re.compile(r"(?:\b[A-Za-z_]\w*|)::")
ALIAS = re.compile(r"\busing\s+([A-Za-z_]\w*)\s*=\s*([^;]+);")
TEMPLATE_HEAD = re.compile(r"template\s*<([^<>]*(?:<[^<>]*>[^<>]*)*)>\s*$")
TEMPLATE_PARAMETER = re.compile(r"\b(?:class|typename)\s+(?:\.\.\.\s*)?([A-Za-z_]\w*)")
CLASS = re.compile(r"\b(?:class|struct)\s+([A-Za-z_]\w*)\s*(?:final\s*)?[:{]")
INTERFACES = re.compile(r"using\s+Interfaces\s*=\s*std::tuple<")
STATEMENT_START = re.compile(r"\b(?:builder|m_builder|b)\s*(?:\.|->)\s*(?:Register|RegisterInstance|RegisterEntryPoint)\b|"
                             r"\bInstall<|ServiceLocator<[^;]*>::SetService\(")


PARAMETER_DECLARATION = re.compile(r"(?:const\s+)?[\w:]+\s*(?:<.*>)?[\s&*]+[A-Za-z_]\w*")
NULL_VALUE = re.compile(r"nullptr|NULL|0|\{\s*\}|(?:std::)?shared_ptr\s*<.*>\s*(?:\(\s*\)|\{\s*\}|\(\s*nullptr\s*\))")


def writes_value(text, open_paren):
    """Whether the SetService call whose "(" is at open_paren writes a value, not an empty slot."""
    end = statement_end(text, open_paren + 1)
    argument = text[open_paren + 1:end].strip()
    return argument != "" and NULL_VALUE.fullmatch(argument) is None


def product_sources(tree):
    src = os.path.join(tree, "src")
    for folder, dirs, files in os.walk(src):
        rel = os.path.relpath(folder, tree)
        parts = rel.split(os.sep)
        if "tests" in parts or (len(parts) > 1 and parts[1] == "testing"):
            dirs[:] = []
            continue
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, tree), path


def strip_comments(text):
    """Blanks comments and string contents, keeping the line breaks."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == '"' and not (i > 0 and text[i - 1] == "'"):
            if i > 0 and text[i - 1] == "R":  # raw strings: keep it simple, up to )"
                j = text.find(')"', i)
                j = n if j < 0 else j + 2
            else:
                j = i + 1
                while j < n and text[j] != '"':
                    j += 2 if text[j] == "\\" else 1
                j += 1
            out.append('""' + "\n" * text.count("\n", i, j))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def angle(text, start):
    """The text between the < at start and its matching >, and the index after it."""
    depth, i = 0, start
    while i < len(text):
        if text[i] == "<":
            depth += 1
        elif text[i] == ">":
            depth -= 1
            if depth == 0:
                return text[start + 1:i], i + 1
        elif text[i] in ";{}" or text.startswith("->", i) and depth == 0:
            break
        i += 1
    return None, start + 1


def split_arguments(text):
    parts, depth, current = [], 0, []
    for c in text:
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        if c == "," and depth == 0:
            parts.append("".join(current))
            current = []
        else:
            current.append(c)
    parts.append("".join(current))
    return [p.strip() for p in parts if p.strip()]


def normalize(type_text):
    t = type_text.replace("typename ", "").replace("const ", "")
    t = re.sub(r"\s+", "", t)
    t = QUALIFIER.sub("", t)
    t = re.sub(r"^std::shared_ptr<(.*)>$", r"\1", t)
    return t


def unwrap_pointer(t):
    m = re.match(r"^shared_ptr<(.*)>$", t)
    return m.group(1) if m else t


def line_of(text, index):
    return text.count("\n", 0, index) + 1


def statement_end(text, start):
    depth, i = 0, start
    while i < len(text):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth < 0:
                return i
        elif c == ";" and depth == 0:
            return i
        i += 1
    return len(text)


class Tree:
    def __init__(self, tree):
        self.tree = tree
        self.files = {}
        self.includes = {}  # file -> the project files it includes, in order
        for rel, path in product_sources(tree):
            with open(path, encoding="utf-8", errors="replace") as f:
                raw = f.read()
            self.files[rel] = strip_comments(raw)
            self.includes[rel] = [os.path.join("src", i) for i in INCLUDE.findall(raw)]
        self.declared = {}  # file -> {name: set of normalized types held through a shared_ptr}
        self.binding_functions = {}  # function template -> files defining it to register or locate its parameter
        self.template_parameters = set()
        self.aliases = {}  # name -> set of (target, parameter or None)
        self.interfaces = {}  # class name -> set of normalized interface types
        self.stand_in_classes = {}  # class name -> file
        self.provided = set()
        self.reads = []  # (file, line, normalized type)
        self.untyped_reads = []  # (file, line, argument): GivenOrLocated reads whose type is not found
        self.bindings = []  # (file, line, identifier)
        for rel, text in self.files.items():
            self.scan_declarations(rel, text)
        for rel, text in self.files.items():
            self.scan_uses(rel, text)

    @staticmethod
    def is_stand_in_file(rel):
        parts = rel.split(os.sep)
        return "standins" in parts or STAND_IN_FILE.search(os.path.basename(rel)) is not None

    def scan_declarations(self, rel, text):
        lines = text.split("\n")
        for number, line in enumerate(lines):
            for head in re.finditer(r"template\s*<", line):
                inner, _ = angle(line, head.end() - 1)
                if inner:
                    self.template_parameters.update(TEMPLATE_PARAMETER.findall(inner))
        for m in ALIAS.finditer(text):
            name, target = m.group(1), m.group(2)
            before = text[max(0, m.start() - 200):m.start()].rstrip()
            parameter = None
            head = TEMPLATE_HEAD.search(before)
            if head:
                found = TEMPLATE_PARAMETER.findall(head.group(1))
                parameter = found[0] if len(found) == 1 else None
            if "decltype" in target:  # a type of a generic lambda's argument stands for many
                self.template_parameters.add(name)
                continue
            self.aliases.setdefault(name, set()).add((normalize(target), parameter))
        for m in BINDING_TEMPLATE.finditer(text):
            parameter, function = m.group(1), m.group(2)
            body_start = text.find("{", m.end())
            if body_start < 0 or text.find(";", m.end(), body_start) >= 0:
                continue  # a declaration, not a definition
            body = text[body_start:self.block_end(text, body_start)]
            p = re.escape(parameter)
            if re.search(r"\bRegister<\s*%s\s*>" % p, body) or any(
                    writes_value(body, w.end() - 1) for w in re.finditer(r"ServiceLocator<\s*%s\s*>::SetService\(" % p, body)):
                self.binding_functions.setdefault(function, set()).add(rel)
        for m in CLASS.finditer(text):
            name = m.group(1)
            # An interface declared in a stand-in file is a port, not a stand-in.
            if self.is_stand_in_file(rel) and not re.match(r"^I[A-Z]", name):
                self.stand_in_classes[name] = rel
            body_start = text.find("{", m.end() - 1)
            if body_start < 0:
                continue
            end = self.block_end(text, body_start)
            body = text[body_start:end]
            found = INTERFACES.search(body)
            if found:
                inner, _ = angle(body, found.end() - 1)
                if inner:
                    self.interfaces.setdefault(name, set()).update(normalize(a) for a in split_arguments(inner))

    @staticmethod
    def block_end(text, start):
        depth = 0
        for i in range(start, len(text)):
            if text[i] == "{":
                depth += 1
            elif text[i] == "}":
                depth -= 1
                if depth == 0:
                    return i
        return len(text)

    def scan_uses(self, rel, text):
        # Reads.
        for m in LOCATOR_READ.finditer(text):
            inner, after = angle(text, m.end() - 1)
            if inner is None:
                continue
            rest = text[after:after + 16]
            if rest.startswith("::Service()"):
                self.reads.append((rel, line_of(text, m.start()), normalize(inner)))
            elif rest.startswith("::SetService(") and writes_value(text, after + len("::SetService")):
                self.provided.add(normalize(inner))
        for m in RESOLVE.finditer(text):
            inner, after = angle(text, m.end() - 1)
            if inner is None or not text[after:after + 1] == "(":
                continue
            receiver = re.search(r"([A-Za-z_]\w*)\s*(?:\.|->)\s*(?:template\s+)?$", text[max(0, m.start() - 80):m.start()])
            if receiver and "context" in receiver.group(1).lower():
                continue  # a validation context's own look-up, not the container
            self.reads.append((rel, line_of(text, m.start()), normalize(inner)))
        for m in GIVEN_OR_LOCATED.finditer(text):
            if m.group(1) == "<":
                inner, after = angle(text, m.end() - 1)
                if inner is not None and text[after:after + 1] == "(":
                    self.reads.append((rel, line_of(text, m.start()), normalize(inner)))
                continue
            end = statement_end(text, m.end())
            arguments = split_arguments(text[m.end():end])
            argument = arguments[0] if arguments else ""
            if PARAMETER_DECLARATION.fullmatch(argument):
                continue  # a declaration of a GivenOrLocated, not a read
            name = re.search(r"([A-Za-z_]\w*)\s*$", argument)
            t = None
            if name and re.fullmatch(r"[\w.:>\-\s]*", argument):
                t = self.declared_type(rel, name.group(1))
            if t:
                self.reads.append((rel, line_of(text, m.start()), t))
            else:
                self.untyped_reads.append((rel, line_of(text, m.start()), re.sub(r"\s+", " ", argument)))
        # Registrations.
        visible = self.visible_files(rel)
        for function, places in self.binding_functions.items():
            if not places & visible:
                continue  # another function of that name: the registering template is not in sight
            for m in re.finditer(r"(?<![\w.>])%s<" % re.escape(function), text):
                inner, after = angle(text, m.end() - 1)
                if inner is not None and text[after:after + 1] == "(":
                    self.provided.add(normalize(inner))
        for m in REGISTER.finditer(text):
            inner, after = angle(text, m.end() - 1)
            if inner is None:
                continue
            implementation = normalize(inner)
            self.provided.add(implementation)
            end = statement_end(text, after)
            chain = text[after:end]
            for a in AS.finditer(chain):
                types, _ = angle(chain, a.end() - 1)
                if types:
                    self.provided.update(normalize(t) for t in split_arguments(types))
            if ".AsImplementedInterfaces()" in chain:
                self.provided.update(self.interfaces.get(self.base_name(implementation), set()))
        for m in re.finditer(r"\bRegisterInstance\(", text):
            end = statement_end(text, m.end() - 1)
            chain = text[m.end() - 1:end]
            for a in AS.finditer(chain):
                types, _ = angle(chain, a.end() - 1)
                if types:
                    self.provided.update(normalize(t) for t in split_arguments(types))
            made = re.search(r"make_shared<([^>(]+)>", chain)
            if made and (".AsSelf()" in chain or ".AsImplementedInterfaces()" in chain):
                implementation = normalize(made.group(1))
                self.provided.add(implementation)
                if ".AsImplementedInterfaces()" in chain:
                    self.provided.update(self.interfaces.get(self.base_name(implementation), set()))
        # Bindings of stand-ins.
        stand_in_file = self.is_stand_in_file(rel)
        for m in STATEMENT_START.finditer(text):
            end = statement_end(text, m.end())
            statement = text[m.start():end]
            line = line_of(text, m.start())
            names = set(STAND_IN_NAME.findall(statement))
            names.update(re.findall(r"\bStandIns::([A-Za-z_]\w*)", statement))
            for word in re.findall(r"\b[A-Za-z_]\w*\b", statement):
                if word in self.stand_in_classes and self.stand_in_classes[word] != rel:
                    names.add(word)
            if stand_in_file and not names:
                names.add(os.path.splitext(os.path.basename(rel))[0])
            for name in sorted(names):
                self.bindings.append((rel, line, name))

    def visible_files(self, rel):
        """The file and the project headers it includes, directly or through other headers."""
        seen, pending = set(), [rel]
        while pending:
            place = pending.pop()
            if place in seen:
                continue
            seen.add(place)
            pending.extend(i for i in self.includes.get(place, []) if i in self.files)
        return seen

    def declarations(self, rel):
        """The names the file declares as a std::shared_ptr<T> (members, parameters, variables)."""
        if rel not in self.declared:
            found = {}
            text = self.files.get(rel, "")
            for m in SHARED_POINTER.finditer(text):
                inner, after = angle(text, m.end() - 1)
                if inner is None:
                    continue
                name = re.match(r"\s*&{0,2}\s*([A-Za-z_]\w*)\s*[;={,)\[]", text[after:after + 120])
                if name:
                    found.setdefault(name.group(1), set()).add(normalize(inner))
            self.declared[rel] = found
        return self.declared[rel]

    def declared_type(self, rel, name):
        """The one type `name` is declared with where the file sees it first, or None."""
        stem, _ = os.path.splitext(rel)
        places = [rel] + [stem + suffix for suffix in (".h", ".hpp") if stem + suffix != rel] + self.includes.get(rel, [])
        for place in places:
            types = self.declarations(place).get(name)
            if types:
                return next(iter(types)) if len(types) == 1 else None
        return None

    @staticmethod
    def base_name(t):
        return t.split("<", 1)[0]

    def candidates(self, t, depth=0):
        """The type and what its aliases stand for."""
        found = {t}
        if depth > 8:
            return found
        base = self.base_name(t)
        arguments = t[len(base) + 1:-1] if "<" in t else None
        for target, parameter in self.aliases.get(base, ()):
            if arguments is not None and parameter:
                target = re.sub(r"\b%s\b" % re.escape(parameter), arguments, target)
            elif arguments is not None and parameter is None:
                continue
            target = unwrap_pointer(target)
            if target != t:
                found |= self.candidates(target, depth + 1)
        return found

    def is_template_parameter(self, t):
        return t in self.template_parameters or any(
            re.search(r"(?:^|[<,])%s(?:[>,]|$)" % re.escape(p), t) for p in self.template_parameters
            if len(p) <= 2)

    def family_of(self, t):
        """The template a type that names a template parameter as an argument stands for, or None."""
        if "<" not in t:
            return None
        arguments = split_arguments(t[len(self.base_name(t)) + 1:-1])
        if arguments and all(a in self.template_parameters for a in arguments):
            return self.base_name(t)
        return None

    def unprovided_reads(self):
        families = {f for f in (self.family_of(p) for p in self.provided) if f}
        missing = []
        for rel, line, t in self.reads:
            if self.is_template_parameter(t) or not re.match(r"^[A-Za-z_]", t):
                continue
            candidates = self.candidates(t)
            if any(c in self.provided or self.base_name(c) in families and "<" in c for c in candidates):
                continue
            missing.append((rel, line, t))
        return missing


def main(argv):
    listing = "--list" in argv
    args = [a for a in argv if a != "--list"]
    tree = args[0] if args else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    scanned = Tree(tree)
    failures = []
    reads_allowed = {**ALLOWED_READS, **PENDING_READS}
    bindings_allowed = {**ALLOWED_BINDINGS, **PENDING_BINDINGS}
    used_reads, used_bindings = set(), set()

    for rel, line, t in scanned.unprovided_reads():
        if listing:
            print(f"{rel}:{line}: read of '{t}' has no provider")
        elif t in reads_allowed:
            used_reads.add(t)
        else:
            failures.append(f"{rel}:{line}: '{t}' is read but nothing provides it")
    for rel, line, argument in scanned.untyped_reads:
        if listing:
            print(f"{rel}:{line}: GivenOrLocated({argument}): the type is not found")
        else:
            failures.append(f"{rel}:{line}: the type GivenOrLocated({argument}) reads is not found; "
                            "declare it as a std::shared_ptr<T> or name it, GivenOrLocated<T>(...)")
    for rel, line, name in scanned.bindings:
        if listing:
            print(f"{rel}:{line}: binds stand-in '{name}'")
        elif name in bindings_allowed:
            used_bindings.add(name)
        else:
            failures.append(f"{rel}:{line}: binds the stand-in '{name}'; bind its owner")
    if listing:
        return 0
    # The lists are this checkout's: another tree (the check's own test) is not held to them.
    stale = [] if args else sorted(set(ALLOWED_READS) | set(PENDING_READS))
    for name in stale:
        if name not in used_reads:
            failures.append(f"scripts/check-services.py: allowed read '{name}' is provided now or read nowhere; "
                            "remove it from the list")
    for name in [] if args else sorted(PENDING_BINDINGS):
        if name not in used_bindings:
            failures.append(f"scripts/check-services.py: pending binding '{name}' is bound nowhere now; "
                            "remove it from the list")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
