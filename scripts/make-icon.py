#!/usr/bin/env python3
"""Draws the program's own icon: resources/icons/tonewell-<size>.png for the desktop's
icon theme, and resources/ProgramIcon.png, the 32 x 32, 16-colour picture of the
About box.

Needs only Python 3 and its standard library. Run it from anywhere:
    python3 scripts/make-icon.py
and commit the files it writes; the build uses them as they are.

The icon is a note sounding above a keyboard, on a blue tile. It is described in
units of the icon's width so every size is drawn from the same figures rather
than scaled from one bitmap.
"""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # leave no cache beside the scripts
sys.path.insert(0, str(Path(__file__).resolve().parent))
from imaging import Canvas, hex_colour, mix, png_palette, png_rgba  # noqa: E402

RESOURCES = Path(__file__).resolve().parent.parent / "resources"
THEME_SIZES = (16, 32, 48, 64, 128, 256)

TOP = hex_colour("#2F63C4")
BOTTOM = hex_colour("#14265A")
GOLD = hex_colour("#F6C443")
WHITE = hex_colour("#FFFFFF")
KEY_GAP = hex_colour("#1B2F66")
BLACK_KEY = hex_colour("#101830")


def draw(size):
    c = Canvas(size, size)

    def u(v):
        return v * size

    c.rounded_rect(u(0.03), u(0.03), u(0.97), u(0.97), u(0.2),
                   lambda x, y: mix(TOP, BOTTOM, y / size))

    # Sound waves leaving the note.
    for radius, alpha in ((0.2, 0.9), (0.31, 0.6)):
        c.arc(u(0.52), u(0.34), u(radius), -38, 38, max(1.0, u(0.05)), WHITE[:3] + (alpha,))

    # An eighth note.
    c.rotated(u(0.36), u(0.5), -20)
    c.ellipse(u(0.36), u(0.5), u(0.115), u(0.085), GOLD)
    c.reset()
    c.rect(u(0.43), u(0.13), u(0.475), u(0.49), GOLD)
    c.stroke([(u(0.455), u(0.15)), (u(0.54), u(0.21)), (u(0.6), u(0.29)), (u(0.58), u(0.38))],
             max(1.0, u(0.05)), GOLD)

    # A keyboard of seven white keys along the bottom.
    left, right, top, bottom = u(0.13), u(0.87), u(0.64), u(0.86)
    c.rect(left, top, right, bottom, WHITE)
    width = (right - left) / 7
    gap = max(0.6, u(0.012))
    for i in range(1, 7):
        x = left + i * width
        c.rect(x - gap, top, x + gap, bottom, KEY_GAP)
    for i in (1, 2, 4, 5, 6):
        x = left + i * width
        c.rect(x - width * 0.3, top, x + width * 0.3, top + (bottom - top) * 0.6, BLACK_KEY)
    return c


def main():
    icons = RESOURCES / "icons"
    icons.mkdir(parents=True, exist_ok=True)
    for size in THEME_SIZES:
        (icons / f"tonewell-{size}.png").write_bytes(png_rgba(draw(size).to_rgba8()))
    small = draw(32).to_rgba8(alpha_threshold=0.5)
    (RESOURCES / "ProgramIcon.png").write_bytes(png_palette(small, max_colours=16))
    print(f"wrote {len(THEME_SIZES)} icon sizes and ProgramIcon.png to {RESOURCES}")


if __name__ == "__main__":
    main()
