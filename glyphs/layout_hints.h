#pragma once
// What a memory file's words say of the glyph options it was written with,
// where they do not look like those it is read with: a file written with
// --layout=rows --glyph=8x16 reads whole with the default 16x16 columns, but
// draws garbled glyphs. The guess is the glyph size asked in the other layout
// where that fits, else it keeps the words of a glyph and makes each word as
// wide as the file's: a word per glyph row, --reverse-bits as given.

#include <string>

#include "glyphs/geometry.h"
#include "memory/image.h"
#include "memory/problem.h"

namespace glyphs {

// "every word fits in 8 bits: written with --glyph=8x16 --layout=rows?" when
// every word of `words`, read as `geometry`'s, fits in half their width or
// less, and glyphs of as many words that wide would read them whole; empty
// otherwise, as for a font read in its own layout.
std::string NarrowWordsWarning(const memory::Image& words, const Geometry& geometry);

// Names, in the problems of a file read as `geometry`'s words, the options
// that would read it: after each word width the file declares against the
// geometry's ("WIDTH is 8, not 16: written with --glyph=8x16 --layout=rows?"),
// after records that look byte-addressed (": read with --addressing=byte"),
// and, where there are no errors and the file states no width of its own, as
// the warning of NarrowWordsWarning, last.
void AddLayoutHints(memory::Problems& problems, const memory::Image& words, const Geometry& geometry,
                    bool fileStatesWidth);

}  // namespace glyphs
