// Any text read as a file of each memory format in the converter's table, of
// any shape, in memory: every problem is one line and names a line of the
// file, and a file read without problems, or with warnings only, holds an
// image of the shape that its format writes, plain or with drawn comments, and
// reads back unchanged, the width of the sheet and the glyphs it records too.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/format_table.h"
#include "memory/annotation.h"
#include "memory/sheet_width_comment.h"

#define ORACLE __attribute__((no_sanitize("coverage")))

namespace {

ORACLE void Require(bool holds) {
    if (!holds) std::abort();
}

// As deep as a COE or $readmemh input can go. A MIF range reaches far deeper
// in a few bytes, and writing and reading back such an image would take most
// of the fuzzing time.
constexpr std::size_t kRoundTripDepth = 8192;

// A memory format's reading, and the mark of the lines its files record their glyphs in.
struct Reading {
    const cli::WordCodec* codec;
    std::string_view recordMark;
};

// The memory formats of the converter's table, in its order, then their
// other readings: little-endian, by byte address, both.
std::vector<Reading> MemoryFormats() {
    std::vector<Reading> formats;
    for (const cli::Format& format : cli::Formats()) {
        if (format.words.read && format.words.write) formats.push_back({&format.words, format.recordMark});
    }
    for (const cli::Format& format : cli::Formats()) {
        for (const cli::WordCodec* other :
             {&format.littleEndianWords, &format.byteAddressedWords, &format.byteAddressedLittleEndianWords}) {
            if (other->read && other->write) formats.push_back({other, format.recordMark});
        }
    }
    return formats;
}

// Words of 1 to 32 bits, in multiples of 1 to 128 words, at most a little
// under 65,536 words deep: a MIF range fills the deepest image in a few bytes,
// and one of memory::kMaxDepth words would take most of the fuzzing time.
ORACLE memory::Shape ShapeOf(std::uint8_t byte, std::uint8_t depthByte) {
    return {1u + byte % 32u, std::size_t{1} << (byte / 32u), (std::size_t{1} << 16) - depthByte};
}

ORACLE long long Lines(std::string_view text) {
    long long lines = 1;
    for (const char c : text) lines += c == '\n';
    return lines;
}

ORACLE void CheckProblems(const memory::Problems& problems, std::string_view text) {
    for (const memory::Problem& problem : problems) {
        Require(problem.line >= 0 && problem.line <= Lines(text));
        Require(!problem.what.empty() && problem.what.find('\n') == std::string::npos);
    }
}

ORACLE void CheckShape(const memory::Image& image, const memory::Shape& shape) {
    const std::size_t depth = image.words.size();
    Require(image.bits == shape.bits);
    Require(depth > 0 && depth % shape.depthMultiple == 0 && depth <= shape.maxDepth);
    for (const memory::Word word : image.words) Require(shape.bits == 32 || word >> shape.bits == 0);
}

ORACLE void CheckRoundTrip(const Reading& format, const memory::Shape& shape, const memory::Image& image,
                           const memory::Annotation& annotation) {
    memory::Image again;
    const std::string text = format.codec->write("fuzz", image, annotation);
    Require(format.codec->read(text, shape, again).empty());
    Require(again.bits == image.bits && again.words == image.words && again.sheetWidth == image.sheetWidth);
    Require(format.recordMark.empty() || memory::RecordedGlyphs(text, format.recordMark) == image.glyphs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the format, the order of the drawn bits and how
    // deep the shape goes, the second the rest of the shape; the rest is the file.
    if (size < 2) return 0;
    static const std::vector<Reading> formats = MemoryFormats();
    const Reading& format = formats[data[0] % formats.size()];
    const memory::Shape shape = ShapeOf(data[1], static_cast<std::uint8_t>(data[0] / (2 * formats.size())));
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    memory::Image image;
    const memory::Problems problems = format.codec->read(text, shape, image);
    CheckProblems(problems, text);
    // Warnings do not stop a conversion, so what they come with must be a sound image too.
    if (!memory::OnlyWarnings(problems)) return 0;
    CheckShape(image, shape);
    if (image.words.size() > kRoundTripDepth) return 0;
    // The glyphs the file records, which a writer records again.
    if (!format.recordMark.empty()) image.glyphs = memory::RecordedGlyphs(text, format.recordMark);
    CheckRoundTrip(format, shape, image, {});
    CheckRoundTrip(format, shape, image, {shape.depthMultiple, (data[0] / formats.size()) % 2 == 1});
    return 0;
}
