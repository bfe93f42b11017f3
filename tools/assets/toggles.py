"""The music and sound-effect switches: round buttons with a note or a speaker, on and off."""

from palette import BASE, OUTLINE
from shapes import Svg
from ui import ICON, round_button

SIZE = 120
ON, OFF = "#5BA9D6", "#9AA3AD"


def note(svg, cx, cy, s):
    """A pair of quavers joined by a beam."""
    for x in (-0.45, 0.35):
        svg.ellipse(cx + x * s, cy + 0.45 * s, 0.26 * s, 0.2 * s, ICON, sw=3)
        svg.rect(cx + (x + 0.18) * s, cy - 0.55 * s, 0.1 * s, 1.0 * s, ICON, sw=2)
    svg.poly([(cx - 0.27 * s, cy - 0.55 * s), (cx + 0.63 * s, cy - 0.75 * s),
              (cx + 0.63 * s, cy - 0.52 * s), (cx - 0.27 * s, cy - 0.32 * s)], ICON, sw=3)


def speaker(svg, cx, cy, s):
    svg.poly([(cx - 0.75 * s, cy - 0.25 * s), (cx - 0.4 * s, cy - 0.25 * s), (cx + 0.05 * s, cy - 0.65 * s),
              (cx + 0.05 * s, cy + 0.65 * s), (cx - 0.4 * s, cy + 0.25 * s), (cx - 0.75 * s, cy + 0.25 * s)],
             ICON, sw=3)
    for r in (0.35, 0.6):
        svg.path("M%s %s Q%s %s %s %s" % tuple(round(v, 2) for v in (
            cx + (0.15 + r * 0.5) * s, cy - r * s, cx + (0.15 + r * 1.2) * s, cy,
            cx + (0.15 + r * 0.5) * s, cy + r * s)), "none", stroke=ICON, sw=0.12 * s)


def cross(svg, cx, cy, s):
    svg.line(cx - 0.8 * s, cy - 0.8 * s, cx + 0.8 * s, cy + 0.8 * s, stroke=OUTLINE, sw=0.3 * s)
    svg.line(cx - 0.8 * s, cy - 0.8 * s, cx + 0.8 * s, cy + 0.8 * s, stroke=BASE["berry"], sw=0.16 * s)


def toggle(draw, on):
    svg = Svg(SIZE, SIZE)
    round_button(svg, ON if on else OFF, SIZE)
    draw(svg, SIZE / 2, SIZE / 2, SIZE * 0.26)
    if not on:
        cross(svg, SIZE / 2, SIZE / 2, SIZE * 0.26)
    return svg


def images():
    out = []
    for name, draw, what in (("Music", note, "music"), ("Sound", speaker, "sound effects")):
        for state, on in (("On", True), ("Off", False)):
            out.append(("UI/%s%s" % (name, state), (toggle(draw, on), "%s switch, %s" % (what, state.lower())), "-"))
    return out
