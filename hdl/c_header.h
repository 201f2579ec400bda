#pragma once
// The ROM as a C header for C99 and C++: an include guard NAME_H_, macros
// NAME_WIDTH (bits a word), NAME_DEPTH (words), NAME_GLYPH_WIDTH and
// NAME_GLYPH_HEIGHT, and the words in "static const" array NAME of the
// smallest of uint8_t, uint16_t and uint32_t that holds one: sixteen a line
// where they fit in a byte, so that an 8x16 glyph of rows is a line, else
// eight; with annotation one a line, drawn. The macros keep the name's case,
// so that they stay clear of the C library's upper-case names. "//" comments
// name the source and record the sheet width where the image has one.

#include <string>

#include "hdl/design.h"
#include "memory/image.h"

namespace hdl {

std::string FormatCHeader(const Design& design, const memory::Image& rom);

}  // namespace hdl
