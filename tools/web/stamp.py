#!/usr/bin/env python3
"""Stamps a browser build folder for its offline cache: writes OUT/build-stamp.js naming every
file of the build and a stamp made from their bytes, so that a new build fills a new cache.

    tools/web/stamp.py OUT            (run by tools/web/build.sh after the files are in place)
    tools/web/stamp.py --stdout OUT   print it instead (for a folder that is not ours to write)
"""

import hashlib
import json
import os
import sys

STAMP = "build-stamp.js"
# The worker itself is not precached: the browser keeps it apart and checks it for updates.
UNCACHED = {STAMP, "sw.js"}


def build_files(out):
    found = []
    for d, dirs, names in os.walk(out):
        dirs.sort()
        for n in sorted(names):
            rel = os.path.relpath(os.path.join(d, n), out).replace(os.sep, "/")
            if rel not in UNCACHED and not n.startswith("."):
                found.append(rel)
    return found


def stamp_text(out):
    files = build_files(out)
    h = hashlib.sha256()
    for rel in files + ["sw.js"]:
        path = os.path.join(out, rel)
        if os.path.exists(path):
            h.update(rel.encode() + b"\0")
            with open(path, "rb") as f:
                h.update(hashlib.sha256(f.read()).digest())
    build = {"stamp": h.hexdigest()[:16], "files": files}
    return "self.CAKESHOP_BUILD = %s;\n" % json.dumps(build, indent=1)


def main(argv):
    to_stdout = argv[:1] == ["--stdout"]
    argv = argv[1:] if to_stdout else argv
    if len(argv) != 1 or not os.path.isdir(argv[0]):
        print("usage: tools/web/stamp.py [--stdout] OUT  (a built folder)", file=sys.stderr)
        return 2
    text = stamp_text(argv[0])
    if to_stdout:
        sys.stdout.write(text)
        return 0
    with open(os.path.join(argv[0], STAMP), "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
