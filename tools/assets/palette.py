"""The bakery palette: every colour the generated art uses, by name."""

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

# Cake body colours 0..4, light to dark so they differ in lightness too.
CAKE = [
    ("vanilla", "#FFF1C7"),
    ("strawberry", "#F8AFC3"),
    ("caramel", "#D8913F"),
    ("matcha", "#5E8F44"),
    ("chocolate", "#56301F"),
]

# Creams 0..4, again light to dark.
CREAM = [
    ("whipped", "#FFFDF6"),
    ("lemon", "#FFE27A"),
    ("rose", "#EE7F9C"),
    ("pistachio", "#3F9D7B"),
    ("ganache", "#3E2117"),
]

# Topping plaque colour, pattern colour and pattern name for 0..4.
TOPPING = [
    ("sprinkle dots", "#FFFFFF", "#E8436A", "dots"),
    ("candy stripes", "#FFE27A", "#D9486E", "stripes"),
    ("sugar stars", "#BFE4EE", "#E9A826", "stars"),
    ("sweet hearts", "#FFD6DF", "#C7264F", "hearts"),
    ("choco swirls", "#9A6244", "#FFF1C7", "swirls"),
]

# Box colours and ribbon colours 0..5 (0 is the plain default).
BOX = [
    ("kraft", "#D9B07A"),
    ("rose", "#F49AB0"),
    ("mint", "#7FD1B2"),
    ("butter", "#FFD45C"),
    ("sky", "#8CC8E8"),
    ("cocoa", "#8A5438"),
]
RIBBON = [
    ("cream", "#FFF6E6"),
    ("red", "#D62F4B"),
    ("gold", "#E9A826"),
    ("blue", "#2F6FD6"),
    ("white", "#FFFFFF"),
    ("chocolate", "#4A2A1E"),
]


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
