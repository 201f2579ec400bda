#include "fonts/pcf.h"

#include <cstdint>
#include <optional>

#include "fonts/font_bytes.h"
#include "fonts/freetype_font.h"

namespace fonts {

namespace {

constexpr std::uint32_t kEncodingsTable = 0x20;
constexpr std::uint32_t kBigEndian = 0x04;
constexpr std::size_t kTocStart = 8, kTocEntryBytes = 16;

std::uint32_t Field16(std::string_view bytes, std::size_t at, bool bigEndian) {
    return bigEndian ? Big16(bytes, at) : Little16(bytes, at);
}

// The default character of the encodings table, as X takes it; nothing
// where it lies outside the table's columns and rows, or the file has no
// such table whole.
std::optional<Code> DefaultCharacter(std::string_view file) {
    if (file.size() < kTocStart) return std::nullopt;
    const std::uint32_t tables = Little32(file, 4);
    for (std::uint32_t t = 0; t < tables && kTocStart + (t + 1) * kTocEntryBytes <= file.size(); ++t) {
        const std::size_t entry = kTocStart + t * kTocEntryBytes;
        if (Little32(file, entry) != kEncodingsTable) continue;
        const std::size_t offset = Little32(file, entry + 12);
        if (offset > file.size() || file.size() - offset < 14) return std::nullopt;
        const bool big = (Little32(file, offset) & kBigEndian) != 0;
        const std::uint32_t firstColumn = Field16(file, offset + 4, big), lastColumn = Field16(file, offset + 6, big);
        const std::uint32_t firstRow = Field16(file, offset + 8, big), lastRow = Field16(file, offset + 10, big);
        const std::uint32_t code = Field16(file, offset + 12, big);
        const std::uint32_t row = code >> 8, column = code & 0xFF;
        if (row < firstRow || row > lastRow || column < firstColumn || column > lastColumn) return std::nullopt;
        return code;
    }
    return std::nullopt;
}

}  // namespace

bool LooksLikePcf(std::string_view file) { return file.substr(0, 4) == std::string_view("\1fcp", 4); }

bool ReadPcf(std::string_view file, const FontRequest& request, Font& font, Refusal& refusal) {
    const std::optional<Code> defaultCode = DefaultCharacter(file);
    // The codes to draw are chosen knowing the default, which FreeType does
    // not tell, so that its glyph is drawn whatever codes are asked.
    FontRequest knowingTheDefault = request;
    if (request.codesToDraw) {
        knowingTheDefault.codesToDraw = [&](const Font& codesOnly) {
            Font known = codesOnly;
            known.defaultCode = defaultCode;
            return request.codesToDraw(known);
        };
    }
    if (!ReadWithFreeType(file, FreeTypeCodes::kX11Encoding, knowingTheDefault, font, refusal)) return false;
    font.defaultCode = defaultCode;
    return true;
}

}  // namespace fonts
