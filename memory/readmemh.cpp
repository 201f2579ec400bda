#include "memory/readmemh.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "memory/characters.h"
#include "memory/first_word.h"
#include "memory/addressed_words.h"
#include "memory/hex_word.h"
#include "memory/problem_collector.h"
#include "memory/shape_rules.h"
#include "memory/sheet_width_comment.h"
#include "memory/source_comment.h"
#include "memory/text_out.h"
#include "memory/text_cursor.h"

namespace memory {

namespace {

// Past this an address only needs to be known as outside, and counting on
// from it cannot overflow.
constexpr std::uint64_t kAddressCap = std::uint64_t{1} << 40;

// The address marks are hex, and the messages say so.
constexpr AddressForm kHexAddresses{16, "0x", 1};

struct Number {
    std::uint64_t value = 0;  // saturates at kAddressCap
    int significantDigits = 0;
    bool prefix = false, underscore = false, xz = false, notOfRadix = false;
};

// What sets $readmemb's words apart from $readmemh's: their radix.
struct Radix {
    unsigned bitsPerDigit;  // 4 for hex, 1 for binary
    const TokenFault* notOfRadix;

    unsigned Base() const { return 1u << bitsPerDigit; }
    unsigned DigitsFor(unsigned bits) const { return (bits + bitsPerDigit - 1) / bitsPerDigit; }

    // Writes `value`, `bits` wide, from `at`, and returns the digits' end.
    char* Put(char* at, Word value, unsigned bits) const {
        return bitsPerDigit == 4 ? PutHex(at, value, HexDigitsFor(bits)) : PutBinary(at, value, bits);
    }

    // Four digits at a time from a table, the bits above a whole number of fours first.
    static char* PutBinary(char* at, Word value, unsigned bits) {
        static constexpr std::array<char, 64> kFours = [] {
            std::array<char, 64> digits{};
            for (std::size_t i = 0; i < digits.size(); ++i) {
                digits[i] = static_cast<char>('0' + ((i / 4) >> (3 - i % 4) & 1));
            }
            return digits;
        }();
        unsigned i = bits;
        for (; i % 4 != 0; --i) *at++ = static_cast<char>('0' + ((value >> (i - 1)) & 1));
        for (; i > 0; i -= 4, at += 4) std::memcpy(at, &kFours[4 * ((value >> (i - 4)) & 0xF)], 4);
        return at;
    }
};

constexpr TokenFault kNotHex{" is not a hex word", " are not hex words"};
constexpr TokenFault kNotBinary{" is not a binary word", " are not binary words"};
constexpr Radix kHex{4, &kNotHex};
constexpr Radix kBinary{1, &kNotBinary};

// A word or an address as the tools read it, with every form that not all of
// them read noted. In binary a "0x" is no prefix but a 0 and an x digit.
Number ParseNumber(std::string_view digits, const Radix& radix) {
    Number n;
    if (radix.bitsPerDigit == 4 && digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        n.prefix = true;
        digits.remove_prefix(2);
    }
    const unsigned base = radix.Base();
    bool anyDigit = false;
    for (const char c : digits) {
        unsigned d = DigitValue(c);
        if (c == '_') {
            n.underscore = true;
            continue;
        }
        if (c == 'x' || c == 'X' || c == 'z' || c == 'Z') {
            n.xz = true;
            d = 0;
        } else if (d >= base) {
            n.notOfRadix = true;
            continue;
        }
        anyDigit = true;
        if (n.significantDigits > 0 || d != 0 || n.xz) ++n.significantDigits;
        n.value = std::min(n.value * base + static_cast<std::uint64_t>(d), kAddressCap);
    }
    if (!anyDigit) n.notOfRadix = true;
    return n;
}

class Reader {
public:
    Reader(std::string_view text, const Shape& shape, const Radix& radix, Image& image)
        : at_(text, StartsWithByteOrderMark(text) ? 3 : 0),
          shape_(shape),
          radix_(radix),
          image_(image),
          problems_(kHexAddresses),
          wide_(WiderThan(shape.bits)),
          words_(shape, image, problems_) {
        StartImage(image_, shape);
        image_.sheetWidth = RecordedSheetWidth(text, "//");
    }

    Problems Read() {
        if (!problems_.TellStartOf(at_.Text(), "Icarus Verilog and Verilator refuse")) return problems_.Finish();
        while (!at_.AtEnd()) {
            const char c = at_.Peek();
            if (IsSpace(c)) {
                at_.Step();
            } else if (CommentStarts()) {
                if (!SkipComment()) break;
            } else if (problems_.Full()) {
                // Asked only here, where problems are found, so that spaces cost nothing more.
                break;
            } else if (c == ',') {
                problems_.AddToken(kComma, wordIndex_, at_.Line(), ",");
                at_.StepOver();
            } else {
                const int line = at_.Line();
                const std::string_view token = at_.TakeWhile([this](char) { return !EndsToken(); });
                if (token[0] == '@') {
                    Mark(line, token);
                } else {
                    Value(line, token);
                }
            }
        }
        // What was left unread is not told as missing.
        problems_.CloseRuns();
        if (lastWordEnd_ != std::string_view::npos &&
            at_.Text().find('\n', lastWordEnd_) == std::string_view::npos) {
            problems_.Add(lastWordLine_,
                          "no newline after the last word: Verilator 5.006 leaves a last word unread when the file "
                          "ends right after it",
                          true);
        }
        words_.Finish();
        return problems_.Finish();
    }

private:
    bool CommentStarts() const {
        return at_.Peek() == '/' && (at_.PeekNext() == '/' || at_.PeekNext() == '*');
    }

    bool EndsToken() const {
        const char c = at_.Peek();
        return IsSpace(c) || c == ',' || CommentStarts();
    }

    // False when a "/*" comment runs to the end of the file.
    bool SkipComment() {
        if (at_.PeekNext() == '/') {
            at_.SkipToLineEnd();
            return true;
        }
        const int line = at_.Line();
        at_.StepOver(2);
        if (at_.SkipPast("*/")) return true;
        problems_.Add(line, "a /* comment is never closed");
        return false;
    }

    void Mark(int line, std::string_view token) {
        const Number mark = ParseNumber(token.substr(1), kHex);
        if (mark.notOfRadix || mark.xz) {
            problems_.Add(line, Quote(token) + " is not an address");
            return;
        }
        if (mark.prefix) problems_.AddToken(kPrefix, wordIndex_, line, token);
        if (mark.underscore) problems_.AddToken(kMarkUnderscore, wordIndex_, line, token);
        address_ = mark.value;
        markOutside_ = address_ >= words_.MaxDepth();
        if (markOutside_) problems_.Add(line, Quote(token) + " is outside " + problems_.Bounds(words_.MaxDepth()));
    }

    void Value(int line, std::string_view token) {
        const Number word = ParseNumber(token, radix_);
        if (word.notOfRadix) {
            problems_.AddToken(*radix_.notOfRadix, wordIndex_, line, token);
        } else {
            if (word.prefix) problems_.AddToken(kPrefix, wordIndex_, line, token);
            if (word.underscore) problems_.AddToken(kUnderscore, wordIndex_, line, token);
            if (word.xz) problems_.AddToken(kXz, wordIndex_, line, token);
            if (word.significantDigits > static_cast<int>(radix_.DigitsFor(shape_.bits)) ||
                !FitsIn(word.value, shape_.bits)) {
                problems_.AddToken(wide_, wordIndex_, line, token);
            }
        }
        if (address_ < words_.MaxDepth()) {
            words_.Give(wordIndex_, line, address_, LowBits(word.value, shape_.bits));
        } else if (!markOutside_) {
            problems_.AddOutside(wordIndex_, line, address_, words_.MaxDepth());
        }
        address_ = std::min(address_ + 1, kAddressCap);
        ++wordIndex_;
        lastWordEnd_ = at_.Pos();
        lastWordLine_ = line;
    }

    static constexpr TokenFault kComma{"a comma between words", "commas between words", 0, "", false};
    static constexpr TokenFault kPrefix{" has a 0x prefix", " have a 0x prefix"};
    static constexpr TokenFault kMarkUnderscore{
        " has an underscore: Icarus Verilog ends the address there, and Yosys refuses it",
        " have underscores: Icarus Verilog ends the address there, and Yosys refuses it"};
    static constexpr TokenFault kXz{" has an x or z digit", " have x or z digits"};
    // The standard allows underscores in words, and Icarus Verilog, Verilator
    // and Yosys read them, but not every tool does: told once for the whole file.
    static constexpr TokenFault kUnderscore{
        " has an underscore, which the standard allows but not every tool reads",
        " have underscores, which the standard allows but not every tool reads", 0, "", true, true, true};

    TextCursor at_;
    const Shape& shape_;
    const Radix& radix_;
    Image& image_;
    ProblemCollector problems_;
    const TokenFault wide_;
    AddressedWords words_;
    std::uint64_t address_ = 0;
    bool markOutside_ = false;  // the words after an outside mark are that mark's problem
    std::size_t wordIndex_ = 0;
    std::size_t lastWordEnd_ = std::string_view::npos;
    int lastWordLine_ = 0;
};

std::string FormatWords(const Radix& radix, const std::string& sourceName, const Image& image,
                        const Annotation& annotation) {
    const std::size_t depth = image.words.size();
    const unsigned digits = radix.DigitsFor(image.bits);
    const bool drawn = annotation.On();
    // A word's line: the word, " // " and its drawing where drawn, after a
    // glyph's heading line where one starts.
    constexpr std::size_t kMaxHeadingLine = 3 + kMaxGlyphHeading + 1;
    constexpr std::size_t kMaxLine = kMaxHeadingLine + kMaxBits + 4 + kMaxBits + 1;
    TextOut text(4 + kMaxSheetWidthLine + kMaxGlyphsLine + sourceName.size() + depth * (digits + 1) +
                     (drawn ? depth * (4 + image.bits) + depth / annotation.glyphWords * kMaxHeadingLine : 0),
                 kMaxLine);
    text.Put(OpeningComments("//", CommentName(sourceName), image.sheetWidth, "\n", image.glyphs));
    for (std::size_t a = 0; a < depth; ++a) {
        char* at = text.Room(kMaxLine);
        if (drawn && annotation.StartsGlyph(a)) {
            at = PutText(at, "// ");
            at = PutGlyphHeading(at, annotation, a);
            *at++ = '\n';
        }
        at = radix.Put(at, image.words[a], image.bits);
        if (drawn) {
            at = PutText(at, " // ");
            at = PutDrawing(at, annotation, image.words[a], image.bits);
        }
        *at++ = '\n';
        text.Keep(at);
    }
    return std::move(text).Take();
}

// True when the first word is an address mark, or a word of `digits`.
bool StartsWithAWordOf(std::string_view text, std::string_view digits) {
    const std::string word = FirstWord(text);
    if (!word.empty() && word[0] == '@') return word.find_first_not_of("0123456789abcdefxz_", 1) == std::string::npos;
    return !word.empty() && word.find_first_not_of(digits) == std::string::npos;
}

}  // namespace

std::string FormatReadmemh(const std::string& sourceName, const Image& image, const Annotation& annotation) {
    return FormatWords(kHex, sourceName, image, annotation);
}

std::string FormatReadmemb(const std::string& sourceName, const Image& image, const Annotation& annotation) {
    return FormatWords(kBinary, sourceName, image, annotation);
}

Problems ReadReadmemh(std::string_view text, const Shape& shape, Image& image) {
    return Reader(text, shape, kHex, image).Read();
}

Problems ReadReadmemb(std::string_view text, const Shape& shape, Image& image) {
    return Reader(text, shape, kBinary, image).Read();
}

bool MightBeReadmemh(std::string_view text) { return StartsWithAWordOf(text, "0123456789abcdefxz_"); }

bool MightBeReadmemb(std::string_view text) { return StartsWithAWordOf(text, "01xz_"); }

}  // namespace memory
