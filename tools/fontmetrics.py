"""The few metrics of a TrueType font that the text checks need, read from the font file with the
standard library alone: units per em, the line's ascent, descent and gap, each glyph's advance
and its outline's box (from the glyf table's glyph headers)."""

import struct


class Font:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        count = struct.unpack(">H", self.data[4:6])[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack(">4sIII", self.data[12 + 16 * i : 28 + 16 * i])
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.table("head")
        self.units_per_em = struct.unpack(">H", head[18:20])[0]
        self.long_loca = struct.unpack(">h", head[50:52])[0] == 1
        hhea = self.table("hhea")
        self.ascent, self.descent, self.line_gap = struct.unpack(">hhh", hhea[4:10])
        self.long_metrics = struct.unpack(">H", hhea[34:36])[0]
        self.glyph_count = struct.unpack(">H", self.table("maxp")[4:6])[0]
        self.cmap = self._cmap()

    def table(self, tag):
        offset, length = self.tables[tag]
        return self.data[offset : offset + length]

    def _cmap(self):
        """Code point to glyph index, from the Unicode BMP subtable (format 4)."""
        cmap = self.table("cmap")
        count = struct.unpack(">H", cmap[2:4])[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * i : 12 + 8 * i])
            if (platform, encoding) in ((3, 1), (0, 3)) and struct.unpack(
                    ">H", cmap[offset : offset + 2])[0] == 4:
                return self._format4(cmap, offset)
        raise ValueError("the font has no Unicode character map")

    @staticmethod
    def _format4(cmap, at):
        segs = struct.unpack(">H", cmap[at + 6 : at + 8])[0] // 2
        arr = lambda k, signed=False: struct.unpack(
            ">%d%s" % (segs, "h" if signed else "H"),
            cmap[at + 14 + k * 2 * segs + (2 if k else 0) : at + 14 + (k + 1) * 2 * segs + (2 if k else 0)])
        ends, starts, deltas, ranges = arr(0), arr(1), arr(2, True), arr(3)
        range_at = at + 16 + 6 * segs
        out = {}
        for s in range(segs):
            for c in range(starts[s], ends[s] + 1):
                if c == 0xFFFF:
                    continue
                if ranges[s] == 0:
                    g = (c + deltas[s]) & 0xFFFF
                else:
                    p = range_at + 2 * s + ranges[s] + 2 * (c - starts[s])
                    g = struct.unpack(">H", cmap[p : p + 2])[0]
                    g = (g + deltas[s]) & 0xFFFF if g else 0
                if g:
                    out[c] = g
        return out

    def glyph(self, char):
        return self.cmap.get(ord(char), 0)

    def advance(self, char):
        """The advance width of char, in font units."""
        g = min(self.glyph(char), self.long_metrics - 1)
        return struct.unpack(">H", self.table("hmtx")[4 * g : 4 * g + 2])[0]

    def box(self, char):
        """The outline's (xmin, ymin, xmax, ymax) of char in font units, y up; None when blank."""
        g = self.glyph(char)
        loca = self.table("loca")
        if self.long_loca:
            start, end = struct.unpack(">II", loca[4 * g : 4 * g + 8])
        else:
            start, end = (2 * v for v in struct.unpack(">HH", loca[2 * g : 2 * g + 4]))
        if end <= start:
            return None
        offset = self.tables["glyf"][0] + start
        return struct.unpack(">hhhh", self.data[offset + 2 : offset + 10])

    def top(self, chars):
        """The highest outline top among chars, in font units (0 when all are blank)."""
        tops = [b[3] for b in (self.box(c) for c in chars) if b]
        return max(tops) if tops else 0
