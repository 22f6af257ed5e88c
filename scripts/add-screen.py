#!/usr/bin/env python3
"""Maps a screen's component type to its template in the UI configuration, or lists the mappings.

usage: scripts/add-screen.py TYPE TEMPLATE [--assets DIR]   adds one mapping
       scripts/add-screen.py --list [--assets DIR]           prints every mapping, one a line

TYPE is the component's full name as the code's type names write it, namespaces joined by dots
(`Brask::Tezra::UI::GUIExitPopup` is "Brask.Tezra.UI.GUIExitPopup"); TEMPLATE is the template's
resource path under the asset folder, without ".json" ("UI/GUIExitPopup"). DIR is the asset folder
(default: this checkout's assets/); the configuration is DIR/UIConfigurations.json.

The configuration keys each entry by the type's stored form (ui/core/SerializableType.h), in
Base64: one byte of type arguments (0 here: a screen is not generic), the name's length as an
unsigned varint (seven bits a byte, lowest group first), then the name's UTF-8 bytes. The entry is
appended, so the file's other entries keep their order and bytes. Refused, with one line and exit 1
(the file untouched): a name that is not a dotted name, a type already mapped, a template path with
".json" or outside the asset folder, and a template file that does not exist yet.
"""

import base64
import json
import os
import re
import sys

NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)*$")
CONFIGURATION = "UIConfigurations.json"


def stored_form(name):
    data = name.encode("utf-8")
    out = bytearray([0])
    length = len(data)
    while True:
        group = length & 0x7F
        length >>= 7
        out.append(group | (0x80 if length else 0))
        if not length:
            break
    return base64.b64encode(bytes(out + data)).decode("ascii")


def read_name(key):
    """The type name of a stored key, or a description of what it holds when it is no plain type."""
    raw = base64.b64decode(key)
    if not raw or raw[0] == 255:
        return "(no type)"
    arguments, length, shift, at = raw[0], 0, 0, 1
    while at < len(raw):
        byte = raw[at]
        at += 1
        length |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            break
    name = raw[at:at + length].decode("utf-8", "replace")
    return name if arguments == 0 else f"{name} (with {arguments} type arguments)"


def fail(message):
    print(f"add-screen: {message}", file=sys.stderr)
    return 1


def main(argv):
    args = argv[1:]
    assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    if "--assets" in args:
        at = args.index("--assets")
        if at + 1 >= len(args):
            return fail("--assets needs a folder")
        assets = args[at + 1]
        del args[at:at + 2]
    path = os.path.join(assets, CONFIGURATION)
    try:
        with open(path, encoding="utf-8") as handle:
            document = json.load(handle)
        entries = document["SerializedTemplateMap"]
        keys, values = entries["m_keys"], entries["m_values"]
    except (OSError, ValueError, KeyError, TypeError) as error:
        return fail(f"{path} cannot be read as a UI configuration: {error}")
    if len(keys) != len(values):
        return fail(f"{path} holds {len(keys)} keys and {len(values)} templates")

    if args == ["--list"]:
        for key, value in zip(keys, values):
            print(f"{read_name(key.get('data', ''))} -> {value}")
        return 0
    if len(args) != 2 or args[0].startswith("-"):
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2

    name, template = args
    if not NAME.match(name):
        return fail(f"'{name}' is not a type's full name (namespaces joined by dots)")
    if template.endswith(".json") or template.startswith("/") or ".." in template.split("/"):
        return fail(f"'{template}' is not a resource path under the asset folder (no '.json', no '..')")
    if not os.path.isfile(os.path.join(assets, template + ".json")):
        return fail(f"the template {template}.json does not exist under {assets}: write it first")
    for key, value in zip(keys, values):
        if read_name(key.get("data", "")) == name:
            return fail(f"{name} is mapped already, to {value}")

    keys.append({"data": stored_form(name)})
    values.append(template)
    text = json.dumps(document, indent=2, ensure_ascii=False) + "\n"
    temporary = path + ".new"
    with open(temporary, "w", encoding="utf-8") as handle:
        handle.write(text)
    os.replace(temporary, path)
    print(f"add-screen: {name} -> {template} ({path})")
    return 0


if __name__ == "__main__":
    try:
        status = main(sys.argv)
        sys.stdout.flush()
    except BrokenPipeError:
        # The listing's reader stopped early (`| head`): what it took was printed.
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
        status = 0
    sys.exit(status)
