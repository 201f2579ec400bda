"""The converter's two readings: by the picture's header (the default), and
as the window program reads a strip (--raw); --strict on both."""

import os
import random
import struct
import subprocess
import unittest

from PIL import Image

from cli_support import IMAGEMAGICK, WINDOWS, ConverterTest, expected_words, read, srec_cat_words, window_words, write

OTHER_WORDS = "the window program reads this file to other words: "
WARNING = "warning: " + OTHER_WORDS


def our_bmp(indices, palette, bits=1, top_down=False):
    """A 512x16 BMP written here, with a 40-byte header: `indices` gives each
    pixel's entry in the colour table `palette` of (red, green, blue)."""
    stride = (512 * bits + 31) // 32 * 4
    rows = []
    for y in range(16):
        value = 0
        for x in range(512):
            value = value << bits | indices(x, y)
        rows.append(value.to_bytes(512 * bits // 8, "big").ljust(stride, b"\0"))
    pixels = b"".join(rows if top_down else rows[::-1])
    table = b"".join(bytes((blue, green, red, 0)) for red, green, blue in palette)
    offset = 14 + 40 + len(table)
    return (struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
            + struct.pack("<IiiHHIIiiII", 40, 512, -16 if top_down else 16, 1, bits, 0, len(pixels),
                          2835, 2835, len(palette), 0)
            + table + pixels)


def over_white(red, green, blue, alpha=255):
    """255000 x the brightness of 8-bit values seen over white paper, their
    luma being 0.299 R + 0.587 G + 0.114 B."""
    return (299 * red + 587 * green + 114 * blue) * alpha + 255000 * (255 - alpha)


def is_dark(*colour):
    return 2 * over_white(*colour) < 255000 * 255


def marks(dark, width):
    """Rows of '#' where a pixel is dark, so that a failure shows the picture."""
    text = "".join("#" if d else "." for d in dark)
    return [text[at:at + width] for at in range(0, len(text), width)]


def pillow_darkness(path):
    """A PNG as Pillow reads it, in marks."""
    image = Image.open(path)
    if image.mode == "I":
        # 16-bit grey, as stored; Pillow keeps no 8-bit form of it.
        key = image.info.get("transparency")
        return marks([v != key and is_dark(*[(v + 128) // 257] * 3) for v in image.getdata()], image.width)
    return marks([is_dark(*pixel) for pixel in image.convert("RGBA").getdata()], image.width)


def png_kind(path):
    """A PNG's bit depth, colour type and interlace method from its IHDR, and
    whether it has a tRNS chunk."""
    data = read(path)
    depth, colour_type, interlace = struct.unpack_from(">BBxxB", data, 24)
    chunks, at = [], 8
    while at < len(data):
        length, = struct.unpack_from(">I", data, at)
        chunks.append(data[at + 4:at + 8])
        at += 12 + length
    return depth, colour_type, interlace, b"tRNS" in chunks


# The interlaced PNGs that ImageMagick writes: colour type, bit depth, with a
# tRNS chunk. Types 4 and 6 have their own alpha and take no tRNS; one-bit
# grey with its black transparent would have no ink.
INTERLACED_PNGS = [(colour_type, depth, keyed)
                   for colour_type, depths, keys in [(0, (1, 2, 4, 8, 16), (False,)), (0, (2, 4, 8, 16), (True,)),
                                                     (4, (8, 16), (False,)), (2, (8, 16), (False, True)),
                                                     (6, (8, 16), (False,)), (3, (1, 2, 4, 8), (False, True))]
                   for depth in depths for keyed in keys]


def ink_and_paper(colour_type, depth, keyed, pick):
    """RGBA colours for the drawing's ink and paper that a PNG of this kind
    holds exactly, on either side of half brightness and near it, so that a
    fault of rows or of scaling a sample changes words. With `keyed` the paper
    has a transparent colour that would be ink if it were opaque."""
    if colour_type == 0 and depth < 8:
        levels = [255 * i // (2 ** depth - 1) for i in range(2 ** depth)]
        ink, paper = [(v,) * 3 + (255,) for v in levels if v < 128], [(v,) * 3 + (255,) for v in levels if v >= 128]
    else:
        grey, alpha = colour_type in (0, 4), colour_type in (4, 6)
        # A palette's 2 ** depth entries, one of them for the transparent colour.
        half = 2 ** (depth - 1)
        counts = {True: half + keyed, False: half - keyed} if colour_type == 3 else {True: 16, False: 16}
        sides = {True: [], False: []}
        while any(len(sides[dark]) < counts[dark] for dark in sides):
            rgb = (pick.randrange(256),) * 3 if grey else tuple(pick.randrange(256) for _ in range(3))
            colour = rgb + (pick.randrange(256) if alpha else 255,)
            dark = is_dark(*colour)
            if (abs(over_white(*colour) / 255000 - 127.5) < 30 and len(sides[dark]) < counts[dark]
                    and colour not in sides[not dark] + sides[dark]):
                sides[dark].append(colour)
        ink, paper = sides[True], sides[False]
    if keyed:
        key = ink.pop(0)
        paper.append(key[:3] + (0,))
    if depth == 16:
        # Each 8-bit value v becomes one 16-bit value that rounds to it, not
        # v * 257 with both bytes alike, and still v in its high byte, which
        # is what Pillow reads of 16-bit colours. 0 and 255 stay, for alpha;
        # so does the transparent colour, for Pillow matches a 16-bit key
        # against the 8-bit values it reads.
        wide = {v: 257 * v + (0 if v in (0, 255) else pick.randrange(max(-v, -128), min(255 - v, 128) + 1))
                for v in range(256)}
        ink, paper = ([tuple(wide[v] if colour[3] else 257 * v for v in colour) for colour in side]
                      for side in (ink, paper))
    return ink, paper


def pam(path, pixels, maxval):
    """A 512x16 picture of RGBA `pixels` as a PAM file, which ImageMagick reads
    at 16 bits too."""
    header = f"P7\nWIDTH 512\nHEIGHT 16\nDEPTH 4\nMAXVAL {maxval}\nTUPLTYPE RGB_ALPHA\nENDHDR\n".encode()
    write(path, header + struct.pack(f">{len(pixels) * 4}{'H' if maxval > 255 else 'B'}",
                                     *[v for pixel in pixels for v in pixel]))


class ReadingByHeader(ConverterTest):
    def grey_levels(self):
        """The drawing in grey: ink at levels up to 127, paper from 128."""
        levels = random.Random(5)
        grey = Image.new("L", (512, 16))
        for y in range(16):
            for x in range(512):
                ink = self.image.getpixel((x, y)) == 0
                grey.putpixel((x, y), levels.randrange(0, 128) if ink else levels.randrange(128, 256))
        return grey

    def ink(self, x, y):
        return self.image.getpixel((x, y)) == 0

    def saved(self, image, name, **params):
        image.save(self.path(name), **params)
        return self.path(name)

    def test_pictures_saved_by_other_tools_give_the_drawn_words(self):
        transparent_paper = Image.new("RGBA", (512, 16), (0, 0, 0, 0))
        transparent_paper.paste((0, 0, 0, 255), mask=self.image.convert("L").point(lambda v: 0 if v else 255))
        shades = random.Random(3)
        cases = [
            # name, a function that makes the file, what the one warning line says (None: no warning)
            ("Pillow, one-bit BMP", lambda: self.pillow_strip(), None),
            ("Pillow, grey BMP", lambda: self.saved(self.grey_levels(), "grey.bmp"),
             "pixel data at 1078, not 62; 8 bits per pixel, not 1"),
            ("Pillow, RGB BMP", lambda: self.saved(self.image.convert("RGB"), "rgb.bmp"),
             "pixel data at 54, not 62; 24 bits per pixel, not 1"),
            ("Pillow, RGBA BMP", lambda: self.saved(self.image.convert("RGBA"), "rgba.bmp"),
             "pixel data at 54, not 62; 32 bits per pixel, not 1"),
            ("Pillow, one-bit PNG", lambda: self.saved(self.image, "one.png"), None),
            ("Pillow, grey levels PNG", lambda: self.saved(self.grey_levels(), "grey.png"), None),
            ("Pillow, 16-bit grey PNG",
             lambda: self.saved(self.image.convert("L").point(lambda v: v * 257, "I").convert("I;16"), "deep.png"),
             None),
            ("Pillow, palette PNG", lambda: self.saved(self.image.convert("P"), "palette.png"), None),
            ("Pillow, PNG with transparent paper", lambda: self.saved(transparent_paper, "alpha.png"), None),
            ("ImageMagick, its default BMP", lambda: self.imagemagick_strip("magick.bmp", "-monochrome"),
             "pixel data at 130, not 62"),
            ("ImageMagick, a BMP of its re-saved", lambda: self.resaved_by_imagemagick(),
             "pixel data at 146, not 62"),
            ("ImageMagick, BMP3:", lambda: self.imagemagick_strip("magick3.bmp", "-monochrome", prefix="BMP3:"), None),
            ("ImageMagick, BMP2: with a core header",
             lambda: self.imagemagick_strip("magick2.bmp", "-monochrome", prefix="BMP2:"),
             "pixel data at 32, not 62"),
            ("ImageMagick, 32-bit BMP with alpha",
             lambda: self.imagemagick_strip("magick32.bmp", "-type", "TrueColorAlpha"),
             "pixel data at 138, not 62; 32 bits per pixel, not 1"),
            ("ImageMagick, greyscale PNG", lambda: self.imagemagick_strip("magick.png", "-type", "Grayscale"), None),
            *[(f"ImageMagick, interlaced PNG of colour type {kind[0]}, {kind[1]} bits{', tRNS' if kind[2] else ''}",
               lambda kind=kind: self.interlaced_png(*kind), None) for kind in INTERLACED_PNGS],
            ("ours, white first in the colour table",
             lambda: self.ours("white-first.bmp", our_bmp(lambda x, y: int(self.ink(x, y)),
                                                          [(255, 255, 255), (0, 0, 0)])),
             "white first in the colour table"),
            ("ours, top-down",
             lambda: self.ours("top-down.bmp", our_bmp(lambda x, y: int(not self.ink(x, y)),
                                                       [(0, 0, 0), (255, 255, 255)], top_down=True)),
             "rows stored top-down"),
            ("ours, four bits of grey levels",
             lambda: self.ours("four.bmp", our_bmp(lambda x, y: shades.randrange(8) + (0 if self.ink(x, y) else 8),
                                                   [(17 * i,) * 3 for i in range(16)], bits=4)),
             "pixel data at 118, not 62; 4 bits per pixel, not 1"),
        ]
        for name, make, warning in cases:
            with self.subTest(name):
                picture = make()
                result = self.run_converter(picture)
                expected = f"tolvane-convert: {picture}: {WARNING}{warning}\n" if warning else ""
                self.assertEqual(result.stderr.decode(), expected)
                self.assert_converted(picture, result)

    def interlaced_png(self, colour_type, depth, keyed):
        """The drawing in colours near half brightness, saved by ImageMagick as
        an interlaced PNG of this kind, which Pillow reads to the drawing."""
        pick = random.Random(colour_type * 100 + depth)
        ink, paper = ink_and_paper(colour_type, depth, keyed, pick)
        pam(self.path("colours.pam"),
            [pick.choice(ink if self.ink(x, y) else paper) for y in range(16) for x in range(512)],
            65535 if depth == 16 else 255)
        name = self.path(f"interlaced-{colour_type}-{depth}{'-trns' if keyed else ''}.png")
        subprocess.run([IMAGEMAGICK, self.path("colours.pam"), "-interlace", "PNG", "-define", f"png:bit-depth={depth}",
                        "-define", f"png:color-type={colour_type}", ("PNG8:" if colour_type == 3 else "") + name],
                       check=True, capture_output=True)
        self.assertEqual(png_kind(name), (depth, colour_type, 1, keyed))
        self.assertEqual(pillow_darkness(name), marks([self.ink(x, y) for y in range(16) for x in range(512)], 512))
        return name

    def resaved_by_imagemagick(self):
        first = self.imagemagick_strip("magick.bmp", "-monochrome")
        subprocess.run(["/usr/bin/convert", first, self.path("resaved.bmp")], check=True)
        return self.path("resaved.bmp")

    def ours(self, name, data):
        write(self.path(name), data)
        return self.path(name)

    def test_what_is_no_strip_picture_is_refused_and_nothing_written(self):
        strip = read(self.pillow_strip("drawn.bmp"))
        png = self.path("drawn.png")
        self.image.save(png)
        self.image.crop((0, 0, 511, 16)).save(self.path("narrow.png"))
        cases = [
            ("text.bmp", b"a text, not a picture\n", "neither a BMP nor a PNG picture"),
            ("empty.bmp", b"", "the file is empty"),
            ("narrow.png", read(self.path("narrow.png")), "the picture is 511 x 16 pixels, not whole glyphs of 16 x 16"),
            ("truncated.png", read(png)[:200], "not a readable PNG"),
            ("truncated.bmp", strip[:1000], "truncated: the pixel data end at byte 1086, past the file's 1000 bytes"),
            ("rle.bmp", None, "RLE8 compression is not read; save the picture uncompressed"),
        ]
        for name, data, reason in cases:
            with self.subTest(name):
                if data is None:
                    self.imagemagick_strip(name, "-compress", "RLE", prefix="BMP3:")
                else:
                    write(self.path(name), data)
                before = sorted(os.listdir(self.dir.name))
                result = self.run_converter(name)
                self.assertEqual(result.returncode, 1)
                self.assertTrue(result.stderr.startswith(f"tolvane-convert: {name}: {reason}".encode()), result.stderr)
                self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
                self.assertEqual(sorted(os.listdir(self.dir.name)), before)

    def test_strict_refuses_what_the_window_program_reads_to_other_words(self):
        agreeing = self.pillow_strip()
        result = self.run_converter("--strict", agreeing)
        self.assertEqual(result.stderr, b"")
        self.assert_converted(agreeing, result)
        png = self.path("drawn.png")
        self.image.save(png)
        cases = [
            (self.imagemagick_strip("magick.bmp", "-monochrome"), OTHER_WORDS + "pixel data at 130"),
            (self.ours("white-first.bmp", our_bmp(lambda x, y: int(self.ink(x, y)), [(255, 255, 255), (0, 0, 0)])),
             OTHER_WORDS + "white first in the colour table"),
            (png, "a PNG, which the window program does not read"),
        ]
        for picture, reason in cases:
            with self.subTest(os.path.basename(picture)):
                result = self.run_converter("--strict", picture)
                self.assertEqual(result.returncode, 1)
                self.assertTrue(result.stderr.startswith(f"tolvane-convert: {picture}: {reason}".encode()), result.stderr)
                self.assertFalse(os.path.exists(os.path.splitext(picture)[0] + ".mif"))

    def test_standard_input(self):
        png = self.path("drawn.png")
        self.image.save(png)
        with open(png, "rb") as picture:
            result = self.run_converter("-", stdin=picture)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertTrue(result.stdout.startswith(b"-- -\r\nWIDTH=16;\r\n"), result.stdout[:40])
        write(self.path("from-stdin.mif"), result.stdout)
        self.assertEqual(srec_cat_words(self.path("from-stdin.mif")), self.words)

        # A pipe, with -o.
        feeder = subprocess.Popen(["cat", png], stdout=subprocess.PIPE)
        with feeder:
            result = self.run_converter("-o", "piped.mif", "-", stdin=feeder.stdout)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(srec_cat_words(self.path("piped.mif")), self.words)

    @unittest.skipIf(WINDOWS, "Wine gives no file information for a standard input that it inherits")
    def test_standard_input_that_is_the_output_is_refused(self):
        strip = self.pillow_strip()
        before = read(strip)
        with open(strip, "rb") as itself:
            result = self.run_converter("-o", strip, "-", stdin=itself)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, f"tolvane-convert: -: the output {strip} is this input itself\n".encode())
        self.assertEqual(read(strip), before)


class RawReading(ConverterTest):
    """--raw: the window program's reading, with warnings about the header."""

    def test_later_pixel_data_is_a_warning_and_with_strict_an_error(self):
        strip = self.imagemagick_strip("magick.bmp", "-monochrome")
        offset = struct.unpack_from("<I", read(strip), 10)[0]
        self.assertGreater(offset, 62)

        result = self.run_converter("--raw", strip)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr,
                         f"tolvane-convert: {strip}: warning: pixel data offset is {offset}, not 62\n"
                         f"tolvane-convert: {strip}: warning: information header size is 108, not 40\n".encode())
        raw_words = srec_cat_words(self.path("magick.mif"))
        self.assertEqual(raw_words, window_words(read(strip)))
        self.assertNotEqual(raw_words, self.words)
        os.remove(self.path("magick.mif"))

        result = self.run_converter("--raw", "--strict", strip)
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"tolvane-convert: {strip}: pixel data offset is {offset}, not 62".encode(), result.stderr)
        self.assertNotIn(b"warning", result.stderr)
        self.assertFalse(os.path.exists(self.path("magick.mif")))

    def test_header_fields_that_differ_are_each_named(self):
        cases = [
            ("top-down", 22, struct.pack("<i", -16), b"height is -16, not 16 (top-down"),
            ("narrow", 18, struct.pack("<i", 256), b"width is 256, not 512"),
            ("deep", 28, struct.pack("<H", 24), b"bits per pixel is 24, not 1"),
            ("compressed", 30, struct.pack("<I", 1), b"compression is 1, not 0"),
            ("signature", 0, b"XX", b"signature is not BM"),
            ("negative width", 18, struct.pack("<i", -512), b"width is -512, not 512"),
            # The fields after a core header are not those of a 40-byte one.
            ("core header", 14, struct.pack("<I", 12), b"information header size is 12, not 40"),
        ]
        original = read(self.pillow_strip())
        for name, offset, value, message in cases:
            with self.subTest(name):
                strip = self.path(name + ".bmp")
                write(strip, original[:offset] + value + original[offset + len(value):])
                result = self.run_converter("--raw", strip)
                self.assertEqual(result.returncode, 0)
                self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
                self.assertIn(message, result.stderr)
                # The reading takes the same bytes whatever the headers say.
                self.assertEqual(srec_cat_words(self.path(name + ".mif")), self.words)

    def test_short_file_is_named_and_converts_from_zero_words(self):
        strip = self.path("short.bmp")
        write(strip, b"BM")
        result = self.run_converter("--raw", strip)
        self.assertEqual(result.returncode, 0)
        self.assertIn(b"file is 2 bytes, shorter than the 1086 of a strip", result.stderr)
        # Zero pixel data: every pixel has the value 0.
        self.assertEqual(srec_cat_words(self.path("short.mif")), [0xFFFF] * 512)

    def test_a_cut_file_has_its_header_fields_named_only_once_it_holds_a_40_byte_header(self):
        whole = read(self.imagemagick_strip("magick.bmp", "-monochrome"))
        offset, size = struct.unpack_from("<II", whole, 10)
        self.assertEqual(size, 108)
        # 54 bytes hold a file header and a 40-byte information header; 122, this one's 108 bytes.
        for length in (20, 53, 54, 122):
            with self.subTest(length):
                name = f"cut{length}.bmp"
                write(self.path(name), whole[:length])
                result = self.run_converter("--raw", name)
                self.assertEqual(result.returncode, 0)
                problems = [f"file is {length} bytes, shorter than the 1086 of a strip"]
                if length >= 54:
                    problems += [f"pixel data offset is {offset}, not 62", "information header size is 108, not 40"]
                self.assertEqual(result.stderr.decode(),
                                 "".join(f"tolvane-convert: {name}: warning: {problem}\n" for problem in problems))

    def test_each_file_starts_from_zero_words_and_one_failure_fails_the_run(self):
        full = self.pillow_strip("full.bmp")
        short = self.path("short.bmp")
        write(short, read(full)[:62 + 512])
        missing = self.path("missing.bmp")
        result = self.run_converter("--raw", full, missing, short)
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"tolvane-convert: {missing}: cannot open".encode(), result.stderr)
        self.assert_converted(full, subprocess.CompletedProcess([], 0, b"", b""))
        # The second half of the short strip is zero pixel data, not the first strip's rows.
        short_words = srec_cat_words(self.path("short.mif"))
        self.assertEqual([w & 0x00FF for w in short_words], [0x00FF] * 512)
        self.assertEqual([w & 0xFF00 for w in short_words], [w & 0xFF00 for w in self.words])


if __name__ == "__main__":
    unittest.main()
