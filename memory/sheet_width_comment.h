#pragma once
// The comment line, right after the one naming the source, that records the
// width of the sheet the words were cut from: "-- sheet width: 384 pixels" in
// a MIF file, after ";" in COE and "//" in $readmemh. It is read back only
// there, in exactly that form, so that no comment a user writes is taken for
// it; anything else there is a comment like any other.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "memory/characters.h"
#include "memory/glyphs_comment.h"
#include "memory/image.h"

namespace memory {

inline constexpr std::string_view kSheetWidthWords = " sheet width: ";
inline constexpr std::string_view kSheetWidthUnit = " pixels";
// The most the line takes, its mark and line end included: for the writers' estimates.
inline constexpr std::size_t kMaxSheetWidthLine = 2 + kSheetWidthWords.size() + 10 + kSheetWidthUnit.size() + 2;

// The line, without its line end, after the format's comment mark.
inline std::string SheetWidthComment(std::string_view mark, int pixels) {
    return std::string(mark).append(kSheetWidthWords).append(std::to_string(pixels)).append(kSheetWidthUnit);
}

// A file's opening comment lines: the one naming the source, `name` made
// safe for the format's comments, then the sheet width's where one is given,
// then the glyphs' where `glyphs` holds their value.
inline std::string OpeningComments(std::string_view mark, const std::string& name, int sheetWidth,
                                   std::string_view lineEnd = "\n", std::string_view glyphs = {}) {
    std::string lines = std::string(mark).append(" ").append(name).append(lineEnd);
    if (sheetWidth > 0) lines.append(SheetWidthComment(mark, sheetWidth)).append(lineEnd);
    if (!glyphs.empty()) lines.append(GlyphsComment(mark, glyphs)).append(lineEnd);
    return lines;
}

// Line `n`, from 0, of `text` without its line end; empty past the text's lines.
inline std::string_view OpeningLine(std::string_view text, int n) {
    for (; n > 0; --n) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return {};
        text.remove_prefix(end + 1);
    }
    std::string_view line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// The width that the second line of `text` records when the first is a
// comment opened by `mark`; 0 when there is none, or no number from 1 to
// kMaxSheetWidth: a comment is never a fault of the file.
inline int RecordedSheetWidth(std::string_view text, std::string_view mark) {
    if (StartsWithByteOrderMark(text)) text.remove_prefix(3);
    const std::size_t firstEnd = text.find('\n');
    if (text.substr(0, mark.size()) != mark || firstEnd == std::string_view::npos) return 0;
    std::string_view line = text.substr(firstEnd + 1);
    line = line.substr(0, line.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t head = mark.size() + kSheetWidthWords.size();
    if (line.size() <= head + kSheetWidthUnit.size() || line.substr(0, mark.size()) != mark ||
        line.substr(mark.size(), kSheetWidthWords.size()) != kSheetWidthWords ||
        line.substr(line.size() - kSheetWidthUnit.size()) != kSheetWidthUnit) {
        return 0;
    }
    const Digits pixels = ReadDigits(line.substr(head, line.size() - head - kSheetWidthUnit.size()), 10);
    if (pixels.badAt != std::string_view::npos || pixels.huge || pixels.value < 1 ||
        pixels.value > static_cast<std::uint64_t>(kMaxSheetWidth)) {
        return 0;
    }
    return static_cast<int>(pixels.value);
}

// The value of the glyphs line of `text`, as its writer puts it: right after
// the sheet width's line where `text` records a width, else right after the
// first line, a comment opened by `mark`; empty where there is none.
inline std::string RecordedGlyphs(std::string_view text, std::string_view mark) {
    if (StartsWithByteOrderMark(text)) text.remove_prefix(3);
    if (text.substr(0, mark.size()) != mark) return {};
    const int line = RecordedSheetWidth(text, mark) > 0 ? 2 : 1;
    return std::string(GlyphsValueOf(OpeningLine(text, line), mark));
}

}  // namespace memory
