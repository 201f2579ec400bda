#include "memory/mif_writer.h"

#include "memory/source_comment.h"
#include "system/files.h"

namespace memory {

namespace {

constexpr char kHeader[] =
    "WIDTH=16;\r\n"
    "DEPTH=512;\r\n"
    "\r\n"
    "ADDRESS_RADIX=HEX;\r\n"
    "DATA_RADIX=HEX;\r\n"
    "\r\n"
    "CONTENT BEGIN\r\n";
constexpr char kEnd[] = "END;\r\n";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// "\t%03X : %04X;\r\n" of the address and the word, without printf's cost per line.
void AppendDataLine(std::string& text, unsigned address, unsigned word) {
    char line[] = "\tAAA : WWWW;\r\n";
    for (int i = 0; i < 3; ++i) line[3 - i] = kHexDigits[(address >> (4 * i)) & 0xF];
    for (int i = 0; i < 4; ++i) line[10 - i] = kHexDigits[(word >> (4 * i)) & 0xF];
    text.append(line, sizeof line - 1);
}

}  // namespace

std::string FormatMif(const std::string& sourceName, const strip::Words& words) {
    std::string text;
    text.reserve(kBytesWithoutSourceName + sourceName.size());
    text += "-- ";
    text += CommentName(sourceName);
    text += "\r\n";
    text += kHeader;
    for (std::size_t a = 0; a < strip::kWordCount; ++a) AppendDataLine(text, static_cast<unsigned>(a), words[a]);
    text += kEnd;
    return text;
}

bool WriteMifFile(const std::string& path, const std::string& sourceName, const strip::Words& words,
                  std::string* whyNot) {
    return sys::WriteWholeFile(path, FormatMif(sourceName, words), whyNot);
}

}  // namespace memory
