#!/usr/bin/env python3
"""Fails on an include that runs upward or sideways between the game's layers.

The layers, lowest first: platform/ <- services/ <- flow/ <- stations/common/ <- stations/belts/
<- the stations (stations/cake_making/, stations/topping/, stations/packing/, stations/serving/,
which never include each other) <- app/. A file may include its own folder and anything below.
The engine's front ends (platform/sdl/ and any other folder under platform/) sit on the engine:
only app/ may include them. Tests, benchmarks and tools may include anything.

The check fails closed: a folder of code it has no rank for (a new station, a new top-level
folder) is a fault until it is given its place in RANKS below, so no folder escapes the layers
by being new.

Usage: check_layers.py [REPO]; prints "FILE:LINE: ..." for each wrong include and "FOLDER/: ..."
for each folder in no layer, exits 1 if any.
"""
import os
import re
import sys

RANKS = [
    ("platform", 0),
    ("services", 1),
    ("flow", 2),
    ("stations/common", 3),
    ("stations/belts", 4),
    ("stations/cake_making", 5),
    ("stations/topping", 5),
    ("stations/packing", 5),
    ("stations/serving", 5),
    ("app", 6),
]
UNCHECKED = ("tests", "bench", "tools")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer(path):
    """The layer folder a repository path belongs to, and its rank; (None, None) if none."""
    best = (None, None)
    for folder, rank in RANKS:
        if path == folder or path.startswith(folder + "/"):
            if best[0] is None or len(folder) > len(best[0]):
                best = (folder, rank)
    return best


def front_end(path):
    """A folder under platform/ is one of the engine's front ends."""
    parts = path.split("/")
    return parts[0] == "platform" and len(parts) > 2


def wrong(src, target):
    """Why src may not include target, or None."""
    src_layer, src_rank = layer(src)
    dst_layer, dst_rank = layer(target)
    if src_layer is None or dst_layer is None:
        return None
    if front_end(target) and not (front_end(src) or src_layer == "app"):
        return f"{src_layer}/ includes the front end {os.path.dirname(target)}/ (only app/ may)"
    if src_layer == dst_layer:
        return None
    if dst_rank > src_rank:
        return f"{src_layer}/ includes {dst_layer}/, a layer above it"
    if dst_rank == src_rank:
        return f"{src_layer}/ includes {dst_layer}/, a station beside it"
    return None


def check(repo):
    faults, unranked = [], []
    for root, dirs, files in os.walk(repo):
        rel_root = os.path.relpath(root, repo)
        dirs[:] = sorted(d for d in dirs if not d.startswith((".", "build")))
        if rel_root.split(os.sep)[0] in UNCHECKED:
            continue
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            src = os.path.normpath(os.path.join(rel_root, name)).replace(os.sep, "/")
            folder = os.path.dirname(src) or "."
            if layer(src)[0] is None and folder not in unranked:
                unranked.append(folder)
            with open(os.path.join(root, name), encoding="utf-8") as fh:
                for number, line in enumerate(fh, 1):
                    m = INCLUDE.match(line)
                    why = m and wrong(src, m.group(1))
                    if why:
                        faults.append(f"{src}:{number}: #include \"{m.group(1)}\": {why}")
    for folder in unranked:
        faults.append(f"{folder}/: a folder of code in no layer: give it its rank in RANKS "
                      f"(tools/check_layers.py) before it includes or is included")
    return faults


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = check(repo)
    for f in faults:
        print(f)
    print(f"{len(faults)} fault(s) in the layers" if faults else "layers: every include runs downward")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
