#include "fonts/zlib.h"

#include <dlfcn.h>

namespace fonts {

namespace {

// zlib's soname, which has stayed 1 since its first shared build.
constexpr char kZlib[] = "libz.so.1";

Zlib Open() {
    Zlib zlib;
    void* library = dlopen(kZlib, RTLD_NOW | RTLD_LOCAL);
    bool foundAll = library != nullptr;
#define TOLVANE_FIND(name)                                                                       \
    if (foundAll) {                                                                              \
        zlib.name = reinterpret_cast<decltype(zlib.name)>(dlsym(library, #name));                \
        foundAll = zlib.name != nullptr;                                                         \
    }
    TOLVANE_ZLIB_FUNCTIONS(TOLVANE_FIND)
#undef TOLVANE_FIND
    if (foundAll) return zlib;
    const char* error = dlerror();
    zlib.whyNot = std::string("compressed fonts cannot be read here: ") + (error ? error : kZlib);
    return zlib;
}

}  // namespace

const Zlib& OpenZlib() {
    static const Zlib zlib = Open();
    return zlib;
}

}  // namespace fonts
