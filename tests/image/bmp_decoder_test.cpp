// BMP files are built here pixel by pixel from the format's layout, so that
// the decoder is checked against what a writer puts in a file.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "image/bmp_decoder.h"
#include "darkness.h"

namespace {

using fixture::Darkness;

using image::BmpLayout;
using TwoColours = BmpLayout::TwoColours;

// The colours a test picture is drawn in, one character each, with whether
// each is dark: chosen well clear of half brightness, even in 5-bit channels.
struct Colour {
    char key;
    unsigned red, green, blue, alpha;
    bool dark;
};
constexpr Colour kColours[] = {
    {'#', 0, 0, 0, 255, true},
    {'.', 255, 255, 255, 255, false},
    // Brightness 135 and 88: each turns into the other if red and blue change places.
    {'o', 255, 100, 0, 255, false},
    {'a', 0, 100, 255, 255, true},
    // Green alone is light, red alone dark.
    {'g', 0, 255, 0, 255, false},
    {'r', 255, 0, 0, 255, true},
    // Black over white paper: clear; at alpha 160, brightness 95; at alpha 96, 159.
    {'t', 0, 0, 0, 0, false},
    {'h', 0, 0, 0, 160, true},
    {'f', 0, 0, 0, 96, false},
};

const Colour& ColourOf(char key) {
    for (const Colour& colour : kColours) {
        if (colour.key == key) return colour;
    }
    throw std::invalid_argument(std::string("no colour '") + key + "'");
}

void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i, value >>= 8) out += static_cast<char>(value & 0xFF);
}

// `value` of 0..255 as the field of `mask` holds it.
std::uint32_t InField(unsigned value, std::uint32_t mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const std::uint64_t max = mask >> shift;
    return static_cast<std::uint32_t>((value * max + 127) / 255 << shift);
}

struct Masks {
    std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};

class Bmp {
public:
    explicit Bmp(int bits) : bits_(bits) {}
    Bmp& Header(std::uint32_t bytes) { return header_ = bytes, *this; }
    Bmp& TopDown() { return topDown_ = true, *this; }
    // The colour table, one key an entry, in table order.
    Bmp& Table(std::string keys) { return table_ = std::move(keys), *this; }
    Bmp& Fields(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha = 0) {
        return fields_ = {red, green, blue, alpha}, *this;
    }
    // Bytes between the colour table and the pixel data.
    Bmp& Gap(std::size_t bytes) { return gap_ = bytes, *this; }

    int bits() const { return bits_; }
    bool topDown() const { return topDown_; }

    // The file of `rows`, the top row first, one colour key a pixel. Sets
    // `pixelDataOffset` to where its pixel data start.
    std::string File(const std::vector<std::string>& rows, std::uint32_t& pixelDataOffset) const {
        const auto width = static_cast<std::uint32_t>(rows.at(0).size());
        const auto height = static_cast<std::uint32_t>(rows.size());
        const std::uint32_t stride = (width * static_cast<std::uint32_t>(bits_) + 31) / 32 * 4;
        const bool core = header_ == 12;
        const bool bitFields = fields_.red || fields_.green || fields_.blue;
        if (bitFields && fields_.alpha && header_ < 56) throw std::invalid_argument("no alpha mask in this header");
        const std::size_t tableEntries = core && bits_ <= 8 ? std::size_t{1} << bits_ : table_.size();
        const std::uint32_t coloursUsed = table_.size() < (std::size_t{1} << bits_) ? static_cast<std::uint32_t>(table_.size()) : 0;

        std::string info;
        Put(info, header_, 4);
        if (core) {
            Put(info, width, 2), Put(info, height, 2), Put(info, 1, 2), Put(info, static_cast<std::uint32_t>(bits_), 2);
        } else {
            Put(info, width, 4), Put(info, topDown_ ? 0u - height : height, 4);  // negative: top-down
            Put(info, 1, 2), Put(info, static_cast<std::uint32_t>(bits_), 2);
            Put(info, bitFields ? 3 : 0, 4), Put(info, stride * height, 4);
            Put(info, 2835, 4), Put(info, 2835, 4), Put(info, coloursUsed, 4), Put(info, 0, 4);
            if (header_ >= 52) Put(info, fields_.red, 4), Put(info, fields_.green, 4), Put(info, fields_.blue, 4);
            if (header_ >= 56) Put(info, fields_.alpha, 4);
            if (header_ >= 108) Put(info, 0x73524742, 4), info.append(48, '\0');  // sRGB, no end points or gamma
            if (header_ >= 124) info.append(16, '\0');
        }
        if (info.size() != header_) throw std::invalid_argument("no header of that size is built here");
        if (bitFields && header_ == 40) Put(info, fields_.red, 4), Put(info, fields_.green, 4), Put(info, fields_.blue, 4);

        for (std::size_t i = 0; i < tableEntries; ++i) {
            const Colour& colour = ColourOf(i < table_.size() ? table_[i] : '.');
            if (colour.alpha != 255) throw std::invalid_argument("a colour table has no alpha");
            Put(info, colour.blue, 1), Put(info, colour.green, 1), Put(info, colour.red, 1);
            if (!core) Put(info, 0, 1);
        }
        info.append(gap_, '\xEE');
        pixelDataOffset = static_cast<std::uint32_t>(14 + info.size());

        Masks masks = fields_;
        if (!bitFields && bits_ == 16) masks = {0x7C00, 0x03E0, 0x001F, 0};
        if (!bitFields && bits_ == 32) masks = {0xFF0000, 0xFF00, 0xFF, 0};
        std::string pixels;
        for (std::uint32_t i = 0; i < height; ++i) {
            const std::string& row = rows[topDown_ ? i : height - 1 - i];
            // Padded with 0xA5 rather than zeros, which a row read from the wrong place would show.
            const std::uint32_t used = bits_ <= 8 ? (width * static_cast<std::uint32_t>(bits_) + 7) / 8 : 0;
            std::string stored = std::string(used, '\0') + std::string(stride - used, '\xA5');
            std::string direct;
            for (std::uint32_t x = 0; x < width; ++x) {
                const Colour& colour = ColourOf(row.at(x));
                if (bits_ <= 8) {
                    const std::size_t index = table_.find(row[x]);
                    if (index == std::string::npos) throw std::invalid_argument("a pixel's colour is not in the table");
                    const std::uint32_t bit = x * static_cast<std::uint32_t>(bits_);
                    // The first pixel of a byte is in its highest bits.
                    stored[bit / 8] = static_cast<char>(static_cast<unsigned char>(stored[bit / 8]) |
                                                        index << (8 - static_cast<std::uint32_t>(bits_) - bit % 8));
                } else if (colour.alpha != 255 && !masks.alpha) {
                    throw std::invalid_argument("no alpha in this format");
                } else if (bits_ == 24) {
                    Put(direct, colour.blue, 1), Put(direct, colour.green, 1), Put(direct, colour.red, 1);
                } else {
                    Put(direct, InField(colour.red, masks.red) | InField(colour.green, masks.green) |
                                    InField(colour.blue, masks.blue) | InField(colour.alpha, masks.alpha),
                        bits_ / 8);
                }
            }
            if (bits_ > 8) stored.replace(0, direct.size(), direct);
            pixels += stored;
        }

        std::string file = "BM";
        Put(file, static_cast<std::uint32_t>(14 + info.size() + pixels.size()), 4);
        Put(file, 0, 4), Put(file, pixelDataOffset, 4);
        return file + info + pixels;
    }

    std::string File(const std::vector<std::string>& rows) const {
        std::uint32_t offset = 0;
        return File(rows, offset);
    }

private:
    int bits_;
    std::uint32_t header_ = 40;
    bool topDown_ = false;
    std::string table_;
    Masks fields_;
    std::size_t gap_ = 0;
};

// '#' where dark, '.' where not, a row a string.
std::vector<std::string> Darkness(const std::vector<std::string>& rows) {
    std::vector<std::string> darkness;
    for (const std::string& row : rows) {
        std::string marks;
        for (const char key : row) marks += ColourOf(key).dark ? '#' : '.';
        darkness.push_back(marks);
    }
    return darkness;
}

struct DecodeCase {
    const char* name;
    Bmp bmp;
    std::vector<std::string> rows;
    TwoColours colours;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class BmpDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(BmpDecode, GivesTheDrawnDarknessAndLayout) {
    const DecodeCase& c = GetParam();
    std::uint32_t offset = 0;
    const std::string file = c.bmp.File(c.rows, offset);
    image::Picture picture;
    BmpLayout layout;
    std::string whyNot;
    ASSERT_TRUE(image::DecodeBmp(file, picture, layout, whyNot)) << whyNot;
    ASSERT_EQ(picture.width(), static_cast<int>(c.rows[0].size()));
    ASSERT_EQ(picture.height(), static_cast<int>(c.rows.size()));
    EXPECT_EQ(Darkness(picture), Darkness(c.rows));
    // The bits past each row's last pixel too.
    EXPECT_TRUE(picture == fixture::PictureOf(Darkness(c.rows)));
    EXPECT_EQ(layout.pixelDataOffset, offset);
    EXPECT_EQ(layout.bitsPerPixel, c.bmp.bits());
    EXPECT_EQ(layout.topDown, c.bmp.topDown());
    EXPECT_EQ(layout.colours, c.colours);
}

// Pixels not side by side in a row of 10 find out the order of bits and bytes;
// rows that differ find out the row order and a stride without padding.
const std::vector<std::string> kTenByThree = {"#.##..#..#", ".#..##.##.", "##.#.#...#"};
const std::vector<std::string> kFiveByThree = {"#.oag", "r#..a", "ag#.o"};
const std::vector<std::string> kThreeByTwo = {"#oa", "gr."};

INSTANTIATE_TEST_SUITE_P(
    Files, BmpDecode,
    testing::Values(
        DecodeCase{"OneBitBottomUp", Bmp(1).Table("#."), kTenByThree, TwoColours::BlackFirst},
        DecodeCase{"OneBitTopDownWhiteFirstAfterAGap", Bmp(1).Table(".#").TopDown().Gap(6), kTenByThree,
                   TwoColours::WhiteFirst},
        // Six entries of 16: the table ends where the colours used say.
        DecodeCase{"FourBitHighNibbleFirst", Bmp(4).Table(".og#ar"), kFiveByThree, TwoColours::Other},
        DecodeCase{"EightBit", Bmp(8).Table("a#.org"), kThreeByTwo, TwoColours::Other},
        DecodeCase{"TwentyFourBitPadded", Bmp(24), kThreeByTwo, TwoColours::Other},
        DecodeCase{"TwentyFourBitTopDown", Bmp(24).TopDown(), kThreeByTwo, TwoColours::Other},
        DecodeCase{"SixteenBitFiveFiveFive", Bmp(16), kThreeByTwo, TwoColours::Other},
        DecodeCase{"SixteenBitFiveSixFiveAfterTheInfoHeader", Bmp(16).Fields(0xF800, 0x07E0, 0x001F), kThreeByTwo,
                   TwoColours::Other},
        // No alpha mask: every pixel opaque.
        DecodeCase{"SixteenBitFiveSixFiveInAV4Header", Bmp(16).Header(108).Fields(0xF800, 0x07E0, 0x001F),
                   kThreeByTwo, TwoColours::Other},
        // The fourth byte, left 0, is no alpha.
        DecodeCase{"ThirtyTwoBitWithoutFields", Bmp(32), kThreeByTwo, TwoColours::Other},
        DecodeCase{"ThirtyTwoBitAlphaMaskInAV5Header", Bmp(32).Header(124).Fields(0xFF0000, 0xFF00, 0xFF, 0xFF000000),
                   {"#tha", "fgr."}, TwoColours::Other},
        DecodeCase{"ThirtyTwoBitRgbaMasksInA56ByteHeader",
                   Bmp(32).Header(56).Fields(0xFF000000, 0xFF0000, 0xFF00, 0xFF), {"t#o", "ahf"}, TwoColours::Other},
        DecodeCase{"CoreHeaderThreeByteEntries", Bmp(4).Header(12).Table("#.oagr"), kFiveByThree,
                   TwoColours::BlackFirst},
        DecodeCase{"CoreHeaderOneBit", Bmp(1).Header(12).Table(".#"), kTenByThree, TwoColours::WhiteFirst}),
    [](const auto& test) { return std::string(test.param.name); });

std::string Patched(std::string file, std::size_t at, std::uint32_t value, int bytes = 4) {
    std::string field;
    Put(field, value, bytes);
    return file.replace(at, field.size(), field);
}

// 3 x 2 pixels, a colour table of 2 entries: 70 bytes, pixel data at 62.
std::string EightBit() { return Bmp(8).Table("#.").File({"#.#", ".#."}); }

struct RefusalCase {
    const char* name;
    std::string (*file)();
    const char* reason;  // a part of it
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class BmpRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(BmpRefusal, SaysWhyOnOneLine) {
    image::Picture picture;
    BmpLayout layout;
    std::string whyNot;
    EXPECT_FALSE(image::DecodeBmp(GetParam().file(), picture, layout, whyNot));
    EXPECT_PRED_FORMAT2(testing::IsSubstring, GetParam().reason, whyNot);
    EXPECT_EQ(whyNot.find('\n'), std::string::npos) << whyNot;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BmpRefusal,
    testing::Values(
        RefusalCase{"NotBm", [] { return Patched(EightBit(), 0, 'B' | 'A' << 8, 2); },
                    "not a BMP: it does not start with BM"},
        RefusalCase{"TooShortForTheHeaders", [] { return EightBit().substr(0, 17); },
                    "truncated: 17 bytes, too few for a BMP's headers"},
        RefusalCase{"UnknownHeaderSize", [] { return Patched(EightBit(), 14, 64); },
                    "an information header of 64 bytes is not one that is read"},
        RefusalCase{"EndsInsideTheInformationHeader", [] { return EightBit().substr(0, 53); },
                    "truncated: the file ends inside its information header"},
        RefusalCase{"EndsInsideTheBitFields",
                    [] { return Bmp(16).Fields(0xF800, 0x07E0, 0x001F).File({"#."}).substr(0, 60); },
                    "truncated: the file ends inside its bit fields"},
        RefusalCase{"TwoBitsPerPixel", [] { return Patched(EightBit(), 28, 2, 2); }, "2 bits per pixel are not read"},
        RefusalCase{"Rle8", [] { return Patched(EightBit(), 30, 1); }, "RLE8 compression is not read"},
        RefusalCase{"BitFieldsWithEightBits", [] { return Patched(EightBit(), 30, 3); },
                    "bit fields with 8 bits per pixel are not read"},
        RefusalCase{"WidthZero", [] { return Patched(EightBit(), 18, 0); }, "a picture of 0 x 2 pixels"},
        RefusalCase{"HeightZero", [] { return Patched(EightBit(), 22, 0); }, "a picture of 3 x 0 pixels"},
        RefusalCase{"MostNegativeWidth", [] { return Patched(EightBit(), 18, 0x80000000); },
                    "a picture of -2147483648 x 2 pixels"},
        // Top-down, with more rows than an int holds.
        RefusalCase{"MostNegativeHeight", [] { return Patched(EightBit(), 22, 0x80000000); },
                    "a picture of 3 x 2147483648 pixels is larger than the 536870912 pixels that are read"},
        RefusalCase{"OneColumnOfPixelsTooMany", [] { return Patched(Patched(EightBit(), 18, 16385), 22, 32768); },
                    "a picture of 16385 x 32768 pixels is larger than the 536870912 pixels that are read"},
        // Refused from the header alone: nothing of 2^62 pixels is allocated.
        RefusalCase{"LargestSizes", [] { return Patched(Patched(EightBit(), 18, 0x7FFFFFFF), 22, 0x7FFFFFFF); },
                    "a picture of 2147483647 x 2147483647 pixels is larger than"},
        RefusalCase{"AtThePixelLimitTheDataAreMissing",
                    [] { return Patched(Patched(EightBit(), 18, 16384), 22, 32768); },
                    "truncated: the pixel data end at byte 536870974, past the file's 70 bytes"},
        RefusalCase{"ColourTablePastTheEnd", [] { return EightBit().substr(0, 58); },
                    "truncated: the file ends inside its colour table"},
        RefusalCase{"PixelPastAShortColourTable", [] { return Patched(EightBit(), 46, 1); },
                    "pixel (1, 0) has colour 1, past the colour table's 1 entries"},
        // The headers are never read as pixels.
        RefusalCase{"PixelDataOffsetZero", [] { return Patched(EightBit(), 10, 0); },
                    "the pixel data are said to start at byte 0, inside the headers and colour table, which end at "
                    "byte 62"},
        RefusalCase{"PixelDataOffsetInsideTheInformationHeader", [] { return Patched(EightBit(), 10, 30); },
                    "start at byte 30, inside the headers and colour table, which end at byte 62"},
        RefusalCase{"PixelDataOffsetInsideTheColourTable", [] { return Patched(EightBit(), 10, 58); },
                    "start at byte 58, inside the headers and colour table, which end at byte 62"},
        RefusalCase{"PixelDataOffsetInsideTheBitFields",
                    [] { return Patched(Bmp(16).Fields(0xF800, 0x07E0, 0x001F).File({"#."}), 10, 60); },
                    "start at byte 60, inside the headers and colour table, which end at byte 66"},
        RefusalCase{"PixelDataPastTheEnd", [] { return EightBit().substr(0, 69); },
                    "truncated: the pixel data end at byte 70, past the file's 69 bytes"},
        RefusalCase{"PixelDataOffsetNearFourGibibytes", [] { return Patched(EightBit(), 10, 0xFFFFFFF8); },
                    "truncated: the pixel data end at byte 4294967296, past the file's 70 bytes"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
