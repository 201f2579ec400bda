#!/usr/bin/python3
"""Tells whether a screen capture shows the preview of a strip, whole and
uncovered: somewhere in it, each of the strip's pixels one to one, white for
bit 1 and black for bit 0, as Tolvane draws them.

shows-preview.py STRIP [CAPTURE]
Exit code 0 if it does, 1 if not, 2 if STRIP is no strip: Tolvane takes the
1024 bytes after a strip's 62 bytes of headers as its pixels, and of another
picture shows what those bytes give. Without CAPTURE, only checks STRIP."""
import struct
import sys

from PIL import Image

WIDTH, HEIGHT = 512, 16


def strip_colours(path):
    try:
        with open(path, "rb") as file:
            headers = file.read(30)
    except OSError as error:
        print(f"shows-preview.py: {path}: {error.strerror}", file=sys.stderr)
        sys.exit(2)
    # The file header, then the information header of 40 bytes and two colours.
    if len(headers) < 30 or struct.unpack_from("<2s8xIIiiH2x", headers) != (b"BM", 62, 40, WIDTH, HEIGHT, 1):
        print(f"shows-preview.py: {path} is no strip: {WIDTH} x {HEIGHT} pixels at 1 bit each, bottom row first,"
              " from byte 62", file=sys.stderr)
        sys.exit(2)
    strip = Image.open(path)
    # Pillow gives a 1-bit picture as 0 and 255 when its palette is black and
    # white, and as the bits themselves when it is another.
    return [[(255, 255, 255) if strip.getpixel((x, y)) else (0, 0, 0) for x in range(WIDTH)] for y in range(HEIGHT)]


def shows(capture, expected):
    pixels = capture.load()
    for top in range(capture.height - HEIGHT + 1):
        for left in range(capture.width - WIDTH + 1):
            # Most places differ in their first few pixels.
            if all(pixels[left + x, top + y] == expected[y][x] for y in range(HEIGHT) for x in range(WIDTH)):
                return True
    return False


def main():
    expected = strip_colours(sys.argv[1])
    if len(sys.argv) > 2:
        sys.exit(0 if shows(Image.open(sys.argv[2]).convert("RGB"), expected) else 1)


if __name__ == "__main__":
    main()
