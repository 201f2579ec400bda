#pragma once
// How a character generator addresses its ROM: the glyphs' size, whether a
// word holds a glyph column or a glyph row, and the order of its bits.

#include <optional>
#include <string>
#include <string_view>

#include "memory/annotation.h"
#include "memory/image.h"

namespace glyphs {

constexpr int kMaxGlyphSide = 32;

enum class Layout {
    kColumns,  // a word per glyph column, bit r its pixel in row r from the top
    kRows,     // a word per glyph row, the leftmost pixel in the top bit
};

struct Geometry {
    int width = 16;
    int height = 16;
    Layout layout = Layout::kColumns;
    bool reverseBits = false;

    unsigned WordBits() const { return static_cast<unsigned>(layout == Layout::kColumns ? height : width); }
    int WordsPerGlyph() const { return layout == Layout::kColumns ? width : height; }
    // The pixel first along a word (topmost, or leftmost) sits in its top bit.
    bool FirstPixelInTopBit() const { return (layout == Layout::kRows) != reverseBits; }

    memory::Shape Shape() const { return {WordBits(), static_cast<std::size_t>(WordsPerGlyph())}; }
    // The comments that draw `rom`'s words, naming its glyphs by their labels where it has them.
    memory::Annotation Annotation(const memory::Image& rom) const {
        return {static_cast<std::size_t>(WordsPerGlyph()), FirstPixelInTopBit(),
                rom.glyphLabels.empty() ? nullptr : &rom.glyphLabels};
    }

    friend bool operator==(const Geometry& a, const Geometry& b) {
        return a.width == b.width && a.height == b.height && a.layout == b.layout && a.reverseBits == b.reverseBits;
    }
    friend bool operator!=(const Geometry& a, const Geometry& b) { return !(a == b); }
};

// A number from 1 to `max` in decimal digits, leading zeros allowed; nothing
// for anything else.
std::optional<int> ParseWholeNumber(std::string_view digits, int max);

// The options that give the geometry's size and its layout: "--glyph=8x16",
// "--layout=rows".
std::string GlyphOption(const Geometry& geometry);
std::string LayoutOption(Layout layout);

// Sets the glyph size from "8x16": width and height, each 1 to kMaxGlyphSide.
// False, and `geometry` unchanged, for anything else.
bool ParseGlyphSize(std::string_view text, Geometry& geometry);

}  // namespace glyphs
