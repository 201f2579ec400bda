#pragma once
// The converter's memory-image files: read by their format, written in any,
// shaped by the glyph geometry.

#include <string>
#include <string_view>

#include "cli/formats.h"
#include "glyphs/geometry.h"
#include "memory/image.h"
#include "memory/problem.h"
#include "strip/strip_words.h"

namespace cli {

struct RomOptions {
    glyphs::Geometry geometry;
    int sheetWidth = strip::kWidth;  // of a picture drawn from a memory file
    bool annotate = false;           // draw each word in a comment
};

// Reads a MIF, COE or $readmemh file of the geometry's words; no problems
// means `rom` holds it.
memory::Problems ReadMemoryFile(Format format, std::string_view text, const glyphs::Geometry& geometry,
                                memory::Image& rom);

// The bytes of an output file of `format` holding `rom`; memory formats name
// `sourceName` in their comment line. False, saying why, when it cannot be
// written so.
bool FormatOutput(Format format, const std::string& sourceName, const memory::Image& rom, const RomOptions& options,
                  std::string& bytes, std::string& whyNot);

}  // namespace cli
