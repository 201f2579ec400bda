"""Memory images in every format, read by real clients, and read back into
pictures: MIF by srec_cat, $readmemh files by Icarus Verilog and Verilator,
COE by a strict reader written here from the format's grammar."""

import atexit
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

from cli_support import CONVERT, WINDOWS, ConverterTest, read, srec_cat_words, window_words, write

# Under Wine or the sanitizers a process's memory says nothing of ours.
MEASURES_MEMORY = not WINDOWS and os.environ.get("TOLVANE_SANITIZED", "OFF") != "ON"

# Runs a command and prints the most memory it held, in KiB: a process of its
# own, whose only child is the command.
PEAK_MEMORY = ("import resource, subprocess, sys\n"
               "subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)\n"
               "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)\n")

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
    vector: values separated by commas, the last ending in ';', nothing after.
    Lines end at LF alone: no other control byte ends a comment."""
    body = "\n".join(line.split(";", 1)[0] if line.lstrip().startswith(";") else line for line in text.split("\n"))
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
            # A name with no extension, as a device's or a descriptor's has none.
            (("-o", "d"), "d", "mif"),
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

    def test_an_output_extension_no_format_has_is_bad_usage_and_writes_nothing(self):
        strip = self.strip()
        written = (".mif, .coe, .mem, .memb, .hex, .bin, .v, .vhd, .vhdl, .h, .bmp and .png are")
        cases = [
            # Another language's source, a typo, a picture format not written,
            # a compressed file, a font, and in any case.
            ("rom.sv", ".sv"),
            ("font.men", ".men"),
            ("rom.jpg", ".jpg"),
            ("rom.mif.gz", ".gz"),
            ("font.psf", ".psf"),
            ("ROM.SV", ".SV"),
            ("dir.mif/rom.txt", ".txt"),
            ("rom.", "a name that ends in a dot"),
        ]
        os.mkdir(self.path("dir.mif"))
        before = sorted(os.walk(self.dir.name))
        for name, under in cases:
            with self.subTest(name):
                result = self.run_converter("-o", name, strip)
                self.assertEqual((result.returncode, result.stdout, result.stderr.decode()),
                                 (2, b"", f"tolvane-convert: -o {name}: no format is written under {under} "
                                  f"({written}); choose one with -f\nTry 'tolvane-convert --help'.\n"))
                self.assertEqual(sorted(os.walk(self.dir.name)), before)
        # -f writes a format under any name.
        result = self.run_converter("-f", "mif", "-o", "rom.sv", strip)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(srec_cat_words(self.path("rom.sv")), self.words)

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


class Traps(ConverterTest):
    """$readmemh forms that the standard and the simulators read but some tool
    does not: converted with a warning, listed by --check."""

    def convert_with_one_warning(self, name, line, fragment):
        result = self.run_converter("-o", "out.mif", name)
        self.assertEqual(result.returncode, 0, result.stderr)
        warnings = result.stderr.decode().splitlines()
        self.assertEqual(len(warnings), 1, warnings)
        self.assertTrue(warnings[0].startswith(f"tolvane-convert: {name}:{line}: warning: "), warnings)
        self.assertIn(fragment, warnings[0])
        self.assertEqual(srec_cat_words(self.path("out.mif")), self.words)
        # --check lists it as a problem, the same words at the same line.
        check = self.run_converter("--check", name)
        self.assertEqual(check.returncode, 1)
        listed = warnings[0].removeprefix("tolvane-convert: ").replace(": warning: ", ": ", 1)
        self.assertEqual(check.stdout.decode().splitlines(), [listed])

    def test_underscored_words_read_as_icarus_verilog_reads_them(self):
        # An underscore in the middle of each word, at the start of one, at the end of another.
        lines = [f"{w >> 8:02X}_{w & 0xFF:02X}" for w in self.words]
        lines[3] = "_" + lines[3]
        lines[4] = lines[4] + "_"
        write(self.path("underscored.mem"), ("// drawn\n" + "\n".join(lines) + "\n").encode())
        assert_simulators_read(self, self.path("underscored.mem"), self.words)
        self.convert_with_one_warning("underscored.mem", 2, "have underscores")

    def test_a_last_word_without_a_newline_is_one_that_verilator_leaves_unread(self):
        write(self.path("unended.mem"), "\n".join(f"{w:04X}" for w in self.words).encode())
        self.assertNotEqual(self.words[-1], 0)
        self.assertEqual(simulated_words(self.path("unended.mem"), "iverilog")[0], self.words)
        self.assertEqual(simulated_words(self.path("unended.mem"), "verilator")[0], self.words[:-1] + [0])
        self.convert_with_one_warning("unended.mem", 512, "Verilator 5.006 leaves a last word unread")

    def test_an_underscored_address_is_refused_as_the_simulators_disagree_on_it(self):
        # Icarus Verilog reads "@000_0" as address 0 and then a word 0, Verilator as address 0.
        write(self.path("mark.mem"), ("@000_0\n" + "".join(f"{w:04X}\n" for w in self.words)).encode())
        self.assertEqual(simulated_words(self.path("mark.mem"), "verilator")[0], self.words)
        self.assertEqual(simulated_words(self.path("mark.mem"), "iverilog")[0], [0] + self.words[:-1])
        result = self.run_converter("-o", "out.mif", "mark.mem")
        self.assertEqual(result.returncode, 1)
        self.assertTrue(result.stderr.startswith(b"tolvane-convert: mark.mem:1: '@000_0' has an underscore: "
                                                 b"Icarus Verilog ends the address there"), result.stderr)
        self.assertFalse(os.path.exists(self.path("out.mif")))


class Refused(ConverterTest):
    """Files that the tools refuse or misread, told by what is wrong with them."""

    def assert_refused(self, name, message):
        """Converting `name` and checking it fail, telling `message` first, and write nothing."""
        before = sorted(os.listdir(self.dir.name))
        for args in (("-o", "out.mif", name), ("--check", name)):
            result = self.run_converter(*args)
            self.assertEqual(result.returncode, 1)
            told = (result.stderr.decode().replace("tolvane-convert: ", "") + result.stdout.decode()).splitlines()
            self.assertTrue(told and told[0].startswith(f"{name}{message}"), told)
        self.assertEqual(sorted(os.listdir(self.dir.name)), before)

    def test_an_empty_file_is_told_as_empty_whatever_its_name(self):
        for name in ("empty.mem", "empty.mif", "empty.coe", "empty"):
            with self.subTest(name):
                write(self.path(name), b"")
                self.assert_refused(name, ": the file is empty")

    def test_a_byte_order_mark_is_named(self):
        strip = self.pillow_strip("font.bmp")
        for kind in ("mif", "coe", "mem"):
            self.assertEqual(self.run_converter("-f", kind, strip).returncode, 0)
            # By its extension and, under another name, by its first word.
            for name in (f"marked.{kind}", f"marked-{kind}.txt"):
                with self.subTest(name):
                    write(self.path(name), b"\xef\xbb\xbf" + read(self.path(f"font.{kind}")))
                    self.assert_refused(name, ":1: the file starts with a UTF-8 byte-order mark (EF BB BF)")
        # What the tools do with one.
        self.assertNotEqual(subprocess.run(["srec_cat", self.path("marked.mif"), "-MIF", "-o", "-", "-binary"],
                                           capture_output=True).returncode, 0)
        for simulator in ("iverilog", "verilator"):
            said = subprocess.run(simulator_command(simulator) + [f"+mem={self.path('marked.mem')}"],
                                  capture_output=True).stdout
            self.assertRegex(said, rb"Invalid input character|syntax error", simulator)

    def test_a_mif_with_cr_line_ends_is_told_so(self):
        text = ("-- written elsewhere\rWIDTH=16;\rDEPTH=512;\rCONTENT BEGIN\r" +
                "".join(f"{a:03X} : {w:04X};\r" for a, w in enumerate(self.words)) + "END;\r")
        write(self.path("cr.mif"), text.encode())
        self.assertNotEqual(subprocess.run(["srec_cat", self.path("cr.mif"), "-MIF", "-o", "-", "-binary"],
                                           capture_output=True).returncode, 0)
        self.assert_refused("cr.mif", ":1: the file's lines end in CR alone, which does not end a '--' comment")


class BoundedWork(ConverterTest):
    """Files of tens of MB that repeat a fault, or hold far more values than
    the memory: a short list, and memory in proportion to the file."""

    def test_hostile_files_take_memory_in_proportion_to_their_size(self):
        mif_head = b"WIDTH=16;\nDEPTH=512;\nCONTENT BEGIN\n"
        coe_head = b"memory_initialization_radix=16;\nmemory_initialization_vector=\n"
        cases = [
            ("repeated.mem", b"@0 0 @2 0\n" * 3_000_000, ":2: address 0x0 given twice (first on line 1)"),
            ("bad-values.coe", coe_head + b"0,g," * 7_500_000 + b"0;\n", ":3: 'g' has a digit not of radix 16"),
            ("long-entry.mif", mif_head + b"0 : " + b"0 " * 15_000_000 + b";\nEND;\n",
             ":4: address 0x200 is outside 0x000-0x1FF"),
        ]
        for name, data, first in cases:
            with self.subTest(name):
                write(self.path(name), data)
                if MEASURES_MEMORY:
                    peak = int(subprocess.run([sys.executable, "-c", PEAK_MEMORY, *CONVERT, "--check", name],
                                              cwd=self.dir.name, check=True, capture_output=True).stdout) * 1024
                    # The file itself is held whole; the rest may be a small part of it.
                    self.assertLess(peak, 2 * len(data) + (32 << 20), f"{peak >> 20} MiB for {len(data) >> 20} MiB")
                result = self.run_converter("-o", "out.mif", name)
                self.assertEqual(result.returncode, 1)
                self.assertTrue(result.stderr.startswith(f"tolvane-convert: {name}{first}".encode()), result.stderr)
                check = self.run_converter("--check", name)
                self.assertEqual(check.returncode, 1)
                self.assertLessEqual(len(check.stdout.splitlines()), 51, check.stdout[-200:])
                os.remove(self.path(name))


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
            ("missing.mem", "".join(mem[:-1]), None, "0x1FF"),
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
