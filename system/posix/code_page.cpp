#include "system/text.h"

namespace sys {

// File names are UTF-8 here.
LeadByteRule SystemLeadByteRule() { return NoLeadBytes; }

std::string Utf8FromSystemText(const std::string& text) { return text; }

}  // namespace sys
