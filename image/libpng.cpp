#include "image/libpng.h"

#include <dlfcn.h>

namespace image {

namespace {

#define TOLVANE_TEXT(x) #x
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
        find("png_image_begin_read_from_memory", png.image_begin_read_from_memory);
        find("png_image_finish_read", png.image_finish_read);
        find("png_image_free", png.image_free);
        find("png_create_write_struct", png.create_write_struct);
        find("png_create_info_struct", png.create_info_struct);
        find("png_destroy_write_struct", png.destroy_write_struct);
        find("png_set_longjmp_fn", png.set_longjmp_fn);
        find("png_set_write_fn", png.set_write_fn);
        find("png_get_io_ptr", png.get_io_ptr);
        find("png_set_IHDR", png.set_IHDR);
        find("png_write_info", png.write_info);
        find("png_write_row", png.write_row);
        find("png_write_end", png.write_end);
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
