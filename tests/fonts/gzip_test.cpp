// gzip members made by Python's gzip module, inflated whole or refused.

#include "fonts/gzip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// gzip.compress(b"font", mtime=0), b"s", and 1000 zero bytes.
const std::string kFont("\x1F\x8B\x08\x00\x00\x00\x00\x00\x02\x03\x4B\xCB\xCF\x2B\x01\x00\xD2\x08\x94\xD0\x04\x00\x00\x00",
                        24);
const std::string kS("\x1F\x8B\x08\x00\x00\x00\x00\x00\x02\x03\x2B\x06\x00\x0B\xCF\x0E\x1B\x01\x00\x00\x00", 21);
const std::string kZeros("\x1F\x8B\x08\x00\x00\x00\x00\x00\x02\x03\x63\x60\x18\x05\xA3\x60\x14\x0C\x77\x00\x00\x80"
                         "\x17\x0B\x06\xE8\x03\x00\x00",
                         29);

TEST(Gzip, InflatesEveryMemberInTurn) {
    std::string inflated, whyNot;
    ASSERT_TRUE(fonts::Gunzip(kFont, 100, inflated, whyNot)) << whyNot;
    EXPECT_EQ(inflated, "font");
    ASSERT_TRUE(fonts::Gunzip(kFont + kS, 100, inflated, whyNot)) << whyNot;
    EXPECT_EQ(inflated, "fonts");
    ASSERT_TRUE(fonts::Gunzip(kZeros, 1000, inflated, whyNot)) << whyNot;
    EXPECT_EQ(inflated, std::string(1000, '\0'));
}

TEST(Gzip, RefusesWhatIsDamagedCutShortFollowedOrTooLarge) {
    std::string crc = kFont;
    crc[crc.size() - 5] ^= 1;
    const struct {
        const char* name;
        std::string file;
        const char* says;
    } cases[] = {
        {"cut short", kFont.substr(0, 20), "cut short"},
        {"followed", kFont + "xyz", "3 bytes past the end of its compressed data"},
        {"damaged", crc, "damaged compressed data"},
        {"one byte more than the most", kZeros, "inflates to more than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string inflated, whyNot;
        EXPECT_FALSE(fonts::Gunzip(c.file, 999, inflated, whyNot));
        EXPECT_NE(whyNot.find(c.says), std::string::npos) << whyNot;
    }
    EXPECT_TRUE(fonts::IsGzip(kS));
    EXPECT_FALSE(fonts::IsGzip("\x1F"));
}

}  // namespace
