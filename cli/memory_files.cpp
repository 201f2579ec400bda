#include "cli/memory_files.h"

#include "glyphs/sheet.h"
#include "image/bmp_writer.h"
#include "image/png_writer.h"
#include "memory/coe.h"
#include "memory/mif_reader.h"
#include "memory/mif_writer.h"
#include "memory/readmemh.h"

namespace cli {

memory::Problems ReadMemoryFile(Format format, std::string_view text, const glyphs::Geometry& geometry,
                                memory::Image& rom) {
    switch (format) {
        case Format::kMif: return memory::ReadMif(text, geometry.Shape(), rom);
        case Format::kCoe: return memory::ReadCoe(text, geometry.Shape(), rom);
        case Format::kMem: return memory::ReadReadmemh(text, geometry.Shape(), rom);
        case Format::kBmp:
        case Format::kPng: break;
    }
    return {{0, "a picture, not a memory image"}};
}

bool FormatOutput(Format format, const std::string& sourceName, const memory::Image& rom, const RomOptions& options,
                  std::string& bytes, std::string& whyNot) {
    const memory::Annotation annotation = options.annotate ? options.geometry.Annotation() : memory::Annotation{};
    image::Picture sheet;
    switch (format) {
        case Format::kMif: bytes = memory::FormatMif(sourceName, rom, annotation); return true;
        case Format::kCoe: bytes = memory::FormatCoe(sourceName, rom, annotation); return true;
        case Format::kMem: bytes = memory::FormatReadmemh(sourceName, rom, annotation); return true;
        case Format::kBmp:
        case Format::kPng: break;
    }
    if (!glyphs::SheetOf(rom, options.geometry, options.sheetWidth, sheet, whyNot)) {
        whyNot += "; choose another --sheet-width";
        return false;
    }
    if (format == Format::kPng) return image::FormatOneBitPng(sheet, bytes, whyNot);
    bytes = image::FormatOneBitBmp(sheet);
    return true;
}

}  // namespace cli
