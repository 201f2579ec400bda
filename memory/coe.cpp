#include "memory/coe.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "memory/characters.h"
#include "memory/hex_word.h"
#include "memory/shape_rules.h"
#include "memory/source_comment.h"

namespace memory {

namespace {

constexpr std::string_view kRadixKeyword = "memory_initialization_radix";
constexpr std::string_view kVectorKeyword = "memory_initialization_vector";

// Neighbouring values with the same fault, told as one problem: a file in
// another radix throughout reads as one mistake, not as one for each word.
struct ValueRun {
    int firstLine, lastLine;
    std::size_t lastIndex;
    std::string sample;  // quoted, so that a long value costs no more than a short one
    std::size_t count;
    std::string one, many;  // what the sample, or the sample and the rest, are
};

class Reader {
public:
    Reader(std::string_view text, const Shape& shape, Image& image) : text_(text), shape_(shape), image_(image) {
        image_.bits = shape.bits;
        image_.words.clear();
    }

    Problems Read() {
        if (text_.empty()) return {{0, "the file is empty"}};
        if (StartsWithByteOrderMark(text_)) {
            Report({1, ByteOrderMarkProblem()});
            i_ = 3;
        }
        while (i_ < text_.size()) {
            const char c = text_[i_];
            if (IsSpace(c)) {
                Skip();
            } else if (full_) {
                break;
            } else if (c == ';') {
                SkipRestOfLine();
            } else if (vectorRead_) {
                Report({line_, "text after the vector's ';'"});
                break;
            } else {
                Statement();
            }
        }
        if (radix_ == kNoRadix) Report({0, "no memory_initialization_radix"});
        if (!vectorRead_) Report({0, "no memory_initialization_vector"});
        std::stable_sort(problems_.begin(), problems_.end(), [](const Problem& x, const Problem& y) {
            const auto key = [](int line) { return line == 0 ? std::numeric_limits<int>::max() : line; };
            return key(x.line) < key(y.line);
        });
        return std::move(problems_);
    }

private:
    static constexpr unsigned kNoRadix = 0;
    static constexpr unsigned kBadRadix = 1;  // given, but no digit can be checked against it

    bool AtEnd() const { return i_ >= text_.size(); }

    void Report(Problem problem) {
        AddProblem(problems_, std::move(problem));
        full_ = Full(problems_);
    }

    void Skip() {
        if (text_[i_] == '\n') ++line_;
        ++i_;
    }

    void SkipSpace() {
        while (!AtEnd() && IsSpace(text_[i_])) Skip();
    }

    // What follows a statement's ';' on its line is a comment.
    void SkipRestOfLine() {
        while (!AtEnd() && text_[i_] != '\n') ++i_;
    }

    std::string_view TakeWhile(bool (*keep)(char)) {
        const std::size_t start = i_;
        while (!AtEnd() && keep(text_[i_])) ++i_;
        return text_.substr(start, i_ - start);
    }

    void Statement() {
        const int line = line_;
        const std::string_view keyword = TakeWhile(IsWordChar);
        if (keyword.empty()) {
            const std::string_view stray = TakeWhile([](char c) { return !IsSpace(c) && c != ';'; });
            Report({line, Quote(stray) + " is not a keyword"});
            SkipRestOfLine();
            return;
        }
        // Spaces before the '=', but not a line break: a stray word must not take the next line's statement.
        while (!AtEnd() && text_[i_] != '\n' && IsSpace(text_[i_])) ++i_;
        const bool equals = !AtEnd() && text_[i_] == '=';
        if (equals) ++i_;
        if (SameWord(keyword, kRadixKeyword)) {
            if (!equals) Report({line, "no '=' after memory_initialization_radix"});
            Radix(line);
        } else if (SameWord(keyword, kVectorKeyword)) {
            if (!equals) Report({line, "no '=' after memory_initialization_vector"});
            Vector(line);
        } else {
            Report({line, Quote(keyword) + " is not memory_initialization_radix or _vector"});
            // A statement of another kind ends at its ';'; a stray word at its line's end.
            while (!AtEnd() && text_[i_] != ';' && (equals || text_[i_] != '\n')) Skip();
            SkipRestOfLine();
        }
    }

    void Radix(int line) {
        SkipSpace();
        const std::string_view value = TakeWhile([](char c) { return !IsSpace(c) && c != ';'; });
        if (radix_ != kNoRadix) {
            Report({line, "memory_initialization_radix is given twice"});
        } else if (value == "2" || value == "10" || value == "16") {
            radix_ = value == "2" ? 2 : value == "10" ? 10 : 16;
        } else {
            radix_ = kBadRadix;
            Report({line, value.empty() ? "memory_initialization_radix has no value"
                                                     : "radix " + Quote(value) + " is not 2, 10 or 16"});
        }
        SkipSpace();
        if (!AtEnd() && text_[i_] == ';') {
            SkipRestOfLine();
        } else {
            // Read on from here: the next line is likely the next statement.
            Report({line, "memory_initialization_radix does not end in ';'"});
        }
    }

    void Vector(int line) {
        vectorRead_ = true;
        std::size_t count = 0;
        bool ended = false;
        int lastLine = line;  // where the vector's text stops when its ';' is missing
        while (!AtEnd()) {
            const char c = text_[i_];
            if (IsSpace(c) || c == ',') {
                Skip();
                continue;
            }
            // Asked only here, where problems are found, so that spaces cost nothing more.
            if (full_) break;
            if (c == ';') {
                ended = true;
                SkipRestOfLine();
                break;
            }
            lastLine = line_;
            const std::string_view value = TakeWhile([](char v) { return !IsSpace(v) && v != ',' && v != ';'; });
            const Word word = Value(value, count++);
            // Past the deepest image the values are only counted.
            if (image_.words.size() < kMaxDepth) image_.words.push_back(word);
        }
        CloseRun(badDigits_);
        CloseRun(wide_);
        if (!ended) Report({lastLine, "the vector does not end in ';'"});
        if (const std::string fault = DepthFault(count, shape_); !fault.empty()) {
            Report({line, "the vector holds " + std::to_string(count) + " values, " + fault});
        }
    }

    // The value's word; 0 when it is told as wrong or the radix is unknown.
    Word Value(std::string_view value, std::size_t index) {
        if (radix_ == kNoRadix || radix_ == kBadRadix) return 0;
        // Stops growing once too wide, so that any number of digits is read.
        const std::uint64_t tooWide = std::uint64_t{1} << shape_.bits;
        std::uint64_t v = 0;
        bool badDigit = false;
        for (const char c : value) {
            const unsigned d = DigitValue(c);
            if (d >= radix_) {
                badDigit = true;
                break;
            }
            v = std::min(v * radix_ + d, tooWide);
        }
        if (badDigit) {
            const std::string radix = std::to_string(radix_);
            AddToRun(badDigits_, index, value, " has a digit not of radix " + radix,
                     " have digits not of radix " + radix);
            return 0;
        }
        if (!FitsIn(v, shape_.bits)) {
            const std::string bits = std::to_string(shape_.bits) + " bits";
            AddToRun(wide_, index, value, " is wider than " + bits, " are wider than " + bits);
            return 0;
        }
        return static_cast<Word>(v);
    }

    void AddToRun(std::optional<ValueRun>& run, std::size_t index, std::string_view value, std::string one,
                  std::string many) {
        if (run && run->lastIndex + 1 == index) {
            run->lastLine = line_;
            run->lastIndex = index;
            ++run->count;
            return;
        }
        CloseRun(run);
        run = ValueRun{line_, line_, index, Quote(value), 1, std::move(one), std::move(many)};
    }

    void CloseRun(std::optional<ValueRun>& run) {
        if (!run) return;
        std::string what = run->sample;
        if (run->count == 1) {
            what += run->one;
        } else {
            what += " and " + std::to_string(run->count - 1) + " more values" + run->many;
            if (run->lastLine != run->firstLine) {
                what += " (lines " + std::to_string(run->firstLine) + "-" + std::to_string(run->lastLine) + ")";
            }
        }
        Report({run->firstLine, what});
        run.reset();
    }

    std::string_view text_;
    const Shape& shape_;
    Image& image_;
    std::size_t i_ = 0;
    int line_ = 1;
    unsigned radix_ = kNoRadix;
    bool vectorRead_ = false;
    std::optional<ValueRun> badDigits_, wide_;
    Problems problems_;
    bool full_ = false;  // the rest is left unread
};

}  // namespace

std::string FormatCoe(const std::string& sourceName, const Image& image, const Annotation& annotation) {
    const std::size_t depth = image.words.size();
    const unsigned digits = HexDigitsFor(image.bits);
    std::string text;
    text.reserve(80 + sourceName.size() + depth * (digits + 2) * (annotation.On() ? 3 : 1));
    text += "; ";
    text += CommentName(sourceName);
    text += '\n';
    // A ';' inside the vector ends it, so the drawing comes before, a line for each word.
    for (std::size_t a = 0; annotation.On() && a < depth; ++a) {
        if (annotation.StartsGlyph(a)) text += "; " + GlyphHeading(annotation, a) + "\n";
        text += ";   ";
        AppendDrawing(text, annotation, image.words[a], image.bits);
        text += '\n';
    }
    text += "memory_initialization_radix=16;\nmemory_initialization_vector=\n";
    for (std::size_t a = 0; a < depth; ++a) {
        char line[kMaxHexDigits + 2];
        char* end = PutHex(line, image.words[a], digits);
        *end++ = a + 1 < depth ? ',' : ';';
        *end++ = '\n';
        text.append(line, static_cast<std::size_t>(end - line));
    }
    return text;
}

Problems ReadCoe(std::string_view text, const Shape& shape, Image& image) { return Reader(text, shape, image).Read(); }

}  // namespace memory
