#include "system/text.h"

namespace sys {

// File names are UTF-8 here.
LeadByteRule SystemLeadByteRule() { return NoLeadBytes; }

}  // namespace sys
