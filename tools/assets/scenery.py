"""Backdrops, machines, belts, bin, coins and sparks."""

import math

from palette import BASE, OUTLINE, darker, lighter, mix
from shapes import Svg, arc_points, heart, rounded_rect_path, smooth_path, star

SOFT = mix(OUTLINE, "#FFFFFF", 0.35)  # thinner, softer ink for backdrops


def wall(svg, w, h, c1, c2, stripe=60):
    svg.rect(0, 0, w, h, c1, stroke="none")
    for x in range(0, w, stripe):
        svg.rect(x, 0, stripe / 2, h, c2, stroke="none")


def floor(svg, w, h, top, c1, c2):
    svg.rect(0, top, w, h - top, c1, stroke="none")
    size = 50
    for j, y in enumerate(range(top, h, size)):
        for i, x in enumerate(range(0, w, size)):
            if (i + j) % 2:
                svg.rect(x, y, size, size, c2, stroke="none")
    svg.rect(0, top - 8, w, 12, darker(c1, 0.3), stroke="none")


def window(svg, x, y, w, h):
    svg.rect(x, y, w, h, svg.gradient([(0, "#9FD8EC"), (1, "#E4F6FA")]), rx=10, stroke=SOFT, sw=6)
    svg.ellipse(x + w * 0.3, y + h * 0.35, 30, 12, "#FFFFFF", stroke="none", opacity=0.9)
    svg.ellipse(x + w * 0.7, y + h * 0.55, 22, 9, "#FFFFFF", stroke="none", opacity=0.8)
    svg.line(x + w / 2, y, x + w / 2, y + h, stroke=SOFT, sw=6)
    svg.line(x, y + h / 2, x + w, y + h / 2, stroke=SOFT, sw=6)
    svg.rect(x - 10, y + h, w + 20, 12, BASE["cream"], rx=4, stroke=SOFT, sw=3)


def bunting(svg, w, y, colours):
    svg.path("M0 %d Q%d %d %d %d" % (y, w / 2, y + 30, w, y), "none", stroke=SOFT, sw=3)
    n = w // 60
    for i in range(n):
        x = 30 + i * 60
        sag = y + 30 * (1 - ((x - w / 2) / (w / 2)) ** 2) * 0.5 * 2 - 2
        svg.poly([(x - 20, sag), (x + 20, sag), (x, sag + 34)], colours[i % len(colours)], stroke=SOFT, sw=2)


def shelf_cakes(svg, x, y, n):
    svg.rect(x, y, n * 90, 12, BASE["choco_light"], rx=3, stroke=SOFT, sw=3)
    cols = [BASE["pink"], BASE["butter"], BASE["mint"], BASE["choco_light"]]
    for i in range(n):
        cx = x + 45 + i * 90
        c = cols[i % 4]
        svg.rect(cx - 28, y - 34, 56, 34, c, rx=6, stroke=SOFT, sw=3)
        svg.path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (cx - 30, y - 32, cx - 15, y - 50, cx, y - 44,
                                                         cx + 15, y - 50, cx + 30, y - 32),
                 BASE["cream_light"], stroke=SOFT, sw=3)
        svg.circle(cx, y - 50, 6, BASE["berry"], stroke=SOFT, sw=2)


def counter(svg, w, top, c):
    svg.rect(-10, top, w + 20, 30, lighter(c, 0.3), stroke=SOFT, sw=4)
    svg.rect(-10, top + 30, w + 20, 600, c, stroke=SOFT, sw=4)
    for x in range(40, w, 160):
        svg.rect(x, top + 60, 120, 90, darker(c, 0.08), rx=12, stroke=SOFT, sw=3)


def background(name):
    w, h = (1600, 600) if name == "CakeMaking" else (900, 600)
    svg = Svg(w, h)
    if name == "MainMenu":
        svg.rect(0, 0, w, h, svg.gradient([(0, "#9FD8EC"), (1, "#FFF0D9")]), stroke="none")
        for cx, cy in ((120, 80), (720, 60), (480, 120)):
            for dx, r in ((-30, 24), (0, 34), (32, 26)):
                svg.circle(cx + dx, cy, r, "#FFFFFF", stroke="none", opacity=0.9)
        svg.rect(90, 180, 720, 340, BASE["cream"], stroke=SOFT, sw=5)
        svg.rect(70, 150, 760, 40, BASE["choco_light"], stroke=SOFT, sw=5)
        for i in range(16):
            x = 70 + i * 47.5
            c = BASE["pink"] if i % 2 == 0 else BASE["white"]
            svg.path("M%s 190 h47.5 v40 a23.75 18 0 0 1 -47.5 0 Z" % round(x, 2), c, stroke=SOFT, sw=3)
        window(svg, 130, 290, 220, 150)
        window(svg, 550, 290, 220, 150)
        svg.rect(385, 290, 130, 230, BASE["choco_light"], rx=12, stroke=SOFT, sw=5)
        svg.circle(495, 410, 7, BASE["butter"], stroke=SOFT, sw=3)
        svg.rect(0, 520, w, 80, "#B8DDA0", stroke="none")
        svg.rect(0, 520, w, 10, "#8FC479", stroke="none")
    elif name == "SelectionScene":
        svg.rect(0, 0, w, h, BASE["pink_light"], stroke="none")
        for j in range(8):
            for i in range(12):
                x, y = i * 80 + (40 if j % 2 else 0), j * 80 + 20
                svg.poly(heart(x, y, 10), "#FFFFFF", stroke="none", opacity=0.6)
        bunting(svg, w, 20, [BASE["mint"], BASE["butter"], BASE["pink"], BASE["sky"]])
    elif name in ("CustomerOrder", "ServingScene"):
        c1, c2 = (BASE["cream"], BASE["cream_light"]) if name == "CustomerOrder" else (
            BASE["mint_light"], "#E3F7EE")
        wall(svg, w, h, c1, c2)
        window(svg, 80, 70, 240, 170)
        shelf_cakes(svg, 480, 200, 4)
        shelf_cakes(svg, 530, 100, 3)
        bunting(svg, w, 0, [BASE["pink"], BASE["butter"], BASE["mint"]])
        counter(svg, w, 430, BASE["choco_light"] if name == "CustomerOrder" else BASE["berry"])
    elif name == "CakeMaking":
        svg.rect(0, 0, w, h, "#E3F7EE", stroke="none")
        for y in range(0, 420, 40):
            svg.line(0, y, w, y, stroke="#C4E9D8", sw=3)
        for x in range(0, w, 40):
            svg.line(x, 0, x, 420, stroke="#C4E9D8", sw=3)
        svg.rect(0, 40, w, 16, BASE["steel"], stroke=SOFT, sw=3)
        for x in range(120, w, 300):
            svg.rect(x, 56, 14, 60, BASE["steel"], stroke=SOFT, sw=3)
            svg.circle(x + 7, 126, 12, BASE["butter_light"], stroke=SOFT, sw=3)
        floor(svg, w, h, 420, "#D9C6B0", "#CBB59C")
    elif name == "ToppingScene":
        wall(svg, w, h, BASE["butter_light"], "#FFF7D6")
        svg.rect(60, 150, 780, 14, BASE["choco_light"], rx=4, stroke=SOFT, sw=3)
        # No jars on the shelf: the real glasses stand there, and drawn ones would show
        # through their glass or peek out behind the centre-topping machine.
        floor(svg, w, h, 440, "#E9C38F", "#DDB37C")
    elif name == "PackingScene":
        wall(svg, w, h, BASE["sky"], "#D6EEF5", stripe=80)
        for x in (200, 450, 700):
            svg.line(x, 0, x, 60, stroke=SOFT, sw=3)
            svg.path("M%d 60 h-30 a30 30 0 0 1 60 0 Z" % x, BASE["berry"], stroke=SOFT, sw=3)
            svg.circle(x, 66, 8, BASE["butter_light"], stroke=SOFT, sw=2)
        for x, y, c in ((30, 380, BASE["pink"]), (90, 380, BASE["butter"]), (60, 320, BASE["mint"]),
                        (760, 380, BASE["pink"]), (820, 380, BASE["mint"])):
            svg.rect(x, y, 60, 60, c, rx=4, stroke=SOFT, sw=3)
            svg.line(x + 30, y, x + 30, y + 60, stroke=BASE["berry"], sw=5)
        floor(svg, w, h, 440, "#C9B8E0", "#BBA8D6")
    return svg, "backdrop of the %s scene (world %d x %d units)" % (name, w // 100, h // 100)


# ---- machines ----

def head(kind):
    """A machine head: body, window or emblem, and the working tool underneath."""
    colours = {"MouldHead": BASE["pink"], "ColourHead": BASE["mint"], "CreamHead": BASE["butter"]}
    c = colours[kind]
    svg = Svg(200, 180)
    svg.rect(60, 0, 80, 30, BASE["steel"], stroke=OUTLINE)
    svg.path(rounded_rect_path(14, 24, 172, 110, 26),
             svg.gradient([(0, lighter(c, 0.25)), (1, darker(c, 0.1))]))
    svg.rect(28, 36, 16, 86, "#FFFFFF", rx=8, stroke="none", opacity=0.3)
    for x in (30, 170):
        svg.circle(x, 118, 5, BASE["steel_light"], sw=2.5)
    if kind == "MouldHead":
        svg.rect(40, 134, 120, 20, BASE["steel"], rx=4)
        svg.rect(30, 152, 140, 24, svg.gradient([(0, BASE["steel_light"]), (1, BASE["steel_dark"])]), rx=6)
        svg.ellipse(100, 78, 40, 22, BASE["cream_light"])
        svg.ellipse(100, 74, 26, 10, BASE["steel"], sw=2.5)
    elif kind == "ColourHead":
        for x in (60, 100, 140):
            svg.rect(x - 10, 134, 20, 26, BASE["steel"], rx=3)
            svg.path("M%d 160 l-8 14 h16 Z" % x, BASE["steel_dark"], sw=3)
        for i, col in enumerate(("#F8AFC3", "#D8913F", "#5E8F44")):
            x = 66 + i * 34
            svg.path("M%d 52 Q%d 70 %d 86 A12 12 0 0 1 %d 86 Q%d 70 %d 52 Z" % (x, x + 12, x + 12, x - 12,
                                                                              x - 12, x), col, sw=3)
    else:
        svg.rect(50, 40, 100, 80, "#FFFFFF", rx=14, sw=3, fill_opacity=0.5)
        svg.rect(70, 134, 60, 20, BASE["steel"], rx=4)
        svg.path("M80 154 h40 l-8 22 h-24 Z", BASE["steel_dark"])
    return svg, {"MouldHead": "mould press head", "ColourHead": "colour sprayer head",
                 "CreamHead": "cream machine head with a window for the cream tank picture"}[kind]


def nozzle():
    svg = Svg(60, 80)
    svg.rect(14, 2, 32, 24, BASE["steel"], rx=4)
    svg.poly([(10, 24), (50, 24), (36, 66), (24, 66)], svg.gradient(
        [(0, BASE["steel_light"]), (1, BASE["steel_dark"])], x2=1, y2=0))
    svg.poly([(22, 66), (38, 66), (34, 76), (30, 72), (26, 76)], BASE["steel_dark"], sw=3)
    return svg, "cream piping nozzle (star tip)"


def pillar():
    svg = Svg(60, 400)
    svg.rect(6, 2, 48, 396, svg.gradient([(0, BASE["steel_dark"]), (0.35, BASE["steel_light"]),
                                          (1, BASE["steel_dark"])], x2=1, y2=0), rx=6)
    for y in range(30, 400, 80):
        svg.circle(30, y, 5, BASE["steel_light"], sw=2.5)
    return svg, "machine pillar (steel column)"


def machine_body():
    svg = Svg(240, 140)
    svg.path(rounded_rect_path(4, 20, 232, 116, 18), svg.gradient(
        [(0, BASE["steel_light"]), (1, BASE["steel"])]))
    svg.rect(20, 4, 200, 22, BASE["steel_dark"], rx=6)
    for i, c in enumerate((BASE["berry"], BASE["butter"], BASE["mint_dark"])):
        svg.circle(54 + i * 40, 70, 12, c)
    svg.rect(170, 50, 44, 40, "#5FBF9F", rx=6)
    svg.polyline([(176, 76), (186, 62), (196, 72), (208, 56)], stroke="#FFFFFF", sw=3)
    return svg, "machine base with buttons and a little screen"


def glass():
    svg = Svg(100, 120)
    svg.rect(16, 4, 68, 16, BASE["berry"], rx=6)
    svg.path("M14 22 H86 V96 Q86 116 66 116 H34 Q14 116 14 96 Z", "#E4F6FA", fill_opacity=0.55)
    svg.rect(24, 30, 10, 70, "#FFFFFF", rx=5, stroke="none", opacity=0.7)
    svg.rect(30, 60, 40, 22, "#FFFFFF", rx=6, sw=2.5)
    return svg, "topping glass jar (clear, with a label)"


def centre_machine():
    svg = Svg(260, 240)
    svg.path(rounded_rect_path(10, 40, 240, 160, 28), svg.gradient(
        [(0, lighter(BASE["pink"], 0.25)), (1, BASE["pink"])]))
    svg.path("M40 40 Q130 -10 220 40 Z", BASE["berry"])
    svg.circle(130, 112, 46, "#FFFFFF", fill_opacity=0.6)
    svg.circle(130, 112, 34, BASE["pink_light"], sw=2.5)
    svg.poly(star(130, 112, 22), BASE["butter"], sw=3)
    svg.rect(100, 196, 60, 20, BASE["steel"], rx=4)
    svg.path("M110 216 h40 l-10 20 h-20 Z", BASE["steel_dark"])
    return svg, "centre-topping machine (the handle is a separate image)"


def handle():
    svg = Svg(60, 140)
    svg.rect(24, 30, 12, 100, BASE["steel"], rx=6)
    svg.circle(30, 24, 20, BASE["berry"])
    svg.circle(24, 18, 6, "#FFFFFF", stroke="none", opacity=0.6)
    svg.rect(14, 124, 32, 14, BASE["steel_dark"], rx=5)
    return svg, "lever handle of the centre-topping machine, pivot at the bottom"


def indicator():
    svg = Svg(48, 48)
    svg.poly([(6, 8), (42, 8), (24, 42)], BASE["butter"], sw=3.5)
    svg.circle(24, 18, 5, "#FFFFFF", stroke="none", opacity=0.8)
    return svg, "nozzle indicator (small downward triangle light)"


def cake_stand():
    svg = Svg(180, 70)
    svg.path("M70 30 L60 58 H120 L110 30 Z", BASE["steel_light"])
    svg.ellipse(90, 60, 40, 8, BASE["steel"])
    svg.ellipse(90, 24, 86, 14, svg.gradient([(0, "#FFFFFF"), (1, BASE["steel"])]))
    svg.ellipse(90, 20, 70, 8, "#FFFFFF", stroke="none", opacity=0.6)
    return svg, "cake stand (plate on a foot)"


def packing_machine():
    svg = Svg(360, 300)
    svg.path(rounded_rect_path(10, 30, 340, 260, 30), svg.gradient(
        [(0, lighter(BASE["sky"], 0.2)), (1, darker(BASE["sky"], 0.1))]))
    svg.path("M30 30 Q180 -20 330 30 Z", BASE["berry"])
    svg.path(rounded_rect_path(60, 110, 240, 150, 20), darker(BASE["sky"], 0.35))
    for x in range(80, 300, 30):
        svg.line(x, 112, x, 150, stroke=BASE["steel"], sw=6)
    svg.poly(heart(180, 70, 22), BASE["pink"], sw=3)
    for i, c in enumerate((BASE["butter"], BASE["mint"])):
        svg.circle(40, 120 + i * 40, 10, c)
    return svg, "packing machine with a curtained opening"


# ---- belt, carrier, bin, coins, sparks ----

def belt():
    svg = Svg(1400, 60)
    svg.path(rounded_rect_path(3, 6, 1394, 50, 25), "#4B4F5A")
    svg.rect(20, 12, 1360, 8, "#6E7482", rx=4, stroke="none")
    for x in range(40, 1380, 40):
        svg.line(x, 24, x - 10, 48, stroke="#2E313A", sw=4)
    for x in (30, 1370):
        svg.circle(x, 31, 16, BASE["steel"], sw=3)
        svg.circle(x, 31, 5, BASE["steel_dark"], sw=2)
    return svg, "conveyor belt strip"


def lamp_glow():
    svg = Svg(80, 80)
    for r, o in ((38, 0.3), (27, 0.45), (16, 0.7)):
        svg.circle(40, 40, r, BASE["butter_light"], stroke="none", opacity=o)
    svg.circle(40, 40, 8, "#FFFFFF", stroke="none", opacity=0.9)
    return svg, "glow of a lit lamp bulb (laid over the backdrop's bulbs, blinks)"


def block():
    svg = Svg(60, 60)
    svg.rect(4, 4, 52, 52, BASE["steel"], rx=8)
    svg.rect(12, 12, 36, 36, BASE["steel_light"], rx=4, sw=2.5)
    svg.circle(30, 30, 6, BASE["steel_dark"], sw=2.5)
    return svg, "belt support block"


def carrier():
    svg = Svg(160, 30)
    svg.path("M4 6 H156 L146 26 H14 Z", svg.gradient([(0, BASE["pink"]), (1, BASE["berry"])]))
    svg.rect(10, 4, 140, 6, lighter(BASE["pink"], 0.4), rx=3, sw=2.5)
    for x in (30, 80, 130):
        svg.circle(x, 18, 3, BASE["pink_light"], stroke="none")
    return svg, "mould carrier tray that rides the belt"


def dustbin():
    svg = Svg(120, 150)
    svg.path("M16 34 H104 L94 144 H26 Z", svg.gradient([(0, BASE["mint"]), (1, BASE["mint_dark"])],
                                                        x2=1, y2=0))
    for x in (42, 60, 78):
        svg.line(x, 50, x - (x - 60) * 0.1, 128, stroke=darker(BASE["mint_dark"], 0.2), sw=4)
    svg.rect(8, 20, 104, 16, BASE["mint_dark"], rx=6)
    svg.path("M44 20 Q44 6 60 6 Q76 6 76 20", "none", sw=5)
    return svg, "dust bin"


def coin(size=32):
    svg = Svg(size, size)
    r = size / 2 - 2.5
    svg.circle(size / 2, size / 2, r, BASE["gold"], sw=3)
    svg.circle(size / 2, size / 2, r * 0.68, BASE["butter"], sw=2)
    svg.poly(star(size / 2, size / 2, r * 0.45), BASE["gold"], stroke="none")
    return svg, "gold coin"


def coin_stack():
    svg = Svg(110, 90)
    for i in range(4):
        y = 72 - i * 12
        svg.ellipse(42, y, 32, 10, BASE["gold"], sw=3)
    svg.ellipse(42, 36, 32, 10, BASE["butter"], sw=3)
    for i in range(3):
        y = 74 - i * 12
        svg.ellipse(82, y, 24, 8, BASE["gold"], sw=3)
    svg.ellipse(82, 50, 24, 8, BASE["butter"], sw=3)
    svg.poly(star(42, 36, 6), BASE["gold"], stroke="none")
    svg.poly(star(92, 20, 9), "#FFFFFF", sw=2)
    return svg, "stack of coins"


def spark():
    svg = Svg(32, 32)
    svg.poly(star(16, 16, 14, inner=0.35, n=4, rot=-90), BASE["butter_light"], stroke=BASE["gold"], sw=2)
    return svg, "sparkle particle"


SCENES = ("MainMenu", "SelectionScene", "CustomerOrder", "CakeMaking", "ToppingScene", "PackingScene",
          "ServingScene")


def images():
    out = [("Backgrounds/%s" % n, background(n), "-") for n in SCENES]
    out += [("Machines/%s" % k, head(k), "-") for k in ("MouldHead", "ColourHead", "CreamHead")]
    out += [
        ("Machines/CreamNozzle", nozzle(), "-"),
        ("Machines/Pillar", pillar(), "-"),
        ("Machines/Body", machine_body(), "-"),
        ("Machines/Glass", glass(), "-"),
        ("Machines/CentreMachine", centre_machine(), "-"),
        ("Machines/Handle", handle(), "-"),
        ("Machines/NozzleIndicator", indicator(), "-"),
        ("Machines/CakeStand", cake_stand(), "-"),
        ("Machines/PackingMachine", packing_machine(), "-"),
        ("Belt/Belt", belt(), "-"),
        ("Belt/Block", block(), "-"), ("Belt/Carrier", carrier(), "-"),
        ("Machines/LampGlow", lamp_glow(), "-"),
        ("Bin/DustBin", dustbin(), "-"),
        ("Coins/Coin", coin(), "-"),
        ("Coins/CoinStack", coin_stack(), "-"),
        ("Particles/Spark", spark(), "-"),
    ]
    return out


def opaque():
    """Where each picture must be solid: the backdrops everywhere, nothing may show through."""
    return {"Backgrounds/%s" % n: [(0, 0) + ((1600, 600) if n == "CakeMaking" else (900, 600))]
            for n in SCENES}
