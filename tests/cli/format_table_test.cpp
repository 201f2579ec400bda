// Every entry of the format table, whichever formats it holds: complete, told
// apart by name, extension and content, and reading back what it writes.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cli/format_table.h"
#include "cli/usage.h"
#include "memory/image.h"

namespace {

using memory::ByteOrder;

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return upper;
}

std::string Describe(const memory::Problems& problems) {
    std::string text;
    for (const memory::Problem& p : problems) text += "\n  " + std::to_string(p.line) + ": " + p.what;
    return text;
}

// `glyphCount` glyphs of the geometry, each word a different mix of its bits.
memory::Image Glyphs(const glyphs::Geometry& geometry, std::size_t glyphCount) {
    memory::Image rom;
    rom.bits = geometry.WordBits();
    const std::uint64_t mask = (std::uint64_t{1} << rom.bits) - 1;
    const std::size_t depth = glyphCount * static_cast<std::size_t>(geometry.WordsPerGlyph());
    for (std::size_t a = 0; a < depth; ++a) {
        rom.words.push_back(static_cast<memory::Word>((a * 0x9E3779B1u + a / 3) & mask));
    }
    return rom;
}

cli::InputFile AsInput(const std::string& bytes) {
    cli::InputFile input;
    input.bytes = bytes;
    input.size = static_cast<long long>(bytes.size());
    input.complete = true;
    return input;
}

TEST(FormatTable, EveryEntryIsWhole) {
    for (const cli::Format& format : cli::Formats()) {
        SCOPED_TRACE(std::string(format.name));
        EXPECT_FALSE(format.name.empty());
        EXPECT_EQ(format.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string_view::npos);
        ASSERT_FALSE(format.extensions.empty());
        EXPECT_TRUE(format.source || format.sink);
        // A format that is read is told by its content, or by its name alone where it bears no mark.
        if (format.source) {
            EXPECT_EQ(format.looksLike == nullptr, format.evidence == cli::Evidence::kName);
        }
        switch (format.kind) {
            case cli::Kind::kMemoryImage:
                EXPECT_TRUE(format.words.read && format.words.write);
                if (format.OrdersBytes()) {
                    EXPECT_TRUE(format.littleEndianWords.write);
                }
                if (format.CountsBytesOrWords()) {
                    EXPECT_TRUE(format.byteAddressedWords.write && format.byteAddressedLittleEndianWords.read &&
                                format.byteAddressedLittleEndianWords.write);
                }
                break;
            case cli::Kind::kPicture:
                EXPECT_TRUE(format.picture.decode && format.picture.encode);
                EXPECT_FALSE(format.HasComments() || format.OrdersBytes());
                break;
            // Written only, and under a name.
            case cli::Kind::kDesignSource: EXPECT_TRUE(format.sink && !format.source && format.checkName); break;
            // Read only, told by its content, never replaced by a derived name.
            case cli::Kind::kFont:
                EXPECT_TRUE(format.source && !format.sink && format.font.read);
                EXPECT_EQ(format.evidence, cli::Evidence::kSignature);
                EXPECT_FALSE(format.IsBuildProduct());
                break;
        }
    }
    EXPECT_EQ(cli::DefaultFormat().name, "mif");
}

// An extension names one format written, or else one read: a format read
// only (Unifont's .hex) may share a written one's (Intel HEX's), which its
// name then tells, as the output of -o.
TEST(FormatTable, NamesAndExtensionsEachTellOneFormat) {
    std::set<std::string_view> names, written, read;
    for (const cli::Format& format : cli::Formats()) {
        SCOPED_TRACE(std::string(format.name));
        EXPECT_TRUE(names.insert(format.name).second);
        EXPECT_EQ(cli::FormatNamed(Upper(format.name)), &format);
        for (const std::string_view extension : format.extensions) {
            EXPECT_TRUE((format.sink ? written : read).insert(extension).second) << extension;
        }
    }
    for (const cli::Format& format : cli::Formats()) {
        for (const std::string_view extension : format.extensions) {
            SCOPED_TRACE(std::string(format.name) + ", " + std::string(extension));
            const cli::Format* named = cli::FormatOfName("dir.v2/font." + Upper(extension));
            ASSERT_NE(named, nullptr);
            EXPECT_TRUE(named == &format || (!format.sink && named->sink)) << named->name;
        }
    }
    EXPECT_EQ(cli::FormatNamed("gif"), nullptr);
    EXPECT_EQ(cli::FormatOfName("dir.mif/font"), nullptr);
    EXPECT_EQ(cli::FormatOfName("font.mif."), nullptr);
}

// -f takes every extension of a format written for the format -o's name
// with that extension writes: -f vhdl as -o rom.vhdl.
TEST(FormatTable, EachExtensionOfAFormatWrittenNamesItForDashF) {
    for (const cli::Format& format : cli::Formats()) {
        if (!format.sink) continue;
        for (const std::string_view extension : format.extensions) {
            SCOPED_TRACE(std::string(format.name) + ", " + std::string(extension));
            EXPECT_EQ(cli::FormatNamed(Upper(extension)), &format);
            EXPECT_EQ(cli::FormatOfName("rom." + std::string(extension)), &format);
        }
    }
}

TEST(FormatTable, HelpAndTheUnknownFormatMessageListEveryFormatWritten) {
    const std::string usage = cli::Usage();
    const std::string option = usage.substr(usage.find("  -f, --format=FORMAT"));
    const std::string list = option.substr(0, option.find("\n      --"));
    std::string names;
    for (const cli::Format& format : cli::Formats()) {
        if (!format.sink) continue;
        EXPECT_NE(list.find(" " + std::string(format.name)), std::string::npos) << format.name << " in\n" << list;
        EXPECT_NE(cli::WrittenFormatNames().find(format.name), std::string::npos) << format.name;
    }
    for (std::size_t line = 0, end; line < list.size(); line = end + 1) {
        end = list.find('\n', line);
        if (end == std::string::npos) end = list.size();
        EXPECT_LE(end - line, 78u) << list.substr(line, end - line);
    }
}

// Each format's files are told by their own extension, and by their content
// alone where it bears a signature or no earlier guess takes it; no signature
// but their own speaks for them: the order of the signatures does not matter.
TEST(FormatTable, EveryFileWrittenIsToldByItsContentOrItsName) {
    const glyphs::Geometry geometry;
    const memory::Image rom = Glyphs(geometry, 32);
    for (const cli::Format& format : cli::Formats()) {
        if (!format.sink || !format.source) continue;
        SCOPED_TRACE(std::string(format.name));
        std::string bytes, whyNot;
        ASSERT_TRUE(format.sink(format, rom, {geometry, 512, false, "font.bmp", ByteOrder::kBigEndian, ""}, bytes, whyNot)) << whyNot;
        EXPECT_EQ(cli::FormatOfInput(bytes, "font" + format.Extension()), &format);
        if (format.evidence == cli::Evidence::kName) continue;
        const cli::Format* byContent = cli::FormatOfInput(bytes, "no-extension");
        if (format.evidence == cli::Evidence::kSignature) {
            EXPECT_EQ(byContent, &format);
            // Not even a misleading name outweighs a signature.
            EXPECT_EQ(cli::FormatOfInput(bytes, "font.mem"), &format);
        } else {
            // Only a guess asked before this one may take its files.
            ASSERT_NE(byContent, nullptr);
            EXPECT_TRUE(byContent == &format || (byContent->evidence == cli::Evidence::kGuess && byContent < &format))
                << byContent->name;
        }
        for (const cli::Format& other : cli::Formats()) {
            if (&other != &format && other.looksLike && other.evidence == cli::Evidence::kSignature) {
                EXPECT_FALSE(other.looksLike(bytes)) << other.name;
            }
        }
    }
}

// Bytes bear no mark of their format: a ROM may begin as a picture or a text
// does, so its name must tell it before any signature is asked.
TEST(FormatTable, ANameThatAloneTellsAFormatOutweighsAnyContent) {
    const glyphs::Geometry geometry;
    memory::Image rom = Glyphs(geometry, 32);
    rom.words[0] = 0x424D;  // "BM" most significant byte first, as a BMP begins
    for (const cli::Format& format : cli::Formats()) {
        if (format.evidence != cli::Evidence::kName || !format.source) continue;
        SCOPED_TRACE(std::string(format.name));
        const std::string name = "rom" + Upper(format.Extension());
        std::string bytes, whyNot;
        ASSERT_TRUE(format.sink(format, rom, {geometry, 512, false, "rom.png", ByteOrder::kBigEndian, ""}, bytes, whyNot)) << whyNot;
        ASSERT_EQ(cli::FormatOfInput(bytes, "no-extension"), cli::FormatNamed("bmp"));
        ASSERT_EQ(cli::FormatOfInput(bytes, name), &format);
        memory::Image read;
        memory::Problems problems;
        glyphs::Geometry readIn = geometry;
        EXPECT_TRUE(format.source(format, AsInput(bytes), {}, readIn, read, problems)) << Describe(problems);
        EXPECT_EQ(read.words, rom.words);
        // Whatever any other format writes.
        for (const cli::Format& other : cli::Formats()) {
            if (!other.sink) continue;
            ASSERT_TRUE(other.sink(other, rom, {geometry, 512, false, "rom.png", ByteOrder::kBigEndian, ""}, bytes, whyNot)) << whyNot;
            EXPECT_EQ(cli::FormatOfInput(bytes, name), &format) << other.name;
        }
    }
}

TEST(FormatTable, EveryFormatReadsBackWhatItWrites) {
    const struct {
        const char* name;
        glyphs::Geometry geometry;
        std::size_t glyphs;
        bool annotate;
        const char* source;
    } cases[] = {
        {"the window program's strip", {}, 32, false, "C:\\strips\\font.bmp"},
        {"8x16 rows, annotated", {8, 16, glyphs::Layout::kRows, false}, 64, true, "font.png"},
        {"one-pixel glyphs", {1, 1, glyphs::Layout::kColumns, false}, 7, false, "dot.bmp"},
        {"32-bit words, reversed", {32, 32, glyphs::Layout::kRows, true}, 3, true, "wide.bmp"},
        // Neither a comment mark nor a line break in the name may end the comment line.
        {"comment marks in the name", {}, 32, false, "/tmp/100% -- a%b;c//d/*e*/f\r\ng.bmp"},
    };
    for (const cli::Format& format : cli::Formats()) {
        if (!format.sink || !format.source) continue;
        for (const auto& c : cases) {
            for (const memory::Addressing addressing : {memory::Addressing::kWord, memory::Addressing::kByte}) {
                if (addressing == memory::Addressing::kByte && !format.CountsBytesOrWords()) continue;
                std::string bigEndian;
                for (const ByteOrder order : {ByteOrder::kBigEndian, ByteOrder::kLittleEndian}) {
                    if (order == ByteOrder::kLittleEndian && !format.OrdersBytes(addressing)) continue;
                    SCOPED_TRACE(std::string(format.name) + ", " + c.name +
                                 (order == ByteOrder::kLittleEndian ? ", little-endian" : "") +
                                 (addressing == memory::Addressing::kByte ? ", by byte address" : ""));
                    const memory::Image written = Glyphs(c.geometry, c.glyphs);
                    const bool annotate = c.annotate && format.HasComments();
                    std::string bytes, whyNot;
                    const cli::SinkOptions sink{c.geometry, 0, annotate, c.source, order, "", addressing};
                    ASSERT_TRUE(format.sink(format, written, sink, bytes, whyNot)) << whyNot;
                    // Words of more than a byte are written otherwise in the other order.
                    if (order == ByteOrder::kBigEndian) {
                        bigEndian = bytes;
                    } else {
                        EXPECT_EQ(bytes == bigEndian, written.bits <= 8);
                    }
                    memory::Image read;
                    read.bits = c.geometry.WordBits();
                    memory::Problems problems;
                    const cli::SourceOptions options{{}, order, {}, addressing};
                    glyphs::Geometry readIn = c.geometry;
                    EXPECT_TRUE(format.source(format, AsInput(bytes), options, readIn, read, problems));
                    EXPECT_TRUE(problems.empty()) << Describe(problems);
                    EXPECT_EQ(read.bits, written.bits);
                    EXPECT_EQ(read.words, written.words);
                }
            }
        }
    }
}

// A font bears its signature, which outweighs any name; compressed, only a
// font is read, told by its inflated bytes and its name less ".gz".
TEST(FormatTable, AFontIsToldByItsContentCompressedOrNot) {
    const std::string psf = std::string("\x36\x04\x00\x01", 4) + std::string(256, '\x18');
    const std::string hex = "0041:0000000018242442427E424242420000\n";
    for (const auto& [bytes, format] : {std::pair{psf, "psf"}, {hex, "unifont"}}) {
        SCOPED_TRACE(format);
        for (const char* name : {"font", "font.hex", "font.mem", "font.bmp"}) {
            EXPECT_EQ(cli::FormatOfInput(bytes, name), cli::FormatNamed(format)) << name;
        }
        EXPECT_EQ(cli::FormatOfCompressedInput(bytes, "font.hex.GZ"), cli::FormatNamed(format));
    }
    memory::Image strip = Glyphs({}, 32);
    for (const char* written : {"png", "mif", "mem"}) {
        const cli::Format& format = *cli::FormatNamed(written);
        std::string bytes, whyNot;
        ASSERT_TRUE(format.sink(format, strip, {{}, 512, false, "x", ByteOrder::kBigEndian, ""}, bytes, whyNot));
        EXPECT_EQ(cli::FormatOfCompressedInput(bytes, std::string("strip.") + written + ".gz"), nullptr) << written;
    }
    EXPECT_EQ(cli::WithoutGz("fonts.d/Lat15-VGA16.psf.gz"), "fonts.d/Lat15-VGA16.psf");
    EXPECT_EQ(cli::WithoutGz("fonts.gz/font"), "fonts.gz/font");
}

// Each format that takes a name checks it by its own language's rules: a
// word reserved in one language alone is refused there and taken elsewhere.
TEST(FormatTable, EachNamedFormatChecksNamesByItsOwnLanguage) {
    const struct {
        const char* format;
        const char* reservedThereAlone;
    } cases[] = {{"v", "wire"}, {"vhd", "signal"}, {"h", "goto"}};
    std::size_t named = 0;
    for (const cli::Format& format : cli::Formats()) {
        if (!format.checkName) continue;
        ++named;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(format.name) + ", " + c.reservedThereAlone);
            std::string whyNot;
            EXPECT_EQ(format.checkName(c.reservedThereAlone, whyNot), format.name != c.format);
        }
    }
    EXPECT_EQ(named, std::size(cases));
}

}  // namespace
