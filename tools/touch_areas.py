#!/usr/bin/env python3
"""Checks, through the driver, every screen of the tour (tools/tour.py) for a finger:

- every tappable object's touch area is at least 44 x 44 CSS px on the phone of
  tools/web/lib/screens.json (844 x 390 with a notch and a home bar, the frame fitted in its
  safe area: 120 x 120 reference pixels), measured on the screen;
- no two touch areas shown together overlap;
- while the banner shows, no tappable or text object (nor the title) lies in its strip.

    tools/touch_areas.py build/cakeshop [--list]

Tappable: an active, enabled on-screen button, or an active collider whose object takes taps
(a machine, the order display, the coins, a dragged box or cake). While a popup covers the
screen only what lies on it counts. Exits 1 naming each object that fails."""

import argparse
import json
import os
import sys

from drive import Game
from tour import Tour



def frame_height():
    """The height in CSS px of the game's frame on the phone the game is measured on
    (tools/web/lib/screens.json's first screen): the largest 1.5 rectangle inside its safe
    area, which the 1000 reference pixels' height fills."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "web", "lib", "screens.json")) as f:
        phone = json.load(f)["shapes"][0]
    left, top, right, bottom = phone["safe"]
    w, h = phone["width"] - left - right, phone["height"] - top - bottom
    return min(h, w / 1.5)


def min_side():
    """44 CSS px in reference pixels on the phone the game is measured on."""
    return 44 * 1000 / frame_height()


MIN_SIDE = min_side()
SCREEN = ((0, 0), (1500, 1000))
# Behaviours that make a collider a tap or drag target.
TAKES_TAPS = {"MachineBtns", "CoinBtn", "ServingDrag", "Drag"}
# Pictures that are read like text: the game's title.
READ_PICTURES = {"TitleAnim"}
# Popups that cover the whole screen and swallow touches behind them, topmost first.
MODALS = ["AdOverlay", "NoInternetPopup", "RewardedPopup", "LevelVideoFailBox", "LevelFailBox",
          "FinalPopups", "FinalPopup", "HintObject", "ExitPopBg", "ConsentPanel", "PrivacyBox"]


def clip(box):
    (x0, y0), (x1, y1) = box
    (sx0, sy0), (sx1, sy1) = SCREEN
    return (max(x0, sx0), max(y0, sy0)), (min(x1, sx1), min(y1, sy1))


def size(box):
    (x0, y0), (x1, y1) = box
    return x1 - x0, y1 - y0


def overlap(a, b, eps=0.5):
    return (a[0][0] < b[1][0] - eps and b[0][0] < a[1][0] - eps and
            a[0][1] < b[1][1] - eps and b[0][1] < a[1][1] - eps)


def box_of(area):
    return tuple(area["min"]), tuple(area["max"])


class Screen:
    """What one stop of the tour shows: its objects by name, their parents, the covering popup."""

    def __init__(self, game):
        self.g = game
        listed = game.objects(active_only=True)
        self.parent = {}
        for o in listed:
            self.parent.setdefault(o["name"], o["parent"])
        self.names = list(self.parent)
        self.found = {n: game.find(n) for n in self.names}
        self.modal = next((m for m in MODALS if m in self.parent), None)

    def under(self, name, root):
        seen = set()
        while name is not None and name not in seen:
            if name == root:
                return True
            seen.add(name)
            name = self.parent.get(name)
        return False

    def shown(self, name):
        return self.modal is None or self.under(name, self.modal)

    def tappables(self):
        out = []
        for n, o in self.found.items():
            if not o or not o["active_in_hierarchy"] or not o["touch"] or not self.shown(n):
                continue
            if o["button"] is None and not TAKES_TAPS & {b["class"] for b in o["behaviours"]}:
                continue
            box = clip(box_of(o["touch"]))
            if size(box)[0] > 0 and size(box)[1] > 0:
                out.append((n, box))
        return out

    def banner_strip(self):
        b = self.found.get("AdBanner")
        return box_of(b["rect"]) if b and b["active_in_hierarchy"] and b["rect"] else None

    def readable(self):
        """Text objects and their boxes on the screen."""
        cam = self.found.get("Main Camera")
        cx, cy = (cam["world"][0], cam["world"][1]) if cam else (0, 0)
        ppu = 1000 / 6
        for n, o in self.found.items():
            if not o or not (o["text"] or n in READ_PICTURES) or not o["active_in_hierarchy"]:
                continue
            if not self.shown(n):
                continue
            if o["rect"]:
                yield n, box_of(o["rect"])
            else:
                # A label in the world: its sprite's bounds, or the point it is centred on.
                (x0, y0), (x1, y1) = (box_of(o["sprite"]["bounds"]) if o["sprite"] else
                                      (o["world"][:2], o["world"][:2]))
                yield n, ((750 + (x0 - cx) * ppu, 500 - (y1 - cy) * ppu),
                          (750 + (x1 - cx) * ppu, 500 - (y0 - cy) * ppu))


def check(screen, stop):
    faults = []
    taps = screen.tappables()
    for n, box in taps:
        w, h = size(box)
        if w < MIN_SIDE - 0.5 or h < MIN_SIDE - 0.5:
            faults.append("%s: %s is %.0f x %.0f, smaller than %.0f x %.0f" % (stop, n, w, h, MIN_SIDE, MIN_SIDE))
    for i, (a, ba) in enumerate(taps):
        for b, bb in taps[i + 1:]:
            if overlap(ba, bb):
                faults.append("%s: %s and %s overlap" % (stop, a, b))
    strip = screen.banner_strip()
    if strip:
        for n, box in taps + list(screen.readable()):
            if n != "AdBanner" and not screen.under(n, "AdBanner") and overlap(box, strip):
                faults.append("%s: %s lies under the banner" % (stop, n))
    return faults


def check_tour(game, what, look):
    """Walks the tour in game, where look(stop, screen) gives the faults of one stop; prints
    each fault and a summary headed what, ends the game and returns the exit status (1 on any
    fault)."""
    faults, stops = [], []

    def visit(stop):
        stops.append(stop)
        faults.extend(look(stop, Screen(game)))

    try:
        Tour(game, visit).run()
    finally:
        game.close()
    for f in faults:
        print("%s: %s" % (what, f))
    print("%s: %d stops, %d faults" % (what, len(stops), len(faults)))
    return 1 if faults else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("binary")
    ap.add_argument("--list", action="store_true", help="print every touch area at every stop")
    args = ap.parse_args()
    game = Game(args.binary)

    def look(stop, screen):
        if args.list:
            print("==", stop, "(covered by %s)" % screen.modal if screen.modal else "")
            for n, ((x0, y0), (x1, y1)) in sorted(screen.tappables()):
                print("  %-22s %4.0f x %4.0f at (%.0f, %.0f)" % (n, x1 - x0, y1 - y0, x0, y0))
        return check(screen, stop)

    return check_tour(game, "touch areas", look)

if __name__ == "__main__":
    sys.exit(main())
