// FreeType linked into the program, as in the Windows build, which has no
// system library to open: each function is bound to its own address.

#include "fonts/freetype.h"

namespace fonts {

namespace {

FreeType Bind() {
    FreeType freetype;
#define TOLVANE_BIND(name) freetype.name = &::name;
    TOLVANE_FREETYPE_FUNCTIONS(TOLVANE_BIND)
#undef TOLVANE_BIND
    return freetype;
}

}  // namespace

const FreeType& OpenFreeType() {
    static const FreeType freetype = Bind();
    return freetype;
}

}  // namespace fonts
