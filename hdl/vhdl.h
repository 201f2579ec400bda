#pragma once
// The ROM as a VHDL-93 design file: entity NAME with ports "clk : in
// std_logic; addr : in std_logic_vector(A-1 downto 0); data : out
// std_logic_vector(W-1 downto 0)", A the fewest address bits for the depth.
// On each rising edge of clk, data takes the word at addr, or 0 past the
// last. The words are a constant array in the architecture, read in a clocked
// process, a form that GHDL's synthesis, then Yosys's synth_ice40, maps to
// block RAM. "--" comments name the source, record the sheet width where the
// image has one, and with annotation draw each word.

#include <string>

#include "hdl/design.h"
#include "memory/image.h"

namespace hdl {

std::string FormatVhdl(const Design& design, const memory::Image& rom);

}  // namespace hdl
