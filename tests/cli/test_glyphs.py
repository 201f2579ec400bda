"""Sheets of glyphs of any size, in both layouts and bit orders: the words
they give as srec_cat, the COE grammar and the simulators read them, a
character generator in Verilog showing the drawn sheet from the ROM, the
sheet redrawn from a memory file, annotations, --check and refusals.

Expected words and pixels come from the drawing, read pixel by pixel."""

import atexit
import os
import random
import re
import shutil
import subprocess
import tempfile
import unittest

from PIL import Image, ImageDraw

from cli_support import ConverterTest, drop_glyphs_record, read, srec_cat_words, write
from test_memory import coe_words

HERE = os.path.dirname(os.path.abspath(__file__))
CHARGEN = os.path.join(HERE, "chargen.v")
ROM_DUMP = os.path.join(HERE, "rom_dump.v")


def draw_sheet(width, height, glyph=(16, 16), first=0, seed=1):
    """A one-bit sheet: in each glyph a slanting line and the glyph's number
    (counted on from `first`) in dots, a line of text over each 16 rows, and
    points scattered, so that no two glyphs are alike or symmetric and any
    swap of rows, columns, bits or glyphs shows."""
    w, h = glyph
    image = Image.new("1", (width, height), 1)
    pen = ImageDraw.Draw(image)
    across = width // w
    for g in range(across * (height // h)):
        left, top = g % across * w, g // across * h
        pen.line([left, top, left + w - 1, top + h // 2], fill=0)
        for b in range(w):
            if (first + g) >> b & 1:
                pen.point((left + b, top + h - 2), fill=0)
    for band in range(0, height, 16):
        pen.text((2 + band // 2, band + 2), f"Tolvane {band // 16}: 0123 ROM", fill=0)
    scatter = random.Random(seed)
    for _ in range(width * height // 24):
        point = (scatter.randrange(width), scatter.randrange(height))
        pen.point(point, fill=1 - image.getpixel(point))
    return image


def glyph_pixels(image, glyph, layout):
    """For each glyph, its words' pixels as (x, y), each word from its first
    pixel: a column from the top, or a row from the left."""
    w, h = glyph
    across = image.width // w
    glyphs = []
    for g in range(across * (image.height // h)):
        left, top = g % across * w, g // across * h
        if layout == "columns":
            glyphs.append([[(left + c, top + r) for r in range(h)] for c in range(w)])
        else:
            glyphs.append([[(left + c, top + r) for c in range(w)] for r in range(h)])
    return glyphs


def glyph_words(image, glyph, layout="columns", reverse=False):
    """The sheet's words in address order: a dark pixel is a 1 bit; in columns
    the top pixel is bit 0, in rows the leftmost is the top bit, and
    `reverse` turns either round."""
    first_in_top_bit = (layout == "rows") != reverse
    words = []
    for word_pixels in (word for g in glyph_pixels(image, glyph, layout) for word in g):
        bits = len(word_pixels)
        words.append(sum(1 << (bits - 1 - i if first_in_top_bit else i)
                         for i, xy in enumerate(word_pixels) if image.getpixel(xy) == 0))
    return words


def glyph_drawings(image, glyph, layout):
    """Each glyph's words drawn in pixel order, '#' where dark."""
    return [["".join("#" if image.getpixel(xy) == 0 else "." for xy in word) for word in g]
            for g in glyph_pixels(image, glyph, layout)]


def word_bits(glyph, layout):
    return glyph[1] if layout == "columns" else glyph[0]


def geometry(glyph, layout, reverse=False):
    return [f"--glyph={glyph[0]}x{glyph[1]}", f"--layout={layout}"] + (["--reverse-bits"] if reverse else [])


def arranged(image, glyph, across):
    """The sheet's glyphs, in their order, laid out `across` to a row."""
    w, h = glyph
    per_row = image.width // w
    count = per_row * (image.height // h)
    sheet = Image.new("1", (across * w, -(-count // across) * h), 1)
    for g in range(count):
        x, y = g % per_row * w, g // per_row * h
        sheet.paste(image.crop((x, y, x + w, y + h)), (g % across * w, g // across * h))
    return sheet


def dark(image):
    return [v < 128 for v in image.convert("L").getdata()]


def mif_shape(text):
    """WIDTH, DEPTH, and the digit counts of the addresses and of the words."""
    width = re.search(r"^WIDTH\s*=\s*(\d+)\s*;", text, re.M)
    depth = re.search(r"^DEPTH\s*=\s*(\d+)\s*;", text, re.M)
    lines = re.findall(r"^\s*([0-9A-Fa-f]+)\s*:\s*([0-9A-Fa-f]+)\s*;", text, re.M)
    return (int(width.group(1)) if width else None, int(depth.group(1)) if depth else None,
            {len(a) for a, _ in lines}, {len(d) for _, d in lines})


def annotations(text):
    """The glyph headings of an annotated file, each as (number, the number
    its hex spells, the drawings of the words that follow it)."""
    glyphs = []
    for line in text.splitlines():
        heading = re.search(r"glyph (\d+) \(0x([0-9A-Fa-f]+)\)", line)
        drawing = re.search(r"(?:--|//|;)\s*([#.]+)\s*$", line)
        if heading:
            glyphs.append((int(heading.group(1)), int(heading.group(2), 16), []))
        elif drawing:
            if not glyphs:
                raise AssertionError(f"a drawing before the first glyph heading: {line!r}")
            glyphs[-1][2].append(drawing.group(1))
    return glyphs


_builds = {}


def simulation(simulator, source, top, **parameters):
    """The command that runs `top` of `source` with these parameters, built once."""
    key = (simulator, source, tuple(sorted(parameters.items())))
    if key not in _builds:
        build = tempfile.mkdtemp(prefix=f"tolvane-{simulator}-")
        atexit.register(shutil.rmtree, build, True)
        if simulator == "iverilog":
            vvp = os.path.join(build, f"{top}.vvp")
            subprocess.run(["iverilog", *(f"-P{top}.{k}={v}" for k, v in parameters.items()), "-o", vvp, source],
                           check=True, capture_output=True)
            _builds[key] = ["vvp", "-n", vvp]
        else:
            subprocess.run(["verilator", "--binary", "-Wall", "--top-module", top, "--Mdir", build,
                            *(f"-G{k}={v}" for k, v in parameters.items()), source], check=True, capture_output=True)
            _builds[key] = [os.path.join(build, f"V{top}")]
    return _builds[key]


def simulate(command, *plusargs):
    """Runs a built bench; what it printed, less the simulator's own $finish notes."""
    result = subprocess.run(command + list(plusargs), check=True, capture_output=True, text=True)
    return [line for line in (result.stdout + result.stderr).splitlines() if "$finish" not in line]


class GlyphTest(ConverterTest):
    def saved(self, image, name):
        image.save(self.path(name))
        return name

    def convert(self, *args):
        result = self.run_converter(*args)
        self.assertEqual((result.returncode, result.stderr), (0, b""), args)

    def assert_same(self, got, expected, what):
        """Equal sequences, told by the first places they differ: unittest's
        diff of long lists would take minutes."""
        self.assertEqual(len(got), len(expected), f"the number of {what}")
        differ = [(i, g, e) for i, (g, e) in enumerate(zip(got, expected)) if g != e]
        self.assertEqual(differ[:4], [], f"{len(differ)} {what} differ (index, got, expected)")

    def assert_pixels(self, picture, expected):
        self.assertEqual(picture.size, expected.size)
        width = expected.width
        differ = [(i % width, i // width) for i, (a, b) in enumerate(zip(dark(picture), dark(expected))) if a != b]
        self.assertEqual(differ[:8], [], f"{len(differ)} pixels differ (x, y)")

    def assert_simulators_read(self, mem, bits, words, binary=False):
        """Icarus Verilog and Verilator load `mem` into a ROM of `bits` x len(words) as `words`, silently:
        with $readmemh, or with $readmemb where `binary`."""
        digits = -(-bits // 4)
        for simulator in ("iverilog", "verilator"):
            with self.subTest(simulator=simulator, file=mem):
                lines = simulate(simulation(simulator, ROM_DUMP, "rom_dump", BITS=bits, DEPTH=len(words),
                                            BINARY=int(binary)), f"+mem={self.path(mem)}")
                word = re.compile(f"[0-9a-f]{{{digits}}}")
                self.assert_same([int(line, 16) for line in lines if word.fullmatch(line)], words, "words")
                self.assertEqual([line for line in lines if not word.fullmatch(line)], [], "the simulator warned")


class Words(GlyphTest):
    def test_words_follow_the_layout_and_the_bit_order(self):
        pictures = {
            "strip.bmp": draw_sheet(512, 16),
            "sheet.png": draw_sheet(512, 32, seed=2),  # 64 glyphs of 16x16: 32 starts the second row
            "big.png": draw_sheet(64, 64, (32, 32), seed=3),
            "small.png": draw_sheet(40, 21, (5, 7), seed=4),
            "dots.png": draw_sheet(6, 4, (1, 1), seed=5),
        }
        pictures["strip.bmp"].save(self.path("strip.bmp"), format="BMP")
        for name, image in pictures.items():
            if name.endswith(".png"):
                self.saved(image, name)
        cases = [("strip.bmp", glyph, layout, reverse)
                 for glyph in ((16, 16), (8, 16)) for layout in ("columns", "rows") for reverse in (False, True)]
        cases += [
            ("sheet.png", (16, 16), "columns", False),
            ("sheet.png", (16, 16), "rows", True),
            ("sheet.png", (8, 16), "rows", False),
            ("big.png", (32, 32), "rows", False),
            ("big.png", (32, 32), "columns", True),
            ("small.png", (5, 7), "rows", True),
            ("small.png", (5, 7), "columns", False),
            ("dots.png", (1, 1), "rows", False),
        ]
        # No options: 16x16 glyphs in columns.
        cases = [(name, None, "columns", False) for name in ("strip.bmp", "sheet.png")] + cases
        for name, glyph, layout, reverse in cases:
            options = geometry(glyph, layout, reverse) if glyph else []
            glyph = glyph or (16, 16)
            with self.subTest(name, options=options):
                words = glyph_words(pictures[name], glyph, layout, reverse)
                bits = word_bits(glyph, layout)
                self.convert("-o", "rom.mif", *options, name)
                self.assertEqual(mif_shape(read(self.path("rom.mif")).decode()),
                                 (bits, len(words), {len(f"{len(words) - 1:X}")}, {-(-bits // 4)}))
                self.assert_same(srec_cat_words(self.path("rom.mif"), bits, len(words)), words, "words")
                self.convert("-o", "rom.coe", *options, name)
                self.assert_same(coe_words(read(self.path("rom.coe")).decode()), words, "words")

    def test_pictures_given_together_make_one_rom_numbered_on(self):
        first = draw_sheet(512, 16, seed=6)
        second = draw_sheet(512, 16, first=32, seed=7)
        self.saved(first, "a.png")
        self.saved(second, "b.png")
        for glyph, layout in (((16, 16), "columns"), ((8, 16), "rows")):
            with self.subTest(glyph=glyph, layout=layout):
                words = glyph_words(first, glyph, layout) + glyph_words(second, glyph, layout)
                drawings = glyph_drawings(first, glyph, layout) + glyph_drawings(second, glyph, layout)
                self.convert("-o", "both.mif", "--annotate", *geometry(glyph, layout), "a.png", "b.png")
                self.assert_same(srec_cat_words(self.path("both.mif"), word_bits(glyph, layout), len(words)), words,
                                 "words")
                # The second picture's glyphs are headed on from the first's.
                self.assert_same(annotations(read(self.path("both.mif")).decode()),
                                 [(g, g, drawing) for g, drawing in enumerate(drawings)], "glyphs")


class ReadBack(GlyphTest):
    def test_memory_files_redraw_the_sheet(self):
        pictures = {
            "strip.png": draw_sheet(512, 16, seed=8),
            "sheet.png": draw_sheet(512, 32, seed=9),
            "narrow.png": draw_sheet(128, 32, seed=10),
            "short.png": draw_sheet(64, 16, (8, 16), seed=11),
        }
        for name, image in pictures.items():
            self.saved(image, name)
        # Glyphs across the redrawn sheet: 512 pixels' worth, the --sheet-width, or all there are.
        cases = [
            ("strip.png", (8, 16), "rows", False, "mif", [], 64),
            ("strip.png", (16, 16), "columns", True, "mem", [], 32),
            ("sheet.png", (16, 16), "rows", False, "coe", [], 32),
            ("sheet.png", (16, 16), "columns", False, "mif", ["--sheet-width=256"], 16),
            ("narrow.png", (16, 16), "columns", False, "mif", ["--sheet-width=128"], 8),
            ("narrow.png", (8, 16), "rows", True, "coe", ["--sheet-width=64"], 8),
            ("short.png", (8, 16), "columns", False, "mif", [], 8),
        ]
        for name, glyph, layout, reverse, kind, width, across in cases:
            options = geometry(glyph, layout, reverse)
            with self.subTest(name, options=options, kind=kind, width=width):
                self.convert("-o", f"rom.{kind}", *options, name)
                self.convert("-o", "back.png", *options, *width, f"rom.{kind}")
                expected = arranged(pictures[name], glyph, across)
                with Image.open(self.path("back.png")) as back:
                    self.assert_pixels(back, expected)


    def test_a_sheet_comes_back_as_wide_as_it_was_drawn(self):
        # Glyph count and width whose default row is the drawn one, and one that is not.
        pictures = {
            "twelve.png": (draw_sheet(384, 128, (12, 16), seed=20), (12, 16), None),
            "ascii.png": (draw_sheet(152, 80, (8, 16), seed=21), (8, 16), None),
            "narrow.png": (draw_sheet(128, 32, seed=22), (16, 16), 128),
        }
        for name, (image, glyph, recorded) in pictures.items():
            self.saved(image, name)
            for kind, mark in (("mif", "--"), ("coe", ";"), ("mem", "//")):
                with self.subTest(name, kind=kind):
                    options = geometry(glyph, "rows")
                    self.convert("-o", f"rom.{kind}", *options, name)
                    lines = read(self.path(f"rom.{kind}")).decode().splitlines()
                    noted = [line for line in lines if "sheet width" in line]
                    self.assertEqual(noted, [f"{mark} sheet width: {recorded} pixels"] if recorded else [])
                    # Through another format, which records it too.
                    self.convert("-o", "again.mif", *options, f"rom.{kind}")
                    self.convert("-o", "back.png", *options, "again.mif")
                    with Image.open(self.path("back.png")) as back:
                        self.assert_pixels(back, image)
        # A width asked for still draws another sheet.
        self.convert("-o", "wide.png", "--sheet-width=256", *geometry((16, 16), "rows"), "rom.mem")
        with Image.open(self.path("wide.png")) as wide:
            self.assert_pixels(wide, arranged(pictures["narrow.png"][0], (16, 16), 16))

    def test_a_memory_file_records_its_glyphs_after_the_sheet_width_where_not_the_default(self):
        pictures = {
            "strip.png": draw_sheet(512, 16, seed=30),
            "narrow.png": draw_sheet(128, 256, (8, 16), seed=31),
            "tall.png": draw_sheet(512, 32, (16, 32), seed=32),
        }
        for name, image in pictures.items():
            self.saved(image, name)
        cases = [
            ("strip.png", [], None, None),
            ("strip.png", ["--reverse-bits"], None, "16x16 columns reversed"),
            ("strip.png", ["--layout=rows"], None, "16x16 rows"),
            ("narrow.png", geometry((8, 16), "rows"), 128, "8x16 rows"),
            ("narrow.png", geometry((8, 16), "rows", True), 128, "8x16 rows reversed"),
            ("tall.png", geometry((16, 32), "columns"), None, "16x32 columns"),
        ]
        for name, options, width, glyphs in cases:
            for kind, mark, end in (("mif", "--", "\r\n"), ("coe", ";", "\n"), ("mem", "//", "\n"),
                                    ("memb", "//", "\n")):
                with self.subTest(name, options=options, kind=kind):
                    self.convert("-o", f"rom.{kind}", *options, name)
                    text = read(self.path(f"rom.{kind}")).decode()
                    expected = f"{mark} {name}{end}" + (f"{mark} sheet width: {width} pixels{end}" if width else "")
                    expected += f"{mark} glyphs: {glyphs}{end}" if glyphs else ""
                    self.assertTrue(text.startswith(expected), text[:200])
                    self.assertEqual(text.count(" glyphs: "), 1 if glyphs else 0)
                    # Read back with no options: the glyphs as drawn, the sheet as it was.
                    self.convert("-o", "back.png", f"rom.{kind}")
                    with Image.open(self.path("back.png")) as back:
                        self.assert_pixels(back, pictures[name])

    def test_a_sheet_wider_than_all_its_glyphs_is_refused_naming_the_widths_that_do(self):
        self.saved(draw_sheet(512, 16, seed=33), "strip.png")
        self.convert("-o", "strip.mif", "strip.png")
        for width in (1024, 528, 100):
            with self.subTest(width=width):
                result = self.run_converter(f"--sheet-width={width}", "-o", "wide.png", "strip.mif")
                reason = (f"32 glyphs of 16 x 16 side by side are 512 pixels wide, less than {width}" if width % 16 == 0
                          else f"a sheet {width} pixels wide is not whole glyphs 16 pixels wide")
                self.assertEqual((result.returncode, result.stderr.decode()), (
                    1, f"tolvane-convert: wide.png: cannot write: {reason}; choose a --sheet-width of "
                       "16, 32, 64, 128, 256 or 512\n"))
                self.assertFalse(os.path.exists(self.path("wide.png")))

    def test_a_recorded_width_the_glyphs_do_not_fill_is_not_copied(self):
        self.saved(draw_sheet(512, 16, seed=34), "strip.png")
        self.convert("-o", "strip.mif", "strip.png")
        text = read(self.path("strip.mif")).decode()
        first = text.index("\r\n") + 2
        for width, kept in ((1024, False), (160, False), (128, True)):
            with self.subTest(width=width):
                edited = text[:first] + f"-- sheet width: {width} pixels\r\n" + text[first:]
                write(self.path("edited.mif"), edited.encode())
                for kind in ("mem", "coe", "mif"):
                    self.convert("-o", f"copy.{kind}", "edited.mif")
                    lines = read(self.path(f"copy.{kind}")).decode().splitlines()
                    self.assertEqual([line for line in lines if "sheet width" in line],
                                     [lines[0][:lines[0].index(" ")] + f" sheet width: {width} pixels"] if kept else [])

    def test_a_file_of_another_layout_read_with_the_defaults_is_warned_about(self):
        # 256 glyphs of 8x16, in a file that does not record them.
        self.saved(draw_sheet(128, 256, (8, 16), seed=23), "font.png")
        for kind in ("coe", "mem"):
            with self.subTest(kind):
                self.convert("-f", kind, *geometry((8, 16), "rows"), "font.png")
                drop_glyphs_record(self.path(f"font.{kind}"))
                result = self.run_converter("-o", "garbled.png", f"font.{kind}")
                self.assertEqual((result.returncode, result.stderr.decode()), (
                    0, f"tolvane-convert: font.{kind}: warning: every word fits in 8 bits: "
                       "written with --glyph=8x16 --layout=rows?\n"))
        # A sound file in its own layout is not.
        self.convert("-f", "mem", "-o", "columns.mem", "font.png")
        self.convert("-o", "back.png", "columns.mem")


class CharacterGenerator(GlyphTest):
    def test_the_character_generator_shows_the_drawn_sheet(self):
        pictures = {"strip.png": draw_sheet(512, 16, seed=12), "sheet.png": draw_sheet(512, 32, seed=13)}
        for name, image in pictures.items():
            self.saved(image, name)
        cases = [
            ("strip.png", (8, 16), "rows", False),
            ("strip.png", (16, 16), "rows", True),
            ("sheet.png", (16, 16), "columns", False),
            ("sheet.png", (8, 16), "columns", True),
        ]
        for name, glyph, layout, reverse in cases:
            with self.subTest(name, glyph=glyph, layout=layout, reverse=reverse):
                image = pictures[name]
                self.convert("-f", "mem", *geometry(glyph, layout, reverse), name)
                across = image.width // glyph[0]
                bench = simulation("iverilog", CHARGEN, "tb", GLYPH_W=glyph[0], GLYPH_H=glyph[1],
                                   ROWS_LAYOUT=int(layout == "rows"), REVERSE=int(reverse),
                                   GLYPHS=across * (image.height // glyph[1]), SHEET_COLUMNS=across)
                pbm = self.path("shown.pbm")
                self.assertEqual(simulate(bench, f"+mem={self.path(os.path.splitext(name)[0] + '.mem')}",
                                          f"+pbm={pbm}"), [])
                with Image.open(pbm) as shown:
                    self.assert_pixels(shown, image)


class Annotations(GlyphTest):
    def test_memory_files_read_in_their_clients_with_and_without_annotations(self):
        image = draw_sheet(512, 16, seed=14)
        self.saved(image, "font.png")
        for glyph, layout, reverse in (((8, 16), "rows", False), ((16, 16), "columns", True)):
            words = glyph_words(image, glyph, layout, reverse)
            bits = word_bits(glyph, layout)
            for annotate in ([], ["--annotate"]):
                options = geometry(glyph, layout, reverse) + annotate
                with self.subTest(options=options):
                    for kind in ("mif", "coe", "mem"):
                        self.convert("-f", kind, *options, "font.png")
                    self.assert_same(srec_cat_words(self.path("font.mif"), bits, len(words)), words, "words")
                    self.assert_same(coe_words(read(self.path("font.coe")).decode()), words, "words")
                    self.assert_simulators_read("font.mem", bits, words)

    def test_the_comments_draw_each_glyph_as_the_picture_shows_it(self):
        image = draw_sheet(512, 16, seed=15)
        self.saved(image, "font.png")
        for glyph, layout, reverse in (((8, 16), "rows", False), ((8, 16), "rows", True),
                                       ((16, 16), "columns", False)):
            drawings = glyph_drawings(image, glyph, layout)
            expected = [(g, g, drawing) for g, drawing in enumerate(drawings)]
            for kind in ("mif", "coe", "mem"):
                with self.subTest(glyph=glyph, layout=layout, reverse=reverse, kind=kind):
                    self.convert("-f", kind, "--annotate", *geometry(glyph, layout, reverse), "font.png")
                    self.assert_same(annotations(read(self.path(f"font.{kind}")).decode()), expected, "glyphs")


class Check(GlyphTest):
    def test_check_measures_against_the_glyph_geometry(self):
        self.saved(draw_sheet(128, 256, (8, 16), seed=16), "font.png")
        rows = geometry((8, 16), "rows")
        for kind in ("mif", "coe", "mem"):
            self.convert("-f", kind, *rows, "font.png")
        result = self.run_converter("--check", *rows, "font.mif", "font.coe", "font.mem")
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, b"", b""))
        # As written, without the line that records its glyphs: 4096 words of
        # 8 bits; MIF line 3 is WIDTH, after the sheet width's, line 4 DEPTH.
        drop_glyphs_record(self.path("font.mif"))
        # A WIDTH of other words names the options that would read them.
        cases = [
            ([], 3, "WIDTH is 8, not 16: written with --glyph=8x16 --layout=rows?"),
            (geometry((16, 16), "rows"), 3, "WIDTH is 8, not 16: written with --glyph=8x16?"),
            (["--glyph=8x16"], 3, "WIDTH is 8, not 16: written with --layout=rows?"),
            (geometry((8, 24), "rows"), 4, "DEPTH"),
        ]
        for options, line, fragment in cases:
            with self.subTest(options=options):
                result = self.run_converter("--check", *options, "font.mif")
                self.assertEqual(result.returncode, 1, result.stdout)
                report = result.stdout.decode().replace("\r\n", "\n").splitlines()
                self.assertTrue(any(l.startswith(f"font.mif:{line}: ") and fragment in l for l in report), report)


class Refusal(GlyphTest):
    def test_a_picture_that_is_no_whole_number_of_glyphs_is_refused_and_nothing_written(self):
        for size in ((500, 16), (512, 20)):
            self.saved(draw_sheet(*size), f"{size[0]}x{size[1]}.png")
        self.saved(draw_sheet(512, 16), "strip.png")
        cases = [
            ("500x16.png", []),
            ("512x20.png", []),
            ("500x16.png", ["--glyph=8x16"]),
            ("strip.png", ["--glyph=16x12"]),
            ("strip.png", ["--glyph=32x32"]),
        ]
        for name, options in cases:
            with self.subTest(name, options=options):
                before = sorted(os.listdir(self.dir.name))
                result = self.run_converter(*options, name)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertTrue(result.stderr.startswith(f"tolvane-convert: {name}: ".encode()), result.stderr)
                self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
                self.assertEqual(sorted(os.listdir(self.dir.name)), before)

    def test_a_glyph_size_just_past_1_to_32_is_a_usage_error(self):
        self.saved(draw_sheet(512, 16), "strip.png")
        for option in ("--glyph=33x16", "--glyph=16x33", "--glyph=0x16", "--glyph=16x0", "--glyph=16"):
            with self.subTest(option):
                before = sorted(os.listdir(self.dir.name))
                result = self.run_converter(option, "strip.png")
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertTrue(result.stderr.endswith(b"\nTry 'tolvane-convert --help'.\n"), result.stderr)
                self.assertEqual(sorted(os.listdir(self.dir.name)), before)


if __name__ == "__main__":
    unittest.main()
