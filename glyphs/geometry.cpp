#include "glyphs/geometry.h"

#include <optional>

namespace glyphs {

namespace {

// A side of 1 to kMaxGlyphSide in plain decimal digits.
std::optional<int> Side(std::string_view digits) {
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    int side = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        side = side * 10 + (c - '0');
    }
    if (side < 1 || side > kMaxGlyphSide) return std::nullopt;
    return side;
}

}  // namespace

bool ParseGlyphSize(std::string_view text, Geometry& geometry) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    const std::optional<int> width = Side(text.substr(0, x));
    const std::optional<int> height = Side(text.substr(x + 1));
    if (!width || !height) return false;
    geometry.width = *width;
    geometry.height = *height;
    return true;
}

}  // namespace glyphs
