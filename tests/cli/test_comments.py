"""Comments never change what a file holds: every character of the fonts the
README converts, all 256 of Latin-1, and file names made to break comments
(a backslash or C's trigraph for one at the end, the comment marks of each
language, line ends, control bytes, bytes that are not UTF-8, Japanese,
bidirectional controls), each written with --annotate in every commented
format and read by the format's real clients: gcc as C99 and g++ as C++17,
Icarus Verilog and Verilator, GHDL as VHDL-93 and VHDL-2008, srec_cat, the
COE grammar and the converter itself. A file that shows a font's characters
names its sources in UTF-8 as well, on Windows too.

The words expected are those of the same ROM written as a plain $readmemh
file, read here; never those of the file under test."""

import concurrent.futures
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from cli_support import WINDOWS, read
from test_glyphs import GlyphTest, ROM_DUMP, draw_sheet, simulate, simulation
from test_hdl import ROM_BENCH_V, ROM_BENCH_VHD, ROM_PRINT_C, address_bits, read_all
from test_memory import coe_words

CONSOLE_FONTS = "/usr/share/consolefonts"
VGA = os.path.join(CONSOLE_FONTS, "Lat15-VGA16.psf.gz")
UNIFONT = "/usr/share/unifont/unifont.hex"
# How file names come in a file's comment where nothing else is UTF-8: the
# ANSI code page's bytes on Windows, 932 under the tests.
SYSTEM_ENCODING = "cp932" if WINDOWS else "utf-8"

# The fonts and options of the README's examples, each with the geometry
# its ROM is written and read back in: (font, options, geometry, word bits).
ROWS_8X16 = ["--glyph=8x16", "--layout=rows"]
ROWS_16X16 = ["--glyph=16x16", "--layout=rows"]
FONTS = [
    (VGA, [], ROWS_8X16, 8),  # every glyph, by its Unicode table
    (os.path.join(CONSOLE_FONTS, "FullGreek-VGA16.psf.gz"), ["--charset=cp437"], ROWS_8X16, 8),
    (UNIFONT, ["--charset=latin1"], ROWS_16X16, 16),  # all 256 of Latin-1
    ("/usr/share/fonts/X11/misc/shnm8x16r.pcf.gz", ["--charset=jisx0201"], ROWS_8X16, 8),  # 0x5C is the yen sign
    # Kana, and punctuation with the controls of bidirectional text.
    (UNIFONT, ["--chars=U+2000-U+206F,U+3040-U+30FF,U+FFF0-U+FFFD"], ROWS_16X16, 16),
    ("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", ["--size=16", "--chars=0x20-0x7E"],
     ["--glyph=10x19", "--layout=rows"], 10),
    # Every character of Unifont's plane 0, a word each: its glyph's first column.
    (UNIFONT, ["--chars=0-0xFFFF"], ["--glyph=1x16", "--layout=columns"], 16),
]
# Names of the font as given, each the last thing on its comment line. Those
# a Windows file name can hold are tried there too.
NAMES = [
    (b"font\\", False),  # a backslash that would join C's next line to the comment
    (b"font \\ \t", False),  # before blanks too
    (b"font??/ \t", False),  # C's trigraph for a backslash, the folder of a file named " \t"
    (b"d*/x/*y", False),  # C's and Verilog's block comment marks
    (b"100%", True),  # MIF's block comment mark
    (b"a -- b; c", True),  # VHDL's and MIF's comment mark, and COE's
    (b"a\r\nb\r", False),  # line ends
    (b"\x0b\x0c\x01\x1b\x7f", False),  # controls, and the ends of a VHDL comment
    (b"\x80\xff\xe9t\xe9\xc3", False),  # no UTF-8: a lone continuation, Latin-1, a character cut short
    ("\u30d5\u30a9\u30f3\u30c8.psf".encode(), True),
    ("\u202eb\u2066c".encode(), False),  # an override and an isolate, which gcc refuses in a comment
    ("a\u2028b\u2029c\u0085d".encode(), False),  # Unicode's line and paragraph separators, and next line
    (b"`define X \\", False),  # Verilog's directives
]

# The clients that read every address of the ROM, past its last word too.
EVERY_ADDRESS = {"iverilog", "verilator", "ghdl --std=93", "ghdl --std=08"}

COMMENT_MARKS = {"mif": b"-- ", "coe": b"; ", "mem": b"// ", "memb": b"// ", "v": b"// "}


def readmem_words(data, radix):
    """The words of a $readmemh or $readmemb file as its definition has them:
    whitespace-separated numbers, a "//" comment to the end of its line."""
    words = []
    for line in data.split(b"\n"):
        words += [int(token, radix) for token in line.split(b"//", 1)[0].split()]
    return words


def run(*command, cwd=None):
    return subprocess.run(command, check=True, capture_output=True, cwd=cwd)


def printed_lines(result):
    return (result.stdout + result.stderr).decode("latin-1").splitlines()


def compiled_words(folder, compiler, language):
    """The words the program prints, built from rom.h with every warning an error."""
    program = os.path.join(folder, f"print-{compiler}")
    run(compiler, *language, "-Wall", "-Wextra", "-Werror", "-pedantic", f"-I{folder}", '-DROM_HEADER="rom.h"',
        "-DROM=glyph_rom", "-o", program, ROM_PRINT_C)
    return [int(line, 16) for line in printed_lines(run(program))[1:]]


def verilog_words(folder, simulator, depth, bits):
    """The words rom_bench reads from rom.v at every address; the simulator must say nothing else."""
    a = address_bits(depth)
    source = os.path.join(folder, "glyph_rom.v")
    shutil.copy(os.path.join(folder, "rom.v"), source)  # Verilator asks a module's file to bear its name
    if simulator == "iverilog":
        vvp = os.path.join(folder, "bench.vvp")
        run("iverilog", "-DROM=glyph_rom", f"-Prom_bench.ADDR_BITS={a}", f"-Prom_bench.WIDTH={bits}", "-o", vvp,
            ROM_BENCH_V, source)
        lines = printed_lines(run("vvp", "-n", vvp))
    else:
        build = os.path.join(folder, "verilated")
        built = run("verilator", "--binary", "-Wall", "-DROM=glyph_rom", f"-GADDR_BITS={a}", f"-GWIDTH={bits}",
                    "--top-module", "rom_bench", "--Mdir", build, ROM_BENCH_V, source)
        if b"%Warning" in built.stdout + built.stderr:
            return [f"Verilator warned: {built.stdout + built.stderr!r}"]
        lines = printed_lines(run(os.path.join(build, "Vrom_bench")))
    return [int(line, 16) if re.fullmatch("[0-9a-f]+", line) else line for line in lines if "$finish" not in line]


def ghdl_words(folder, standard, depth, bits):
    """The words rom_bench.vhd reads from rom.vhd at every address, by GHDL."""
    work = tempfile.mkdtemp(prefix=f"ghdl-{standard}-", dir=folder)
    analysed = run("ghdl", "-a", f"--std={standard}", os.path.join(folder, "rom.vhd"), ROM_BENCH_VHD, cwd=work)
    if analysed.stdout + analysed.stderr:
        return [f"GHDL warned: {analysed.stdout + analysed.stderr!r}"]
    run("ghdl", "-e", f"--std={standard}", "rom_bench", cwd=work)
    lines = printed_lines(run("ghdl", "-r", f"--std={standard}", "rom_bench", f"-gADDR_BITS={address_bits(depth)}",
                              f"-gWIDTH={bits}", cwd=work))
    return [int(line, 2) if re.fullmatch("[01]+", line) else line for line in lines]


def srec_cat_words(path, bits):
    """The MIF's words as srec_cat reads them, each in the bytes its bits need, the lowest first."""
    size = (bits + 7) // 8
    out = run("srec_cat", path, "-MIF", "-o", "-", "-binary").stdout
    return [int.from_bytes(out[i:i + size], "little") for i in range(0, len(out), size)]


class Comments(GlyphTest):
    def convert_font(self, *args):
        """Converts where a font may lack some codes: exit 0, and nothing said but warnings."""
        result = self.run_converter(*args)
        self.assertEqual(result.returncode, 0, (args, result.stderr))
        self.assertEqual([line for line in result.stderr.splitlines() if b": warning: " not in line], [], args)

    def write_all(self, folder, source, options):
        """The plain $readmemh file, then every commented format with --annotate, in `folder`."""
        self.convert_font(*options, "-o", os.path.join(folder, "plain.mem"), source)
        for kind in ("h", "v", "vhd"):
            self.convert_font("--annotate", "--name=glyph_rom", *options, "-o", os.path.join(folder, f"rom.{kind}"),
                              source)
        for kind in ("mif", "coe", "mem", "memb"):
            self.convert_font("--annotate", *options, "-o", os.path.join(folder, f"rom.{kind}"), source)

    def converter_words(self, folder, kind, geometry):
        """An annotated file read back by the converter into a plain $readmemh file, and that file's words."""
        back = os.path.join(folder, f"back-{kind}.mem")
        self.convert_font(*geometry, "-o", back, os.path.join(folder, f"rom.{kind}"))
        return readmem_words(read(back), 16)

    def readings(self, folder, depth, bits, geometry):
        """Each client's words of each file in `folder`, or what went wrong."""
        readers = {
            "gcc -std=c99": lambda: compiled_words(folder, "gcc", ["-std=c99"]),
            "g++ -std=c++17": lambda: compiled_words(folder, "g++", ["-x", "c++", "-std=c++17"]),
            "ghdl --std=93": lambda: ghdl_words(folder, "93", depth, bits),
            "ghdl --std=08": lambda: ghdl_words(folder, "08", depth, bits),
            "srec_cat mif": lambda: srec_cat_words(os.path.join(folder, "rom.mif"), bits),
            "coe grammar": lambda: coe_words(read(os.path.join(folder, "rom.coe")).decode("latin-1")),
        }
        readers["iverilog"] = lambda: verilog_words(folder, "iverilog", depth, bits)
        readers["verilator"] = lambda: verilog_words(folder, "verilator", depth, bits)
        for kind in ("mif", "coe", "mem", "memb"):
            readers[f"converter {kind}"] = lambda kind=kind: self.converter_words(folder, kind, geometry)
        for kind, binary in (("mem", False), ("memb", True)):
            for simulator in ("iverilog", "verilator"):
                def dumped(kind=kind, binary=binary, simulator=simulator):
                    lines = simulate(simulation(simulator, ROM_DUMP, "rom_dump", BITS=bits, DEPTH=depth,
                                                BINARY=int(binary)), f"+mem={os.path.join(folder, f'rom.{kind}')}")
                    return [int(line, 16) if re.fullmatch("[0-9a-f]+", line) else line for line in lines]
                readers[f"{simulator} {kind}"] = dumped
        words = {}
        for client, reader in readers.items():
            try:
                words[client] = reader()
            except subprocess.CalledProcessError as failed:
                words[client] = [f"failed: {failed.stderr[-300:]!r}"]
            except (ValueError, AssertionError) as failed:
                words[client] = [f"failed: {failed}"]
        return words

    def test_every_client_reads_the_annotated_files_as_the_plain_one(self):
        names = [name for name, windows in NAMES if windows or not WINDOWS]
        cases = []
        for i, name in enumerate(names):
            font, options, geometry, bits = FONTS[i % len(FONTS)]
            folder = self.path(f"case{i}")
            source = os.path.join(folder, os.fsdecode(name))
            os.makedirs(os.path.dirname(source), exist_ok=True)
            shutil.copy(font, source)
            # The name as given: relative to the folder the converter runs in.
            given = os.path.relpath(source, self.dir.name)
            self.write_all(folder, given, options + geometry)
            cases.append((name, given, options, geometry, bits, folder))

        def read_case(case):
            name, given, options, geometry, bits, folder = case
            expected = readmem_words(read(os.path.join(folder, "plain.mem")), 16)
            return expected, self.readings(folder, len(expected), bits, geometry)

        with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
            results = list(pool.map(read_case, cases))
        for (name, given, options, geometry, bits, folder), (expected, words) in zip(cases, results):
            with self.subTest(name=name, font=options):
                self.assertGreater(len(expected), 0)
                for client, got in words.items():
                    with self.subTest(client=client):
                        self.assert_same(got, read_all(expected) if client in EVERY_ADDRESS else expected, "words")
                # A VHDL file is ASCII, which VHDL-93 takes in a comment.
                self.assertEqual([b for b in read(os.path.join(folder, "rom.vhd")) if b > 0x7F], [])
                # Elsewhere the name keeps its bytes but line ends.
                kept = os.fsencode(given).replace(b"\r", b"?").replace(b"\n", b"?")
                for kind, mark in COMMENT_MARKS.items():
                    self.assertEqual(read(os.path.join(folder, f"rom.{kind}")).split(b"\n", 1)[0].rstrip(b"\r"),
                                     mark + kept, kind)

    def test_a_file_with_the_glyphs_labels_names_its_sources_in_utf8_as_they_are(self):
        font, picture = "\u30d5\u30a9\u30f3\u30c8.psf.gz", "\u56f3.png"
        shutil.copy(VGA, self.path(font))
        self.saved(draw_sheet(16, 16, (8, 16), seed=40), picture)
        cases = [
            (["--annotate", font], font.encode("utf-8")),
            (["--annotate", font, picture], f"{font}, {picture}".encode("utf-8")),
            # No labels, or no comments that show them: the names' own bytes.
            ([font], font.encode(SYSTEM_ENCODING)),
            (["--annotate", "--glyph=8x16", picture], picture.encode(SYSTEM_ENCODING)),
        ]
        for options, name in cases:
            for kind, mark in (("mif", b"-- "), ("mem", b"// "), ("h", b"// ")):
                with self.subTest(options=options, kind=kind):
                    self.convert("--layout=rows", "-o", f"rom.{kind}", *options)
                    self.assertEqual(read(self.path(f"rom.{kind}")).split(b"\n", 1)[0].rstrip(b"\r"), mark + name)


if __name__ == "__main__":
    unittest.main()
