#!/usr/bin/env python3
"""Stamps a browser build folder for its offline cache: writes OUT/build-stamp.js naming every
file of the build with its bytes and sha256, the content packs with what they hold, and a stamp
made from them all, so that a new build fills a new cache and the cache keeps only a file whose
bytes are this build's (a deploy copied in name order cannot mix builds).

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
# The compressed copies a host sends in place of a file are that file on the wire.
COPIES = (".gz", ".br")
CONTENT_INDEX = "content-index.js"


def packs_of(out):
    """What content-index.js (tools/web/pack.py) says each pack holds, or nothing."""
    path = os.path.join(out, CONTENT_INDEX)
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        text = f.read()
    index = json.loads(text[text.index("=") + 1:].strip().rstrip(";"))
    return [{"file": p["file"], "holds": [f[0] for f in p["files"]]} for p in index["packs"]]


def build_files(out):
    found = []
    for d, dirs, names in os.walk(out):
        dirs.sort()
        for n in sorted(names):
            rel = os.path.relpath(os.path.join(d, n), out).replace(os.sep, "/")
            if rel not in UNCACHED and not n.startswith(".") and not n.endswith(COPIES):
                found.append(rel)
    return found


def stamp_text(out):
    files = build_files(out)
    h = hashlib.sha256()
    sha, size = {}, {}
    for rel in files + ["sw.js"]:
        path = os.path.join(out, rel)
        if os.path.exists(path):
            with open(path, "rb") as f:
                data = f.read()
            digest = hashlib.sha256(data)
            h.update(rel.encode() + b"\0")
            h.update(digest.digest())
            if rel in files:
                sha[rel], size[rel] = digest.hexdigest(), len(data)
    build = {"stamp": h.hexdigest()[:16], "files": files, "bytes": size, "sha256": sha,
             "packs": packs_of(out)}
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
