"""The converter at its limits: a 4096x4096 sheet of 65,536 glyphs made one
ROM, sheets over a million pixels a side and the sheet of the deepest memory
of the widest words written and read back, pictures and memory files just
past what is read, and what a memory file deep as the deepest image makes the
converter hold.

Expected words come from Pillow's pixels; the limits are the documented ones."""

import os
import random
import struct
import subprocess
import sys
import unittest
import zlib

from PIL import Image

from cli_support import CONVERT, ConverterTest, read, write
from test_fonts import UNIFONT, unifont_rows
from test_memory import MEASURES_MEMORY, PEAK_MEMORY

MAX_DEPTH = 16777216
MAX_PIXELS = 16384 * 32768
MAX_INPUT_MIB = 352


def mif_words(text):
    """A MIF's words by address, from its "address : word;" lines in hex."""
    words = {}
    for line in text.splitlines():
        address, colon, rest = line.partition(":")
        if colon and rest.strip().endswith(";"):
            words[int(address, 16)] = int(rest.strip()[:-1], 16)
    return words


def glyph_words(pixels, across, glyph, layout):
    """Glyph number `glyph`'s 16 words, of a sheet of 16x16 glyphs `across`
    to a row: in columns bit r is the pixel in row r, in rows the leftmost
    pixel is the top bit; a 1 where the pixel is black."""
    left, top = glyph % across * 16, glyph // across * 16
    if layout == "columns":
        return [sum(1 << r for r in range(16) if pixels[left + c, top + r] == 0) for c in range(16)]
    return [sum(1 << (15 - c) for c in range(16) if pixels[left + c, top + r] == 0) for r in range(16)]


def mif(depth, content):
    return f"WIDTH=16;\nDEPTH={depth};\nADDRESS_RADIX=HEX;\nDATA_RADIX=HEX;\nCONTENT BEGIN\n{content}END;\n".encode()


class LargeSheet(ConverterTest):
    def test_a_sheet_of_65536_glyphs_is_one_rom(self):
        scatter = random.Random(65536)
        sheet = Image.frombytes("1", (4096, 4096), scatter.randbytes(4096 * 4096 // 8))
        sheet.save(self.path("sheet.bmp"))
        sheet.save(self.path("sheet.png"))
        pixels = sheet.load()
        # The first and last glyphs, the last of the first row and the first
        # of the second, and some others.
        glyphs = [0, 255, 256, 257, 4097, 32768, 65279, 65535] + scatter.sample(range(65536), 8)
        for name in ("sheet.bmp", "sheet.png"):
            for layout in ("columns", "rows"):
                with self.subTest(name, layout=layout):
                    result = self.run_converter("--glyph=16x16", f"--layout={layout}", "-o", "rom.mif", name)
                    self.assertEqual((result.returncode, result.stderr), (0, b""))
                    text = read(self.path("rom.mif")).decode()
                    self.assertIn("\r\nWIDTH=16;\r\nDEPTH=1048576;\r\n", text)
                    words = mif_words(text)
                    self.assertEqual(len(words), 1048576)
                    for glyph in glyphs:
                        self.assertEqual([words[glyph * 16 + i] for i in range(16)],
                                         glyph_words(pixels, 256, glyph, layout), f"glyph {glyph}")


def png_size(data):
    """Width and height from a PNG's IHDR, the chunk after the signature."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR"
    return struct.unpack(">II", data[16:24])


def bmp_size(data):
    """Width and height from a BMP's 40-byte information header."""
    assert data[:2] == b"BM"
    return struct.unpack("<ii", data[18:26])


class SheetsPastAMillionPixelsASide(ConverterTest):
    def assert_only_the_fonts_warnings(self, result):
        self.assertEqual(result.returncode, 0, result.stderr)
        for line in result.stderr.decode().splitlines():
            self.assertTrue(line.startswith(f"tolvane-convert: {UNIFONT}: warning: "), line)

    def test_unifonts_65537_glyphs_make_a_sheet_read_back_either_way_round(self):
        # 65,537 glyphs of 16x16, one a row or all in one row: 1,048,592 pixels
        # one way. Codes past 62,500 lie past a million pixels.
        codes = [0x41, 0x3042, 0x4E00, 0xF900, 0xFF21, 0xFFFD]
        rows = unifont_rows(codes)
        self.assertEqual(sorted(rows), codes)
        direct = self.run_converter("--chars=0-0x10000", "--glyph=16x16", "-o", "direct.mif", UNIFONT)
        self.assert_only_the_fonts_warnings(direct)
        direct_words = mif_words(read(self.path("direct.mif")).decode())
        for name, sheet_width, size in [("tall.png", [], (16, 1048592)), ("tall.bmp", [], (16, 1048592)),
                                        ("wide.png", ["--sheet-width=1048592"], (1048592, 16))]:
            with self.subTest(name):
                result = self.run_converter("--chars=0-0x10000", "--glyph=16x16", *sheet_width, "-o", name, UNIFONT)
                self.assert_only_the_fonts_warnings(result)
                data = read(self.path(name))
                self.assertEqual(png_size(data) if name.endswith(".png") else bmp_size(data), size)
                with Image.open(self.path(name)) as sheet:
                    pixels = sheet.convert("L").load()
                tall = size[0] == 16
                for code, (width, glyph_rows) in rows.items():
                    left, top = (0, code * 16) if tall else (code * 16, 0)
                    drawn = [sum(1 << (width - 1 - x) for x in range(width) if pixels[left + x, top + y] == 0)
                             for y in range(16)]
                    self.assertEqual(drawn, glyph_rows, f"glyph 0x{code:X}")
                back = self.run_converter("--glyph=16x16", "--layout=rows", "-o", "back.mif", name)
                self.assertEqual((back.returncode, back.stderr), (0, b""))
                self.assertEqual(mif_words(read(self.path("back.mif")).decode()), direct_words)

    def test_the_deepest_memory_of_32_bit_words_is_drawn_and_read_back(self):
        # Every bit of 16 M words a pixel: 512 x 1,048,576, all the pixels read.
        words = random.Random(32).randbytes(4 * MAX_DEPTH)
        write(self.path("deepest.bin"), words)
        for name in ("deepest.bmp", "deepest.png"):
            with self.subTest(name):
                result = self.run_converter("--glyph=32x32", "-o", name, "deepest.bin")
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                data = read(self.path(name))
                self.assertEqual(png_size(data) if name.endswith(".png") else bmp_size(data), (512, 1048576))
                back = self.run_converter("--glyph=32x32", "-o", "back.bin", name)
                self.assertEqual((back.returncode, back.stderr), (0, b""))
                self.assertTrue(read(self.path("back.bin")) == words, "the words read back differ")


class Limits(ConverterTest):
    def assert_refused(self, args, message):
        before = sorted(os.listdir(self.dir.name))
        result = self.run_converter(*args)
        self.assertEqual((result.returncode, result.stderr.decode()), (1, f"tolvane-convert: {message}\n"))
        self.assertEqual(sorted(os.listdir(self.dir.name)), before)

    def test_a_picture_of_one_column_more_than_are_read_is_refused(self):
        Image.new("1", (16385, 32768), 1).save(self.path("wide.png"))
        # A BMP's header is read first: its pixels need not be there.
        Image.new("1", (8, 8), 1).save(self.path("small.bmp"))
        bmp = bytearray(read(self.path("small.bmp")))
        struct.pack_into("<ii", bmp, 18, 16385, 32768)
        write(self.path("wide.bmp"), bmp)
        for name in ("wide.png", "wide.bmp"):
            with self.subTest(name):
                self.assert_refused(["-o", "rom.mif", name], f"{name}: a picture of 16385 x 32768 pixels is larger "
                                    f"than the {MAX_PIXELS} pixels that are read")

    def test_libpngs_complaints_are_in_the_one_line_of_ours(self):
        # 2^29 + 1 pixels wide and one high, of one bit: IHDR, then an empty IDAT.
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        header = struct.pack(">IIBBBBB", MAX_PIXELS + 1, 1, 1, 0, 0, 0, 0)
        write(self.path("wide.png"), b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", b"") +
              chunk(b"IEND", b""))
        self.assert_refused(["-o", "rom.mif", "wide.png"], "wide.png: not a readable PNG: Image width exceeds user "
                            "limit in IHDR; Invalid IHDR data")

    def test_a_memory_as_deep_as_the_deepest_is_read_and_one_glyph_more_is_refused(self):
        write(self.path("deepest.mif"), mif(MAX_DEPTH, f"[0..{MAX_DEPTH - 1:X}] : 1;\n"))
        write(self.path("deeper.mif"), mif(MAX_DEPTH + 16, f"[0..{MAX_DEPTH + 15:X}] : 1;\n"))
        Image.new("1", (16, 16), 0).save(self.path("glyph.bmp"))
        check = self.run_converter("--check", "deepest.mif")
        self.assertEqual((check.returncode, check.stdout, check.stderr), (0, b"", b""))
        self.assert_refused(["-o", "rom.mif", "deeper.mif"],
                            f"deeper.mif:2: DEPTH is {MAX_DEPTH + 16}, more than {MAX_DEPTH}")
        # Several inputs are told the depth all of them reach.
        self.assert_refused(["-o", "rom.mif", "deepest.mif", "glyph.bmp", "glyph.bmp"],
                            f"rom.mif: not written: the inputs' glyphs make the memory {MAX_DEPTH + 32} words deep, "
                            f"more than the {MAX_DEPTH} written")

    @unittest.skipUnless(MEASURES_MEMORY, "a process's memory says nothing of ours here")
    def test_a_deep_memory_of_one_word_holds_no_more_than_its_image(self):
        write(self.path("one.mif"), mif(MAX_DEPTH, "0 : 1;\n"))
        peak = int(subprocess.run([sys.executable, "-c", PEAK_MEMORY, *CONVERT, "--check", "one.mif"],
                                  cwd=self.dir.name, check=True, capture_output=True).stdout) * 1024
        # 16 M words of 4 bytes, and a little more for the program itself.
        self.assertLess(peak, 4 * MAX_DEPTH + (16 << 20), f"{peak >> 20} MiB")
        check = self.run_converter("--check", "one.mif")
        self.assertEqual((check.returncode, check.stdout), (1, b"one.mif: addresses 0x000001-0xFFFFFF never given\n"))

    def test_a_memory_file_larger_than_is_read_is_refused(self):
        # Sparse: the length of the file, not its bytes, is what is refused.
        with open(self.path("huge.mif"), "wb") as f:
            f.write(mif(512, "[0..1FF] : 0;\n"))
            f.truncate((MAX_INPUT_MIB << 20) + 1)
        self.assert_refused(["--check", "huge.mif"], f"huge.mif: larger than the {MAX_INPUT_MIB} MiB a memory file "
                            "may have, enough for any written without --annotate")


if __name__ == "__main__":
    unittest.main()
