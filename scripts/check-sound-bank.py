#!/usr/bin/env python3
"""Every sound event the client's code can post is in the shipped sound bank.

The names come from the product's sources (not its tests): every literal of an event name's shape
in the audio module, and elsewhere the literals on the lines that post a sound and the sound-name
constants of the files that post one; and each shipped bird's sound path with every suffix the
audio adds to it. A literal that is the tail of a name built from a prefix ("Animations/" +
"Grubling/UhOh") counts as held when a bank name ends with it. Prints the names the bank lacks and
exits 1 when there is one.

usage: check-sound-bank.py [root]
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
BANK = ROOT / "assets/Audio/SoundBank.json"
BIRDS = ROOT / "assets/Birds"
# What the audio adds to a bird's sound path (the shootable's and the slingshot's sounds).
BIRD_SUFFIXES = ("Load", "Stretch", "Release", "Impact", "Death", "StopScreaming")
# Literals of the audio module with an event name's shape that name no event.
# (the bank's resource, the menu music's folder, the event a slingshot pull sets a parameter of).
# The animation sounds registered under a key whose sound is another event (the sleeping and
# ball-passing minions breathe in or throw, the quill bird's win jumps) are none either.
NOT_EVENTS = {
    "Audio/SoundBank",
    "Music/Menu",
    "Slingshot/Release",
    "Grubling/sleeping_one",
    "Grubling/sleeping_two",
    "Grubling/sleeping_three",
    "Grubling/ballpassminion1",
    "Grubling/ballpassminion2",
    "QuillaBird/quillaWin",
}

LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
EVENT_SHAPE = re.compile(r"^[A-Z][A-Za-z0-9_]*(?:/[A-Za-z0-9_]+)+$")
POSTING = re.compile(r"\b(?:PostEvent|PostSound|PlayMusic|PlayAmbience|PlaySound|AudioSystem::Post)\s*\(")
POSTED_LITERAL = re.compile(POSTING.pattern + r'\s*"((?:[^"\\]|\\.)*)"')
SOUND_CONSTANT = re.compile(r'constexpr\s+(?:const\s+)?(?:char\s*\*|std::string_view|char\s+\w+\[\])\s*'
                            r'(?:const\s+)?(\w*(?:Sound|Event|Audio)\w*)(?:\[\])?\s*=\s*"([^"]*)"', re.IGNORECASE)


def sources():
    for path in sorted((ROOT / "src").rglob("*")):
        if path.suffix not in (".cpp", ".h") or "tests" in path.relative_to(ROOT).parts:
            continue
        yield path


def literal_names():
    found = {}
    for path in sources():
        text = path.read_text(encoding="utf-8", errors="replace")
        rel = path.relative_to(ROOT).as_posix()
        in_audio = rel.startswith("src/audio/")
        posts = in_audio or POSTING.search(text) is not None
        if not posts:
            continue
        for number, line in enumerate(text.splitlines(), 1):
            stripped = line.strip()
            if stripped.startswith(("#include", "//")):
                continue
            if in_audio:
                literals = LITERAL.findall(line)
            else:
                literals = POSTED_LITERAL.findall(line) + [value for _, value in SOUND_CONSTANT.findall(line)]
            for literal in literals:
                if EVENT_SHAPE.match(literal) and literal not in NOT_EVENTS:
                    found.setdefault(literal, f"{rel}:{number}")
    return found


def bird_names():
    found = {}
    for path in sorted(BIRDS.glob("*.json")):
        bird = json.loads(path.read_text(encoding="utf-8"))
        for component in bird.get("components", []):
            if component.get("type") != "Shootable":
                continue
            sound_path = component.get("fields", {}).get("m_soundEventPath", "")
            for suffix in BIRD_SUFFIXES:
                found.setdefault(sound_path + suffix, path.relative_to(ROOT).as_posix())
    return found


def main():
    bank = set(json.loads(BANK.read_text(encoding="utf-8")).get("events", {}))
    missing = []
    for name, where in sorted(literal_names().items()):
        if name not in bank and not any(event.endswith("/" + name) for event in bank):
            missing.append(f"{where}: {name}")
    for name, where in sorted(bird_names().items()):
        if name not in bank:
            missing.append(f"{where}: {name}")
    for line in missing:
        print(f"not in {BANK.relative_to(ROOT).as_posix()}: {line}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
