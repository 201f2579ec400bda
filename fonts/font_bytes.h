#pragma once
// What the font readers share in reading a file's bytes: fixed-width numbers
// in either byte order, lines, hex digits, and a count of bytes and a code as
// a message gives them. Each caller has checked that the bytes it reads are
// there.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fonts {

inline std::uint32_t Byte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

inline std::uint32_t Little16(std::string_view bytes, std::size_t at) {
    return Byte(bytes, at) | Byte(bytes, at + 1) << 8;
}

inline std::uint32_t Little32(std::string_view bytes, std::size_t at) {
    return Little16(bytes, at) | Little16(bytes, at + 2) << 16;
}

inline std::uint32_t Big16(std::string_view bytes, std::size_t at) { return Byte(bytes, at) << 8 | Byte(bytes, at + 1); }

inline std::uint32_t Big32(std::string_view bytes, std::size_t at) {
    return Big16(bytes, at) << 16 | Big16(bytes, at + 2);
}

// The value of a hex digit; 16 for any other byte.
inline unsigned HexValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    return 16;
}

// The line from `at`, without its CR LF or LF; `at` moves past its end.
inline std::string_view NextLine(std::string_view file, std::size_t& at) {
    const std::size_t end = std::min(file.find('\n', at), file.size());
    std::string_view line = file.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = end + 1;
    return line;
}

// `value` in hex, in at least `least` digits: "41", "D800".
inline std::string Hex(std::uint64_t value, std::size_t least) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    for (std::uint64_t rest = value; rest != 0 || digits.size() < least; rest >>= 4) {
        digits.insert(digits.begin(), kDigits[rest & 0xF]);
    }
    return digits;
}

// "0x41": a code as every message gives one.
inline std::string HexCode(std::uint64_t code) { return "0x" + Hex(code, 2); }

// "1 byte", "4084 bytes".
inline std::string Bytes(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

}  // namespace fonts
