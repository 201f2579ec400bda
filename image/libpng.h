#pragma once
// libpng, opened the first time a PNG is read or written: a process that
// converts a BMP, the usual case, does not pay for mapping it, zlib and libm.

#include <png.h>

#include <string>

namespace image {

struct Libpng {
    // The simplified reading interface.
    decltype(&png_image_begin_read_from_memory) image_begin_read_from_memory = nullptr;
    decltype(&png_image_finish_read) image_finish_read = nullptr;
    decltype(&png_image_free) image_free = nullptr;
    // The writing interface, which alone writes one-bit grey.
    decltype(&png_create_write_struct) create_write_struct = nullptr;
    decltype(&png_create_info_struct) create_info_struct = nullptr;
    decltype(&png_destroy_write_struct) destroy_write_struct = nullptr;
    decltype(&png_set_longjmp_fn) set_longjmp_fn = nullptr;
    decltype(&png_set_write_fn) set_write_fn = nullptr;
    decltype(&png_get_io_ptr) get_io_ptr = nullptr;
    decltype(&png_set_IHDR) set_IHDR = nullptr;
    decltype(&png_write_info) write_info = nullptr;
    decltype(&png_write_row) write_row = nullptr;
    decltype(&png_write_end) write_end = nullptr;
    // Why it could not be opened; empty when it was.
    std::string whyNot;
};

const Libpng& OpenLibpng();

}  // namespace image
