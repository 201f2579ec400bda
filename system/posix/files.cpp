#include "system/files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <signal.h>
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

// A folder's name with links resolved, or nothing when there is no such folder.
std::string ResolvedFolder(const std::string& folder) {
    char resolved[PATH_MAX];
    return ::realpath(folder.empty() ? "." : folder.c_str(), resolved) ? std::string(resolved) : std::string();
}

// The descriptor of this process that `path` names, or -1: /dev/stdout,
// /dev/stderr, /dev/stdin, /dev/fd/N, /proc/self/fd/N and the like. Told by
// the folder the name is in, resolved, so that any spelling of one counts.
int DescriptorNamedBy(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string name = path.substr(folder.size());
    if (name.empty()) return -1;
    const std::string resolved = ResolvedFolder(folder);
    if (resolved.empty()) return -1;
    if (resolved == ResolvedFolder("/dev/")) {
        if (name == "stdin") return STDIN_FILENO;
        if (name == "stdout") return STDOUT_FILENO;
        if (name == "stderr") return STDERR_FILENO;
    }
    if (name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) return -1;
    for (const char* descriptors : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/"}) {
        if (resolved == ResolvedFolder(descriptors)) return std::atoi(name.c_str());
    }
    return -1;
}

// Where a chain of symbolic links ends: at a name, which need not exist yet,
// or at one of this process's descriptors. A descriptor's name is a link to
// the file behind it, which is not followed: that file's path is not what
// the user gave, and replacing it would lose what the descriptor was for.
struct LinkEnd {
    std::string path;
    int descriptor = -1;
};

LinkEnd FollowLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        if (const int descriptor = DescriptorNamedBy(path); descriptor >= 0) return {path, descriptor};
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
        char link[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), link, sizeof link);
        if (length <= 0 || length == static_cast<ssize_t>(sizeof link)) break;
        const std::string target(link, static_cast<std::size_t>(length));
        path = target[0] == '/' ? target : FolderOf(path) + target;
    }
    return {path};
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

// A descriptor is written where it stands: at the end of a file opened for
// appending, else at its offset, as a shell's redirection means.
bool WriteToDescriptor(int fd, const std::string& bytes, std::string* whyNot) {
    const int flags = ::fcntl(fd, F_GETFL);
    const std::string descriptor = "descriptor " + std::to_string(fd);
    if (flags < 0) return Fail(whyNot, descriptor + " is not open");
    if ((flags & O_ACCMODE) == O_RDONLY) return Fail(whyNot, descriptor + " is open for reading only");
    return WriteAll(fd, bytes) || FailWithErrno(whyNot);
}

// The signals that end a program at a user's or the system's request. A
// replace under way when one comes removes its temporary file first.
constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t Interrupts() {
    sigset_t interrupts;
    sigemptyset(&interrupts);
    for (const int number : kInterrupts) sigaddset(&interrupts, number);
    return interrupts;
}

// The temporary file of the replace under way, for the signal handler. The
// name is set only while no file is marked as made, and a file is marked and
// unmarked only while the interrupts are held back, together with the step
// that creates, renames or removes it: the handler finds either nothing or a
// file this process made, never the target after the rename.
char temporaryName[PATH_MAX];
volatile sig_atomic_t temporaryMade = 0;

extern "C" void RemoveTemporaryAndEnd(int number) {
    if (temporaryMade) ::unlink(temporaryName);
    ::signal(number, SIG_DFL);
    ::raise(number);  // held back until this returns, then it ends the process as it would have
}

// Holds the interrupts back for the life of one step.
class InterruptsHeld {
public:
    InterruptsHeld() {
        const sigset_t interrupts = Interrupts();
        ::pthread_sigmask(SIG_BLOCK, &interrupts, &saved_);
    }
    ~InterruptsHeld() {
        const int error = errno;
        ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
        errno = error;
    }
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    sigset_t saved_;
};

// A new name in `folder`, created with the mode a plain create would give.
int CreateTemporary(const std::string& folder, std::string& name) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned long stamp = static_cast<unsigned long>(std::time(nullptr)) ^
                                    (static_cast<unsigned long>(::getpid()) << 16) ^ (++counter * 2654435761u);
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "%08lx", stamp & 0xFFFFFFFFul);
        name = folder + ".tolvane-" + suffix + ".tmp";
        if (name.size() >= sizeof temporaryName) {
            errno = ENAMETOOLONG;
            return -1;
        }
        std::memcpy(temporaryName, name.c_str(), name.size() + 1);
        const InterruptsHeld held;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) temporaryMade = 1;
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool RenameTemporary(const std::string& temporary, const std::string& target) {
    const InterruptsHeld held;
    if (::rename(temporary.c_str(), target.c_str()) != 0) return false;
    temporaryMade = 0;
    return true;
}

void RemoveTemporary(const std::string& temporary) {
    const InterruptsHeld held;
    ::unlink(temporary.c_str());
    temporaryMade = 0;
}

// Names the folder that refused the new file: the target itself may well be writable.
std::string FolderNotWritable(const std::string& folder, bool replacing) {
    const std::string shown = folder.empty() ? "." : folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
    return "the folder " + shown + " is not writable" +
           (replacing ? " (the file is replaced through a temporary file beside it)" : "");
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

void RemoveTemporaryFilesOnInterrupt() {
    struct sigaction action = {};
    action.sa_handler = RemoveTemporaryAndEnd;
    action.sa_mask = Interrupts();
    for (const int number : kInterrupts) {
        struct sigaction before;
        // An interrupt ignored from the start (nohup, a background job) stays ignored.
        if (::sigaction(number, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
            ::sigaction(number, &action, nullptr);
        }
    }
}

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* whyNot) {
    const LinkEnd end = FollowLinks(path);
    if (end.descriptor >= 0) return WriteToDescriptor(end.descriptor, bytes, whyNot);
    const std::string& target = end.path;
    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // A name the system cannot even look up (too long, not below a folder) gets no temporary.
    if (!exists && errno != ENOENT) return FailWithErrno(whyNot);
    if (exists && !S_ISREG(old.st_mode)) return WriteDirectly(target, old, bytes, whyNot);
    // A read-only file stays as it is, although its folder would let it be replaced.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return FailWithErrno(whyNot);

    const std::string folder = FolderOf(target);
    std::string temporary;
    const int fd = CreateTemporary(folder, temporary);
    if (fd < 0 && (errno == EACCES || errno == EPERM)) return Fail(whyNot, FolderNotWritable(folder, exists));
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
    if (done && RenameTemporary(temporary, target)) return true;
    if (done) error = errno;
    RemoveTemporary(temporary);
    errno = error;
    return FailWithErrno(whyNot);
}

}  // namespace sys
