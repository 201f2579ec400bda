#include "fonts/freetype.h"

#include <dlfcn.h>

namespace fonts {

namespace {

// FreeType's soname, 6 since its 2.0 series.
constexpr char kFreeType[] = "libfreetype.so.6";

FreeType Open() {
    FreeType freetype;
    void* library = dlopen(kFreeType, RTLD_NOW | RTLD_LOCAL);
    bool foundAll = library != nullptr;
#define TOLVANE_FIND(name)                                                                  \
    if (foundAll) {                                                                         \
        freetype.name = reinterpret_cast<decltype(freetype.name)>(dlsym(library, #name));   \
        foundAll = freetype.name != nullptr;                                                \
    }
    TOLVANE_FREETYPE_FUNCTIONS(TOLVANE_FIND)
#undef TOLVANE_FIND
    if (foundAll) return freetype;
    const char* error = dlerror();
    freetype.whyNot = std::string("BDF, PCF, TrueType and OpenType fonts cannot be read here: ") +
                      (error ? error : kFreeType);
    return freetype;
}

}  // namespace

const FreeType& OpenFreeType() {
    static const FreeType freetype = Open();
    return freetype;
}

}  // namespace fonts
