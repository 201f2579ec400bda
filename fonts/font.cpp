#include "fonts/font.h"

#include <algorithm>
#include <string>

namespace fonts {

const Glyph* Font::Find(Code code) const {
    const auto found =
        std::lower_bound(glyphs.begin(), glyphs.end(), code, [](const Glyph& g, Code c) { return g.code < c; });
    return found != glyphs.end() && found->code == code ? &*found : nullptr;
}

bool Refuse(Refusal& refusal, std::string what, int line) {
    refusal = {line, std::move(what)};
    return false;
}

bool DrawnAt(int height, const FontRequest& request, Refusal& refusal) {
    if (request.size == 0 || request.size == height) return true;
    return Refuse(refusal, "--size=" + std::to_string(request.size) + ": this font is drawn at " +
                               std::to_string(height) + " pixels only");
}

bool OneFace(const FontRequest& request, Refusal& refusal) {
    if (request.face == 0) return true;
    return Refuse(refusal,
                  "--face=" + std::to_string(request.face) + ": this font is not a collection: its one face is 0");
}

}  // namespace fonts
