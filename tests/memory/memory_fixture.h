#pragma once
// What the memory-file tests share: texts built of repeated lines, images
// built from a rule or drawn as glyphs, and problems listed so that a failure
// shows them.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "memory/annotation.h"
#include "memory/coe.h"
#include "memory/image.h"
#include "memory/mif_reader.h"
#include "memory/mif_writer.h"
#include "memory/problem.h"
#include "memory/readmemh.h"

namespace fixture {

inline std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

inline std::string Describe(const memory::Problems& problems) {
    std::string text;
    for (const auto& p : problems) text += "\n  " + std::to_string(p.line) + ": " + p.what;
    return text;
}

// `depth` words of `bits` bits, the one at address a being wordAt(a) cut to fit.
template <typename WordAt>
memory::Image RuleImage(unsigned bits, std::size_t depth, WordAt wordAt) {
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    memory::Image image{bits, {}};
    for (std::size_t a = 0; a < depth; ++a) image.words.push_back(static_cast<memory::Word>(wordAt(a) & mask));
    return image;
}

// The window program's image: 512 words of 16 bits.
template <typename WordAt>
memory::Image WindowImage(WordAt wordAt) {
    return RuleImage(16, 512, wordAt);
}

inline const memory::Shape kWindowShape{16, 512};

// Two glyphs of four 8-bit words, bit 0 of each word drawn leftmost:
// "...##..." "..#..#.." ".#....#." "#......#", then "#......." three times and "####....".
inline const memory::Image kTwoGlyphs{8, {0x18, 0x24, 0x42, 0x81, 0x01, 0x01, 0x01, 0x0F}};

// A file held to a shape by a reader: read whole, or told its one problem at
// its line; either way read to `depth` words, the last being `last`.
struct ShapeCase {
    const char* name;
    memory::Shape shape;
    std::string text;
    int line;
    const char* what;  // empty for a file read whole
    std::size_t depth;
    memory::Word last;  // a value told as wrong is kept as 0
};

using Reader = memory::Problems (*)(std::string_view, const memory::Shape&, memory::Image&);

// The formats whose files have comments, with their comment mark and line end.
struct CommentedFormat {
    const char* name;
    std::string (*write)(const std::string&, const memory::Image&, const memory::Annotation&);
    Reader read;
    std::string mark, lineEnd;
};

inline const CommentedFormat kCommentedFormats[] = {
    {"MIF", memory::FormatMif, memory::ReadMif, "--", "\r\n"},
    {"COE", memory::FormatCoe, memory::ReadCoe, ";", "\n"},
    {"$readmemh", memory::FormatReadmemh, memory::ReadReadmemh, "//", "\n"},
    {"$readmemb", memory::FormatReadmemb, memory::ReadReadmemb, "//", "\n"},
};

inline void ExpectHeldToShape(Reader read, const std::vector<ShapeCase>& cases) {
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        memory::Image image;
        const memory::Problems problems = read(c.text, c.shape, image);
        EXPECT_EQ(image.bits, c.shape.bits);
        ASSERT_EQ(image.words.size(), c.depth);
        EXPECT_EQ(image.words.back(), c.last);
        if (*c.what == '\0') {
            EXPECT_TRUE(problems.empty()) << Describe(problems);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << Describe(problems);
        EXPECT_EQ(problems[0].line, c.line);
        EXPECT_EQ(problems[0].what, c.what);
    }
}

// A file of endless faults, told in a short list that stops at the cap, each
// problem a line of a sane length.
struct HostileCase {
    const char* name;
    std::string text;
};

inline void ExpectStoppedAtTheCap(Reader read, const std::vector<HostileCase>& cases) {
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        memory::Image image;
        const memory::Problems problems = read(c.text, kWindowShape, image);
        ASSERT_EQ(problems.size(), memory::kMaxProblems + 1) << Describe(problems);
        EXPECT_EQ(problems.back().what, "stopped after 50 problems");
        for (const auto& p : problems) EXPECT_LT(p.what.size(), 200u) << p.what;
    }
}

}  // namespace fixture
