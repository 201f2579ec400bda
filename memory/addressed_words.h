#pragma once
// The words of a file that gives each word at an address of its own
// ($readmemh, Intel HEX): the image grows as addresses come, the line each
// address was first given on is kept, and the image ends at the highest one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "memory/image.h"
#include "memory/problem_collector.h"
#include "memory/shape_rules.h"

namespace memory {

class AddressedWords {
public:
    AddressedWords(const Shape& shape, Image& image, ProblemCollector& problems)
        : shape_(shape),
          image_(image),
          problems_(problems),
          maxDepth_(shape.maxDepth - shape.maxDepth % shape.depthMultiple) {}

    // The deepest image of the shape; an address past it is no address of the image.
    std::size_t MaxDepth() const { return maxDepth_; }

    // Word number `index` of the file, on `line`, at `address` below MaxDepth().
    void Give(std::size_t index, int line, std::uint64_t address, Word word) {
        if (address >= extent_) {
            extent_ = static_cast<std::size_t>(address) + 1;
            // Doubled rather than grown a word at a time.
            if (extent_ > givenOn_.size()) {
                givenOn_.resize(std::min(maxDepth_, std::max(extent_, givenOn_.size() * 2)));
                image_.words.resize(givenOn_.size());
            }
        }
        int& given = givenOn_[static_cast<std::size_t>(address)];
        if (given != 0) {
            problems_.AddGivenTwice(index, line, address, given);
        } else {
            given = line;
        }
        image_.words[static_cast<std::size_t>(address)] = word;
    }

    // Ends the image at the highest address given, rounded up to a whole
    // number of the shape's multiples: a file that stops short is told what
    // it leaves out.
    void Finish() {
        const std::size_t multiples =
            std::max<std::size_t>(1, (extent_ + shape_.depthMultiple - 1) / shape_.depthMultiple);
        const std::size_t depth = multiples * shape_.depthMultiple;
        image_.words.resize(depth);
        if (!problems_.Full()) problems_.AddNeverGiven(givenOn_, depth);
    }

private:
    const Shape& shape_;
    Image& image_;
    ProblemCollector& problems_;
    const std::size_t maxDepth_;
    std::size_t extent_ = 0;     // past the highest address given
    std::vector<int> givenOn_;  // the line each address was first given on; 0 for never
};

}  // namespace memory
