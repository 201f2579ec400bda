#pragma once
// Memory images as MIF files, CR LF after each line. The window program's
// image, 512 words of 16 bits, is 521 lines and 7258 bytes plus the length of
// the source name.

#include <string>

#include "memory/annotation.h"
#include "memory/image.h"
#include "strip/strip_words.h"

namespace memory {

// The whole file's text: the address in as many hex digits as the last one
// needs, the word in one for every four bits. CR and LF bytes of the source
// name become "?" so that the comment stays one line; every other byte is kept
// as it stands.
std::string FormatMif(const std::string& sourceName, const Image& image, const Annotation& annotation = {});
std::string FormatMif(const std::string& sourceName, const strip::Words& words);

// Creates or replaces `path` with the window program's file, all or nothing.
// False when it could not be written whole; an existing file is then
// unchanged, and `whyNot`, if given, says why.
bool WriteMifFile(const std::string& path, const std::string& sourceName, const strip::Words& words,
                  std::string* whyNot = nullptr);

}  // namespace memory
