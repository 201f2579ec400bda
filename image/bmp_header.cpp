#include "image/bmp_header.h"

namespace image {

namespace {

constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::size_t kInfoHeaderAt = kBmpFileHeaderBytes;
constexpr std::size_t kBitFieldsBytes = 12;

// Little-endian fields of a file that may end before any of them.
class Fields {
public:
    explicit Fields(std::string_view file) : file_(file) {}

    template <typename T>
    std::optional<T> Unsigned(std::size_t at) const {
        if (file_.size() < at + sizeof(T)) return std::nullopt;
        T value = 0;
        for (std::size_t i = sizeof(T); i-- > 0;) {
            value = static_cast<T>(value << 8 | static_cast<unsigned char>(file_[at + i]));
        }
        return value;
    }

    std::optional<long long> Signed32(std::size_t at) const {
        const auto stored = Unsigned<std::uint32_t>(at);
        if (!stored) return std::nullopt;
        return static_cast<std::int32_t>(*stored);
    }

private:
    std::string_view file_;
};

// The core header's sizes are unsigned 16-bit.
void ReadCoreHeader(const Fields& fields, BmpHeader& header) {
    header.width = fields.Unsigned<std::uint16_t>(18);
    header.height = fields.Unsigned<std::uint16_t>(20);
    header.planes = fields.Unsigned<std::uint16_t>(22);
    header.bitsPerPixel = fields.Unsigned<std::uint16_t>(24);
    header.colourTableAt = kInfoHeaderAt + kCoreHeaderBytes;
}

void ReadInfoHeader(const Fields& fields, std::uint32_t size, BmpHeader& header) {
    header.width = fields.Signed32(18);
    header.height = fields.Signed32(22);
    header.planes = fields.Unsigned<std::uint16_t>(26);
    header.bitsPerPixel = fields.Unsigned<std::uint16_t>(28);
    header.compression = fields.Unsigned<std::uint32_t>(30);
    header.coloursUsed = fields.Unsigned<std::uint32_t>(46);
    header.colourTableAt = kInfoHeaderAt + size;

    // The masks are part of the later headers and follow a 40-byte one, at the
    // same place, when its compression says bit fields.
    if (size == kInfoHeaderBytes) {
        if (header.compression != kBmpBitFields) return;
        *header.colourTableAt += kBitFieldsBytes;
    }
    const std::size_t masksAt = kInfoHeaderAt + kInfoHeaderBytes;
    const auto red = fields.Unsigned<std::uint32_t>(masksAt);
    const auto green = fields.Unsigned<std::uint32_t>(masksAt + 4);
    const auto blue = fields.Unsigned<std::uint32_t>(masksAt + 8);
    if (!red || !green || !blue) return;
    header.bitFields = BmpBitFields{*red, *green, *blue, std::nullopt};
    if (size >= 56) header.bitFields->alpha = fields.Unsigned<std::uint32_t>(masksAt + 12);
}

}  // namespace

bool IsKnownInfoHeaderSize(std::uint32_t bytes) {
    switch (bytes) {
        case kCoreHeaderBytes: case kInfoHeaderBytes: case 52: case 56: case 108: case 124: return true;
        default: return false;
    }
}

BmpHeader ReadBmpHeader(std::string_view file) {
    const Fields fields(file);
    BmpHeader header;
    header.startsWithBm = file.substr(0, 2) == "BM";
    header.pixelDataOffset = fields.Unsigned<std::uint32_t>(10);
    header.infoHeaderSize = fields.Unsigned<std::uint32_t>(kInfoHeaderAt);
    if (!header.infoHeaderSize) return header;
    const std::uint32_t size = *header.infoHeaderSize;
    header.infoHeaderWhole = file.size() - kInfoHeaderAt >= size;
    if (size == kCoreHeaderBytes) {
        ReadCoreHeader(fields, header);
    } else if (IsKnownInfoHeaderSize(size)) {
        ReadInfoHeader(fields, size, header);
    }
    return header;
}

}  // namespace image
