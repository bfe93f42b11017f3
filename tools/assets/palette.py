"""The bakery palette: every colour the generated art uses, by name."""

import catalogue

OUTLINE = "#3B2220"  # dark chocolate ink for all outlines
STROKE = 3.5  # outline width in px at scale 1

BASE = {
    "ink": OUTLINE,
    "cream_light": "#FFF6E6",
    "cream": "#FBE7C6",
    "biscuit": "#E9C38F",
    "pink_light": "#FFD6DF",
    "pink": "#F49AB0",
    "berry": "#D9486E",
    "choco_light": "#9A6244",
    "choco": "#6B3E2E",
    "mint_light": "#CDEFE0",
    "mint": "#7FD1B2",
    "mint_dark": "#3E9C7E",
    "butter_light": "#FFF0B3",
    "butter": "#FFD45C",
    "gold": "#E9A826",
    "sky": "#BFE4EE",
    "steel_light": "#E6E9EE",
    "steel": "#B9C0CB",
    "steel_dark": "#7D8796",
    "white": "#FFFFFF",
    "shadow": "#2A1715",
}

# The items' colours come from the catalogue (content/catalogue.json), the one list of the
# game's moulds, colours, creams, toppings, centre pieces, boxes and ribbons.
CATALOGUE = catalogue.load()

# Cake body colours and creams by number, light to dark so they differ in lightness too.
CAKE = [(i["name"], i["colour"]) for i in CATALOGUE["colours"]["items"]]
CREAM = [(i["name"], i["colour"]) for i in CATALOGUE["creams"]["items"]]

# Topping plaque colour, pattern colour and pattern name by number.
TOPPING = [(i["name"], i["plaque"], i["pattern"], i["look"])
           for i in CATALOGUE["toppings"]["items"]]

# Box colours and ribbon colours by number: the plain one (0) first, then the choices.
BOX = [(i["name"], i["colour"]) for i in catalogue.numbered(CATALOGUE["boxes"])]
RIBBON = [(i["name"], i["colour"]) for i in catalogue.numbered(CATALOGUE["ribbons"])]


def mix(a, b, t):
    """Blend hex colour a towards b by t (0..1)."""
    ca = [int(a[i : i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i : i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def darker(c, t=0.25):
    """Shade towards a warm brown rather than grey, so shadows stay bakery-warm."""
    return mix(c, "#3A1408", t)


def lighter(c, t=0.35):
    return mix(c, "#FFFFFF", t)


def all_named():
    """(name, hex, group) rows for the README."""
    rows = [(n, c, "base") for n, c in BASE.items()]
    rows += [(n, c, "cake colour %d" % i) for i, (n, c) in enumerate(CAKE)]
    rows += [(n, c, "cream %d" % i) for i, (n, c) in enumerate(CREAM)]
    for i, (n, plaque, pat, _) in enumerate(TOPPING):
        rows.append((n, "%s / %s" % (plaque, pat), "topping %d" % i))
    rows += [(n, c, "box %d" % i) for i, (n, c) in enumerate(BOX)]
    rows += [(n, c, "ribbon %d" % i) for i, (n, c) in enumerate(RIBBON)]
    return rows
