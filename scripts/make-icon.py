#!/usr/bin/python3
"""Draws the program's icon, a memory chip holding a strip of pixels, as a
32x32 16-colour .ico, or as a PNG of 32 pixels or enlarged to SIZE:
make-icon.py OUTPUT.ico | make-icon.py OUTPUT.png [SIZE]"""
import struct
import sys
import zlib

# The standard 16-colour palette, as (blue, green, red).
PALETTE = [
    (0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128), (128, 128, 0),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, SILVER, GREY, WHITE = 0, 4, 7, 8, 15
TRANSPARENT = None

# A "T" in a 5x7 cell, repeated along the strip.
GLYPH = ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."]


def draw():
    size = 32
    image = [[TRANSPARENT] * size for _ in range(size)]
    for y in range(4, 28):                      # the chip's body
        for x in range(3, 29):
            image[y][x] = NAVY
    for x in range(5, 28, 3):                   # pins above and below
        for y in list(range(1, 4)) + list(range(28, 31)):
            image[y][x] = SILVER
            image[y][x + 1] = GREY
    for y in range(10, 22):                     # the white strip
        for x in range(5, 27):
            image[y][x] = WHITE
    for start in (7, 13, 19):                   # its black pixels
        for row, line in enumerate(GLYPH):
            for col, mark in enumerate(line):
                if mark == "#" and start + col < 26:
                    image[12 + row][start + col] = BLACK
    return image


def ico(image):
    size = len(image)
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(size)):             # bottom-up rows
        row = [c if c is not None else 0 for c in image[y]]
        xor += bytes((row[x] << 4) | row[x + 1] for x in range(0, size, 2))
        bits = 0
        for x in range(size):
            bits = (bits << 1) | (image[y][x] is None)
        mask += bits.to_bytes(size // 8, "big")
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for b, g, r in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    body = header + palette + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(body), 6 + 16)
    return directory + entry + body


def png(image, size):
    # Whole-pixel enlargement keeps the drawing's hard edges.
    if size % len(image):
        raise SystemExit(f"PNG size must be a multiple of {len(image)}")
    scale = size // len(image)
    rows = bytearray()
    for line in image:
        pixels = bytearray()
        for colour in line:
            b, g, r = PALETTE[colour] if colour is not None else (0, 0, 0)
            pixels += bytes((r, g, b, 0 if colour is None else 255)) * scale
        rows += (b"\0" + bytes(pixels)) * scale

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    output = sys.argv[1]
    image = draw()
    if output.endswith(".png"):
        data = png(image, int(sys.argv[2]) if len(sys.argv) > 2 else len(image))
    else:
        data = ico(image)
    with open(output, "wb") as out:
        out.write(data)
