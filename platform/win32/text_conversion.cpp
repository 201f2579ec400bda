/*
 * Converts text between byte strings and UTF-16, asking the system for the length first and then
 * filling a string of that size, and turns a TColor into a COLORREF.
 */
#include "platform/win32/native.h"

namespace platform::win32 {

namespace {

std::wstring Widen(UINT codePage, const std::string& text) {
    // The conversion call fails on a zero length, so empty text is answered here.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

std::wstring WideFromUiText(const std::string& text) { return Widen(932, text); }

std::wstring WideFromSystemText(const std::string& text) { return Widen(CP_ACP, text); }

std::string SystemTextFromWide(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

COLORREF ColorRef(TColor color) {
    // A set top bit selects a system colour by its low byte: 0x8000000F asks for index 15.
    return (color & 0x80000000u) ? GetSysColor(static_cast<int>(color & 0xFF)) : static_cast<COLORREF>(color);
}

}  // namespace platform::win32
