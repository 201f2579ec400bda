#include "fonts/font.h"

#include <algorithm>

namespace fonts {

const Glyph* Font::Find(Code code) const {
    const auto found =
        std::lower_bound(glyphs.begin(), glyphs.end(), code, [](const Glyph& g, Code c) { return g.code < c; });
    return found != glyphs.end() && found->code == code ? &*found : nullptr;
}

}  // namespace fonts
