/*
 * Windows itself answers, for the process's ANSI code page, through one captureless function.
 */
#include <windows.h>

#include "system/text.h"

namespace sys {

namespace {
bool AnsiCodePageLeadByte(unsigned char b) { return IsDBCSLeadByte(b) != 0; }
}  // namespace

LeadByteRule SystemLeadByteRule() { return AnsiCodePageLeadByte; }

}  // namespace sys
