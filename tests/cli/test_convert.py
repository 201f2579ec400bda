"""tolvane-convert on strips made by other tools, read back by srec_cat.

The converter to run comes from TOLVANE_CONVERT (a command line: a Windows
build runs under Wine). Strips are drawn with Pillow and saved by Pillow or by
ImageMagick; the expected words come from the drawing, not from our code.
"""

import os
import resource
import shlex
import shutil
import stat
import struct
import subprocess
import tempfile
import unittest

from PIL import Image, ImageDraw

CONVERT = shlex.split(os.environ.get("TOLVANE_CONVERT", "tolvane-convert"))
WINDOWS = CONVERT[-1].endswith(".exe")
IMAGEMAGICK = "/usr/bin/convert"


def draw_glyphs():
    """32 glyph-like 16x16 cells: a box, a diagonal and the cell's number in dots."""
    image = Image.new("1", (512, 16), 1)
    pen = ImageDraw.Draw(image)
    for cell in range(32):
        left = 16 * cell
        pen.rectangle([left, 0, left + 15, 15], outline=0)
        pen.line([left + 2, 2, left + 13, 13], fill=0)
        for bit in range(5):
            if cell >> bit & 1:
                pen.point((left + 3 + 2 * bit, 11), fill=0)
    return image


def expected_words(image):
    """Bit r of word x is 1 where pixel (x, r) is black."""
    return [sum(1 << r for r in range(16) if image.getpixel((x, r)) == 0) for x in range(512)]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def srec_cat_words(path):
    out = subprocess.run(["srec_cat", path, "-MIF", "-o", "-", "-binary"],
                         check=True, capture_output=True).stdout
    return list(struct.unpack("<512H", out))


class Converter(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="tolvane-cli-")
        self.addCleanup(self.dir.cleanup)
        self.image = draw_glyphs()
        self.words = expected_words(self.image)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def run_converter(self, *args):
        result = subprocess.run(CONVERT + list(args), capture_output=True, cwd=self.dir.name)
        # Standard error is a text stream on Windows.
        result.stderr = result.stderr.replace(b"\r\n", b"\n")
        return result

    def pillow_strip(self, name="pillow.bmp"):
        self.image.save(self.path(name), format="BMP")
        return self.path(name)

    def imagemagick_strip(self, name, format_prefix=""):
        png = self.path("drawing.png")
        self.image.save(png)
        subprocess.run([IMAGEMAGICK, png, "-monochrome", format_prefix + self.path(name)], check=True)
        return self.path(name)

    def assert_converted(self, strip, result):
        self.assertEqual(result.returncode, 0, result.stderr)
        mif = strip[:-len(".bmp")] + ".mif"
        self.assertEqual(srec_cat_words(mif), self.words)
        with open(mif, "rb") as f:
            self.assertEqual(f.readline(), b"-- " + strip.encode() + b"\r\n")
        return mif

    def test_strips_saved_by_pillow_and_imagemagick_bmp3_convert_without_warnings(self):
        for strip in (self.pillow_strip(), self.imagemagick_strip("magick3.bmp", "BMP3:")):
            with self.subTest(strip=os.path.basename(strip)):
                result = self.run_converter(strip)
                self.assertEqual(result.stderr, b"")
                self.assert_converted(strip, result)

    def test_later_pixel_data_is_a_warning_and_with_strict_an_error(self):
        strip = self.imagemagick_strip("magick.bmp")
        offset = struct.unpack_from("<I", read(strip), 10)[0]
        self.assertGreater(offset, 62)

        result = self.run_converter(strip)
        self.assertEqual(result.returncode, 0)
        self.assertIn(f"tolvane-convert: {strip}: warning: pixel data offset is {offset}, not 62".encode(),
                      result.stderr)
        self.assertIn(b"information header size is 108, not 40", result.stderr)
        self.assertTrue(os.path.exists(self.path("magick.mif")))
        os.remove(self.path("magick.mif"))

        result = self.run_converter("--strict", strip)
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
                with open(strip, "wb") as f:
                    f.write(original[:offset] + value + original[offset + len(value):])
                result = self.run_converter(strip)
                self.assertEqual(result.returncode, 0)
                self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
                self.assertIn(message, result.stderr)
                # The conversion reads the same bytes whatever the headers say.
                self.assertEqual(srec_cat_words(self.path(name + ".mif")), self.words)

    def test_short_file_is_named_and_converts_from_zero_words(self):
        strip = self.path("short.bmp")
        with open(strip, "wb") as f:
            f.write(b"BM")
        result = self.run_converter(strip)
        self.assertEqual(result.returncode, 0)
        self.assertIn(b"file is 2 bytes, shorter than the 1086 of a strip", result.stderr)
        # Zero pixel data: every pixel has the value 0.
        self.assertEqual(srec_cat_words(self.path("short.mif")), [0xFFFF] * 512)

    def test_each_file_starts_from_zero_words_and_one_failure_fails_the_run(self):
        full = self.pillow_strip("full.bmp")
        short = self.path("short.bmp")
        with open(short, "wb") as f:
            f.write(read(full)[:62 + 512])
        missing = self.path("missing.bmp")
        result = self.run_converter(full, missing, short)
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"tolvane-convert: {missing}: cannot open".encode(), result.stderr)
        self.assert_converted(full, subprocess.CompletedProcess([], 0, b"", b""))
        # The second half of the short strip is zero pixel data, not the first strip's rows.
        short_words = srec_cat_words(self.path("short.mif"))
        top_rows = [w & 0x00FF for w in short_words]
        self.assertEqual(top_rows, [0x00FF] * 512)
        self.assertEqual([w & 0xFF00 for w in short_words], [w & 0xFF00 for w in self.words])

    def test_output_option_and_standard_output(self):
        strip = self.pillow_strip()
        target = self.path("chosen name.mif")
        self.assertEqual(self.run_converter("-o", target, strip).returncode, 0)
        self.assertEqual(srec_cat_words(target), self.words)
        self.assertFalse(os.path.exists(self.path("pillow.mif")))

        result = self.run_converter("-o", "-", strip)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout, read(target))

    def test_an_output_that_is_an_input_under_another_name_is_refused(self):
        strip = self.pillow_strip("g.bmp")
        before = read(strip)
        os.symlink("g.bmp", self.path("link.mif"))
        os.link(strip, self.path("g.mif"))
        cases = [
            ("-o with ./", ("-o", "./g.bmp", "g.bmp")),
            ("-o with the full path", ("-o", strip, "g.bmp")),
            ("-o naming a link to the strip", ("-o", "link.mif", "g.bmp")),
            ("the derived name, a hard link to the strip", ("g.bmp",)),
        ]
        if WINDOWS:
            cases.append(("-o in other case", ("-o", "G.BMP", "g.bmp")))
        for name, args in cases:
            with self.subTest(name):
                result = self.run_converter(*args)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(b"is this strip itself", result.stderr)
                # Only where -o was not given is it suggested.
                self.assertEqual(b"choose another name with -o" in result.stderr, "-o" not in args, result.stderr)
                self.assertEqual(read(strip), before)

    def test_outputs_never_replace_other_inputs_and_the_rest_still_convert(self):
        font = self.path("font.mif")
        with open(font, "wb") as f:
            f.write(read(self.pillow_strip("drawn.bmp")))
        before = read(font)
        # font.bmp -> font.mif, which is the later input; other.bmp still converts.
        shutil.copy(font, self.path("font.bmp"))
        shutil.copy(font, self.path("other.bmp"))
        result = self.run_converter("font.bmp", "other.bmp", "font.mif")
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"tolvane-convert: font.bmp: the output font.mif is font.mif, another strip of this run",
                      result.stderr)
        self.assertEqual(read(font), before)
        self.assertEqual(srec_cat_words(self.path("other.mif")), self.words)

    def test_two_inputs_with_one_output_leave_the_first_ones_words(self):
        first = self.pillow_strip("x.a")
        self.image.transpose(Image.FLIP_LEFT_RIGHT).save(self.path("x.b"), format="BMP")
        result = self.run_converter("x.a", "x.b")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr,
                         b"tolvane-convert: x.b: the output x.mif was already written from x.a in this run;"
                         b" choose another name with -o\n")
        self.assertEqual(srec_cat_words(self.path("x.mif")), self.words)
        self.assertTrue(os.path.exists(first))

    def test_names_in_messages_are_one_line_each(self):
        forged = "x.bmp\ntolvane-convert: real.bmp: warning: forged\r\x1b.bmp"
        result = self.run_converter(forged)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
        self.assertTrue(result.stderr.startswith(
            b"tolvane-convert: x.bmp\\ntolvane-convert: real.bmp: warning: forged\\r\\x1B.bmp: cannot open"),
            result.stderr)

    def test_sizes_past_4_gib_are_read_whole(self):
        strip = self.pillow_strip()
        for size in (3 << 30, (4 << 30) + 500):
            with self.subTest(size=size):
                with open(strip, "r+b") as f:
                    f.truncate(size)  # sparse: the strip's bytes, then zeros
                result = self.run_converter(strip)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertEqual(srec_cat_words(self.path("pillow.mif")), self.words)

    def test_concurrent_writers_leave_exactly_one_writers_file(self):
        images = [self.image, self.image.transpose(Image.FLIP_LEFT_RIGHT),
                  self.image.transpose(Image.FLIP_TOP_BOTTOM), self.image.transpose(Image.ROTATE_180)]
        strips, alone = [], set()
        for i, image in enumerate(images):
            strip = self.path(f"s{i}.bmp")
            image.save(strip)
            strips.append(strip)
            self.assertEqual(self.run_converter("-o", self.path(f"alone{i}.mif"), strip).returncode, 0)
            self.assertEqual(srec_cat_words(self.path(f"alone{i}.mif")), expected_words(image))
            alone.add(read(self.path(f"alone{i}.mif")))
        self.assertEqual(len(alone), 4)
        target = self.path("shared.mif")
        for round_ in range(10 if WINDOWS else 300):
            writers = [subprocess.Popen(CONVERT + ["-o", target, strip], cwd=self.dir.name,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE) for strip in strips]
            for writer in writers:
                _, errors = writer.communicate()
                self.assertEqual(writer.returncode, 0, errors)
            self.assertIn(read(target), alone, f"round {round_}: a file no writer wrote alone")
        self.assertEqual(sorted(n for n in os.listdir(self.dir.name) if n.endswith(".tmp")), [])

    @unittest.skipIf(WINDOWS, "file size limits and FIFOs as POSIX has them")
    def test_a_write_that_fails_part_way_keeps_the_old_output(self):
        strip = self.pillow_strip()
        target = self.path("pillow.mif")
        with open(target, "wb") as f:
            f.write(b"x" * 20000)
        limit = lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))
        result = subprocess.run(CONVERT + [strip], capture_output=True, preexec_fn=limit)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, f"tolvane-convert: {target}: cannot write: File too large\n".encode())
        self.assertEqual(read(target), b"x" * 20000)
        self.assertEqual(sorted(os.listdir(self.dir.name)), ["pillow.bmp", "pillow.mif"])

    @unittest.skipIf(WINDOWS, "file size limits and FIFOs as POSIX has them")
    def test_an_output_fifo_without_a_reader_fails_at_once(self):
        fifo = self.path("o.mif")
        os.mkfifo(fifo)
        result = subprocess.run(CONVERT + ["-o", fifo, self.pillow_strip()], capture_output=True, timeout=20)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, f"tolvane-convert: {fifo}: cannot write: no process is reading the FIFO\n".encode())
        self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))

    def test_unwritable_output_fails_naming_it(self):
        target = self.path("no such folder/out.mif")
        result = self.run_converter("-o", target, self.pillow_strip())
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"tolvane-convert: {target}: cannot write".encode(), result.stderr)

    def test_usage(self):
        strip = self.pillow_strip()
        cases = [
            ((), 2, b"no strip given"),
            (("--frobnicate", strip), 2, b"unknown option --frobnicate"),
            (("-o",), 2, b"option -o needs a file name"),
            (("-o", self.path("x.mif"), strip, strip), 2, b"-o takes one strip only"),
            (("-o", self.path("x.mif"), "-o", self.path("y.mif"), strip), 2, b"option -o given more than once"),
        ]
        for args, status, message in cases:
            with self.subTest(args=args):
                result = self.run_converter(*args)
                self.assertEqual(result.returncode, status)
                self.assertIn(b"tolvane-convert: " + message, result.stderr)
                self.assertIn(b"Try 'tolvane-convert --help'.", result.stderr)

        result = self.run_converter("--help")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertTrue(result.stdout.startswith(b"Usage: tolvane-convert [--strict] [-o OUT] STRIP.bmp..."))
        result = self.run_converter("--version")
        self.assertEqual(result.returncode, 0)
        lines = result.stdout.decode().splitlines()
        self.assertRegex(lines[0], r"^tolvane-convert \d+\.\d+\.\d+$")
        self.assertTrue(lines[1].startswith("Copyright (C) "), lines)
        self.assertIn("License MIT", lines[2])


if __name__ == "__main__":
    unittest.main()
