#!/usr/bin/python3
"""The conversion as a user would write it with Pillow: the yardstick for
tolvane-convert's whole-process time. Usage: pillow_convert.py STRIP.bmp OUT.mif"""

import sys

from PIL import Image

strip, out = sys.argv[1], sys.argv[2]
image = Image.open(strip).convert("1")
lines = ["-- " + strip, "WIDTH=16;", "DEPTH=512;", "", "ADDRESS_RADIX=HEX;", "DATA_RADIX=HEX;", "", "CONTENT BEGIN"]
for x in range(512):
    word = sum(1 << r for r in range(16) if image.getpixel((x, r)) == 0)
    lines.append("\t%03X : %04X;" % (x, word))
lines.append("END;")
with open(out, "w", newline="\r\n") as f:
    f.write("\n".join(lines) + "\n")
