"""Cake pieces: bodies, creams, toppings, centre pieces, moulds, boxes, ribbons."""

import math

import catalogue
from palette import BOX, CAKE, CATALOGUE, CREAM, OUTLINE, RIBBON, TOPPING, darker, lighter, mix
from shapes import UNIT_SHAPES, Svg, clip_line, edge, heart, inside, place, star

SHAPES = catalogue.numbers(CATALOGUE["shapes"])
SHAPE_NAMES = {n: i["name"] for n, i in zip(SHAPES, CATALOGUE["shapes"]["items"])}
CENTRES = [i["look"] for i in CATALOGUE["centreToppings"]["items"]]
BODY_W, BODY_H = 130, 48
CREAM_H = 36
# Per outline (a shape item's name): the squashed depth of the top face.
TOP_RY = {"round": 10, "square": 10, "heart": 11}
MARGIN = 3
# The cake-making scene puts a layer's cream this far above its mould, by
# shape (round, square, heart); the cream art is shifted to sit on the mould.
MAKING_CREAM_LIFT = {"round": 0.20, "square": 0.02, "heart": 0.0}
CREAM_ON_BODY = 0.14  # cream centre above body centre, in world units
MAKING_CREAM_H = 64


def perspective(unit):
    """Narrow the back of a top-view outline a little for a three-quarter look."""
    return [(x * (0.93 + 0.07 * (y + 1) / 2), y) for x, y in unit]


def top_face(shape, cx, top, rx, ry):
    return place(perspective(UNIT_SHAPES[SHAPE_NAMES[shape]]()), cx, top + ry, rx, ry)


def shift(points, dy):
    return [(x, y + dy) for x, y in points]


def draw_body(svg, shape, top_y, colour, side_fill, top_fill, filling=None):
    """A cake-like solid: top face plus extruded side; returns the top outline."""
    ry = TOP_RY[SHAPE_NAMES[shape]]
    top = top_face(shape, BODY_W / 2, top_y, BODY_W / 2 - MARGIN - 1, ry)
    front = edge(top)
    depth = BODY_H - 2 * MARGIN - 2 * ry
    side = front + list(reversed(shift(front, depth)))
    svg.poly(side, side_fill)
    if filling:
        band = shift(front, depth * 0.5)[2:-2]
        svg.polyline(band, stroke=filling, sw=4)
        svg.polyline(shift(band, 2.5), stroke=darker(colour, 0.2), sw=1.2, opacity=0.5)
    svg.poly(side, "none")
    svg.poly(top, top_fill)
    return top, depth


def body_gradient(svg, c):
    return svg.gradient([(0, darker(c, 0.22)), (0.22, c), (0.4, lighter(c, 0.18)),
                         (0.75, c), (1, darker(c, 0.28))], x2=1, y2=0)


def cake_body(shape, colour):
    name, c = CAKE[colour]
    svg = Svg(BODY_W, BODY_H)
    filling = "#F26D8F" if colour == 0 else "#FFF8EC"
    top, _ = draw_body(svg, shape, MARGIN, c, body_gradient(svg, c), lighter(c, 0.12), filling)
    xs = [p[0] for p in top]
    svg.ellipse(min(xs) + 30, MARGIN + TOP_RY[SHAPE_NAMES[shape]] - 2, 16, 3, "#FFFFFF", stroke="none",
                opacity=0.35)
    return svg, "%s cake body, %s" % (SHAPE_NAMES[shape], name)


def mould(shape):
    svg = Svg(BODY_W, BODY_H)
    steel = "#B9C0CB"
    grad = svg.gradient([(0, "#7D8796"), (0.3, "#E6E9EE"), (0.5, "#C9CFD8"),
                         (0.8, "#A3ABB8"), (1, "#6E7786")], x2=1, y2=0)
    top, depth = draw_body(svg, shape, MARGIN, steel, grad, "#D5DAE1")
    # Flutes on the side of the tin.
    front = edge(top)
    for i in range(3, len(front) - 2, 4):
        x, y = front[i]
        svg.line(x, y + 3, x, y + depth - 3, stroke="#6E7786", sw=1.5, opacity=0.7)
    ry = TOP_RY[SHAPE_NAMES[shape]]
    inner = top_face(shape, BODY_W / 2, MARGIN + 4, BODY_W / 2 - MARGIN - 9, ry - 4)
    svg.poly(inner, svg.gradient([(0, "#5E6673"), (1, "#9AA3B0")]), sw=2)
    svg.ellipse(BODY_W / 2 - 26, MARGIN + ry, 12, 2.2, "#FFFFFF", stroke="none", opacity=0.5)
    return svg, "empty %s cake tin (uncoloured mould)" % SHAPE_NAMES[shape]


def drip_edge(front, depth, seed):
    out = []
    n = len(front)
    for i, (x, y) in enumerate(front):
        t = i / (n - 1)
        bump = max(0.0, math.sin(t * math.pi * 5 + seed)) ** 3
        out.append((x, y + 2 + bump * depth * (0.7 + 0.3 * math.sin(i * 1.3 + seed))))
    out[0] = front[0]
    out[-1] = front[-1]
    return out


def scallop(back):
    """Piped bumps along the back edge of the cream."""
    n = len(back)
    return [(x, y - 1.6 * abs(math.sin(i / (n - 1) * math.pi * 9))) if 0 < i < n - 1 else (x, y)
            for i, (x, y) in enumerate(back)]


def draw_cream(svg, shape, cream, top_y):
    _, c = CREAM[cream]
    ry = TOP_RY[SHAPE_NAMES[shape]] + 1
    top = top_face(shape, BODY_W / 2, top_y + 1.5, BODY_W / 2 - 2.5, ry)
    back = scallop(edge(top, lower=False, samples=72))
    front = edge(top, samples=72)
    blob = back + list(reversed(drip_edge(front, 9, shape)))
    svg.poly(blob, svg.gradient([(0, c), (1, darker(c, 0.18))]))
    face = back + list(reversed(shift(front, -2)))
    svg.poly(face, lighter(c, 0.18), stroke="none")
    svg.poly(blob, "none")
    hl = top_face(shape, BODY_W / 2, top_y + 4.5, BODY_W / 2 - 16, ry - 3)
    svg.polyline(edge(hl, lower=False)[4:-12], stroke="#FFFFFF", sw=2.5, opacity=0.55)


def order_cream(shape, cream):
    svg = Svg(BODY_W, CREAM_H)
    draw_cream(svg, shape, cream, 2)
    return svg, "%s cream on a %s layer" % (CREAM[cream][0], SHAPE_NAMES[shape])


def making_cream(shape, cream):
    svg = Svg(BODY_W, MAKING_CREAM_H)
    # Visual centre sits CREAM_ON_BODY above the mould whatever lift the scene uses.
    centre = MAKING_CREAM_H / 2 + (MAKING_CREAM_LIFT[SHAPE_NAMES[shape]] - CREAM_ON_BODY) * 100
    draw_cream(svg, shape, cream, round(centre - CREAM_H / 2 + 2))
    return svg, "%s cream for a %s mould, drawn offset to sit on the mould" % (
        CREAM[cream][0], SHAPE_NAMES[shape])


# ---- toppings: a fondant plaque in the mould's shape with a pattern ----

TOP_W, TOP_H = 70, 44


def pattern_piece(svg, kind, x, y, r, c, sw=1.5):
    if kind == "dots":
        svg.circle(x, y, r * 0.55, c, sw=sw)
    elif kind == "stars":
        svg.poly(star(x, y, r), c, sw=sw)
    elif kind == "hearts":
        svg.poly(heart(x, y, r * 0.8), c, sw=sw)
    elif kind == "swirls":
        spiral = [(x + r * 0.14 * a * math.cos(a * 1.3), y + r * 0.1 * a * math.sin(a * 1.3))
                  for a in [i * 0.45 for i in range(1, 17)]]
        svg.polyline(spiral, stroke=c, sw=1.8)


def topping(shape, t):
    name, plaque_c, pat_c, kind = TOPPING[t]
    svg = Svg(TOP_W, TOP_H)
    ry = 9 if SHAPE_NAMES[shape] != "heart" else 10
    thick = 5
    top = top_face(shape, TOP_W / 2, TOP_H - 3 - thick - 2 * ry, TOP_W / 2 - 4, ry)
    front = edge(top)
    svg.poly(front + list(reversed(shift(front, thick))), darker(plaque_c, 0.2))
    svg.poly(top, plaque_c)
    if kind == "stripes":
        for k in range(-6, 7):
            x0 = TOP_W / 2 + k * 8
            for p, q in clip_line(top, (x0 - 12, top[0][1] - 30), (x0 + 12, top[0][1] + 30)):
                svg.line(p[0], p[1], q[0], q[1], stroke=pat_c, sw=3)
        svg.poly(top, "none")
    else:
        for j, py in enumerate((0.35, 0.65)):
            for k in range(6):
                px = 10 + k * 10 + (5 if j else 0)
                yy = min(p[1] for p in top) + py * 2 * ry
                if inside(top, px, yy) and inside(top, px + 3, yy + 2) and inside(top, px - 3, yy - 2):
                    pattern_piece(svg, kind, px, yy, 3.4, pat_c, sw=1)
    # Three standing pieces across the back of the plaque.
    base = min(p[1] for p in top) + ry * 0.9
    for i, x in enumerate((TOP_W / 2 - 17, TOP_W / 2, TOP_W / 2 + 17)):
        lift = 4 if i == 1 else 0
        upright(svg, kind, x, base - lift, plaque_c, pat_c)
    return svg, "%s topping for a %s cake" % (name, SHAPE_NAMES[shape])


def upright(svg, kind, x, base, plaque_c, c):
    if kind == "dots":
        svg.circle(x, base - 7, 7, c)
        svg.circle(x - 2.5, base - 9.5, 2, "#FFFFFF", stroke="none", opacity=0.8)
    elif kind == "stripes":
        svg.rect(x - 3.5, base - 20, 7, 20, "#FFF8EC", rx=3)
        for k in range(3):
            svg.line(x - 3, base - 17 + k * 6, x + 3, base - 20 + k * 6 + 2, stroke=c, sw=2.5)
    elif kind == "stars":
        svg.poly(star(x, base - 9, 10), c, sw=2.5)
    elif kind == "hearts":
        svg.poly(heart(x, base - 8, 8.5), c, sw=2.5)
    else:  # a soft-serve swirl of three tiers
        for k, (w, h) in enumerate(((9, 7), (7, 6), (4.5, 5))):
            y = base - 3 - k * 6
            svg.ellipse(x, y, w, h * 0.6, lighter(c, 0.0) if k % 2 else plaque_c, sw=2.2)
        svg.path("M%s %s Q%s %s %s %s" % (x - 1, base - 18, x, base - 23, x + 3, base - 22),
                 "none", sw=2.2)


# ---- centre pieces, 44 x 44 ----

def centre(c):
    svg = Svg(44, 44)
    look = CENTRES[c]
    if look == "cherry":  # cherry
        svg.polyline([(22, 26), (24, 14), (30, 5)], sw=3)
        svg.path("M26 10 Q34 4 38 10 Q31 14 26 10 Z", "#6FBF4A", sw=2)
        svg.circle(21, 30, 11, "#B3122E")
        svg.circle(17, 26, 3, "#FFFFFF", stroke="none", opacity=0.7)
        desc = "cherry"
    elif look == "strawberry":
        svg.path("M8 16 Q22 10 36 16 Q38 30 22 41 Q6 30 8 16 Z", "#E8304B")
        for x, y in ((15, 21), (22, 19), (29, 21), (18, 28), (26, 28), (22, 35)):
            svg.ellipse(x, y, 1.2, 1.8, "#FFE27A", stroke="none")
        svg.poly(star(22, 13, 10, inner=0.4, n=5, rot=90), "#5FB043", sw=2)
        desc = "strawberry"
    elif look == "candle":
        svg.rect(17, 16, 10, 26, "#8CC8E8", rx=2)
        for y in (20, 27, 34):
            svg.line(18, y + 3, 26, y, stroke="#FFFFFF", sw=2.5)
        svg.line(22, 16, 22, 12, sw=2)
        svg.path("M22 2 Q28 8 22 13 Q16 8 22 2 Z", "#FFB020", sw=2)
        svg.path("M22 6 Q25 9 22 11 Q19 9 22 6 Z", "#FFF0B3", stroke="none")
        desc = "birthday candle"
    elif look == "truffle":  # in a paper cup
        svg.poly([(8, 28), (36, 28), (32, 41), (12, 41)], "#F49AB0", sw=2.5)
        for x in (15, 20, 25, 30):
            svg.line(x, 30, x - 1 if x < 22 else x + 1, 39, stroke="#D9486E", sw=1.5)
        svg.circle(22, 20, 12, "#4A2A1E")
        svg.polyline([(12, 18), (17, 14), (22, 18), (27, 14), (32, 18)], stroke="#FFF1C7", sw=2)
        svg.circle(18, 23, 2.5, "#FFFFFF", stroke="none", opacity=0.35)
        desc = "chocolate truffle in a paper cup"
    else:  # an icing flower
        for i in range(5):
            a = math.radians(-90 + 72 * i)
            svg.circle(22 + 10 * math.cos(a), 23 + 10 * math.sin(a), 8, "#FFC1D6", sw=2.5)
        svg.circle(22, 23, 6, "#FFD45C", sw=2.5)
        desc = "icing flower"
    return svg, "centre piece: " + desc


# ---- cream machine pictures L1..L5: the cream tank loaded ----

def cream_tank(n):
    name, c = CREAM[n - 1]
    svg = Svg(90, 110)
    svg.rect(8, 8, 74, 94, "#E6E9EE", rx=14)
    level = 34
    svg.rect(16, level, 58, 60, svg.gradient([(0, lighter(c, 0.2)), (1, darker(c, 0.15))]),
             rx=8, sw=2.5)
    swirl = "M20 %d Q30 %d 45 %d Q60 %d 70 %d" % (level + 2, level - 10, level - 4, level - 14,
                                                   level + 2)
    svg.path(swirl + " Z", c, sw=2.5)
    svg.rect(16, 16, 10, 70, "#FFFFFF", stroke="none", opacity=0.35)
    svg.rect(30, 70, 30, 12, "#FFFFFF", rx=5, sw=2)
    for i in range(n):
        svg.circle(36 + i * 4.5, 76, 1.6, OUTLINE, stroke="none")
    return svg, "cream tank loaded with %s cream (%d dots)" % (name, n)


# ---- boxes and ribbons, same 200 x 170 canvas so a ribbon lies on its box ----

BOX_W, BOX_H = 200, 170
FRONT = [(18, 62), (156, 62), (156, 164), (18, 164)]
SIDE = [(156, 62), (186, 40), (186, 140), (156, 164)]
LID = [(18, 62), (48, 40), (186, 40), (156, 62)]


def box(n):
    name, c = BOX[n]
    svg = Svg(BOX_W, BOX_H)
    svg.poly(SIDE, darker(c, 0.2))
    svg.poly(FRONT, svg.gradient([(0, lighter(c, 0.1)), (1, c)], x2=1, y2=0))
    svg.poly(LID, lighter(c, 0.25))
    svg.poly([(16, 62), (156, 62), (156, 78), (16, 78)], darker(c, 0.08), sw=3)
    for i in range(3):
        for j in range(2):
            x, y = 40 + i * 46, 100 + j * 36
            svg.circle(x, y, 5, lighter(c, 0.45), stroke="none")
    svg.poly(heart(48, 120, 12), lighter(c, 0.55), sw=2.5)
    return svg, "%s cake box" % name


def ribbon(n):
    name, c = RIBBON[n]
    svg = Svg(BOX_W, BOX_H)
    dark = darker(c, 0.25)
    # Bands follow the box faces: front, right side, and a cross on the lid.
    svg.poly([(80, 62), (94, 62), (94, 164), (80, 164)], c, sw=3)
    svg.poly([(156, 106), (186, 83), (186, 97), (156, 120)], dark, sw=3)
    svg.poly([(80, 62), (94, 62), (124, 40), (110, 40)], c, sw=3)
    svg.poly([(28, 54.7), (166, 54.7), (176, 47.3), (38, 47.3)], c, sw=3)
    bx, by = 102, 51
    svg.path("M%d %d C%d %d %d %d %d %d Z" % (bx, by, bx - 34, by - 30, bx - 40, by + 6, bx, by + 2), c)
    svg.path("M%d %d C%d %d %d %d %d %d Z" % (bx, by, bx + 34, by - 30, bx + 40, by + 6, bx, by + 2), c)
    svg.path("M%d %d L%d %d L%d %d L%d %d L%d %d Z" % (bx - 2, by + 2, bx - 14, by + 24, bx - 8, by + 22,
                                                      bx - 4, by + 28, bx, by + 4), dark, sw=2.5)
    svg.path("M%d %d L%d %d L%d %d L%d %d L%d %d Z" % (bx + 2, by + 2, bx + 14, by + 24, bx + 8, by + 22,
                                                      bx + 4, by + 28, bx, by + 4), dark, sw=2.5)
    svg.circle(bx, by + 1, 6, dark)
    return svg, "%s ribbon and bow, drawn to lie on a box at the same place" % name


def images():
    out = []
    for s in SHAPES:
        for c in range(len(CAKE)):
            out.append(("CustomerOrder/ColoredShap/Shape%d/Shape%d" % (s, c), cake_body(s, c),
                        "shape %d, colour %d" % (s, c)))
        for k in range(len(CREAM)):
            out.append(("CustomerOrder/Creams/CreamShape%d/Cream%d" % (s, k),
                        order_cream(s, k), "shape %d, cream %d" % (s, k)))
            out.append(("CakeMaking/Creams/CreamShape%d/Cream%d" % (s, k),
                        making_cream(s, k), "shape %d, cream %d" % (s, k)))
        for t in range(len(TOPPING)):
            out.append(("CustomerOrder/Toppings/ToppingShape%d/Topping%d" % (s, t),
                        topping(s, t), "shape %d, topping %d" % (s, t)))
        out.append(("CakeMaking/Moulding/Moulds on belt/M%d" % (s - 1), mould(s),
                    "mould %d (shape %d)" % (s - 1, s)))
    for c in range(len(CENTRES)):
        out.append(("CustomerOrder/Centre Pieces/CenterTopping%d" % c, centre(c),
                    "centre %d" % c))
    for n in range(1, len(CREAM) + 1):
        out.append(("CakeMaking/Machines/L%d" % n, cream_tank(n), "cream %d + 1" % (n - 1)))
    for n in range(len(BOX)):
        out.append(("PackingScene/Boxing Machine/Boxes/PackingBox%d" % n, box(n), "box %d" % n))
    for n in range(len(RIBBON)):
        out.append(("PackingScene/Boxing Machine/Ribbons/Ribbon%d" % n, ribbon(n),
                    "ribbon %d" % n))
    return out
