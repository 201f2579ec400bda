#include "cli/memory_files.h"

#include "image/bmp_writer.h"
#include "image/png_writer.h"
#include "memory/coe.h"
#include "memory/mif_reader.h"
#include "memory/mif_writer.h"
#include "memory/readmemh.h"
#include "strip/picture_words.h"

namespace cli {

memory::Problems ReadMemoryFile(Format format, std::string_view text, strip::Words& words) {
    switch (format) {
        case Format::kMif: return memory::ReadMif(text, words);
        case Format::kCoe: return memory::ReadCoe(text, words);
        case Format::kMem: return memory::ReadReadmemh(text, words);
        case Format::kBmp:
        case Format::kPng: break;
    }
    return {{0, "a picture, not a memory image"}};
}

bool FormatOutput(Format format, const std::string& sourceName, const strip::Words& words, std::string& bytes,
                  std::string& whyNot) {
    switch (format) {
        case Format::kMif: bytes = memory::FormatMif(sourceName, words); return true;
        case Format::kCoe: bytes = memory::FormatCoe(sourceName, words); return true;
        case Format::kMem: bytes = memory::FormatReadmemh(sourceName, words); return true;
        case Format::kBmp: bytes = image::FormatOneBitBmp(strip::PictureOf(words)); return true;
        case Format::kPng: return image::FormatOneBitPng(strip::PictureOf(words), bytes, whyNot);
    }
    return false;
}

}  // namespace cli
