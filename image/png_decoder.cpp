#include "image/png_decoder.h"

#include <dlfcn.h>
#include <png.h>

#include <vector>

namespace image {

namespace {

#define TOLVANE_TEXT(x) #x
#define TOLVANE_NUMBER(x) TOLVANE_TEXT(x)
constexpr char kLibpng[] = "libpng" TOLVANE_NUMBER(PNG_LIBPNG_VER_DLLNUM) ".so." TOLVANE_NUMBER(PNG_LIBPNG_VER_SONUM);

// libpng, with zlib and libm after it, is mapped the first time a PNG is read:
// a process that converts a BMP, the usual case, starts in half the time.
struct Libpng {
    decltype(&png_image_begin_read_from_memory) beginRead = nullptr;
    decltype(&png_image_finish_read) finishRead = nullptr;
    decltype(&png_image_free) free = nullptr;
    std::string whyNot;
};

template <class Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const Libpng& LoadLibpng() {
    static const Libpng libpng = [] {
        Libpng loaded;
        void* library = dlopen(kLibpng, RTLD_NOW | RTLD_LOCAL);
        if (!library || !Find(library, "png_image_begin_read_from_memory", loaded.beginRead) ||
            !Find(library, "png_image_finish_read", loaded.finishRead) ||
            !Find(library, "png_image_free", loaded.free)) {
            const char* error = dlerror();
            loaded.whyNot = std::string("PNG pictures cannot be read here: ") + (error ? error : kLibpng);
        }
        return loaded;
    }();
    return libpng;
}

}  // namespace

bool DecodePng(std::string_view file, Picture& picture, std::string& whyNot) {
    const Libpng& libpng = LoadLibpng();
    if (!libpng.whyNot.empty()) {
        whyNot = libpng.whyNot;
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!libpng.beginRead(&png, file.data(), file.size())) {
        whyNot = std::string("not a readable PNG: ") + png.message;
        return false;
    }
    const long long pixels = static_cast<long long>(png.width) * png.height;
    if (pixels > kMaxPixels) {
        whyNot = TooManyPixels(png.width, png.height);
        libpng.free(&png);
        return false;
    }
    // 16-bit values without a gamma chunk are taken as sRGB, like 8-bit ones,
    // not as linear light.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    png.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(png));
    if (!libpng.finishRead(&png, nullptr, rgba.data(), 0, nullptr)) {
        whyNot = std::string("not a readable PNG: ") + png.message;
        return false;
    }
    picture.width = static_cast<int>(png.width);
    picture.height = static_cast<int>(png.height);
    picture.dark.resize(static_cast<std::size_t>(pixels));
    for (std::size_t i = 0; i < picture.dark.size(); ++i) {
        const png_byte* p = &rgba[4 * i];
        picture.dark[i] = IsDark(p[0], p[1], p[2], p[3]);
    }
    return true;
}

}  // namespace image
