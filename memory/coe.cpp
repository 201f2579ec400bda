#include "memory/coe.h"

#include <cstddef>
#include <string>

#include "memory/characters.h"
#include "memory/first_word.h"
#include "memory/hex_word.h"
#include "memory/problem_collector.h"
#include "memory/shape_rules.h"
#include "memory/sheet_width_comment.h"
#include "memory/source_comment.h"
#include "memory/text_out.h"
#include "memory/text_cursor.h"

namespace memory {

namespace {

constexpr std::string_view kRadixKeyword = "memory_initialization_radix";
constexpr std::string_view kVectorKeyword = "memory_initialization_vector";

bool IsValueChar(char c) { return !IsSpace(c) && c != ',' && c != ';'; }
bool IsStatementChar(char c) { return !IsSpace(c) && c != ';'; }

class Reader {
public:
    Reader(std::string_view text, const Shape& shape, Image& image)
        : at_(text, StartsWithByteOrderMark(text) ? 3 : 0), shape_(shape), image_(image), wide_(WiderThan(shape.bits)) {
        StartImage(image_, shape);
        image_.sheetWidth = RecordedSheetWidth(text, ";");
    }

    Problems Read() {
        if (!problems_.TellStartOf(at_.Text(), {})) return problems_.Finish();
        while (!at_.AtEnd()) {
            const char c = at_.Peek();
            if (IsSpace(c)) {
                at_.Step();
            } else if (problems_.Full()) {
                break;
            } else if (c == ';') {
                at_.SkipToLineEnd();
            } else if (vectorRead_) {
                problems_.Add(at_.Line(), "text after the vector's ';'");
                break;
            } else {
                Statement();
            }
        }
        if (radix_ == kNoRadix) problems_.Add(0, "no memory_initialization_radix");
        if (!vectorRead_) problems_.Add(0, "no memory_initialization_vector");
        return problems_.Finish();
    }

private:
    static constexpr unsigned kNoRadix = 0;
    static constexpr unsigned kBadRadix = 1;  // given, but no digit can be checked against it

    void Statement() {
        const int line = at_.Line();
        const std::string_view keyword = at_.TakeWhile(IsWordChar);
        if (keyword.empty()) {
            const std::string_view stray = at_.TakeWhile(IsStatementChar);
            problems_.Add(line, Quote(stray) + " is not a keyword");
            at_.SkipToLineEnd();
            return;
        }
        // Spaces before the '=', but not a line break: a stray word must not take the next line's statement.
        at_.TakeWhile([](char c) { return c != '\n' && IsSpace(c); });
        const bool equals = !at_.AtEnd() && at_.Peek() == '=';
        if (equals) at_.StepOver();
        if (SameWord(keyword, kRadixKeyword)) {
            if (!equals) problems_.Add(line, "no '=' after memory_initialization_radix");
            Radix(line);
        } else if (SameWord(keyword, kVectorKeyword)) {
            if (!equals) problems_.Add(line, "no '=' after memory_initialization_vector");
            Vector(line);
        } else {
            problems_.Add(line, Quote(keyword) + " is not memory_initialization_radix or _vector");
            // A statement of another kind ends at its ';'; a stray word at its line's end.
            while (!at_.AtEnd() && at_.Peek() != ';' && (equals || at_.Peek() != '\n')) at_.Step();
            at_.SkipToLineEnd();
        }
    }

    void Radix(int line) {
        at_.SkipSpace();
        const std::string_view value = at_.TakeWhile(IsStatementChar);
        if (radix_ != kNoRadix) {
            problems_.Add(line, "memory_initialization_radix is given twice");
        } else if (value == "2" || value == "10" || value == "16") {
            radix_ = value == "2" ? 2 : value == "10" ? 10 : 16;
            badDigit_ = NotOfRadix(value == "2" ? "2" : value == "10" ? "10" : "16");
        } else {
            radix_ = kBadRadix;
            problems_.Add(line, value.empty() ? "memory_initialization_radix has no value"
                                              : "radix " + Quote(value) + " is not 2, 10 or 16");
        }
        at_.SkipSpace();
        if (!at_.AtEnd() && at_.Peek() == ';') {
            at_.SkipToLineEnd();
        } else {
            // Read on from here: the next line is likely the next statement.
            problems_.Add(line, "memory_initialization_radix does not end in ';'");
        }
    }

    void Vector(int line) {
        vectorRead_ = true;
        std::size_t count = 0;
        bool ended = false;
        int lastLine = line;  // where the vector's text stops when its ';' is missing
        const std::size_t maxDepth = shape_.maxDepth;
        while (!at_.AtEnd()) {
            const char c = at_.Peek();
            if (IsSpace(c) || c == ',') {
                at_.Step();
                continue;
            }
            // Asked only here, where problems are found, so that spaces cost nothing more.
            if (problems_.Full()) break;
            if (c == ';') {
                ended = true;
                at_.SkipToLineEnd();
                break;
            }
            lastLine = at_.Line();
            const Word word = Value(at_.TakeWhile(IsValueChar), count++);
            // Past the deepest image the values are only counted.
            if (image_.words.size() < maxDepth) image_.words.push_back(word);
        }
        problems_.CloseRuns();
        if (!ended) problems_.Add(lastLine, "the vector does not end in ';'");
        if (const std::string fault = DepthFault(count, shape_); !fault.empty()) {
            problems_.Add(line, "the vector holds " + std::to_string(count) + " values, " + fault);
        }
    }

    // The value's word; 0 when it is told as wrong or the radix is unknown.
    Word Value(std::string_view value, std::size_t index) {
        if (radix_ == kNoRadix || radix_ == kBadRadix) return 0;
        const Digits n = ReadDigits(value, radix_);
        if (n.badAt != std::string_view::npos) {
            problems_.AddToken(badDigit_, index, at_.Line(), value);
            return 0;
        }
        if (n.huge || !FitsIn(n.value, shape_.bits)) {
            problems_.AddToken(wide_, index, at_.Line(), value);
            return 0;
        }
        return static_cast<Word>(n.value);
    }

    TextCursor at_;
    const Shape& shape_;
    Image& image_;
    unsigned radix_ = kNoRadix;
    bool vectorRead_ = false;
    const TokenFault wide_;
    TokenFault badDigit_ = NotOfRadix("");
    ProblemCollector problems_;  // COE has no addresses: its values are counted in decimal
};

}  // namespace

std::string FormatCoe(const std::string& sourceName, const Image& image, const Annotation& annotation) {
    const std::size_t depth = image.words.size();
    const unsigned digits = HexDigitsFor(image.bits);
    const bool drawn = annotation.On();
    // A drawn word's line: ";   " and its drawing, after a glyph's heading line where one starts.
    constexpr std::size_t kMaxHeadingLine = 2 + kMaxGlyphHeading + 1;
    constexpr std::size_t kMaxDrawingLine = kMaxHeadingLine + 4 + kMaxBits + 1;
    TextOut text(100 + kMaxSheetWidthLine + kMaxGlyphsLine + sourceName.size() + depth * (digits + 2) +
                     (drawn ? depth * (5 + image.bits) + depth / annotation.glyphWords * kMaxHeadingLine : 0),
                 kMaxDrawingLine);
    text.Put(OpeningComments(";", CommentName(sourceName), image.sheetWidth, "\n", image.glyphs));
    // A ';' inside the vector ends it, so the drawing comes before, a line for each word.
    for (std::size_t a = 0; drawn && a < depth; ++a) {
        char* at = text.Room(kMaxDrawingLine);
        if (annotation.StartsGlyph(a)) {
            at = PutText(at, "; ");
            at = PutGlyphHeading(at, annotation, a);
            *at++ = '\n';
        }
        at = PutText(at, ";   ");
        at = PutDrawing(at, annotation, image.words[a], image.bits);
        *at++ = '\n';
        text.Keep(at);
    }
    text.Put("memory_initialization_radix=16;\nmemory_initialization_vector=\n");
    for (std::size_t a = 0; a < depth; ++a) {
        char* at = PutHex(text.Room(kMaxHexDigits + 2), image.words[a], digits);
        *at++ = a + 1 < depth ? ',' : ';';
        *at++ = '\n';
        text.Keep(at);
    }
    return std::move(text).Take();
}

Problems ReadCoe(std::string_view text, const Shape& shape, Image& image) { return Reader(text, shape, image).Read(); }

bool LooksLikeCoe(std::string_view text) { return FirstWord(text).rfind("memory_initialization_", 0) == 0; }

}  // namespace memory
