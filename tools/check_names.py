#!/usr/bin/env python3
"""Fails where the game's code names a scene object by a bare string instead of its constant,
and where a names header declares a name that no content-check list carries.

Objects the code finds by name are constants in the names headers (*Names.h, and
flow/CarriedObjects.h); the content check holds every scene file to the header's lists
(...Lookups, ...Rows) and to the shared lists app/GameLookups.cpp adds, so a misspelt name fails
the check instead of a later find. A name given to an object made at run time stands below the
header's "Made at run time" line and is in no list.

Usage: check_names.py [REPO]; prints "FILE:LINE: ..." for each fault, exits 1 if any.
"""
import os
import re
import sys

FOLDERS = ("services", "flow", "stations", "app")
# A string literal where a look-up takes an object's name.
LITERAL_LOOKUPS = [
    re.compile(r'(\.|->)find\(\s*"'),
    re.compile(r'name\(\)\s*[!=]=\s*"'),
    re.compile(r'\b(switchMachine|setInteractable|putUnder|destroyNamed|workPieceMoving|showChild'
               r'|setImage|poseOrderDisplay)\(\s*[\w().*&]+\s*,\s*\{?\s*"'),
    re.compile(r'\b(refuse|carryWorkPiece)\(\s*[\w().*&]+\s*,\s*"'),
    re.compile(r'\bsetAnimator\(\s*"'),
]
DECLARED = re.compile(r'^inline constexpr (?:const char\*|NumberedNames) (k\w+)\b')
RUN_TIME = "Made at run time"
LIST = re.compile(r'^inline constexpr std::array (k\w+(?:Lookups|Rows))\{([^}]*)\}', re.M | re.S)


def sources(repo):
    for folder in FOLDERS:
        for root, _, files in os.walk(os.path.join(repo, folder)):
            for f in sorted(files):
                if f.endswith((".h", ".cpp")):
                    yield os.path.join(root, f)


def is_names_header(path):
    return path.endswith("Names.h") or path.endswith("CarriedObjects.h")


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = []
    listed = set()
    declared = []  # (path, line, name)
    for path in sources(repo):
        rel = os.path.relpath(path, repo)
        text = open(path, encoding="utf-8").read()
        for m in LIST.finditer(text):
            listed.update(re.findall(r"k\w+", m.group(2)))
        if rel == os.path.join("app", "GameLookups.cpp"):
            listed.update(re.findall(r"\bk\w+", text))
        run_time = False
        for n, line in enumerate(text.splitlines(), 1):
            if line.lstrip().startswith("//"):
                run_time = run_time or (is_names_header(path) and RUN_TIME in line)
                continue
            if any(p.search(line) for p in LITERAL_LOOKUPS):
                faults.append("%s:%d: an object looked up by a bare string: name it in the scene's "
                              "names header" % (rel, n))
            m = DECLARED.match(line)
            if m and is_names_header(path) and not run_time:
                declared.append((rel, n, m.group(1)))
    for rel, n, name in declared:
        if name not in listed:
            faults.append("%s:%d: %s is in no content-check list (...Lookups, ...Rows or "
                          "app/GameLookups.cpp); a name made at run time goes below the \"%s\" "
                          "line" % (rel, n, name, RUN_TIME))
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
