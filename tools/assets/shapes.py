"""A tiny SVG writer and the geometry helpers the art is built from.

Only plain SVG 1.1 is emitted (path, rect, circle, ellipse, polygon, line and
linear gradients) so that the game's simple rasteriser draws every file.
"""

import math

from palette import OUTLINE, STROKE


def num(v):
    """Stable short number text: two decimals at most, no trailing zeros."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (num(x), num(y)) for x, y in points)


class Svg:
    """One image: a pixel size, gradient definitions and shapes in order."""

    def __init__(self, w, h):
        self.w, self.h = int(w), int(h)
        self.defs = []
        self.items = []

    def add(self, tag, **attrs):
        parts = []
        for k, v in attrs.items():
            if v is None:
                continue
            k = k.rstrip("_").replace("_", "-")
            parts.append('%s="%s"' % (k, num(v) if isinstance(v, (int, float)) else v))
        self.items.append("<%s %s/>" % (tag, " ".join(parts)))

    def gradient(self, stops, x1=0, y1=0, x2=0, y2=1):
        """A linear gradient in the shape's bounding box; returns the fill url.

        The ends are written as percentages: the game's rasteriser reads a bare 1 as one
        pixel, not the whole box, and would draw the first colour as a hairline along the top."""
        gid = "g%d" % len(self.defs)
        st = "".join('<stop offset="%s" stop-color="%s"/>' % (num(o), c) for o, c in stops)
        pc = lambda v: num(v * 100) + "%"  # noqa: E731
        self.defs.append(
            '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, pc(x1), pc(y1), pc(x2), pc(y2), st)
        )
        return "url(#%s)" % gid

    # Outlined shortcuts: every piece gets the strong dark outline by default.
    def poly(self, points, fill, stroke=OUTLINE, sw=STROKE, **kw):
        self.add("polygon", points=pts(points), fill=fill, stroke=stroke,
                 stroke_width=sw if stroke != "none" else None,
                 stroke_linejoin="round", **kw)

    def path(self, d, fill, stroke=OUTLINE, sw=STROKE, **kw):
        self.add("path", d=d, fill=fill, stroke=stroke,
                 stroke_width=sw if stroke != "none" else None,
                 stroke_linejoin="round", stroke_linecap="round", **kw)

    def circle(self, cx, cy, r, fill, stroke=OUTLINE, sw=STROKE, **kw):
        self.add("circle", cx=cx, cy=cy, r=r, fill=fill, stroke=stroke,
                 stroke_width=sw if stroke != "none" else None, **kw)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=OUTLINE, sw=STROKE, **kw):
        self.add("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke,
                 stroke_width=sw if stroke != "none" else None, **kw)

    def rect(self, x, y, w, h, fill, rx=0, stroke=OUTLINE, sw=STROKE, **kw):
        self.add("rect", x=x, y=y, width=w, height=h, rx=rx if rx else None,
                 fill=fill, stroke=stroke,
                 stroke_width=sw if stroke != "none" else None,
                 stroke_linejoin="round", **kw)

    def line(self, x1, y1, x2, y2, stroke=OUTLINE, sw=STROKE, **kw):
        self.add("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke,
                 stroke_width=sw, stroke_linecap="round", **kw)

    def polyline(self, points, stroke=OUTLINE, sw=STROKE, **kw):
        self.add("path", d=open_path(points), fill="none", stroke=stroke,
                 stroke_width=sw, stroke_linecap="round", stroke_linejoin="round", **kw)

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%d" '
                'height="%d" viewBox="0 0 %d %d">' % (self.w, self.h, self.w, self.h))
        out = [head]
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out += self.items
        out.append("</svg>\n")
        return "\n".join(out).encode("utf-8")


def open_path(points):
    p = points[0]
    d = "M%s %s" % (num(p[0]), num(p[1]))
    return d + "".join(" L%s %s" % (num(x), num(y)) for x, y in points[1:])


def smooth_path(points, closed=True):
    """Catmull-Rom curve through the points, as cubic Bezier path data."""
    n = len(points)
    d = "M%s %s" % (num(points[0][0]), num(points[0][1]))
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i % n]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s %s %s %s %s %s" % tuple(num(v) for v in (*c1, *c2, *p2))
    return d + (" Z" if closed else "")


# ---- outlines in a unit square (-1..1), "top view" of a cake ----

def unit_round(n=64):
    return [(math.cos(2 * math.pi * i / n), math.sin(2 * math.pi * i / n)) for i in range(n)]


def unit_square(n=16, r=0.22):
    """Rounded square, corners of radius r."""
    out = []
    corners = [(1 - r, 1 - r, 0), (-1 + r, 1 - r, 90), (-1 + r, -1 + r, 180), (1 - r, -1 + r, 270)]
    for cx, cy, a0 in corners:
        for i in range(n + 1):
            a = math.radians(a0 + 90 * i / n)
            out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def unit_heart(n=96):
    """Heart with its lobes at the back (up) and its point at the front (down)."""
    raw = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        raw.append((x, y))
    return normalise(raw)


def normalise(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    sx, sy = (max(xs) - min(xs)) / 2, (max(ys) - min(ys)) / 2
    return [((x - cx) / sx, (y - cy) / sy) for x, y in points]


# The outlines by name, as the catalogue's shapes name them.
UNIT_SHAPES = {"round": unit_round, "square": unit_square, "heart": unit_heart}


def place(unit, cx, cy, rx, ry):
    return [(cx + x * rx, cy + y * ry) for x, y in unit]


def vertical_hits(poly, x):
    ys = []
    n = len(poly)
    for i in range(n):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
        if (x1 <= x < x2) or (x2 <= x < x1):
            ys.append(y1 + (x - x1) * (y2 - y1) / (x2 - x1))
    return ys


def edge(poly, lower=True, samples=40):
    """The front (lower) or back (upper) edge of an outline, left to right."""
    xs = [p[0] for p in poly]
    x0, x1 = min(xs), max(xs)
    pick = max if lower else min
    left = pick((p for p in poly if p[0] - x0 < 0.01 * (x1 - x0) + 1e-6), key=lambda p: p[1])
    right = pick((p for p in poly if x1 - p[0] < 0.01 * (x1 - x0) + 1e-6), key=lambda p: p[1])
    out = [(x0, left[1])]
    for i in range(1, samples):
        x = x0 + (x1 - x0) * i / samples
        hits = vertical_hits(poly, x)
        if hits:
            out.append((x, pick(hits)))
    out.append((x1, right[1]))
    return out


def inside(poly, x, y):
    hits = vertical_hits(poly, x)
    return sum(1 for h in hits if h < y) % 2 == 1


def clip_line(poly, p, q):
    """Parts of segment p-q that lie inside the polygon."""
    ts = [0.0, 1.0]
    n = len(poly)
    dx, dy = q[0] - p[0], q[1] - p[1]
    for i in range(n):
        (ax, ay), (bx, by) = poly[i], poly[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        den = dx * ey - dy * ex
        if abs(den) < 1e-9:
            continue
        t = ((ax - p[0]) * ey - (ay - p[1]) * ex) / den
        u = ((ax - p[0]) * dy - (ay - p[1]) * dx) / den
        if 0 < t < 1 and 0 <= u <= 1:
            ts.append(t)
    ts.sort()
    segs = []
    for a, b in zip(ts, ts[1:]):
        m = (a + b) / 2
        if b - a > 1e-6 and inside(poly, p[0] + dx * m, p[1] + dy * m):
            segs.append(((p[0] + dx * a, p[1] + dy * a), (p[0] + dx * b, p[1] + dy * b)))
    return segs


def star(cx, cy, r, inner=0.45, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + 180 * i / n)
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


def heart(cx, cy, r, n=32):
    return place(unit_heart(n), cx, cy, r, r * 0.9)


def rounded_rect_path(x, y, w, h, r):
    return ("M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s "
            "V%s A%s %s 0 0 1 %s %s Z" % tuple(num(v) for v in (
                x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r, x + w - r, y + h,
                x + r, r, r, x, y + h - r, y + r, r, r, x + r, y)))


def arc_points(cx, cy, rx, ry, a0, a1, n=24):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]
