#include "hdl/vhdl.h"

#include <charconv>
#include <cstring>

#include "memory/annotation.h"
#include "memory/hex_word.h"
#include "memory/sheet_width_comment.h"
#include "memory/source_comment.h"

namespace hdl {

namespace {

constexpr char kElementIndent[] = "        ";

// A VHDL-93 comment holds graphic characters of ISO 8859-1 and tabs: a
// control byte would be refused, and a vertical tab or form feed would end it.
std::string VhdlComment(const std::string& sourceName) {
    std::string text = memory::CommentName(sourceName);
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || (byte >= 0x7F && byte < 0xA0)) c = '?';
    }
    return text;
}

// A word as VHDL-93 writes a vector's value: x"1F" where the width is whole
// hex digits, else "11111" in bits.
char* PutVector(char* at, memory::Word word, unsigned bits) {
    if (bits % 4 == 0) {
        *at++ = 'x';
        *at++ = '"';
        at = memory::PutHex(at, word, bits / 4);
    } else {
        *at++ = '"';
        for (unsigned bit = bits; bit-- > 0;) *at++ = static_cast<char>('0' + ((word >> bit) & 1));
    }
    *at++ = '"';
    return at;
}

}  // namespace

std::string FormatVhdl(const Design& design, const memory::Image& rom) {
    const std::size_t depth = rom.words.size();
    const unsigned addressBits = AddressBits(depth);
    const std::size_t places = std::size_t{1} << addressBits;
    const memory::Annotation annotation = design.annotate ? design.geometry.Annotation(rom) : memory::Annotation{};
    const std::string vector = "std_logic_vector(" + std::to_string(rom.bits - 1) + " downto 0)";

    std::string text = "-- " + VhdlComment(design.sourceName) + "\n";
    if (rom.sheetWidth > 0) text += memory::SheetWidthComment("--", rom.sheetWidth) + "\n";
    text += "-- " + GlyphLayout(design.geometry) + "\n";
    text += "library ieee;\nuse ieee.std_logic_1164.all;\nuse ieee.numeric_std.all;\n\n";
    text += "-- data takes the word at addr on each rising edge of clk, 0 past address " +
            std::to_string(depth - 1) + "\n";
    text += "entity " + design.name + " is\n    port (clk : in std_logic; addr : in std_logic_vector(" +
            std::to_string(addressBits - 1) + " downto 0); data : out " + vector + ");\nend entity " +
            design.name + ";\n\n";
    // Indexed downwards: GHDL's synthesis then addresses the memory with addr as it comes, where an
    // upward range puts a subtractor, LUTs on iCE40, before the block RAM.
    text += "architecture rtl of " + design.name + " is\n    type words is array (" + std::to_string(places - 1) +
            " downto 0) of " + vector + ";\n    constant contents : words := (\n";

    const std::size_t lineSize = sizeof kElementIndent + 12 + rom.bits + 4;
    text.reserve(text.size() + 400 + design.name.size() +
                 depth * (lineSize + (annotation.On() ? 4 + rom.bits : 0)));
    char line[128];
    std::memcpy(line, kElementIndent, sizeof kElementIndent - 1);
    char* const index = line + sizeof kElementIndent - 1;
    for (std::size_t a = 0; a < depth; ++a) {
        if (annotation.On() && annotation.StartsGlyph(a)) {
            text += kElementIndent;
            text += "-- " + GlyphHeading(annotation, a) + "\n";
        }
        char* end = std::to_chars(index, index + 20, a).ptr;
        std::memcpy(end, " => ", 4);
        end = PutVector(end + 4, rom.words[a], rom.bits);
        // Past the last word the rest are 0; the aggregate's last element takes no comma.
        if (a + 1 < depth || depth < places) *end++ = ',';
        if (!annotation.On()) *end++ = '\n';
        text.append(line, static_cast<std::size_t>(end - line));
        if (annotation.On()) {
            text += " -- ";
            AppendDrawing(text, annotation, rom.words[a], rom.bits);
            text += '\n';
        }
    }
    if (depth < places) {
        text += kElementIndent;
        text += "others => (others => '0')\n";
    }
    text += "    );\nbegin\n    process (clk)\n    begin\n        if rising_edge(clk) then\n"
            "            data <= contents(to_integer(unsigned(addr)));\n        end if;\n    end process;\n"
            "end architecture rtl;\n";
    return text;
}

}  // namespace hdl
