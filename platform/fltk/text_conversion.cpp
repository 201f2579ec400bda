#include <iconv.h>

#include "platform/fltk/native.h"

namespace platform::fltk {

std::string Utf8FromUiText(const std::string& text) {
    if (text.empty()) return {};
    // CP932: Shift-JIS as Windows has it, which the texts were written in.
    iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) return text;
    std::string input = text;
    std::string output(text.size() * 3 + 4, '\0');
    char* in = input.data();
    char* out = output.data();
    std::size_t inLeft = input.size(), outLeft = output.size();
    while (inLeft > 0 && iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        // A byte that is no character of the code page shows as a question mark.
        ++in;
        --inLeft;
        if (outLeft == 0) break;
        *out++ = '?';
        --outLeft;
    }
    iconv_close(converter);
    output.resize(output.size() - outLeft);
    return output;
}

}  // namespace platform::fltk
