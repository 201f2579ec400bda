// The names each language takes for the ROM, by its standard's rules, and
// the names made from file names, which all three take.

#include <gtest/gtest.h>

#include <string>

#include "hdl/identifier.h"

namespace {

struct Taken {
    const char* name;
    bool verilog, vhdl, c;
};

TEST(Identifier, EachLanguageTakesTheNamesItsStandardAllows) {
    const Taken cases[] = {
        {"font", true, true, true},
        {"Font_8x16", true, true, true},
        // A name within the module or entity would hide the ROM's own there.
        {"clk", false, false, true},
        {"addr", false, false, true},
        {"data", false, false, true},
        {"words", false, false, true},
        {"Data", true, false, true},
        {"contents", true, false, true},
        {"rtl", true, true, true},
        // Underscores: VHDL takes none first, last or doubled; C and C++
        // reserve a first one and "__", and the macros' "_WIDTH" doubles a last.
        {"_font", true, false, false},
        {"font_", true, false, false},
        {"a__b", true, false, false},
        {"a$b", true, false, false},
        {"9lives", false, false, false},
        {"", false, false, false},
        {"caf\xC3\xA9", false, false, false},
        {"a-b", false, false, false},
        // Keywords: Verilog-2005, SystemVerilog alone, both HDLs.
        {"wire", false, true, true},
        {"logic", false, true, true},
        {"global", false, true, true},
        {"and", false, false, false},
        {"Wire", true, true, true},
        // VHDL in any case, 93 to 2019, and what the file takes from ieee.
        {"signal", true, false, true},
        {"SIGNAL", true, false, true},
        {"Signal", true, false, true},
        {"protected", false, false, false},
        {"vunit", true, false, true},
        {"view", true, false, true},
        {"std_logic", true, false, true},
        {"IEEE", true, false, true},
        {"Rising_Edge", true, false, true},
        {"numeric_std", true, true, true},
        // C99 to C23, C++17 and C++20, alternative tokens, main.
        {"goto", true, true, false},
        {"restrict", false, false, false},
        {"xor_eq", true, true, false},
        {"char8_t", true, true, false},
        {"co_await", true, true, false},
        {"typeof", true, true, false},
        {"main", true, true, false},
        // <stdint.h>'s names, for the array and for its macros.
        {"uint8_t", true, true, false},
        {"int_fast16_t", true, true, false},
        {"INT8_MAX", true, true, false},
        {"SIZE_MAX", true, true, false},
        {"INT8", true, true, false},
        {"UINTx", true, true, false},
        {"SIZE", true, true, false},
        {"WCHAR", true, true, false},
        {"size", true, true, true},
        {"interlace", true, true, true},
        // What the standard headers a file includes beside the ROM's declare
        // or define, and C++'s namespace std.
        {"NULL", true, false, false},
        {"EOF", true, true, false},
        {"stdin", true, true, false},
        {"printf", true, true, false},
        {"assert", false, false, false},
        {"NDEBUG", true, true, false},
        {"errno", true, true, false},
        {"va_list", true, true, false},
        {"std", true, false, false},
        {"CHAR", true, true, false},  // CHAR_WIDTH, of <limits.h>
        // <errno.h>'s E and a capital or digit, <inttypes.h>'s PRI and SCN.
        {"ENOFONT", true, true, false},
        {"E8x16", true, true, false},
        {"Error", true, true, true},
        {"PRIx16", true, true, false},
        {"SCNd8", true, true, false},
        {"PRIME", true, true, true},
        // Another ROM's macros, and a name whose macro another ROM's is.
        {"font_WIDTH", true, true, false},
        {"font_DEPTH", true, true, false},
        {"font_GLYPH_HEIGHT", true, true, false},
        {"font_GLYPH", true, true, false},
        {"font_H", true, true, true},
        {"font_HEIGHT", true, true, true},
        // The longest name the C macros keep apart, and one past it.
        {"a23456789012345678901234567890123456789012345678_0", true, true, true},
        {"a23456789012345678901234567890123456789012345678_01", false, false, false},
    };
    for (const Taken& c : cases) {
        SCOPED_TRACE(c.name);
        std::string whyNot;
        EXPECT_EQ(hdl::CheckVerilogName(c.name, whyNot), c.verilog) << whyNot;
        EXPECT_EQ(hdl::CheckVhdlName(c.name, whyNot), c.vhdl) << whyNot;
        EXPECT_EQ(hdl::CheckCName(c.name, whyNot), c.c) << whyNot;
    }
}

TEST(Identifier, ARefusalSaysWhy) {
    std::string whyNot;
    EXPECT_FALSE(hdl::CheckVhdlName("Signal", whyNot));
    EXPECT_EQ(whyNot, "is a reserved word of VHDL, which ignores case");
    EXPECT_FALSE(hdl::CheckCName("font_", whyNot));
    EXPECT_EQ(whyNot, "ends in '_', which makes the macro font__WIDTH with '__', a name C++ reserves");
    EXPECT_FALSE(hdl::CheckCName("WINT", whyNot));
    EXPECT_EQ(whyNot, "makes the macro WINT_WIDTH, a name <stdint.h> declares or reserves");
    EXPECT_FALSE(hdl::CheckCName("std", whyNot));
    EXPECT_EQ(whyNot, "is a name every C++ standard header declares or defines, which a file that includes the "
                      "header may include too");
    EXPECT_FALSE(hdl::CheckCName("LONG", whyNot));
    EXPECT_EQ(whyNot, "makes the macro LONG_WIDTH, a name <limits.h> declares or reserves");
    EXPECT_FALSE(hdl::CheckVerilogName("clk", whyNot));
    EXPECT_EQ(whyNot, "is a name within the Verilog module, which a module of that name would hide");
    EXPECT_FALSE(hdl::CheckVhdlName(std::string(51, 'a'), whyNot));
    EXPECT_EQ(whyNot, "is 51 characters long, more than the 50 of a name every language takes");
}

TEST(Identifier, ANameMadeFromAPathIsOneInEveryLanguage) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"font.v", "font"},
        {"dir.d/sub/font.vhd", "font"},
        {"C:\\strips\\font.h", "font"},
        {"C:font.h", "font"},
        {"font.8x16.v", "font_8x16"},
        {"font", "font"},
        {"8x16 font.v", "rom_8x16_font"},
        {"my--font..vhd", "my_font"},
        {"__a__b__.h", "a_b"},
        {"a$b.v", "a_b"},
        {"caf\xC3\xA9.v", "caf"},
        // Reserved in one language: taken in none.
        {"module.v", "rom_module"},
        {"Signal.vhd", "rom_Signal"},
        {"goto.h", "rom_goto"},
        {"std_logic.v", "rom_std_logic"},
        {"INT8.h", "rom_INT8"},
        {"main.h", "rom_main"},
        {"clk.v", "rom_clk"},
        {"NULL.h", "rom_NULL"},
        {"std.vhd", "rom_std"},
        // An end that "rom_" does not mend, and a name cut to the length every language takes.
        {"FONT_WIDTH.h", "rom_FONT_WIDTH_rom"},
        {"a234567890123456789012345678901234567890123456789012345.v",
         "a2345678901234567890123456789012345678901234567890"},
        {"a2345678901234567890123456789012345678901234567_9.v", "a2345678901234567890123456789012345678901234567_9"},
        {"font_GLYPH.h", "rom_font_GLYPH_rom"},
        // Nothing left of the name.
        {"-", "rom"},
        {"", "rom"},
        {".v", "rom"},
        {"dir/", "rom"},
        {"\xC3\xA9.h", "rom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string name = hdl::NameFromPath(c.path);
        EXPECT_EQ(name, c.name);
        std::string whyNot;
        EXPECT_TRUE(hdl::CheckVerilogName(name, whyNot)) << whyNot;
        EXPECT_TRUE(hdl::CheckVhdlName(name, whyNot)) << whyNot;
        EXPECT_TRUE(hdl::CheckCName(name, whyNot)) << whyNot;
    }
}

}  // namespace
