#include "cli/glyph_source.h"

#include <algorithm>
#include <string>

#include "cli/format_table.h"
#include "glyphs/layout_hints.h"
#include "glyphs/sheet.h"
#include "memory/sheet_width_comment.h"

namespace cli {

bool GlyphsFromWords(const Format& format, const InputFile& input, const SourceOptions& options,
                     glyphs::Geometry& geometry, memory::Image& glyphs, memory::Problems& problems) {
    // A picture may hold more than is read, and its reading says so; a memory file may not.
    if (!input.complete) {
        problems.push_back({0, TooLargeForAMemoryFile()});
        return false;
    }
    memory::Problems found = format.WordsIn(options.byteOrder).read(input.bytes, geometry.Shape(), glyphs);
    // A file that records its glyphs says what its words are, however narrow.
    const bool recordsGlyphs =
        !format.recordMark.empty() && !memory::RecordedGlyphs(input.bytes, format.recordMark).empty();
    glyphs::AddLayoutHints(found, glyphs, geometry, format.statesWidth || recordsGlyphs);
    if (memory::OnlyWarnings(found)) {
        problems.insert(problems.end(), found.begin(), found.end());
        return true;
    }
    // The first fault is enough to stop a build; --check lists them all.
    const memory::Problem& first =
        *std::find_if(found.begin(), found.end(), [](const memory::Problem& p) { return !p.warning; });
    const std::string more = found.size() > 1 ? " (and " + std::to_string(found.size() - 1) + " more: see --check)" : "";
    problems.push_back({first.line, first.what + more});
    return false;
}

bool GlyphsFromPicture(const Format& format, const InputFile& input, const SourceOptions& options,
                       glyphs::Geometry& geometry, memory::Image& glyphs, memory::Problems& problems) {
    image::Picture picture;
    const Reading reading = ReadPicture(format, input, options.reading, picture);
    const std::string warning = "warning: ";
    for (const std::string& message : reading.messages) {
        const bool isWarning = message.compare(0, warning.size(), warning) == 0;
        problems.push_back({0, isWarning ? message.substr(warning.size()) : message, isWarning});
    }
    if (!reading.read) return false;
    std::string whyNot;
    if (glyphs::AppendGlyphs(picture, geometry, glyphs, whyNot)) {
        glyphs.sheetWidth = picture.width();
        return true;
    }
    problems.push_back({0, whyNot});
    return false;
}

}  // namespace cli
