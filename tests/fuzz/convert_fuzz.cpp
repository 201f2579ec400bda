// Any file converts, in memory: the header check says one line per fault and
// nothing for a canonical strip, loading never overruns and puts every byte
// where it belongs, the words agree with the pixel bits, and the MIF text has
// its fixed shape and carries those words.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/strip_header_check.h"
#include "image/bmp_header.h"
#include "strip/column_words.h"
#include "strip/strip_file.h"
#include "strip/strip_mif.h"

// The checks below guide nothing: left out of the coverage the fuzzer is
// steered by, they cost a fraction of the time.
#define ORACLE __attribute__((no_sanitize("coverage")))

namespace {

ORACLE void Require(bool holds) {
    if (!holds) std::abort();
}

ORACLE std::uint32_t Stored(const std::uint8_t* file, int offset, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | file[offset + i];
    return v;
}

// Read here from the bytes, not through the check under test.
ORACLE bool IsCanonicalStrip(const std::uint8_t* file, std::size_t size) {
    return size >= 1086 && file[0] == 'B' && file[1] == 'M' && Stored(file, 10, 4) == 62 &&
           Stored(file, 14, 4) == 40 && Stored(file, 18, 4) == 512 && Stored(file, 22, 4) == 16 &&
           Stored(file, 26, 2) == 1 && Stored(file, 28, 2) == 1 && Stored(file, 30, 4) == 0;
}

void CheckHeader(const std::uint8_t* file, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(file), size);
    const auto problems = cli::CheckStripHeader(image::ReadBmpHeader(bytes), static_cast<long long>(size));
    Require(problems.empty() == IsCanonicalStrip(file, size));
    for (const std::string& problem : problems) Require(!problem.empty() && problem.find('\n') == std::string::npos);
}

// Loads `file` over a strip whose every byte is `prior`, as from a stream.
void Load(const std::uint8_t* file, std::size_t size, std::uint8_t prior, strip::Words& stripWords) {
    for (auto& w : stripWords) w = static_cast<strip::Word>(prior * 0x0101);
    if (size > 0) {
        std::FILE* stream = ::fmemopen(const_cast<std::uint8_t*>(file), size, "rb");
        Require(stream != nullptr);
        strip::ReadStripWords(stream, stripWords);
        std::fclose(stream);
    }
}

ORACLE void CheckLoaded(const std::uint8_t* file, std::size_t size, std::uint8_t prior, const strip::Words& stripWords) {
    for (std::size_t k = 0; k < strip::kPixelDataBytes; ++k) {
        const std::uint8_t expected = 62 + k < size ? file[62 + k] : prior;
        const strip::Word w = stripWords[k / 2];
        Require((k % 2 ? w >> 8 : w & 0xFF) == expected);
    }
}

// Bit y of column word x is 1 where pixel x of image row y, counted from the
// top, has the value 0; file row 15 - y holds that image row, leftmost pixel
// in the high bit of each byte.
ORACLE void CheckTransposition(const strip::Words& stripWords, const strip::Words& columnWords) {
    strip::Word expected[512] = {};
    for (int y = 0; y < 16; ++y) {
        for (int k = 0; k < 64; ++k) {
            const strip::Word stored = stripWords[(15 - y) * 32 + k / 2];
            const unsigned byte = k % 2 ? stored >> 8 : stored & 0xFF;
            for (int bit = 0; bit < 8; ++bit) {
                if (!((byte >> (7 - bit)) & 1)) expected[8 * k + bit] |= static_cast<strip::Word>(1u << y);
            }
        }
    }
    Require(std::memcmp(expected, columnWords, sizeof expected) == 0);
}

ORACLE void PutHex(char* at, unsigned value, int digits) {
    for (int i = digits - 1; i >= 0; --i, value >>= 4) at[i] = "0123456789ABCDEF"[value & 0xF];
}

// The comment on one line, the fixed lines, 512 data lines "\tAAA : WWWW;"
// carrying the words, "END;", CR LF after each.
ORACLE void CheckMif(const std::string& source, const strip::Words& columnWords) {
    static const std::string kFixedLines =
        "WIDTH=16;\r\nDEPTH=512;\r\n\r\nADDRESS_RADIX=HEX;\r\nDATA_RADIX=HEX;\r\n\r\nCONTENT BEGIN\r\n";
    const std::string text = strip::FormatMif(source, columnWords);
    const std::size_t n = source.size();
    Require(text.size() == 7258 + n);
    Require(text.compare(0, 3, "-- ") == 0 && text.compare(3 + n, 2, "\r\n") == 0);
    Require(std::memchr(text.data(), '\n', 3 + n) == nullptr && std::memchr(text.data(), '\r', 3 + n) == nullptr);
    Require(text.compare(5 + n, kFixedLines.size(), kFixedLines) == 0);
    char dataLines[512 * 14];
    for (unsigned a = 0; a < 512; ++a) {
        char* line = dataLines + 14 * a;
        line[0] = '\t';
        PutHex(line + 1, a, 3);
        line[4] = ' ', line[5] = ':', line[6] = ' ';
        PutHex(line + 7, columnWords[a], 4);
        line[11] = ';', line[12] = '\r', line[13] = '\n';
    }
    Require(text.compare(84 + n, sizeof dataLines, dataLines, sizeof dataLines) == 0);
    Require(text.compare(7252 + n, 6, "END;\r\n") == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input's first byte picks the strip's prior contents, the rest is the file.
    const std::uint8_t prior = size ? data[0] : 0;
    const std::uint8_t* file = size ? data + 1 : data;
    const std::size_t fileSize = size ? size - 1 : 0;

    CheckHeader(file, fileSize);
    strip::Words stripWords, columnWords;
    Load(file, fileSize, prior, stripWords);
    CheckLoaded(file, fileSize, prior, stripWords);
    strip::BuildColumnWords(stripWords, columnWords);
    CheckTransposition(stripWords, columnWords);
    CheckMif(std::string(reinterpret_cast<const char*>(file), fileSize < 300 ? fileSize : 300), columnWords);
    return 0;
}
