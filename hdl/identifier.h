#pragma once
// The name a design source gives its ROM: a Verilog module, a VHDL entity, a
// C array. Each language's check says why a name cannot be one of its names;
// a name made from a file name is one in all three, so that one ROM has one
// name in every language.

#include <cstddef>
#include <string>
#include <string_view>

namespace hdl {

// The longest name each check takes: C compilers need tell apart only the
// first 63 characters of a macro's name, and the longest macro is the name
// and "_GLYPH_HEIGHT". Far within VHDL's and Verilog's tools' limits, it
// keeps one name for every language.
constexpr std::size_t kMaxNameLength = 50;

// Each true when `name` can name the ROM in that language's file; false,
// saying why in `whyNot` (a phrase to follow the name), when it cannot.
//
// Verilog: a simple identifier, none of the keywords of Verilog-2005 or of
// SystemVerilog (IEEE 1800-2017), since Verilator reads a .v file as
// SystemVerilog and mixed projects compile it so, nor a name within the
// module (its ports, its array), which would hide the module's.
bool CheckVerilogName(std::string_view name, std::string& whyNot);

// VHDL: a basic identifier, none of the reserved words of VHDL-93 to
// VHDL-2019 in any case, nor a name that the file takes from its libraries
// (an entity of that name would hide it within itself), nor one of the
// file's own (its ports, type and constant), which would hide the entity.
bool CheckVhdlName(std::string_view name, std::string& whyNot);

// C and C++: an identifier that is no keyword of C99 to C23 nor of C++17 or
// C++20 (alternative tokens included), not reserved to the implementation
// (a leading '_', or '__' anywhere, which the macros' suffixes would make of
// a trailing '_'), not main, clear for the array and its macros of the names
// <stdint.h> declares or reserves and of those the standard headers that a
// file includes beside it declare, define or reserve (NULL, EOF, assert,
// errno, stdin, std...), and not ending as another ROM's macros do.
bool CheckCName(std::string_view name, std::string& whyNot);

// A name for the ROM written to `path`: its base name without the extension,
// each character but ASCII letters, digits and '_' made '_', runs of '_' one,
// a leading or trailing '_' dropped, and "rom_" put in front of one that
// would start with a digit or that any of the three languages refuses. An
// empty one ("-", standard output, say) is "rom".
std::string NameFromPath(std::string_view path);

}  // namespace hdl
