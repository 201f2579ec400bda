#pragma once
// The file formats the converter reads and writes, and how it tells them.

#include <optional>
#include <string>
#include <string_view>

namespace cli {

enum class Format { kMif, kCoe, kMem, kBmp, kPng };

// By the name -f takes, in any case: "mif", "coe", "mem", "bmp" or "png".
std::optional<Format> FormatNamed(std::string_view name);

// By a file name's extension, in any case.
std::optional<Format> FormatOfName(const std::string& path);

// ".mif" and so on.
const char* ExtensionOf(Format format);

inline bool IsPicture(Format format) { return format == Format::kBmp || format == Format::kPng; }

// What a file holds, by its content: a picture by its signature, a memory
// image by its first word outside comments; by the extension of `path` where
// the content does not tell (an empty file, say).
std::optional<Format> FormatOfFile(std::string_view bytes, const std::string& path);

}  // namespace cli
