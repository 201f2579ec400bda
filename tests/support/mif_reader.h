#pragma once
// Reads a MIF file back with an independent reader, srecord's srec_cat.

#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

// The words srec_cat finds in the file, in address order. srec_cat keeps each
// 16-bit word low byte first in its binary output.
std::vector<std::uint16_t> ReadMifWithSrecCat(const std::string& path);

// Whether srec_cat can be run from here; a Windows build under Wine cannot
// read a host program's output.
bool SrecCatAvailable();

}  // namespace fixture
