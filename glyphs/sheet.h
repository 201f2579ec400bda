#pragma once
// A sheet of glyphs and its character-generator ROM. The glyphs are numbered
// left to right, then top to bottom; glyph g takes the words from g times the
// words per glyph.

#include <string>

#include "glyphs/geometry.h"
#include "image/picture.h"
#include "memory/image.h"

namespace glyphs {

// Appends the glyphs of `sheet` to `rom`, whose width must be the geometry's
// word width. False, saying why, when the sheet is not whole glyphs or the ROM
// would grow past memory::kMaxDepth; `rom` is then unchanged.
bool AppendGlyphs(const image::Picture& sheet, const Geometry& geometry, memory::Image& rom, std::string& whyNot);

// The sheet that `rom` draws, `sheetWidth` pixels wide, or as wide as its
// glyphs side by side where that is less. False, saying why, when the glyphs
// do not fill its rows.
bool SheetOf(const memory::Image& rom, const Geometry& geometry, int sheetWidth, image::Picture& sheet,
             std::string& whyNot);

}  // namespace glyphs
