"""$readmemb files and raw binary ROMs: the words Icarus Verilog and
Verilator load with $readmemb; the bytes of a binary file as Python's struct
packs the drawn words in either byte order, and the words srec_cat makes of
them; both read back to the drawing, checked, and refused where they do not
hold the words asked.

Expected words come from the drawing, read pixel by pixel."""

import gzip
import os
import re
import struct
import subprocess
import sys
import unittest

from PIL import Image

from cli_support import CONVERT, read, srec_cat_words, write
from test_glyphs import GlyphTest, annotations, arranged, draw_sheet, geometry, glyph_drawings, glyph_words, word_bits
from test_memory import MEASURES_MEMORY, PEAK_MEMORY


def packed(words, bits, order):
    """The words in whole bytes, as struct packs them: 'big' or 'little' endian."""
    size = -(-bits // 8)
    mark = ">" if order == "big" else "<"
    if size == 3:
        # No three-byte code: four bytes, less the top one.
        return b"".join(struct.pack(mark + "I", w)[1:] if order == "big" else struct.pack(mark + "I", w)[:3]
                        for w in words)
    return struct.pack(mark + {1: "B", 2: "H", 4: "I"}[size] * len(words), *words)


def srec_cat_binary_words(path, size, order):
    """A binary file's words as srec_cat makes them of its bytes: words of
    `size` bytes, most significant first, after swapping each word's bytes
    where they are little-endian."""
    swap = ["-byte-swap", str(size)] if order == "little" and size > 1 else []
    out = subprocess.run(["srec_cat", path, "-binary", *swap, "-o", "-", "-mif", str(size)], check=True,
                         capture_output=True, text=True).stdout
    content = out[out.index("CONTENT BEGIN") + len("CONTENT BEGIN"):out.index("END;")]
    words = []
    for line in content.strip().splitlines():
        address, _, data = line.partition(":")
        if int(address, 16) != len(words):
            raise AssertionError(f"srec_cat's words skip from {len(words)} to {address}")
        words += [int(w, 16) for w in data.strip(" ;").split()]
    return words


class Readmemb(GlyphTest):
    def test_the_simulators_load_every_file_with_readmemb(self):
        sheets = {
            "strip.png": draw_sheet(512, 16, seed=30),
            "small.png": draw_sheet(40, 21, (5, 7), seed=31),
            "big.png": draw_sheet(64, 64, (32, 32), seed=32),
        }
        for name, image in sheets.items():
            self.saved(image, name)
        cases = [
            ("strip.png", (8, 16), "rows", False, True),
            ("strip.png", (16, 16), "columns", True, False),
            ("small.png", (5, 7), "rows", False, True),
            ("big.png", (32, 32), "columns", False, False),
        ]
        for name, glyph, layout, reverse, annotate in cases:
            options = geometry(glyph, layout, reverse) + (["--annotate"] if annotate else [])
            with self.subTest(name, options=options):
                image = sheets[name]
                bits = word_bits(glyph, layout)
                words = glyph_words(image, glyph, layout, reverse)
                self.convert("-f", "memb", *options, name)
                memb = os.path.splitext(name)[0] + ".memb"
                lines = read(self.path(memb)).decode().splitlines()
                self.assertEqual(lines[0], f"// {name}")
                # Every bit of each word, the drawing apart.
                digits = [line.split(" //")[0] for line in lines if not line.startswith("//")]
                self.assert_same(digits, [format(w, f"0{bits}b") for w in words], "words")
                self.assert_simulators_read(memb, bits, words, binary=True)
                if annotate:
                    self.assert_same(annotations("\n".join(lines)),
                                     [(g, g, d) for g, d in enumerate(glyph_drawings(image, glyph, layout))], "glyphs")

    def test_a_sheet_goes_through_mem_and_memb_and_comes_back(self):
        image = draw_sheet(128, 32, seed=33)
        self.saved(image, "narrow.png")
        rows = geometry((8, 16), "rows")
        self.convert("-o", "font.mem", *rows, "narrow.png")
        self.convert("-o", "font.memb", *rows, "font.mem")
        # The width of the sheet goes along.
        self.assertEqual([l for l in read(self.path("font.memb")).decode().splitlines() if "sheet width" in l],
                         ["// sheet width: 128 pixels"])
        self.convert("-o", "back.png", *rows, "font.memb")
        with Image.open(self.path("back.png")) as back:
            self.assert_pixels(back, image)

    def test_the_name_tells_binary_words_from_hex_ones(self):
        image = draw_sheet(512, 16, seed=34)
        self.saved(image, "font.png")
        rows = geometry((8, 16), "rows")
        self.convert("-f", "memb", *rows, "font.png")
        result = self.run_converter("--check", *rows, "font.memb")
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, b"", b""))
        # Read as $readmemh, the same words are too wide.
        write(self.path("font.mem"), read(self.path("font.memb")))
        result = self.run_converter("--check", *rows, "font.mem")
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"wider than 8 bits", result.stdout)
        # By hand: hex addresses, underscores, comments; a word read as $readmemb reads it.
        words = glyph_words(image, (8, 16), "rows")
        text = "/* by hand */\n@3ff " + format(words[1023], "08b") + "\n@0\n" + "".join(
            f"{w >> 4:04b}_{w & 15:04b} // {a}\n" for a, w in enumerate(words[:1023]))
        write(self.path("hand.memb"), text.encode())
        result = self.run_converter("-o", "hand.mif", *rows, "hand.memb")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(b"underscore", result.stderr)
        self.assert_same(srec_cat_words(self.path("hand.mif"), 8, 1024), words, "words")
        # Broken: a digit past 1 on line 3, a word of nine bits on line 5.
        lines = read(self.path("font.memb")).decode().splitlines(keepends=True)
        lines[2] = "00000002\n"
        lines[4] = "100000000\n"
        write(self.path("broken.memb"), "".join(lines).encode())
        result = self.run_converter("--check", *rows, "broken.memb")
        self.assertEqual((result.returncode, result.stdout.decode().replace("\r\n", "\n")), (
            1, "broken.memb:3: '00000002' is not a binary word\n"
               "broken.memb:5: '100000000' is wider than 8 bits\n"))


class Binary(GlyphTest):
    def test_the_bytes_are_the_drawn_words_in_the_order_asked(self):
        sheets = {
            "strip.png": draw_sheet(512, 16, seed=35),
            "small.png": draw_sheet(40, 21, (5, 7), seed=36),
            "twelve.png": draw_sheet(96, 32, (12, 16), seed=37),
            "wide.png": draw_sheet(96, 16, (24, 8), seed=38),
            "big.png": draw_sheet(64, 64, (32, 32), seed=39),
        }
        for name, image in sheets.items():
            self.saved(image, name)
        cases = [
            ("strip.png", (16, 16), "columns", False),
            ("strip.png", (8, 16), "rows", True),
            ("small.png", (5, 7), "columns", False),
            ("twelve.png", (12, 16), "rows", False),
            ("wide.png", (24, 8), "rows", True),
            ("big.png", (32, 32), "rows", False),
        ]
        for name, glyph, layout, reverse in cases:
            bits = word_bits(glyph, layout)
            words = glyph_words(sheets[name], glyph, layout, reverse)
            # Big-endian by default.
            for order, option in (("big", []), ("little", ["--byte-order=little"])):
                options = geometry(glyph, layout, reverse) + option
                with self.subTest(name, options=options):
                    self.convert("-f", "bin", "-o", "rom.bin", *options, name)
                    data = read(self.path("rom.bin"))
                    self.assertEqual(data, packed(words, bits, order))
                    size = -(-bits // 8)
                    if size != 3:
                        self.assert_same(srec_cat_binary_words(self.path("rom.bin"), size, order), words, "words")
        # To standard output, byte for byte.
        result = self.run_converter("-f", "bin", "--byte-order=big", "-o", "-", "strip.png")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout, packed(glyph_words(sheets["strip.png"], (16, 16)), 16, "big"))

    def test_a_binary_rom_reads_back_by_the_options(self):
        image = draw_sheet(512, 16, seed=40)
        self.saved(image, "font.png")
        rows = geometry((8, 16), "rows")
        columns = geometry((16, 16), "columns", True)
        write(self.path("rows.bin"), packed(glyph_words(image, (8, 16), "rows"), 8, "big"))
        little = glyph_words(image, (16, 16), "columns", True)
        write(self.path("little.bin"), packed(little, 16, "little"))
        self.convert("-o", "back.png", *rows, "rows.bin")
        with Image.open(self.path("back.png")) as back:
            self.assert_pixels(back, arranged(image, (8, 16), 64))
        self.convert("-o", "little.mif", "--byte-order=little", *columns, "little.bin")
        self.assert_same(srec_cat_words(self.path("little.mif"), 16, 512), little, "words")
        for name, options in (("rows.bin", rows), ("little.bin", columns + ["--byte-order=little"])):
            result = self.run_converter("--check", *options, name)
            self.assertEqual((result.returncode, result.stdout, result.stderr), (0, b"", b""), name)

    def test_a_rom_is_read_as_bytes_whatever_they_look_like(self):
        drawn = glyph_words(draw_sheet(512, 16, seed=41), (16, 16))
        cases = [
            # Its first word spells "BM", as a BMP begins.
            ("bm.bin", [0x424D] + drawn[1:]),
            # Its first words are those of a gzip stream: the mark, deflate, no flags.
            ("gzip.bin", [0x1F8B, 0x0800] + drawn[2:]),
        ]
        for name, words in cases:
            with self.subTest(name):
                write(self.path(name), packed(words, 16, "big"))
                self.convert("-o", "out.mif", name)
                self.assert_same(srec_cat_words(self.path("out.mif"), 16, 512), words, "words")
        # A picture, or a whole gzip stream, named so is its bytes, read as words of one byte.
        draw_sheet(512, 16, seed=42).save(self.path("picture.bin"), format="PNG")
        write(self.path("compressed.bin"), gzip.compress(packed(drawn, 16, "big")))
        for name in ("picture.bin", "compressed.bin"):
            with self.subTest(name):
                data = read(self.path(name))
                self.convert("-o", "out.mif", *geometry((8, 1), "rows"), name)
                self.assert_same(srec_cat_words(self.path("out.mif"), 8, len(data)), list(data), "words")

    def test_a_rom_larger_than_is_read_is_refused_by_its_size(self):
        # One byte past the 352 MiB read: holes, which cost nothing on disk but a reading would hold.
        with open(self.path("huge.bin"), "wb") as f:
            f.truncate((352 << 20) + 1)
        told = ("tolvane-convert: huge.bin: larger than the 352 MiB a memory file may have, enough for any "
                "written without --annotate\n")
        for options in (["-o", "huge.mif"], ["--check"]):
            with self.subTest(options=options):
                if MEASURES_MEMORY:
                    peak = int(subprocess.run([sys.executable, "-c", PEAK_MEMORY, *CONVERT, *options, "huge.bin"],
                                              cwd=self.dir.name, check=True, capture_output=True).stdout) << 10
                    self.assertLess(peak, 64 << 20, f"{peak >> 20} MiB held")
                result = self.run_converter(*options, "huge.bin")
                self.assertEqual((result.returncode, result.stdout, result.stderr.decode()), (1, b"", told))
                self.assertFalse(os.path.exists(self.path("huge.mif")))

    def test_a_file_of_no_whole_words_or_glyphs_or_of_wider_words_is_refused(self):
        twelve = geometry((12, 16), "rows")
        cases = [
            ("odd.bin", bytes(1001), [], "the file's 1001 bytes are not whole words of 2 bytes"),
            ("short.bin", bytes(1000), [], "the file's 1000 bytes hold 500 words of 2 bytes, not a multiple of 16"),
            ("wide.bin", bytes(64) + b"\xF0\x00" + bytes(30), twelve,
             "the word 0xF000 at offset 0x40 is wider than 12 bits"),
            # Sound little-endian words, read as big-endian ones.
            ("little.bin", packed([0x0FF0] * 16, 12, "little"), twelve,
             "the word 0xF00F at offset 0x0 and 15 more are wider than 12 bits (offsets 0x0-0x1E)"),
        ]
        for name, data, options, message in cases:
            with self.subTest(name):
                write(self.path(name), data)
                before = sorted(os.listdir(self.dir.name))
                result = self.run_converter(*options, name)
                self.assertEqual((result.returncode, result.stderr.decode()),
                                 (1, f"tolvane-convert: {name}: {message}\n"))
                self.assertEqual(sorted(os.listdir(self.dir.name)), before)
                result = self.run_converter("--check", *options, name)
                self.assertEqual((result.returncode, result.stdout.decode().replace("\r\n", "\n")),
                                 (1, f"{name}: {message}\n"))

    def test_options_that_a_binary_file_does_not_take_are_bad_usage(self):
        self.saved(draw_sheet(512, 16, seed=43), "font.png")
        cases = [
            (["--annotate", "-f", "bin"],
             "--annotate draws the words in a memory file's comments; a BIN file has none"),
            (["--byte-order=little"], "--byte-order orders the bytes of a raw binary file, or of Intel HEX under "
                                      "--addressing=byte: neither the output nor any input is one"),
            (["--byte-order=little", "-o", "font.mem"], "--byte-order orders the bytes of a raw binary file, or of "
                                                        "Intel HEX under --addressing=byte: neither the output nor "
                                                        "any input is one"),
            (["--byte-order=middle", "-f", "bin"], "unknown byte order middle (big or little)"),
        ]
        for options, message in cases:
            with self.subTest(options=options):
                before = sorted(os.listdir(self.dir.name))
                result = self.run_converter(*options, "font.png")
                self.assertEqual((result.returncode, result.stderr.decode()),
                                 (2, f"tolvane-convert: {message}\nTry 'tolvane-convert --help'.\n"))
                self.assertEqual(sorted(os.listdir(self.dir.name)), before)


if __name__ == "__main__":
    unittest.main()
