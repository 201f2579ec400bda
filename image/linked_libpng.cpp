// libpng linked into the program, as in the Windows build, which has no
// system library to open: each function is bound to its own address.

#include "image/libpng.h"

namespace image {

namespace {

Libpng Bind() {
    Libpng png;
#define TOLVANE_BIND(name) png.name = &png_##name;
    TOLVANE_LIBPNG_FUNCTIONS(TOLVANE_BIND)
#undef TOLVANE_BIND
    return png;
}

}  // namespace

const Libpng& OpenLibpng() {
    static const Libpng libpng = Bind();
    return libpng;
}

}  // namespace image
