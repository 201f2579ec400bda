#pragma once
// Reads a MIF file back with an independent reader, srecord's srec_cat.

#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

// The words of `bits` bits that srec_cat finds in the file, in address order.
// srec_cat keeps each word in its binary output in as many bytes as its bits
// need, low byte first.
std::vector<std::uint32_t> ReadMifWithSrecCat(const std::string& path, unsigned bits);

// Whether srec_cat can be run from here; a Windows build under Wine cannot
// read a host program's output.
bool SrecCatAvailable();

}  // namespace fixture
