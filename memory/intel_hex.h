#pragma once
// Intel HEX as the FPGA memory tools take it, its addresses counting words
// rather than bytes: a data record (type 00) for each word at the word's
// index, holding the word's bytes most significant first, as many as its bits
// need; an extended linear address record (type 04) before each 65,536 words
// past the first; the end-of-file record last; each line ending in CR LF, as
// the format's other writers end theirs. Or as byte-addressed tools take it
// (EPROM programmers, objcopy, srec_cat): each word's bytes, as many as its
// bits need, at byte addresses, n x that many for word n, in either byte
// order, 16 to a record, with a type 04 record before each 65,536 bytes past
// the first. Words of 8 bits or fewer are read alike either way. The format
// has no comments, so neither the source's name nor a sheet width is recorded.

#include <string>
#include <string_view>

#include "memory/annotation.h"
#include "memory/binary.h"
#include "memory/image.h"
#include "memory/problem.h"

namespace memory {

// True when `text` starts, past spaces, with a line that is a record mark and
// hex digits alone: a GNU Unifont .hex font starts with a code point instead.
bool LooksLikeIntelHex(std::string_view text);

// The annotation is not drawn: there is nowhere to draw it.
std::string FormatIntelHex(const std::string& sourceName, const Image& image, const Annotation& annotation = {});

// The words' bytes at byte addresses, each word's in `order`.
std::string FormatByteAddressedIntelHex(const Image& image, ByteOrder order);

// Reads `text` into `image`: data records, extended segment (02) and linear
// (04) address records, the end-of-file record; start address records (03,
// 05) are read and say nothing of the words. The image ends at the highest
// address given, or at the next whole multiple of the shape's depth past it,
// whose addresses are then told as never given. No problems means every
// address below that given once, each record holding one word of the shape's
// bits in as many bytes as they need (or, for words of a byte, any number of
// words), with the right checksum, and the end-of-file record last; otherwise
// every problem found, and `image` holds what could be read. A record of
// another word width is told with that width (Problem::declaredBits), and
// records that look byte-addressed so (Problem::byteAddresses), for the
// options that would read the file.
Problems ReadIntelHex(std::string_view text, const Shape& shape, Image& image);

// Reads `text` as ReadIntelHex does, but its addresses counting bytes: records
// of any length, every byte of the image's words given once, each word's in
// `order`, and told by its byte address.
Problems ReadByteAddressedIntelHex(std::string_view text, const Shape& shape, ByteOrder order, Image& image);

}  // namespace memory
