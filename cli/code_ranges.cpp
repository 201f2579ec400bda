#include "cli/code_ranges.h"

#include <algorithm>
#include <cstdint>

namespace cli {

namespace {

// Warnings name this many ranges at most.
constexpr std::size_t kRangesNamed = 8;

unsigned DigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    return 16;
}

std::optional<fonts::Code> ParseCode(std::string_view text) {
    unsigned base = 10;
    if (text.size() > 2 && (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X" || text.substr(0, 2) == "U+" ||
                            text.substr(0, 2) == "u+")) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        const unsigned digit = DigitValue(c);
        if (digit >= base) return std::nullopt;
        value = value * base + digit;
        if (value > UINT32_MAX) return std::nullopt;
    }
    return static_cast<fonts::Code>(value);
}

}  // namespace

std::optional<std::vector<CodeRange>> ParseCodeRanges(std::string_view text, std::size_t mostCodes,
                                                      std::string& whyNot) {
    std::vector<CodeRange> ranges;
    std::size_t codes = 0;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find(',', at), text.size());
        const std::string_view item = text.substr(at, end - at);
        at = end + 1;
        const std::size_t dash = item.find('-');
        const std::string_view firstText = item.substr(0, dash);
        const std::string_view lastText = dash == std::string_view::npos ? item : item.substr(dash + 1);
        const std::optional<fonts::Code> first = ParseCode(firstText), last = ParseCode(lastText);
        if (!first || !last) {
            whyNot = "'" + std::string(first ? lastText : firstText) +
                     "' is no code: a decimal number, or hex after 0x or U+, up to 0xFFFFFFFF";
            return std::nullopt;
        }
        if (*last < *first) {
            whyNot = "the range " + std::string(item) + " runs backwards";
            return std::nullopt;
        }
        ranges.push_back({*first, *last});
        codes += ranges.back().Count();
        if (codes > mostCodes) {
            whyNot = "more codes than the " + std::to_string(mostCodes) + " glyphs a ROM may hold";
            return std::nullopt;
        }
    }
    return ranges;
}

std::string HexCode(fonts::Code code) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    for (fonts::Code rest = code; rest != 0 || digits.size() < 2; rest >>= 4) {
        digits.insert(digits.begin(), kDigits[rest & 0xF]);
    }
    return "0x" + digits;
}

std::string DescribeCodes(std::vector<fonts::Code> codes) {
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    std::string text;
    std::size_t named = 0;
    for (std::size_t i = 0; i < codes.size();) {
        std::size_t end = i + 1;
        while (end < codes.size() && codes[end] == codes[end - 1] + 1) ++end;
        if (named == kRangesNamed) {
            text += " and " + std::to_string(codes.size() - i) + " more codes";
            break;
        }
        text += (named++ == 0 ? "" : ", ") + HexCode(codes[i]) + (end - i > 1 ? "-" + HexCode(codes[end - 1]) : "");
        i = end;
    }
    return text;
}

}  // namespace cli
