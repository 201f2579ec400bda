#include "cli/strip_header_check.h"

#include <cstdint>
#include <optional>

#include "strip/strip_file.h"

namespace cli {

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
// A file shorter than a file header and a 40-byte information header has no
// header whose fields are judged.
constexpr long long kInfoHeaderEnd = image::kBmpFileHeaderBytes + kInfoHeaderSize;

struct Field {
    const char* name;
    std::optional<long long> value;
    long long expected;
    const char* whenNegated = "";  // what it means when the value is -expected
};

void Check(const Field& f, std::vector<std::string>& problems) {
    if (!f.value || *f.value == f.expected) return;
    problems.push_back(std::string(f.name) + " is " + std::to_string(*f.value) + ", not " +
                       std::to_string(f.expected) + (*f.value == -f.expected ? f.whenNegated : ""));
}

}  // namespace

std::vector<std::string> CheckStripHeader(const image::BmpHeader& header, long long fileSize) {
    std::vector<std::string> problems;
    if (fileSize < strip::kStripFileBytes) {
        problems.push_back("file is " + std::to_string(fileSize) + " bytes, shorter than the " +
                           std::to_string(strip::kStripFileBytes) + " of a strip");
    }
    if (fileSize < kInfoHeaderEnd) return problems;

    if (!header.startsWithBm) problems.push_back("signature is not BM");
    Check({"pixel data offset", header.pixelDataOffset, strip::kPixelDataOffset}, problems);
    Check({"information header size", header.infoHeaderSize, kInfoHeaderSize}, problems);
    // Of another information header, its size says enough.
    if (header.infoHeaderSize != kInfoHeaderSize) return problems;
    const Field infoHeader[] = {
        {"width", header.width, strip::kWidth},
        {"height", header.height, strip::kHeight, " (top-down: the strip comes out upside down)"},
        {"colour planes", header.planes, 1},
        {"bits per pixel", header.bitsPerPixel, 1},
        {"compression", header.compression, image::kBmpUncompressed},
    };
    for (const Field& f : infoHeader) Check(f, problems);
    return problems;
}

}  // namespace cli
