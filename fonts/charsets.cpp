#include "fonts/charsets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace fonts {

namespace {

constexpr char32_t kLastCharacter = 0x10FFFF;

constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

std::optional<char32_t> UnicodeCharacter(Code code) {
    if (code > kLastCharacter || IsSurrogate(code)) return std::nullopt;
    return static_cast<char32_t>(code);
}

std::optional<Code> UnicodeCode(char32_t c) {
    if (c > kLastCharacter || IsSurrogate(c)) return std::nullopt;
    return static_cast<Code>(c);
}

std::optional<char32_t> Latin1Character(Code code) {
    if (code > 0xFF) return std::nullopt;
    return static_cast<char32_t>(code);
}

std::optional<Code> Latin1Code(char32_t c) {
    if (c > 0xFF) return std::nullopt;
    return static_cast<Code>(c);
}

// Code page 437's characters by code; 0 for 0x00, which has none. 0x80-0xFF
// as IBM maps the code page to Unicode (Python's cp437 codec and glibc's
// IBM437 charmap agree), 0x01-0x1F and 0x7F the VGA's graphic characters.
constexpr std::array<char16_t, 256> kCp437 = [] {
    std::array<char16_t, 256> table = {};
    constexpr char16_t kGraphics[32] = {
        0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0x00
        0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 0x08
        0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 0x10
        0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 0x18
    };
    constexpr char16_t kHigh[128] = {
        0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
        0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 0x88
        0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
        0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 0x98
        0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
        0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 0xA8
        0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
        0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 0xB8
        0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
        0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 0xC8
        0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
        0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 0xD8
        0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
        0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 0xE8
        0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
        0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 0xF8
    };
    for (std::size_t code = 0; code < 32; ++code) table[code] = kGraphics[code];
    for (std::size_t code = 0x20; code < 0x7F; ++code) table[code] = static_cast<char16_t>(code);
    table[0x7F] = 0x2302;
    for (std::size_t code = 0; code < 128; ++code) table[0x80 + code] = kHigh[code];
    return table;
}();

std::optional<char32_t> Cp437Character(Code code) {
    if (code > 0xFF || kCp437[code] == 0) return std::nullopt;
    return kCp437[code];
}

std::optional<Code> Cp437Code(char32_t c) {
    // Every character once, so a search of them sorted finds its one code.
    static const std::array<std::pair<char32_t, Code>, 255> kByCharacter = [] {
        std::array<std::pair<char32_t, Code>, 255> pairs = {};
        for (Code code = 1; code < 256; ++code) pairs[code - 1] = {kCp437[code], code};
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }();
    const auto found = std::lower_bound(kByCharacter.begin(), kByCharacter.end(), std::pair<char32_t, Code>{c, 0});
    if (found == kByCharacter.end() || found->first != c) return std::nullopt;
    return found->second;
}

constexpr Code kYen = 0x5C, kOverline = 0x7E;
constexpr Code kFirstKatakana = 0xA1, kLastKatakana = 0xDF;
constexpr char32_t kHalfWidthKatakana = 0xFF61;

std::optional<char32_t> JisX0201Character(Code code) {
    if (code == kYen) return U'\u00A5';
    if (code == kOverline) return U'\u203E';
    if (code < 0x80) return static_cast<char32_t>(code);
    if (code >= kFirstKatakana && code <= kLastKatakana) return kHalfWidthKatakana + (code - kFirstKatakana);
    return std::nullopt;
}

std::optional<Code> JisX0201Code(char32_t c) {
    if (c == U'\u00A5') return kYen;
    if (c == U'\u203E') return kOverline;
    if (c < 0x80 && c != kYen && c != kOverline) return static_cast<Code>(c);
    if (c >= kHalfWidthKatakana && c <= kHalfWidthKatakana + (kLastKatakana - kFirstKatakana)) {
        return static_cast<Code>(kFirstKatakana + (c - kHalfWidthKatakana));
    }
    return std::nullopt;
}

bool SameInAnyCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

const std::vector<Charset>& Charsets() {
    static const std::vector<Charset> kCharsets = {
        {"unicode", {kUnicode, "ISO10646-1"}, UnicodeCharacter, UnicodeCode},
        {"latin1", {"ISO8859-1"}, Latin1Character, Latin1Code},
        {"cp437", {"IBM-CP437", "IBM-437", "CP437-0", "Microsoft-CP437"}, Cp437Character, Cp437Code},
        {"jisx0201", {"JISX0201.1976-0"}, JisX0201Character, JisX0201Code},
    };
    return kCharsets;
}

const Charset* CharsetNamed(std::string_view name) {
    for (const Charset& charset : Charsets()) {
        if (SameInAnyCase(name, charset.name)) return &charset;
    }
    return nullptr;
}

const Charset* CharsetOfEncoding(std::string_view encoding) {
    for (const Charset& charset : Charsets()) {
        for (const std::string_view own : charset.encodings) {
            if (SameInAnyCase(encoding, own)) return &charset;
        }
    }
    return nullptr;
}

std::string CharsetNames() {
    const std::vector<Charset>& charsets = Charsets();
    std::string names;
    for (std::size_t i = 0; i < charsets.size(); ++i) {
        names += (i == 0 ? "" : i + 1 == charsets.size() ? " or " : ", ") + std::string(charsets[i].name);
    }
    return names;
}

}  // namespace fonts
