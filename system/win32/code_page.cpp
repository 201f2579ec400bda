#include <windows.h>

#include <climits>

#include "system/text.h"

namespace sys {

namespace {
bool AnsiCodePageLeadByte(unsigned char b) { return IsDBCSLeadByte(b) != 0; }
}  // namespace

LeadByteRule SystemLeadByteRule() { return AnsiCodePageLeadByte; }

std::string Utf8FromSystemText(const std::string& text) {
    // Each byte gives at most one UTF-16 unit and each unit three bytes of UTF-8: all counted in an int.
    if (text.empty() || text.size() > INT_MAX / 3) return text;
    const int bytes = static_cast<int>(text.size());
    const int characters = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), bytes, nullptr, 0);
    if (characters <= 0) return text;
    std::wstring wide(static_cast<std::size_t>(characters), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), bytes, wide.data(), characters);
    const int utf8Bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), characters, nullptr, 0, nullptr, nullptr);
    if (utf8Bytes <= 0) return text;
    std::string utf8(static_cast<std::size_t>(utf8Bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), characters, utf8.data(), utf8Bytes, nullptr, nullptr);
    return utf8;
}

}  // namespace sys
