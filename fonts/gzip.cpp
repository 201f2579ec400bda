#include "fonts/gzip.h"

#include <algorithm>
#include <climits>

#include "fonts/font_bytes.h"
#include "fonts/zlib.h"

namespace fonts {

namespace {

constexpr std::string_view kMagic = "\x1F\x8B";
// inflateInit2's window size for gzip members alone: 15 bits, plus 16.
constexpr int kGzipWindow = 15 + 16;

// zlib counts in unsigned ints; a larger input than that is never read.
constexpr std::size_t kMostInput = UINT_MAX;

// Deflate makes no more than 1,032 bytes of each byte it reads.
constexpr std::size_t kMostInflation = 1032;

// How much a gzip file inflates to, to hold it in one buffer from the start,
// not in one twice as large as the last after copying that: its last
// member's size as its trailer gives it, one byte more, to see the end
// without growing, where deflate can make that much. A file of several
// members, or one that lies, only grows the buffer again.
std::size_t FirstGuess(std::string_view compressed) {
    constexpr std::size_t kStatedSize = 4;  // the trailer's last field, little-endian
    std::size_t guess = std::max<std::size_t>(compressed.size() * 4, 65536);
    if (compressed.size() >= kStatedSize) {
        const std::size_t stated = Little32(compressed, compressed.size() - kStatedSize);
        if (stated / kMostInflation <= compressed.size()) guess = std::max(guess, stated + 1);
    }
    return guess;
}

class Inflater {
public:
    explicit Inflater(const Zlib& zlib) : zlib_(zlib) {}
    ~Inflater() {
        if (started_) zlib_.inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool Run(std::string_view compressed, std::size_t maxBytes, std::string& inflated, std::string& whyNot) {
        if (compressed.size() > kMostInput) {
            whyNot = "too large a compressed file";
            return false;
        }
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
        stream_.avail_in = static_cast<uInt>(compressed.size());
        if (zlib_.inflateInit2_(&stream_, kGzipWindow, ZLIB_VERSION, static_cast<int>(sizeof stream_)) != Z_OK) {
            whyNot = "zlib could not start inflating";
            return false;
        }
        started_ = true;
        // One byte past the most, to tell a file that inflates to more.
        const std::size_t room = maxBytes + 1;
        inflated.assign(std::min(room, FirstGuess(compressed)), '\0');
        std::size_t used = 0;
        for (;;) {
            if (used == inflated.size()) {
                if (inflated.size() == room) break;
                inflated.resize(std::min(room, 2 * inflated.size()));
            }
            const std::size_t free = std::min(inflated.size() - used, kMostInput);
            stream_.next_out = reinterpret_cast<Bytef*>(&inflated[used]);
            stream_.avail_out = static_cast<uInt>(free);
            const int result = zlib_.inflate(&stream_, Z_NO_FLUSH);
            used += free - stream_.avail_out;
            if (result == Z_STREAM_END) {
                // Another member may follow, as gzip writes files put together.
                const std::string_view rest(reinterpret_cast<const char*>(stream_.next_in), stream_.avail_in);
                if (rest.empty()) break;
                if (!IsGzip(rest)) {
                    whyNot = std::to_string(rest.size()) + " bytes past the end of its compressed data";
                    return false;
                }
                zlib_.inflateReset(&stream_);
            } else if (result == Z_BUF_ERROR && stream_.avail_in == 0) {
                whyNot = "cut short: its compressed data ends early";
                return false;
            } else if (result != Z_OK && result != Z_BUF_ERROR) {
                whyNot = std::string("damaged compressed data") + (stream_.msg ? std::string(": ") + stream_.msg : "");
                return false;
            }
        }
        if (used > maxBytes) {
            whyNot = "inflates to more than the " + std::to_string(maxBytes >> 20) + " MiB that are read";
            return false;
        }
        inflated.resize(used);
        return true;
    }

private:
    const Zlib& zlib_;
    z_stream stream_{};
    bool started_ = false;
};

}  // namespace

bool IsGzip(std::string_view bytes) { return bytes.substr(0, kMagic.size()) == kMagic; }

bool Gunzip(std::string_view compressed, std::size_t maxBytes, std::string& inflated, std::string& whyNot) {
    const Zlib& zlib = OpenZlib();
    if (!zlib.whyNot.empty()) {
        whyNot = zlib.whyNot;
        return false;
    }
    return Inflater(zlib).Run(compressed, maxBytes, inflated, whyNot);
}

}  // namespace fonts
