/*
 * Supplies the lead-byte rule of the system's ANSI code page, through IsDBCSLeadByte.
 */
#include <windows.h>

#include "platform/text.h"

namespace platform {

namespace {
bool AnsiCodePageLeadByte(unsigned char b) { return IsDBCSLeadByte(b) != 0; }
}  // namespace

LeadByteRule SystemLeadByteRule() { return AnsiCodePageLeadByte; }

}  // namespace platform
