// Headers built here field by field from the format's layout, whole, cut short
// or of sizes that are not read, against what the header read says is present.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "image/bmp_header.h"

namespace {

std::string Le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i, value >>= 8) out += static_cast<char>(value & 0xFF);
    return out;
}

// "BM", a file size, the reserved bytes and the pixel data offset.
std::string FileHeader(std::uint32_t pixelDataOffset) { return "BM" + Le(9999, 4) + Le(0, 4) + Le(pixelDataOffset, 4); }

// A 40-byte information header, or a later one of `size` bytes with masks of
// 5-6-5 bits and, from 56 bytes on, an alpha mask.
std::string InfoHeader(std::uint32_t size, std::int32_t width, std::int32_t height, std::uint16_t bits,
                       std::uint32_t compression, std::uint32_t coloursUsed) {
    std::string header = Le(size, 4) + Le(static_cast<std::uint32_t>(width), 4) +
                         Le(static_cast<std::uint32_t>(height), 4) + Le(1, 2) + Le(bits, 2) + Le(compression, 4) +
                         Le(0, 4) + Le(2835, 4) + Le(2835, 4) + Le(coloursUsed, 4) + Le(0, 4);
    if (size >= 52) header += Le(0xF800, 4) + Le(0x07E0, 4) + Le(0x001F, 4);
    if (size >= 56) header += Le(0xFF000000, 4);
    header.resize(size, '\0');
    return header;
}

// Missing fields as "-".
template <typename T>
std::string Shown(const std::optional<T>& field) {
    return field ? std::to_string(*field) : "-";
}

std::string Described(const image::BmpHeader& h) {
    std::string masks = "-";
    if (h.bitFields) {
        masks = std::to_string(h.bitFields->red) + "/" + std::to_string(h.bitFields->green) + "/" +
                std::to_string(h.bitFields->blue) + "/" + Shown(h.bitFields->alpha);
    }
    return std::string(h.startsWithBm ? "BM" : "not BM") + " offset " + Shown(h.pixelDataOffset) + " size " +
           Shown(h.infoHeaderSize) + (h.infoHeaderWhole ? " whole" : " cut") + " | " + Shown(h.width) + " x " +
           Shown(h.height) + " planes " + Shown(h.planes) + " bits " + Shown(h.bitsPerPixel) + " compression " +
           Shown(h.compression) + " used " + Shown(h.coloursUsed) + " masks " + masks + " table at " +
           Shown(h.colourTableAt);
}

struct HeaderCase {
    const char* name;
    std::string (*file)();
    const char* read;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class BmpHeaderRead : public testing::TestWithParam<HeaderCase> {};

TEST_P(BmpHeaderRead, GivesTheFieldsTheFileHolds) {
    EXPECT_EQ(Described(image::ReadBmpHeader(GetParam().file())), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BmpHeaderRead,
    testing::Values(
        HeaderCase{"Empty", [] { return std::string(); },
                   "not BM offset - size - cut | - x - planes - bits - compression - used - masks - table at -"},
        HeaderCase{"EndsInsideThePixelDataOffset", [] { return FileHeader(62).substr(0, 13); },
                   "BM offset - size - cut | - x - planes - bits - compression - used - masks - table at -"},
        // The window program's strip cut at 20 bytes: its size is known, its width is not.
        HeaderCase{"EndsInsideTheWidth",
                   [] { return (FileHeader(62) + InfoHeader(40, 512, 16, 1, 0, 0)).substr(0, 20); },
                   "BM offset 62 size 40 cut | - x - planes - bits - compression - used - masks - table at 54"},
        // Unsigned 16-bit sizes; no compression or colour count.
        HeaderCase{"CoreHeader",
                   [] { return FileHeader(74) + Le(12, 4) + Le(40000, 2) + Le(3, 2) + Le(1, 2) + Le(4, 2); },
                   "BM offset 74 size 12 whole | 40000 x 3 planes 1 bits 4 compression - used - masks - table at 26"},
        HeaderCase{"TopDownWithTwoColours", [] { return FileHeader(62) + InfoHeader(40, 512, -16, 1, 0, 2); },
                   "BM offset 62 size 40 whole | 512 x -16 planes 1 bits 1 compression 0 used 2 masks - table at 54"},
        HeaderCase{"MasksAfterA40ByteHeader",
                   [] {
                       return FileHeader(66) + InfoHeader(40, 2, 1, 16, 3, 0) + Le(0xF800, 4) + Le(0x07E0, 4) +
                              Le(0x001F, 4);
                   },
                   "BM offset 66 size 40 whole | 2 x 1 planes 1 bits 16 compression 3 used 0 masks 63488/2016/31/- "
                   "table at 66"},
        HeaderCase{"EndsInsideTheMasksAfterA40ByteHeader",
                   [] { return FileHeader(66) + InfoHeader(40, 2, 1, 16, 3, 0) + Le(0xF800, 4) + Le(0x07E0, 4); },
                   "BM offset 66 size 40 whole | 2 x 1 planes 1 bits 16 compression 3 used 0 masks - table at 66"},
        HeaderCase{"MasksInA52ByteHeader", [] { return FileHeader(66) + InfoHeader(52, 2, 1, 16, 3, 0); },
                   "BM offset 66 size 52 whole | 2 x 1 planes 1 bits 16 compression 3 used 0 masks 63488/2016/31/- "
                   "table at 66"},
        // Part of the header whatever the compression.
        HeaderCase{"MasksInAV4HeaderWithoutBitFields",
                   [] { return FileHeader(130) + InfoHeader(108, 512, 16, 1, 0, 2); },
                   "BM offset 130 size 108 whole | 512 x 16 planes 1 bits 1 compression 0 used 2 masks "
                   "63488/2016/31/4278190080 table at 122"},
        HeaderCase{"EndsInsideAV4Header",
                   [] { return (FileHeader(130) + InfoHeader(108, 512, 16, 1, 0, 2)).substr(0, 62); },
                   "BM offset 130 size 108 cut | 512 x 16 planes 1 bits 1 compression 0 used 2 masks - table at 122"},
        // The first 40 bytes of an OS/2 header of 64 look like a Windows one, but are not read as one.
        HeaderCase{"SizeNotRead", [] { return FileHeader(62) + InfoHeader(64, 512, 16, 1, 0, 2); },
                   "BM offset 62 size 64 whole | - x - planes - bits - compression - used - masks - table at -"},
        HeaderCase{"NotBmStillRead",
                   [] { return "XX" + (FileHeader(62) + InfoHeader(40, 8, 8, 1, 0, 0)).substr(2); },
                   "not BM offset 62 size 40 whole | 8 x 8 planes 1 bits 1 compression 0 used 0 masks - table at 54"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
