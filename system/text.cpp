/*
 * Derives file names, titles and message endings from text whose characters take one or two bytes.
 * The functions walk it by whole characters under the caller's lead-byte rule, so a second byte
 * that equals a dot or backslash is not mistaken for one.
 */
#include "system/text.h"

namespace sys {

bool NoLeadBytes(unsigned char) { return false; }

bool ShiftJisLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

namespace {

// Calls visit(start, length) for each character of `s`, first to last.
template <class Visit>
void ForEachCharacter(const std::string& s, LeadByteRule isLeadByte, Visit&& visit) {
    for (std::size_t i = 0; i < s.size();) {
        // A lead byte at the very end counts as one byte, which keeps the walk inside the string.
        const std::size_t length =
            (isLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
        visit(i, length);
        i += length;
    }
}

}  // namespace

std::string ChangeFileExt(const std::string& name, const std::string& extension, LeadByteRule isLeadByte) {
    std::size_t stop = std::string::npos;
    ForEachCharacter(name, isLeadByte, [&](std::size_t i, std::size_t length) {
        if (length != 1) return;
        const char c = name[i];
        // The last dot wins unless a separator follows it: with ".x", a.b.c gives a.b.x, but a.b/c
        // gives a.b/c.x because npos keeps the whole name.
        if (c == '.') stop = i;
        else if (c == '\\' || c == '/' || c == ':') stop = std::string::npos;
    });
    return name.substr(0, stop) + extension;
}

std::string ApplicationTitle(const std::string& executablePath, LowerCase lowerCase, LeadByteRule isLeadByte) {
    std::size_t nameStart = 0;
    ForEachCharacter(executablePath, isLeadByte, [&](std::size_t i, std::size_t length) {
        if (length == 1 && (executablePath[i] == '\\' || executablePath[i] == '/')) nameStart = i + 1;
    });
    const std::string name = executablePath.substr(nameStart);
    std::string title;
    std::size_t firstLength = 0;
    bool stopped = false;
    ForEachCharacter(name, isLeadByte, [&](std::size_t i, std::size_t length) {
        // The title ends at the first dot, so tool.v2.exe yields only the part before ".v2".
        stopped = stopped || (length == 1 && name[i] == '.');
        if (stopped) return;
        // Remembers the first character's size, one or two bytes, so that it is kept whole and out
        // of the lowerCase call.
        if (title.empty()) firstLength = length;
        title.append(name, i, length);
    });
    std::string rest = title.substr(firstLength);
    lowerCase(rest);
    return title.substr(0, firstLength) + rest;
}

std::string WithFullStop(const std::string& message, LeadByteRule isLeadByte) {
    bool endsInPunctuation = false;
    ForEachCharacter(message, isLeadByte, [&](std::size_t i, std::size_t length) {
        // Each visit overwrites the flag, leaving the last character's answer. 0x2E is the full
        // stop; a space or "!" lies below it and also counts, while a two-byte character does not.
        endsInPunctuation = length == 1 && static_cast<unsigned char>(message[i]) <= 0x2E;
    });
    return (message.empty() || endsInPunctuation) ? message : message + ".";
}

}  // namespace sys
