#include "mif_reader.h"

#include <cstdio>
#include <stdexcept>

namespace fixture {

#ifdef _WIN32

bool SrecCatAvailable() { return false; }
std::vector<std::uint16_t> ReadMifWithSrecCat(const std::string&) {
    throw std::logic_error("srec_cat is not available to a Windows build");
}

#else

bool SrecCatAvailable() { return true; }

std::vector<std::uint16_t> ReadMifWithSrecCat(const std::string& path) {
    const std::string command = "srec_cat '" + path + "' -MIF -o - -binary";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run srec_cat");
    std::vector<unsigned char> bytes;
    unsigned char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    if (::pclose(pipe) != 0) throw std::runtime_error("srec_cat failed on " + path);
    std::vector<std::uint16_t> words;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) words.push_back(static_cast<std::uint16_t>(bytes[i] | bytes[i + 1] << 8));
    return words;
}

#endif

}  // namespace fixture
