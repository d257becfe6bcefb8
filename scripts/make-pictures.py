#!/usr/bin/env python3
"""Draws the 128 program pictures shown beside the pages: resources/pictures/P001.png
to P003.png and P004.ico to P128.ico, each 32 x 32.

Needs only Python 3 and its standard library. Run it from anywhere:
    python3 scripts/make-pictures.py
and commit the files it writes; the build uses them as they are.

Every picture is a tile in the colour of the program's General MIDI family
(eight programs a family) with a drawn glyph of that family, and the program
number in the lower right corner so that the eight tiles of one family can be
told apart. The icons hold one image with a 256-colour palette (shared by the eight
programs of a family) and a 1-bit mask; the PNG files carry pixels of the same
palette with the same hard-edged transparency.
"""

import math
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # leave no cache beside the scripts
sys.path.insert(0, str(Path(__file__).resolve().parent))
from imaging import Canvas, hex_colour, ico_8bit, make_palette, mix, palette_colours, png_rgba  # noqa: E402

SIZE = 32
OUT = Path(__file__).resolve().parent.parent / "resources" / "pictures"
WHITE = (1.0, 1.0, 1.0, 1.0)
SHADOW = (0.0, 0.0, 0.0, 0.4)

DIGITS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"],
    "3": ["###", "..#", ".##", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"],
    "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"],
    "9": ["###", "#.#", "###", "..#", "###"],
}


def piano(c, ink, detail):
    left, width, top, bottom = 4.5, 23.0 / 6, 5.0, 22.0
    c.rect(left, top, left + 6 * width, bottom, ink)
    for i in range(1, 6):
        x = left + i * width
        c.rect(x - 0.4, top, x + 0.4, bottom, detail)
    for i in (1, 2, 4, 5):
        x = left + i * width
        c.rect(x - 1.3, top, x + 1.3, top + 10, detail)


def chromatic_percussion(c, ink, detail):
    for i in range(5):
        x = 5 + i * 4.6
        height = 18 - i * 2.2
        top = 13 - height / 2
        c.rounded_rect(x, top, x + 3.4, top + height, 1.0, ink)
        c.ellipse(x + 1.7, top + 2.2, 0.7, 0.7, detail)
        c.ellipse(x + 1.7, top + height - 2.2, 0.7, 0.7, detail)


def organ(c, ink, detail):
    heights = [9, 12, 15, 18, 15, 12, 9]
    for i, h in enumerate(heights):
        x = 4.5 + i * 3.4
        c.rect(x, 21 - h, x + 2.6, 21, ink)
        c.polygon([(x + 0.3, 18), (x + 2.3, 18), (x + 1.3, 16.5)], detail)
    c.rect(3.5, 21, 28.5, 24, ink)


def guitar(c, ink, detail):
    c.rotated(16, 14, 35)
    c.rect(14.8, 1.5, 17.2, 13, ink)
    c.rounded_rect(14, 0, 18, 4, 1, ink)
    c.ellipse(16, 14, 5, 4.5, ink)
    c.ellipse(16, 20.5, 6.8, 5.8, ink)
    c.ellipse(16, 16, 2, 2, detail)
    c.rect(13.5, 21.5, 18.5, 23, detail)
    c.reset()


def bass(c, ink, detail):
    # A bass clef: a ball, a hooked curve and two dots.
    c.ellipse(9.5, 10, 3, 3, ink)
    points = []
    for i in range(25):
        a = math.radians(160 - 200 * i / 24)
        points.append((14 + 6.5 * math.cos(a), 11 - 6.5 * math.sin(a)))
    points.append((6, 24))
    c.stroke(points, 3.0, ink)
    c.ellipse(25, 7.5, 1.9, 1.9, ink)
    c.ellipse(25, 15, 1.9, 1.9, ink)


def strings(c, ink, detail):
    c.stroke([(6, 24), (27, 3)], 1.2, ink)  # the bow
    c.rotated(16, 13, -35)
    c.ellipse(16, 9.5, 4.6, 4.2, ink)
    c.ellipse(16, 17.5, 5.6, 5.0, ink)
    c.rect(12.5, 11, 19.5, 16, ink)
    c.rect(15, 0, 17, 8, ink)
    c.ellipse(16, 0.5, 1.6, 1.6, ink)
    c.stroke([(13.5, 11.5), (13.5, 16.5)], 0.9, detail)
    c.stroke([(18.5, 11.5), (18.5, 16.5)], 0.9, detail)
    c.rect(14, 19, 18, 20.2, detail)
    c.reset()


def ensemble(c, ink, detail):
    def person(cx, head_y, scale, colour):
        c.ellipse(cx, head_y, 3.2 * scale, 3.2 * scale, colour)
        rx, ry = 5.5 * scale, 6.5 * scale
        cy = head_y + 3.8 * scale + ry
        c.fill(lambda x, y: y <= 23.5 and ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1,
               colour, (cx - rx, head_y, cx + rx, 24))
    person(8.5, 10, 0.9, ink)
    person(23.5, 10, 0.9, ink)
    person(16, 7.5, 1.15, detail)
    person(16, 7.5, 1.0, ink)


def brass(c, ink, detail):
    c.stroke([(4, 13), (21, 13)], 2.6, ink)
    c.stroke([(8, 13), (8, 19), (20, 19), (20, 13)], 2.0, ink)
    flare = [(20, 12)] + [(20 + 8 * t, 13 - 1.2 - 6 * t ** 2) for t in (0.25, 0.5, 0.75, 1.0)]
    c.polygon(flare + [(x, 26 - y) for x, y in reversed(flare)], ink)
    c.rect(2.5, 11.5, 4.5, 14.5, ink)
    for x in (10.5, 13.5, 16.5):
        c.rect(x - 1, 6.5, x + 1, 13, ink)
        c.rect(x - 1.6, 5.5, x + 1.6, 7, ink)
        c.rect(x - 0.4, 10, x + 0.4, 13, detail)


def reed(c, ink, detail):
    # A saxophone: mouthpiece, long body, the curve and the upturned bell.
    c.stroke([(8, 2.5), (11.5, 4)], 2.0, ink)
    body = [(11.5, 4)]
    body += [(11.5 + 0.1 * i, 4 + 14 * i / 8) for i in range(1, 9)]
    body += [(16.5 - 4.6 * math.cos(math.radians(a)), 18 + 4.6 * math.sin(math.radians(a)))
             for a in range(0, 181, 20)]
    c.stroke(body, 3.4, ink)
    c.polygon([(19.5, 18), (19.5, 14), (24, 8.5), (26.5, 11), (22.5, 16), (21.5, 19)], ink)
    for i in range(4):
        c.ellipse(11.8 + 0.1 * i, 8 + 3 * i, 0.9, 0.9, detail)


def pipe(c, ink, detail):
    c.stroke([(4.5, 24), (27.5, 4)], 3.6, ink)
    c.ellipse(24.2, 6.9, 1.1, 0.9, detail)
    for i in range(5):
        t = 0.3 + i * 0.1
        c.ellipse(27.5 - 23 * t, 4 + 20 * t, 0.85, 0.85, detail)


def synth_lead(c, ink, detail):
    c.stroke([(3.5, 19), (8.5, 19), (8.5, 7), (15.5, 7), (15.5, 19), (22.5, 19),
              (22.5, 7), (28.5, 7)], 2.6, ink)


def synth_pad(c, ink, detail):
    for row, alpha in enumerate((1.0, 0.7, 0.45)):
        y0 = 7 + row * 6.5
        points = [(3.5 + i, y0 + 3 * math.sin(i * 2 * math.pi / 12.5)) for i in range(26)]
        c.stroke(points, 2.2, ink[:3] + (alpha,))


def star(c, cx, cy, outer, inner, colour):
    points = []
    for i in range(8):
        r = outer if i % 2 == 0 else inner
        a = math.radians(90 + 45 * i)
        points.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    c.polygon(points, colour)


def synth_effects(c, ink, detail):
    star(c, 13, 13.5, 10.5, 2.6, ink)
    star(c, 24.5, 6, 4.5, 1.2, ink)
    c.ellipse(25, 17.5, 1.5, 1.5, ink)


def ethnic(c, ink, detail):
    # A banjo-like long-necked lute with a round body.
    c.stroke([(12, 17), (26, 3.5)], 2.6, ink)
    c.polygon([(24, 3.5), (27, 0.5), (30, 3.5), (27, 6.5)], ink)
    c.ellipse(11, 18, 7.5, 7.5, ink)
    c.ring(11, 18, 5.6, 4.8, detail)
    c.stroke([(8.5, 20.5), (13.5, 15.5)], 1.0, detail)


def percussive(c, ink, detail):
    c.stroke([(7, 2.5), (17, 10)], 1.6, ink)
    c.stroke([(25, 2.5), (15, 10)], 1.6, ink)
    c.ellipse(7, 2.5, 1.5, 1.5, ink)
    c.ellipse(25, 2.5, 1.5, 1.5, ink)
    c.rect(5.5, 13, 26.5, 21, ink)
    c.ellipse(16, 21, 10.5, 3.2, ink)
    c.ellipse(16, 13, 10.5, 3.2, detail)
    c.ellipse(16, 13, 9.6, 2.5, ink)
    zigzag = [(6.5 + i * 3.25, 15.5 if i % 2 == 0 else 21.5) for i in range(7)]
    c.stroke(zigzag, 0.9, detail)


def sound_effects(c, ink, detail):
    c.rect(4, 10.5, 9, 17.5, ink)
    c.polygon([(9, 10.5), (15, 5), (15, 23), (9, 17.5)], ink)
    for r in (5.0, 9.0):
        c.arc(15.5, 14, r, -50, 50, 1.8, ink)


FAMILIES = [
    ("piano", "#2E59B8", piano),
    ("chromatic percussion", "#17A2A0", chromatic_percussion),
    ("organ", "#8C3A2B", organ),
    ("guitar", "#E8791A", guitar),
    ("bass", "#B0203A", bass),
    ("strings", "#9A5B26", strings),
    ("ensemble", "#7A3DAA", ensemble),
    ("brass", "#B88A0C", brass),
    ("reed", "#3D8F39", reed),
    ("pipe", "#3F9EDD", pipe),
    ("synth lead", "#D8327E", synth_lead),
    ("synth pad", "#5B5FCC", synth_pad),
    ("synth effects", "#B65FC9", synth_effects),
    ("ethnic", "#7F8A1C", ethnic),
    ("percussive", "#6A7280", percussive),
    ("sound effects", "#343B47", sound_effects),
]


def tile_shape(x, y, radius=5.0):
    cx = min(max(x, radius), SIZE - radius)
    cy = min(max(y, radius), SIZE - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def draw_program(program):
    _, colour_text, glyph = FAMILIES[(program - 1) // 8]
    base = hex_colour(colour_text)
    top, bottom = mix(base, WHITE, 0.3), mix(base, (0, 0, 0, 1), 0.2)
    picture = Canvas(SIZE, SIZE)
    picture.fill(tile_shape, lambda x, y: mix(top, bottom, y / SIZE))

    layer = Canvas(SIZE, SIZE)
    glyph(layer, WHITE, mix(base, (0, 0, 0, 1), 0.45))
    picture.draw_layer(layer, 1, 1, SHADOW)
    picture.draw_layer(layer)

    label = f"{program:03d}"
    picture.fill(lambda x, y: x >= 18 and y >= 24 and tile_shape(x, y), (0, 0, 0, 0.55),
                 (18, 24, SIZE, SIZE))
    picture.pixel_text(19, 25, label, WHITE, DIGITS)
    return picture.to_rgba8(alpha_threshold=0.5)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for first in range(1, 129, 8):
        family = {program: draw_program(program) for program in range(first, first + 8)}
        # One palette per family, so its eight tiles show exactly the same colours.
        palette = make_palette(list(family.values()), 256)
        for program, rows in family.items():
            if program <= 3:
                (OUT / f"P{program:03d}.png").write_bytes(png_rgba(palette_colours(rows, palette)))
            else:
                (OUT / f"P{program:03d}.ico").write_bytes(ico_8bit(rows, palette))
    print(f"wrote 128 pictures to {OUT}")


if __name__ == "__main__":
    main()
