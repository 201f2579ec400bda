#include "hdl/identifier.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace hdl {

namespace {

// IEEE 1800-2017, Annex B, which holds every keyword of IEEE 1364-2005.
constexpr std::string_view kVerilogKeywords[] = {
    "accept_on", "alias", "always", "always_comb", "always_ff", "always_latch", "and", "assert", "assign",
    "assume", "automatic", "before", "begin", "bind", "bins", "binsof", "bit", "break", "buf", "bufif0",
    "bufif1", "byte", "case", "casex", "casez", "cell", "chandle", "checker", "class", "clocking", "cmos",
    "config", "const", "constraint", "context", "continue", "cover", "covergroup", "coverpoint", "cross",
    "deassign", "default", "defparam", "design", "disable", "dist", "do", "edge", "else", "end", "endcase",
    "endchecker", "endclass", "endclocking", "endconfig", "endfunction", "endgenerate", "endgroup",
    "endinterface", "endmodule", "endpackage", "endprimitive", "endprogram", "endproperty", "endspecify",
    "endsequence", "endtable", "endtask", "enum", "event", "eventually", "expect", "export", "extends",
    "extern", "final", "first_match", "for", "force", "foreach", "forever", "fork", "forkjoin", "function",
    "generate", "genvar", "global", "highz0", "highz1", "if", "iff", "ifnone", "ignore_bins", "illegal_bins",
    "implements", "implies", "import", "incdir", "include", "initial", "inout", "input", "inside", "instance",
    "int", "integer", "interconnect", "interface", "intersect", "join", "join_any", "join_none", "large", "let",
    "liblist", "library", "local", "localparam", "logic", "longint", "macromodule", "matches", "medium",
    "modport", "module", "nand", "negedge", "nettype", "new", "nexttime", "nmos", "nor", "noshowcancelled",
    "not", "notif0", "notif1", "null", "or", "output", "package", "packed", "parameter", "pmos", "posedge",
    "primitive", "priority", "program", "property", "protected", "pull0", "pull1", "pulldown", "pullup",
    "pulsestyle_ondetect", "pulsestyle_onevent", "pure", "rand", "randc", "randcase", "randsequence", "rcmos",
    "real", "realtime", "ref", "reg", "reject_on", "release", "repeat", "restrict", "return", "rnmos", "rpmos",
    "rtran", "rtranif0", "rtranif1", "s_always", "s_eventually", "s_nexttime", "s_until", "s_until_with",
    "scalared", "sequence", "shortint", "shortreal", "showcancelled", "signed", "small", "soft", "solve",
    "specify", "specparam", "static", "string", "strong", "strong0", "strong1", "struct", "super", "supply0",
    "supply1", "sync_accept_on", "sync_reject_on", "table", "tagged", "task", "this", "throughout", "time",
    "timeprecision", "timeunit", "tran", "tranif0", "tranif1", "tri", "tri0", "tri1", "triand", "trior",
    "trireg", "type", "typedef", "union", "unique", "unique0", "unsigned", "until", "until_with", "untyped",
    "use", "uwire", "var", "vectored", "virtual", "void", "wait", "wait_order", "wand", "weak", "weak0",
    "weak1", "while", "wildcard", "wire", "with", "within", "wor", "xnor", "xor",
};

// VHDL-93, with "protected" of 2002, the PSL and other words of 2008, and
// "private" and "view" of 2019.
constexpr std::string_view kVhdlReservedWords[] = {
    "abs", "access", "after", "alias", "all", "and", "architecture", "array", "assert", "assume",
    "assume_guarantee", "attribute", "begin", "block", "body", "buffer", "bus", "case", "component",
    "configuration", "constant", "context", "cover", "default", "disconnect", "downto", "else", "elsif", "end",
    "entity", "exit", "fairness", "file", "for", "force", "function", "generate", "generic", "group", "guarded",
    "if", "impure", "in", "inertial", "inout", "is", "label", "library", "linkage", "literal", "loop", "map",
    "mod", "nand", "new", "next", "nor", "not", "null", "of", "on", "open", "or", "others", "out", "package",
    "parameter", "port", "postponed", "private", "procedure", "process", "property", "protected", "pure", "range",
    "record", "register", "reject", "release", "rem", "report", "restrict", "restrict_guarantee", "return", "rol",
    "ror", "select", "sequence", "severity", "shared", "signal", "sla", "sll", "sra", "srl", "strong", "subtype",
    "then", "to", "transport", "type", "unaffected", "units", "until", "use", "variable", "view", "vmode",
    "vprop", "vunit", "wait", "when", "while", "with", "xnor", "xor",
};

// What the VHDL file names from its libraries: the library names themselves,
// and the types and functions of std_logic_1164 and numeric_std it uses.
constexpr std::string_view kVhdlLibraryNames[] = {
    "ieee", "std", "work", "std_logic", "std_logic_vector", "unsigned", "to_integer", "rising_edge",
};

// C99, C11 and C23 (the ones spelt with a leading '_' are refused as such),
// C++17 and C++20, with C++'s alternative tokens.
constexpr std::string_view kCKeywords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
    "char", "char16_t", "char32_t", "char8_t", "class", "co_await", "co_return", "co_yield", "compl", "concept",
    "const", "const_cast", "consteval", "constexpr", "constinit", "continue", "decltype", "default", "delete",
    "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
    "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
    "requires", "restrict", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast",
    "struct", "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid",
    "typename", "typeof", "typeof_unqual", "union", "unsigned", "using", "virtual", "void", "volatile",
    "wchar_t", "while", "xor", "xor_eq",
};

// The <stdint.h> macros that no pattern below covers (C99, and C23's widths).
constexpr std::string_view kStdintMacros[] = {
    "PTRDIFF_MAX", "PTRDIFF_MIN",  "PTRDIFF_WIDTH", "SIG_ATOMIC_MAX", "SIG_ATOMIC_MIN", "SIG_ATOMIC_WIDTH",
    "SIZE_MAX",    "SIZE_WIDTH",   "WCHAR_MAX",     "WCHAR_MIN",      "WCHAR_WIDTH",    "WINT_MAX",
    "WINT_MIN",    "WINT_WIDTH",
};

// The C header's macros, each the name and one of these.
constexpr std::string_view kCMacroSuffixes[] = {"_WIDTH", "_DEPTH", "_GLYPH_WIDTH", "_GLYPH_HEIGHT"};

// What a name may not end in, so that it is no other ROM's macro (font_WIDTH
// is font's), nor gives one of its macros (font_GLYPH_WIDTH is font's too).
constexpr std::string_view kOtherRomsMacroEnds[] = {"_WIDTH", "_DEPTH", "_GLYPH_HEIGHT", "_GLYPH"};

// What a file that includes the header meets beside it: the names the C
// standard headers a program commonly includes first declare or define at
// file scope (C99 to C23), NDEBUG, which programs define for <assert.h>, and
// C++'s namespace std, which every C++ standard header declares.
struct HeaderNames {
    std::string_view header;
    std::vector<std::string_view> names;
};
const std::vector<HeaderNames>& LibraryNames() {
    static const std::vector<HeaderNames> kNames = {
        {"<stddef.h>", {"NULL", "offsetof", "ptrdiff_t", "size_t", "max_align_t", "wchar_t", "nullptr_t",
                        "unreachable"}},
        {"<stdio.h>",
         {"FILE", "fpos_t", "BUFSIZ", "EOF", "FILENAME_MAX", "FOPEN_MAX", "L_tmpnam", "SEEK_CUR", "SEEK_END",
          "SEEK_SET", "TMP_MAX", "stderr", "stdin", "stdout", "remove", "rename", "tmpfile", "tmpnam", "fclose",
          "fflush", "fopen", "freopen", "setbuf", "setvbuf", "fprintf", "fscanf", "printf", "scanf", "snprintf",
          "sprintf", "sscanf", "vfprintf", "vfscanf", "vprintf", "vscanf", "vsnprintf", "vsprintf", "vsscanf",
          "fgetc", "fgets", "fputc", "fputs", "getc", "getchar", "gets", "putc", "putchar", "puts", "ungetc",
          "fread", "fwrite", "fgetpos", "fseek", "fsetpos", "ftell", "rewind", "clearerr", "feof", "ferror",
          "perror"}},
        {"<stdlib.h>",
         {"EXIT_FAILURE", "EXIT_SUCCESS", "MB_CUR_MAX", "RAND_MAX", "div_t", "ldiv_t", "lldiv_t", "atof", "atoi",
          "atol", "atoll", "strtod", "strtof", "strtold", "strtol", "strtoll", "strtoul", "strtoull", "strfromd",
          "strfromf", "strfroml", "rand", "srand", "aligned_alloc", "calloc", "free", "free_sized",
          "free_aligned_sized", "malloc", "realloc", "memalignment", "abort", "atexit", "at_quick_exit", "exit",
          "getenv", "quick_exit", "system", "bsearch", "qsort", "abs", "labs", "llabs", "div", "ldiv", "lldiv",
          "mblen", "mbtowc", "wctomb", "mbstowcs", "wcstombs"}},
        {"<string.h>",
         {"memcpy", "memccpy", "memmove", "strcpy", "strncpy", "strdup", "strndup", "strcat", "strncat", "memcmp",
          "strcmp", "strcoll", "strncmp", "strxfrm", "memchr", "strchr", "strcspn", "strpbrk", "strrchr", "strspn",
          "strstr", "strtok", "memset", "memset_explicit", "strerror", "strlen"}},
        {"<assert.h>", {"assert", "NDEBUG"}},
        {"<errno.h>", {"errno"}},
        {"<limits.h>",
         {"CHAR_BIT", "SCHAR_MIN", "SCHAR_MAX", "UCHAR_MAX", "CHAR_MIN", "CHAR_MAX", "MB_LEN_MAX", "SHRT_MIN",
          "SHRT_MAX", "USHRT_MAX", "INT_MIN", "INT_MAX", "UINT_MAX", "LONG_MIN", "LONG_MAX", "ULONG_MAX",
          "LLONG_MIN", "LLONG_MAX", "ULLONG_MAX", "BOOL_MAX", "BOOL_WIDTH", "CHAR_WIDTH", "SCHAR_WIDTH",
          "UCHAR_WIDTH", "SHRT_WIDTH", "USHRT_WIDTH", "INT_WIDTH", "UINT_WIDTH", "LONG_WIDTH", "ULONG_WIDTH",
          "LLONG_WIDTH", "ULLONG_WIDTH", "BITINT_MAXWIDTH"}},
        {"<stdarg.h>", {"va_list", "va_start", "va_arg", "va_end", "va_copy"}},
        {"<ctype.h>", {"isalnum", "isalpha", "isblank", "iscntrl", "isdigit", "isgraph", "islower", "isprint",
                       "ispunct", "isspace", "isupper", "isxdigit", "tolower", "toupper"}},
        {"<inttypes.h>", {"imaxdiv_t", "imaxabs", "imaxdiv", "strtoimax", "strtoumax", "wcstoimax", "wcstoumax"}},
        {"every C++ standard header", {"std"}},
    };
    return kNames;
}

// The Verilog module's own names, which a module of that name would hide
// (Verilator refuses it, VARHIDDEN).
constexpr std::string_view kVerilogInnerNames[] = {"clk", "addr", "data", "words"};

// The VHDL file's own names, which hide the entity of that name (GHDL warns).
constexpr std::string_view kVhdlInnerNames[] = {"clk", "addr", "data", "words", "contents"};

template <std::size_t N>
bool Among(std::string_view word, const std::string_view (&list)[N]) {
    return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordCharacter(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower;
}

// C99 7.18 and 7.26.8, C23 7.22 and 7.33.15: types int..._t and uint..._t,
// macros INT... and UINT... ending in _MAX, _MIN, _C or _WIDTH, and the rest.
bool StdintDeclaresOrReserves(std::string_view identifier) {
    if ((StartsWith(identifier, "int") || StartsWith(identifier, "uint")) && EndsWith(identifier, "_t")) return true;
    if (StartsWith(identifier, "INT") || StartsWith(identifier, "UINT")) {
        for (const std::string_view end : {"_MAX", "_MIN", "_C", "_WIDTH"}) {
            if (EndsWith(identifier, end)) return true;
        }
    }
    return Among(identifier, kStdintMacros);
}

// The header that declares or defines `identifier` among LibraryNames, or
// nothing.
std::string_view LibraryHeaderOf(std::string_view identifier) {
    for (const HeaderNames& header : LibraryNames()) {
        if (std::find(header.names.begin(), header.names.end(), identifier) != header.names.end()) {
            return header.header;
        }
    }
    return {};
}

// C99 7.26.3, C23 7.33.5: <errno.h> may define any macro of E and a digit or
// an upper-case letter; <inttypes.h> any of PRI or SCN and a lower-case letter or X.
bool LibraryMayDefine(std::string_view identifier) {
    const auto upperOrDigit = [](char c) { return (c >= 'A' && c <= 'Z') || IsDigit(c); };
    if (identifier.size() >= 2 && identifier[0] == 'E' && upperOrDigit(identifier[1])) return true;
    for (const std::string_view head : {"PRI", "SCN"}) {
        if (identifier.size() > 3 && StartsWith(identifier, head) &&
            ((identifier[3] >= 'a' && identifier[3] <= 'z') || identifier[3] == 'X')) {
            return true;
        }
    }
    return false;
}

bool TooLong(std::string_view name, std::string& whyNot) {
    if (name.size() <= kMaxNameLength) return false;
    whyNot = "is " + std::to_string(name.size()) + " characters long, more than the " +
             std::to_string(kMaxNameLength) + " of a name every language takes";
    return true;
}

// True when all three languages take `name`.
bool PassesAll(std::string_view name) {
    std::string whyNot;
    return CheckVerilogName(name, whyNot) && CheckVhdlName(name, whyNot) && CheckCName(name, whyNot);
}

}  // namespace

bool CheckVerilogName(std::string_view name, std::string& whyNot) {
    const auto inName = [](char c) { return IsWordCharacter(c) || c == '$'; };
    const bool wellFormed =
        !name.empty() && (IsLetter(name[0]) || name[0] == '_') && std::all_of(name.begin(), name.end(), inName);
    if (!wellFormed) {
        whyNot = "is not a Verilog name: one begins with a letter or '_', then letters, digits, '_' or '$'";
        return false;
    }
    if (Among(name, kVerilogKeywords)) {
        whyNot = "is a keyword of Verilog or SystemVerilog";
        return false;
    }
    if (Among(name, kVerilogInnerNames)) {
        whyNot = "is a name within the Verilog module, which a module of that name would hide";
        return false;
    }
    return !TooLong(name, whyNot);
}

bool CheckVhdlName(std::string_view name, std::string& whyNot) {
    const bool wellFormed = !name.empty() && IsLetter(name[0]) && name.back() != '_' &&
                            name.find("__") == std::string_view::npos &&
                            std::all_of(name.begin(), name.end(), IsWordCharacter);
    if (!wellFormed) {
        whyNot = "is not a VHDL name: one begins with a letter, then letters, digits or single '_', and does not "
                 "end in '_'";
        return false;
    }
    const std::string lower = Lower(name);
    if (Among(lower, kVhdlReservedWords)) {
        whyNot = lower == name ? "is a reserved word of VHDL" : "is a reserved word of VHDL, which ignores case";
        return false;
    }
    if (Among(lower, kVhdlLibraryNames)) {
        whyNot = "is a name the VHDL file takes from its libraries, which an entity of that name would hide";
        return false;
    }
    if (Among(lower, kVhdlInnerNames)) {
        whyNot = "is a name within the VHDL entity, which would hide the entity of that name";
        return false;
    }
    return !TooLong(name, whyNot);
}

bool CheckCName(std::string_view name, std::string& whyNot) {
    const bool wellFormed =
        !name.empty() && !IsDigit(name[0]) && std::all_of(name.begin(), name.end(), IsWordCharacter);
    if (!wellFormed) {
        whyNot = "is not a C name: one begins with a letter or '_', then letters, digits or '_'";
        return false;
    }
    if (name[0] == '_') {
        whyNot = "begins with '_': C reserves such names for the compiler and its library";
        return false;
    }
    if (name.find("__") != std::string_view::npos) {
        whyNot = "holds '__', which C++ reserves";
        return false;
    }
    if (name.back() == '_') {
        whyNot = "ends in '_', which makes the macro " + std::string(name) + "_WIDTH with '__', a name C++ reserves";
        return false;
    }
    if (Among(name, kCKeywords)) {
        whyNot = "is a keyword of C or C++";
        return false;
    }
    if (name == "main") {
        whyNot = "is the name of a program's entry function, which C++ forbids for a variable";
        return false;
    }
    if (StdintDeclaresOrReserves(name)) {
        whyNot = "is a name <stdint.h> declares or reserves, which the header includes";
        return false;
    }
    if (const std::string_view header = LibraryHeaderOf(name); !header.empty()) {
        whyNot = "is a name " + std::string(header) + " declares or defines, which a file that includes the "
                 "header may include too";
        return false;
    }
    if (LibraryMayDefine(name)) {
        whyNot = "is a name reserved for the macros of <errno.h> (E and a capital or digit) or <inttypes.h>";
        return false;
    }
    for (const std::string_view end : kOtherRomsMacroEnds) {
        if (EndsWith(name, end)) {
            whyNot = "ends in " + std::string(end) + ", as the macros of another ROM's header may";
            return false;
        }
    }
    for (const std::string_view suffix : kCMacroSuffixes) {
        const std::string macro = std::string(name).append(suffix);
        const std::string_view header = StdintDeclaresOrReserves(macro) ? "<stdint.h>" : LibraryHeaderOf(macro);
        if (!header.empty()) {
            whyNot = "makes the macro " + macro + ", a name " + std::string(header) + " declares or reserves";
            return false;
        }
    }
    return !TooLong(name, whyNot);
}

std::string NameFromPath(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\:");
    std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    base = base.substr(0, base.rfind('.'));
    std::string name;
    for (const char c : base) {
        const char kept = IsWordCharacter(c) ? c : '_';
        if (kept == '_' && (name.empty() || name.back() == '_')) continue;
        name += kept;
    }
    // Cut to `length`, and of a '_' at the end of what is left.
    const auto cut = [&name](std::size_t length) {
        if (name.size() > length) name.resize(length);
        if (!name.empty() && name.back() == '_') name.pop_back();
    };
    cut(kMaxNameLength);
    if (name.empty()) return "rom";
    if (IsDigit(name[0]) || !PassesAll(name)) {
        cut(kMaxNameLength - 4);
        name = "rom_" + name;
    }
    // "rom_" mends a reserved word, not the end of another ROM's macro (FONT_WIDTH).
    if (!PassesAll(name)) {
        cut(kMaxNameLength - 4);
        name += "_rom";
    }
    return name;
}

}  // namespace hdl
