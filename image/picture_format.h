#pragma once
// Which picture format a file holds, told by its first bytes.

#include <string_view>

namespace image {

enum class PictureFormat { kNone, kBmp, kPng };

inline PictureFormat PictureFormatOf(std::string_view file) {
    using namespace std::string_view_literals;
    if (file.substr(0, 8) == "\x89PNG\r\n\x1A\n"sv) return PictureFormat::kPng;
    if (file.substr(0, 2) == "BM"sv) return PictureFormat::kBmp;
    return PictureFormat::kNone;
}

}  // namespace image
