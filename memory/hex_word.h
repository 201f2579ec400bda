#pragma once
// A 16-bit word as the text formats write it: four upper-case hex digits.

#include <string>

namespace memory {

inline void AppendHexWord(std::string& text, unsigned word) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(word >> shift) & 0xF];
}

}  // namespace memory
