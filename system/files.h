#pragma once
// File operations with the checks the standard streams leave to the system.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace sys {

// Opens an existing regular file for binary reading. A folder, FIFO, socket or
// device counts as a file that cannot be opened (a FIFO would block forever).
// On failure returns null and, if asked, says why in `whyNot`.
std::FILE* OpenFileForReading(const std::string& path, std::string* whyNot = nullptr);

// The size of an open file in bytes, 64 bits on every system; -1 if unknown.
long long FileSize(std::FILE* file);

// What makes a file the same file under every name that leads to it: device
// and inode, or volume serial number and file index.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity& other) const { return volume == other.volume && index == other.index; }
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// The identity of the file `path` leads to, links followed; nothing when no
// file is there.
std::optional<FileIdentity> IdentifyFile(const std::string& path);

// The identity of the file standard input reads, when it reads one.
std::optional<FileIdentity> IdentifyStandardInput();

// Makes a standard stream pass bytes unchanged, as it does on POSIX systems:
// no CR before LF, no end at a Ctrl-Z.
void UseBinaryMode(std::FILE* stream);

// Creates or replaces `path` with `bytes`, all or nothing. A regular file is
// written to a temporary file beside it, synced and renamed over it: until the
// rename the old file stands byte for byte, and readers never see a part. A
// link stays a link and the file it leads to is replaced, keeping its
// permission bits. A device or FIFO is written directly; a FIFO that nobody
// reads is refused rather than waited on. A name of one of this process's own
// descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N, or a link to one) is
// written to that descriptor, at the end of a file opened for appending, else
// at its offset: never followed to the file behind it to replace that. A file
// that may not be written is left alone, even where its folder would allow
// replacing it.
// On failure returns false and, if asked, says why in `whyNot`.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* whyNot = nullptr);

// From now on, a request to end the process while WriteWholeFile has a
// temporary file (SIGINT, SIGTERM or SIGHUP; on Windows Ctrl+C, Ctrl+Break or
// the console's closing) removes that file, and the process then ends as the
// request would have ended it. A signal ignored so far stays ignored.
void RemoveTemporaryFilesOnInterrupt();

}  // namespace sys
