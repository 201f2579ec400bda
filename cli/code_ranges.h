#pragma once
// Codes as --chars lists them and as warnings name them: ranges, each a code
// or two joined by '-', separated by commas ("0x20-0x7E", "0-127,160-255",
// "U+3040-U+30FF"), a code being decimal, or hex after 0x or U+.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/font.h"

namespace cli {

struct CodeRange {
    fonts::Code first;
    fonts::Code last;

    std::size_t Count() const { return std::size_t{last - first} + 1; }
};

// The ranges `text` lists, in its order; nothing, saying why in `whyNot`,
// where it lists none or holds anything else, a range runs backwards, or
// they list more than `mostCodes` codes in all.
std::optional<std::vector<CodeRange>> ParseCodeRanges(std::string_view text, std::size_t mostCodes,
                                                      std::string& whyNot);

// "0x41": a code in hex, two digits at least.
std::string HexCode(fonts::Code code);

// "0x80-0x9F, 0xAD": the codes of `codes`, in any order, as ascending ranges;
// past the first few, how many more there are ("... 0xB2 and 19 more codes").
std::string DescribeCodes(std::vector<fonts::Code> codes);

}  // namespace cli
