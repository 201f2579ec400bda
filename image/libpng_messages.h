#pragma once
// What libpng says while it reads or writes a PNG, kept for a message of our
// own rather than printed on standard error: the error that ends the work,
// after the warnings that led to it ("Image width exceeds user limit in IHDR"
// before "Invalid IHDR data").

#include <png.h>

#include <string>
#include <vector>

namespace image {

class LibpngMessages {
public:
    // libpng's warning and error functions, for a png_struct whose error
    // pointer is a LibpngMessages. Stop leaves for the setjmp of the step
    // under way.
    static void Warn(png_structp png, png_const_charp message);
    static void Stop(png_structp png, png_const_charp message);

    // The last few warnings, then the error, each after "; ".
    std::string Text() const;

private:
    void KeepWarning(png_const_charp message);
    void KeepError(png_const_charp message);

    std::vector<std::string> warnings_;
    std::string error_;
};

}  // namespace image
