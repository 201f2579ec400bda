#pragma once
// A 16-bit word as the text formats write it: four upper-case hex digits.

#include <string>

namespace memory {

inline void AppendHexWord(std::string& text, unsigned word) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const char digits[] = {kDigits[(word >> 12) & 0xF], kDigits[(word >> 8) & 0xF], kDigits[(word >> 4) & 0xF],
                           kDigits[word & 0xF]};
    text.append(digits, sizeof digits);
}

}  // namespace memory
