#!/usr/bin/env python3
"""Takes every stop of the screen tour (tools/tour.py) with the driver's screenshot op, at a
phone's 2532 x 1170 and at 1280 x 720, and lays them all out in one overview picture,
docs/contact-sheet.png (ImageMagick's montage). Also retakes the README's screenshots
(1500 x 1000, docs/screenshots/).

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


TILE = "400x185"


def thumb(work, stop, w, h):
    return os.path.join(work, "tile-%s-%dx%d.png" % (stop, w, h))


def shoot(game, path, w, h):
    a = game.send("screenshot", path=path, width=w, height=h)
    if not a.get("ok"):
        raise RuntimeError("screenshot %s: %s" % (path, a.get("error")))


def montage(pictures, labels, out):
    """One overview: each stop's pictures side by side, three stops a row, in a 256-colour PNG
    (the flat art loses nothing visible) small enough to commit."""
    args = ["montage"]
    for p, label in zip(pictures, labels):
        args += ["-label", label, p]
    sheet = out + ".full.png"
    args += ["-tile", "%dx" % (3 * len(SIZES)), "-geometry", TILE + "+4+4", "-pointsize", "16",
             "-background", "#FFF6E6", sheet]
    subprocess.run(args, check=True)
    subprocess.run(["convert", sheet, "+dither", "-colors", "256", "PNG8:" + out], check=True)
    os.remove(sheet)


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
            full = os.path.join(work, "%s-%dx%d.png" % (stop, w, h))
            shoot(game, full, w, h)
            # Tiles of the overview are made one by one: the full pictures together are more
            # than ImageMagick's default limits let montage hold.
            subprocess.run(["convert", full, "-resize", TILE, thumb(work, stop, w, h)], check=True)
        if stop in README:
            shoot(game, os.path.join(shots, README[stop] + ".png"), 1500, 1000)

    try:
        Tour(game, visit).run()
    finally:
        game.close()
    pictures, labels = [], []
    for s in stops:
        for w, h in SIZES:
            pictures.append(thumb(work, s, w, h))
            labels.append("%s  %dx%d" % (s, w, h))
    out = os.path.join(args.out, "contact-sheet.png")
    montage(pictures, labels, out)
    print("wrote", os.path.relpath(out))
    if not args.keep:
        shutil.rmtree(work)
    print("contact sheet: %d stops at %s" % (len(stops), ", ".join("%dx%d" % s for s in SIZES)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
