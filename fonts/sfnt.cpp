#include "fonts/sfnt.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "fonts/font_bytes.h"
#include "fonts/freetype_font.h"

namespace fonts {

namespace {

constexpr std::size_t kDirectoryBytes = 12, kTableEntryBytes = 16, kCollectionHeaderBytes = 16;
// Where a collection's list of its fonts' offsets begins.
constexpr std::size_t kCollectionOffsets = 12;

// The tag as printed: its four bytes where they are printable ASCII, as all
// defined tags are, else their value in hex.
std::string Tag(std::string_view bytes, std::size_t at) {
    const std::string_view tag = bytes.substr(at, 4);
    if (std::all_of(tag.begin(), tag.end(), [](char c) { return c >= 0x20 && c <= 0x7E; })) {
        return "'" + std::string(tag) + "'";
    }
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex = "0x";
    for (const char c : tag) {
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
}

// The table directory of the font asked, a collection's face `face` (or its
// first, where it has no such face, which its reading refuses), and every
// table it names, lie within the file.
bool IsWhole(std::string_view file, int face, Refusal& refusal) {
    std::size_t start = 0;
    if (file.substr(0, 4) == "ttcf") {
        if (file.size() < kCollectionHeaderBytes) {
            return Refuse(refusal, "cut short: " + Bytes(file.size()) + ", less than a font collection's header");
        }
        const std::uint32_t faces = Big32(file, 8);
        if (faces == 0) return Refuse(refusal, "a font collection of no fonts");
        const std::uint32_t read = static_cast<std::uint32_t>(face) < faces ? static_cast<std::uint32_t>(face) : 0;
        const std::size_t offset = kCollectionOffsets + 4 * std::size_t{read};
        if (file.size() < offset + 4) {
            return Refuse(refusal, "cut short: the file's " + Bytes(file.size()) + " end within its list of " +
                                       std::to_string(faces) + " faces");
        }
        start = Big32(file, offset);
    }
    if (start > file.size() || file.size() - start < kDirectoryBytes) {
        return Refuse(refusal, "cut short: the file's " + Bytes(file.size()) + " end before its table directory");
    }
    const std::size_t tables = Big16(file, start + 4);
    if ((file.size() - start - kDirectoryBytes) / kTableEntryBytes < tables) {
        return Refuse(refusal, "cut short: the file's " + Bytes(file.size()) + " end within its directory of " +
                                   std::to_string(tables) + " tables");
    }
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t entry = start + kDirectoryBytes + t * kTableEntryBytes;
        const std::uint64_t offset = Big32(file, entry + 8), length = Big32(file, entry + 12);
        if (offset + length > file.size()) {
            return Refuse(refusal, "cut short: its " + Tag(file, entry) + " table of " + Bytes(length) + " at byte " +
                                       std::to_string(offset) + " runs past the file's " + Bytes(file.size()));
        }
    }
    return true;
}

}  // namespace

bool LooksLikeSfnt(std::string_view file) {
    const std::string_view tag = file.substr(0, 4);
    return tag == std::string_view("\0\1\0\0", 4) || tag == "true" || tag == "OTTO" || tag == "ttcf";
}

bool ReadSfnt(std::string_view file, const FontRequest& request, Font& font, Refusal& refusal) {
    return IsWhole(file, request.face, refusal) &&
           ReadWithFreeType(file, FreeTypeCodes::kUnicodeMap, request, font, refusal);
}

}  // namespace fonts
