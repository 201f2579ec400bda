/*
 * Checks three text helpers that change a file extension, derive a title from a program path, and
 * finish a message with a full stop. Each takes a lead-byte test as a parameter, so the same bytes
 * can be read as Shift-JIS or one by one. That choice decides whether a byte such as 5C is a
 * separator or the second half of a character. The cases are tables of input and expected output
 * and touch no files.
 */
#include <gtest/gtest.h>

#include "system/text.h"

namespace {

// The name becomes part of the generated test's name, so it must be unique and hold only letters,
// digits or underscores.
struct NameCase {
    const char* name;  // of the test
    const char* bmp;
    const char* mif;
};

class ChangeFileExtShiftJis : public testing::TestWithParam<NameCase> {};

TEST_P(ChangeFileExtShiftJis, ReplacesTheExtensionOfTheLastName) {
    EXPECT_EQ(sys::ChangeFileExt(GetParam().bmp, ".mif", sys::ShiftJisLeadByte), GetParam().mif);
}

// Backslash, slash and colon all end a folder or drive part, and only a full stop after the last
// of them starts an extension. So "C:\set.2\font" gains ".mif" instead of being cut at "set", and
// in "font.old.bmp" only the last part goes.
INSTANTIATE_TEST_SUITE_P(Names, ChangeFileExtShiftJis,
                         testing::Values(NameCase{"Plain", "C:\\strips\\font.bmp", "C:\\strips\\font.mif"},
                                         NameCase{"UpperCaseExtension", "C:\\strips\\FONT.BMP", "C:\\strips\\FONT.mif"},
                                         NameCase{"TwoFullStops", "C:\\strips\\font.old.bmp", "C:\\strips\\font.old.mif"},
                                         NameCase{"NoExtension", "C:\\strips\\font", "C:\\strips\\font.mif"},
                                         NameCase{"FullStopInAFolder", "C:\\set.2\\font", "C:\\set.2\\font.mif"},
                                         NameCase{"EndsInAFullStop", "C:\\strips\\font.", "C:\\strips\\font.mif"},
                                         // 表 is 95 5C: its second byte is no backslash.
                                         NameCase{"ShiftJisExtensionEndingIn5C", "C:\\strips\\font.\x95\x5C", "C:\\strips\\font.mif"},
                                         NameCase{"DriveOnly", "C:.bmp", "C:.mif"},
                                         NameCase{"ColonAfterTheName", "a:b", "a:b.mif"},
                                         NameCase{"PosixFullStopInAFolder", "/home/ana/set.2/font", "/home/ana/set.2/font.mif"},
                                         NameCase{"Posix", "/home/ana/font.bmp", "/home/ana/font.mif"},
                                         NameCase{"ExtensionOnly", ".bmp", ".mif"},
                                         NameCase{"Empty", "", ".mif"},
                                         // A lead byte as the last byte stands alone.
                                         NameCase{"LeadByteAtTheEnd", "font.\x95", "font.mif"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ChangeFileExt, UnderUtf8EveryByteStandsAlone) {
    // Under Shift-JIS rules 0x95 would swallow the backslash after it.
    EXPECT_EQ(sys::ChangeFileExt("a.b\x95\\c", ".mif", sys::NoLeadBytes), "a.b\x95\\c.mif");
    // Here 95 5C is one character, so there is no separator, the name is the whole string and its
    // extension starts after "a". Read byte by byte, the name is just "c", which has no extension.
    EXPECT_EQ(sys::ChangeFileExt("a.b\x95\\c", ".mif", sys::ShiftJisLeadByte), "a.mif");
    EXPECT_EQ(sys::ChangeFileExt("/tmp/\xE8\xA1\xA8.bmp", ".mif", sys::NoLeadBytes), "/tmp/\xE8\xA1\xA8.mif");
}

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstFullStopLowerCaseAfterItsFirstCharacter) {
    // Changes the text in place and touches only A to Z, so the result does not depend on the
    // locale.
    const sys::LowerCase upperToLower = [](std::string& text) {
        for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"C:\\Program Files\\Tolvane\\Tolvane.exe", "Tolvane"},
        {"C:\\tools\\ZOVEZAV.V2.EXE", "Zovezav"},
        {"/usr/bin/TOLVANE", "Tolvane"},
        {"C:\\v1.5\\tolvane", "tolvane"},
        {".hidden", ""},
        // 表 ends in a backslash-valued byte, which is no separator; a
        // double-byte first character is kept whole.
        {"C:\\\x95\x5CTOOL.exe", "\x95\x5Ctool"},
    };
    // "ZOVEZAV.V2.EXE" is cut at the first full stop, not the last, and gives "Zovezav". The first
    // character is kept as it is, never raised: "tolvane" stays lower case. A name that starts
    // with a full stop gives an empty title.
    for (const auto& c : cases) {
        EXPECT_EQ(sys::ApplicationTitle(c.path, upperToLower, sys::ShiftJisLeadByte), c.title) << c.path;
    }
}

TEST(WithFullStop, AddsAFullStopUnlessTheLastCharacterIsPunctuationOrBelow) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Access violation", "Access violation."},
        {"Done.", "Done."},
        {"Failed (code 5)", "Failed (code 5)"},
        {"", ""},
        {"Trailing space ", "Trailing space "},
        {"Ends in a colon:", "Ends in a colon:."},
        // A double-byte last character gets one, even when its second byte is small.
        {"\x83\x40", "\x83\x40."},
        {"\x83\x2E", "\x83\x2E."},
    };
    // The choice goes by character value: a space, ")" (29) and "." (2E) get nothing, while ":"
    // (3A) lies above them and gets a full stop. In 83 2E the last byte alone would look like a
    // full stop, so the text has to be walked from its start to find whole characters.
    for (const auto& c : cases) {
        EXPECT_EQ(sys::WithFullStop(c.message, sys::ShiftJisLeadByte), c.shown) << c.message;
    }
}

}  // namespace
