/*
 * Builds the whole MIF text in memory, then writes it to disk in one go. The word count is fixed,
 * so the text's length depends only on the source name. A failed write leaves no partial regular
 * file behind, and the caller finds the cause in errno.
 */
#include "mif/mif_writer.h"

#include <cerrno>
#include <cstdio>

#include "platform/files.h"

namespace mif {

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
// Tab, 3 address digits, " : ", 4 data digits, ";" and CR LF: 1 + 3 + 3 + 4 + 1 + 2.
constexpr std::size_t kDataLineBytes = 14;

}  // namespace

std::string FormatMif(const std::string& sourceName, const strip::Words& words) {
    std::string text;
    // 5 bytes around the name, 79 of header, 512 lines of 14, and 6 of end line make 7258.
    text.reserve(7258 + sourceName.size());
    text += "-- ";
    for (const char c : sourceName) text += (c == '\r' || c == '\n') ? '?' : c;
    text += "\r\n";
    text += kHeader;
    char line[kDataLineBytes + 1];
    for (std::size_t a = 0; a < strip::kWordCount; ++a) {
        std::snprintf(line, sizeof line, "\t%03X : %04X;\r\n", static_cast<unsigned>(a),
                      static_cast<unsigned>(words[a]));
        text.append(line, kDataLineBytes);
    }
    text += kEnd;
    return text;
}

bool WriteMifFile(const std::string& path, const std::string& sourceName, const strip::Words& words) {
    const std::string text = FormatMif(sourceName, words);
    // Binary mode: the CR LF pairs are in the text already, on every platform.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    if (written && flushed && closed) return true;
    // Kept aside because removing the file may overwrite errno.
    const int error = errno;
    platform::RemoveIfRegularFile(path);
    errno = error;
    return false;
}

}  // namespace mif
