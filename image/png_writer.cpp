#include "image/png_writer.h"

#include <csetjmp>

#include "image/libpng.h"
#include "image/libpng_messages.h"
#include "image/one_bit_rows.h"

namespace image {

namespace {

void Append(png_structp png, png_bytep data, std::size_t length) {
    static_cast<std::string*>(OpenLibpng().get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void Flush(png_structp) {}

// libpng leaves by longjmp on an error, so nothing in here has a destructor.
bool WriteRows(const Libpng& libpng, std::string* out, const Picture& picture, png_bytep rows, std::size_t stride,
               LibpngMessages& messages) {
    png_structp png = libpng.create_write_struct(PNG_LIBPNG_VER_STRING, &messages, LibpngMessages::Stop,
                                                 LibpngMessages::Warn);
    if (!png) return false;
    png_infop info = libpng.create_info_struct(png);
    if (!info || setjmp(*libpng.set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf)))) {
        libpng.destroy_write_struct(&png, &info);
        return false;
    }
    libpng.set_write_fn(png, out, Append, Flush);
    SetPictureLimits(libpng, png);
    libpng.set_IHDR(png, info, static_cast<png_uint_32>(picture.width()), static_cast<png_uint_32>(picture.height()),
                    1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    libpng.write_info(png, info);
    for (int y = 0; y < picture.height(); ++y) libpng.write_row(png, rows + static_cast<std::size_t>(y) * stride);
    libpng.write_end(png, nullptr);
    libpng.destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool FormatOneBitPng(const Picture& picture, std::string& png, std::string& whyNot) {
    const Libpng& libpng = OpenLibpng();
    if (!libpng.whyNot.empty()) {
        whyNot = libpng.whyNot;
        return false;
    }
    const std::size_t stride = (static_cast<std::size_t>(picture.width()) + 7) / 8;
    std::string rows = OneBitRows(picture, stride);
    png.clear();
    LibpngMessages messages;
    if (!WriteRows(libpng, &png, picture, reinterpret_cast<png_bytep>(rows.data()), stride, messages)) {
        const std::string said = messages.Text();
        whyNot = "libpng could not write the PNG" + (said.empty() ? "" : ": " + said);
        return false;
    }
    return true;
}

}  // namespace image
