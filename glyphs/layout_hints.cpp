#include "glyphs/layout_hints.h"

#include <cstdint>
#include <utility>

namespace glyphs {

namespace {

bool WholeGlyphs(std::uint64_t depth, const Geometry& geometry) {
    return depth != 0 && depth % static_cast<std::uint64_t>(geometry.WordsPerGlyph()) == 0;
}

// "written with --glyph=8x16 --layout=rows?": the glyph size asked in the other
// layout, the likeliest slip, where its words are `bits` wide (or, for words
// that only fit in `bits`, narrower than those asked but no narrower than
// that); else glyphs of as many words as `geometry`'s, each `bits` wide. Empty
// where neither reads `depth` words as whole glyphs.
std::string WrittenWith(unsigned bits, bool exactly, std::uint64_t depth, const Geometry& geometry) {
    Geometry other = geometry;
    other.layout = geometry.layout == Layout::kColumns ? Layout::kRows : Layout::kColumns;
    const bool otherFits = exactly ? other.WordBits() == bits
                                   : other.WordBits() >= bits && other.WordBits() < geometry.WordBits();
    if (otherFits && WholeGlyphs(depth, other)) {
        return std::string("written with --layout=") + (other.layout == Layout::kRows ? "rows" : "columns") + "?";
    }
    if (bits < 1 || bits > static_cast<unsigned>(kMaxGlyphSide) || !WholeGlyphs(depth, geometry)) return {};
    // A word per glyph row: the layout is named only where it is not the one asked.
    return "written with --glyph=" + std::to_string(bits) + "x" + std::to_string(geometry.WordsPerGlyph()) +
           (geometry.layout == Layout::kColumns ? " --layout=rows" : "") + "?";
}

}  // namespace

std::string NarrowWordsWarning(const memory::Image& words, const Geometry& geometry) {
    memory::Word any = 0;
    for (const memory::Word word : words.words) any |= word;
    unsigned bits = 0;
    while (bits < memory::kMaxBits && any >> bits != 0) ++bits;
    if (bits == 0 || 2 * bits > geometry.WordBits()) return {};
    const std::string options = WrittenWith(bits, false, words.words.size(), geometry);
    if (options.empty()) return {};
    return "every word fits in " + std::to_string(bits) + (bits == 1 ? " bit: " : " bits: ") + options;
}

void AddLayoutHints(memory::Problems& problems, const memory::Image& words, const Geometry& geometry,
                    bool fileStatesWidth) {
    for (memory::Problem& problem : problems) {
        if (problem.byteAddresses) problem.what += ": read with --addressing=byte";
        if (problem.declaredBits == 0) continue;
        const std::string options = WrittenWith(problem.declaredBits, true, problem.declaredDepth, geometry);
        if (!options.empty()) problem.what += ": " + options;
    }
    // Words narrower than the width a file states are what it means.
    if (fileStatesWidth || !memory::OnlyWarnings(problems)) return;
    std::string warning = NarrowWordsWarning(words, geometry);
    if (!warning.empty()) problems.push_back({0, std::move(warning), true});
}

}  // namespace glyphs
