#include "image/libpng_messages.h"

#include "image/libpng.h"

namespace image {

namespace {

// Enough for every warning a header check gives before its error; a file of
// many damaged chunks does not make the message grow without end.
constexpr std::size_t kWarningsKept = 4;

LibpngMessages& MessagesOf(png_structp png) {
    return *static_cast<LibpngMessages*>(OpenLibpng().get_error_ptr(png));
}

}  // namespace

void LibpngMessages::Warn(png_structp png, png_const_charp message) { MessagesOf(png).KeepWarning(message); }

// Nothing with a destructor is alive here when libpng's longjmp leaves.
void LibpngMessages::Stop(png_structp png, png_const_charp message) {
    MessagesOf(png).KeepError(message);
    OpenLibpng().longjmp(png, 1);
}

void LibpngMessages::KeepWarning(png_const_charp message) {
    if (warnings_.size() == kWarningsKept) warnings_.erase(warnings_.begin());
    warnings_.emplace_back(message);
}

void LibpngMessages::KeepError(png_const_charp message) { error_ = message; }

std::string LibpngMessages::Text() const {
    std::string text;
    for (const std::string& warning : warnings_) text += warning + "; ";
    return text + error_;
}

}  // namespace image
