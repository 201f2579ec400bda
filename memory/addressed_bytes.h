#pragma once
// The words of a file that gives each of their bytes at an address of its own
// (Intel HEX as byte-addressed tools read it): as AddressedWords, but what is
// given, told twice or never, is a byte, at its own address; word n holds the
// bytes at n x its size and on, in the byte order asked.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "memory/binary.h"
#include "memory/hex_word.h"
#include "memory/image.h"
#include "memory/problem_collector.h"
#include "memory/shape_rules.h"

namespace memory {

class AddressedBytes {
public:
    AddressedBytes(const Shape& shape, ByteOrder order, Image& image, ProblemCollector& problems)
        : shape_(shape),
          order_(order),
          size_(BytesFor(shape.bits)),
          image_(image),
          problems_(problems),
          wide_(WiderThan(shape.bits)),
          maxBytes_(std::uint64_t{shape.maxDepth - shape.maxDepth % shape.depthMultiple} * size_) {}

    // Past the deepest image's last byte: an address there is no address of the image.
    std::uint64_t MaxAddress() const { return maxBytes_; }

    // Byte number `index` of the file, on `line`, at `address` below MaxAddress().
    void Give(std::size_t index, int line, std::uint64_t address, unsigned char byte) {
        Reach(address);
        // Below MaxAddress(), which the deepest image's bytes bound on every system.
        const auto at = static_cast<std::size_t>(address);
        int& given = givenOn_[at];
        const unsigned place = 8 * Significance(static_cast<unsigned>(at % size_));
        Word& word = image_.words[at / size_];
        if (given != 0) {
            problems_.AddGivenTwice(index, line, address, given);
            word &= ~(Word{0xFF} << place);
        } else {
            given = line;
        }
        word |= Word{byte} << place;
    }

    // A byte that a damaged record on `line` holds: not to be told as never given.
    void Cover(int line, std::uint64_t address) {
        Reach(address);
        int& given = givenOn_[static_cast<std::size_t>(address)];
        if (given == 0) given = line;
    }

    // Ends the image at the word of the highest address given, rounded up to a
    // whole number of the shape's multiples, and tells what the file leaves
    // out, and the words wider than the shape's bits.
    void Finish() {
        const std::size_t words = static_cast<std::size_t>((extent_ + size_ - 1) / size_);
        const std::size_t multiples =
            std::max<std::size_t>(1, (words + shape_.depthMultiple - 1) / shape_.depthMultiple);
        const std::size_t depth = multiples * shape_.depthMultiple;
        image_.words.resize(depth);
        if (!problems_.Full()) problems_.AddNeverGiven(givenOn_, std::uint64_t{depth} * size_);
        if (shape_.bits % 8 == 0) return;
        char digits[kMaxHexDigits];
        const unsigned mostSignificant = order_ == ByteOrder::kBigEndian ? 0 : size_ - 1;
        for (std::size_t a = 0; a < words; ++a) {
            if (FitsIn(image_.words[a], shape_.bits)) continue;
            if (!problems_.Full()) {
                // On the line that gave the byte that is too wide.
                const int line = givenOn_[a * size_ + mostSignificant];
                const char* end = PutHex(digits, image_.words[a], 2 * size_);
                problems_.AddToken(wide_, a, line, std::string_view(digits, static_cast<std::size_t>(end - digits)));
            }
            image_.words[a] = LowBits(image_.words[a], shape_.bits);
        }
    }

private:
    // The place of byte `i` of a word, counted from its least significant.
    unsigned Significance(unsigned i) const { return order_ == ByteOrder::kBigEndian ? size_ - 1 - i : i; }

    void Reach(std::uint64_t address) {
        if (address < extent_) return;
        extent_ = address + 1;
        // Doubled rather than grown a byte at a time, and always whole words.
        if (extent_ > givenOn_.size()) {
            const std::uint64_t wanted = std::max<std::uint64_t>(extent_, 2 * givenOn_.size());
            const std::uint64_t words = std::min<std::uint64_t>(maxBytes_, wanted + size_ - 1) / size_;
            givenOn_.resize(static_cast<std::size_t>(words * size_));
            image_.words.resize(static_cast<std::size_t>(words));
        }
    }

    const Shape& shape_;
    const ByteOrder order_;
    const unsigned size_;  // bytes a word
    Image& image_;
    ProblemCollector& problems_;
    const TokenFault wide_;
    const std::uint64_t maxBytes_;
    std::uint64_t extent_ = 0;   // past the highest address given
    std::vector<int> givenOn_;  // the line each byte was first given on; 0 for never
};

}  // namespace memory
