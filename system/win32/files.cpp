#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "system/files.h"

namespace sys {

namespace {

bool Fail(std::string* whyNot, const std::string& reason) {
    if (whyNot) *whyNot = reason;
    return false;
}

bool FailWithLastError(std::string* whyNot) {
    const DWORD error = GetLastError();
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string reason = length ? std::string(text, length) : "error " + std::to_string(error);
    LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) {
        reason.pop_back();
    }
    return Fail(whyNot, reason);
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool WriteAll(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

// The folder part of a path, found by the system, which knows the code page's
// two-byte characters (a Shift-JIS character can end in a backslash byte).
std::string FolderOf(const std::string& path) {
    std::vector<char> full(MAX_PATH);
    char* namePart = nullptr;
    DWORD length = GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), &namePart);
    if (length >= full.size()) {
        full.resize(length + 1);
        length = GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), &namePart);
    }
    if (length == 0 || !namePart) return std::string();
    return std::string(full.data(), namePart);
}

// The file a link leads to; any other name stands for itself.
std::string FollowLinks(const std::string& path, HANDLE opened) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
    std::vector<char> final(MAX_PATH);
    DWORD length = GetFinalPathNameByHandleA(opened, final.data(), static_cast<DWORD>(final.size()), 0);
    if (length >= final.size()) {
        final.resize(length + 1);
        length = GetFinalPathNameByHandleA(opened, final.data(), static_cast<DWORD>(final.size()), 0);
    }
    return length ? std::string(final.data(), length) : path;
}

// The temporary file of the replace under way, for the console's handler,
// which runs on a thread of its own. It is created, renamed and removed under
// the lock, and the handler keeps the lock once it takes it: it finds either
// nothing or a file this process made, never the target after the rename.
SRWLOCK temporaryLock = SRWLOCK_INIT;
std::string temporaryName;
bool temporaryMade = false;

class TemporaryLocked {
public:
    TemporaryLocked() { AcquireSRWLockExclusive(&temporaryLock); }
    ~TemporaryLocked() {
        const DWORD error = GetLastError();
        ReleaseSRWLockExclusive(&temporaryLock);
        SetLastError(error);
    }
    TemporaryLocked(const TemporaryLocked&) = delete;
    TemporaryLocked& operator=(const TemporaryLocked&) = delete;
};

BOOL WINAPI RemoveTemporaryAndEnd(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
    AcquireSRWLockExclusive(&temporaryLock);  // kept: no replace starts or ends from now on
    // Shared for deleting, the file goes when the writing thread's handle closes, at the latest as the process ends.
    if (temporaryMade) DeleteFileA(temporaryName.c_str());
    // With the status Windows' own handler gives; Wine's would end the process with 0, as if it had succeeded.
    ExitProcess(STATUS_CONTROL_C_EXIT);
}

HANDLE CreateTemporary(const std::string& folder, std::string& name) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned long stamp = (GetTickCount() ^ (GetCurrentProcessId() << 16) ^ (++counter * 2654435761u));
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "%08lx", stamp & 0xFFFFFFFFul);
        name = folder + "tolvane-" + suffix + ".tmp";
        const TemporaryLocked locked;
        HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            temporaryName = name;
            temporaryMade = true;
        }
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

void RemoveTemporary(const std::string& temporary) {
    const TemporaryLocked locked;
    DeleteFileA(temporary.c_str());
    temporaryMade = false;
}

// Names the folder that refused the new file: the target itself may well be writable.
std::string FolderNotWritable(const std::string& folder, bool replacing) {
    const bool root = folder.size() >= 2 && folder[folder.size() - 2] == ':';
    const std::string shown = folder.empty() ? "." : root ? folder : folder.substr(0, folder.size() - 1);
    return "the folder " + shown + " is not writable" +
           (replacing ? " (the file is replaced through a temporary file beside it)" : "");
}

// Windows refuses to rename over a file that is open, even for a moment (a
// second writer checking it, a virus scanner, an indexer): such a step is
// tried again for a few seconds before it counts as failed.
template <class Step>
bool Retrying(Step step) {
    for (int attempt = 0;; ++attempt) {
        if (step()) return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt == 300) return false;
        Sleep(10);
    }
}

bool MoveOver(const std::string& from, const std::string& to) {
    return Retrying([&] {
        const TemporaryLocked locked;
        if (!MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return false;
        temporaryMade = false;
        return true;
    });
}

}  // namespace

// Windows refuses to open a folder as a stream, and nothing there blocks on open.
std::FILE* OpenFileForReading(const std::string& path, std::string* whyNot) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file && whyNot) *whyNot = std::strerror(errno);
    return file;
}

long long FileSize(std::FILE* file) { return _filelengthi64(_fileno(file)); }

namespace {

std::optional<FileIdentity> IdentityOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info)) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::optional<FileIdentity> identity = IdentityOf(file);
    CloseHandle(file);
    return identity;
}

std::optional<FileIdentity> IdentifyStandardInput() {
    // A console or a pipe has no file information, and is no file an output could be.
    return IdentityOf(GetStdHandle(STD_INPUT_HANDLE));
}

void UseBinaryMode(std::FILE* stream) { _setmode(_fileno(stream), _O_BINARY); }

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* whyNot) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return Fail(whyNot, "is a folder");
    }
    // Opened for writing only to learn whether it may be written: a read-only
    // file, or one another program holds without sharing, is left alone. Shared
    // for deleting too, so that a second writer's rename is not held up.
    HANDLE existing =
        CreateFileA(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    std::string target = path;
    const bool replacing = existing != INVALID_HANDLE_VALUE;
    if (!replacing) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND) return FailWithLastError(whyNot);
    } else if (GetFileType(existing) != FILE_TYPE_DISK) {
        // A device or a pipe takes the bytes as they come.
        const bool written = WriteAll(existing, bytes);
        if (!written) FailWithLastError(whyNot);
        CloseHandle(existing);
        return written;
    } else {
        target = FollowLinks(path, existing);
        CloseHandle(existing);
    }

    const std::string folder = FolderOf(target);
    std::string temporary;
    HANDLE file = CreateTemporary(folder, temporary);
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
        return Fail(whyNot, FolderNotWritable(folder, replacing));
    }
    if (file == INVALID_HANDLE_VALUE) return FailWithLastError(whyNot);
    bool done = WriteAll(file, bytes) && FlushFileBuffers(file);
    DWORD error = GetLastError();
    if (!CloseHandle(file) && done) {
        done = false;
        error = GetLastError();
    }
    if (done && MoveOver(temporary, target)) return true;
    if (done) error = GetLastError();
    RemoveTemporary(temporary);
    SetLastError(error);
    return FailWithLastError(whyNot);
}

void RemoveTemporaryFilesOnInterrupt() { SetConsoleCtrlHandler(RemoveTemporaryAndEnd, TRUE); }

}  // namespace sys
