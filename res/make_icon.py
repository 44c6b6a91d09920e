#!/usr/bin/env python3
"""Draws the program's icon, a stack of two study cards, into velmora.ico.

One 128 x 128 image, 32 bits per pixel with alpha, stored as a bitmap (not PNG)
so that every Windows version can read it. Run it again after changing the
drawing; the output is deterministic.
"""
import math
import struct
import sys

SIZE = 128


def rounded_rect_alpha(x, y, left, top, right, bottom, radius):
    """Coverage (0..1) of pixel centre (x, y) by a rounded rectangle, lightly anti-aliased."""
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    d = math.hypot(x - cx, y - cy)
    inside_box = left <= x <= right and top <= y <= bottom
    if not inside_box:
        return 0.0
    return max(0.0, min(1.0, radius + 0.5 - d)) if d > radius - 0.5 else 1.0


def blend(dst, src, a):
    return tuple(int(round(d * (1 - a) + s * a)) for d, s in zip(dst, src))


def draw():
    pixels = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    back = (46, 94, 170)     # the card behind
    front = (255, 255, 255)  # the card in front
    edge = (30, 60, 120)
    accent = (220, 70, 60)
    for y in range(SIZE):
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            r, g, b, a = 0, 0, 0, 0.0
            cov = rounded_rect_alpha(px, py, 30, 10, 120, 92, 10)
            if cov:
                r, g, b = back
                a = cov
            cov_edge = rounded_rect_alpha(px, py, 6, 34, 100, 120, 11)
            cov_face = rounded_rect_alpha(px, py, 9, 37, 97, 117, 8)
            if cov_edge:
                r, g, b = blend((r, g, b), edge, cov_edge)
                a = max(a, cov_edge)
            if cov_face:
                r, g, b = blend((r, g, b), front, cov_face)
            # A red seal in the corner of the front card, and three lines of "text".
            if math.hypot(px - 78, py - 58) < 10.5:
                r, g, b = accent
            for row, width in ((58, 44), (78, 70), (96, 56)):
                if row - 3 <= py <= row + 3 and 22 <= px <= 22 + width and not (row == 58 and px > 64):
                    r, g, b = edge
            pixels[y][x] = (r, g, b, int(round(a * 255)))
    return pixels


def ico_bytes(pixels):
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    for y in reversed(range(SIZE)):  # bitmaps are stored bottom-up
        for r, g, b, a in pixels[y]:
            xor += bytes((b, g, r, a))
    mask_row = bytearray()
    and_mask = bytearray()
    for y in reversed(range(SIZE)):
        row = bytearray(SIZE // 8)
        for x in range(SIZE):
            if pixels[y][x][3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        and_mask += row  # 128 bits per row is already 4-byte aligned
    image = header + bytes(xor) + bytes(and_mask)
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


if __name__ == '__main__':
    out = sys.argv[1] if len(sys.argv) > 1 else 'velmora.ico'
    with open(out, 'wb') as f:
        f.write(ico_bytes(draw()))
