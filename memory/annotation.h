#pragma once
// Comments that show what a memory file holds: each word drawn with '#' for a
// 1 bit and '.' for a 0, and a line naming each glyph where it starts.

#include <cstddef>
#include <string>

#include "memory/image.h"

namespace memory {

struct Annotation {
    std::size_t glyphWords = 0;  // words per glyph; 0 for no comments
    // The word's first pixel (leftmost, or topmost) is its top bit, not bit 0.
    bool firstPixelInTopBit = false;

    bool On() const { return glyphWords != 0; }
    bool StartsGlyph(std::size_t address) const { return address % glyphWords == 0; }
};

// "glyph 65 (0x41)" for the glyph that starts at `address`.
inline std::string GlyphHeading(const Annotation& annotation, std::size_t address) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::size_t glyph = address / annotation.glyphWords;
    std::string hex;
    for (std::size_t g = glyph; hex.empty() || g != 0; g /= 16) hex.insert(hex.begin(), kDigits[g % 16]);
    if (hex.size() < 2) hex.insert(0, "0");
    return "glyph " + std::to_string(glyph) + " (0x" + hex + ")";
}

// The word's pixels in their order in the picture.
inline void AppendDrawing(std::string& text, const Annotation& annotation, Word word, unsigned bits) {
    for (unsigned i = 0; i < bits; ++i) {
        const unsigned bit = annotation.firstPixelInTopBit ? bits - 1 - i : i;
        text += (word >> bit) & 1 ? '#' : '.';
    }
}

}  // namespace memory
