#include "hdl/verilog.h"

#include <cstring>

#include "memory/annotation.h"
#include "memory/hex_word.h"
#include "memory/sheet_width_comment.h"
#include "memory/source_comment.h"

namespace hdl {

namespace {

constexpr char kArmIndent[] = "    ";

// "12'h" or "16'h": a sized hex literal's head.
std::string SizedHex(unsigned bits) { return std::to_string(bits) + "'h"; }

}  // namespace

std::string FormatVerilog(const Design& design, const memory::Image& rom) {
    const std::size_t depth = rom.words.size();
    const unsigned addressBits = AddressBits(depth);
    const unsigned addressDigits = memory::HexDigitsFor(addressBits);
    const unsigned dataDigits = memory::HexDigitsFor(rom.bits);
    const memory::Annotation annotation = design.annotate ? design.geometry.Annotation(rom) : memory::Annotation{};

    std::string text = "// " + memory::CommentName(design.sourceName) + "\n";
    if (rom.sheetWidth > 0) text += memory::SheetWidthComment("//", rom.sheetWidth) + "\n";
    text += "// " + GlyphLayout(design.geometry) + "\n";
    text += "module " + design.name + " (input wire clk, input wire [" + std::to_string(addressBits - 1) +
            ":0] addr, output reg [" + std::to_string(rom.bits - 1) + ":0] data);\n";
    text += "// data takes the word at addr on each rising edge of clk, 0 past address " +
            std::to_string(depth - 1) + "\n";
    text += "always @(posedge clk) case (addr)\n";

    // Each arm is put together in a buffer from its fixed parts and appended once.
    const std::string head = kArmIndent + SizedHex(addressBits);
    const std::string middle = ": data <= " + SizedHex(rom.bits);
    const std::size_t lineSize = head.size() + addressDigits + middle.size() + dataDigits + 2;
    text.reserve(text.size() + 200 + design.name.size() +
                 depth * (lineSize + (annotation.On() ? 4 + rom.bits : 0)));
    char line[160];
    std::memcpy(line, head.data(), head.size());
    char* const address = line + head.size();
    std::memcpy(address + addressDigits, middle.data(), middle.size());
    char* const data = address + addressDigits + middle.size();
    for (std::size_t a = 0; a < depth; ++a) {
        if (annotation.On() && annotation.StartsGlyph(a)) {
            text += kArmIndent;
            text += "// " + GlyphHeading(annotation, a) + "\n";
        }
        memory::PutHex(address, static_cast<memory::Word>(a), addressDigits);
        char* end = memory::PutHex(data, rom.words[a], dataDigits);
        *end++ = ';';
        if (!annotation.On()) *end++ = '\n';
        text.append(line, static_cast<std::size_t>(end - line));
        if (annotation.On()) {
            text += "  // ";
            AppendDrawing(text, annotation, rom.words[a], rom.bits);
            text += '\n';
        }
    }
    text += kArmIndent;
    text += "default: data <= " + SizedHex(rom.bits) + std::string(dataDigits, '0') + ";\n";
    text += "endcase\nendmodule\n";
    return text;
}

}  // namespace hdl
