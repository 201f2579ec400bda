#pragma once
// An input file read into memory; "-" is standard input.

#include <cstddef>
#include <string>

#include "memory/image.h"

namespace cli {

// The most of a file that is read in: the longest memory file written without
// --annotate, a MIF of memory::kMaxDepth words of 32 bits, 21 bytes a line
// ("\t000000 : 00000000;\r\n"), with room to spare for its header and for the
// source names in its first line, which a command line keeps within a few
// MiB: 352 MiB. A file with drawn comments of a deep image may be longer (a
// drawn MIF of 16-bit words takes about 39 bytes a word), and so may a
// picture of more than a bit a pixel; those are refused.
constexpr std::size_t kMaxInputBytes = memory::kMaxDepth * 21 + (std::size_t{16} << 20);

// Why a memory file that holds more than is read is refused.
inline std::string TooLargeForAMemoryFile() {
    return "larger than the " + std::to_string(kMaxInputBytes >> 20) +
           " MiB a memory file may have, enough for any written without --annotate";
}

struct InputFile {
    std::string bytes;  // the file, or its first maxBytes
    long long size = 0;  // the whole file's size, where the system tells it; else bytes.size()
    bool complete = false;  // bytes hold the whole file
    bool compressed = false;  // the file is gzip-compressed, and bytes hold it inflated
};

// What is read of a file larger than is read.
enum class PastTheLimit {
    kFirstBytes,  // its first bytes, as of a picture, which may hold more than it shows
    kNothing,  // nothing, where the system tells the size: such a file is refused whatever it holds
};

// Reads up to `maxBytes` of `path`. On failure says why in `whyNot`.
bool ReadInputFile(const std::string& path, std::size_t maxBytes, InputFile& input, std::string& whyNot,
                   PastTheLimit past = PastTheLimit::kFirstBytes);

// Where `input` holds a whole gzip-compressed file, inflates it in place, to
// at most kMaxInputBytes, as a file that is not compressed is read. False,
// saying why, where it cannot be inflated so.
bool InflateIfCompressed(InputFile& input, std::string& whyNot);

}  // namespace cli
