// The comments of each design source, the line naming the source and the
// heading naming a font's glyph, hold what their language allows and end
// where the line does: C runs a "//" comment on past a backslash at its end,
// and VHDL-93 refuses bytes past ASCII in a comment or ends it at some.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hdl/c_header.h"
#include "hdl/verilog.h"
#include "hdl/vhdl.h"

namespace {

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The comment line above the glyph's first word, without its indent.
std::string Heading(const std::string& text) {
    const std::size_t at = text.find(" glyph 0");
    if (at == std::string::npos || at < 2) return "no heading";
    return text.substr(at - 2, text.find('\n', at) - at + 2);
}

hdl::Design Named(const std::string& sourceName) { return {"rom", sourceName, {}, false}; }

const memory::Image kOneWord{16, {0x1234}};

// One 16x16 glyph labelled `label`, drawn.
std::string Labelled(hdl::DesignWriter write, const std::string& label) {
    memory::Image glyph{16, std::vector<memory::Word>(16, 0x0FF0)};
    glyph.glyphLabels = {label};
    return Heading(write({"rom", "font.psf", {}, true}, glyph));
}

struct Case {
    const char* text;
    const char* written;
};

TEST(SourceComment, NoBackslashEndsTheCHeadersComment) {
    const Case cases[] = {
        {"C:\\fonts\\font.bmp", "C:\\fonts\\font.bmp"},
        {"font \\", "font ?"},
        {"font\\ \t", "font? \t"},
        {"font\\\\", "font\\?"},
        // C99's trigraph for a backslash.
        {"font?\?/", "font?\??"},
        {"font?\?/ ", "font?\?? "},
        {"font?/", "font?/"},
        {"a\r\nb", "a?\?b"},
        {"a\\\n", "a\\?"},
        // An override and an isolate of bidirectional text, which gcc refuses
        // in a comment; a right-to-left mark, which it takes.
        {"a\xE2\x80\xAE" "b\xE2\x81\xA6" "c\xE2\x80\x8F", "a?b?c\xE2\x80\x8F"},
        {"\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xB3\xE3\x83\x88.bmp", "\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xB3\xE3\x83\x88.bmp"},
        {"a*/b/*\x80\xFF", "a*/b/*\x80\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FirstLine(hdl::FormatCHeader(Named(c.text), kOneWord)), std::string("// ") + c.written);
    }
}

TEST(SourceComment, AGlyphsLabelInACHeaderFollowsTheNamesRule) {
    const Case cases[] = {
        {"0x5C \\", "0x5C ?"},
        {"0x2F /", "0x2F /"},
        {"0x3F ?", "0x3F ?"},
        {"0xA5 \xC2\xA5", "0xA5 \xC2\xA5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Labelled(hdl::FormatCHeader, c.text), std::string("// glyph 0: ") + c.written);
    }
}

TEST(SourceComment, AVhdlCommentIsAsciiWithWholeCharactersAndBytesWrittenOut) {
    const Case cases[] = {
        // Tabs and printable ASCII stay; control bytes become '?'.
        {"a\tb\x01\x0B\x0C\x1B\x7F -- x\r\n", "a\tb????? -- x??"},
        // Well-formed UTF-8 of two, three and four bytes.
        {"\xC2\x85\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", "U+0085U+00E9U+20ACU+1F600U+10FFFF"},
        {"\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xB3\xE3\x83\x88.bmp", "U+30D5U+30A9U+30F3U+30C8.bmp"},
        // Latin-1 and Shift-JIS bytes, a lone continuation, an overlong form,
        // a surrogate, past U+10FFFF, and a character cut short: each byte.
        {"\xE9t\xE9.bmp", "\\xE9t\\xE9.bmp"},
        {"\x83t\x83H", "\\x83t\\x83H"},
        {"\x80\xC0\xAF", "\\x80\\xC0\\xAF"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"a\xE3\x83", "a\\xE3\\x83"},
        {"\xE3\x83" "a", "\\xE3\\x83a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FirstLine(hdl::FormatVhdl(Named(c.text), kOneWord)), std::string("-- ") + c.written);
    }
}

TEST(SourceComment, AGlyphsLabelInVhdlFollowsTheNamesRule) {
    const Case cases[] = {
        {"0x41 A", "0x41 A"},
        {"0xE9 \xC3\xA9", "0xE9 U+00E9"},
        {"0x3042 \xE3\x81\x82", "0x3042 U+3042"},
        {"0x10FFFD \xF4\x8F\xBF\xBD", "0x10FFFD U+10FFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Labelled(hdl::FormatVhdl, c.text), std::string("-- glyph 0: ") + c.written);
    }
}

TEST(SourceComment, VerilogKeepsEveryByteButLineBreaks) {
    EXPECT_EQ(FirstLine(hdl::FormatVerilog(Named("a*/b\\\x01\r\nc\\\x80\xE9"), kOneWord)), "// a*/b\\\x01??c\\\x80\xE9");
    EXPECT_EQ(Labelled(hdl::FormatVerilog, "0x5C \\"), "// glyph 0: 0x5C \\");
}

}  // namespace
