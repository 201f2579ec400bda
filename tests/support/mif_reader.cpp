/*
 * Runs srec_cat through a pipe, collects its binary output and joins the bytes into words; a
 * Windows build gets stubs instead.
 */
#include "mif_reader.h"

#include <cstdio>
#include <stdexcept>

namespace fixture {

#ifdef _WIN32

bool SrecCatAvailable() { return false; }
std::vector<std::uint32_t> ReadMifWithSrecCat(const std::string&, unsigned) {
    throw std::logic_error("srec_cat is not available to a Windows build");
}

#else

bool SrecCatAvailable() { return true; }

std::vector<std::uint32_t> ReadMifWithSrecCat(const std::string& path, unsigned bits) {
    const std::string command = "srec_cat '" + path + "' -MIF -o - -binary";
    // popen succeeds even when the shell finds no srec_cat; that shows up as a non-zero status
    // from pclose.
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run srec_cat");
    std::vector<unsigned char> bytes;
    unsigned char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    if (::pclose(pipe) != 0) throw std::runtime_error("srec_cat failed on " + path);
    // Rounds up to whole bytes: 16 bits give 2, 9 bits also 2.
    const std::size_t wordBytes = (bits + 7) / 8;
    std::vector<std::uint32_t> words;
    for (std::size_t i = 0; i + wordBytes <= bytes.size(); i += wordBytes) {
        std::uint32_t word = 0;
        // Goes from the last byte down, so A5 00 becomes 0x00A5.
        for (std::size_t k = wordBytes; k-- > 0;) word = word << 8 | bytes[i + k];
        words.push_back(word);
    }
    return words;
}

#endif

}  // namespace fixture
