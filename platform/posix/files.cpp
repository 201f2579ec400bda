/*
 * Opens regular files for reading, with a reason given for a refusal if the caller wants one, and
 * deletes a path only if it is a regular file.
 */
#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::FILE* OpenFileForReading(const std::string& path, std::string* whyNot) {
    auto fail = [whyNot](const char* reason) -> std::FILE* {
        if (whyNot) *whyNot = reason;
        return nullptr;
    };
    // O_NONBLOCK so that opening a FIFO returns at once and can be refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(info.st_mode) ? "is a folder" : "not a regular file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here the stream owns the descriptor, and fclose closes both.
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        // Kept because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return fail(std::strerror(error));
    }
    return file;
}

void RemoveIfRegularFile(const std::string& path) {
    struct stat info;
    // lstat does not follow a symbolic link, so a link is left alone even when it leads to a
    // regular file.
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
}

}  // namespace platform
