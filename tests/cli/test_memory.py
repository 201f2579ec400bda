"""Memory images in every format, read by real clients, and read back into
pictures: MIF by srec_cat, $readmemh files by Icarus Verilog and Verilator,
COE by a strict reader written here from the format's grammar."""

import atexit
import os
import re
import shutil
import struct
import subprocess
import tempfile
import unittest

from PIL import Image

from cli_support import ConverterTest, read, srec_cat_words, window_words, write

# The file comes from +mem=PATH, so that one build of each simulator reads them all.
TESTBENCH = """module tb;
  reg [15:0] rom [0:511];
  reg [8*4096-1:0] path;
  integer i;
  initial begin
    if (!$value$plusargs("mem=%s", path)) $fatal(1, "no +mem=PATH");
    $readmemh(path, rom);
    for (i = 0; i < 512; i = i + 1) $display("%h", rom[i]);
    $finish;
  end
endmodule
"""

_simulators = {}


def simulator_command(simulator):
    """The command that runs the test bench in Icarus Verilog or Verilator, built once."""
    if simulator not in _simulators:
        build = tempfile.mkdtemp(prefix=f"tolvane-{simulator}-")
        atexit.register(shutil.rmtree, build, True)
        bench = os.path.join(build, "tb.v")
        write(bench, TESTBENCH.encode())
        if simulator == "iverilog":
            subprocess.run(["iverilog", "-o", os.path.join(build, "tb.vvp"), bench], check=True, capture_output=True)
            _simulators[simulator] = ["vvp", "-n", os.path.join(build, "tb.vvp")]
        else:
            subprocess.run(["verilator", "--binary", "-Wall", "--Mdir", build, bench], check=True, capture_output=True)
            _simulators[simulator] = [os.path.join(build, "Vtb")]
    return _simulators[simulator]


def simulated_words(mem, simulator):
    """The words a design's ROM holds after $readmemh, and what the simulator printed besides."""
    out = subprocess.run(simulator_command(simulator) + [f"+mem={mem}"], check=True, capture_output=True,
                         text=True).stdout
    lines = out.splitlines()
    words = [int(line, 16) for line in lines if re.fullmatch(r"[0-9a-f]{4}", line)]
    others = [line for line in lines if not re.fullmatch(r"[0-9a-f]{4}", line) and "$finish" not in line]
    return words, others


def assert_simulators_read(test, mem, words):
    """Icarus Verilog and Verilator load `mem` into the ROM as `words`, and say nothing else."""
    for simulator in ("iverilog", "verilator"):
        with test.subTest(simulator=simulator, file=os.path.basename(mem)):
            read_words, others = simulated_words(mem, simulator)
            test.assertEqual(read_words, words)
            test.assertEqual(others, [], "the simulator warned")


def coe_words(text):
    """COE as its grammar has it: ';' comments, the radix statement, then the
    vector: values separated by commas, the last ending in ';', nothing after."""
    body = "\n".join(line.split(";", 1)[0] if line.lstrip().startswith(";") else line for line in text.splitlines())
    match = re.fullmatch(r"\s*memory_initialization_radix\s*=\s*16\s*;\s*"
                         r"memory_initialization_vector\s*=\s*([0-9A-Fa-f,\s]*?)\s*;\s*", body)
    if not match:
        raise ValueError("not a COE file of radix 16")
    return [int(value, 16) for value in re.split(r"\s*,\s*", match.group(1))]


class MemoryFormats(ConverterTest):
    def strip(self):
        return self.pillow_strip("font.bmp")

    def test_readmemh_files_load_in_icarus_verilog_and_verilator(self):
        strip = self.strip()
        result = self.run_converter("-f", "mem", strip)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        mem = self.path("font.mem")
        text = read(mem)
        self.assertTrue(text.startswith(f"// {strip}\n".encode()), text[:60])
        self.assertTrue(text.endswith(b"\n"))
        assert_simulators_read(self, mem, self.words)

    def test_coe_reads_by_its_grammar(self):
        strip = self.strip()
        result = self.run_converter("-o", "font.coe", strip)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        text = read(self.path("font.coe")).decode()
        self.assertTrue(text.startswith(f"; {strip}\n"))
        self.assertEqual(coe_words(text), self.words)

    def test_format_by_option_then_by_the_output_name_else_mif(self):
        strip = self.strip()
        cases = [
            (("-o", "a.coe"), "a.coe", "coe"),
            (("-o", "b.MEM"), "b.MEM", "mem"),
            (("-f", "mem", "-o", "c.txt"), "c.txt", "mem"),
            (("--format=coe",), "font.coe", "coe"),
            (("-o", "d.rom"), "d.rom", "mif"),
        ]
        for options, target, kind in cases:
            with self.subTest(options=options):
                result = self.run_converter(*options, strip)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                text = read(self.path(target)).decode()
                if kind == "mif":
                    self.assertEqual(srec_cat_words(self.path(target)), self.words)
                elif kind == "coe":
                    self.assertEqual(coe_words(text), self.words)
                else:
                    assert_simulators_read(self, self.path(target), self.words)

    def test_an_input_is_told_by_its_content_before_its_name(self):
        strip = self.strip()
        for kind in ("mif", "coe", "mem"):
            self.assertEqual(self.run_converter("-f", kind, strip).returncode, 0)
        # Names that lie, and one that says nothing: the content decides.
        shutil.copy(self.path("font.mif"), self.path("mif-named.mem"))
        shutil.copy(self.path("font.coe"), self.path("coe-named.txt"))
        shutil.copy(self.path("font.mem"), self.path("mem-unnamed"))
        assert_simulators_read(self, self.path("mem-unnamed"), self.words)
        for name in ("mif-named.mem", "coe-named.txt", "mem-unnamed"):
            with self.subTest(name):
                result = self.run_converter("-o", "out.mif", name)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertEqual(srec_cat_words(self.path("out.mif")), self.words)

    def test_round_trips_back_to_the_canonical_strip(self):
        strip = self.strip()
        drawn = read(strip)  # Pillow's one-bit BMP: 40-byte header, black first, data at 62
        for kind in ("mif", "coe", "mem"):
            with self.subTest(kind):
                memory = self.path(f"font.{kind}")
                self.assertEqual(self.run_converter("-o", memory, strip).returncode, 0)
                if kind == "mem":
                    assert_simulators_read(self, memory, self.words)
                back = self.path(f"back-{kind}.bmp")
                result = self.run_converter("-o", back, memory)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                picture = read(back)
                self.assertEqual(len(picture), 1086)
                self.assertEqual(struct.unpack_from("<2s8xII2iHHI", picture),
                                 (b"BM", 62, 40, 512, 16, 1, 1, 0))
                self.assertEqual(picture[54:62], b"\0\0\0\0\xff\xff\xff\0")  # black, then white
                self.assertEqual(picture[62:], drawn[62:])
                self.assertEqual(window_words(picture), self.words)

    def test_png_read_back_is_black_where_the_words_have_1_bits(self):
        mif = self.path("font.mif")
        self.assertEqual(self.run_converter("-o", mif, self.strip()).returncode, 0)
        result = self.run_converter("-o", "font.png", mif)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        picture = Image.open(self.path("font.png"))
        self.assertEqual((picture.size, picture.mode), ((512, 16), "1"))
        black = [sum(1 << r for r in range(16) if picture.getpixel((x, r)) == 0) for x in range(512)]
        self.assertEqual(black, self.words)

    def test_a_derived_name_never_replaces_a_picture(self):
        strip = self.strip()
        before = read(strip)
        self.assertEqual(self.run_converter(strip).returncode, 0)
        os.rename(self.path("font.bmp"), self.path("font.bmp.keep"))
        shutil.copy(self.path("font.bmp.keep"), self.path("font.bmp"))
        result = self.run_converter("-f", "bmp", self.path("font.mif"))
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"is a picture already there", result.stderr)
        self.assertIn(b"choose another name with -o", result.stderr)
        self.assertEqual(read(strip), before)
        # A memory file is a build product: a derived name replaces it.
        write(self.path("font.mif"), b"old")
        self.assertEqual(self.run_converter(strip).returncode, 0)
        self.assertEqual(srec_cat_words(self.path("font.mif")), self.words)

    def test_a_hand_written_mif_converts_to_the_words_it_spells(self):
        write(self.path("hand.mif"), b"""-- written by hand
% a block comment
  over two lines %
data_radix = BIN ;   Depth=512;
WIDTH = 16;
ADDRESS_RADIX=DEC;
CONTENT
BEGIN
  0 : 1111111111111111;
  1 : 1 10 11;          -- words 1, 2 and 3
  [4..9] : 0;
  [10..15] : 1000000000000001 0000000000000010;
  [16..510] : 0;
  511 : 0101010101010101;
END;
""")
        expected = [0] * 512
        expected[0] = 0xFFFF
        expected[1:4] = [1, 2, 3]
        expected[10:16] = [0x8001, 2] * 3
        expected[511] = 0x5555
        result = self.run_converter("-o", "canonical.mif", "hand.mif")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(srec_cat_words(self.path("canonical.mif")), expected)


class Check(ConverterTest):
    def test_files_the_converter_writes_pass(self):
        strip = self.pillow_strip("font.bmp")
        for kind in ("mif", "coe", "mem"):
            self.assertEqual(self.run_converter("-f", kind, strip).returncode, 0)
        result = self.run_converter("--check", "font.mif", "font.coe", "font.mem")
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, b"", b""))
        assert_simulators_read(self, self.path("font.mem"), self.words)

    def test_each_trap_is_reported_with_its_line(self):
        strip = self.pillow_strip("font.bmp")
        for kind in ("mif", "coe", "mem"):
            self.assertEqual(self.run_converter("-f", kind, strip).returncode, 0)
        mif = read(self.path("font.mif")).decode().splitlines(keepends=True)
        coe = read(self.path("font.coe")).decode().splitlines(keepends=True)
        mem = read(self.path("font.mem")).decode().splitlines(keepends=True)

        def edited(lines, index, line):
            copy = list(lines)
            copy[index] = line
            return "".join(copy)

        # MIF: line 1 the comment, 2 WIDTH, 3 DEPTH, 9 CONTENT BEGIN, 10 address 0.
        cases = [
            ("width.mif", edited(mif, 1, "WIDTH=8;\r\n"), 2, "WIDTH"),
            ("depth.mif", edited(mif, 2, "DEPTH=500;\r\n"), 3, "not a multiple of 16"),
            ("outside.mif", edited(mif, 9, "\t200 : 0000;\r\n"), 10, "outside"),
            ("twice.mif", edited(mif, 10, "\t000 : 0000;\r\n"), 11, "twice"),
            ("wide.mif", edited(mif, 9, "\t000 : 1FFFF;\r\n"), 10, "16 bits"),
            ("after-end.mif", "".join(mif) + "more\r\n", 522, "END"),
            ("radix.coe", edited(coe, 1, "memory_initialization_radix=8;\n"), 2, "radix"),
            ("after-vector.coe", "".join(coe) + "0000\n", 516, "after"),
            ("short.coe", "".join(coe[:-2]) + coe[-2].replace(",", ";"), None, "511"),
            ("comma.mem", edited(mem, 1, mem[1].strip() + ",\n"), 2, "comma"),
            ("hex-prefix.mem", edited(mem, 1, "0x" + mem[1]), 2, "0x"),
            ("underscore.mem", edited(mem, 1, "00_00\n"), 2, "_"),
            ("unknown.mem", edited(mem, 1, "00x0\n"), 2, "x"),
            ("no-newline.mem", "".join(mem).rstrip("\n"), None, "newline"),
            ("missing.mem", "".join(mem[:-1]), None, "511"),
        ]
        for name, text, line, fragment in cases:
            with self.subTest(name):
                write(self.path(name), text.encode())
                before = sorted(os.listdir(self.dir.name))
                result = self.run_converter("--check", name)
                self.assertEqual(result.returncode, 1, result.stdout)
                # Where the line is None, the problem may name any line, or none.
                where = f"{name}:{line}: " if line else f"{name}"
                report = result.stdout.decode().replace("\r\n", "\n")
                self.assertTrue(any(l.startswith(where) and fragment in l for l in report.splitlines()), report)
                self.assertEqual(sorted(os.listdir(self.dir.name)), before)


if __name__ == "__main__":
    unittest.main()
