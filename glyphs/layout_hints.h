#pragma once
// What a memory file's words say of the glyph options it was written with,
// where they do not look like those it is read with and the file records
// none: a file written with --layout=rows --glyph=8x16 reads whole with the
// default 16x16 columns, but draws garbled glyphs. The hint reasons from the
// words' width and the depth alone: it names only glyphs that read the file
// whole, the likeliest first (the default 16x16 columns, which a file does
// not record; then a cell as tall as wide to about twice that, 256, 128, 96
// or 95 glyphs of it first), and says so where it cannot tell which.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "glyphs/geometry.h"
#include "memory/image.h"
#include "memory/problem.h"

namespace glyphs {

// What the words say of the glyphs they were written as.
struct GlyphGuess {
    std::vector<Geometry> geometries;  // the likeliest first
    std::size_t alike = 0;  // how many of the first the words cannot tell apart
};

// The geometries other than `asked` whose glyphs read `depth` words of `bits`
// bits whole, of the likeliest's kind (the default glyphs; or a count and a
// cell that glyphs have, or else not), the likeliest first; --reverse-bits as
// asked. `widthAtLeast` where the words' width is the bits they fit in, not
// one the file states: the default's wider words may hold them too.
GlyphGuess GeometriesReading(unsigned bits, std::uint64_t depth, const Geometry& asked, bool widthAtLeast = false);

// "written with --glyph=6x12 --layout=rows?": the options, beside `asked`,
// of GeometriesReading, three at most, saying which the words cannot tell
// apart; empty where there are none.
std::string WrittenWith(unsigned bits, std::uint64_t depth, const Geometry& asked, bool widthAtLeast = false);

// "every word fits in 8 bits: written with --glyph=8x16 --layout=rows?" when
// every word of `words`, read as `geometry`'s, fits in half their width or
// less, and glyphs of as many words that wide would read them whole; empty
// otherwise, as for a font read in its own layout. The words' width is
// taken as the bits they fit in.
std::string NarrowWordsWarning(const memory::Image& words, const Geometry& geometry);

// The bits every word of `words` fits in: 0 where all are 0.
unsigned BitsUsed(const memory::Image& words);

// "every word fits in 15 bits: written with --glyph=16x16 --layout=columns?":
// the options, beside `asked`, of the glyphs that `depth` words fitting in
// `bits` would make; empty where there are none.
std::string WordsFitIn(unsigned bits, std::uint64_t depth, const Geometry& asked);

// Names, in the problems of a file read as `geometry`'s words, the options
// that would read it: after each word width the file declares against the
// geometry's ("WIDTH is 8, not 16: written with --glyph=8x16 --layout=rows?"),
// after records that look byte-addressed (": read with --addressing=byte"),
// and, where there are no errors and the file states no width of its own, as
// the warning of NarrowWordsWarning, last.
void AddLayoutHints(memory::Problems& problems, const memory::Image& words, const Geometry& geometry,
                    bool fileStatesWidth);

}  // namespace glyphs
