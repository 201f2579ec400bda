#include "cli/strip_header_check.h"

#include <cstdint>

namespace cli {

namespace {

constexpr long long kFileHeaderSize = 14;
constexpr std::int64_t kInfoHeaderSize = 40;
constexpr long long kInfoHeaderEnd = kFileHeaderSize + kInfoHeaderSize;

struct Field {
    const char* name;
    int offset, bytes;
    bool isSigned;
    std::int64_t expected;
    const char* whenNegated = "";  // what it means when the value is -expected
};

std::int64_t Read(const Field& f, const unsigned char* header) {
    std::uint32_t v = 0;
    for (int i = f.bytes - 1; i >= 0; --i) v = (v << 8) | header[f.offset + i];
    if (!f.isSigned) return v;
    return f.bytes == 4 ? static_cast<std::int32_t>(v) : static_cast<std::int16_t>(v);
}

void Check(const Field& f, const unsigned char* header, std::vector<std::string>& problems) {
    const std::int64_t value = Read(f, header);
    if (value == f.expected) return;
    problems.push_back(std::string(f.name) + " is " + std::to_string(value) + ", not " + std::to_string(f.expected) +
                       (value == -f.expected ? f.whenNegated : ""));
}

}  // namespace

std::vector<std::string> StripHeaderProblems(const unsigned char* header, long long fileSize) {
    std::vector<std::string> problems;
    if (fileSize < strip::kStripFileBytes) {
        problems.push_back("file is " + std::to_string(fileSize) + " bytes, shorter than the " +
                           std::to_string(strip::kStripFileBytes) + " of a strip");
    }
    if (fileSize < kInfoHeaderEnd) return problems;  // no header fields to read

    if (header[0] != 'B' || header[1] != 'M') problems.push_back("signature is not BM");
    // The information header's size says which fields follow it: only after a
    // 40-byte one are the fields read here the ones that lie there.
    static const Field fileHeader[] = {
        {"pixel data offset", 10, 4, false, strip::kPixelDataOffset},
        {"information header size", 14, 4, false, kInfoHeaderSize},
    };
    static const Field infoHeader[] = {
        {"width", 18, 4, true, strip::kWidth},
        {"height", 22, 4, true, strip::kHeight, " (top-down: the strip comes out upside down)"},
        {"colour planes", 26, 2, false, 1},
        {"bits per pixel", 28, 2, false, 1},
        {"compression", 30, 4, false, 0},
    };
    for (const Field& f : fileHeader) Check(f, header, problems);
    if (Read(fileHeader[1], header) != kInfoHeaderSize) return problems;
    for (const Field& f : infoHeader) Check(f, header, problems);
    return problems;
}

}  // namespace cli
