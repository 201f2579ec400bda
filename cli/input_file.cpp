#include "cli/input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "fonts/gzip.h"
#include "system/files.h"

namespace cli {

namespace {

// Reads until `maxBytes` or the end; one byte more tells whether there is more.
// `expected` is the size the system gives, if any, so that a large file is
// read into one buffer of its size.
bool ReadUpTo(std::FILE* stream, std::size_t maxBytes, long long expected, InputFile& input) {
    input.bytes.clear();
    if (expected > 0) input.bytes.reserve(std::min(static_cast<std::size_t>(expected), maxBytes));
    char chunk[65536];
    while (input.bytes.size() < maxBytes) {
        const std::size_t wanted = std::min(sizeof chunk, maxBytes - input.bytes.size());
        const std::size_t got = std::fread(chunk, 1, wanted, stream);
        input.bytes.append(chunk, got);
        if (got < wanted) break;
    }
    input.complete = input.bytes.size() < maxBytes || std::fgetc(stream) == EOF;
    return !std::ferror(stream);
}

}  // namespace

bool ReadInputFile(const std::string& path, std::size_t maxBytes, InputFile& input, std::string& whyNot,
                   PastTheLimit past) {
    if (path == "-") {
        sys::UseBinaryMode(stdin);
        if (!ReadUpTo(stdin, maxBytes, 0, input)) {
            whyNot = std::string("cannot read: ") + std::strerror(errno);
            return false;
        }
        input.size = static_cast<long long>(input.bytes.size());
        return true;
    }
    std::FILE* file = sys::OpenFileForReading(path, &whyNot);
    if (!file) {
        whyNot = "cannot open: " + whyNot;
        return false;
    }
    const long long size = sys::FileSize(file);
    // A FIFO or a device tells no size, and is read as far as the limit.
    if (past == PastTheLimit::kNothing && size > 0 && static_cast<unsigned long long>(size) > maxBytes) {
        std::fclose(file);
        input.bytes.clear();
        input.size = size;
        input.complete = false;
        return true;
    }
    const bool read = ReadUpTo(file, maxBytes, size, input);
    const int readError = errno;
    input.size = std::max(size, static_cast<long long>(input.bytes.size()));
    std::fclose(file);
    if (!read) whyNot = std::string("cannot read: ") + std::strerror(readError);
    return read;
}

bool InflateIfCompressed(InputFile& input, std::string& whyNot) {
    if (!fonts::IsGzip(input.bytes)) return true;
    if (!input.complete) {
        whyNot = "compressed, and larger than the " + std::to_string(kMaxInputBytes >> 20) + " MiB that are read";
        return false;
    }
    std::string inflated;
    if (!fonts::Gunzip(input.bytes, kMaxInputBytes, inflated, whyNot)) return false;
    input.bytes = std::move(inflated);
    input.size = static_cast<long long>(input.bytes.size());
    input.compressed = true;
    return true;
}

}  // namespace cli
