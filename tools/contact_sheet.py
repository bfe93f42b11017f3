#!/usr/bin/env python3
"""Takes every stop of the screen tour (tools/tour.py) with the driver's screenshot op, at a
phone's 2532 x 1170 and at 1280 x 720, and lays them out in one overview picture per size
(ImageMagick's montage). Also retakes the README's screenshots (1500 x 1000).

    tools/contact_sheet.py build/cakeshop [--out docs] [--keep DIR]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

from drive import Game
from tour import Tour

SIZES = [(2532, 1170), (1280, 720)]
# README pictures: a stop of the tour for each scene.
README = {"menu": "MainMenu", "selection": "SelectionScene", "order": "CustomerOrder",
          "cake-colour-panel": "CakeMaking", "topping-centre-choice": "ToppingScene",
          "packing-box-tab": "PackingScene", "serving-coins": "ServingScene"}


def shoot(game, path, w, h):
    a = game.send("screenshot", path=path, width=w, height=h)
    if not a.get("ok"):
        raise RuntimeError("screenshot %s: %s" % (path, a.get("error")))


def montage(pictures, labels, out, tile):
    args = ["montage"]
    for p, label in zip(pictures, labels):
        args += ["-label", label, p]
    args += ["-tile", "5x", "-geometry", tile, "-pointsize", "22", "-background", "#FFF6E6", out]
    subprocess.run(args, check=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("binary")
    ap.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs"))
    ap.add_argument("--keep", help="also keep every single picture in this folder")
    args = ap.parse_args()
    if not shutil.which("montage"):
        print("contact sheet: needs ImageMagick's montage (apt-get install imagemagick)")
        return 1
    work = args.keep or tempfile.mkdtemp(prefix="cakeshop-sheet-")
    os.makedirs(work, exist_ok=True)
    shots = os.path.join(args.out, "screenshots")
    os.makedirs(shots, exist_ok=True)
    game = Game(args.binary)
    stops = []

    def visit(stop):
        stops.append(stop)
        for w, h in SIZES:
            shoot(game, os.path.join(work, "%s-%dx%d.png" % (stop, w, h)), w, h)
        if stop in README:
            shoot(game, os.path.join(shots, README[stop] + ".png"), 1500, 1000)

    try:
        Tour(game, visit).run()
    finally:
        game.close()
    for w, h in SIZES:
        pictures = [os.path.join(work, "%s-%dx%d.png" % (s, w, h)) for s in stops]
        out = os.path.join(args.out, "contact-sheet-%dx%d.png" % (w, h))
        # Each tile at a width that keeps the sheet readable and small enough to commit.
        montage(pictures, stops, out, "%dx%d+6+6" % (480, round(480 * h / w)))
        print("wrote", os.path.relpath(out))
    if not args.keep:
        shutil.rmtree(work)
    print("contact sheet: %d stops at %s" % (len(stops), ", ".join("%dx%d" % s for s in SIZES)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
