"""On-screen interface: buttons with drawn icons, panels, popups, title."""

from palette import BASE, OUTLINE, darker, lighter
from shapes import Svg, arc_points, heart, rounded_rect_path, star

ICON = BASE["white"]


def round_button(svg, c, size):
    r = size / 2 - 3
    svg.circle(size / 2, size / 2 + 4, r - 1, darker(c, 0.3))
    svg.circle(size / 2, size / 2, r - 4, svg.gradient([(0, lighter(c, 0.3)), (1, c)]))
    svg.ellipse(size / 2, size * 0.25, r * 0.55, r * 0.2, "#FFFFFF", stroke="none", opacity=0.4)


def pill_button(svg, c, w, h):
    svg.path(rounded_rect_path(3, 8, w - 6, h - 11, (h - 11) / 2), darker(c, 0.3))
    svg.path(rounded_rect_path(3, 3, w - 6, h - 12, (h - 12) / 2),
             svg.gradient([(0, lighter(c, 0.3)), (1, c)]))
    svg.rect(h / 2, 10, w - h, (h - 12) * 0.22, "#FFFFFF", rx=(h - 12) * 0.11, stroke="none", opacity=0.4)


def scaled(points, cx, cy, s):
    return [(cx + x * s, cy + y * s) for x, y in points]


def icon(svg, kind, cx, cy, s):
    """Draw a white icon with a dark outline, s is the icon's half-size."""
    def pg(p):
        svg.poly(scaled(p, cx, cy, s), ICON, sw=4)

    def stroke_line(p, w=0.28):
        svg.polyline(scaled(p, cx, cy, s), stroke=OUTLINE, sw=s * w + 8)
        svg.polyline(scaled(p, cx, cy, s), stroke=ICON, sw=s * w)

    if kind == "Play":
        pg([(-0.45, -0.7), (0.75, 0), (-0.45, 0.7)])
    elif kind == "Home":
        pg([(0, -0.8), (0.85, 0), (0.6, 0), (0.6, 0.75), (-0.6, 0.75), (-0.6, 0), (-0.85, 0)])
        svg.rect(cx - 0.18 * s, cy + 0.25 * s, 0.36 * s, 0.5 * s, BASE["choco_light"], sw=3)
    elif kind in ("Next", "Right"):
        pg([(-0.7, -0.25), (0.1, -0.25), (0.1, -0.65), (0.8, 0), (0.1, 0.65), (0.1, 0.25), (-0.7, 0.25)])
    elif kind == "Left":
        pg([(0.7, -0.25), (-0.1, -0.25), (-0.1, -0.65), (-0.8, 0), (-0.1, 0.65), (-0.1, 0.25), (0.7, 0.25)])
    elif kind == "Replay":
        stroke_line(arc_points(0, 0, 0.58, 0.58, -60, 220, 20))
        pg([(0.05, -0.95), (0.6, -0.52), (0.0, -0.2)])
    elif kind in ("Ok", "Yes"):
        stroke_line([(-0.6, 0.0), (-0.15, 0.45), (0.65, -0.45)], 0.3)
    elif kind in ("No", "Close"):
        stroke_line([(-0.5, -0.5), (0.5, 0.5)], 0.3)
        stroke_line([(0.5, -0.5), (-0.5, 0.5)], 0.3)
    elif kind == "Video":
        svg.rect(cx - 0.8 * s, cy - 0.45 * s, 1.1 * s, 0.9 * s, ICON, rx=0.15 * s, sw=4)
        pg([(0.35, -0.05), (0.85, -0.42), (0.85, 0.42), (0.35, 0.05)])
        svg.poly(scaled([(-0.45, -0.22), (0.0, 0), (-0.45, 0.22)], cx, cy, s), BASE["berry"], stroke="none")
    elif kind == "Privacy":
        svg.path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(
            round(v, 2) for v in (cx, cy - 0.8 * s, cx + 0.4 * s, cy - 0.55 * s, cx + 0.7 * s, cy - 0.55 * s,
                                  cx + 0.7 * s, cy + 0.35 * s, cx, cy + 0.85 * s,
                                  cx - 0.7 * s, cy + 0.35 * s, cx - 0.7 * s, cy - 0.55 * s,
                                  cx - 0.4 * s, cy - 0.55 * s, cx, cy - 0.8 * s)), ICON, sw=4)
        svg.polyline(scaled([(-0.3, 0.0), (-0.05, 0.25), (0.35, -0.2)], cx, cy, s), stroke=BASE["mint_dark"],
                     sw=s * 0.16)
    elif kind == "Rate":
        svg.poly(star(cx, cy + 0.05 * s, 0.85 * s, inner=0.48), ICON, sw=4)
    elif kind == "BinButton":
        svg.poly(scaled([(-0.5, -0.35), (0.5, -0.35), (0.4, 0.8), (-0.4, 0.8)], cx, cy, s), ICON, sw=4)
        svg.rect(cx - 0.65 * s, cy - 0.6 * s, 1.3 * s, 0.25 * s, ICON, rx=0.08 * s, sw=4)
        for x in (-0.2, 0.0, 0.2):
            svg.line(cx + x * s, cy - 0.15 * s, cx + x * s, cy + 0.6 * s, sw=3)


BUTTONS = [
    ("Play", BASE["mint_dark"], 220), ("Home", BASE["pink"], 160), ("Next", BASE["gold"], 160),
    ("Replay", BASE["mint_dark"], 160), ("Left", "#5BA9D6", 140), ("Right", "#5BA9D6", 140),
    ("Video", BASE["gold"], 160), ("Privacy", "#5BA9D6", 140), ("Rate", BASE["gold"], 140),
    ("Close", BASE["berry"], 100), ("BinButton", BASE["berry"], 140),
]
PILLS = [("Ok", BASE["mint_dark"]), ("Yes", BASE["mint_dark"]), ("No", BASE["berry"])]


def button(kind, c, size):
    svg = Svg(size, size)
    round_button(svg, c, size)
    icon(svg, kind, size / 2, size / 2, size * 0.26)
    return svg, "round %s button" % kind.lower()


PILL_W, PILL_H = 260, 120


def pill(kind, c):
    svg = Svg(PILL_W, PILL_H)
    pill_button(svg, c, PILL_W, PILL_H)
    # The icon sits at the left end, so the word the game writes in the middle stays clear.
    icon(svg, kind, 58, PILL_H / 2 - 3, 24)
    return svg, "%s button (pill, icon at the left end; the word is drawn by the game)" % kind.lower()


def plain_pill(c, desc):
    svg = Svg(PILL_W, PILL_H)
    pill_button(svg, c, PILL_W, PILL_H)
    return svg, desc


def tab(kind, c):
    """A packing tab: a pill with a little box or ribbon at the left; the word is the game's."""
    svg = Svg(240, 120)
    pill_button(svg, c, 240, 120)
    cx, cy = 52, 57
    if kind == "Box":
        svg.rect(cx - 24, cy - 14, 48, 34, BASE["biscuit"], rx=4, sw=3)
        svg.rect(cx - 28, cy - 22, 56, 12, lighter(BASE["biscuit"], 0.2), rx=3, sw=3)
        svg.rect(cx - 5, cy - 22, 10, 42, BASE["berry"], stroke="none")
    else:
        svg.poly(heart(cx - 13, cy - 4, 12), BASE["berry"], sw=3)
        svg.poly(heart(cx + 13, cy - 4, 12), BASE["berry"], sw=3)
        svg.polyline([(cx - 4, cy + 4), (cx - 14, cy + 24)], stroke=BASE["berry"], sw=7)
        svg.polyline([(cx + 4, cy + 4), (cx + 14, cy + 24)], stroke=BASE["berry"], sw=7)
        svg.circle(cx, cy, 7, BASE["berry"], sw=3)
    return svg, "packing tab for the %s choices (icon at the left; the word is drawn by the game)" % kind.lower()


def padlock(svg, cx, cy, s):
    svg.path("M%s %s V%s A%s %s 0 0 1 %s %s V%s" % tuple(round(v, 2) for v in (
        cx - 0.45 * s, cy, cy - 0.35 * s, 0.45 * s, 0.45 * s, cx + 0.45 * s, cy - 0.35 * s, cy)),
        "none", stroke=OUTLINE, sw=0.3 * s)
    svg.path("M%s %s V%s A%s %s 0 0 1 %s %s V%s" % tuple(round(v, 2) for v in (
        cx - 0.45 * s, cy, cy - 0.35 * s, 0.45 * s, 0.45 * s, cx + 0.45 * s, cy - 0.35 * s, cy)),
        "none", stroke=BASE["steel"], sw=0.16 * s)
    svg.rect(cx - 0.75 * s, cy - 0.05 * s, 1.5 * s, 1.1 * s, BASE["gold"], rx=0.2 * s)
    svg.circle(cx, cy + 0.4 * s, 0.14 * s, OUTLINE, stroke="none")
    svg.rect(cx - 0.05 * s, cy + 0.45 * s, 0.1 * s, 0.3 * s, OUTLINE, stroke="none")


def level_button():
    svg = Svg(160, 160)
    svg.path(rounded_rect_path(4, 12, 152, 144, 30), darker(BASE["pink"], 0.3))
    svg.path(rounded_rect_path(4, 4, 152, 144, 30), svg.gradient([(0, BASE["pink_light"]), (1, BASE["pink"])]))
    svg.path(rounded_rect_path(18, 18, 124, 116, 22), BASE["cream_light"], sw=3)
    for x in (44, 80, 116):
        svg.circle(x, 134, 6, BASE["butter"], sw=2)
    return svg, "level button (the level number is drawn by the game)"


def level_done():
    svg = Svg(64, 64)
    svg.circle(32, 34, 27, darker(BASE["mint_dark"], 0.3))
    svg.circle(32, 31, 27, BASE["mint_dark"])
    svg.polyline([(19, 32), (28, 41), (45, 22)], stroke=OUTLINE, sw=11)
    svg.polyline([(19, 32), (28, 41), (45, 22)], stroke="#FFFFFF", sw=6)
    return svg, "tick badge on a completed level"


def level_glow():
    svg = Svg(200, 200)
    svg.path(rounded_rect_path(6, 6, 188, 188, 44), "none", stroke=BASE["gold"], sw=12)
    svg.path(rounded_rect_path(6, 6, 188, 188, 44), "none", stroke=BASE["butter_light"], sw=4)
    for x, y in ((20, 20), (180, 20), (20, 180), (180, 180)):
        svg.poly(star(x, y, 14), BASE["butter"], sw=3)
    return svg, "highlight ring around the next level to play"


def level_lock():
    svg = Svg(96, 110)
    padlock(svg, 48, 50, 56)
    return svg, "padlock on a locked level"


def lock_cover():
    svg = Svg(150, 150)
    svg.path(rounded_rect_path(3, 3, 144, 144, 24), "#3B2220", fill_opacity=0.6)
    padlock(svg, 75, 70, 52)
    return svg, "cover over a locked choice (dark glass and a padlock)"


def panel(w, h, c, inner, desc):
    svg = Svg(w, h)
    svg.path(rounded_rect_path(4, 10, w - 8, h - 14, 36), darker(c, 0.3))
    svg.path(rounded_rect_path(4, 4, w - 8, h - 14, 36), c)
    svg.path(rounded_rect_path(22, 22, w - 44, h - 50, 24), inner, sw=3)
    return svg, desc


def popup():
    svg, d = panel(800, 560, BASE["pink"], BASE["cream_light"], "generic popup frame")
    svg.path(rounded_rect_path(230, -2, 340, 60, 28), BASE["berry"])
    for x in (270, 400, 530):
        svg.poly(heart(x, 28, 10), BASE["pink_light"], sw=2.5)
    return svg, d


def loading_panel():
    svg = Svg(1500, 1000)
    svg.rect(0, 0, 1500, 1000, svg.gradient([(0, BASE["pink_light"]), (1, BASE["cream"])]), stroke="none")
    for j in range(10):
        for i in range(16):
            x, y = i * 100 + (50 if j % 2 else 0), j * 100 + 50
            if (i + j) % 3 == 0:
                svg.poly(star(x, y, 14), "#FFFFFF", stroke="none", opacity=0.5)
            else:
                svg.poly(heart(x, y, 12), "#FFFFFF", stroke="none", opacity=0.5)
    return svg, "full-screen loading panel"


def loading_bar():
    svg = Svg(400, 40)
    svg.path(rounded_rect_path(2, 2, 396, 36, 18), svg.gradient([(0, lighter(BASE["berry"], 0.3)),
                                                                   (1, BASE["berry"])]), sw=3)
    svg.rect(16, 8, 368, 7, "#FFFFFF", rx=3.5, stroke="none", opacity=0.45)
    return svg, "loading bar fill (stretched by the game)"


def speech_bubble():
    svg = Svg(320, 260)
    svg.path("M40 10 H280 Q310 10 310 40 V180 Q310 210 280 210 H110 L60 252 L72 210 H40 "
             "Q10 210 10 180 V40 Q10 10 40 10 Z", "#FFFFFF", sw=4)
    svg.path("M36 30 Q36 24 44 24 H120", "none", stroke=BASE["pink_light"], sw=6)
    return svg, "speech bubble (tail at bottom left) holding the order"


def arrow():
    svg = Svg(80, 110)
    svg.poly([(24, 4), (56, 4), (56, 54), (76, 54), (40, 104), (4, 54), (24, 54)], BASE["butter"], sw=4)
    svg.rect(30, 12, 8, 40, "#FFFFFF", stroke="none", opacity=0.6, rx=4)
    return svg, "hint arrow pointing down (tip at the bottom centre)"


def dark():
    svg = Svg(16, 16)
    svg.rect(0, 0, 16, 16, "#000000", stroke="none", fill_opacity=0.6)
    return svg, "semi-transparent black overlay (stretch to cover)"


def timer():
    # A wide stopwatch: its face holds the five characters of the time at a size a phone
    # player reads at a glance, where a round face would have to be twice as tall.
    svg = Svg(220, 150)
    svg.rect(95, 3, 30, 18, BASE["berry"], rx=5)
    svg.line(182, 30, 194, 18, sw=8)
    svg.rect(6, 16, 208, 128, BASE["berry"], rx=46)
    svg.rect(24, 34, 172, 92, BASE["cream_light"], rx=32, sw=3)
    return svg, "clock frame for the timer (time text drawn by the game in the middle)"


def coin_counter():
    svg = Svg(300, 90)
    svg.path(rounded_rect_path(30, 14, 264, 64, 32), BASE["choco"])
    svg.circle(45, 45, 40, BASE["gold"], sw=4)
    svg.circle(45, 45, 28, BASE["butter"], sw=3)
    svg.poly(star(45, 45, 16), BASE["gold"], stroke="none")
    return svg, "coin counter frame (coin at left, count drawn by the game)"


def choice_panel():
    return panel(1000, 200, BASE["choco_light"], BASE["cream"], "background of a row of choice buttons")


# ---- the title, drawn with strokes: no fonts needed ----

LETTERS = {
    "C": [arc_points(5, 7, 5, 7, 40, 320, 20)],
    "A": [[(0, 14), (5, 0), (10, 14)], [(2.2, 9), (7.8, 9)]],
    "K": [[(0, 0), (0, 14)], [(9, 0), (0.5, 8)], [(3.5, 5.5), (10, 14)]],
    "E": [[(9, 0), (0, 0), (0, 14), (9, 14)], [(0, 7), (7, 7)]],
    "S": [[(9, 2.4), (7, 0.3), (3, 0.3), (0.6, 2.6), (1.5, 5.5), (5, 7), (8.5, 8.6), (9.4, 11.4),
           (7, 13.7), (3, 13.7), (0.6, 11.6)]],
    "H": [[(0, 0), (0, 14)], [(10, 0), (10, 14)], [(0, 7), (10, 7)]],
    "O": [arc_points(5, 7, 5, 7, 0, 360, 28)],
    "P": [[(0, 14), (0, 0), (5.5, 0)] + arc_points(5.5, 4, 4, 4, -90, 90, 10) + [(0, 8)]],
}


def word(svg, text, x, y, s, fill, tilt):
    for i, ch in enumerate(text):
        dy = (tilt * (1 if i % 2 else -1)) * s
        for stroke in LETTERS[ch]:
            p = [(x + i * 15 * s + px * s, y + dy + py * s) for px, py in stroke]
            svg.polyline(p, stroke=OUTLINE, sw=3.6 * s)
            svg.polyline(p, stroke=fill[i % len(fill)], sw=2.2 * s)
            svg.polyline([(a + 0.3 * s, b - 0.35 * s) for a, b in p], stroke="#FFFFFF", sw=0.5 * s, opacity=0.5)


def title(second):
    svg = Svg(760, 380)
    s = 9
    colours = [BASE["berry"], BASE["gold"], BASE["mint_dark"], BASE["pink"]]
    if second:
        colours = colours[2:] + colours[:2]
    tilt = 1.0 if second else 0
    svg.path(rounded_rect_path(30, 20, 700, 340, 60), BASE["cream_light"], sw=5)
    word(svg, "CAKE", 132, 40, s, colours, tilt)
    word(svg, "SHOP", 132, 200, s, colours[1:] + colours[:1], -tilt)
    svg.poly(heart(690, 60, 24), BASE["berry"], sw=4)
    svg.poly(star(70, 320, 22), BASE["butter"], sw=4)
    return svg, "game title, %s look" % ("second (letters bounced, colours shifted)" if second else "first")


def images():
    out = [("UI/%s" % k, button(k, c, s), "-") for k, c, s in BUTTONS]
    out += [("UI/%s" % k, pill(k, c), "-") for k, c in PILLS]
    out += [
        ("UI/LevelButton", level_button(), "-"), ("UI/LevelLock", level_lock(), "-"),
        ("UI/LoadingPanel", loading_panel(), "-"), ("UI/LoadingBar", loading_bar(), "-"),
        ("UI/LockCover", lock_cover(), "-"), ("UI/ChoicePanel", choice_panel(), "-"),
        ("UI/Popup", popup(), "-"), ("UI/Title", title(False), "-"), ("UI/Title2", title(True), "-"),
        ("UI/Dark", dark(), "-"), ("UI/Timer", timer(), "-"), ("UI/CoinCounter", coin_counter(), "-"),
        ("UI/SpeechBubble", speech_bubble(), "-"), ("UI/Arrow", arrow(), "-"),
        ("UI/LevelDone", level_done(), "-"), ("UI/LevelGlow", level_glow(), "-"),
        ("UI/AdChoices", plain_pill(BASE["berry"], "advert choices button (plain pill; the words are the game's)"), "-"),
        ("UI/TabBox", tab("Box", "#5BA9D6"), "-"), ("UI/TabRibbon", tab("Ribbon", BASE["berry"]), "-"),
    ]
    return out


def opaque():
    """Where each picture must be solid (x0, y0, x1, y1 in its pixels): the parts a player reads
    as a solid thing, which a see-through fill would spoil."""
    pills = {"UI/%s" % k: [(40, 20, PILL_W - 40, PILL_H - 30)] for k, _ in PILLS}
    return dict(pills, **{
        "UI/AdChoices": [(40, 20, PILL_W - 40, PILL_H - 30)],
        "UI/TabBox": [(40, 20, 200, 90)], "UI/TabRibbon": [(40, 20, 200, 90)],
        "UI/Title": [(90, 40, 670, 340)], "UI/Title2": [(90, 40, 670, 340)],
        "UI/LevelButton": [(20, 20, 140, 132)], "UI/LevelLock": [(10, 50, 86, 105)],
        "UI/LevelDone": [(20, 20, 44, 42)], "UI/CoinCounter": [(60, 20, 262, 72)],
        "UI/Popup": [(30, 30, 770, 500)], "UI/ChoicePanel": [(30, 30, 970, 150)],
        "UI/Timer": [(40, 45, 180, 115)],
    })
