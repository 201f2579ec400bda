#include "memory/readmemh.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "memory/characters.h"
#include "memory/hex_word.h"
#include "memory/shape_rules.h"
#include "memory/source_comment.h"

namespace memory {

namespace {

// Past this an address only needs to be known as outside, and counting on
// from it cannot overflow.
constexpr std::uint64_t kAddressCap = std::uint64_t{1} << 40;

enum Kind { kComma, kPrefix, kMarkUnderscore, kXz, kWide, kNotHex, kTwice, kOutside, kKinds };

struct Run {
    int firstLine = 0, lastLine = 0;
    std::size_t lastIndex = 0;
    std::uint64_t firstAddress = 0, lastAddress = 0;
    int firstGivenAt = 0;
    std::string sample;  // quoted, so that a long token costs no more than a short one
    std::size_t count = 0;  // 0 for no open run
};

// One problem for each run of neighbouring words with the same fault: a file
// written wrong throughout reads as one mistake, not as one for each word.
class Runs {
public:
    Runs(Problems& problems, unsigned bits, std::size_t maxDepth)
        : problems_(problems), bits_(std::to_string(bits) + " bits"), bounds_("0-" + std::to_string(maxDepth - 1)) {}

    // `index` counts the file's words; a run goes on while it and `address` step by at most one.
    void Add(Kind kind, std::size_t index, int line, std::string_view sample, std::uint64_t address = 0,
             int givenAt = 0) {
        Run& open = open_[kind];
        if (open.count > 0 && (index == open.lastIndex || index == open.lastIndex + 1) &&
            (address == open.lastAddress || address == open.lastAddress + 1)) {
            open.lastLine = line;
            open.lastIndex = index;
            open.lastAddress = address;
            ++open.count;
            return;
        }
        Close(kind);
        open = Run{line, line, index, address, address, givenAt, Quote(sample), 1};
    }

    void CloseAll() {
        for (int k = 0; k < kKinds; ++k) Close(static_cast<Kind>(k));
    }

private:
    void Close(Kind kind) {
        Run& open = open_[kind];
        if (open.count == 0) return;
        AddProblem(problems_, {open.firstLine, Describe(kind, open)});
        open = Run{};
    }

    std::string Describe(Kind kind, const Run& run) const {
        const bool one = run.count == 1;
        const std::string lines = run.firstLine == run.lastLine ? std::string()
                                                                : " (lines " + std::to_string(run.firstLine) + "-" +
                                                                      std::to_string(run.lastLine) + ")";
        const std::string words =
            one ? run.sample : run.sample + " and " + std::to_string(run.count - 1) + " more words";
        const std::string addresses = one ? "address " + std::to_string(run.firstAddress)
                                          : "addresses " + std::to_string(run.firstAddress) + "-" +
                                                std::to_string(run.lastAddress);
        switch (kind) {
            case kComma: return one ? "a comma between words" : "commas between words" + lines;
            case kPrefix: return words + (one ? " has a 0x prefix" : " have a 0x prefix" + lines);
            case kMarkUnderscore:
                return words + (one ? " has an underscore" : " have underscores" + lines) +
                       ": Icarus Verilog ends the address there, and Yosys refuses it";
            case kXz: return words + (one ? " has an x or z digit" : " have x or z digits" + lines);
            case kWide: return words + (one ? " is wider than " + bits_ : " are wider than " + bits_ + lines);
            case kNotHex: return words + (one ? " is not a hex word" : " are not hex words" + lines);
            case kTwice:
                return addresses + (one ? " is given twice, first at line " : " are given twice, first from line ") +
                       std::to_string(run.firstGivenAt);
            case kOutside: return addresses + (one ? " is outside " : " are outside ") + bounds_;
            case kKinds: break;
        }
        return {};
    }

    Problems& problems_;
    const std::string bits_, bounds_;
    std::array<Run, kKinds> open_;
};

struct Number {
    std::uint64_t value = 0;  // saturates at kAddressCap
    int significantDigits = 0;
    bool prefix = false, underscore = false, xz = false, notHex = false;
};

// A word or an address as the tools read it, with every form that not all of them read noted.
Number ParseNumber(std::string_view digits) {
    Number n;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        n.prefix = true;
        digits.remove_prefix(2);
    }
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
        } else if (d >= 16) {
            n.notHex = true;
            continue;
        }
        anyDigit = true;
        if (n.significantDigits > 0 || d != 0 || n.xz) ++n.significantDigits;
        n.value = std::min(n.value * 16 + static_cast<std::uint64_t>(d), kAddressCap);
    }
    if (!anyDigit) n.notHex = true;
    return n;
}

// Underscores in words: the standard allows them, and Icarus Verilog, Verilator
// and Yosys read them, but not every tool does. Told once for the whole file.
class UnderscoreWarning {
public:
    void Add(int line, std::string_view word) {
        if (count_++ == 0) {
            firstLine_ = line;
            sample_ = Quote(word);
        }
        lastLine_ = line;
    }

    void Report(Problems& problems) const {
        if (count_ == 0) return;
        const std::string lines = firstLine_ == lastLine_ ? std::string()
                                                          : " (lines " + std::to_string(firstLine_) + "-" +
                                                                std::to_string(lastLine_) + ")";
        const std::string which = count_ == 1 ? sample_ + " has an underscore"
                                              : sample_ + " and " + std::to_string(count_ - 1) +
                                                    " more words have underscores";
        AddProblem(problems,
                   {firstLine_, which + ", which the standard allows but not every tool reads" + lines, true});
    }

private:
    std::size_t count_ = 0;
    int firstLine_ = 0, lastLine_ = 0;
    std::string sample_;
};

}  // namespace

std::string FormatReadmemh(const std::string& sourceName, const Image& image, const Annotation& annotation) {
    const std::size_t depth = image.words.size();
    const unsigned digits = HexDigitsFor(image.bits);
    std::string text;
    text.reserve(4 + sourceName.size() + depth * (digits + 1) * (annotation.On() ? 3 : 1));
    text += "// ";
    text += CommentName(sourceName);
    text += '\n';
    for (std::size_t a = 0; a < depth; ++a) {
        if (annotation.On() && annotation.StartsGlyph(a)) text += "// " + GlyphHeading(annotation, a) + "\n";
        char line[kMaxHexDigits + 1];
        char* end = PutHex(line, image.words[a], digits);
        if (!annotation.On()) *end++ = '\n';
        text.append(line, static_cast<std::size_t>(end - line));
        if (annotation.On()) {
            text += " // ";
            AppendDrawing(text, annotation, image.words[a], image.bits);
            text += '\n';
        }
    }
    return text;
}

Problems ReadReadmemh(std::string_view text, const Shape& shape, Image& image) {
    image.bits = shape.bits;
    image.words.clear();
    if (text.empty()) return {{0, "the file is empty"}};
    // The deepest image of the shape; an address past it is no address of the image.
    const std::size_t maxDepth = kMaxDepth - kMaxDepth % shape.depthMultiple;
    Problems problems;
    Runs runs(problems, shape.bits, maxDepth);
    UnderscoreWarning underscores;
    std::vector<int> givenAt;  // the line each address was first given at; 0 for never
    std::size_t extent = 0;  // one past the highest address given
    std::uint64_t address = 0;
    bool markOutside = false;  // the words after an outside mark are that mark's problem
    std::size_t wordIndex = 0;
    std::size_t lastWordEnd = std::string_view::npos;
    int lastWordLine = 0;
    int line = 1;
    const std::size_t n = text.size();
    std::size_t i = 0;
    if (StartsWithByteOrderMark(text)) {
        AddProblem(problems, {1, ByteOrderMarkProblem("Icarus Verilog and Verilator refuse")});
        i = 3;
    }
    const auto commentAt = [&](std::size_t at) {
        return text[at] == '/' && at + 1 < n && (text[at + 1] == '/' || text[at + 1] == '*');
    };

    while (i < n) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (IsSpace(c)) {
            ++i;
        } else if (commentAt(i) && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') ++i;
        } else if (commentAt(i)) {
            const std::size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) {
                AddProblem(problems, {line, "a /* comment is never closed"});
                break;
            }
            line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                                text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
            i = end + 2;
        } else if (Full(problems)) {
            // Asked only here, where problems are found, so that spaces cost nothing more.
            break;
        } else if (c == ',') {
            runs.Add(kComma, wordIndex, line, ",", wordIndex);
            ++i;
        } else {
            const std::size_t start = i;
            while (i < n && !IsSpace(text[i]) && text[i] != ',' && !commentAt(i)) ++i;
            const std::string_view token = text.substr(start, i - start);
            if (token[0] == '@') {
                const Number mark = ParseNumber(token.substr(1));
                if (mark.notHex || mark.xz) {
                    AddProblem(problems, {line, Quote(token) + " is not an address"});
                    continue;
                }
                if (mark.prefix) runs.Add(kPrefix, wordIndex, line, token, wordIndex);
                if (mark.underscore) runs.Add(kMarkUnderscore, wordIndex, line, token, wordIndex);
                address = mark.value;
                markOutside = address >= maxDepth;
                if (markOutside) {
                    AddProblem(problems, {line, Quote(token) + " is outside 0-" + std::to_string(maxDepth - 1)});
                }
                continue;
            }
            const Number word = ParseNumber(token);
            if (word.notHex) {
                runs.Add(kNotHex, wordIndex, line, token, wordIndex);
            } else {
                if (word.prefix) runs.Add(kPrefix, wordIndex, line, token, wordIndex);
                if (word.underscore) underscores.Add(line, token);
                if (word.xz) runs.Add(kXz, wordIndex, line, token, wordIndex);
                if (word.significantDigits > static_cast<int>(HexDigitsFor(shape.bits)) ||
                    !FitsIn(word.value, shape.bits)) {
                    runs.Add(kWide, wordIndex, line, token, wordIndex);
                }
            }
            if (address < maxDepth) {
                if (address >= extent) {
                    extent = static_cast<std::size_t>(address) + 1;
                    // Doubled rather than grown a word at a time.
                    if (extent > givenAt.size()) {
                        givenAt.resize(std::min(maxDepth, std::max(extent, givenAt.size() * 2)));
                        image.words.resize(givenAt.size());
                    }
                }
                int& given = givenAt[address];
                if (given != 0) {
                    runs.Add(kTwice, wordIndex, line, token, address, given);
                } else {
                    given = line;
                }
                image.words[address] = LowBits(word.value, shape.bits);
            } else if (!markOutside) {
                runs.Add(kOutside, wordIndex, line, token, address);
            }
            address = std::min(address + 1, kAddressCap);
            ++wordIndex;
            lastWordEnd = i;
            lastWordLine = line;
        }
    }
    // What was left unread is not told as missing.
    const bool stopped = Full(problems);
    runs.CloseAll();
    underscores.Report(problems);
    if (lastWordEnd != std::string_view::npos && text.find('\n', lastWordEnd) == std::string_view::npos) {
        AddProblem(problems, {lastWordLine,
                              "no newline after the last word: Verilator 5.006 leaves a last word unread when the "
                              "file ends right after it",
                              true});
    }
    // The image runs to the highest address given, rounded up to a whole
    // number of multiples: a file that stops short is told what it leaves out.
    const std::size_t multiples =
        std::max<std::size_t>(1, (extent + shape.depthMultiple - 1) / shape.depthMultiple);
    const std::size_t depth = multiples * shape.depthMultiple;
    givenAt.resize(depth);
    image.words.resize(depth);
    for (std::size_t a = 0; a < depth && !stopped && !Full(problems);) {
        if (givenAt[a] != 0) {
            ++a;
            continue;
        }
        std::size_t b = a;
        while (b + 1 < depth && givenAt[b + 1] == 0) ++b;
        AddProblem(problems, {0, a == b ? "address " + std::to_string(a) + " is never given"
                                        : "addresses " + std::to_string(a) + "-" + std::to_string(b) +
                                              " are never given"});
        a = b + 1;
    }
    // In the file's order; what concerns the whole file last.
    std::stable_sort(problems.begin(), problems.end(), [](const Problem& x, const Problem& y) {
        return (x.line == 0 ? INT32_MAX : x.line) < (y.line == 0 ? INT32_MAX : y.line);
    });
    return problems;
}

}  // namespace memory
