#!/usr/bin/env python3
"""Writes the game's art and sounds into content/images and content/sounds, and the browser
build's icons and manifest into tools/web/page/, and the desktop's icons into tools/desktop/.

    python3 tools/assets/generate.py          write everything
    python3 tools/assets/generate.py --check  regenerate into a temporary folder and
                                              compare byte for byte with what is committed
    python3 tools/assets/generate.py --content DIR
                                              draw the items of DIR/catalogue.json into DIR
                                              (a content folder of one's own: a test's)
Deterministic: two runs give identical files. The items (moulds, colours, creams, toppings,
centre pieces, boxes, ribbons) are drawn from the catalogue, content/catalogue.json.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import filecmp  # noqa: E402
import json  # noqa: E402
import tempfile  # noqa: E402

import catalogue  # noqa: E402

if "--content" in sys.argv:
    # The catalogue is read as the modules below load: point it at that folder's first.
    catalogue.PATH = os.path.join(sys.argv[sys.argv.index("--content") + 1], "catalogue.json")

import cakes  # noqa: E402
import characters  # noqa: E402
import readme  # noqa: E402
import scenery  # noqa: E402
import sounds  # noqa: E402
import toggles  # noqa: E402
import ui  # noqa: E402
import webicons  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
PAGE = os.path.join(ROOT, "tools", "web", "page")
DESKTOP = os.path.join(ROOT, "tools", "desktop")
# The folders each output root's generator owns wholly (stale files there are removed).
OWNED = {CONTENT: ("images", "sounds"), PAGE: ("icons",), DESKTOP: ("icons",)}


def build():
    """All generated files as {path relative to content/: bytes}."""
    files = {}
    entries = []
    for module in (cakes, characters, scenery, ui, toggles):
        for path, (svg, what), depends in module.images():
            rel = "images/%s.svg" % path
            if rel in files:
                raise SystemExit("image written twice: " + path)
            files[rel] = svg.text()
            entries.append((path, svg.w, svg.h, what, depends))
    files["images/README.md"] = readme.text(entries).encode("utf-8")
    solid = {}
    for module in (scenery, ui):
        solid.update(module.opaque())
    missing = sorted(set(solid) - {e[0] for e in entries})
    if missing:
        raise SystemExit("opaque areas for images never drawn: " + ", ".join(missing))
    files["images/opaque.json"] = opaque_json(solid)
    for name, data in sounds.sounds():
        files["sounds/%s.wav" % name] = data
    return files


def opaque_json(solid):
    """The solid areas, one image a line: {"path": [[x0, y0, x1, y1], ...], ...}."""
    lines = ['  "%s": %s' % (p, json.dumps([list(b) for b in solid[p]])) for p in sorted(solid)]
    return ("{\n" + ",\n".join(lines) + "\n}\n").encode("utf-8")


def write(files, content):
    for rel, data in sorted(files.items()):
        path = os.path.join(content, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def outputs():
    """{output root: {path relative to it: bytes}}."""
    return {CONTENT: build(), PAGE: webicons.files(), DESKTOP: webicons.desktop_files(DESKTOP)}


def listed(content):
    found = set()
    for top in OWNED[content]:
        for d, _, names in os.walk(os.path.join(content, top)):
            for n in names:
                found.add(os.path.relpath(os.path.join(d, n), content).replace(os.sep, "/"))
    return found


def stale(files, content):
    """Files in our folders that the generator no longer writes."""
    return sorted(listed(content) - set(files))


def differing(files, content):
    with tempfile.TemporaryDirectory() as tmp:
        write(files, tmp)
        bad = [rel for rel in sorted(files)
               if not os.path.exists(os.path.join(content, rel))
               or not filecmp.cmp(os.path.join(tmp, rel), os.path.join(content, rel), False)]
    return bad + ["%s (not generated)" % rel for rel in stale(files, content)]


def check(out):
    bad = []
    for content, files in out.items():
        where = os.path.relpath(content, ROOT)
        bad += ["%s/%s" % (where, rel) for rel in differing(files, content)]
    for rel in bad:
        print("differs: " + rel)
    if bad:
        print("%d file(s) differ; run tools/assets/generate.py" % len(bad))
        return 1
    print("content matches the generator (%d files)" % sum(len(f) for f in out.values()))
    return 0


def main(argv):
    if "--content" in argv:
        # Only the content folder's images and sounds: the page's icons stay the game's own.
        content = os.path.abspath(argv[argv.index("--content") + 1])
        OWNED[content] = OWNED[CONTENT]
        out = {content: build()}
    else:
        out = outputs()
    if "--check" in argv:
        return check(out)
    for content, files in out.items():
        for rel in stale(files, content):
            os.remove(os.path.join(content, rel))
        write(files, content)
    size = sum(len(d) for files in out.values() for d in files.values())
    print("wrote %d files, %.2f MB" % (sum(len(f) for f in out.values()), size / 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
