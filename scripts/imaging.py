"""Small raster toolkit for the picture generators: Python 3 standard library only.

A Canvas holds straight (not premultiplied) RGBA floats. Shapes are filled by
supersampling each pixel, so edges come out anti-aliased without any imaging
package. The writers produce RGBA PNG, palette PNG and single-image 8-bit ICO.
"""

import math
import struct
import zlib

SUPERSAMPLE = 4


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]
        # Maps a pixel position to drawing coordinates; set by rotated().
        self.transform = None

    def blend(self, x, y, colour, coverage):
        """Lays colour (r, g, b[, a]) over pixel x, y with the given coverage 0..1."""
        if coverage <= 0.0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        alpha = coverage * (colour[3] if len(colour) > 3 else 1.0)
        dst = self.pixels[y * self.width + x]
        out_a = alpha + dst[3] * (1.0 - alpha)
        if out_a <= 0.0:
            return
        for i in range(3):
            dst[i] = (colour[i] * alpha + dst[i] * dst[3] * (1.0 - alpha)) / out_a
        dst[3] = out_a

    def fill(self, inside, colour, bounds=None):
        """Fills the region where inside(x, y) holds; coordinates are in pixels.

        colour may be a function of (x, y) for gradients. bounds (x0, y0, x1, y1)
        limits the pixels examined.
        """
        if self.transform is not None:
            shape, to_shape = inside, self.transform
            inside = lambda x, y: shape(*to_shape(x, y))  # noqa: E731
            bounds = None
        x0, y0, x1, y1 = bounds or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        step = 1.0 / SUPERSAMPLE
        offsets = [(i + 0.5) * step for i in range(SUPERSAMPLE)]
        total = SUPERSAMPLE * SUPERSAMPLE
        for py in range(y0, y1):
            for px in range(x0, x1):
                hits = sum(1 for oy in offsets for ox in offsets if inside(px + ox, py + oy))
                if hits:
                    c = colour(px + 0.5, py + 0.5) if callable(colour) else colour
                    self.blend(px, py, c, hits / total)

    def rect(self, x0, y0, x1, y1, colour):
        self.fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, colour, (x0, y0, x1, y1))

    def rounded_rect(self, x0, y0, x1, y1, radius, colour):
        def inside(x, y):
            if not (x0 <= x < x1 and y0 <= y < y1):
                return False
            cx = min(max(x, x0 + radius), x1 - radius)
            cy = min(max(y, y0 + radius), y1 - radius)
            return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
        self.fill(inside, colour, (x0, y0, x1, y1))

    def ellipse(self, cx, cy, rx, ry, colour):
        self.fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0, colour,
                  (cx - rx, cy - ry, cx + rx, cy + ry))

    def ring(self, cx, cy, r_outer, r_inner, colour):
        def inside(x, y):
            d = (x - cx) ** 2 + (y - cy) ** 2
            return r_inner * r_inner <= d <= r_outer * r_outer
        self.fill(inside, colour, (cx - r_outer, cy - r_outer, cx + r_outer, cy + r_outer))

    def polygon(self, points, colour):
        def inside(x, y):
            # Even-odd rule.
            result = False
            n = len(points)
            for i in range(n):
                ax, ay = points[i]
                bx, by = points[(i + 1) % n]
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    result = not result
            return result
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.fill(inside, colour, (min(xs), min(ys), max(xs), max(ys)))

    def stroke(self, points, width, colour):
        """A polyline of the given width with round joins and caps."""
        half = width / 2.0
        segments = list(zip(points, points[1:])) or [(points[0], points[0])]

        def inside(x, y):
            for (ax, ay), (bx, by) in segments:
                dx, dy = bx - ax, by - ay
                length2 = dx * dx + dy * dy
                t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
                if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= half * half:
                    return True
            return False
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.fill(inside, colour, (min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half))

    def arc(self, cx, cy, r, start_deg, end_deg, width, colour, steps=24):
        pts = []
        for i in range(steps + 1):
            a = math.radians(start_deg + (end_deg - start_deg) * i / steps)
            pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
        self.stroke(pts, width, colour)

    def pixel_text(self, x, y, text, colour, font):
        """Draws text with a bitmap font (dict char -> rows of '#'), one pixel per dot."""
        for ch in text:
            rows = font[ch]
            for dy, row in enumerate(rows):
                for dx, dot in enumerate(row):
                    if dot == "#":
                        self.blend(x + dx, y + dy, colour, 1.0)
            x += len(rows[0]) + 1

    def rotated(self, cx, cy, degrees):
        """Draws what follows turned by degrees (clockwise) about cx, cy, until reset()."""
        a = math.radians(degrees)
        cos_a, sin_a = math.cos(a), math.sin(a)

        def to_shape(x, y):
            dx, dy = x - cx, y - cy
            return cx + dx * cos_a + dy * sin_a, cy - dx * sin_a + dy * cos_a
        self.transform = to_shape

    def reset(self):
        self.transform = None

    def draw_layer(self, layer, dx=0, dy=0, tint=None):
        """Composites another canvas of the same size, shifted; tint recolours it."""
        for y in range(layer.height):
            for x in range(layer.width):
                r, g, b, a = layer.pixels[y * layer.width + x]
                if a > 0.0:
                    colour = (r, g, b) if tint is None else tint[:3]
                    strength = a * (tint[3] if tint is not None and len(tint) > 3 else 1.0)
                    self.blend(x + dx, y + dy, colour, strength)

    def to_rgba8(self, alpha_threshold=None):
        """Rows of (r, g, b, a) bytes. With alpha_threshold, alpha becomes 0 or 255."""
        rows = []
        for y in range(self.height):
            row = []
            for x in range(self.width):
                r, g, b, a = self.pixels[y * self.width + x]
                if alpha_threshold is not None:
                    a = 1.0 if a >= alpha_threshold else 0.0
                if a == 0.0:
                    row.append((0, 0, 0, 0))
                else:
                    row.append(tuple(int(round(max(0.0, min(1.0, v)) * 255)) for v in (r, g, b, a)))
            rows.append(row)
        return rows


def hex_colour(text, alpha=1.0):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4)) + (alpha,)


def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def make_palette(pictures, max_colours):
    """Median-cut palette for the opaque pixels of one or more pictures (rows of RGBA).

    When they hold no more than max_colours colours, these are kept exactly.
    Pictures meant to look alike share one palette so their colours stay equal.
    """
    opaque = [p[:3] for rows in pictures for row in rows for p in row if p[3]]
    distinct = sorted(set(opaque))
    if len(distinct) <= max_colours:
        return distinct

    def spread(box, i):
        return max(p[i] for p in box) - min(p[i] for p in box)
    boxes = [opaque]
    while len(boxes) < max_colours:
        # Split the box with the widest channel range at its median.
        box = max((b for b in boxes if len(set(b)) > 1),
                  key=lambda b: max(spread(b, i) for i in range(3)), default=None)
        if box is None:
            break
        channel = max(range(3), key=lambda i: spread(box, i))
        box.sort(key=lambda p: p[channel])
        mid = len(box) // 2
        boxes.remove(box)
        boxes += [box[:mid], box[mid:]]
    return sorted({tuple(round(sum(p[i] for p in b) / len(b)) for i in range(3)) for b in boxes})


def apply_palette(rows, palette):
    """Palette indices for each pixel (None where transparent)."""
    cache = {}

    def nearest(c):
        if c not in cache:
            cache[c] = min(range(len(palette)),
                           key=lambda i: sum((palette[i][k] - c[k]) ** 2 for k in range(3)))
        return cache[c]
    return [[nearest(p[:3]) if p[3] else None for p in row] for row in rows]


def palette_colours(rows, palette):
    """The picture with every opaque pixel replaced by its palette colour."""
    return [[palette[i] + (255,) if i is not None else (0, 0, 0, 0) for i in row]
            for row in apply_palette(rows, palette)]


def _png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_rgba(rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + _png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + _png_chunk(b"IDAT", zlib.compress(raw, 9))
            + _png_chunk(b"IEND", b""))


def png_palette(rows, max_colours=16):
    """A 4-bit (up to 16 entries) palette PNG; a transparent pixel takes one entry."""
    has_transparency = any(p[3] == 0 for row in rows for p in row)
    palette = make_palette([rows], max_colours - (1 if has_transparency else 0))
    index_rows = apply_palette(rows, palette)
    shift = 1 if has_transparency else 0
    entries = ([(0, 0, 0)] if has_transparency else []) + palette
    bits = 4 if len(entries) <= 16 else 8
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in index_rows:
        indices = [0 if i is None else i + shift for i in row]
        raw.append(0)
        if bits == 4:
            indices += [0] * (len(indices) % 2)
            raw += bytes((indices[i] << 4) | indices[i + 1] for i in range(0, len(indices), 2))
        else:
            raw += bytes(indices)
    out = (b"\x89PNG\r\n\x1a\n"
           + _png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bits, 3, 0, 0, 0))
           + _png_chunk(b"PLTE", bytes(v for c in entries for v in c)))
    if has_transparency:
        out += _png_chunk(b"tRNS", b"\0")
    return out + _png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _png_chunk(b"IEND", b"")


def ico_8bit(rows, palette=None):
    """One image of 256 colours (8-bit palette) with a 1-bit transparency mask."""
    height, width = len(rows), len(rows[0])
    palette = palette or make_palette([rows], 256)
    index_rows = apply_palette(rows, palette)
    palette = palette + [(0, 0, 0)] * (256 - len(palette))
    xor_stride = (width + 3) // 4 * 4
    and_stride = (width + 31) // 32 * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(index_rows):  # bitmaps are stored bottom-up
        line = bytes(0 if i is None else i for i in row)
        xor += line + b"\0" * (xor_stride - width)
        bits = bytearray(and_stride)
        for x, i in enumerate(row):
            if i is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    colour_table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 8, 0,
                         len(xor) + len(mask), 0, 0, 256, 0)
    image = header + colour_table + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack(
        "<BBBBHHII", width % 256, height % 256, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + image
