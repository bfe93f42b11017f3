"""Five round, friendly customers, 150 x 260 px, facing the player."""

import math

from palette import OUTLINE, darker, lighter
from shapes import Svg, arc_points, smooth_path

W, H = 150, 260
HX, HY, HR = 75, 88, 50  # head centre and radius

# skin, hair, shirt, trousers, hair style, extra
PEOPLE = [
    ("#FFD9C2", "#C2576E", "#F49AB0", "#6B3E2E", "bun", "bow", "girl with a raspberry bun"),
    ("#F2C29B", "#4A2A1E", "#7FD1B2", "#3E5C8A", "cap", "tie", "boy in a mint cap"),
    ("#FFE1CF", "#E4E4EC", "#B99AE0", "#6B3E2E", "curls", "glasses", "grandma with curls and glasses"),
    ("#9A6244", "#2A1715", "#FFD45C", "#3E2A6B", "short", "beard", "bearded man in a butter shirt"),
    ("#FFE6D2", "#F2B630", "#8CC8E8", "#D9486E", "pigtails", "freckles", "kid with golden pigtails"),
]


def limb(svg, points, colour, width):
    svg.polyline(points, stroke=OUTLINE, sw=width + 7)
    svg.polyline(points, stroke=colour, sw=width)


def body(svg, skin, shirt, trousers):
    for x in (56, 94):
        limb(svg, [(x, 228), (x, 246)], trousers, 14)
        svg.ellipse(x + (-3 if x < 75 else 3), 251, 12, 6.5, "#4A2A1E", sw=3)
    limb(svg, [(36, 160), (22, 196), (30, 214)], shirt, 15)
    limb(svg, [(114, 160), (128, 196), (120, 214)], shirt, 15)
    svg.circle(30, 216, 8.5, skin, sw=3)
    svg.circle(120, 216, 8.5, skin, sw=3)
    svg.path("M30 236 C22 176 42 132 75 131 C108 132 128 176 120 236 Q75 246 30 236 Z",
             svg.gradient([(0, lighter(shirt, 0.15)), (1, darker(shirt, 0.12))]))
    svg.path("M44 228 Q75 236 106 228", "none", stroke=darker(shirt, 0.25), sw=2, opacity=0.6)
    for y in (170, 190, 210):
        svg.circle(75, y, 3, lighter(shirt, 0.5), sw=1.8)
    svg.path("M62 133 Q75 146 88 133", lighter(skin, 0.0), sw=3)


def face(svg, skin, extra, hair):
    svg.circle(HX - HR + 2, HY + 6, 10, skin, sw=3)
    svg.circle(HX + HR - 2, HY + 6, 10, skin, sw=3)
    svg.circle(HX, HY, HR, svg.gradient([(0, lighter(skin, 0.12)), (1, skin)]))
    for dx in (-19, 19):
        svg.ellipse(HX + dx, HY + 10, 6.5, 8.5, OUTLINE, stroke="none")
        svg.circle(HX + dx - 2, HY + 7, 2.6, "#FFFFFF", stroke="none")
        svg.circle(HX + dx + 2.2, HY + 12, 1.2, "#FFFFFF", stroke="none")
        svg.ellipse(HX + dx * 1.45, HY + 24, 8, 4.5, "#F27C92", stroke="none", opacity=0.55)
        svg.path("M%s %s Q%s %s %s %s" % (HX + dx - 7, HY - 4, HX + dx, HY - 9, HX + dx + 7, HY - 4),
                 "none", stroke=darker(hair, 0.3) if hair != "#E4E4EC" else "#9A8A8A", sw=3)
    svg.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (HX - 10, HY + 24, HX, HY + 38, HX + 10, HY + 24,
                                                      HX, HY + 29, HX - 10, HY + 24),
             "#B3122E", sw=2.5)
    if extra == "freckles":
        for dx, dy in ((-30, 19), (-25, 23), (-33, 25), (30, 19), (25, 23), (33, 25)):
            svg.circle(HX + dx, HY + dy, 1.4, "#C07A50", stroke="none")
    if extra == "glasses":
        for dx in (-19, 19):
            svg.circle(HX + dx, HY + 10, 13, "#FFFFFF", sw=3, fill_opacity=0.25)
        svg.line(HX - 6, HY + 9, HX + 6, HY + 9, sw=3)
    if extra == "beard":
        d = smooth_path([(HX - 44, HY + 8), (HX - 38, HY + 36), (HX - 18, HY + 52), (HX, HY + 56),
                         (HX + 18, HY + 52), (HX + 38, HY + 36), (HX + 44, HY + 8),
                         (HX + 30, HY + 26), (HX, HY + 22), (HX - 30, HY + 26)])
        svg.path(d, hair)
        svg.path("M%s %s Q%s %s %s %s" % (HX - 10, HY + 32, HX, HY + 40, HX + 10, HY + 32),
                 "#F27C92", sw=2.5)


def hair_cap(svg, colour, fringe_y=62, puff=0):
    """Hair over the top of the head with a scalloped fringe."""
    top = arc_points(HX, HY, HR + 4 + puff, HR + 6 + puff, 180, 360, 16)
    fringe = []
    for i in range(9):
        x = HX + 48 - i * 12
        fringe.append((x, fringe_y + (6 if i % 2 else 0)))
    svg.path(smooth_path(top[1:-1] + [(HX + HR + 2, HY + 4)] + fringe + [(HX - HR - 2, HY + 4)]),
             svg.gradient([(0, lighter(colour, 0.2)), (1, colour)]))
    svg.path("M%s %s Q%s %s %s %s" % (HX - 30, HY - 38, HX - 10, HY - 50, HX + 12, HY - 46), "none",
             stroke=lighter(colour, 0.45), sw=3)


def hair(svg, style, colour, shirt):
    if style == "bun":
        svg.circle(HX, HY - 54, 17, colour)
        hair_cap(svg, colour)
        svg.path("M%d %d l-14 -9 l0 18 Z M%d %d l14 -9 l0 18 Z" % (HX, HY - 40, HX, HY - 40),
                 "#FFD45C", sw=2.5)
        svg.circle(HX, HY - 40, 4, "#FFD45C", sw=2.5)
    elif style == "cap":
        hair_cap(svg, colour, fringe_y=64)
        svg.path("M%d %d Q%d %d %d %d Z" % (HX - 50, HY - 20, HX, HY - 82, HX + 50, HY - 20), shirt)
        svg.path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (HX - 52, HY - 22, HX, HY - 34, HX + 52,
                                                           HY - 22, HX + 70, HY - 16, HX + 44, HY - 12),
                 darker(shirt, 0.2))
        svg.circle(HX, HY - 52, 5, darker(shirt, 0.2), sw=2.5)
    elif style == "curls":
        for i in range(11):
            a = math.radians(180 + 18 * i)
            svg.circle(HX + 50 * math.cos(a), HY - 4 + 48 * math.sin(a), 15, colour, sw=3)
        hair_cap(svg, colour, fringe_y=60, puff=2)
        svg.circle(HX + 36, HY - 48, 12, colour, sw=3)
    elif style == "short":
        hair_cap(svg, colour, fringe_y=56, puff=-2)
    else:  # pigtails
        for sx in (-1, 1):
            svg.path(smooth_path([(HX + sx * 44, HY - 10), (HX + sx * 66, HY + 6),
                                  (HX + sx * 64, HY + 40), (HX + sx * 50, HY + 20)]), colour)
            svg.circle(HX + sx * 46, HY - 6, 6, "#D9486E", sw=2.5)
        hair_cap(svg, colour, fringe_y=66)


def accessory(svg, extra):
    if extra == "bow":
        svg.path("M75 140 L60 132 L60 150 Z M75 140 L90 132 L90 150 Z", "#D9486E", sw=2.5)
        svg.circle(75, 140, 4.5, "#D9486E", sw=2.5)
    elif extra == "tie":
        svg.path("M75 138 L69 144 L72 176 L75 182 L78 176 L81 144 Z", "#D9486E", sw=2.5)


def customer(i):
    skin, hair_c, shirt, trousers, style, extra, desc = PEOPLE[i]
    svg = Svg(W, H)
    svg.ellipse(75, 252, 52, 7, "#2A1715", stroke="none", opacity=0.2)
    body(svg, skin, shirt, trousers)
    accessory(svg, extra)
    face(svg, skin, extra, hair_c)
    hair(svg, style, hair_c, shirt)
    return svg, "customer: " + desc


def images():
    return [("Characters/Customer%d" % i, customer(i), "customer index %d" % i) for i in range(5)]
