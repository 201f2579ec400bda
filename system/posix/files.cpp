#include "system/files.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

bool Fail(std::string* whyNot, const std::string& reason) {
    if (whyNot) *whyNot = reason;
    return false;
}

bool FailWithErrno(std::string* whyNot) { return Fail(whyNot, std::strerror(errno)); }

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name at the end of a chain of symbolic links, which need not exist yet.
std::string FollowLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
        char link[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), link, sizeof link);
        if (length <= 0 || length == static_cast<ssize_t>(sizeof link)) break;
        const std::string target(link, static_cast<std::size_t>(length));
        path = target[0] == '/' ? target : FolderOf(path) + target;
    }
    return path;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Devices and FIFOs take the bytes as they come: there is nothing to replace.
bool WriteDirectly(const std::string& path, const struct stat& info, const std::string& bytes,
                   std::string* whyNot) {
    if (S_ISDIR(info.st_mode)) return Fail(whyNot, "is a folder");
    // O_NONBLOCK: a FIFO without a reader fails at once instead of waiting for one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENXIO && S_ISFIFO(info.st_mode)) return Fail(whyNot, "no process is reading the FIFO");
        return FailWithErrno(whyNot);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const bool written = WriteAll(fd, bytes);
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed) return true;
    if (!written) errno = error;
    return FailWithErrno(whyNot);
}

// A new name in `folder`, created with the mode a plain create would give.
int CreateTemporary(const std::string& folder, std::string& name) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned long stamp = static_cast<unsigned long>(std::time(nullptr)) ^
                                    (static_cast<unsigned long>(::getpid()) << 16) ^ (++counter * 2654435761u);
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "%08lx", stamp & 0xFFFFFFFFul);
        name = folder + ".tolvane-" + suffix + ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

std::FILE* OpenFileForReading(const std::string& path, std::string* whyNot) {
    // O_NONBLOCK so that opening a FIFO returns at once and can be refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        FailWithErrno(whyNot);
        return nullptr;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        FailWithErrno(whyNot);
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        Fail(whyNot, S_ISDIR(info.st_mode) ? "is a folder" : "not a regular file");
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        FailWithErrno(whyNot);
        ::close(fd);
    }
    return file;
}

long long FileSize(std::FILE* file) {
    struct stat info;
    if (::fstat(::fileno(file), &info) != 0) return -1;
    return static_cast<long long>(info.st_size);
}

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<FileIdentity> IdentifyStandardInput() {
    struct stat info;
    if (::fstat(STDIN_FILENO, &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

void UseBinaryMode(std::FILE*) {}

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* whyNot) {
    const std::string target = FollowLinks(path);
    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // A name the system cannot even look up (too long, not below a folder) gets no temporary.
    if (!exists && errno != ENOENT) return FailWithErrno(whyNot);
    if (exists && !S_ISREG(old.st_mode)) return WriteDirectly(target, old, bytes, whyNot);
    // A read-only file stays as it is, although its folder would let it be replaced.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return FailWithErrno(whyNot);

    std::string temporary;
    const int fd = CreateTemporary(FolderOf(target), temporary);
    if (fd < 0) return FailWithErrno(whyNot);
    bool done = true;
    if (exists) {
        // Best effort: a user may not give a file away, but root keeps the owner.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) (void)!::fchown(fd, old.st_uid, old.st_gid);
        done = ::fchmod(fd, old.st_mode & 07777) == 0;
    }
    done = done && WriteAll(fd, bytes) && ::fdatasync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && ::rename(temporary.c_str(), target.c_str()) == 0) return true;
    if (done) error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return FailWithErrno(whyNot);
}

}  // namespace sys
