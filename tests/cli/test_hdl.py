"""The ROM as a source file of its own: a Verilog module that Icarus Verilog
and Verilator simulate and Yosys's synth_ice40 maps to block RAM, a VHDL entity that
GHDL simulates and synthesises for Yosys, a C header that gcc compiles as C99
and C++17; the names they declare, their comments and refusals.

Expected words come from the drawing, read pixel by pixel; a netlist is
checked by simulating it with Yosys's own models of the cells synth_ice40 uses."""

import json
import os
import re
import subprocess
import tempfile
import time
import unittest

from cli_support import WINDOWS, read
from test_glyphs import GlyphTest, annotations, draw_sheet, geometry, glyph_drawings, glyph_words, word_bits

HERE = os.path.dirname(os.path.abspath(__file__))
ROM_BENCH_V = os.path.join(HERE, "rom_bench.v")
ROM_BENCH_VHD = os.path.join(HERE, "rom_bench.vhd")
ROM_PRINT_C = os.path.join(HERE, "rom_print.c")
ICE40_CELLS = os.path.join(
    subprocess.run(["yosys-config", "--datdir"], check=True, capture_output=True, text=True).stdout.strip(),
    "ice40", "cells_sim.v")

# Sheets and glyph geometries: a power-of-two depth and others, words of 1
# to 32 bits, both layouts and bit orders. (name, sheet, glyph, layout, reverse)
SHEETS = {
    "strip": lambda: draw_sheet(512, 16, seed=30),
    "twelve": lambda: draw_sheet(96, 16, (8, 16), seed=31),  # 192 words of 8 bits
    "little": lambda: draw_sheet(40, 21, (5, 7), seed=32),  # 120 words of 7 bits
    "big": lambda: draw_sheet(64, 64, (32, 32), seed=33),  # 128 words of 32 bits
    "dots": lambda: draw_sheet(6, 4, (1, 1), seed=34),  # 24 words of 1 bit
}
CASES = [
    ("strip", (16, 16), "columns", False),
    ("twelve", (8, 16), "rows", False),
    ("little", (5, 7), "columns", True),
    ("big", (32, 32), "rows", True),
    ("dots", (1, 1), "rows", False),
]


def address_bits(depth):
    return max(1, (depth - 1).bit_length())


def read_all(words):
    """What reading every address gives: the words, then 0 up to the power of two."""
    return words + [0] * (2 ** address_bits(len(words)) - len(words))


def run(*command, cwd=None):
    return subprocess.run(command, check=True, capture_output=True, text=True, cwd=cwd)


class HdlTest(GlyphTest):
    def setUp(self):
        super().setUp()
        self.sheets = {}

    def sheet(self, name):
        """The named sheet, drawn once and saved as NAME.png."""
        if name not in self.sheets:
            self.sheets[name] = SHEETS[name]()
            self.saved(self.sheets[name], f"{name}.png")
        return self.sheets[name]

    def simulate_verilog(self, simulator, rom, sources, depth, bits, *defines):
        """The words the bench reads from module `rom` at every address, by
        Icarus Verilog or by Verilator, which must say nothing else."""
        a = address_bits(depth)
        build = tempfile.mkdtemp(prefix=f"tolvane-{simulator}-", dir=self.dir.name)
        if simulator == "iverilog":
            vvp = os.path.join(build, "bench.vvp")
            run("iverilog", f"-DROM={rom}", *defines, f"-Prom_bench.ADDR_BITS={a}", f"-Prom_bench.WIDTH={bits}",
                "-o", vvp, ROM_BENCH_V, *sources)
            result = run("vvp", "-n", vvp)
        else:
            built = run("verilator", "--binary", "-Wall", f"-DROM={rom}", f"-GADDR_BITS={a}", f"-GWIDTH={bits}",
                        "--top-module", "rom_bench", "--Mdir", build, ROM_BENCH_V, *sources)
            self.assertNotIn("%Warning", built.stdout + built.stderr)
            result = run(os.path.join(build, "Vrom_bench"))
        lines = [line for line in (result.stdout + result.stderr).splitlines() if "$finish" not in line]
        digit = re.compile(f"[0-9a-f]{{{-(-bits // 4)}}}")
        self.assertEqual([line for line in lines if not digit.fullmatch(line)], [], "the simulator said more")
        return [int(line, 16) for line in lines]

    def ghdl_words(self, vhd, depth, bits):
        """The words the bench reads from entity glyph_rom at every address, by GHDL."""
        work = tempfile.mkdtemp(prefix="tolvane-ghdl-", dir=self.dir.name)
        run("ghdl", "-a", "--std=93", vhd, ROM_BENCH_VHD, cwd=work)
        run("ghdl", "-e", "--std=93", "rom_bench", cwd=work)
        result = run("ghdl", "-r", "--std=93", "rom_bench", f"-gADDR_BITS={address_bits(depth)}",
                     f"-gWIDTH={bits}", cwd=work)
        lines = (result.stdout + result.stderr).splitlines()
        self.assertEqual([line for line in lines if not re.fullmatch(f"[01]{{{bits}}}", line)], [],
                         "GHDL said more, or read a bit that is not 0 or 1")
        return [int(line, 2) for line in lines]

    def synthesised(self, source, top):
        """The netlist Yosys's synth_ice40 makes of `source` (Verilog) and its cells by type."""
        netlist, stat = self.path(f"{top}-netlist.v"), self.path(f"{top}-stat.json")
        run("yosys", "-q", "-p", f"read_verilog {source}; synth_ice40 -top {top}; tee -q -o {stat} stat -json; "
                                 f"write_verilog -noattr {netlist}")
        with open(stat) as f:
            return netlist, json.load(f)["design"]["num_cells_by_type"]

    def compiled_words(self, header, name):
        """What the program prints, built from `header` by gcc as C99 and by g++
        as C++17, each with every warning an error; the two must agree."""
        printed = []
        for compiler, language in (("gcc", ["-std=c99"]), ("g++", ["-x", "c++", "-std=c++17"])):
            program = self.path(f"print-{compiler}")
            run(compiler, *language, "-Wall", "-Wextra", "-Werror", "-pedantic", f"-I{self.dir.name}",
                f'-DROM_HEADER="{header}"', f"-DROM={name}", "-o", program, ROM_PRINT_C)
            printed.append(run(program).stdout.splitlines())
        self.assertEqual(printed[0], printed[1], "C and C++ read the header alike")
        return printed[0]

    def assert_block_ram(self, cells, depth, bits):
        """Block RAM cells holding every bit, and past them no more than one
        LUT a data bit, for the read multiplexer: no ROM made of LUTs."""
        self.assertEqual(cells.get("SB_RAM40_4K"), -(-depth * bits // 4096), cells)
        self.assertLessEqual(cells.get("SB_LUT4", 0), bits, cells)
        self.assertEqual(set(cells) - {"SB_RAM40_4K", "SB_LUT4", "SB_DFF"}, set(), cells)


class VerilogModule(HdlTest):
    def test_the_simulators_read_every_address(self):
        verilated = {"twelve", "big"}
        for name, glyph, layout, reverse in CASES:
            for annotate in ([], ["--annotate"]):
                with self.subTest(name, glyph=glyph, layout=layout, reverse=reverse, annotate=annotate):
                    words = glyph_words(self.sheet(name), glyph, layout, reverse)
                    bits = word_bits(glyph, layout)
                    self.convert("-f", "v", *annotate, *geometry(glyph, layout, reverse), f"{name}.png")
                    source = self.path(f"{name}.v")
                    self.assert_same(self.simulate_verilog("iverilog", name, [source], len(words), bits),
                                     read_all(words), "words")
                    if name in verilated and annotate:
                        self.assert_same(self.simulate_verilog("verilator", name, [source], len(words), bits),
                                         read_all(words), "words")

    def test_yosys_maps_the_rom_to_block_ram_that_holds_every_word(self):
        cases = [
            (draw_sheet(512, 16, seed=35), (16, 16), "columns"),  # 512 x 16
            (draw_sheet(256, 128, (8, 16), seed=36), (8, 16), "rows"),  # 256 glyphs of 8x16: 4096 x 8
        ]
        for image, glyph, layout in cases:
            words = glyph_words(image, glyph, layout)
            bits = word_bits(glyph, layout)
            with self.subTest(depth=len(words), bits=bits):
                self.saved(image, "font.png")
                self.convert("-o", "font.v", *geometry(glyph, layout), "font.png")
                netlist, cells = self.synthesised(self.path("font.v"), "font")
                self.assert_block_ram(cells, len(words), bits)
                self.assert_same(self.simulate_verilog("iverilog", "font", [netlist, ICE40_CELLS], len(words), bits,
                                                       "-DNO_ICE40_DEFAULT_ASSIGNMENTS"),
                                 read_all(words), "words")


    def test_a_deep_rom_is_block_ram_that_holds_every_word(self):
        # Past 4,096 words, a depth that is a power of two and one that is not.
        for glyphs in (512, 257):
            image = draw_sheet(8 * glyphs, 16, (8, 16), seed=44)
            words = glyph_words(image, (8, 16), "rows")
            with self.subTest(depth=len(words)):
                self.saved(image, "deep.png")
                self.convert("-o", "deep.v", *geometry((8, 16), "rows"), "deep.png")
                source = self.path("deep.v")
                self.assert_same(self.simulate_verilog("iverilog", "deep", [source], len(words), 8),
                                 read_all(words), "words")
                self.assert_same(self.simulate_verilog("verilator", "deep", [source], len(words), 8),
                                 read_all(words), "words")
                # As few blocks as hold the words, not the power of two past them; besides them the read
                # multiplexer and the test for an address past the last word, a few cells a bit.
                netlist, cells = self.synthesised(source, "deep")
                self.assertEqual(cells.get("SB_RAM40_4K"), -(-len(words) * 8 // 4096), cells)
                self.assertLessEqual(cells.get("SB_LUT4", 0) + cells.get("SB_CARRY", 0), 10 * 8, cells)
                self.assertEqual(set(cells) - {"SB_RAM40_4K", "SB_LUT4", "SB_CARRY", "SB_DFF", "SB_DFFSR"}, set(),
                                 cells)
                self.assert_same(self.simulate_verilog("iverilog", "deep", [netlist, ICE40_CELLS], len(words), 8,
                                                       "-DNO_ICE40_DEFAULT_ASSIGNMENTS"),
                                 read_all(words), "words")

    def test_icarus_compiles_a_rom_of_262144_words_in_a_time_that_grows_with_it(self):
        # A case of 262,144 arms took Icarus over a minute, its time growing as the square of the depth.
        image = draw_sheet(512, 512, (1, 1), seed=45)
        words = glyph_words(image, (1, 1), "rows")
        self.saved(image, "wide.png")
        self.convert("-o", "wide.v", *geometry((1, 1), "rows"), "wide.png")
        started = time.monotonic()
        run("iverilog", "-o", self.path("wide.vvp"), self.path("wide.v"))
        self.assertLess(time.monotonic() - started, 20)
        self.assert_same(self.simulate_verilog("iverilog", "wide", [self.path("wide.v")], len(words), 1),
                         read_all(words), "words")


class VhdlEntity(HdlTest):
    def test_ghdl_reads_every_address(self):
        for name, glyph, layout, reverse in CASES:
            for annotate in ([], ["--annotate"]):
                with self.subTest(name, glyph=glyph, layout=layout, reverse=reverse, annotate=annotate):
                    words = glyph_words(self.sheet(name), glyph, layout, reverse)
                    self.convert("--name=glyph_rom", "-o", "glyph_rom.vhd", *annotate,
                                 *geometry(glyph, layout, reverse), f"{name}.png")
                    self.assert_same(self.ghdl_words(self.path("glyph_rom.vhd"), len(words),
                                                     word_bits(glyph, layout)), read_all(words), "words")

    def test_ghdl_synthesis_and_yosys_map_the_rom_to_block_ram(self):
        image = draw_sheet(256, 128, (8, 16), seed=37)
        words = glyph_words(image, (8, 16), "rows")
        self.saved(image, "font.png")
        self.convert("--name=glyph_rom", "-o", "glyph_rom.vhdl", *geometry((8, 16), "rows"), "font.png")
        work = tempfile.mkdtemp(prefix="tolvane-ghdl-", dir=self.dir.name)
        synthesis = run("ghdl", "synth", "--std=93", "--out=verilog", self.path("glyph_rom.vhdl"), "-e", "glyph_rom",
                        cwd=work)
        verilog = self.path("glyph_rom-ghdl.v")
        with open(verilog, "w") as f:
            f.write(synthesis.stdout)
        netlist, cells = self.synthesised(verilog, "glyph_rom")
        self.assert_block_ram(cells, len(words), 8)
        self.assert_same(self.simulate_verilog("iverilog", "glyph_rom", [netlist, ICE40_CELLS], len(words), 8,
                                               "-DNO_ICE40_DEFAULT_ASSIGNMENTS"), words, "words")


class CHeader(HdlTest):
    def test_gcc_compiles_the_header_as_c99_and_cxx17_and_reads_every_word(self):
        for name, glyph, layout, reverse in CASES:
            for annotate in ([], ["--annotate"]):
                with self.subTest(name, glyph=glyph, layout=layout, reverse=reverse, annotate=annotate):
                    words = glyph_words(self.sheet(name), glyph, layout, reverse)
                    bits = word_bits(glyph, layout)
                    self.convert("-f", "h", *annotate, *geometry(glyph, layout, reverse), f"{name}.png")
                    lines = self.compiled_words(f"{name}.h", name)
                    element = 1 if bits <= 8 else 2 if bits <= 16 else 4
                    self.assertEqual(lines[0], f"{bits} {len(words)} {glyph[0]} {glyph[1]} {element}")
                    self.assert_same([int(line, 16) for line in lines[1:]], words, "words")

    def test_the_words_are_sixteen_a_line_in_bytes_and_eight_wider(self):
        for name, glyph, layout, across in (("twelve", (8, 16), "rows", 16), ("strip", (16, 16), "columns", 8)):
            with self.subTest(name):
                self.sheet(name)
                self.convert("-f", "h", *geometry(glyph, layout), f"{name}.png")
                rows = [line for line in read(self.path(f"{name}.h")).decode().splitlines()
                        if line.startswith("    0x")]
                self.assertEqual({len(re.findall("0x", row)) for row in rows[:-1]}, {across})


class Annotations(HdlTest):
    def test_the_comments_draw_each_glyph_as_the_picture_shows_it(self):
        image = self.sheet("twelve")
        for glyph, layout, reverse in (((8, 16), "rows", False), ((16, 16), "columns", True)):
            expected = [(g, g, drawing) for g, drawing in enumerate(glyph_drawings(image, glyph, layout))]
            for kind in ("v", "vhd", "h"):
                with self.subTest(glyph=glyph, layout=layout, reverse=reverse, kind=kind):
                    self.convert("-f", kind, "--annotate", *geometry(glyph, layout, reverse), "twelve.png")
                    self.assert_same(annotations(read(self.path(f"twelve.{kind}")).decode()), expected, "glyphs")


class Names(HdlTest):
    DECLARED = {
        "v": r"^module (\w+) \(",
        "vhd": r"^entity (\w+) is$",
        "h": r"^static const uint\d+_t (\w+)\[",
    }

    def declared(self, kind, text):
        return re.findall(self.DECLARED[kind], text, re.M)

    def test_a_name_is_made_from_the_output_name_for_every_language(self):
        self.sheet("dots")
        cases = [
            (["-o", "8x16 font.v"], "v", "rom_8x16_font"),
            (["-o", "my--font..vhd"], "vhd", "my_font"),
            (["-o", "_glyphs_.h"], "h", "glyphs"),
            (["-o", "module.v"], "v", "rom_module"),  # reserved in Verilog
            (["-o", "Signal.vhdl"], "vhd", "rom_Signal"),  # in VHDL, whatever the case
            (["-o", "goto.v"], "v", "rom_goto"),  # in C: one name for every language
            (["-o", "main.h"], "h", "rom_main"),
            (["-o", "-", "-f", "vhd"], "vhd", "rom"),
            (["--name=Glyphs", "-o", "font.v"], "v", "Glyphs"),
        ]
        for options, kind, name in cases:
            with self.subTest(options=options):
                result = self.run_converter(*geometry((1, 1), "rows"), *options, "dots.png")
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                text = result.stdout if "-" in options else read(self.path(options[options.index("-o") + 1]))
                self.assertEqual(self.declared(kind, text.decode().replace("\r\n", "\n")), [name])
        # A name made from the input's, and the module read under it.
        words = glyph_words(self.sheet("dots"), (1, 1), "rows")
        self.saved(self.sheet("dots"), "1 dot-sheet.png")
        self.convert("-f", "v", *geometry((1, 1), "rows"), "1 dot-sheet.png")
        self.assert_same(self.simulate_verilog("iverilog", "rom_1_dot_sheet", [self.path("1 dot-sheet.v")],
                                               len(words), 1), read_all(words), "words")

    def test_a_name_the_language_refuses_is_bad_usage_and_nothing_is_written(self):
        self.sheet("dots")
        cases = [
            (["--name=wire", "-o", "a.v"], "--name=wire is a keyword of Verilog or SystemVerilog"),
            (["--name=logic", "-o", "a.v"], "--name=logic is a keyword of Verilog or SystemVerilog"),
            (["--name=9lives", "-o", "a.v"], "--name=9lives is not a Verilog name"),
            (["--name=SIGNAL", "-f", "vhd"], "--name=SIGNAL is a reserved word of VHDL, which ignores case"),
            (["--name=rising_edge", "-o", "a.vhd"], "--name=rising_edge is a name the VHDL file takes from"),
            (["--name=a__b", "-o", "a.vhdl"], "--name=a__b is not a VHDL name"),
            (["--name=goto", "-o", "a.h"], "--name=goto is a keyword of C or C++"),
            (["--name=_font", "-o", "a.h"], "--name=_font begins with '_'"),
            (["--name=INT8", "-o", "a.h"], "--name=INT8 makes the macro INT8_WIDTH"),
            (["--name=font", "-o", "a.mif"], "--name names the ROM in a v, vhd or h file; mif takes no name"),
            (["--name=", "-o", "a.v"], "option --name needs a name for the ROM, not an empty one"),
            (["--name=font", "--check"], "--check writes nothing: it takes no -o, -f or --name"),
        ]
        for options, message in cases:
            with self.subTest(options=options):
                before = sorted(os.listdir(self.dir.name))
                result = self.run_converter(*geometry((1, 1), "rows"), *options, "dots.png")
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertTrue(result.stderr.decode().startswith(f"tolvane-convert: {message}"), result.stderr)
                self.assertEqual(result.stderr.count(b"\n"), 2, result.stderr)
                self.assertEqual(sorted(os.listdir(self.dir.name)), before)


# The standard headers a file includes before a ROM's header.
LIBRARY_HEADERS = ["stddef.h", "stdio.h", "stdlib.h", "string.h", "assert.h", "errno.h", "limits.h", "inttypes.h"]


class NamesConsumersRefuse(HdlTest):
    def consumer_fails(self, kind, text, name):
        """Whether the consumer of `kind` refuses `text`, a file declaring ROM
        `name`: g++ and gcc after the standard headers, Verilator's lint (of
        any file name), GHDL's analysis."""
        source = self.path(f"refused.{kind}")
        with open(source, "w") as f:
            f.write(text)
        if kind == "v":
            result = subprocess.run(["verilator", "--lint-only", "-Wall", "-Wno-DECLFILENAME",
                                     "--top-module", name, source], capture_output=True, text=True)
            return result.returncode != 0 or "%Warning" in result.stderr
        if kind == "vhd":
            work = tempfile.mkdtemp(prefix="tolvane-ghdl-", dir=self.dir.name)
            result = subprocess.run(["ghdl", "-a", "--std=93", source], capture_output=True, text=True, cwd=work)
            return result.returncode != 0 or "warning" in result.stderr
        program = self.path("refused.c")
        with open(program, "w") as f:
            f.write("".join(f"#include <{h}>\n" for h in LIBRARY_HEADERS) + '#include "refused.h"\n'
                    f"int main(void) {{ return (int){name}[0]; }}\n")
        return any(subprocess.run([compiler, *language, "-Wall", "-Werror", "-c", "-o", self.path("refused.o"),
                                   program], capture_output=True).returncode != 0
                   for compiler, language in (("gcc", ["-std=c99"]), ("g++", ["-x", "c++", "-std=c++17"])))

    def test_a_name_that_breaks_a_consumer_is_bad_usage(self):
        self.sheet("dots")
        cases = [
            ("h", "std", "is a name every C++ standard header declares"),
            ("h", "NULL", "is a name <stddef.h> declares or defines"),
            ("h", "EOF", "is a name <stdio.h> declares or defines"),
            ("h", "stdin", "is a name <stdio.h> declares or defines"),
            ("h", "errno", "is a name <errno.h> declares or defines"),
            ("h", "EINVAL", "is a name reserved for the macros of <errno.h>"),
            ("h", "PRIx8", "is a name reserved for the macros of <errno.h>"),
            ("h", "CHAR", "makes the macro CHAR_WIDTH, a name <limits.h> declares"),
            ("v", "clk", "is a name within the Verilog module"),
            ("v", "addr", "is a name within the Verilog module"),
            ("v", "data", "is a name within the Verilog module"),
            ("vhd", "data", "is a name within the VHDL entity"),
            ("vhd", "f" * 5000, "is 5000 characters long, more than the 50"),
        ]
        for kind, name, message in cases:
            with self.subTest(kind=kind, name=name[:20]):
                # The file the name would give, from a name taken, is refused by its consumer ...
                self.convert("--name=placeholder", "-f", kind, *geometry((1, 1), "rows"), "-o", f"taken.{kind}",
                             "dots.png")
                taken = read(self.path(f"taken.{kind}")).decode()
                self.assertFalse(self.consumer_fails(kind, taken, "placeholder"))
                self.assertTrue(self.consumer_fails(kind, re.sub(r"\bplaceholder", name, taken), name))
                # ... and the converter refuses the name.
                before = sorted(os.listdir(self.dir.name))
                result = self.run_converter("--name=" + name, "-f", kind, *geometry((1, 1), "rows"), "dots.png")
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(message, result.stderr.decode().splitlines()[0])
                self.assertEqual(sorted(os.listdir(self.dir.name)), before)

    def test_names_at_the_edge_are_taken_by_every_consumer(self):
        self.sheet("dots")
        for name, kinds in (("Error", "v vhd h"), ("PRIME", "v vhd h"), ("font_H", "v vhd h"), ("Data", "v h"),
                            ("rtl", "v vhd h"), ("a" * 50, "v vhd h")):
            with self.subTest(name=name[:20]):
                for kind in kinds.split():
                    self.convert("--name=" + name, "-f", kind, *geometry((1, 1), "rows"), "-o", f"edge.{kind}",
                                 "dots.png")
                    self.assertFalse(self.consumer_fails(kind, read(self.path(f"edge.{kind}")).decode(), name), kind)

    def test_roms_whose_names_differ_by_an_end_compile_in_one_file(self):
        # A ROM's include guard and macros are no name of another's.
        images = {name: draw_sheet(16, 16, seed=40 + i) for i, name in enumerate(("font", "font_H", "font_HEIGHT"))}
        for name, image in images.items():
            self.saved(image, f"{name}.png")
            self.convert("--name=" + name, "-o", f"{name}.h", f"{name}.png")
        program = self.path("both.c")
        with open(program, "w") as f:
            f.write("".join(f"#include <{h}>\n" for h in LIBRARY_HEADERS) +
                    "".join(f'#include "{name}.h"\n' for name in images) +
                    "int main(void) {\n    unsigned long i;\n" +
                    "".join(f"    for (i = 0; i < {name}_DEPTH; ++i) printf(\"%lx\\n\", (unsigned long){name}[i]);\n"
                            for name in images) + "    return 0;\n}\n")
        expected = [word for image in images.values() for word in glyph_words(image, (16, 16), "columns")]
        for compiler, language in (("gcc", ["-std=c99"]), ("g++", ["-x", "c++", "-std=c++17"])):
            with self.subTest(compiler):
                built = self.path(f"both-{compiler}")
                run(compiler, *language, "-Wall", "-Wextra", "-Werror", "-pedantic", f"-I{self.dir.name}", "-o",
                    built, program)
                self.assert_same([int(line, 16) for line in run(built).stdout.split()], expected, "words")


class Comments(HdlTest):
    def test_the_source_is_named_and_the_sheet_width_recorded_in_each_language(self):
        self.saved(draw_sheet(128, 32, seed=38), "narrow.png")
        for kind, mark in (("v", "//"), ("vhd", "--"), ("h", "//")):
            with self.subTest(kind):
                self.convert("-f", kind, "narrow.png")
                lines = read(self.path(f"narrow.{kind}")).decode().splitlines()
                self.assertEqual(lines[:2], [f"{mark} narrow.png", f"{mark} sheet width: 128 pixels"])

    @unittest.skipIf(WINDOWS, "Windows file names hold none of these characters")
    def test_no_source_name_breaks_a_comment(self):
        # Comment marks of each language, line breaks, the ends of a VHDL
        # comment (vertical tab, form feed), a byte VHDL-93 refuses in one, a
        # euro sign in UTF-8, and a backslash, before a space, that would run
        # a C comment on into the next line.
        folder = "d*-- ??/*/x\r\ny\x0b\x0c\x01\u20ac"
        os.makedirs(self.path(folder))
        image = draw_sheet(16, 16, seed=39)
        source = os.path.join(folder, "f \\ ")
        image.save(self.path(source), format="PNG")
        words = glyph_words(image, (16, 16), "columns")
        self.convert("--name=glyph_rom", "-o", "glyph_rom.v", source)
        self.convert("--name=glyph_rom", "-o", "glyph_rom.vhd", source)
        self.convert("--name=glyph_rom", "-o", "glyph_rom.h", source)
        self.assert_same(self.simulate_verilog("iverilog", "glyph_rom", [self.path("glyph_rom.v")], 16, 16),
                         words, "words")
        self.assert_same(self.ghdl_words(self.path("glyph_rom.vhd"), 16, 16), words, "words")
        lines = self.compiled_words("glyph_rom.h", "glyph_rom")
        self.assert_same([int(line, 16) for line in lines[1:]], words, "words")


if __name__ == "__main__":
    unittest.main()
