#include "glyphs/layout_hints.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace glyphs {

namespace {

// How many glyphs a font's ROM most often holds, the likeliest first: a code
// page, ASCII, and ASCII's printable characters with or without DEL.
constexpr std::uint64_t kLikelyCounts[] = {256, 128, 96, 95};

struct Candidate {
    Geometry geometry;
    // Lower is likelier: first the default glyphs, as a file records no
    // glyphs of the default's and so may well be written with them; then a
    // cell that glyphs have (as tall as wide to about twice that), then a
    // glyph count of kLikelyCounts, then the count's place in kLikelyCounts.
    int rank[4];
};

Candidate Ranked(const Geometry& geometry, std::uint64_t depth) {
    const std::uint64_t glyphs = depth / static_cast<std::uint64_t>(geometry.WordsPerGlyph());
    const auto* likely = std::find(std::begin(kLikelyCounts), std::end(kLikelyCounts), glyphs);
    const int w = geometry.width, h = geometry.height;
    const bool glyphShaped = h >= w && h <= 2 * w + 2;
    const Geometry defaults;
    const bool isDefault = w == defaults.width && h == defaults.height && geometry.layout == defaults.layout;
    return {geometry,
            {isDefault ? 0 : 1, glyphShaped ? 0 : 1, likely == std::end(kLikelyCounts) ? 1 : 0,
             static_cast<int>(likely - std::begin(kLikelyCounts))}};
}

// The options that give `geometry` where `asked` were given: --glyph where
// the size differs, --layout where the layout does.
std::string OptionsFor(const Geometry& geometry, const Geometry& asked) {
    std::string options;
    if (geometry.width != asked.width || geometry.height != asked.height) options = GlyphOption(geometry);
    if (geometry.layout != asked.layout) options += (options.empty() ? "" : " ") + LayoutOption(geometry.layout);
    return options;
}

}  // namespace

GlyphGuess GeometriesReading(unsigned bits, std::uint64_t depth, const Geometry& asked, bool widthAtLeast) {
    std::vector<Candidate> candidates;
    if (bits < 1 || bits > static_cast<unsigned>(kMaxGlyphSide) || depth == 0) return {};
    // Words that fit in fewer bits than the default's may still be its
    // words, where no more than a few of its rows or columns are empty.
    Geometry defaults;
    defaults.reverseBits = asked.reverseBits;
    if (widthAtLeast && bits < defaults.WordBits() && 2 * bits > defaults.WordBits() &&
        depth % static_cast<std::uint64_t>(defaults.WordsPerGlyph()) == 0 && defaults != asked) {
        candidates.push_back(Ranked(defaults, depth));
    }
    const int side = static_cast<int>(bits);
    for (const Layout layout : {Layout::kRows, Layout::kColumns}) {
        // The words' width is the glyphs' width in rows and their height in columns.
        for (int words = 1; words <= kMaxGlyphSide; ++words) {
            if (depth % static_cast<std::uint64_t>(words) != 0) continue;
            Geometry geometry = asked;
            geometry.layout = layout;
            geometry.width = layout == Layout::kRows ? side : words;
            geometry.height = layout == Layout::kRows ? words : side;
            if (geometry != asked) candidates.push_back(Ranked(geometry, depth));
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return std::lexicographical_compare(std::begin(a.rank), std::end(a.rank), std::begin(b.rank), std::end(b.rank));
    });
    // The default, then only those of the likeliest other kind: past them,
    // any divisor of the depth would do.
    GlyphGuess guess;
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates) {
        if (c.rank[0] != 0 && !best) best = &c;
        if (best && !std::equal(std::begin(c.rank), std::begin(c.rank) + 3, best->rank)) break;
        guess.geometries.push_back(c.geometry);
        if (std::equal(std::begin(c.rank), std::end(c.rank), candidates.front().rank)) ++guess.alike;
    }
    return guess;
}

std::string WrittenWith(unsigned bits, std::uint64_t depth, const Geometry& asked, bool widthAtLeast) {
    const GlyphGuess guess = GeometriesReading(bits, depth, asked, widthAtLeast);
    const std::vector<Geometry>& geometries = guess.geometries;
    if (geometries.empty()) return {};
    constexpr std::size_t kMostNamed = 3;
    const std::size_t named = std::min(geometries.size(), kMostNamed);
    std::string text = "written with ";
    for (std::size_t i = 0; i < named; ++i) {
        text += (i == 0 ? "" : i + 1 == named ? " or " : ", ") + OptionsFor(geometries[i], asked);
    }
    text += "?";
    if (named > 1) {
        text += " (likeliest first";
        if (guess.alike > 1) text += "; the words cannot tell the first " + std::to_string(guess.alike) + " apart";
        text += ")";
    }
    return text;
}

unsigned BitsUsed(const memory::Image& words) {
    memory::Word any = 0;
    for (const memory::Word word : words.words) any |= word;
    unsigned bits = 0;
    while (bits < memory::kMaxBits && any >> bits != 0) ++bits;
    return bits;
}

std::string WordsFitIn(unsigned bits, std::uint64_t depth, const Geometry& asked) {
    const std::string options = WrittenWith(bits, depth, asked, true);
    if (options.empty()) return {};
    return "every word fits in " + std::to_string(bits) + (bits == 1 ? " bit: " : " bits: ") + options;
}

std::string NarrowWordsWarning(const memory::Image& words, const Geometry& geometry) {
    const unsigned bits = BitsUsed(words);
    if (2 * bits > geometry.WordBits()) return {};
    return WordsFitIn(bits, words.words.size(), geometry);
}

void AddLayoutHints(memory::Problems& problems, const memory::Image& words, const Geometry& geometry,
                    bool fileStatesWidth) {
    for (memory::Problem& problem : problems) {
        if (problem.byteAddresses) problem.what += ": read with --addressing=byte";
        if (problem.declaredBits == 0) continue;
        const std::string options = WrittenWith(problem.declaredBits, problem.declaredDepth, geometry);
        if (!options.empty()) problem.what += ": " + options;
    }
    // Words narrower than the width a file states are what it means.
    if (fileStatesWidth || !memory::OnlyWarnings(problems)) return;
    std::string warning = NarrowWordsWarning(words, geometry);
    if (!warning.empty()) problems.push_back({0, std::move(warning), true});
}

}  // namespace glyphs
