#pragma once
// Name and message rules that walk characters, not bytes, in the system code page.

#include <string>

namespace sys {

// Tells whether a byte opens a two-byte character of a code page.
using LeadByteRule = bool (*)(unsigned char);

// UTF-8 and single-byte code pages: no ASCII byte is ever part of a longer
// character, so every byte can be taken on its own.
bool NoLeadBytes(unsigned char);
bool ShiftJisLeadByte(unsigned char);

// The rule of the code page in which this system holds file names.
LeadByteRule SystemLeadByteRule();

// A text of the code page in which this system holds file names, in UTF-8:
// the ANSI code page's converted on Windows, as it comes where names are
// UTF-8 already. A text that is not of the code page comes back as it is.
std::string Utf8FromSystemText(const std::string& text);

// Replaces what follows the last full stop of `name`, unless a backslash,
// slash or colon comes after it, by `extension` (which carries its own full stop).
std::string ChangeFileExt(const std::string& name, const std::string& extension,
                          LeadByteRule isLeadByte = SystemLeadByteRule());

// Lower-cases a text in place, by the system's own rules.
using LowerCase = void (*)(std::string& text);

// The application's title: the executable's file name after its last
// backslash or slash, cut off at its first full stop, lower case after its
// first character.
std::string ApplicationTitle(const std::string& executablePath, LowerCase lowerCase,
                             LeadByteRule isLeadByte = SystemLeadByteRule());

// An error message as the error box shows it: a "." is added unless the message
// is empty or its last character is a single byte of value 0x2E or less.
std::string WithFullStop(const std::string& message, LeadByteRule isLeadByte = SystemLeadByteRule());

}  // namespace sys
