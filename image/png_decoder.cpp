#include "image/png_decoder.h"

#include <vector>

#include "image/libpng.h"

namespace image {

bool DecodePng(std::string_view file, Picture& picture, std::string& whyNot) {
    const Libpng& libpng = OpenLibpng();
    if (!libpng.whyNot.empty()) {
        whyNot = libpng.whyNot;
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!libpng.image_begin_read_from_memory(&png, file.data(), file.size())) {
        whyNot = std::string("not a readable PNG: ") + png.message;
        return false;
    }
    const long long pixels = static_cast<long long>(png.width) * png.height;
    if (pixels > kMaxPixels) {
        whyNot = TooManyPixels(png.width, png.height);
        libpng.image_free(&png);
        return false;
    }
    // 16-bit values without a gamma chunk are taken as sRGB, like 8-bit ones,
    // not as linear light.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    png.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(png));
    if (!libpng.image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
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
