// zlib linked into the program, as in the Windows build, which has no system
// library to open: each function is bound to its own address.

#include "fonts/zlib.h"

namespace fonts {

namespace {

Zlib Bind() {
    Zlib zlib;
#define TOLVANE_BIND(name) zlib.name = &::name;
    TOLVANE_ZLIB_FUNCTIONS(TOLVANE_BIND)
#undef TOLVANE_BIND
    return zlib;
}

}  // namespace

const Zlib& OpenZlib() {
    static const Zlib zlib = Bind();
    return zlib;
}

}  // namespace fonts
