#include "cli/formats.h"

#include <cctype>

#include "image/picture_format.h"
#include "memory/characters.h"

namespace cli {

namespace {

struct Named {
    const char* name;
    Format format;
};
constexpr Named kFormats[] = {
    {"mif", Format::kMif}, {"coe", Format::kCoe}, {"mem", Format::kMem}, {"bmp", Format::kBmp}, {"png", Format::kPng},
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Past whitespace and the comments of all three memory formats: "--" and ";"
// and "//" to the end of the line, "%...%" and "/*...*/".
std::size_t SkipComments(std::string_view text, std::size_t at) {
    while (at < text.size()) {
        const char c = text[at];
        const std::string_view rest = text.substr(at);
        std::size_t end = at + 1;
        if (std::isspace(static_cast<unsigned char>(c))) {
        } else if (rest.substr(0, 2) == "--" || rest.substr(0, 2) == "//" || c == ';') {
            end = text.find('\n', at);
        } else if (c == '%') {
            end = text.find('%', at + 1);
            if (end != std::string_view::npos) ++end;
        } else if (rest.substr(0, 2) == "/*") {
            end = text.find("*/", at + 2);
            if (end != std::string_view::npos) end += 2;
        } else {
            return at;
        }
        if (end == std::string_view::npos) return text.size();
        at = end;
    }
    return at;
}

// The first word outside comments, in lower case; past a byte-order mark, so
// that the format's reader can name it.
std::string FirstWord(std::string_view text) {
    const std::size_t at = SkipComments(text, memory::StartsWithByteOrderMark(text) ? 3 : 0);
    std::size_t end = at;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_' ||
                                 (end == at && text[end] == '@'))) {
        ++end;
    }
    return Lower(text.substr(at, end - at));
}

// MIF and COE files start with their keywords.
std::optional<Format> KeywordFormat(const std::string& word) {
    if (word.rfind("memory_initialization_", 0) == 0) return Format::kCoe;
    for (const char* keyword : {"width", "depth", "address_radix", "data_radix", "content"}) {
        if (word == keyword) return Format::kMif;
    }
    return std::nullopt;
}

// A $readmemh file starts with a word of hex digits or an address mark; so
// may a line of text, which is why the extension is asked first.
bool LooksLikeReadmemh(const std::string& word) {
    return !word.empty() && word.find_first_not_of("@0123456789abcdefxz_") == std::string::npos;
}

}  // namespace

std::optional<Format> FormatNamed(std::string_view name) {
    const std::string lower = Lower(name);
    for (const Named& f : kFormats) {
        if (lower == f.name) return f.format;
    }
    return std::nullopt;
}

std::optional<Format> FormatOfName(const std::string& path) {
    const std::size_t dot = path.find_last_of("./\\");
    if (dot == std::string::npos || path[dot] != '.') return std::nullopt;
    return FormatNamed(std::string_view(path).substr(dot + 1));
}

const char* ExtensionOf(Format format) {
    switch (format) {
        case Format::kMif: return ".mif";
        case Format::kCoe: return ".coe";
        case Format::kMem: return ".mem";
        case Format::kBmp: return ".bmp";
        case Format::kPng: return ".png";
    }
    return "";
}

std::optional<Format> FormatOfFile(std::string_view bytes, const std::string& path) {
    switch (image::PictureFormatOf(bytes)) {
        case image::PictureFormat::kBmp: return Format::kBmp;
        case image::PictureFormat::kPng: return Format::kPng;
        case image::PictureFormat::kNone: break;
    }
    const std::string word = FirstWord(bytes);
    if (const auto format = KeywordFormat(word)) return format;
    if (const auto format = FormatOfName(path)) return format;
    if (LooksLikeReadmemh(word)) return Format::kMem;
    return std::nullopt;
}

}  // namespace cli
