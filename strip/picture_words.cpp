#include "strip/picture_words.h"

namespace strip {

void BuildColumnWords(const image::Picture& picture, Words& columnWords) {
    for (int x = 0; x < kWidth; ++x) {
        Word w = 0;
        for (int r = 0; r < kHeight; ++r) {
            if (picture.IsDark(x, r)) w = static_cast<Word>(w | 1u << r);
        }
        columnWords[x] = w;
    }
}

}  // namespace strip
