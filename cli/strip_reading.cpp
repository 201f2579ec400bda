#include "cli/strip_reading.h"

#include <algorithm>
#include <string_view>

#include "cli/strip_header_check.h"
#include "image/bmp_decoder.h"
#include "image/picture_format.h"
#include "image/png_decoder.h"
#include "strip/column_words.h"
#include "strip/picture_words.h"
#include "strip/strip_file.h"

namespace cli {

namespace {

Reading Refused(std::string why) { return {false, {std::move(why)}}; }

// The window program's words: a file too short for them fills from zero words.
void WindowWords(std::string_view file, strip::Words& columnWords) {
    strip::Words stripWords = {};
    strip::ReadStripWords(file, stripWords);
    strip::BuildColumnWords(stripWords, columnWords);
}

// The window program takes the bytes at offset 62 as a bottom-up one-bit strip
// with black first: where this BMP is otherwise.
std::string WindowReadsOtherWords(const image::BmpLayout& layout) {
    std::string why;
    const auto add = [&why](const std::string& reason) { why += (why.empty() ? "" : "; ") + reason; };
    if (layout.pixelDataOffset != strip::kPixelDataOffset) {
        add("pixel data at " + std::to_string(layout.pixelDataOffset) + ", not " + std::to_string(strip::kPixelDataOffset));
    }
    if (layout.topDown) add("rows stored top-down");
    if (layout.bitsPerPixel != 1) {
        add(std::to_string(layout.bitsPerPixel) + " bits per pixel, not 1");
    } else if (layout.colours == image::BmpLayout::TwoColours::WhiteFirst) {
        add("white first in the colour table");
    } else if (layout.colours == image::BmpLayout::TwoColours::Other) {
        add("a colour table that is not black, then white");
    }
    return "the window program reads this file to other words: " + why;
}

Reading ReadRaw(const InputFile& input, bool strict, strip::Words& columnWords) {
    unsigned char header[kHeaderBytes] = {};
    std::copy_n(input.bytes.data(), std::min(input.bytes.size(), sizeof header), header);
    Reading reading;
    for (const std::string& problem : StripHeaderProblems(header, input.size)) {
        reading.messages.push_back((strict ? "" : "warning: ") + problem);
    }
    reading.read = !strict || reading.messages.empty();
    if (reading.read) WindowWords(input.bytes, columnWords);
    return reading;
}

Reading ReadByHeader(const InputFile& input, bool strict, strip::Words& columnWords) {
    const std::string_view file = input.bytes;
    const image::PictureFormat format = image::PictureFormatOf(file);
    image::Picture picture;
    image::BmpLayout layout;
    std::string whyNot;
    bool decoded = false;
    switch (format) {
        case image::PictureFormat::kBmp: decoded = image::DecodeBmp(file, picture, layout, whyNot); break;
        case image::PictureFormat::kPng: decoded = image::DecodePng(file, picture, whyNot); break;
        case image::PictureFormat::kNone:
            whyNot = file.empty() ? "the file is empty" : "neither a BMP nor a PNG picture";
            break;
    }
    if (!decoded) {
        if (!input.complete) whyNot += " (only its first " + std::to_string(kMaxInputBytes >> 20) + " MiB are read)";
        return Refused(whyNot);
    }
    if (picture.width != strip::kWidth || picture.height != strip::kHeight) {
        return Refused("the picture is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                       " pixels, not " + std::to_string(strip::kWidth) + " x " + std::to_string(strip::kHeight));
    }
    strip::BuildColumnWords(picture, columnWords);
    // Nobody expects the window program to read a PNG; only --strict speaks of it.
    const bool isPng = format == image::PictureFormat::kPng;
    if (isPng && !strict) return {true, {}};

    strip::Words windowWords;
    WindowWords(file, windowWords);
    if (std::equal(std::begin(windowWords), std::end(windowWords), std::begin(columnWords))) return {true, {}};
    if (isPng) return Refused("a PNG, which the window program does not read");
    const std::string why = WindowReadsOtherWords(layout);
    return strict ? Refused(why) : Reading{true, {"warning: " + why}};
}

}  // namespace

Reading ReadStrip(const InputFile& input, const ReadingOptions& options, strip::Words& columnWords) {
    return options.raw ? ReadRaw(input, options.strict, columnWords) : ReadByHeader(input, options.strict, columnWords);
}

}  // namespace cli
