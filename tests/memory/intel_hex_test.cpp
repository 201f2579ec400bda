#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "memory/intel_hex.h"
#include "memory_fixture.h"

namespace {

using fixture::Describe;
using fixture::kWindowShape;
using fixture::Repeat;
using memory::Word;

// A record as the format defines it: its length, address, type and data, then
// the checksum that makes all its bytes add up to 0, then CR LF.
std::string Record(unsigned address, unsigned type, const std::vector<unsigned>& data) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = ":";
    unsigned sum = 0;
    const auto put = [&](unsigned byte) {
        text += kDigits[byte >> 4 & 0xF];
        text += kDigits[byte & 0xF];
        sum += byte;
    };
    put(static_cast<unsigned>(data.size()));
    put(address >> 8 & 0xFF);
    put(address & 0xFF);
    put(type);
    for (const unsigned byte : data) put(byte);
    put((0x100 - sum % 0x100) % 0x100);
    return text + "\r\n";
}

constexpr char kEnd[] = ":00000001FF\r\n";

// Records of words of `bytes` bytes at addresses [from, to), each word three
// times its address, cut to fit; the records hold the low half of each address.
std::string Words(unsigned bytes, unsigned from, unsigned to) {
    std::string text;
    for (unsigned a = from; a < to; ++a) {
        std::vector<unsigned> data;
        for (unsigned i = bytes; i-- > 0;) data.push_back((3 * a) >> (8 * i) & 0xFF);
        text += Record(a & 0xFFFF, 0, data);
    }
    return text;
}

std::string Words16(unsigned from, unsigned to) { return Words(2, from, to); }

// The window program's image, whole, as a file of Words16.
std::string Window(const std::string& before = "", const std::string& after = kEnd) {
    return before + Words16(0, 512) + after;
}

// Each record of Words16 is a line of 17 characters.
constexpr std::size_t kLine16 = 17;

// The record on `line` (from 1) of a file of Words16, without its line end.
std::string RecordOn(const std::string& text, std::size_t line) {
    return text.substr((line - 1) * kLine16, kLine16 - 2);
}

// The file with the checksum of the record on `line` one more than it should be.
std::string WrongChecksum(std::string text, std::size_t line) {
    char& digit = text[line * kLine16 - 3];
    digit = digit == 'F' ? '0' : digit == '9' ? 'A' : static_cast<char>(digit + 1);
    return text;
}

// `bytes` at byte addresses from `from`, `perRecord` to a record, with an
// extended linear address record before the first and wherever the upper half
// of the address changes, as byte-addressed tools write them.
std::string ByteRecords(const std::vector<unsigned>& bytes, std::size_t perRecord, std::uint64_t from = 0) {
    std::string text;
    std::uint64_t upper = ~std::uint64_t{0};
    for (std::size_t i = 0; i < bytes.size();) {
        const std::uint64_t address = from + i;
        if (address >> 16 != upper) {
            upper = address >> 16;
            text += Record(0, 4, {static_cast<unsigned>(upper >> 8 & 0xFF), static_cast<unsigned>(upper & 0xFF)});
        }
        // No record runs past the upper half it starts in.
        const std::size_t count =
            std::min({perRecord, bytes.size() - i, static_cast<std::size_t>(0x10000 - (address & 0xFFFF))});
        text += Record(address & 0xFFFF, 0, std::vector<unsigned>(bytes.begin() + i, bytes.begin() + i + count));
        i += count;
    }
    return text;
}

// `count` bytes, each a mix of its index's bits.
std::vector<unsigned> SomeBytes(std::size_t count) {
    std::vector<unsigned> bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = (i * 37 + i / 256) & 0xFF;
    return bytes;
}

// The words of `bytes`, `size` to a word, most significant first or last.
std::vector<Word> WordsOf(const std::vector<unsigned>& bytes, unsigned size, bool bigEndian) {
    std::vector<Word> words(bytes.size() / size);
    for (std::size_t a = 0; a < words.size(); ++a) {
        for (unsigned i = 0; i < size; ++i) {
            const unsigned byte = bytes[a * size + (bigEndian ? i : size - 1 - i)];
            words[a] = words[a] << 8 | byte;
        }
    }
    return words;
}

std::string Hex(std::uint64_t value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[value % 16]);
        value /= 16;
    } while (value != 0);
    return "0x" + digits;
}

TEST(IntelHexWriter, WritesARecordForEachWordAndTheEndRecord) {
    const struct {
        const char* name;
        memory::Image image;
        const char* text;
    } cases[] = {
        {"8-bit words", fixture::kTwoGlyphs,
         ":0100000018E7\r\n:0100010024DA\r\n:0100020042BB\r\n:01000300817B\r\n"
         ":0100040001FA\r\n:0100050001F9\r\n:0100060001F8\r\n:010007000FE9\r\n:00000001FF\r\n"},
        {"12-bit words, in two bytes", {12, {0xFFF, 0xABC}}, ":020000000FFFF0\r\n:020001000ABC37\r\n:00000001FF\r\n"},
        {"32-bit words", {32, {0xDEADBEEF, 1}}, ":04000000DEADBEEFC4\r\n:0400010000000001FA\r\n:00000001FF\r\n"},
        {"no words", {16, {}}, ":00000001FF\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An annotation asked for has nowhere to go.
        EXPECT_EQ(memory::FormatIntelHex("font.bmp", c.image, {4, false}), c.text);
    }
}

TEST(IntelHexWriter, GivesTheUpperHalfOfEachAddressPast65536Words) {
    const memory::Image image = fixture::RuleImage(1, 0x20001, [](std::size_t a) { return a == 0xFFFF ? 1 : 0; });
    const std::string text = memory::FormatIntelHex("dots.bmp", image);
    const std::size_t line = 15;  // ":01AAAA00DDCC\r\n"
    EXPECT_EQ(text.size(), 0x20001 * line + 2 * (line + 2) + 13);
    EXPECT_EQ(text.substr(0xFFFF * line, 3 * line + 2), ":01FFFF000100\r\n:020000040001F9\r\n:0100000000FF\r\n");
    EXPECT_EQ(text.substr(0x20000 * line + line + 2), ":020000040002F8\r\n:0100000000FF\r\n:00000001FF\r\n");
    memory::Image read;
    const memory::Problems problems = memory::ReadIntelHex(text, {1, 1}, read);
    EXPECT_TRUE(problems.empty()) << Describe(problems);
    EXPECT_EQ(read.words, image.words);
}

TEST(IntelHexReader, ReadsHandWrittenFiles) {
    const struct {
        const char* name;
        std::string text;
        std::size_t address[2];
        Word word[2];
    } cases[] = {
        {"line feeds alone, lower case, blank lines and spaces",
         "\n  :020000000fffF0 \n\n" + Words16(1, 511) + ":0201ff000abc38\t\n:00000001ff", {0, 511}, {0x0FFF, 0x0ABC}},
        {"records in any order", Words16(256, 512) + Words16(0, 256) + kEnd, {0, 511}, {0, 3 * 511}},
        {"an extended linear address of 0 first", Window(Record(0, 4, {0, 0})), {5, 511}, {15, 3 * 511}},
        {"extended segment addresses, counting 16 words",
         Record(0, 2, {0x00, 0x10}) + Words16(0, 256) + Record(0, 2, {0, 0}) + Words16(0, 256) + kEnd, {256, 511},
         {0, 3 * 255}},
        {"extended linear addresses of a deep image",
         Words16(0, 0x10000) + Record(0, 4, {0, 1}) + Words16(0x10000, 0x10010) + kEnd, {0xFFFF, 0x1000F},
         {3 * 0xFFFF & 0xFFFF, 3 * 0x1000F & 0xFFFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        memory::Image read;
        const memory::Problems problems = memory::ReadIntelHex(c.text, {16, 16}, read);
        EXPECT_TRUE(problems.empty()) << Describe(problems);
        ASSERT_EQ(read.words.size(), c.address[1] + 1);
        for (int k = 0; k < 2; ++k) EXPECT_EQ(read.words[c.address[k]], c.word[k]) << "address " << c.address[k];
    }
}

TEST(IntelHexReader, FindsEachBrokenFilesOneProblem) {
    const std::string rest = Words16(1, 512) + kEnd;
    const std::string otherType = Record(0, 6, {0, 0, 0, 0});
    const std::string shortStart = Record(0, 5, {0, 0});
    const std::string longStart = Record(0, 3, {0});
    const struct {
        const char* name;
        std::string text;
        int line;
        std::string what;
    } cases[] = {
        {"a wrong checksum", WrongChecksum(Window(), 4), 4,
         "'" + RecordOn(WrongChecksum(Window(), 4), 4) + "' has a wrong checksum"},
        {"wrong checksums in a run", WrongChecksum(WrongChecksum(WrongChecksum(Window(), 7), 8), 9), 7,
         "'" + RecordOn(WrongChecksum(Window(), 7), 7) + "' and 2 more values have wrong checksums (lines 7-9)"},
        {"a record of another type", Window(otherType), 1,
         "'" + otherType.substr(0, 19) +
             "' is of a record type other than 00 (data), 01 (end of file), 02 and 04 (extended address), 03 and 05 "
             "(start address)"},
        {"a start linear address of two bytes", Window(shortStart), 1,
         "'" + shortStart.substr(0, 15) + "' has a length other than its record type's"},
        {"a start segment address of one byte", Window(longStart), 1,
         "'" + longStart.substr(0, 13) + "' has a length other than its record type's"},
        {"an address never given", Words16(0, 511) + kEnd, 0, "address 0x1FF never given"},
        {"addresses past the last never given", Words16(0, 500) + kEnd, 0, "addresses 0x1F4-0x1FF never given"},
        {"a gap in the middle", Words16(0, 100) + Words16(116, 512) + kEnd, 0, "addresses 0x64-0x73 never given"},
        {"an address twice", Window("", Record(5, 0, {0, 0}) + kEnd), 513,
         "address 0x5 given twice (first on line 6)"},
        {"an extended address giving the first words again",
         Window("", Record(0, 4, {0, 0}) + Words16(0, 16) + kEnd), 514,
         "addresses 0x0-0xF given twice (first on lines 1-16)"},
        {"a record of one byte", Words16(0, 7) + Record(7, 0, {0x34}) + Words16(8, 512) + kEnd, 8,
         "the record holds 1 byte, not the 2 bytes of a word of 16 bits"},
        {"a record of no data", Words16(0, 7) + Record(7, 0, {}) + Words16(8, 512) + kEnd, 8,
         "the record holds 0 bytes, not the 2 bytes of a word of 16 bits"},
        {"records of three bytes",
         Words16(0, 10) + Record(10, 0, {0, 0, 1}) + Record(11, 0, {0, 0, 1}) + Words16(12, 512) + kEnd, 11,
         "2 records hold 3 bytes each, not the 2 bytes of a word of 16 bits (lines 11-12)"},
        {"records of various lengths",
         Record(0, 0, {1}) + Words16(1, 100) + Record(100, 0, {1, 2, 3}) + Words16(101, 512) + kEnd, 1,
         "2 records hold other than the 2 bytes of a word of 16 bits (lines 1-101)"},
        {"a length byte too large", ":030000000000FD\r\n" + rest, 1,
         "':030000000000FD' holds another number of bytes than its length says"},
        {"an end record holding data", Window("", ":0100000100FE\r\n"), 513,
         "':0100000100FE' has a length other than its record type's"},
        {"an extended address of one byte", Window(":0100000400FB\r\n"), 1,
         "':0100000400FB' has a length other than its record type's"},
        {"a letter not hex", ":0200000000G0FE\r\n" + rest, 1,
         "':0200000000G0FE' has a character that is not a hex digit"},
        {"a digit missing", ":020000000000F\r\n" + rest, 1, "':020000000000F' has an odd number of hex digits"},
        {"a record cut short", ":02000000\r\n" + rest, 1, "':02000000' is too short for a record"},
        {"a line that is no record", Window("", "; the end \r\n" + std::string(kEnd)), 513,
         "'; the end' is not a record, which begins with ':'"},
        {"no end record", Window("", ""), 0, "no end-of-file record (:00000001FF)"},
        {"a record after the end record", Window("", std::string(kEnd) + Record(0x200, 0, {0, 0})), 514,
         "text after the end-of-file record"},
        {"an empty file", "", 0, "the file is empty"},
        // The rest is read, and is sound.
        {"a byte-order mark", "\xEF\xBB\xBF" + Window(), 1,
         "the file starts with a UTF-8 byte-order mark (EF BB BF), which srec_cat takes for a line of garbage, "
         "leaving out its record; save it without one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        memory::Image read;
        const memory::Problems problems = memory::ReadIntelHex(c.text, kWindowShape, read);
        ASSERT_EQ(problems.size(), 1u) << Describe(problems);
        EXPECT_EQ(problems[0].line, c.line);
        EXPECT_EQ(problems[0].what, c.what);
    }
}

TEST(IntelHexReader, HoldsTheFileToTheShape) {
    const memory::Shape bytes16{8, 16};
    // An extended linear address record for the first address past the deepest image.
    const auto upper = static_cast<unsigned>(memory::kMaxDepth >> 16);
    const std::string pastTheDeepest = Record(0, 4, {upper >> 8 & 0xFF, upper & 0xFF}) +
                                       Record(memory::kMaxDepth & 0xFFFF, 0, {1}) + Record(0, 4, {0, 0});
    const std::string outside =
        "address " + Hex(memory::kMaxDepth) + " is outside 0x0-" + Hex(memory::kMaxDepth - 1);
    fixture::ExpectHeldToShape(memory::ReadIntelHex, {
        {"1024 words of 8 bits", bytes16, Words(1, 0, 1024) + kEnd, 0, "", 1024, 3 * 1023 & 0xFF},
        {"13 bits in two bytes", {13, 1}, Record(0, 0, {0x1F, 0xFF}) + kEnd, 0, "", 1, 0x1FFF},
        {"24 bits in three bytes", {24, 1}, Record(0, 0, {0xAB, 0xCD, 0xEF}) + kEnd, 0, "", 1, 0xABCDEF},
        {"32 bits in four bytes", {32, 1}, Record(0, 0, {0xFF, 0xFF, 0xFF, 0xFE}) + kEnd, 0, "", 1, 0xFFFFFFFE},
        {"600 words", bytes16, Words(1, 0, 600) + kEnd, 0, "addresses 0x258-0x25F never given", 608, 0},
        {"no words", bytes16, kEnd, 0, "addresses 0x0-0xF never given", 16, 0},
        {"a word of 14 bits", {13, 1}, Record(0, 0, {0x20, 0x00}) + kEnd, 1, "'2000' is wider than 13 bits", 1, 0},
        {"a record of two words of 8 bits", {8, 1}, Record(0, 0, {0x01, 0x00}) + kEnd, 0, "", 2, 0},
        {"a word of 6 bits", {5, 1}, Record(0, 0, {0x01, 0x20, 0x1F}) + kEnd, 1, "'20' is wider than 5 bits", 3, 0x1F},
        {"a word past the deepest image", {1, 1}, Record(0, 0, {1}) + pastTheDeepest + kEnd, 3,
         outside.c_str(), 1, 1},
    });
}

TEST(IntelHexReader, TellsTheWordWidthOfRecordsOfAnother) {
    const struct {
        const char* name;
        std::string text;
        unsigned bits;
        std::uint64_t depth;
    } cases[] = {
        {"every record of one byte", Words(1, 0, 1024) + kEnd, 8, 1024},
        {"every record of four bytes", Words(4, 0, 256) + kEnd, 32, 256},
        // Not a width the file was written with.
        {"one record of one byte", Words(1, 0, 1) + Words16(1, 512) + kEnd, 0, 0},
        {"records of one and of three bytes", Words(1, 0, 256) + Words(3, 256, 512) + kEnd, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        memory::Image read;
        const memory::Problems problems = memory::ReadIntelHex(c.text, kWindowShape, read);
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems[0].declaredBits, c.bits) << problems[0].what;
        EXPECT_EQ(problems[0].declaredDepth, c.depth);
    }
}

TEST(IntelHexReader, KeepsReadingAfterAProblem) {
    const std::string text = WrongChecksum(Words16(0, 100), 2) + Record(0, 6, {0, 0, 0, 0}) + Words16(100, 300) +
                             Words16(200, 201) + Words16(400, 512) + kEnd;
    memory::Image read;
    const memory::Problems problems = memory::ReadIntelHex(text, kWindowShape, read);
    ASSERT_EQ(problems.size(), 4u) << Describe(problems);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[0].what, "'" + RecordOn(WrongChecksum(Words16(0, 2), 2), 2) + "' has a wrong checksum");
    EXPECT_EQ(problems[1].line, 101);
    EXPECT_NE(problems[1].what.find("is of a record type other than"), std::string::npos) << problems[1].what;
    EXPECT_EQ(problems[2].line, 302);
    EXPECT_EQ(problems[2].what, "address 0xC8 given twice (first on line 202)");
    EXPECT_EQ(problems[3].line, 0);
    EXPECT_EQ(problems[3].what, "addresses 0x12C-0x18F never given");
    ASSERT_EQ(read.words.size(), 512u);
    EXPECT_EQ(read.words[99], 3u * 99);
    EXPECT_EQ(read.words[511], 3u * 511);
}

TEST(IntelHexReader, HostileInputsEndWithAShortList) {
    fixture::ExpectStoppedAtTheCap(memory::ReadIntelHex, {
        {"a wrong checksum on every other record", Repeat(":0200000000FF00\r\n" + Record(1, 0, {0, 0}), 100000)},
        {"lines of text between records", Repeat("x\n" + Record(0, 0, {0, 0}), 100000)},
        {"records of another type", Repeat(Record(0, 6, {0, 0, 0, 0}) + Record(1, 0, {0, 0}), 100000)},
        {"a record of a million digits, then faults",
         ":" + std::string(1000000, '0') + "\n" + Repeat("x\n" + Record(0, 0, {0, 0}), 1000)},
        {"words outside after every extended address", Repeat(Record(0, 4, {0xFF, 0xFF}) + Record(0, 0, {0, 0}) +
                                                                Record(0, 4, {0, 0}) + Record(0, 0, {0, 0}),
                                                            100000)},
    });
}

// Every cut of a good file is read within its bytes, and is a problem unless
// it keeps the end-of-file record whole.
TEST(IntelHexReader, EveryCutOfAGoodFileIsAProblem) {
    const std::string text =
        memory::FormatIntelHex("cut.bmp", fixture::WindowImage([](std::size_t a) { return a * 0x1111; }));
    const std::size_t endRecordWhole = text.size() - 2;
    for (std::size_t size = 0; size <= text.size(); ++size) {
        const std::string cut = text.substr(0, size);  // its own buffer, so that reading past it is caught
        memory::Image read;
        const auto problems = memory::ReadIntelHex(cut, kWindowShape, read);
        ASSERT_EQ(problems.empty(), size >= endRecordWhole) << size << "\n" << Describe(problems);
        for (const auto& p : problems) {
            ASSERT_TRUE(p.line >= 0 && p.line <= 513) << p.line;
            ASSERT_EQ(p.what.find('\n'), std::string::npos);
        }
    }
}

TEST(IntelHexWriter, PutsEachWordsBytesAtByteAddressesSixteenToARecord) {
    const struct {
        const char* name;
        unsigned bits;
        std::size_t bytes;
    } cases[] = {
        {"16-bit words, a short record last", 16, 2 * 9},
        {"12-bit words in two bytes", 12, 2 * 64},
        {"24-bit words in three bytes", 24, 3 * 32},
        {"32-bit words", 32, 4 * 4},
        // Past 65,536 bytes: an extended linear address record before each upper half but the first.
        {"8-bit words, deeper than 64 KiB", 8, 0x20010},
        {"no words", 16, 0},
    };
    for (const auto& c : cases) {
        for (const bool bigEndian : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (bigEndian ? ", big-endian" : ", little-endian"));
            const unsigned size = (c.bits + 7) / 8;
            std::vector<unsigned> bytes = SomeBytes(c.bytes);
            // Nothing above the words' width.
            for (std::size_t i = 0; i < bytes.size(); i += size) {
                bytes[i + (bigEndian ? 0 : size - 1)] &= 0xFFu >> (8 * size - c.bits);
            }
            const memory::Image image{c.bits, WordsOf(bytes, size, bigEndian)};
            const auto order = bigEndian ? memory::ByteOrder::kBigEndian : memory::ByteOrder::kLittleEndian;
            const std::string text = memory::FormatByteAddressedIntelHex(image, order);
            // As ByteRecords writes them, less the extended address record of 0 before the first.
            std::string expected = ByteRecords(bytes, 16) + kEnd;
            if (!bytes.empty()) expected.erase(0, Record(0, 4, {0, 0}).size());
            EXPECT_EQ(text, expected);
            memory::Image read;
            const memory::Problems problems = memory::ReadByteAddressedIntelHex(text, {c.bits, 1}, order, read);
            if (bytes.empty()) continue;
            EXPECT_TRUE(problems.empty()) << Describe(problems);
            EXPECT_EQ(read.words, image.words);
        }
    }
}

TEST(IntelHexReader, ReadsWordsOfAByteFromRecordsOfAnyLength) {
    const std::vector<unsigned> bytes = SomeBytes(2048);
    const std::vector<Word> words(bytes.begin(), bytes.end());
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"16 bytes a record", ByteRecords(bytes, 16) + kEnd},
        {"32 bytes a record", ByteRecords(bytes, 32) + kEnd},
        {"255 bytes a record", ByteRecords(bytes, 255) + kEnd},
        {"records of many lengths, in any order",
         ByteRecords({bytes.begin() + 1000, bytes.end()}, 7, 1000) +
             ByteRecords({bytes.begin(), bytes.begin() + 1000}, 200) + kEnd},
        // Where a program would start, which says nothing of the words.
        {"a start linear address", ByteRecords(bytes, 16) + Record(0, 5, {0x12, 0x34, 0x56, 0x78}) + kEnd},
        {"a start segment address", Record(0, 3, {0, 0, 0x12, 0x34}) + ByteRecords(bytes, 16) + kEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        memory::Image read;
        const memory::Problems problems = memory::ReadIntelHex(c.text, {8, 16}, read);
        EXPECT_TRUE(problems.empty()) << Describe(problems);
        EXPECT_EQ(read.words, words);
        // Read by byte address, in either byte order, the same words.
        for (const auto order : {memory::ByteOrder::kBigEndian, memory::ByteOrder::kLittleEndian}) {
            memory::Image byBytes;
            EXPECT_TRUE(memory::ReadByteAddressedIntelHex(c.text, {8, 16}, order, byBytes).empty());
            EXPECT_EQ(byBytes.words, words);
        }
    }
}

TEST(IntelHexReader, ReadsWiderWordsByByteAddress) {
    const std::vector<unsigned> bytes = SomeBytes(3 * 0x6000);
    const struct {
        const char* name;
        unsigned bits;
        std::string text;
        std::size_t words;
    } cases[] = {
        {"16-bit words, 16 bytes a record", 16, ByteRecords(bytes, 16) + kEnd, 3 * 0x3000},
        // A word's bytes in two records.
        {"16-bit words, 7 bytes a record", 16, ByteRecords(bytes, 7) + kEnd, 3 * 0x3000},
        {"24-bit words, past 64 KiB", 24, ByteRecords(bytes, 32) + kEnd, 0x6000},
        {"32-bit words", 32, ByteRecords({bytes.begin(), bytes.begin() + 4096}, 16) + kEnd, 1024},
    };
    for (const auto& c : cases) {
        for (const bool bigEndian : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (bigEndian ? ", big-endian" : ", little-endian"));
            const auto order = bigEndian ? memory::ByteOrder::kBigEndian : memory::ByteOrder::kLittleEndian;
            memory::Image read;
            const memory::Problems problems = memory::ReadByteAddressedIntelHex(c.text, {c.bits, 16}, order, read);
            EXPECT_TRUE(problems.empty()) << Describe(problems);
            const unsigned size = (c.bits + 7) / 8;
            EXPECT_EQ(read.words, WordsOf({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.words * size)},
                                          size, bigEndian));
        }
    }
}

TEST(IntelHexReader, TellsEachByteAddressedFilesProblemByItsByte) {
    std::vector<unsigned> bytes = SomeBytes(64);
    // Words of 12 bits.
    for (std::size_t i = 0; i < bytes.size(); i += 2) bytes[i] &= 0x0F;
    const std::vector<unsigned> first(bytes.begin(), bytes.begin() + 32);
    const std::vector<unsigned> last(bytes.begin() + 32, bytes.end());
    const auto upper = static_cast<unsigned>(2 * memory::kMaxDepth >> 16);
    const struct {
        const char* name;
        unsigned bits;
        std::string text;
        int line;
        std::string what;
    } cases[] = {
        // Line 1 is an extended linear address record.
        {"bytes given twice", 16, ByteRecords(bytes, 16) + Record(0x13, 0, {0, 0, 0}) + kEnd, 6,
         "addresses 0x13-0x15 given twice (first on line 3)"},
        {"the last byte never given", 16, ByteRecords({bytes.begin(), bytes.end() - 1}, 16) + kEnd, 0,
         "address 0x3F never given"},
        {"a gap of bytes", 16, ByteRecords(first, 16) + ByteRecords({last.begin() + 3, last.end()}, 16, 35) + kEnd, 0,
         "addresses 0x20-0x22 never given"},
        // 32 words of 16 bits is two glyphs of 16 words; 31 and a half are read as two, and told.
        {"a word's last byte missing", 16, ByteRecords({bytes.begin(), bytes.end() - 1}, 32) + kEnd, 0,
         "address 0x3F never given"},
        {"a word wider than its bits, on the line of its top byte", 12,
         ByteRecords(first, 16) + Record(0x20, 0, {0x10, 0x00}) + ByteRecords({last.begin() + 2, last.end()}, 16, 34) +
             kEnd,
         4, "'1000' is wider than 12 bits"},
        {"a byte past the deepest image", 16,
         Record(0, 4, {upper >> 8 & 0xFF, upper & 0xFF}) + Record(0, 0, {1}) + Record(0, 4, {0, 0}) +
             ByteRecords(bytes, 16) + kEnd,
         2, "address " + Hex(2 * memory::kMaxDepth) + " is outside 0x0-" + Hex(2 * memory::kMaxDepth - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        memory::Image read;
        const memory::Problems problems =
            memory::ReadByteAddressedIntelHex(c.text, {c.bits, 16}, memory::ByteOrder::kBigEndian, read);
        ASSERT_EQ(problems.size(), 1u) << Describe(problems);
        EXPECT_EQ(problems[0].line, c.line);
        EXPECT_EQ(problems[0].what, c.what);
        EXPECT_EQ(read.words.size(), 32u);
    }
}

TEST(IntelHexReader, SaysWhenRecordsReadAsWordsLookByteAddressed) {
    const std::vector<unsigned> bytes = SomeBytes(1024);
    const struct {
        const char* name;
        std::string text;
        bool byteAddresses;
    } cases[] = {
        {"16 bytes a record", ByteRecords(bytes, 16) + kEnd, true},
        {"32 bytes a record, past a gap", ByteRecords({bytes.begin(), bytes.begin() + 512}, 32) +
                                               ByteRecords({bytes.begin() + 512, bytes.end()}, 32, 4096) + kEnd,
         true},
        // A word a record, its addresses stepping by its bytes.
        {"2 bytes a record", ByteRecords(bytes, 2) + kEnd, true},
        // Written for words of a byte: a record a word.
        {"a byte a record", Words(1, 0, 1024) + kEnd, false},
        {"records that overlap as bytes", Window(WrongChecksum(Words16(0, 1), 1)), false},
        {"a record of 16 bytes alone", ByteRecords({bytes.begin(), bytes.begin() + 16}, 16) + kEnd, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        memory::Image read;
        const memory::Problems problems = memory::ReadIntelHex(c.text, kWindowShape, read);
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems[0].byteAddresses, c.byteAddresses) << Describe(problems);
        if (c.byteAddresses) {
            EXPECT_EQ(problems[0].what,
                      "the records look byte-addressed, each starting at or past the end of the one before");
        }
        const auto told = [](const memory::Problem& p) { return p.byteAddresses; };
        EXPECT_EQ(std::count_if(problems.begin(), problems.end(), told), c.byteAddresses ? 1 : 0);
    }
}

TEST(IntelHexContent, IsToldByALineOfARecordMarkAndHexDigits) {
    const struct {
        const char* text;
        bool looksLike;
    } cases[] = {
        {":00000001FF\r\n", true},
        {":0100000018E7", true},
        {"\xEF\xBB\xBF\r\n  :00000001ff   \r\n:00000001FF\r\n", true},
        // Damaged, but a record still: its reader tells what is wrong.
        {":0100000018E", true},
        {"", false},
        {" \r\n\t", false},
        {":00000001", false},
        {":00000001FF ; the end\r\n", false},
        {":00000001FG\r\n", false},
        {": 00000001FF\r\n", false},
        // GNU Unifont's fonts: a code point, then a colon.
        {"0041:0000000018242442427E424242420000\n", false},
        {"0020:00000000000000000000000000000000\r\n", false},
        {"-- font.bmp\r\n:00000001FF\r\n", false},
        {"WIDTH=16;\r\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(memory::LooksLikeIntelHex(c.text), c.looksLike) << c.text;
}

}  // namespace
