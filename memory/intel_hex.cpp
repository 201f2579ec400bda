#include "memory/intel_hex.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "memory/addressed_bytes.h"
#include "memory/addressed_words.h"
#include "memory/characters.h"
#include "memory/hex_word.h"
#include "memory/problem_collector.h"
#include "memory/shape_rules.h"
#include "memory/text_cursor.h"

namespace memory {

namespace {

constexpr unsigned kData = 0x00;
constexpr unsigned kEndOfFile = 0x01;
constexpr unsigned kExtendedSegmentAddress = 0x02;  // some tools write these past 65,536 words
constexpr unsigned kStartSegmentAddress = 0x03;
constexpr unsigned kExtendedLinearAddress = 0x04;
constexpr unsigned kStartLinearAddress = 0x05;  // objcopy writes an ELF file's entry point so

// A record's length, address (two bytes) and type come before its data, its checksum after.
constexpr std::size_t kHeaderBytes = 4;
constexpr std::size_t kLongestRecord = kHeaderBytes + 255 + 1;
// Data bytes a record, where the addresses count bytes, as objcopy writes them.
constexpr unsigned kBytesARecord = 16;

constexpr char kEndRecord[] = ":00000001FF\r\n";
constexpr std::size_t kEndRecordSize = sizeof kEndRecord - 1;

// The addresses, of words or of bytes, are hex, and the messages write them so.
constexpr AddressForm kHexAddresses{16, "0x", 1};

char* PutByte(char* at, unsigned byte) { return PutHex(at, byte, 2); }

// A whole line: the record of `count` data bytes, its checksum and CR LF.
char* PutRecord(char* at, unsigned address, unsigned type, const unsigned char* data, unsigned count) {
    unsigned sum = count + (address >> 8) + (address & 0xFF) + type;
    *at++ = ':';
    at = PutByte(at, count);
    at = PutByte(at, address >> 8 & 0xFF);
    at = PutByte(at, address & 0xFF);
    at = PutByte(at, type);
    for (unsigned i = 0; i < count; ++i) {
        sum += data[i];
        at = PutByte(at, data[i]);
    }
    at = PutByte(at, (0x100 - (sum & 0xFF)) & 0xFF);
    *at++ = '\r';
    *at++ = '\n';
    return at;
}

// A data record of one word, `bytes` long: its digits written a word at a time.
char* PutWordRecord(char* at, unsigned address, Word word, unsigned bytes) {
    unsigned sum = bytes + (address >> 8) + (address & 0xFF) + kData;
    for (unsigned i = 0; i < bytes; ++i) sum += word >> (8 * i) & 0xFF;
    *at++ = ':';
    at = PutByte(at, bytes);
    at = PutHex(at, address, 4);
    at = PutByte(at, kData);
    at = PutHex(at, word, 2 * bytes);
    at = PutByte(at, (0x100 - (sum & 0xFF)) & 0xFF);
    *at++ = '\r';
    *at++ = '\n';
    return at;
}

// The byte spelled by the two hex digits at `digits[2 * i]`.
unsigned ByteAt(std::string_view digits, std::size_t i) {
    return DigitValue(digits[2 * i]) << 4 | DigitValue(digits[2 * i + 1]);
}

bool IsHexDigit(char c) { return DigitValue(c) < 16; }

std::string Bytes(std::size_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

constexpr TokenFault kNotRecord{" is not a record, which begins with ':'", " are not records, which begin with ':'"};
constexpr TokenFault kNotHex{" has a character that is not a hex digit", " have characters that are not hex digits"};
constexpr TokenFault kOddDigits{" has an odd number of hex digits", " have odd numbers of hex digits"};
constexpr TokenFault kTooShort{" is too short for a record", " are too short for records"};
constexpr TokenFault kLengthDisagrees{" holds another number of bytes than its length says",
                                      " hold other numbers of bytes than their lengths say"};
constexpr TokenFault kChecksum{" has a wrong checksum", " have wrong checksums"};
constexpr TokenFault kTypeLength{" has a length other than its record type's",
                                 " have lengths other than their record types'"};
constexpr TokenFault kType{" is of a record type other than 00 (data), 01 (end of file), 02 and 04 (extended "
                           "address), 03 and 05 (start address)",
                           " are of record types other than 00 (data), 01 (end of file), 02 and 04 (extended "
                           "address), 03 and 05 (start address)"};

class Reader {
public:
    // With a byte order, the addresses count bytes; without, words.
    Reader(std::string_view text, const Shape& shape, std::optional<ByteOrder> byteOrder, Image& image)
        : at_(text, StartsWithByteOrderMark(text) ? 3 : 0),
          shape_(shape),
          image_(image),
          wordBytes_(BytesFor(shape.bits)),
          // A word of one byte is at its byte's address.
          byteAddressed_(byteOrder || wordBytes_ == 1),
          problems_(kHexAddresses),
          wide_(WiderThan(shape.bits)),
          words_(shape, image, problems_),
          bytes_(shape, byteOrder.value_or(ByteOrder::kBigEndian), image, problems_) {
        StartImage(image_, shape);
    }

    Problems Read() {
        if (!problems_.TellStartOf(at_.Text(), "srec_cat takes for a line of garbage, leaving out its record")) {
            return problems_.Finish();
        }
        for (at_.SkipSpace(); !at_.AtEnd() && !problems_.Full(); at_.SkipSpace()) {
            const int line = at_.Line();
            if (ended_) {
                problems_.Add(line, "text after the end-of-file record");
                break;
            }
            if (at_.Peek() == ':') {
                Record(line, at_.TakeWhile([](char c) { return !IsSpace(c); }));
            } else {
                // The line's text is quoted whole.
                std::string_view text = at_.TakeWhile([](char c) { return c != '\n'; });
                while (IsSpace(text.back())) text.remove_suffix(1);
                problems_.AddToken(kNotRecord, index_, line, text);
            }
            ++index_;
        }
        problems_.CloseRuns();
        TellByteAddresses();
        TellWrongLengths();
        if (!ended_) problems_.Add(0, "no end-of-file record (:00000001FF)");
        if (byteAddressed_) {
            bytes_.Finish();
        } else {
            words_.Finish();
        }
        return problems_.Finish();
    }

private:
    // What keeps the record's digits from being read as its bytes; nothing when they can be.
    static const TokenFault* FormFault(std::string_view digits) {
        if (!std::all_of(digits.begin(), digits.end(), IsHexDigit)) return &kNotHex;
        if (digits.size() % 2 != 0) return &kOddDigits;
        if (digits.size() < 2 * (kHeaderBytes + 1)) return &kTooShort;
        if (digits.size() != 2 * (kHeaderBytes + ByteAt(digits, 0) + 1)) return &kLengthDisagrees;
        return nullptr;
    }

    void Record(int line, std::string_view token) {
        const std::string_view digits = token.substr(1);
        if (const TokenFault* fault = FormFault(digits)) {
            problems_.AddToken(*fault, index_, line, token);
            Damaged(line, digits);
            return;
        }
        const std::size_t count = ByteAt(digits, 0);
        unsigned char bytes[kLongestRecord];
        unsigned sum = 0;
        for (std::size_t i = 0; i < digits.size() / 2; ++i) {
            bytes[i] = static_cast<unsigned char>(ByteAt(digits, i));
            sum += bytes[i];
        }
        // Read on all the same, so that one fault is told once.
        if ((sum & 0xFF) != 0) problems_.AddToken(kChecksum, index_, line, token);
        const unsigned offset = static_cast<unsigned>(bytes[1] << 8 | bytes[2]);
        const unsigned char* data = bytes + kHeaderBytes;
        switch (bytes[3]) {
            case kData: Data(line, digits.substr(2 * kHeaderBytes, 2 * count), base_ + offset, data, count); return;
            case kEndOfFile:
                ended_ = true;
                if (count != 0) problems_.AddToken(kTypeLength, index_, line, token);
                return;
            case kExtendedSegmentAddress:
            case kExtendedLinearAddress:
                if (count != 2) {
                    problems_.AddToken(kTypeLength, index_, line, token);
                    return;
                }
                base_ = std::uint64_t{data[0] * 256u + data[1]} << (bytes[3] == kExtendedSegmentAddress ? 4 : 16);
                return;
            // Where a program starts says nothing of a ROM's words.
            case kStartSegmentAddress:
            case kStartLinearAddress:
                if (count != 4) problems_.AddToken(kTypeLength, index_, line, token);
                return;
            default: problems_.AddToken(kType, index_, line, token);
        }
    }

    // A record that cannot be read still names its word's address where its
    // first digits can be read, so that its fault is not told again as that
    // address never given.
    void Damaged(int line, std::string_view digits) {
        const std::string_view header = digits.substr(0, 2 * kHeaderBytes);
        if (header.size() < 2 * kHeaderBytes || !std::all_of(header.begin(), header.end(), IsHexDigit)) return;
        if (ByteAt(header, 3) != kData) return;
        const std::uint64_t address = base_ + (ByteAt(header, 1) << 8 | ByteAt(header, 2));
        if (!byteAddressed_) {
            Give(line, address, 0);
            return;
        }
        for (std::uint64_t a = address; a < address + ByteAt(header, 0) && a < bytes_.MaxAddress(); ++a) {
            bytes_.Cover(line, a);
        }
    }

    void Data(int line, std::string_view digits, std::uint64_t address, const unsigned char* data, std::size_t count) {
        if (byteAddressed_) {
            for (std::size_t i = 0; i < count; ++i) GiveByte(line, address + i, data[i]);
            return;
        }
        WatchForByteAddresses(line, address, count);
        std::uint64_t value = 0;
        if (count == wordBytes_) {
            for (std::size_t i = 0; i < count; ++i) value = value << 8 | data[i];
            if (!FitsIn(value, shape_.bits)) problems_.AddToken(wide_, index_, line, digits);
        } else {
            WrongLength(line, count);
        }
        ++dataRecords_;
        Give(line, address, LowBits(value, shape_.bits));
    }

    void Give(int line, std::uint64_t address, Word word) {
        if (address >= words_.MaxDepth()) {
            problems_.AddOutside(index_, line, address, words_.MaxDepth());
        } else {
            words_.Give(index_, line, address, word);
        }
    }

    void GiveByte(int line, std::uint64_t address, unsigned char byte) {
        if (address >= bytes_.MaxAddress()) {
            problems_.AddOutside(index_, line, address, bytes_.MaxAddress());
        } else {
            bytes_.Give(index_, line, address, byte);
        }
    }

    // Whether the data records, read as words, still look as a byte-addressed
    // tool writes them: each starting at or past the end of the one before
    // and holding at least a word, the last apart. A file of one record a
    // word never does, its addresses stepping by one.
    void WatchForByteAddresses(int line, std::uint64_t address, std::size_t count) {
        if (dataRecords_ == 0) {
            firstDataLine_ = line;
        } else if (address < nextByte_ || lastShort_) {
            byteLike_ = false;
        }
        nextByte_ = address + count;
        lastShort_ = count < wordBytes_;
    }

    void TellByteAddresses() {
        if (byteAddressed_ || dataRecords_ < 2 || !byteLike_) return;
        Problem problem{firstDataLine_, "the records look byte-addressed, each starting at or past the end of the "
                                        "one before"};
        problem.byteAddresses = true;
        problems_.Add(std::move(problem));
    }

    void WrongLength(int line, std::size_t count) {
        if (wrongLengths_++ == 0) {
            firstWrongLine_ = line;
            wrongLength_ = count;
        } else if (count != wrongLength_) {
            wrongLengthsAgree_ = false;
        }
        lastWrongLine_ = line;
    }

    // Told once for the whole file: a file of another word width has them in every record.
    void TellWrongLengths() {
        if (wrongLengths_ == 0) return;
        const std::string word = "the " + Bytes(wordBytes_) + " of a word of " + std::to_string(shape_.bits) +
                                 (shape_.bits == 1 ? " bit" : " bits");
        Problem problem{firstWrongLine_, {}};
        if (wrongLengths_ == 1) {
            problem.what = "the record holds " + Bytes(wrongLength_) + ", not " + word;
        } else {
            problem.what = std::to_string(wrongLengths_) + " records hold " +
                           (wrongLengthsAgree_ ? Bytes(wrongLength_) + " each, not " : "other than ") + word;
            if (lastWrongLine_ != firstWrongLine_) {
                problem.what +=
                    " (lines " + std::to_string(firstWrongLine_) + "-" + std::to_string(lastWrongLine_) + ")";
            }
        }
        // Every word in as many bytes: likely written for words that wide.
        if (wrongLengthsAgree_ && wrongLengths_ == dataRecords_ && wrongLength_ >= 1 &&
            wrongLength_ <= BytesFor(kMaxBits)) {
            problem.declaredBits = static_cast<unsigned>(8 * wrongLength_);
            problem.declaredDepth = dataRecords_;
        }
        problems_.Add(std::move(problem));
    }

    TextCursor at_;
    const Shape& shape_;
    Image& image_;
    const std::size_t wordBytes_;
    const bool byteAddressed_;
    ProblemCollector problems_;
    const TokenFault wide_;
    AddressedWords words_;
    AddressedBytes bytes_;
    std::uint64_t base_ = 0;  // of the last extended address record
    bool ended_ = false;
    std::size_t index_ = 0;  // of the record, counted from 0
    std::size_t dataRecords_ = 0;
    std::size_t wrongLengths_ = 0;
    std::size_t wrongLength_ = 0;  // that of the first record of another length
    bool wrongLengthsAgree_ = true;
    int firstWrongLine_ = 0, lastWrongLine_ = 0;
    // Of the data records read as words: whether they look byte-addressed.
    int firstDataLine_ = 0;
    std::uint64_t nextByte_ = 0;  // past the last record's bytes, were its address a byte's
    bool lastShort_ = false;      // the last record holds less than a word
    bool byteLike_ = true;
};

}  // namespace

std::string FormatIntelHex(const std::string&, const Image& image, const Annotation&) {
    const std::size_t depth = image.words.size();
    const unsigned bytes = BytesFor(image.bits);
    const std::size_t dataLine = 1 + 2 * (kHeaderBytes + bytes + 1) + 2;
    const std::size_t addressLine = 1 + 2 * (kHeaderBytes + 2 + 1) + 2;
    const std::size_t addressLines = depth == 0 ? 0 : (depth - 1) >> 16;
    // Written in place: the size is known, and appending would cost a test each byte.
    std::string text(depth * dataLine + addressLines * addressLine + kEndRecordSize, '\0');
    char* at = &text[0];
    unsigned char data[BytesFor(kMaxBits)];
    for (std::size_t a = 0; a < depth; ++a) {
        if (a != 0 && (a & 0xFFFF) == 0) {
            const auto upper = static_cast<unsigned>(a >> 16);
            data[0] = static_cast<unsigned char>(upper >> 8);
            data[1] = static_cast<unsigned char>(upper);
            at = PutRecord(at, 0, kExtendedLinearAddress, data, 2);
        }
        at = PutWordRecord(at, static_cast<unsigned>(a & 0xFFFF), image.words[a], bytes);
    }
    std::copy(kEndRecord, kEndRecord + kEndRecordSize, at);
    return text;
}

std::string FormatByteAddressedIntelHex(const Image& image, ByteOrder order) {
    const std::string bytes = FormatBinary(image, order);
    const std::size_t records = (bytes.size() + kBytesARecord - 1) / kBytesARecord;
    const std::size_t addressLines = bytes.empty() ? 0 : (bytes.size() - 1) >> 16;
    std::string text(bytes.size() * 2 + records * (1 + 2 * (kHeaderBytes + 1) + 2) +
                         addressLines * (1 + 2 * (kHeaderBytes + 2 + 1) + 2) + kEndRecordSize,
                     '\0');
    char* at = &text[0];
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t a = 0; a < bytes.size(); a += kBytesARecord) {
        // 65,536 is a whole number of records: none runs past an upper half.
        if (a != 0 && (a & 0xFFFF) == 0) {
            const auto upper = static_cast<unsigned>(a >> 16);
            const unsigned char half[] = {static_cast<unsigned char>(upper >> 8), static_cast<unsigned char>(upper)};
            at = PutRecord(at, 0, kExtendedLinearAddress, half, 2);
        }
        const auto count = static_cast<unsigned>(std::min<std::size_t>(kBytesARecord, bytes.size() - a));
        at = PutRecord(at, static_cast<unsigned>(a & 0xFFFF), kData, data + a, count);
    }
    std::copy(kEndRecord, kEndRecord + kEndRecordSize, at);
    return text;
}

Problems ReadIntelHex(std::string_view text, const Shape& shape, Image& image) {
    return Reader(text, shape, std::nullopt, image).Read();
}

Problems ReadByteAddressedIntelHex(std::string_view text, const Shape& shape, ByteOrder order, Image& image) {
    return Reader(text, shape, order, image).Read();
}

bool LooksLikeIntelHex(std::string_view text) {
    std::size_t at = StartsWithByteOrderMark(text) ? 3 : 0;
    while (at < text.size() && IsSpace(text[at])) ++at;
    if (at == text.size() || text[at] != ':') return false;
    std::size_t digits = 0;
    for (++at; at < text.size() && IsHexDigit(text[at]); ++at) ++digits;
    // Nothing else on the line: a record is hex digits alone.
    for (; at < text.size() && text[at] != '\n'; ++at) {
        if (!IsSpace(text[at])) return false;
    }
    return digits >= 2 * (kHeaderBytes + 1);
}

}  // namespace memory
