// Codes as --chars lists them, and as warnings name them.

#include "cli/code_ranges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies each range into a std::pair, whose built-in equality lets EXPECT_EQ compare a whole
// result with a literal table.
std::vector<std::pair<fonts::Code, fonts::Code>> Pairs(const std::vector<cli::CodeRange>& ranges) {
    std::vector<std::pair<fonts::Code, fonts::Code>> pairs;
    for (const cli::CodeRange& r : ranges) pairs.push_back({r.first, r.last});
    return pairs;
}

// Ranges come back as written, neither sorted nor merged: in the fourth case 65 stays although it
// repeats 0x41.
TEST(CodeRanges, ListsRangesInTheirOrderInDecimalOrHex) {
    const struct {
        const char* text;
        std::vector<std::pair<fonts::Code, fonts::Code>> ranges;
    } cases[] = {
        {"0x20-0x7E", {{0x20, 0x7E}}},
        {"0-127,160-255", {{0, 127}, {160, 255}}},
        {"U+3040-U+30FF", {{0x3040, 0x30FF}}},
        {"u+41,0X42-66,65", {{0x41, 0x41}, {0x42, 66}, {65, 65}}},
        {"0xFFFFFFFF", {{0xFFFFFFFF, 0xFFFFFFFF}}},
    };
    for (const auto& c : cases) {
        std::string whyNot;
        // The limit counts codes, not their values, so 0xFFFFFFFF passes as a single code.
        const auto ranges = cli::ParseCodeRanges(c.text, 1000, whyNot);
        // ASSERT, not EXPECT: the next check dereferences the result, which must hold a value.
        ASSERT_TRUE(ranges) << c.text << ": " << whyNot;
        EXPECT_EQ(Pairs(*ranges), c.ranges) << c.text;
    }
}

// 4294967296 is 2^32, one past the largest accepted code; 0-999 uses up the limit of 1000, so one
// more code breaks it.
TEST(CodeRanges, RefusesAnythingElseSayingWhy) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"", "'' is no code"},
        {"0x", "'0x' is no code"},
        {"1,,2", "'' is no code"},
        {"0x1G", "'0x1G' is no code"},
        {"A", "'A' is no code"},
        {"4294967296", "'4294967296' is no code"},
        {"5-", "'' is no code"},
        {"1-2-3", "'2-3' is no code"},
        {"0x7E-0x20", "the range 0x7E-0x20 runs backwards"},
        {"0-999,1000", "more codes than the 1000 glyphs"},
    };
    for (const auto& c : cases) {
        std::string whyNot;
        EXPECT_FALSE(cli::ParseCodeRanges(c.text, 1000, whyNot)) << c.text;
        EXPECT_NE(whyNot.find(c.says), std::string::npos) << c.text << ": " << whyNot;
    }
}

TEST(CodeRanges, NameCodesAsAscendingRangesAndCountThoseLeftOut) {
    // The input is sorted, the second 0x80 dropped, and the neighbours 0x80 and 0x81 joined.
    EXPECT_EQ(cli::DescribeCodes({0x9F, 0x80, 0xAD, 0x81, 0x80}), "0x80-0x81, 0x9F, 0xAD");
    EXPECT_EQ(cli::DescribeCodes({0x3042, 5}), "0x05, 0x3042");
    std::vector<fonts::Code> scattered;
    // Twenty even codes, no two adjacent, so none join: eight are named and twelve counted.
    for (fonts::Code code = 0; code < 40; code += 2) scattered.push_back(code);
    EXPECT_EQ(cli::DescribeCodes(scattered),
              "0x00, 0x02, 0x04, 0x06, 0x08, 0x0A, 0x0C, 0x0E and 12 more codes");
}

}  // namespace
