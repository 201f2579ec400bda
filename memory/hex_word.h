#pragma once
// A word as the text formats write it: upper-case hex, one digit for every four
// bits of the image's width.

#include "memory/image.h"

namespace memory {

constexpr unsigned HexDigitsFor(unsigned bits) { return (bits + 3) / 4; }

// The longest a word or an address is written.
constexpr unsigned kMaxHexDigits = HexDigitsFor(kMaxBits);

// Writes `value` as `digits` hex digits from `at`, and returns their end: a
// line is put together in a buffer and appended once, which keeps the
// writers' cost per line low.
inline char* PutHex(char* at, Word value, unsigned digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (unsigned i = digits; i-- > 0;) *at++ = kDigits[(value >> (4 * i)) & 0xF];
    return at;
}

}  // namespace memory
