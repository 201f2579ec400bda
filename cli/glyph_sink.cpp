#include "cli/glyph_sink.h"

#include "cli/format_table.h"
#include "glyphs/sheet.h"

namespace cli {

bool WordsToFile(const Format& format, const memory::Image& rom, const SinkOptions& options, std::string& bytes,
                 std::string&) {
    const memory::Annotation annotation = options.annotate ? options.geometry.Annotation(rom) : memory::Annotation{};
    bytes = format.WordsIn(options.byteOrder, options.addressing).write(options.sourceName, rom, annotation);
    return true;
}

bool SheetToFile(const Format& format, const memory::Image& rom, const SinkOptions& options, std::string& bytes,
                 std::string& whyNot) {
    image::Picture sheet;
    if (!glyphs::SheetOf(rom, options.geometry, options.sheetWidth, sheet, whyNot)) {
        const std::size_t glyphs = rom.words.size() / static_cast<std::size_t>(options.geometry.WordsPerGlyph());
        whyNot += "; choose a --sheet-width of " +
                  glyphs::FillingSheetWidths(glyphs, options.geometry.width, options.sheetWidth);
        return false;
    }
    return format.picture.encode(sheet, bytes, whyNot);
}

}  // namespace cli
