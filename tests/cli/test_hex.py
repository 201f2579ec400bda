"""Intel HEX files of word addresses: every record checked by a reader written
here from the record format's definition, the 8-bit files read by srec_cat
too (it takes addresses as byte addresses, so wider words are this reader's
alone), broken files told by --check, and round trips through a picture and
a MIF.

Expected words and pixels come from the drawing, read pixel by pixel."""

import os
import shutil
import subprocess
import unittest

from PIL import Image

from cli_support import read, srec_cat_words, write
from test_glyphs import GlyphTest, arranged, draw_sheet, geometry, glyph_words, word_bits

END_RECORD = ":00000001FF"


def record(address, kind, data):
    """A record as the format defines it: length, address, type, data, and the
    checksum that makes all its bytes add up to 0."""
    fields = bytes([len(data), address >> 8 & 0xFF, address & 0xFF, kind]) + bytes(data)
    return ":" + (fields + bytes([-sum(fields) & 0xFF])).hex().upper()


def srec_cat_bytes(path):
    return subprocess.run(["srec_cat", path, "-intel", "-o", "-", "-binary"], check=True,
                          capture_output=True).stdout


class IntelHex(GlyphTest):
    def intel_hex_words(self, path, bits):
        """The words of a file of one record a word, each record checked: a
        line of its own ending in CR LF, ':' and upper-case hex pairs, its
        length byte counting its data bytes, all its bytes adding up to 0; a
        data record (00) holding one word in (bits + 7) // 8 bytes, most
        significant first, at the upper half of the address from the last
        extended linear address record (04) and the lower from its own; an
        extended address record exactly where the upper half changes; the
        end-of-file record (01) last. Every address from 0 given once, in order."""
        text = read(path).decode("ascii")
        self.assertTrue(text.endswith("\r\n"), "the last line ends in CR LF")
        lines = text[:-2].split("\r\n")
        self.assertEqual([n for n, line in enumerate(lines, 1) if "\r" in line or "\n" in line], [],
                         "lines ending otherwise than in CR LF")
        self.assertEqual(lines[-1], END_RECORD)
        size = (bits + 7) // 8
        words, upper = [], 0
        for number, line in enumerate(lines[:-1], 1):
            where = f"{path}:{number}: {line}"
            self.assertRegex(line, r"^:([0-9A-F]{2})+$", where)
            fields = bytes.fromhex(line[1:])
            length, address, kind, data = fields[0], fields[1] << 8 | fields[2], fields[3], fields[4:-1]
            self.assertEqual(len(data), length, where)
            self.assertEqual(sum(fields) % 256, 0, f"checksum of {where}")
            if kind == 4:
                self.assertEqual((length, address), (2, 0), where)
                upper = int.from_bytes(data, "big")
                self.assertEqual(upper << 16, len(words), f"an extended address where none is due: {where}")
                continue
            self.assertEqual(kind, 0, where)
            self.assertEqual(length, size, where)
            self.assertEqual(upper << 16 | address, len(words), f"the address of {where}")
            word = int.from_bytes(data, "big")
            self.assertLess(word, 1 << bits, where)
            words.append(word)
        return words

    def test_every_record_holds_its_drawn_word(self):
        pictures = {
            "strip.png": draw_sheet(512, 16, seed=30),
            "twelve.png": draw_sheet(384, 32, (12, 16), seed=31),
            "big.png": draw_sheet(64, 64, (32, 32), seed=32),
            # More than 65,536 one-pixel words: an extended linear address record.
            "dots.png": draw_sheet(320, 256, (1, 1), seed=33),
        }
        for name, image in pictures.items():
            self.saved(image, name)
        cases = [
            ("strip.png", (8, 16), "rows"),
            ("strip.png", (16, 16), "columns"),
            ("twelve.png", (12, 16), "rows"),
            ("big.png", (32, 32), "rows"),
            ("dots.png", (1, 1), "rows"),
        ]
        for name, glyph, layout in cases:
            with self.subTest(name, glyph=glyph, layout=layout):
                words = glyph_words(pictures[name], glyph, layout)
                bits = word_bits(glyph, layout)
                # The default geometry is asked for by no option at all, and the extension chooses the format.
                options = geometry(glyph, layout) if glyph != (16, 16) else []
                self.convert("-o", "rom.hex", *options, name)
                self.assert_same(self.intel_hex_words(self.path("rom.hex"), bits), words, "words")
                if bits <= 8:
                    self.assert_same(list(srec_cat_bytes(self.path("rom.hex"))), words, "srec_cat's bytes")

    def test_check_tells_each_broken_files_trap(self):
        # 12-bit words in two bytes, 16 to a glyph, so that a word can be wider than its bits.
        rows = geometry((12, 16), "rows")
        good = [record(a, 0, [a >> 4 & 0xF, a * 7 & 0xFF]) for a in range(512)]

        def file(*lines):
            return "".join(line + "\r\n" for line in lines).encode()

        bad_checksum = good[3][:-2] + ("00" if good[3][-2:] != "00" else "01")
        cases = [
            ("checksum", file(*good[:3], bad_checksum, *good[4:], END_RECORD),
             f"4: '{bad_checksum}' has a wrong checksum"),
            ("start-address", file(record(0, 5, [0, 0, 0, 0]), *good, END_RECORD),
             "1: ':0400000500000000F7' is of a record type other than 00 (data), 01 (end of file), 02 and 04 "
             "(extended address)"),
            ("gap", file(*good[:100], *good[116:], END_RECORD), "addresses 0x64-0x73 never given"),
            ("twice", file(*good, record(0x1F0, 0, [0, 0]), END_RECORD),
             "513: address 0x1F0 given twice (first on line 497)"),
            ("bytes", file(*(record(a, 0, [a & 0xFF]) for a in range(512)), END_RECORD),
             # As many bytes make 128 glyphs of 4x8 columns, the likeliest count.
             "1: 512 records hold 1 byte each, not the 2 bytes of a word of 12 bits (lines 1-512): "
             "written with --glyph=4x8 --layout=columns?"),
            ("after-end", file(*good, END_RECORD, good[0]), "514: text after the end-of-file record"),
            ("no-end", file(*good), "no end-of-file record (:00000001FF)"),
            ("not-hex", file(*good[:9], good[9][:10] + "O" + good[9][11:], *good[10:], END_RECORD),
             f"10: '{good[9][:10]}O{good[9][11:]}' has a character that is not a hex digit"),
            ("odd", file(*good[:9], good[9][:-1], *good[10:], END_RECORD),
             f"10: '{good[9][:-1]}' has an odd number of hex digits"),
            ("wide", file(*good[:511], record(511, 0, [0x10, 0x00]), END_RECORD),
             "512: '1000' is wider than 12 bits"),
            ("byte-order-mark", b"\xEF\xBB\xBF" + file(*good, END_RECORD),
             "1: the file starts with a UTF-8 byte-order mark (EF BB BF), which srec_cat takes for a line of "
             "garbage, leaving out its record; save it without one"),
        ]
        for name, text, _ in cases:
            write(self.path(f"{name}.hex"), text)
        write(self.path("good.hex"), file(*good, END_RECORD))
        result = self.run_converter("--check", *rows, "good.hex", *(f"{name}.hex" for name, _, _ in cases))
        self.assertEqual((result.returncode, result.stderr), (1, b""))
        told = {}
        for line in result.stdout.decode().replace("\r\n", "\n").splitlines():
            name, _, what = line.partition(".hex:")
            told.setdefault(name, []).append(what.lstrip())
        self.assertNotIn("good", told)
        for name, _, expected in cases:
            with self.subTest(name):
                self.assertEqual(told.get(name), [expected])

    def test_a_file_comes_back_through_a_picture_and_into_a_mif(self):
        image = draw_sheet(512, 16, seed=34)
        self.saved(image, "font.png")
        rows = geometry((8, 16), "rows")
        words = glyph_words(image, (8, 16), "rows")
        self.convert("-f", "hex", *rows, "font.png")
        # Told by its content under a name that says nothing.
        shutil.copy(self.path("font.hex"), self.path("font.rom"))
        self.convert("-o", "back.png", *rows, "font.rom")
        with Image.open(self.path("back.png")) as back:
            self.assert_pixels(back, arranged(image, (8, 16), 64))
        self.convert("-o", "again.hex", *rows, "back.png")
        self.assertEqual(read(self.path("again.hex")), read(self.path("font.hex")))
        self.convert("-o", "font.mif", *rows, "font.hex")
        self.assert_same(srec_cat_words(self.path("font.mif"), 8, len(words)), words, "words")

    def test_annotate_is_bad_usage_for_a_format_without_comments(self):
        self.saved(draw_sheet(512, 16, seed=35), "font.png")
        for options in (["-f", "hex"], ["-o", "font.hex"]):
            with self.subTest(options=options):
                result = self.run_converter("--annotate", *options, "font.png")
                self.assertEqual((result.returncode, result.stderr), (2, (
                    b"tolvane-convert: --annotate draws the words in a memory file's comments; a HEX file has none\n"
                    b"Try 'tolvane-convert --help'.\n")))
                self.assertFalse(os.path.exists(self.path("font.hex")))


if __name__ == "__main__":
    unittest.main()
