#include "strip/strip_file.h"

#include "system/files.h"

namespace strip {

namespace {

// Assembled byte by byte so that the result is the same on any host and an
// odd count replaces only the low half of its last word.
std::size_t PutPixelData(const unsigned char* bytes, std::size_t count, Words& words) {
    for (std::size_t k = 0; k < count; ++k) {
        Word& w = words[k / 2];
        w = (k % 2 == 0) ? static_cast<Word>((w & 0xFF00) | bytes[k])
                         : static_cast<Word>((w & 0x00FF) | (bytes[k] << 8));
    }
    return count;
}

}  // namespace

std::size_t ReadStripWords(std::FILE* file, Words& words) {
    unsigned char bytes[kPixelDataBytes];
    std::fseek(file, kPixelDataOffset, SEEK_SET);
    return PutPixelData(bytes, std::fread(bytes, 1, sizeof bytes, file), words);
}

std::size_t ReadStripWords(std::string_view file, Words& words) {
    if (file.size() <= static_cast<std::size_t>(kPixelDataOffset)) return 0;
    const std::string_view pixelData = file.substr(kPixelDataOffset, kPixelDataBytes);
    return PutPixelData(reinterpret_cast<const unsigned char*>(pixelData.data()), pixelData.size(), words);
}

bool LoadStripFile(const std::string& path, Words& words) {
    std::FILE* file = sys::OpenFileForReading(path);
    if (!file) return false;
    ReadStripWords(file, words);
    std::fclose(file);
    return true;
}

}  // namespace strip
