#pragma once
// A place in a file's text and the line it is on: how every reader walks its
// file, skipping spaces and comments alike.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "memory/characters.h"

namespace memory {

class TextCursor {
public:
    explicit TextCursor(std::string_view text, std::size_t start = 0) : text_(text), pos_(start) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return text_[pos_]; }
    // The byte after this one, or '\0' at the end.
    char PeekNext() const { return pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0'; }
    std::size_t Pos() const { return pos_; }
    int Line() const { return line_; }
    std::string_view Text() const { return text_; }

    void Step() {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }
    // A byte known not to be a line end.
    void StepOver(std::size_t count = 1) { pos_ += count; }

    void SkipSpace() {
        while (!AtEnd() && IsSpace(text_[pos_])) Step();
    }

    // On to the line's end, which stays to be read; the end of the text if none.
    void SkipToLineEnd() {
        const std::size_t end = text_.find('\n', pos_);
        pos_ = end == std::string_view::npos ? text_.size() : end;
    }

    // Past the next `closer`, counting the lines on the way; false, at the
    // end of the text, when there is none.
    bool SkipPast(std::string_view closer) {
        const std::size_t end = text_.find(closer, pos_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end + closer.size();
        line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                             text_.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
        pos_ = stop;
        return end != std::string_view::npos;
    }

    template <typename Keep>
    std::string_view TakeWhile(Keep keep) {
        const std::size_t start = pos_;
        while (!AtEnd() && keep(text_[pos_])) ++pos_;
        return text_.substr(start, pos_ - start);
    }

private:
    std::string_view text_;
    std::size_t pos_;
    int line_ = 1;
};

}  // namespace memory
