#include "cli/strip_header_check.h"

#include <cstdint>

namespace cli {

namespace {

constexpr long long kStripFileBytes = 1086;
constexpr long long kInfoHeaderEnd = 54;

std::int64_t LittleEndian(const unsigned char* p, int bytes, bool isSigned) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    if (!isSigned) return v;
    return bytes == 4 ? static_cast<std::int32_t>(v) : static_cast<std::int16_t>(v);
}

}  // namespace

std::vector<std::string> StripHeaderProblems(const unsigned char* header, long long fileSize) {
    std::vector<std::string> problems;
    if (fileSize < kStripFileBytes) {
        problems.push_back("file is " + std::to_string(fileSize) + " bytes, shorter than the " +
                           std::to_string(kStripFileBytes) + " of a strip");
    }
    if (fileSize < kInfoHeaderEnd) return problems;  // no header fields to read

    if (header[0] != 'B' || header[1] != 'M') problems.push_back("signature is not BM");
    struct Field {
        const char* name;
        int offset, bytes;
        std::int64_t expected;
    };
    static const Field fields[] = {
        {"pixel data offset", 10, 4, 62},   {"information header size", 14, 4, 40},
        {"width", 18, 4, 512},              {"height", 22, 4, 16},
        {"colour planes", 26, 2, 1},        {"bits per pixel", 28, 2, 1},
        {"compression", 30, 4, 0},
    };
    for (const Field& f : fields) {
        const std::int64_t value = LittleEndian(header + f.offset, f.bytes, f.offset == 22);
        if (value == f.expected) continue;
        std::string line = std::string(f.name) + " is " + std::to_string(value) + ", not " +
                           std::to_string(f.expected);
        if (f.offset == 22 && value == -16) line += " (top-down: the strip comes out upside down)";
        problems.push_back(line);
    }
    return problems;
}

}  // namespace cli
