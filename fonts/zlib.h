#pragma once
// zlib's functions as the gzip reader calls them. Natively the library is
// opened the first time a compressed font is read, so that a process that
// reads none does not pay for mapping it; a build that links zlib in binds
// them directly.

#include <zlib.h>

#include <string>

// Each function used, by its name.
#define TOLVANE_ZLIB_FUNCTIONS(F) \
    F(inflateInit2_)              \
    F(inflate)                    \
    F(inflateReset)               \
    F(inflateEnd)

namespace fonts {

struct Zlib {
#define TOLVANE_ZLIB_MEMBER(name) decltype(&::name) name = nullptr;
    TOLVANE_ZLIB_FUNCTIONS(TOLVANE_ZLIB_MEMBER)
#undef TOLVANE_ZLIB_MEMBER
    // Why it could not be opened; empty when it was.
    std::string whyNot;
};

const Zlib& OpenZlib();

}  // namespace fonts
