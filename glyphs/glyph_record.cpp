#include "glyphs/glyph_record.h"

namespace glyphs {

std::string GlyphWords(const Geometry& geometry) {
    return std::to_string(geometry.width) + "x" + std::to_string(geometry.height) +
           (geometry.layout == Layout::kRows ? " rows" : " columns") + (geometry.reverseBits ? " reversed" : "");
}

std::string RecordOf(const Geometry& geometry) {
    return geometry == Geometry{} ? std::string() : GlyphWords(geometry);
}

std::optional<Geometry> GeometryOfRecord(std::string_view words) {
    Geometry geometry;
    if (!ParseGlyphSize(words.substr(0, words.find(' ')), geometry)) return std::nullopt;
    geometry.layout = words.find(" rows") != std::string_view::npos ? Layout::kRows : Layout::kColumns;
    geometry.reverseBits = words.find(" reversed") != std::string_view::npos;
    // Only the words as written: no other spelling, order or word is guessed at.
    if (GlyphWords(geometry) != words) return std::nullopt;
    return geometry;
}

}  // namespace glyphs
