#pragma once
// Text in a comment that runs to the end of its line, a source's name or a
// glyph's label, as each language's comments take it. In a memory file and
// in Verilog a name keeps its bytes, except CR and LF, which become "?": a
// name can never break the file's structure. C and VHDL have rules of their
// own, made the same way.

#include <cstddef>
#include <string>
#include <string_view>

#include "memory/text_out.h"

namespace memory {

// Writes `text` from `at` as a comment that it ends takes it; returns its end.
using CommentRule = char* (*)(char* at, std::string_view text);

// The most bytes a rule writes for each byte of its text: VHDL's writes a
// byte that is not UTF-8 as "\xHH"; the others write no more than they take.
inline constexpr std::size_t kMaxCommentBytesPerByte = 4;

inline char* PutLineComment(char* at, std::string_view text) {
    char* const end = PutText(at, text);
    for (char* c = at; c != end; ++c) {
        if (*c == '\r' || *c == '\n') *c = '?';
    }
    return end;
}

// `text` as `rule` writes it.
inline std::string InComment(CommentRule rule, std::string_view text) {
    std::string written(text.size() * kMaxCommentBytesPerByte, '\0');
    written.resize(static_cast<std::size_t>(rule(written.data(), text) - written.data()));
    return written;
}

inline std::string CommentName(const std::string& sourceName) { return InComment(PutLineComment, sourceName); }

}  // namespace memory
