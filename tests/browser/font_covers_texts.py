#!/usr/bin/python3
"""The font the page ships draws every text the game can show; the check names what is missing.

Cuts the page's font from the content as tools/web/webcontent.py does for the build and checks
it against every text of the content and every string of the code; then checks a font cut to the
digits alone, which must fail naming a text and the glyph it lacks (a check that passes anything
would hide a missing glyph). About 2 s.
"""
import importlib.util
import io
import sys
import tempfile
from contextlib import redirect_stderr
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

try:
    import fontTools  # noqa: F401
except ImportError:
    sys.exit("font_covers_texts: fontTools missing: apt-get install python3-fonttools")

found = importlib.util.spec_from_file_location("webcontent", ROOT / "tools/web/webcontent.py")
webcontent = importlib.util.module_from_spec(found)
found.loader.exec_module(webcontent)

content = ROOT / "content"
with tempfile.TemporaryDirectory() as tmp:
    shipped = Path(tmp) / "shipped.ttf"
    webcontent.cut_font(content / webcontent.FONT, shipped, webcontent.glyphs_needed(content))
    if webcontent.check(content, src=content, font=shipped) != 0:
        sys.exit("font_covers_texts: the page's font lacks glyphs (above)")

    digits = Path(tmp) / "digits.ttf"
    webcontent.cut_font(content / webcontent.FONT, digits, set("0123456789"))
    said = io.StringIO()
    with redirect_stderr(said):
        rc = webcontent.check(content, src=content, font=digits)
    if rc == 0 or '"Tap to go on" needs ' not in said.getvalue() or "'T'" not in said.getvalue():
        sys.exit("font_covers_texts: a font of digits alone passed, or the check did not name "
                 "the text and its glyph:\n" + said.getvalue())
print("font_covers_texts: every text drawable with the page's font")
