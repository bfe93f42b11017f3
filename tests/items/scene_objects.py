#!/usr/bin/env python3
"""The objects of the work scenes as the game builds them, for the check that the shipped
scenes did not change when their item rows came to be made from the catalogue.

    tests/items/scene_objects.py build-test/cakeshop --write FILE   writes what the game builds
    tests/items/scene_objects.py build-test/cakeshop --check FILE   exits 1 naming the first
                                                                    object that differs

Each scene is loaded on its own, from a fresh store with the same seed, and every object named
in it is described as the driver's find answers (name, parent, children, place, sprite, button,
touch area), the first of each name; the check compares them by name."""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from drive import Game  # noqa: E402

SCENES = ["CustomerOrder", "CakeMaking", "ToppingScene", "PackingScene", "ServingScene"]
KEYS = ["name", "tag", "layer", "active", "parent", "children", "local", "world", "scale",
        "rotation", "sprite", "button", "touch", "text"]


def rounded(v):
    if isinstance(v, float):
        return round(v, 4)
    if isinstance(v, list):
        return [rounded(x) for x in v]
    if isinstance(v, dict):
        return {k: rounded(x) for k, x in v.items()}
    return v


def describe(binary):
    out = {}
    for scene in SCENES:
        g = Game(binary, seed=3)
        try:
            g.ok("load", scene=scene)
            names = []
            for o in g.ok("objects", active_only=False)["objects"]:
                if o["name"] not in names:
                    names.append(o["name"])
            objs = []
            for n in names:
                a = g.ok("find", name=n)
                objs.append(rounded({k: a["object"].get(k) for k in KEYS}))
            out[scene] = objs
        finally:
            g.close()
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("binary")
    ap.add_argument("--write")
    ap.add_argument("--check")
    args = ap.parse_args()
    got = describe(args.binary)
    if args.write:
        with open(args.write, "w") as f:
            for scene in SCENES:
                f.write(json.dumps({scene: got[scene]}) + "\n")
        return 0
    want = {}
    with open(args.check) as f:
        for line in f:
            want.update(json.loads(line))
    for scene in SCENES:
        # By name: an object made from a row may come at another place in the making order.
        a = {o["name"]: o for o in want[scene]}
        b = {o["name"]: o for o in got[scene]}
        for name in sorted(set(a) | set(b)):
            if a.get(name) != b.get(name):
                print("%s: %s differs:\n  was  %s\n  now  %s" % (scene, name, a.get(name),
                                                                  b.get(name)))
                return 1
    print("the work scenes build as before (%d objects)" % sum(len(v) for v in got.values()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
