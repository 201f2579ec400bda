#include "memory/mif_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "memory/characters.h"
#include "memory/shape_rules.h"

namespace memory {

namespace {

// Numbers as written are quoted up to this many characters.
constexpr std::size_t kQuoteChars = 24;

enum class Kind { Word, Equals, Semicolon, Colon, LBracket, RBracket, DotDot, Minus, Other, End };

struct Token {
    Kind kind = Kind::End;
    std::string_view text;
    int line = 1;
};

bool Is(const Token& t, std::string_view keyword) { return t.kind == Kind::Word && SameWord(t.text, keyword); }

// `v` in `base`, at least `minDigits` long.
std::string Digits(std::uint64_t v, unsigned base, std::size_t minDigits) {
    std::string text;
    do {
        text.insert(text.begin(), "0123456789ABCDEF"[v % base]);
        v /= base;
    } while (v != 0);
    if (text.size() < minDigits) text.insert(0, minDigits - text.size(), '0');
    return text;
}

std::string Shortened(std::string_view text) {
    if (text.size() <= kQuoteChars) return std::string(text);
    return std::string(text.substr(0, kQuoteChars)) + "...";
}

// A byte that is not part of any token, shown so that the message stays one
// printable line whatever the byte is.
std::string ShowByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u < 0x7F) return std::string("'") + c + "'";
    return "byte 0x" + Digits(u, 16, 2);
}

class Lexer {
public:
    // Reading starts at `start`, past what the reader has told of already.
    Lexer(std::string_view text, std::size_t start) : text_(text), pos_(start) {}

    Token Next() {
        if (pushedCount_ > 0) return pushed_[--pushedCount_];
        SkipSpaceAndComments();
        Token t;
        // The end is placed on the last token's line, where whatever is missing belongs.
        t.line = sawToken_ ? lastTokenLine_ : line_;
        if (pos_ >= text_.size()) return t;
        t.line = lastTokenLine_ = line_;
        const std::size_t start = pos_;
        const char c = text_[pos_++];
        switch (c) {
            case '=': t.kind = Kind::Equals; break;
            case ';': t.kind = Kind::Semicolon; break;
            case ':': t.kind = Kind::Colon; break;
            case '[': t.kind = Kind::LBracket; break;
            case ']': t.kind = Kind::RBracket; break;
            case '-': t.kind = Kind::Minus; break;
            case '.':
                if (pos_ < text_.size() && text_[pos_] == '.') {
                    ++pos_;
                    t.kind = Kind::DotDot;
                } else {
                    t.kind = Kind::Other;
                }
                break;
            default:
                if (IsWordChar(c)) {
                    while (pos_ < text_.size() && IsWordChar(text_[pos_])) ++pos_;
                    t.kind = Kind::Word;
                } else {
                    t.kind = Kind::Other;
                }
        }
        t.text = text_.substr(start, pos_ - start);
        return t;
    }

    // Tokens read ahead go back in the reverse order of their reading.
    void Unget(const Token& t) {
        if (pushedCount_ < pushed_.size()) pushed_[pushedCount_++] = t;
    }

    bool SawAnyToken() const { return sawToken_; }
    // The line of a "%" comment that runs to the end of the text; 0 if none.
    int UnclosedCommentLine() const { return unclosedCommentLine_; }
    // The line of a "--" comment that runs to the end of the text over line
    // ends of CR alone, and so swallows what follows them; 0 if none.
    int CrCommentLine() const { return crCommentLine_; }

private:
    void SkipSpaceAndComments() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (IsSpace(c)) {
                ++pos_;
            } else if (c == '-' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '-') {
                const std::size_t end = text_.find('\n', pos_);
                if (end == std::string_view::npos) NoteCrLineEnds();
                pos_ = end == std::string_view::npos ? text_.size() : end;
            } else if (c == '%') {
                const int opened = line_;
                ++pos_;
                while (pos_ < text_.size() && text_[pos_] != '%') {
                    if (text_[pos_] == '\n') ++line_;
                    ++pos_;
                }
                if (pos_ >= text_.size()) {
                    unclosedCommentLine_ = opened;
                    return;
                }
                ++pos_;
            } else {
                sawToken_ = true;
                return;
            }
        }
    }

    // A comment at the end of the text that goes on past a CR: text written
    // with CR line ends, where a comment runs on over every line after it.
    void NoteCrLineEnds() {
        const std::size_t cr = text_.find('\r', pos_);
        if (cr == std::string_view::npos) return;
        for (std::size_t at = cr; at < text_.size(); ++at) {
            if (!IsSpace(text_[at])) {
                crCommentLine_ = line_;
                return;
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    bool sawToken_ = false;
    int lastTokenLine_ = 1;
    int unclosedCommentLine_ = 0;
    int crCommentLine_ = 0;
    std::array<Token, 4> pushed_{};
    std::size_t pushedCount_ = 0;
};

enum class Radix { Bin, Oct, Dec, Hex, Uns };

struct RadixInfo {
    const char* name;
    unsigned base;
    const char* prefix;  // how a number of the radix is quoted
};

const RadixInfo& Info(Radix r) {
    static const RadixInfo kInfo[] = {
        {"BIN", 2, "0b"}, {"OCT", 8, "0o"}, {"DEC", 10, ""}, {"HEX", 16, "0x"}, {"UNS", 10, ""},
    };
    return kInfo[static_cast<int>(r)];
}

struct Number {
    bool negative = false;
    std::uint64_t magnitude = 0;
    bool huge = false;  // beyond 64 bits
    std::string_view digits;  // as the file has them
    const char* prefix = "";  // the radix's

    // As a message quotes it; put together only for a message, as most numbers need none.
    std::string Written() const { return std::string(negative ? "-" : "") + prefix + Shortened(digits); }
};

class Reader {
public:
    Reader(std::string_view text, const Shape& shape, Image& image)
        : text_(text),
          lex_(text, StartsWithByteOrderMark(text) ? 3 : 0),
          shape_(shape),
          image_(image),
          valueBits_(shape.bits) {
        image_.bits = shape.bits;
        image_.words.clear();
    }

    Problems Run() {
        if (StartsWithByteOrderMark(text_)) Report(1, ByteOrderMarkProblem("srec_cat refuses"));
        if (ReadHeader()) {
            if (ReadContent()) ReadTrailer();
            // Without a DEPTH to go by, the entries show how deep the image is.
            const std::size_t depth = depth_ >= 1 ? StoredDepth() : givenOn_.size();
            givenOn_.resize(depth);
            image_.words.resize(depth);
            if (!Full() && !lex_.UnclosedCommentLine() && !endInComment_) ReportHoles();
        }
        if (const int line = lex_.UnclosedCommentLine(); line != 0 && !Full()) {
            Report(line, "comment opened with '%' is never closed");
        }
        return std::move(problems_);
    }

private:
    bool Full() const { return memory::Full(problems_); }

    void Report(int line, std::string what) { AddProblem(problems_, {line, std::move(what)}); }

    // The end of the text is no fault of its own when a comment swallowed it.
    void ReportEnd(int line, std::string what) {
        if (lex_.UnclosedCommentLine()) return;
        if (const int commentLine = lex_.CrCommentLine(); commentLine != 0) {
            Report(commentLine, "the file's lines end in CR alone, which does not end a '--' comment: it runs to "
                                "the end of the file");
            endInComment_ = true;
            return;
        }
        Report(line, std::move(what));
    }

    // An address the file does not spell out, in its ADDRESS_RADIX, with as
    // many digits as the last address needs unless the radix is decimal.
    std::string Address(std::uint64_t a) const {
        const RadixInfo& info = Info(addressRadix_);
        const std::size_t digits = info.base == 10 ? 1 : Digits(addressLimit_ - 1, info.base, 1).size();
        return info.prefix + Digits(a, info.base, digits);
    }

    // Addresses past this are told as wrong but not kept.
    std::size_t StoredDepth() const {
        return static_cast<std::size_t>(std::min<std::uint64_t>(addressLimit_, kMaxDepth));
    }

    std::string Bounds() const { return Address(0) + "-" + Address(addressLimit_ - 1); }

    std::string Span(std::uint64_t first, std::uint64_t last) const {
        return first == last ? "address " + Address(first) : "addresses " + Address(first) + "-" + Address(last);
    }

    static bool IsHeaderKeyword(const Token& t) {
        return Is(t, "WIDTH") || Is(t, "DEPTH") || Is(t, "ADDRESS_RADIX") || Is(t, "DATA_RADIX") || Is(t, "CONTENT");
    }

    // After a fault, on to where the next statement or entry can start.
    void Resync(bool inContent) {
        for (Token t = lex_.Next();; t = lex_.Next()) {
            if (t.kind == Kind::End) return;
            if (t.kind == Kind::Semicolon) {
                recovering_ = false;
                return;
            }
            if ((inContent && Is(t, "END")) || (!inContent && IsHeaderKeyword(t))) {
                lex_.Unget(t);
                return;
            }
        }
    }

    // --- Header ---

    bool ReadHeader() {
        for (;;) {
            if (Full()) return false;
            const Token t = lex_.Next();
            if (t.kind == Kind::End) {
                if (text_.empty()) {
                    Report(0, "the file is empty");
                } else if (!lex_.SawAnyToken() && !lex_.UnclosedCommentLine() && !lex_.CrCommentLine()) {
                    Report(0, "the file holds only comments and spaces");
                } else {
                    ReportEnd(t.line, "expected CONTENT BEGIN before the end of the file");
                }
                return false;
            }
            if (Is(t, "CONTENT")) {
                const Token b = lex_.Next();
                if (!Is(b, "BEGIN")) {
                    Report(b.kind == Kind::End ? t.line : b.line, "expected BEGIN after CONTENT");
                    lex_.Unget(b);
                }
                CheckHeader();
                return true;
            }
            if (IsHeaderKeyword(t)) {
                ReadStatement(t);
            } else {
                Report(t.line, "expected WIDTH, DEPTH, ADDRESS_RADIX, DATA_RADIX or CONTENT, not " + Shown(t));
                Resync(false);
            }
        }
    }

    static std::string Shown(const Token& t) {
        if (t.kind == Kind::End) return "the end of the file";
        if (t.kind == Kind::Other) return ShowByte(t.text[0]);
        return "'" + Shortened(t.text) + "'";
    }

    int& FirstLine(const Token& key) {
        if (Is(key, "WIDTH")) return widthLine_;
        if (Is(key, "DEPTH")) return depthLine_;
        if (Is(key, "ADDRESS_RADIX")) return addressRadixLine_;
        return dataRadixLine_;
    }

    void ReadStatement(const Token& key) {
        const std::string name = Shortened(key.text);
        const Token eq = lex_.Next();
        const Token value = eq.kind == Kind::Equals ? lex_.Next() : eq;
        if (eq.kind != Kind::Equals || value.kind != Kind::Word) {
            const Token& found = eq.kind != Kind::Equals ? eq : value;
            Report(found.kind == Kind::End ? key.line : found.line,
                   eq.kind != Kind::Equals ? "expected '=' after " + name : "expected a value after " + name + " =");
            lex_.Unget(found);
            Resync(false);
            // The statement is there, though broken: not told as missing too.
            if (FirstLine(key) == 0) FirstLine(key) = key.line;
            return;
        }
        const Token semi = lex_.Next();
        if (semi.kind != Kind::Semicolon) {
            Report(value.line, "expected ';' after " + name + " = " + Shortened(value.text));
            lex_.Unget(semi);
            if (!IsHeaderKeyword(semi)) Resync(false);
        }
        if (Is(key, "WIDTH")) {
            SetWidth(key, value);
        } else if (Is(key, "DEPTH")) {
            SetDepth(key, value);
        } else {
            SetRadix(key, value, FirstLine(key), Is(key, "DATA_RADIX") ? dataRadix_ : addressRadix_);
        }
    }

    bool Twice(const Token& key, int& firstLine) {
        if (firstLine != 0) {
            Report(key.line, Shortened(key.text) + " given twice (first on line " + std::to_string(firstLine) + ")");
            return true;
        }
        firstLine = key.line;
        return false;
    }

    // False, with the problem told, when `value` is no decimal number; `huge`
    // when it is one beyond 64 bits.
    bool ReadSize(const Token& key, const Token& value, std::uint64_t& n, bool& huge) {
        n = 0;
        huge = false;
        for (const char c : value.text) {
            if (c < '0' || c > '9') {
                Report(value.line, Shortened(key.text) + " " + Shortened(value.text) + " is not a decimal number");
                return false;
            }
            const auto d = static_cast<std::uint64_t>(c - '0');
            if (n > (UINT64_MAX - d) / 10) huge = true;
            if (!huge) n = n * 10 + d;
        }
        return true;
    }

    void SetWidth(const Token& key, const Token& value) {
        std::uint64_t n;
        bool huge;
        if (Twice(key, widthLine_) || !ReadSize(key, value, n, huge)) return;
        if (huge || n != shape_.bits) {
            Report(value.line,
                   Shortened(key.text) + " is " + Shortened(value.text) + ", not " + std::to_string(shape_.bits));
        }
        if (!huge) width_ = n;
    }

    void SetDepth(const Token& key, const Token& value) {
        std::uint64_t n;
        bool huge;
        if (Twice(key, depthLine_) || !ReadSize(key, value, n, huge)) return;
        const std::string fault = huge ? DepthFault(UINT64_MAX, shape_) : DepthFault(n, shape_);
        if (!fault.empty()) Report(value.line, Shortened(key.text) + " is " + Shortened(value.text) + ", " + fault);
        if (!huge) depth_ = n;
    }

    void SetRadix(const Token& key, const Token& value, int& firstLine, Radix& radix) {
        if (Twice(key, firstLine)) return;
        for (const Radix r : {Radix::Bin, Radix::Oct, Radix::Dec, Radix::Hex, Radix::Uns}) {
            if (Is(value, Info(r).name)) {
                radix = r;
                return;
            }
        }
        Report(value.line, Shortened(key.text) + " " + Shortened(value.text) + " is not one of BIN, OCT, DEC, HEX, UNS");
    }

    void CheckHeader() {
        if (widthLine_ == 0) Report(0, "WIDTH never given");
        if (depthLine_ == 0) Report(0, "DEPTH never given");
        // Values and addresses are held to what the file declares, so that one
        // wrong WIDTH or DEPTH is told once rather than at every entry.
        if (width_ >= 1 && width_ <= 64) valueBits_ = static_cast<unsigned>(width_);
        if (depth_ >= 1) addressLimit_ = depth_;
    }

    // --- Content ---

    // A number in `radix` starting at `first`: "-" then a word, or a word.
    // False, with the problem told, when it is not one.
    bool ReadNumber(const Token& first, Radix radix, const char* what, Number& n) {
        Token word = first;
        if (first.kind == Kind::Minus) {
            word = lex_.Next();
            if (word.kind != Kind::Word) {
                Report(first.line, std::string("expected a digit after '-' in ") + what);
                lex_.Unget(word);
                return false;
            }
            n.negative = true;
        }
        const RadixInfo& info = Info(radix);
        n.digits = word.text;
        n.prefix = info.prefix;
        for (const char c : word.text) {
            const unsigned d = DigitValue(c);
            if (d >= info.base) {
                Report(word.line, std::string(what) + " " + n.Written() + " has " + ShowByte(c) + ", not a " +
                                      info.name + " digit");
                return false;
            }
            const auto digit = static_cast<std::uint64_t>(d);
            if (n.magnitude > (UINT64_MAX - digit) / info.base) n.huge = true;
            if (!n.huge) n.magnitude = n.magnitude * info.base + digit;
        }
        return true;
    }

    bool ToWord(const Number& n, int line, Word& out) {
        const unsigned bits = valueBits_;
        if (n.negative) {
            if (dataRadix_ != Radix::Dec) {
                Report(line, "value " + n.Written() + " is negative, which only DATA_RADIX DEC allows");
                return false;
            }
            // Two's complement of the width: down to -2^(bits-1).
            const std::uint64_t least = std::uint64_t{1} << (bits - 1);
            if (n.huge || n.magnitude > least) {
                Report(line, "value " + n.Written() + " is below -" + std::to_string(least) + ", the least of " +
                                 std::to_string(bits) + " bits");
                return false;
            }
            out = LowBits(~n.magnitude + 1, shape_.bits);
            return true;
        }
        if (n.huge || !FitsIn(n.magnitude, bits)) {
            Report(line, "value " + n.Written() + " is wider than " + std::to_string(bits) + " bits");
            return false;
        }
        out = LowBits(n.magnitude, shape_.bits);
        return true;
    }

    // False, with the problem told, when `n` is no address of the memory.
    bool ToAddress(const Number& n, int line, std::uint64_t& out) {
        if (n.negative || n.huge || n.magnitude >= addressLimit_) {
            Report(line, "address " + n.Written() + " is outside " + Bounds());
            return false;
        }
        out = n.magnitude;
        return true;
    }

    struct Entry {
        int line = 0;
        bool range = false;
        bool addressesKnown = true;
        std::uint64_t first = 0, last = 0;
        // The values as far as an image goes; past that they are only counted.
        std::vector<Word> values;
        std::vector<int> valueLines;
        std::uint64_t count = 0;
        int outsideLine = 0;  // where the values of one address run past the last

        void Clear() {
            values.clear();
            valueLines.clear();
            count = 0;
            outsideLine = 0;
        }
    };

    bool ReadContent() {
        Entry entry;
        for (;;) {
            if (Full()) return false;
            const Token t = lex_.Next();
            if (t.kind == Kind::End) {
                ReportEnd(t.line, "expected END; before the end of the file");
                return false;
            }
            if (Is(t, "END")) {
                const Token semi = lex_.Next();
                if (semi.kind != Kind::Semicolon) {
                    Report(t.line, "expected ';' after END");
                    lex_.Unget(semi);
                }
                return true;
            }
            entry.Clear();
            if (ReadEntry(t, entry)) Apply(entry);
        }
    }

    bool ReadRange(const Token& start, Entry& e) {
        Number a, b;
        const Token t0 = lex_.Next();
        if (!ExpectNumberStart(t0, "the first address of the range")) return false;
        bool known = ReadNumber(t0, addressRadix_, "address", a);
        const Token dots = lex_.Next();
        if (dots.kind != Kind::DotDot) return Syntax(dots, "expected '..' in the address range");
        const Token t1 = lex_.Next();
        if (!ExpectNumberStart(t1, "the last address of the range")) return false;
        known &= ReadNumber(t1, addressRadix_, "address", b);
        const Token close = lex_.Next();
        if (close.kind != Kind::RBracket) return Syntax(close, "expected ']' after the address range");
        if (known && !a.negative && !b.negative && !a.huge && !b.huge && a.magnitude > b.magnitude) {
            Report(start.line, "range [" + a.Written() + ".." + b.Written() + "] runs backwards");
            known = false;
        }
        if (known && ToAddress(a, t0.line, e.first)) {
            // A range that runs past the end still fills what it can.
            if (!ToAddress(b, t1.line, e.last)) e.last = addressLimit_ - 1;
        } else {
            known = false;
        }
        e.addressesKnown = known;
        return true;
    }

    // Reads one entry; false when nothing of it can be stored.
    bool ReadEntry(const Token& start, Entry& e) {
        e.line = start.line;
        e.range = start.kind == Kind::LBracket;
        if (e.range) {
            if (!ReadRange(start, e)) return false;
        } else {
            if (!ExpectNumberStart(start, "an address or END")) return false;
            Number a;
            e.addressesKnown = ReadNumber(start, addressRadix_, "address", a) && ToAddress(a, start.line, e.first);
        }
        const Token colon = lex_.Next();
        if (colon.kind != Kind::Colon) {
            if (colon.kind != Kind::Word && colon.kind != Kind::Minus) return Syntax(colon, "expected ':' after the address");
            // A value right after the address: read on as if the ':' were there.
            Report(colon.line, "expected ':' after the address");
            lex_.Unget(colon);
        }
        int lastLine = colon.line, lineBeforeLast = colon.line;
        Token lastWord;  // the last value when it is one plain word, which may be an address
        for (;;) {
            const Token t = lex_.Next();
            if (t.kind == Kind::Semicolon) {
                recovering_ = false;
                break;
            }
            if (e.count == 0 && t.kind != Kind::Word && t.kind != Kind::Minus) {
                return Syntax(t, "expected a value after ':'");
            }
            // A missing ';' shows where the next entry or END begins.
            const bool nextStarts = t.kind == Kind::LBracket || Is(t, "END") || t.kind == Kind::End;
            const bool lastWasAddress = t.kind == Kind::Colon && lastWord.kind == Kind::Word && e.count >= 2;
            if (nextStarts || lastWasAddress) {
                lex_.Unget(t);
                if (lastWasAddress) {
                    lex_.Unget(lastWord);
                    if (e.values.size() == e.count) {
                        e.values.pop_back();
                        e.valueLines.pop_back();
                    }
                    --e.count;
                    lastLine = lineBeforeLast;
                }
                // The end of the file is told once, as the missing END;.
                if (t.kind != Kind::End) Report(lastLine, "expected ';' after the value");
                break;
            }
            if (t.kind != Kind::Word && t.kind != Kind::Minus) {
                Syntax(t, "expected ';' after the value, not " + Shown(t));
                break;
            }
            lineBeforeLast = lastLine;
            lastLine = t.line;
            lastWord = t.kind == Kind::Word ? t : Token{};
            // A value told as wrong still holds its place, so that its
            // address is not told as never given too.
            Number n;
            Word w = 0;
            if (!ReadNumber(t, dataRadix_, "value", n) || !ToWord(n, t.line, w)) w = 0;
            if (!e.range && e.addressesKnown && e.count == addressLimit_ - e.first) e.outsideLine = t.line;
            if (e.values.size() < kMaxDepth) {
                e.values.push_back(w);
                e.valueLines.push_back(t.line);
            }
            ++e.count;
        }
        return e.addressesKnown && e.count != 0;
    }

    bool ExpectNumberStart(const Token& t, const char* what) {
        if ((t.kind == Kind::Word && !Is(t, "END")) || t.kind == Kind::Minus) return true;
        Syntax(t, std::string("expected ") + what + ", not " + Shown(t));
        return false;
    }

    // Tells a syntax fault once and skips the rest of the entry. Always false,
    // for the caller to return.
    bool Syntax(const Token& found, const std::string& what) {
        // The end of the file is told once, as the missing END;.
        if (found.kind == Kind::End) return false;
        if (!recovering_) Report(found.line, what);
        recovering_ = true;
        if (found.kind == Kind::LBracket || Is(found, "END")) {
            lex_.Unget(found);
        } else if (found.kind != Kind::Semicolon) {
            Resync(true);
        }
        return false;
    }

    void Apply(const Entry& e) {
        std::uint64_t count = e.count;
        if (e.range) {
            count = e.last - e.first + 1;
            if (e.count > count) {
                Report(e.line, "the range of " + std::to_string(count) + " addresses is given " +
                                   std::to_string(e.count) + " values");
            }
        } else if (count > addressLimit_ - e.first) {
            count = addressLimit_ - e.first;
            Report(e.outsideLine, "address " + Address(addressLimit_) + " is outside " + Bounds());
        }
        // Only the addresses kept are walked; a larger DEPTH is told once.
        const std::size_t depth = StoredDepth();
        const std::uint64_t stored = e.first >= depth ? 0 : std::min<std::uint64_t>(count, depth - e.first);
        if (const auto end = static_cast<std::size_t>(e.first + stored); end > givenOn_.size()) {
            givenOn_.resize(end);
            image_.words.resize(end);
        }
        std::size_t runFirst = 0, runLast = 0;
        int runLine = 0;
        auto flush = [&] {
            if (runLine != 0) {
                Report(e.line, Span(runFirst, runLast) + " given twice (first on line " + std::to_string(runLine) + ")");
            }
            runLine = 0;
        };
        for (std::uint64_t i = 0; i < stored && !Full(); ++i) {
            const auto a = static_cast<std::size_t>(e.first + i);
            const auto v = static_cast<std::size_t>(i % e.values.size());
            const int line = e.range ? e.line : e.valueLines[v];
            if (givenOn_[a] != 0) {
                if (runLine != givenOn_[a] || runLast + 1 != a) {
                    flush();
                    runFirst = a;
                    runLine = givenOn_[a];
                }
                runLast = a;
            } else {
                flush();
                givenOn_[a] = line;
            }
            image_.words[a] = e.values[v];
        }
        flush();
    }

    void ReadTrailer() {
        const Token t = lex_.Next();
        if (t.kind != Kind::End) Report(t.line, "text after END;");
    }

    void ReportHoles() {
        const std::size_t n = givenOn_.size();
        for (std::size_t a = 0; a < n && !Full(); ++a) {
            if (givenOn_[a] != 0) continue;
            std::size_t b = a;
            while (b + 1 < n && givenOn_[b + 1] == 0) ++b;
            Report(0, Span(a, b) + " never given");
            a = b;
        }
    }

    std::string_view text_;
    Lexer lex_;
    const Shape& shape_;
    Image& image_;
    Problems problems_;

    int widthLine_ = 0, depthLine_ = 0, addressRadixLine_ = 0, dataRadixLine_ = 0;
    std::uint64_t width_ = 0, depth_ = 0;
    // The tools take HEX for a radix the file leaves out.
    Radix addressRadix_ = Radix::Hex, dataRadix_ = Radix::Hex;
    unsigned valueBits_;
    std::uint64_t addressLimit_ = kMaxDepth;
    std::vector<int> givenOn_;  // line of each address's entry, up to the highest given; 0 = not yet
    // After a syntax fault, until the next ';': what follows is likely its echo.
    bool recovering_ = false;
    // A comment over CR line ends took the rest of the file.
    bool endInComment_ = false;
};

}  // namespace

Problems ReadMif(std::string_view text, const Shape& shape, Image& image) { return Reader(text, shape, image).Run(); }

}  // namespace memory
