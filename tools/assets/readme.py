"""The images README: palette, every image with its size and its numbers."""

import palette
from cakes import CREAM_ON_BODY, MAKING_CREAM_H, MAKING_CREAM_LIFT

HEAD = """# Images

Made by `tools/assets/generate.py`; do not edit by hand, change the generator and run it
(`--check` tells whether this folder still matches). Every image is an SVG whose root
carries its pixel size; at scale 1, 100 px is one world unit. A resource path P is the
file `P.svg` here.

## Placing the pieces

- Cake body: 130 x 48 px. Its cream (order display, `MainCake` child 0) goes %.2f world
  units above the body's centre at scale 1; the body, cream and topping images have the
  same size for every shape, so one offset serves all three shapes.
- Cake-making creams are 130 x %d px and drawn offset inside their canvas so that, at the
  heights the cake-making code puts them above a mould (%s world units for
  shapes 1, 2, 3), they sit on the mould like the order-display cream on its body.
- A ribbon image has the same canvas as a box image: put both at the same place.
- Topping plaques sit on the cream; centre pieces sit on top of everything.
"""


def text(entries):
    out = [HEAD % (CREAM_ON_BODY, MAKING_CREAM_H, " / ".join("%.2f" % v for v in MAKING_CREAM_LIFT.values()))]
    out.append("## Palette\n\n| name | hex | use |\n|---|---|---|")
    for name, hexv, group in palette.all_named():
        out.append("| %s | `%s` | %s |" % (name, hexv, group))
    out.append("\nOutlines: `%s`, %.1f px wide.\n" % (palette.OUTLINE, palette.STROKE))
    out.append("## Every image\n\n| resource path | px | shows | depends on |\n|---|---|---|---|")
    for path, w, h, what, depends in sorted(entries):
        out.append("| `%s` | %d x %d | %s | %s |" % (path, w, h, what, depends or "-"))
    return "\n".join(out) + "\n"
