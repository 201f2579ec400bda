#!/usr/bin/env python3
"""Draws the example strips: 512x16 one-bit BMP files of 32 glyphs of 16x16.

  glyphs.bmp    the characters 0-9 and A-V, a 5x7 font drawn at twice its size
  patterns.bmp  one test pattern per cell: outlines, diagonals, stripes, checks

Also writes docs/glyphs.png, the first strip enlarged, for the README.
Only the standard library is needed.
"""

import pathlib
import struct
import zlib

WIDTH, HEIGHT = 512, 16

FONT = {  # 7 rows of 5 columns, "#" is a black pixel
    "0": [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    "1": ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    "3": ["#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "],
    "4": ["   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "],
    "5": ["#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "],
    "6": ["  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "],
    "7": ["#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "],
    "8": [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    "9": [" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "],
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "C": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    "D": ["###  ", "#  # ", "#   #", "#   #", "#   #", "#  # ", "###  "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "F": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    "G": [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "J": ["  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "#   #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "Q": [" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
}


def blank():
    return [[False] * WIDTH for _ in range(HEIGHT)]


def glyphs():
    black = blank()
    for cell, char in enumerate("0123456789ABCDEFGHIJKLMNOPQRSTUV"):
        for r, row in enumerate(FONT[char]):
            for c, mark in enumerate(row):
                if mark == "#":
                    for dy in range(2):
                        for dx in range(2):
                            black[1 + 2 * r + dy][16 * cell + 3 + 2 * c + dx] = True
    return black


def patterns():
    black = blank()
    shapes = [
        lambda x, y: x in (0, 15) or y in (0, 15),          # outline
        lambda x, y: x == y,                                # diagonal
        lambda x, y: x == 15 - y,                           # other diagonal
        lambda x, y: (x + y) % 2 == 0,                      # fine check
        lambda x, y: (x // 4 + y // 4) % 2 == 0,            # coarse check
        lambda x, y: y % 2 == 0,                            # rows
        lambda x, y: x % 2 == 0,                            # columns
        lambda x, y: x == 0,                                # first column
        lambda x, y: y == 0,                                # top row
        lambda x, y: y == 15,                               # bottom row
        lambda x, y: (x - 7.5) ** 2 + (y - 7.5) ** 2 < 49,  # disc
        lambda x, y: True,                                  # solid
    ]
    for cell in range(32):
        shape = shapes[cell % len(shapes)]
        for y in range(16):
            for x in range(16):
                black[y][16 * cell + x] = shape(x, y)
    return black


def bmp(black):
    """A 1086-byte bottom-up BMP: colour 0 black, colour 1 white."""
    rows = []
    for y in reversed(range(HEIGHT)):
        bits = "".join("0" if black[y][x] else "1" for x in range(WIDTH))
        rows.append(int(bits, 2).to_bytes(WIDTH // 8, "big"))
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 62 + len(pixels), 0, 0, 62)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 1, 0, len(pixels), 2835, 2835, 2, 2)
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    return header + info + palette + pixels


def png(black, scale):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    width = WIDTH * scale
    raw = b""
    for y in range(HEIGHT * scale):
        bits = "".join("0" if black[y // scale][x // scale] else "1" for x in range(width))
        raw += b"\0" + int(bits, 2).to_bytes(width // 8, "big")
    ihdr = struct.pack(">IIBBBBB", width, HEIGHT * scale, 1, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    here = pathlib.Path(__file__).resolve().parent
    (here / "glyphs.bmp").write_bytes(bmp(glyphs()))
    (here / "patterns.bmp").write_bytes(bmp(patterns()))
    docs = here.parent / "docs"
    docs.mkdir(exist_ok=True)
    (docs / "glyphs.png").write_bytes(png(glyphs(), 2))


if __name__ == "__main__":
    main()
