#!/usr/bin/env python3
"""Checks, through the driver, every screen of the tour (tools/tour.py) for a phone player's
eyes: every text shown has glyphs at least 12 CSS px tall on the phone the game is measured on
(tools/web/lib/screens.json's first screen: 844 x 390 with a notch and a home bar, where the
game's frame, fitted inside the safe area, is 369 CSS px tall for its 1000 reference pixels),
and no text runs out of its box or over another text.

    tools/text_sizes.py build/cakeshop [--list] [--content DIR]

A glyph's height is the font's cap height at the label's drawn size: the height of its
capitals and digits (781 of the font's 1000 units, the same for both), read from the outline of
the shipped font's "H". The game's numbers (the clock, the coins, the levels) are digits and its
sentences begin with a capital, so the cap height is what the player has to make out; a label's
drawn size is its font size through its objects' scale (the driver's text_size). A text runs
out of its box when its lines, wrapped at the box's width as the renderer wraps them, are wider
or taller than the box; two texts overlap when their lines, centred in their boxes as drawn,
do. Exits 1 naming the screen, the object and the text of each fault."""

import argparse
import os
import sys

from drive import Game
from fontmetrics import Font
from touch_areas import check_tour, frame_height, overlap

MIN_CSS_PX = 12
CSS_PER_REF = frame_height() / 1000  # the phone's CSS px per reference pixel
FONT = os.path.join(os.path.dirname(__file__), "..", "content", "fonts", "Comfortaa-Bold.ttf")
# How far the estimate of a line's width (advances, no kerning) may run over before it counts.
SLACK = 1.04


class Metrics:
    def __init__(self, path=FONT):
        self.font = Font(path)
        self.em = self.font.units_per_em
        self.cap = self.font.box("H")[3] / self.em
        f = self.font
        self.line = (f.ascent - f.descent + f.line_gap) / self.em

    def glyph_css(self, size):
        """The cap height, in the phone's CSS px, of a label drawn at size reference pixels."""
        return size * self.cap * CSS_PER_REF

    def width(self, text, size):
        return sum(self.font.advance(c) for c in text) * size / self.em

    def lines(self, text, size, wrap):
        """The text's lines, wrapped at wrap reference pixels (0: only at line breaks)."""
        out = []
        for para in text.split("\n"):
            line = ""
            for word in para.split(" "):
                trial = word if not line else line + " " + word
                if wrap and line and self.width(trial, size) > wrap:
                    out.append(line)
                    line = word
                else:
                    line = trial
            out.append(line)
        return out


def labels(screen):
    """(name, text, drawn size, box) of every label shown."""
    for name, box in screen.readable():
        o = screen.found[name]
        if o["text"] and o["text"].strip() and o.get("text_size"):
            yield name, o["text"], o["text_size"], box, o["scale"]


def check(metrics, screen, stop, listing=None):
    faults, inked = [], []
    for name, text, size, ((x0, y0), (x1, y1)), scale in labels(screen):
        css = metrics.glyph_css(size)
        shown = text.replace("\n", " / ")
        if listing is not None:
            listing.append("  %-22s %5.1f CSS px  %s" % (name, css, shown))
        if css < MIN_CSS_PX - 0.05:
            faults.append("%s: %s \"%s\" has glyphs %.1f CSS px tall, under %d" %
                          (stop, name, shown, css, MIN_CSS_PX))
        # The renderer wraps at the box's width before the object's own scale.
        sx, sy = abs(scale[0]) or 1, abs(scale[1]) or 1
        w, h = (x1 - x0) / sx, (y1 - y0) / sy
        base = size / sy
        lines = metrics.lines(text, base, w)
        wide = max(metrics.width(line, base) for line in lines)
        tall = len(lines) * metrics.line * base
        # A label in the world without a box of its own wraps only at line breaks.
        if w > 0 and h > 0 and (wide > w * SLACK or tall > h * SLACK):
            faults.append("%s: %s \"%s\" needs %.0f x %.0f, more than its box of %.0f x %.0f" %
                          (stop, name, shown, wide, tall, w, h))
        # Its lines as drawn: centred in the box, through the object's scale.
        cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, wide * sx / 2, tall * sy / 2
        inked.append((name, ((cx - hw, cy - hh), (cx + hw, cy + hh))))
    for i, (a, ba) in enumerate(inked):
        for b, bb in inked[i + 1:]:
            if overlap(ba, bb):
                faults.append("%s: the texts of %s and %s overlap" % (stop, a, b))
    return faults


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("binary")
    ap.add_argument("--list", action="store_true", help="print every text with its glyph height")
    ap.add_argument("--content", help="play this content folder instead of the shipped one")
    args = ap.parse_args()
    metrics = Metrics()
    game = Game(args.binary, content=args.content)

    def look(stop, screen):
        listing = [] if args.list else None
        faults = check(metrics, screen, stop, listing)
        if args.list:
            print("==", stop, "(covered by %s)" % screen.modal if screen.modal else "")
            print("\n".join(sorted(listing)))
        return faults

    return check_tour(game, "text sizes", look)

if __name__ == "__main__":
    sys.exit(main())
