#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace platform {

// Windows refuses to open a folder as a stream, and nothing there blocks on open.
std::FILE* OpenFileForReading(const std::string& path, std::string* whyNot) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file && whyNot) *whyNot = std::strerror(errno);
    return file;
}

void RemoveIfRegularFile(const std::string& path) {
    struct _stat64 info;
    if (::_stat64(path.c_str(), &info) == 0 && (info.st_mode & _S_IFREG)) std::remove(path.c_str());
}

}  // namespace platform
