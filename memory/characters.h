#pragma once
// What the memory-file readers share to scan text and to show it in messages.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace memory {

// ' ', '\t', '\n', '\v', '\f' and '\r': one bit each of a mask, one test for the six.
inline bool IsSpace(char c) {
    constexpr std::uint64_t kSpaces =
        (1ull << ' ') | (1ull << '\t') | (1ull << '\n') | (1ull << '\v') | (1ull << '\f') | (1ull << '\r');
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' && (kSpaces >> u & 1) != 0;
}

inline bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A digit of any radix up to 36, in either case; 99 for a byte that is none.
// Looked up, not tested: digits and letters mixed, as hex words have them,
// would make each test a guess.
inline unsigned DigitValue(char c) {
    static constexpr std::array<unsigned char, 256> kValues = [] {
        std::array<unsigned char, 256> values{};
        for (auto& value : values) value = 99;
        for (std::size_t d = 0; d < 10; ++d) values['0' + d] = static_cast<unsigned char>(d);
        for (std::size_t d = 0; d < 26; ++d) {
            values['a' + d] = static_cast<unsigned char>(10 + d);
            values['A' + d] = static_cast<unsigned char>(10 + d);
        }
        return values;
    }();
    return kValues[static_cast<unsigned char>(c)];
}

// Keywords are the same in any case.
inline bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

inline constexpr char kEmptyFile[] = "the file is empty";

// A UTF-8 byte-order mark opening a file: srec_cat, Icarus Verilog and
// Verilator refuse one, so it is told by its name rather than as stray bytes.
inline bool StartsWithByteOrderMark(std::string_view text) { return text.substr(0, 3) == "\xEF\xBB\xBF"; }

// `refusedBy` names the tools that refuse such a file, where we know them.
inline std::string ByteOrderMarkProblem(std::string_view refusedBy = {}) {
    std::string what = "the file starts with a UTF-8 byte-order mark (EF BB BF)";
    if (!refusedBy.empty()) what += ", which " + std::string(refusedBy);
    return what + "; save it without one";
}

// The text at fault as a message shows it: bounded, and one printable line
// whatever the file holds.
inline std::string Excerpt(std::string_view text) {
    constexpr std::size_t kShown = 20;
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        const char c = text[i];
        shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    if (text.size() > kShown) shown += "...";
    return shown;
}

inline std::string Quote(std::string_view token) { return "'" + Excerpt(token) + "'"; }

// A number's digits in `base`, 2, 8, 10 or 16: its value, or that it is beyond 64
// bits, or where its first digit of another base is.
struct Digits {
    std::uint64_t value = 0;
    bool huge = false;
    std::size_t badAt = std::string_view::npos;
};

template <unsigned kBase>
Digits ReadDigitsIn(std::string_view text) {
    constexpr unsigned kBitsPerDigit = kBase <= 2 ? 1 : kBase <= 8 ? 3 : 4;
    Digits n;
    std::size_t i = 0;
    // So few digits cannot carry past 63 bits: the common case, read with no check for it.
    if (text.size() * kBitsPerDigit <= 63) {
        for (; i < text.size(); ++i) {
            const unsigned d = DigitValue(text[i]);
            if (d >= kBase) break;
            n.value = n.value * kBase + d;
        }
    } else {
        for (; i < text.size(); ++i) {
            const unsigned d = DigitValue(text[i]);
            if (d >= kBase) break;
            if (n.huge || n.value > (UINT64_MAX - d) / kBase) {
                n.huge = true;
            } else {
                n.value = n.value * kBase + d;
            }
        }
    }
    if (i < text.size()) n.badAt = i;
    return n;
}

// Each base on its own, so that the arithmetic is shifts where it can be.
inline Digits ReadDigits(std::string_view text, unsigned base) {
    switch (base) {
        case 2: return ReadDigitsIn<2>(text);
        case 8: return ReadDigitsIn<8>(text);
        case 10: return ReadDigitsIn<10>(text);
        default: return ReadDigitsIn<16>(text);
    }
}

}  // namespace memory
