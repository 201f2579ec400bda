#pragma once
// The glyphs a memory file records it holds are the ones it is read in, unless
// an option says otherwise: then the option wins, with a warning that names
// both, since the glyphs drawn will not be those written.

#include <optional>
#include <string_view>

#include "cli/format_table.h"
#include "cli/options.h"
#include "glyphs/geometry.h"
#include "memory/problem.h"

namespace cli {

// The geometry to read `bytes`, a file of `format`, in where it records one:
// the record's, but for each of --glyph, --layout and --reverse-bits given.
// Nothing where the file records none, or words this version does not read;
// a warning in `problems` for those and for every option that disagrees.
std::optional<glyphs::Geometry> RecordedGeometry(const Format& format, std::string_view bytes, const Options& options,
                                                 memory::Problems& problems);

}  // namespace cli
