#include "strip/picture_words.h"

namespace strip {

image::Picture PictureOf(const Words& columnWords) {
    image::Picture picture;
    picture.width = kWidth;
    picture.height = kHeight;
    picture.dark.resize(static_cast<std::size_t>(kWidth * kHeight));
    for (int r = 0; r < kHeight; ++r) {
        for (int x = 0; x < kWidth; ++x) picture.dark[static_cast<std::size_t>(r * kWidth + x)] = (columnWords[x] >> r) & 1;
    }
    return picture;
}

}  // namespace strip
