/*
 * Loads the system libpng at run time and looks up by name each function the header lists. The
 * result is built on the first call and then kept, whether opening worked or not. A non-empty
 * whyNot marks failure, and the function pointers may then be null.
 */
#include "image/libpng.h"

#include <dlfcn.h>

namespace image {

namespace {

#define TOLVANE_TEXT(x) #x
// The extra step expands the argument first; TOLVANE_TEXT alone would yield the macro's name
// instead of its number.
#define TOLVANE_NUMBER(x) TOLVANE_TEXT(x)
constexpr char kLibpng[] = "libpng" TOLVANE_NUMBER(PNG_LIBPNG_VER_DLLNUM) ".so." TOLVANE_NUMBER(PNG_LIBPNG_VER_SONUM);

class Finder {
public:
    explicit Finder(void* library) : library_(library) {}
    template <class Function>
    void operator()(const char* name, Function& function) {
        function = reinterpret_cast<Function>(dlsym(library_, name));
        found_ = found_ && function != nullptr;
    }
    bool foundAll() const { return found_; }

private:
    void* library_;
    bool found_ = true;
};

Libpng Open() {
    Libpng png;
    void* library = dlopen(kLibpng, RTLD_NOW | RTLD_LOCAL);
    if (library) {
        Finder find(library);
#define TOLVANE_FIND(name) find("png_" #name, png.name);
        TOLVANE_LIBPNG_FUNCTIONS(TOLVANE_FIND)
#undef TOLVANE_FIND
        if (find.foundAll()) return png;
    }
    const char* error = dlerror();
    png.whyNot = std::string("PNG pictures cannot be read or written here: ") + (error ? error : kLibpng);
    return png;
}

}  // namespace

const Libpng& OpenLibpng() {
    static const Libpng libpng = Open();
    return libpng;
}

}  // namespace image
