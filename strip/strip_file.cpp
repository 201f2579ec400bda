#include "strip/strip_file.h"

#include "system/files.h"

namespace strip {

std::size_t ReadStripWords(std::FILE* file, Words& words) {
    unsigned char bytes[kPixelDataBytes];
    std::fseek(file, kPixelDataOffset, SEEK_SET);
    const std::size_t count = std::fread(bytes, 1, sizeof bytes, file);
    // Assembled byte by byte so that the result is the same on any host and
    // an odd count replaces only the low half of its last word.
    for (std::size_t k = 0; k < count; ++k) {
        Word& w = words[k / 2];
        w = (k % 2 == 0) ? static_cast<Word>((w & 0xFF00) | bytes[k])
                         : static_cast<Word>((w & 0x00FF) | (bytes[k] << 8));
    }
    return count;
}

bool LoadStripFile(const std::string& path, Words& words) {
    std::FILE* file = sys::OpenFileForReading(path);
    if (!file) return false;
    ReadStripWords(file, words);
    std::fclose(file);
    return true;
}

}  // namespace strip
