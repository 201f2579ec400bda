#include "fonts/bdf.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "fonts/font_bytes.h"
#include "fonts/freetype_font.h"

namespace fonts {

namespace {

// A FONTBOUNDINGBOX or BBX: width, height, and the lower left pixel's offsets.
struct Box {
    long width = 0, height = 0, x = 0, y = 0;

    std::string Text() const {
        return std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(x) + " " +
               std::to_string(y);
    }
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Four whole numbers, each of at most nine digits, and nothing more.
bool ParseBox(std::string_view text, Box& box) {
    long* const fields[] = {&box.width, &box.height, &box.x, &box.y};
    for (long* field : fields) {
        text = Trimmed(text);
        std::size_t length = text.empty() || text[0] != '-' ? 0 : 1;
        const std::size_t sign = length;
        while (length < text.size() && text[length] >= '0' && text[length] <= '9') ++length;
        if (length == sign || length - sign > 9) return false;
        *field = std::strtol(std::string(text.substr(0, length)).c_str(), nullptr, 10);
        text.remove_prefix(length);
    }
    return Trimmed(text).empty() && box.width >= 0 && box.height >= 0;
}

bool Within(const Box& glyph, const Box& font) {
    if (glyph.width == 0 || glyph.height == 0) return true;
    return glyph.x >= font.x && glyph.y >= font.y && glyph.x + glyph.width <= font.x + font.width &&
           glyph.y + glyph.height <= font.y + font.height;
}

bool IsHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return HexValue(c) < 16; });
}

std::string Count(long n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// Each glyph's bitmap has the rows its BBX gives, each of the hex digits its
// width takes, and its BBX lies within the font's.
bool CheckGlyphs(std::string_view file, Refusal& refusal) {
    Box font, glyph;
    bool fontBox = false, inBitmap = false;
    long rows = 0;
    int number = 0;
    for (std::size_t at = 0; at < file.size();) {
        const std::string_view line = Trimmed(NextLine(file, at));
        ++number;
        const std::string_view keyword = line.substr(0, line.find_first_of(" \t"));
        const std::string_view rest = line.substr(keyword.size());
        if (inBitmap) {
            if (keyword == "ENDCHAR") {
                if (rows != glyph.height) {
                    return Refuse(refusal,
                                  "ENDCHAR after " + Count(rows, "bitmap row", "bitmap rows") +
                                      ", and the glyph's BBX gives " + std::to_string(glyph.height),
                                  number);
                }
                inBitmap = false;
                continue;
            }
            const std::size_t digits = 2 * static_cast<std::size_t>((glyph.width + 7) / 8);
            if (!IsHex(line) || line.size() < digits) {
                return Refuse(refusal,
                              "a bitmap row of " + Count(static_cast<long>(line.size()), "character", "characters") +
                                  ", not the " + std::to_string(digits) +
                                  " hex digits a glyph of the BBX's width takes",
                              number);
            }
            ++rows;
        } else if (keyword == "FONTBOUNDINGBOX") {
            fontBox = ParseBox(rest, font);
        } else if (keyword == "BBX") {
            if (!ParseBox(rest, glyph)) return Refuse(refusal, "a BBX that is not four whole numbers", number);
            if (fontBox && !Within(glyph, font)) {
                return Refuse(refusal, "BBX " + glyph.Text() + " reaches past the FONTBOUNDINGBOX " + font.Text(),
                              number);
            }
        } else if (keyword == "BITMAP") {
            inBitmap = true;
            rows = 0;
        }
    }
    if (inBitmap) return Refuse(refusal, "the file ends within a glyph's bitmap", number);
    return true;
}

}  // namespace

bool LooksLikeBdf(std::string_view file) { return file.substr(0, 10) == "STARTFONT "; }

bool ReadBdf(std::string_view file, const FontRequest& request, Font& font, Refusal& refusal) {
    return CheckGlyphs(file, refusal) && ReadWithFreeType(file, FreeTypeCodes::kX11Encoding, request, font, refusal);
}

}  // namespace fonts
