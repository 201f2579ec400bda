#include "platform/text.h"

namespace platform {

// File names are UTF-8 here.
LeadByteRule SystemLeadByteRule() { return NoLeadBytes; }

}  // namespace platform
