#!/usr/bin/env python3
"""Packs the game's content for the page: a first pack with what the main menu's first frame
needs, then packs in the order a player meets the scenes, the sounds and the music last, and
content-index.js saying which files each pack holds and which packs each scene waits for.

    tools/web/pack.py CONTENT OUT     (run by tools/web/build.sh once the code and the page are
                                       in OUT: it names the first pack in index.html)

A pack is its files' bytes one after another; the index gives each file's path in the game's
file system and its size. A pack's name carries a hash of its bytes, so that an index never
reads a pack of another build. What a scene needs is read from its scene file with the
templates it includes; pictures that no scene file names are built by the game's code at run
time (order pictures, layers, boxes): they go in a pack that every scene past the level
selection waits for, so none is ever missing.
"""

import glob
import hashlib
import json
import os
import re
import sys

INDEX = "content-index.js"
# Where the page's game reads its content (CAKE_BUILD_CONTENT_DIR in WebGame.cmake).
MOUNT = "/content"
# The code's files, which the page's bar counts too (the deferred wasm only in a split build).
CODE = ("cakeshop.js", "cakeshop.wasm", "cakeshop.deferred.wasm")
# The scenes in the order a player meets them; a scene file not named here is packed last.
SCENE_ORDER = ["MainMenu", "SelectionScene", "CustomerOrder", "CakeMaking", "ToppingScene",
               "PackingScene", "ServingScene"]
# The scenes whose code sets no picture by a path it builds at run time: they need not wait
# for the pictures no scene file names.
NO_BUILT_PATHS = {"MainMenu", "SelectionScene"}
MUSIC_PREFIX = "sounds/Music"


def strings(value):
    """Every string anywhere in a parsed JSON value."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings(v)


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


class Content:
    """The content folder's files, and which of them a string names."""

    def __init__(self, root):
        self.root = root
        self.files = []
        for d, dirs, names in os.walk(root):
            dirs.sort()
            for n in sorted(names):
                if not n.startswith("."):
                    rel = os.path.relpath(os.path.join(d, n), root).replace(os.sep, "/")
                    self.files.append(rel)
        self.known = set(self.files)

    def named_by(self, s):
        """The content files a scene's string names: an image resource path, a sound clip."""
        found = []
        for ext in (".svg", ".png"):
            if "images/" + s + ext in self.known:
                found.append("images/" + s + ext)
        for rel in (s, "sounds/" + s):
            if rel.startswith("sounds/") and rel in self.known:
                found.append(rel)
        return found

    def template_names(self):
        return sorted(os.path.splitext(os.path.basename(p))[0]
                      for p in glob.glob(os.path.join(self.root, "templates", "*.json")))

    def scene_names(self):
        found = {os.path.splitext(os.path.basename(p))[0]
                 for p in glob.glob(os.path.join(self.root, "scenes", "*.json"))}
        return [s for s in SCENE_ORDER if s in found] + sorted(found - set(SCENE_ORDER))


def included(scene_doc):
    for inc in scene_doc.get("include", []):
        yield inc if isinstance(inc, str) else inc.get("file")


def plan(content):
    """The packs, in the order they are fetched: [(name, [content files])], and each scene's
    last pack (a scene may start once every pack up to that one has come)."""
    scenes = content.scene_names()
    docs = {s: read_json(os.path.join(content.root, "scenes", s + ".json")) for s in scenes}
    used_templates = {t for d in docs.values() for t in included(d)}

    def named(doc):
        return [f for s in strings(doc) for f in content.named_by(s)]

    placed = set()
    packs = []

    def add(name, files):
        mine = [f for f in dict.fromkeys(files) if f not in placed]
        placed.update(mine)
        packs.append((name, mine))

    # First: every scene and template file, the settings, the fonts, and the main menu's
    # pictures with those of templates the code loads at run time (no scene includes them).
    first = [f for f in content.files if f.endswith(".json") and "/" in f and
             f.split("/")[0] in ("scenes", "templates")]
    # The fonts' licence is shipped too, but no frame reads it: it comes later.
    first += [f for f in content.files if "/" not in f or
              (f.startswith("fonts/") and f.endswith((".ttf", ".otf")))]
    menu = scenes[0]
    first += [f for f in named(docs[menu]) if not f.startswith("sounds/")]
    for t in content.template_names():
        if t not in used_templates or t in included(docs[menu]):
            doc = read_json(os.path.join(content.root, "templates", t + ".json"))
            first += [f for f in named(doc) if not f.startswith("sounds/")]
    add(menu, first)
    last = {menu: menu}

    sounds = []
    for s in scenes[1:]:
        files = named(docs[s])
        for t in included(docs[s]):
            files += named(read_json(os.path.join(content.root, "templates", t + ".json")))
        sounds += [f for f in files if f.startswith("sounds/")]
        if s not in NO_BUILT_PATHS and "built" not in {p[0] for p in packs}:
            # Pictures no scene file names, and any other file that is neither a picture nor
            # a sound: what cannot be placed for sure comes before every later scene.
            add("built", [f for f in content.files if not f.startswith("sounds/") and
                          not any(f in named(d) for d in docs.values())])
        add(s, [f for f in files if not f.startswith("sounds/")])
        last[s] = s
    every_sound = [f for f in content.files if f.startswith("sounds/")]
    add("sounds", [f for f in sounds + every_sound if not f.startswith(MUSIC_PREFIX)])
    add("music", [f for f in every_sound if f.startswith(MUSIC_PREFIX)])
    left = [f for f in content.files if f not in placed]
    if left:
        raise SystemExit("pack.py: no pack for " + ", ".join(left))
    # A scene waits for every pack up to its own; an empty pack is left out, and the wait moves
    # to the last pack kept before it.
    order = [n for n, _ in packs]
    kept = [(n, f) for n, f in packs if f]
    waits = {}
    for scene, name in last.items():
        upto = order.index(name)
        waits[scene] = max([i for i, (n, _) in enumerate(kept) if order.index(n) <= upto],
                           default=0)
    return kept, waits


def write(content, out):
    packs, last = plan(content)
    for old in glob.glob(os.path.join(out, "content-*.pack")):
        os.remove(old)
    index = {"packs": [], "scenes": {}}
    for name, files in packs:
        blob = bytearray()
        listed = []
        for f in files:
            with open(os.path.join(content.root, f), "rb") as fh:
                data = fh.read()
            listed.append([MOUNT + "/" + f, len(data)])
            blob += data
        digest = hashlib.sha256(blob).hexdigest()[:12]
        file = "content-%s.%s.pack" % (name, digest)
        with open(os.path.join(out, file), "wb") as fh:
            fh.write(blob)
        index["packs"].append({"name": name, "file": file, "bytes": len(blob), "files": listed})
    index["scenes"] = last
    index["code"] = {f: os.path.getsize(os.path.join(out, f))
                     for f in CODE if os.path.exists(os.path.join(out, f))}
    with open(os.path.join(out, INDEX), "w") as fh:
        fh.write("self.CAKESHOP_CONTENT = %s;\n" % json.dumps(index, indent=1))
    return index


def name_first_pack(out, index):
    """Writes the first pack's name into OUT/index.html's preload of it, when the page is there."""
    page = os.path.join(out, "index.html")
    if not os.path.exists(page) or not index["packs"]:
        return
    with open(page, encoding="utf-8") as f:
        html = f.read()
    named = re.sub(r'href="[^"]*"( as="fetch" crossorigin data-pack="first")',
                   'href="%s"\\1' % index["packs"][0]["file"], html)
    if named == html and index["packs"][0]["file"] not in html:
        raise SystemExit("pack.py: index.html has no preload of the first pack to name")
    with open(page, "w", encoding="utf-8") as f:
        f.write(named)


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[0]) or not os.path.isdir(argv[1]):
        print("usage: tools/web/pack.py CONTENT OUT", file=sys.stderr)
        return 2
    index = write(Content(argv[0]), argv[1])
    name_first_pack(argv[1], index)
    for i, p in enumerate(index["packs"]):
        waits = [s for s, n in index["scenes"].items() if n == i]
        print("web: %-34s %8d bytes, %3d files%s" % (
            p["file"], p["bytes"], len(p["files"]),
            (" (" + ", ".join(waits) + " can start)") if waits else ""), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
