// Any file converts: loading, transposition and writing never fail or overrun,
// the MIF has its fixed shape, and the words agree with the pixel bits.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "mif/mif_writer.h"
#include "strip/column_words.h"
#include "strip/strip_file.h"

namespace {

std::string TempPath(const char* suffix) {
    return "/tmp/tolvane-fuzz-" + std::to_string(::getpid()) + suffix;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string bmp = TempPath(".bmp"), out = TempPath(".mif");
    // The input's first byte picks the strip's prior contents, the rest is the file.
    const std::uint8_t prior = size ? data[0] : 0;
    std::FILE* file = std::fopen(bmp.c_str(), "wb");
    if (size > 1) std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);

    strip::Words stripWords, columnWords;
    for (auto& w : stripWords) w = static_cast<strip::Word>(prior * 0x0101);
    if (!strip::LoadStripFile(bmp, stripWords)) std::abort();

    const std::size_t fileBytes = size > 1 ? size - 1 : 0;
    for (std::size_t k = 0; k < 1024; ++k) {
        const std::uint8_t expected = 62 + k < fileBytes ? data[1 + 62 + k] : prior;
        const strip::Word w = stripWords[k / 2];
        if ((k % 2 ? w >> 8 : w & 0xFF) != expected) std::abort();
    }

    strip::BuildColumnWords(stripWords, columnWords);
    for (int x = 0; x < 512; ++x) {
        for (int r = 0; r < 16; ++r) {
            const strip::Word row = stripWords[(15 - r) * 32 + x / 16];
            const int byte = (x % 16) < 8 ? (row & 0xFF) : (row >> 8);
            const int value = (byte >> (7 - x % 8)) & 1;
            if (((columnWords[x] >> r) & 1) == value) std::abort();
        }
    }

    const std::string source(reinterpret_cast<const char*>(data), size < 300 ? size : 300);
    if (!mif::WriteMifFile(out, source, columnWords)) std::abort();
    std::FILE* written = std::fopen(out.c_str(), "rb");
    std::fseek(written, 0, SEEK_END);
    const long length = std::ftell(written);
    std::fclose(written);
    if (length != 7258 + static_cast<long>(source.size())) std::abort();
    return 0;
}
