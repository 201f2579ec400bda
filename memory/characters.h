#pragma once
// What the memory-file readers share to scan text and to show it in messages.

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
inline unsigned DigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A' + 10);
    return 99;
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

// A UTF-8 byte-order mark opening a file: srec_cat, Icarus Verilog and
// Verilator refuse one, so it is told by its name rather than as stray bytes.
inline bool StartsWithByteOrderMark(std::string_view text) { return text.substr(0, 3) == "\xEF\xBB\xBF"; }

// `refusedBy` names the tools that refuse such a file, where we know them.
inline std::string ByteOrderMarkProblem(std::string_view refusedBy = {}) {
    std::string what = "the file starts with a UTF-8 byte-order mark (EF BB BF)";
    if (!refusedBy.empty()) what += ", which " + std::string(refusedBy);
    return what + "; save it without one";
}

// A token as a message shows it: bounded, and one printable line whatever the file holds.
inline std::string Quote(std::string_view token) {
    constexpr std::size_t kShown = 20;
    std::string quoted = "'";
    for (std::size_t i = 0; i < token.size() && i < kShown; ++i) {
        const char c = token[i];
        quoted += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    if (token.size() > kShown) quoted += "...";
    return quoted + "'";
}

}  // namespace memory
