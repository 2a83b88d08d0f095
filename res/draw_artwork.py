#!/usr/bin/env python3
"""Draws Fennora's icons and cursor and writes them as .ico/.cur files.

Standard library only. Shapes are sampled 5 x 5 times per pixel, so edges
are smooth in the 32-bit images. Run it from anywhere; the files land next
to this script:  python3 res/draw_artwork.py
"""

import math
import os
import struct

SAMPLES = 5  # per axis and pixel


# ----------------------------------------------------------------- shapes
# A shape is a function (x, y) -> bool in a 0..1 square; pictures are drawn
# in that unit space and rendered at any size.

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def capsule(x0, y0, x1, y1, r):
    """A thick line with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= r * r
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def clip(a, b):
    return lambda x, y: a(x, y) and b(x, y)


# ----------------------------------------------------------------- colours

def hex_colour(text, alpha=255):
    text = text.lstrip('#')
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


def vertical(top, bottom, y0=0.0, y1=1.0):
    """A fill whose colour runs from top to bottom between y0 and y1."""
    def fill(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
    return fill


def solid(colour):
    return lambda x, y: colour


# ----------------------------------------------------------------- renderer

def render(layers, size):
    """layers: list of (shape, fill) painted in order. Returns rows of RGBA."""
    pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]
    step = 1.0 / SAMPLES
    for py in range(size):
        for px in range(size):
            r = g = b = a = 0.0  # premultiplied accumulation over the samples
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) * step) / size
                    y = (py + (sy + 0.5) * step) / size
                    cr = cg = cb = ca = 0.0
                    for shape, fill in layers:
                        if shape(x, y):
                            fr, fg, fb, fa = fill(x, y)
                            fa /= 255.0
                            cr = fr * fa + cr * (1 - fa)
                            cg = fg * fa + cg * (1 - fa)
                            cb = fb * fa + cb * (1 - fa)
                            ca = fa + ca * (1 - fa)
                    r += cr
                    g += cg
                    b += cb
                    a += ca
            n = SAMPLES * SAMPLES
            if a > 0:
                pixels[py][px] = (round(r / a), round(g / a), round(b / a), round(255 * a / n))
    return pixels


# ----------------------------------------------------------------- pictures

OUTLINE = hex_colour('3a2a20')


def outlined(shape_outer, shape_inner, fill, outline=OUTLINE):
    return [(shape_outer, solid(outline)), (shape_inner, fill)]


def gift_box(size):
    """Program icon: a red present with a golden ribbon and bow."""
    o = 1.2 / size  # outline width in unit space
    red = vertical(hex_colour('f0504a'), hex_colour('b3202a'), 0.35, 0.95)
    lid_red = vertical(hex_colour('ff6b5e'), hex_colour('cc2f33'), 0.30, 0.45)
    gold = vertical(hex_colour('ffe27a'), hex_colour('e0a21c'), 0.0, 1.0)
    layers = []
    # bow loops behind the lid
    loop_l = ellipse(0.33, 0.22, 0.17, 0.11)
    loop_r = ellipse(0.67, 0.22, 0.17, 0.11)
    layers += [(union(ellipse(0.33, 0.22, 0.17 + o, 0.11 + o), ellipse(0.67, 0.22, 0.17 + o, 0.11 + o)),
                solid(OUTLINE))]
    layers += [(union(loop_l, loop_r), gold)]
    layers += [(union(ellipse(0.33, 0.22, 0.07, 0.04), ellipse(0.67, 0.22, 0.07, 0.04)),
                solid(hex_colour('b9831a')))]
    # box body and lid
    layers += outlined(rounded_rect(0.14 - o, 0.42 - o, 0.86 + o, 0.95 + o, 0.05),
                       rounded_rect(0.14, 0.42, 0.86, 0.95, 0.04), red)
    layers += outlined(rounded_rect(0.07 - o, 0.30 - o, 0.93 + o, 0.46 + o, 0.04),
                       rounded_rect(0.07, 0.30, 0.93, 0.46, 0.03), lid_red)
    # ribbon: vertical band over lid and body, knot on top
    layers += [(rect(0.42, 0.30, 0.58, 0.95), gold)]
    layers += [(rect(0.40, 0.30, 0.42, 0.95), solid(hex_colour('c98a16', 160)))]
    layers += [(rect(0.58, 0.30, 0.60, 0.95), solid(hex_colour('c98a16', 160)))]
    layers += [(ellipse(0.50, 0.25, 0.10 + o, 0.08 + o), solid(OUTLINE)),
               (ellipse(0.50, 0.25, 0.10, 0.08), gold)]
    # a soft highlight on the lid
    layers += [(rounded_rect(0.12, 0.32, 0.38, 0.36, 0.02), solid((255, 255, 255, 90)))]
    return render(layers, size)


SKIN = hex_colour('f6c9a0')
SKIN_SHADE = hex_colour('e3a97c')


def man_small(size=16):
    """List image of a man: short hair, blue shirt."""
    o = 1.1 / size
    shirt = vertical(hex_colour('5b8def'), hex_colour('2a5bbf'), 0.6, 1.0)
    hair = solid(hex_colour('5a3a22'))
    layers = []
    layers += outlined(ellipse(0.5, 1.05, 0.42 + o, 0.40 + o), ellipse(0.5, 1.05, 0.42, 0.40), shirt)
    layers += [(polygon([(0.40, 0.64), (0.60, 0.64), (0.5, 0.80)]), solid(hex_colour('ffffff')))]
    layers += outlined(circle(0.5, 0.38, 0.25 + o), circle(0.5, 0.38, 0.25), solid(SKIN))
    layers += [(clip(circle(0.5, 0.38, 0.25), union(rect(0.0, 0.0, 1.0, 0.27), rect(0.0, 0.0, 0.29, 0.38))), hair)]
    layers += [(clip(circle(0.5, 0.38, 0.25), rect(0.71, 0.0, 1.0, 0.33)), hair)]
    return render(layers, size)


def woman_small(size=16):
    """List image of a woman: long hair, red top."""
    o = 1.1 / size
    top = vertical(hex_colour('f0608a'), hex_colour('c02858'), 0.6, 1.0)
    hair = vertical(hex_colour('c8702a'), hex_colour('8a4416'), 0.1, 0.8)
    layers = []
    # long hair behind head and shoulders
    back_hair = union(ellipse(0.5, 0.45, 0.30, 0.36), rect(0.20, 0.42, 0.80, 0.78))
    layers += [(union(ellipse(0.5, 0.45, 0.30 + o, 0.36 + o), rect(0.20 - o, 0.42, 0.80 + o, 0.78 + o)),
                solid(OUTLINE)), (back_hair, hair)]
    layers += outlined(ellipse(0.5, 1.07, 0.40 + o, 0.38 + o), ellipse(0.5, 1.07, 0.40, 0.38), top)
    layers += outlined(circle(0.5, 0.40, 0.22 + o), circle(0.5, 0.40, 0.22), solid(SKIN))
    # fringe
    layers += [(clip(circle(0.5, 0.40, 0.22), union(ellipse(0.42, 0.20, 0.26, 0.12), ellipse(0.66, 0.22, 0.14, 0.10))),
                hair)]
    return render(layers, size)


def woman_large(size=32):
    """Popup image of a woman: long hair, face, green dress collar."""
    o = 1.2 / size
    top = vertical(hex_colour('f0608a'), hex_colour('b82656'), 0.62, 1.0)
    hair = vertical(hex_colour('d47a30'), hex_colour('8a4416'), 0.05, 0.9)
    eye = solid(hex_colour('3a2a20'))
    layers = []
    back_hair = union(ellipse(0.5, 0.42, 0.31, 0.34), polygon([(0.19, 0.42), (0.81, 0.42), (0.86, 0.86),
                                                              (0.14, 0.86)]))
    layers += [(union(ellipse(0.5, 0.42, 0.31 + o, 0.34 + o),
                      polygon([(0.19 - o, 0.42), (0.81 + o, 0.42), (0.86 + o, 0.86 + o), (0.14 - o, 0.86 + o)])),
                solid(OUTLINE)), (back_hair, hair)]
    layers += outlined(ellipse(0.5, 1.06, 0.40 + o, 0.33 + o), ellipse(0.5, 1.06, 0.40, 0.33), top)
    layers += [(rect(0.45, 0.58, 0.55, 0.75), solid(SKIN_SHADE))]  # neck
    layers += outlined(ellipse(0.5, 0.42, 0.20 + o, 0.23 + o), ellipse(0.5, 0.42, 0.20, 0.23), solid(SKIN))
    layers += [(clip(ellipse(0.5, 0.42, 0.20, 0.23), union(ellipse(0.40, 0.22, 0.22, 0.11),
                                                          ellipse(0.66, 0.24, 0.12, 0.09))), hair)]
    layers += [(circle(0.42, 0.43, 0.025), eye), (circle(0.58, 0.43, 0.025), eye)]
    layers += [(clip(ellipse(0.5, 0.50, 0.07, 0.05), rect(0.0, 0.51, 1.0, 1.0)), solid(hex_colour('c0405a')))]
    layers += [(circle(0.37, 0.51, 0.03), solid(hex_colour('f59a9a', 140))),
               (circle(0.63, 0.51, 0.03), solid(hex_colour('f59a9a', 140)))]
    return render(layers, size)


def man_large(size=32):
    """Popup image of a man wearing a cap, blue shirt."""
    o = 1.2 / size
    shirt = vertical(hex_colour('5b8def'), hex_colour('2a5bbf'), 0.62, 1.0)
    cap = vertical(hex_colour('4cc46a'), hex_colour('238a3f'), 0.08, 0.32)
    eye = solid(hex_colour('3a2a20'))
    layers = []
    layers += outlined(ellipse(0.5, 1.06, 0.42 + o, 0.33 + o), ellipse(0.5, 1.06, 0.42, 0.33), shirt)
    layers += [(polygon([(0.42, 0.73), (0.58, 0.73), (0.5, 0.86)]), solid(hex_colour('ffffff')))]
    layers += [(rect(0.45, 0.58, 0.55, 0.75), solid(SKIN_SHADE))]
    layers += outlined(ellipse(0.5, 0.44, 0.20 + o, 0.22 + o), ellipse(0.5, 0.44, 0.20, 0.22), solid(SKIN))
    # ears
    layers += outlined(circle(0.30, 0.46, 0.05 + o), circle(0.30, 0.46, 0.05), solid(SKIN))
    layers += outlined(circle(0.70, 0.46, 0.05 + o), circle(0.70, 0.46, 0.05), solid(SKIN))
    layers += [(clip(ellipse(0.5, 0.44, 0.20, 0.22), rect(0.0, 0.0, 0.34, 0.40)), solid(hex_colour('5a3a22')))]
    layers += [(clip(ellipse(0.5, 0.44, 0.20, 0.22), rect(0.66, 0.0, 1.0, 0.40)), solid(hex_colour('5a3a22')))]
    # cap: dome and a peak reaching out to the right
    dome = clip(ellipse(0.5, 0.32, 0.23, 0.20), rect(0.0, 0.0, 1.0, 0.33))
    peak = ellipse(0.70, 0.325, 0.20, 0.045)
    layers += [(union(clip(ellipse(0.5, 0.32, 0.23 + o, 0.20 + o), rect(0.0, 0.0, 1.0, 0.33 + o)),
                      ellipse(0.70, 0.325, 0.20 + o, 0.045 + o)), solid(OUTLINE))]
    layers += [(union(dome, peak), cap)]
    layers += [(circle(0.5, 0.12, 0.035), solid(hex_colour('1d6e33')))]
    layers += [(circle(0.42, 0.46, 0.025), eye), (circle(0.58, 0.46, 0.025), eye)]
    layers += [(clip(ellipse(0.5, 0.53, 0.07, 0.045), rect(0.0, 0.54, 1.0, 1.0)), solid(hex_colour('a0503a')))]
    return render(layers, size)


def close_cross(size=16):
    """The popup's close button: a dark grey cross."""
    w = 1.4 / size
    cross = union(capsule(0.28, 0.28, 0.72, 0.72, w), capsule(0.72, 0.28, 0.28, 0.72, w))
    return render([(cross, solid(hex_colour('4a4a4a')))], size)


# The hand cursor, drawn pixel by pixel: B black, W white, . transparent.
# The finger's tip, the hot spot, is at (5, 0).
HAND = """
.....BB..........
....BWWB.........
....BWWB.........
....BWWB.........
....BWWB.........
....BWWBBB.......
....BWWBWWBBB....
....BWWBWWBWWBB..
.BB.BWWBWWBWWBWB.
BWWBBWWWWWWWWBWWB
BWWWBWWWWWWWWWWWB
.BWWBWWWWWWWWWWWB
..BWWWWWWWWWWWWWB
..BWWWWWWWWWWWWWB
...BWWWWWWWWWWWWB
...BWWWWWWWWWWWB.
....BWWWWWWWWWWB.
....BWWWWWWWWWWB.
.....BWWWWWWWWB..
.....BWWWWWWWWB..
.....BBBBBBBBBB..
"""
HAND_HOT_SPOT = (5, 0)


# ----------------------------------------------------------------- files

def dib_32(pixels):
    """BITMAPINFOHEADER, bottom-up BGRA rows and the 1-bit AND mask."""
    size = len(pixels)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    for row in reversed(pixels):
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
    mask = bytearray()
    row_bytes = ((size + 31) // 32) * 4
    for row in reversed(pixels):
        bits = bytearray(row_bytes)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(colour) + bytes(mask)


def write_ico(path, images):
    """images: list of pixel rows (square), each stored as a 32-bit image."""
    blobs = [dib_32(p) for p in images]
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for pixels, blob in zip(images, blobs):
        n = len(pixels)
        out += struct.pack('<BBBBHHII', n % 256, n % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    with open(path, 'wb') as f:
        f.write(out)


def write_mono_cur(path, art, hot_spot, size=32):
    """A 1-bit cursor: white where W, black where B, see-through elsewhere."""
    rows = [line for line in art.strip('\n').split('\n')]
    grid = [[rows[y][x] if y < len(rows) and x < len(rows[y]) else '.' for x in range(size)]
            for y in range(size)]
    row_bytes = ((size + 31) // 32) * 4
    xor_bits = bytearray()
    and_bits = bytearray()
    for y in reversed(range(size)):
        xr = bytearray(row_bytes)
        ar = bytearray(row_bytes)
        for x in range(size):
            cell = grid[y][x]
            if cell == 'W':
                xr[x // 8] |= 0x80 >> (x % 8)
            elif cell == '.':
                ar[x // 8] |= 0x80 >> (x % 8)
        xor_bits += xr
        and_bits += ar
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    blob = header + palette + bytes(xor_bits) + bytes(and_bits)
    out = struct.pack('<HHH', 0, 2, 1)
    out += struct.pack('<BBBBHHII', size, size, 2, 0, hot_spot[0], hot_spot[1], len(blob), 22)
    with open(path, 'wb') as f:
        f.write(out + blob)


def main():
    here = os.path.dirname(os.path.abspath(__file__))

    def at(name):
        return os.path.join(here, name)

    # Every icon holds an image drawn for each size Windows asks for at the
    # usual display scalings (100 % to 300 %), so none is ever stretched:
    # the list's and the close button's 16 and the person's 32 at 96 DPI.
    sizes = [16, 20, 24, 32, 40, 48, 64, 96]
    write_ico(at('fennora.ico'), [gift_box(n) for n in sizes + [256]])
    write_ico(at('man.ico'), [man_small(n) for n in sizes])
    write_ico(at('woman.ico'), [woman_small(n) for n in sizes])
    write_ico(at('popup_close.ico'), [close_cross(n) for n in sizes])
    write_ico(at('popup_woman.ico'), [woman_large(n) for n in sizes])
    write_ico(at('popup_man.ico'), [man_large(n) for n in sizes])
    write_mono_cur(at('hand.cur'), HAND, HAND_HOT_SPOT)


if __name__ == '__main__':
    main()
