/*
 * Copies the strip's words into a 16-bit memory image for the general MIF formatter; writing a
 * file formats the complete text first, then hands it over in one call.
 */
#include "strip/strip_mif.h"

#include <iterator>
#include <vector>

#include "memory/image.h"
#include "memory/mif_writer.h"
#include "system/files.h"

namespace strip {

std::string FormatMif(const std::string& sourceName, const Words& words) {
    return memory::FormatMif(sourceName,
                             memory::Image{16, std::vector<memory::Word>(std::begin(words), std::end(words))});
}

bool WriteMifFile(const std::string& path, const std::string& sourceName, const Words& words, std::string* whyNot) {
    return sys::WriteWholeFile(path, FormatMif(sourceName, words), whyNot);
}

}  // namespace strip
