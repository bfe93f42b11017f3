#!/usr/bin/python3
"""Makes the content folder the page ships from the game's content folder.

    tools/web/webcontent.py SRC DST      writes DST from SRC (DST is made anew)
    tools/web/webcontent.py --check DST  checks that the font in DST draws every text

What changes on the way, for fewer bytes over a phone's network:
  - every sound, music included, becomes Ogg Vorbis beside its own name (sounds/Press.wav ->
    sounds/Press.ogg); the game asks for the .wav and plays the .ogg where only that is there;
  - the font is cut to the glyphs the game's texts can use: printable ASCII (which covers the
    numbers and the code's own strings) and every other character found in a text of the
    content or a string of the code. Being a changed copy, it carries a name of its own, as the
    font's licence asks (fonts/CakeShopText.ttf, with the licence beside it).
Everything else is copied as it is. Needs Debian's vorbis-tools and python3-fonttools (installed
by tools/web/deps.sh); run with the system's python3, which finds fontTools.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def font_name(constant):
    """A font's path in the content folder, as the game's code names it (platform/sdl/Fonts.h)."""
    header = (ROOT / "platform/sdl/Fonts.h").read_text(encoding="utf-8")
    return re.search(constant + r' = "([^"]+)"', header).group(1)


# The font the desktop reads, and the cut copy the page reads.
FONT = font_name("kFont")
PAGE_FONT = font_name("kPageFont")
PAGE_FONT_NAME = "Cake Shop Text"
# The code whose strings may be shown: every layer above the engine, and the engine itself.
CODE_DIRS = ["platform", "services", "flow", "stations", "app"]
OGG_QUALITY = "3"
ASCII = {chr(c) for c in range(0x20, 0x7F)}


def content_texts(src):
    """(where, text) for every label text in the content's scenes and templates."""
    out = []
    for f in sorted(Path(src).rglob("*.json")):

        def walk(node):
            if isinstance(node, dict):
                for k, v in node.items():
                    if k == "text" and isinstance(v, str):
                        out.append((str(f.relative_to(src)), v))
                    walk(v)
            elif isinstance(node, list):
                for v in node:
                    walk(v)

        walk(json.loads(f.read_text(encoding="utf-8")))
    return out


STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def code_texts(root=ROOT):
    """(where, text) for every string literal of the game's code: any of them may be shown."""
    out = []
    for d in CODE_DIRS:
        for f in sorted((root / d).rglob("*")):
            if f.suffix not in (".cpp", ".h"):
                continue
            for n, line in enumerate(f.read_text(encoding="utf-8").splitlines(), 1):
                for m in STRING.finditer(line):
                    out.append((f"{f.relative_to(root)}:{n}", m.group(1)))
    return out


def glyphs_needed(src):
    chars = set(ASCII)
    for _, text in content_texts(src) + code_texts():
        chars.update(c for c in text if c >= " ")
    return chars


def cut_font(src_font, dst_font, chars):
    from fontTools import subset
    from fontTools.ttLib import TTFont

    options = subset.Options()
    options.name_IDs = ["*"]
    options.notdef_outline = True
    # The page's text library lays out text without HarfBuzz, so the layout tables are never
    # read there (a third of the cut font's bytes).
    options.drop_tables += ["DSIG", "GPOS", "GSUB", "GDEF"]
    font = TTFont(src_font, recalcTimestamp=False)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=[ord(c) for c in chars])
    sub.subset(font)
    # A changed copy may not carry the reserved name: family and full names of its own.
    names = font["name"]
    for rec in list(names.names):
        if rec.nameID in (1, 4, 16):
            rec.string = PAGE_FONT_NAME if rec.nameID != 4 else PAGE_FONT_NAME + " Bold"
        elif rec.nameID == 6:
            rec.string = PAGE_FONT_NAME.replace(" ", "") + "-Bold"
        elif rec.nameID == 3:
            rec.string = PAGE_FONT_NAME.replace(" ", "") + "-Bold;subset"
    font.save(dst_font)


def to_ogg(wav, ogg):
    # A serial number of its own name, not a random one: the same sound makes the same bytes.
    serial = str(zlib.crc32(wav.name.encode()) & 0x7FFFFFFF)
    subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "-s", serial, "-o", str(ogg), str(wav)],
                   check=True)


def same_tree(a, b):
    files = lambda d: sorted(p.relative_to(d) for p in d.rglob("*") if p.is_file())
    if not b.is_dir() or files(a) != files(b):
        return False
    return all((a / f).read_bytes() == (b / f).read_bytes() for f in files(a))


def make(src, dst):
    src, dst = Path(src), Path(dst)
    if not (src / FONT).is_file():
        sys.exit(f"webcontent: {src} has no {FONT}")
    if shutil.which("oggenc") is None:
        sys.exit("webcontent: oggenc missing: apt-get install vorbis-tools")
    tmp = dst.with_name(dst.name + ".tmp")
    shutil.rmtree(tmp, ignore_errors=True)
    for f in sorted(src.rglob("*")):
        rel = f.relative_to(src)
        out = tmp / rel
        if f.is_dir():
            continue
        out.parent.mkdir(parents=True, exist_ok=True)
        if rel.parts[0] == "sounds" and f.suffix == ".wav":
            to_ogg(f, out.with_suffix(".ogg"))
        elif rel.as_posix() == FONT:
            cut_font(f, tmp / PAGE_FONT, glyphs_needed(src))
        else:
            shutil.copy2(f, out)
    # Left as it was when nothing changed, so that the link that preloads it need not run again.
    if same_tree(tmp, dst):
        shutil.rmtree(tmp)
    else:
        shutil.rmtree(dst, ignore_errors=True)
        tmp.rename(dst)
        dst.with_name(dst.name + ".stamp").write_text("")
    return check(dst, src)


def check(dst, src=None, font=None):
    """Every text of the content and the code drawable with the shipped font; the faults named."""
    from fontTools.ttLib import TTFont

    dst = Path(dst)
    font = Path(font) if font else dst / PAGE_FONT
    if not font.is_file():
        print(f"webcontent: no font {font}", file=sys.stderr)
        return 1
    cmap = TTFont(font).getBestCmap()
    faults = []
    digits = [("numbers", "-0123456789:")]
    for where, text in content_texts(src or dst) + code_texts() + digits:
        missing = sorted({c for c in text if c >= " " and ord(c) not in cmap})
        if missing:
            faults.append(f"{where}: \"{text}\" needs {', '.join(repr(c) for c in missing)}, "
                          f"which {font.name} lacks")
    for f in faults:
        print("webcontent: " + f, file=sys.stderr)
    return 1 if faults else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        return check(argv[2])
    if len(argv) == 5 and argv[1] == "--check" and argv[3] == "--font":
        return check(argv[2], font=argv[4])
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    rc = make(argv[1], argv[2])
    if rc == 0:
        total = sum(f.stat().st_size for f in Path(argv[2]).rglob("*") if f.is_file())
        print(f"webcontent: {argv[2]} ready, {total} bytes", file=sys.stderr)
    return rc


if __name__ == "__main__":
    sys.exit(main(sys.argv))
