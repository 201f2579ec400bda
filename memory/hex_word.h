#pragma once
// A word as the text formats write it: upper-case hex, one digit for every four
// bits of the image's width.

#include <string>

#include "memory/image.h"

namespace memory {

constexpr unsigned HexDigitsFor(unsigned bits) { return (bits + 3) / 4; }

inline void AppendHex(std::string& text, Word value, unsigned digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (unsigned i = digits; i-- > 0;) text += kDigits[(value >> (4 * i)) & 0xF];
}

}  // namespace memory
