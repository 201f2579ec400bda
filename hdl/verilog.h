#pragma once
// The ROM as a Verilog-2005 module: "module NAME (input wire clk, input wire
// [A-1:0] addr, output reg [W-1:0] data);", A the fewest address bits for the
// depth. On each rising edge of clk, data takes the word at addr, or 0 past
// the last. Up to 4,096 words, the words are the arms of a case statement in
// that clocked block; deeper, they are set one by one, each in an initial
// statement of its own, in an array "words" that the block reads, which
// simulators read in a time that grows with the words where the case's grows
// as their square. Yosys's synth_ice40 maps either to block RAM,
// and neither needs a file beside it. "//" comments name the source, record
// the sheet width where the image has one, and with annotation draw each word.

#include <string>

#include "hdl/design.h"
#include "memory/image.h"

namespace hdl {

std::string FormatVerilog(const Design& design, const memory::Image& rom);

}  // namespace hdl
