#include "image/bmp_decoder.h"

#include <vector>

namespace image {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;

enum Compression : std::uint32_t { kUncompressed = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kJpeg = 4, kPng = 5 };

std::uint32_t Stored(std::string_view file, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(file[at + static_cast<std::size_t>(i)]);
    return v;
}

long long Signed(std::string_view file, std::size_t at) { return static_cast<std::int32_t>(Stored(file, at, 4)); }

bool Fail(std::string& whyNot, std::string reason) {
    whyNot = std::move(reason);
    return false;
}

std::string Count(long long n, const char* unit) { return std::to_string(n) + " " + unit; }

// One colour of a direct pixel, by its mask, scaled to 0..255.
class Channel {
public:
    explicit Channel(std::uint32_t mask = 0) : mask_(mask) {
        if (!mask) return;
        while (!(mask & 1)) mask >>= 1, ++shift_;
        max_ = mask;
    }
    bool Present() const { return mask_ != 0; }
    unsigned Value(std::uint32_t pixel) const {
        return mask_ ? static_cast<unsigned>(((pixel & mask_) >> shift_) * 255ULL / max_) : 0;
    }

private:
    std::uint32_t mask_;
    int shift_ = 0;
    std::uint32_t max_ = 1;
};

std::string CompressionName(std::uint32_t compression) {
    switch (compression) {
        case kRle8: return "RLE8 compression";
        case kRle4: return "RLE4 compression";
        case kJpeg: return "a JPEG inside a BMP";
        case kPng: return "a PNG inside a BMP";
        default: return "compression type " + std::to_string(compression);
    }
}

}  // namespace

bool DecodeBmp(std::string_view file, Picture& picture, BmpLayout& layout, std::string& whyNot) {
    const std::size_t size = file.size();
    if (size < 2 || file[0] != 'B' || file[1] != 'M') return Fail(whyNot, "not a BMP: it does not start with BM");
    if (size < kFileHeaderSize + 4) {
        return Fail(whyNot, "truncated: " + Count(static_cast<long long>(size), "bytes") + ", too few for a BMP's headers");
    }
    const std::size_t headerSize = Stored(file, 14, 4);
    if (headerSize != kCoreHeaderSize && headerSize != kInfoHeaderSize && headerSize != 52 && headerSize != 56 &&
        headerSize != 108 && headerSize != 124) {
        return Fail(whyNot, "an information header of " + Count(static_cast<long long>(headerSize), "bytes") +
                                " is not one that is read (12, 40, 52, 56, 108 or 124 are)");
    }
    if (size < kFileHeaderSize + headerSize) return Fail(whyNot, "truncated: the file ends inside its information header");

    const bool core = headerSize == kCoreHeaderSize;
    // The core header's sizes are unsigned 16-bit; later ones are signed, a
    // negative height meaning rows stored from the top.
    const long long width = core ? Stored(file, 18, 2) : Signed(file, 18);
    const long long height = core ? Stored(file, 20, 2) : Signed(file, 22);
    const unsigned bitsPerPixel = Stored(file, core ? 24 : 28, 2);
    const std::uint32_t compression = core ? kUncompressed : Stored(file, 30, 4);
    const std::uint32_t coloursUsed = core ? 0 : Stored(file, 46, 4);
    const long long rows = height < 0 ? -height : height;

    if (width <= 0 || height == 0) {
        return Fail(whyNot, "the header gives a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    }
    if (width * rows > kMaxPixels) {
        return Fail(whyNot, TooManyPixels(width, rows));
    }
    switch (bitsPerPixel) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default:
            return Fail(whyNot, Count(bitsPerPixel, "bits per pixel") + " are not read (1, 4, 8, 16, 24 and 32 are)");
    }
    const bool direct = bitsPerPixel == 16 || bitsPerPixel == 32;
    if (compression == kBitFields && !direct) {
        return Fail(whyNot, "bit fields with " + Count(bitsPerPixel, "bits per pixel") + " are not read");
    }
    if (compression != kBitFields && compression != kUncompressed) {
        return Fail(whyNot, CompressionName(compression) + " is not read; save the picture uncompressed");
    }

    std::size_t tableAt = kFileHeaderSize + headerSize;
    Channel red, green, blue, alpha;
    if (compression == kBitFields) {
        // The masks follow a 40-byte header, and are part of the later ones.
        if (headerSize == kInfoHeaderSize) tableAt += 12;
        if (size < kFileHeaderSize + kInfoHeaderSize + 12) return Fail(whyNot, "truncated: the file ends inside its bit fields");
        red = Channel(Stored(file, 54, 4)), green = Channel(Stored(file, 58, 4)), blue = Channel(Stored(file, 62, 4));
        if (headerSize >= 56) alpha = Channel(Stored(file, 66, 4));
    } else if (bitsPerPixel == 16) {
        red = Channel(0x7C00), green = Channel(0x03E0), blue = Channel(0x001F);
    } else if (bitsPerPixel == 32) {
        red = Channel(0xFF0000), green = Channel(0xFF00), blue = Channel(0xFF);
    }

    std::vector<std::uint8_t> darkColour;
    std::size_t headersEnd = tableAt;
    if (bitsPerPixel <= 8) {
        const std::uint32_t entries = 1u << bitsPerPixel;
        const std::size_t count = coloursUsed == 0 || coloursUsed > entries ? entries : coloursUsed;
        const std::size_t entrySize = core ? 3 : 4;
        headersEnd = tableAt + count * entrySize;
        if (headersEnd > size) return Fail(whyNot, "truncated: the file ends inside its colour table");
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = tableAt + i * entrySize;
            darkColour.push_back(IsDark(Stored(file, at + 2, 1), Stored(file, at + 1, 1), Stored(file, at, 1)));
        }
    }
    layout.colours = BmpLayout::TwoColours::Other;
    if (darkColour.size() >= 2 && darkColour[0] != darkColour[1]) {
        layout.colours = darkColour[0] ? BmpLayout::TwoColours::BlackFirst : BmpLayout::TwoColours::WhiteFirst;
    }

    const std::uint32_t offset = Stored(file, 10, 4);
    // Where the pixels would overlap the headers, no reading of them is sound.
    if (offset < headersEnd) {
        return Fail(whyNot, "the pixel data are said to start at byte " + std::to_string(offset) +
                                ", inside the headers and colour table, which end at byte " +
                                std::to_string(headersEnd));
    }
    const long long stride = (width * bitsPerPixel + 31) / 32 * 4;
    const long long end = offset + stride * rows;
    if (end > static_cast<long long>(size)) {
        return Fail(whyNot, "truncated: the pixel data end at byte " + std::to_string(end) + ", past the file's " +
                                Count(static_cast<long long>(size), "bytes"));
    }

    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(rows);
    picture.dark.assign(static_cast<std::size_t>(width * rows), 0);
    const auto* data = reinterpret_cast<const unsigned char*>(file.data());
    std::size_t pixel = 0;
    for (long long y = 0; y < rows; ++y) {
        const unsigned char* row = data + offset + stride * (height < 0 ? y : rows - 1 - y);
        for (long long x = 0; x < width; ++x, ++pixel) {
            bool dark;
            if (bitsPerPixel <= 8) {
                const long long bit = x * bitsPerPixel;
                const unsigned index = (row[bit / 8] >> (8 - bitsPerPixel - bit % 8)) & ((1u << bitsPerPixel) - 1);
                if (index >= darkColour.size()) {
                    return Fail(whyNot, "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") has colour " +
                                            std::to_string(index) + ", past the colour table's " +
                                            Count(static_cast<long long>(darkColour.size()), "entries"));
                }
                dark = darkColour[index];
            } else if (bitsPerPixel == 24) {
                dark = IsDark(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            } else {
                const unsigned char* at = row + x * (bitsPerPixel / 8);
                std::uint32_t value = 0;
                for (int i = static_cast<int>(bitsPerPixel / 8) - 1; i >= 0; --i) value = (value << 8) | at[i];
                dark = IsDark(red.Value(value), green.Value(value), blue.Value(value), alpha.Present() ? alpha.Value(value) : 255);
            }
            picture.dark[pixel] = dark;
        }
    }
    layout.pixelDataOffset = offset;
    layout.bitsPerPixel = static_cast<int>(bitsPerPixel);
    layout.topDown = height < 0;
    return true;
}

}  // namespace image
