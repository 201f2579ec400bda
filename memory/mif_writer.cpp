#include "memory/mif_writer.h"

#include "memory/hex_word.h"
#include "memory/sheet_width_comment.h"
#include "memory/source_comment.h"
#include "memory/text_out.h"

namespace memory {

namespace {

// Enough bits to count the addresses below `depth`.
unsigned AddressBits(std::size_t depth) {
    unsigned bits = 1;
    while (bits < 64 && (std::size_t{1} << bits) < depth) ++bits;
    return bits;
}

// A word's line: a tab, the address, " : ", the word, ";", " -- " and its
// drawing where drawn, CR LF; after a glyph's heading line where one starts.
constexpr std::size_t kMaxHeadingLine = 4 + kMaxGlyphHeading + 2;
constexpr std::size_t kMaxLine = kMaxHeadingLine + 1 + kMaxAddressDigits + 3 + kMaxHexDigits + 1 + 4 + kMaxBits + 2;

}  // namespace

std::string FormatMif(const std::string& sourceName, const Image& image, const Annotation& annotation) {
    const std::size_t depth = image.words.size();
    const unsigned addressDigits = HexDigitsFor(AddressBits(depth));
    const unsigned dataDigits = HexDigitsFor(image.bits);
    const bool drawn = annotation.On();
    const std::size_t lineBytes = addressDigits + dataDigits + 7 + (drawn ? 4 + image.bits : 0);
    TextOut text(100 + kMaxSheetWidthLine + kMaxGlyphsLine + sourceName.size() + depth * lineBytes +
                     (drawn ? depth / annotation.glyphWords * kMaxHeadingLine : 0),
                 kMaxLine);
    text.Put(OpeningComments("--", CommentName(sourceName), image.sheetWidth, "\r\n", image.glyphs));
    text.Put("WIDTH=" + std::to_string(image.bits) + ";\r\nDEPTH=" + std::to_string(depth) +
             ";\r\n\r\nADDRESS_RADIX=HEX;\r\nDATA_RADIX=HEX;\r\n\r\nCONTENT BEGIN\r\n");
    for (std::size_t a = 0; a < depth; ++a) {
        char* at = text.Room(kMaxLine);
        if (drawn && annotation.StartsGlyph(a)) {
            at = PutText(at, "\t-- ");
            at = PutGlyphHeading(at, annotation, a);
            at = PutText(at, "\r\n");
        }
        *at++ = '\t';
        at = PutHex(at, a, addressDigits);
        at = PutText(at, " : ");
        at = PutHex(at, image.words[a], dataDigits);
        *at++ = ';';
        if (drawn) {
            at = PutText(at, " -- ");
            at = PutDrawing(at, annotation, image.words[a], image.bits);
        }
        *at++ = '\r', *at++ = '\n';
        text.Keep(at);
    }
    text.Put("END;\r\n");
    return std::move(text).Take();
}

}  // namespace memory
