"""The game's icons: the browser build's home-screen icons and web app manifest, and the
desktop's icon in the hicolor theme's sizes (PNG, and the same drawing as SVG).

Icons are PNG, drawn here with the standard library alone: each shape is a signed distance
function, and a pixel takes the shape's colour by how far its centre lies inside the edge,
which anti-aliases without supersampling. A layered cake on a plate, with a cherry, on a warm
rounded tile; the maskable icon keeps the cake inside the central safe circle.
"""

import json
import math
import os
import struct
import zlib

from palette import BASE, CAKE, CREAM, OUTLINE

# The page's letterbox and the splash screen behind the game; the browser's bars.
BACKGROUND = BASE["shadow"]
THEME = BASE["choco"]
NAME = "Cake Shop"


def rgb(hex_colour):
    return tuple(int(hex_colour[i : i + 2], 16) for i in (1, 3, 5))


# ---- shapes in icon units (0..1 across, y down): a distance function for the PNGs and the
# same shape as an SVG element ----

class Shape:
    """A shape's bounding box, its signed distance function and its SVG element."""

    def __init__(self, box, dist, tag, **attrs):
        self.box, self.dist, self.tag, self.attrs = box, dist, tag, attrs

    def __iter__(self):
        return iter((self.box, self.dist))

    def svg(self, colour, unit):
        """The element filled with colour, its lengths in units of unit pixels."""
        a = " ".join('%s="%s"' % (k, svg_number(v * unit)) for k, v in self.attrs.items())
        return '<%s %s fill="%s"/>' % (self.tag, a, colour)


def svg_number(v):
    return ("%.3f" % v).rstrip("0").rstrip(".")


def circle(cx, cy, r):
    return Shape((cx - r, cy - r, cx + r, cy + r), lambda x, y: math.hypot(x - cx, y - cy) - r,
                 "circle", cx=cx, cy=cy, r=r)


def rounded_box(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

    return Shape((x0, y0, x1, y1), d, "rect", x=x0, y=y0, width=x1 - x0, height=y1 - y0, rx=r)


def ellipse(cx, cy, rx, ry):
    def d(x, y):
        # The implicit function over its gradient's length: a true distance near the edge.
        u, v = (x - cx) / rx, (y - cy) / ry
        n = math.hypot(u, v)
        if n == 0:
            return -min(rx, ry)
        return (n - 1) * n / math.hypot(u / rx, v / ry)

    return Shape((cx - rx, cy - ry, cx + rx, cy + ry), d, "ellipse", cx=cx, cy=cy, rx=rx, ry=ry)


def outlined(shape_fn, colour, *args, ink=0.018):
    """The shape grown by the ink width in dark outline colour, then the shape in its colour."""
    return [(shape_fn(*grow(shape_fn, args, ink)), OUTLINE), (shape_fn(*args), colour)]


def grow(shape_fn, args, w):
    if shape_fn is circle:
        cx, cy, r = args
        return (cx, cy, r + w)
    if shape_fn is ellipse:
        cx, cy, rx, ry = args
        return (cx, cy, rx + w, ry + w)
    x0, y0, x1, y1, r = args
    return (x0 - w, y0 - w, x1 + w, y1 + w, r + w)


def cake(s, cy):
    """The cake's shapes, scaled by s about the icon centre, its middle at cy."""
    def at(v):
        return 0.5 + (v - 0.5) * s

    def y(v):
        return cy + (v - 0.5) * s

    layers = []
    layers += outlined(ellipse, BASE["steel_light"], at(0.5), y(0.78), 0.40 * s, 0.07 * s)
    layers += outlined(rounded_box, CAKE[1][1], at(0.16), y(0.52), at(0.84), y(0.78), 0.05 * s)
    layers += outlined(rounded_box, CREAM[0][1], at(0.14), y(0.46), at(0.86), y(0.56), 0.05 * s)
    layers += outlined(rounded_box, CAKE[2][1], at(0.22), y(0.28), at(0.78), y(0.48), 0.05 * s)
    layers += outlined(rounded_box, CREAM[2][1], at(0.20), y(0.22), at(0.80), y(0.31), 0.045 * s)
    for i in range(4):
        layers += outlined(circle, CREAM[2][1], at(0.29 + i * 0.14), y(0.32), 0.04 * s)
    layers += outlined(circle, BASE["berry"], at(0.5), y(0.15), 0.075 * s)
    layers.append((circle(at(0.475), y(0.125), 0.022 * s), BASE["white"]))
    return layers


def icon_shapes(maskable):
    if maskable:
        # Full bleed: the launcher cuts its own mask; the cake stays in the 80 % safe circle.
        tile = [(rounded_box(0, 0, 1, 1, 0), BASE["butter_light"])]
        return tile + cake(0.62, 0.5)
    tile = outlined(rounded_box, BASE["butter_light"], 0.04, 0.04, 0.96, 0.96, 0.2, ink=0.02)
    return tile + cake(0.86, 0.52)


def render(size, shapes):
    """RGBA rows of the shapes painted in order over a transparent square of size pixels."""
    px = bytearray(size * size * 4)
    for (box, dist), colour in shapes:
        r, g, b = rgb(colour)
        x0, y0, x1, y1 = (max(0, min(size, int(v * size) + d)) for v, d in zip(box, (-1, -1, 2, 2)))
        for j in range(y0, y1):
            v = (j + 0.5) / size
            row = j * size * 4
            for i in range(x0, x1):
                # Coverage from the distance in pixels: one pixel of soft edge.
                a = 0.5 - dist((i + 0.5) / size, v) * size
                if a <= 0:
                    continue
                o = row + i * 4
                if a >= 1:
                    px[o : o + 4] = bytes((r, g, b, 255))
                    continue
                da = px[o + 3] / 255 * (1 - a)
                out = a + da
                for c, src in enumerate((r, g, b)):
                    px[o + c] = round((src * a + px[o + c] * da) / out)
                px[o + 3] = round(out * 255)
    return px


def png(size, px):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    stride = size * 4
    raw = b"".join(b"\0" + bytes(px[j * stride : (j + 1) * stride]) for j in range(size))
    head = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


# (file, size, maskable, manifest purpose or None when only the page links it)
ICONS = [
    ("icon-192.png", 192, False, "any"),
    ("icon-512.png", 512, False, "any"),
    ("icon-maskable-512.png", 512, True, "maskable"),
    ("apple-touch-icon.png", 180, True, None),
    # The tab's icon: small, since a browser fetches it while the game's code is still coming.
    ("icon-48.png", 48, False, None),
]


def manifest():
    icons = [{"src": "icons/" + f, "sizes": "%dx%d" % (n, n), "type": "image/png", "purpose": p}
             for f, n, _, p in ICONS if p]
    m = {
        "name": NAME,
        "short_name": NAME,
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "background_color": BACKGROUND,
        "theme_color": THEME,
        "icons": icons,
    }
    return (json.dumps(m, indent=2) + "\n").encode("utf-8")


def svg(shapes, size=256):
    """The shapes as one SVG picture of size pixels."""
    body = "".join(shape.svg(colour, size) for shape, colour in shapes)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            "%s</svg>\n" % (size, size, size, size, body)).encode("utf-8")


_drawn = {}


def drawn(n, maskable):
    """The icon as a PNG of n x n pixels; each size is drawn once for the page and the desktop."""
    if (n, maskable) not in _drawn:
        _drawn[(n, maskable)] = png(n, render(n, icon_shapes(maskable)))
    return _drawn[(n, maskable)]


def files():
    """{path relative to the page folder: bytes}."""
    out = {"manifest.webmanifest": manifest()}
    for f, n, maskable, _ in ICONS:
        out["icons/" + f] = drawn(n, maskable)
    return out


# The desktop's menus: the icon theme's usual sizes, the icon named by the game's desktop id,
# the file name of its desktop entry (tools/desktop/ID.desktop.in).
DESKTOP_SIZES = [16, 24, 32, 48, 64, 128, 256, 512]


def desktop_id(folder):
    entries = [f for f in os.listdir(folder) if f.endswith(".desktop.in")]
    if len(entries) != 1:
        raise SystemExit("want one desktop entry in %s, found %s" % (folder, entries or "none"))
    return entries[0][: -len(".desktop.in")]


def desktop_files(folder):
    """{path relative to folder (tools/desktop/): bytes}: the icon in the hicolor theme's
    folders."""
    app = desktop_id(folder)
    out = {"icons/hicolor/%dx%d/apps/%s.png" % (n, n, app): drawn(n, False) for n in DESKTOP_SIZES}
    out["icons/hicolor/scalable/apps/%s.svg" % app] = svg(icon_shapes(False))
    return out
