#include "strip/column_words.h"

namespace strip {

void BuildColumnWords(const Words& stripWords, Words& columnWords) {
    for (int c = 0; c < kWordsPerRow; ++c) {
        Word rows[16];
        Word columns[16] = {};
        for (int r = 0; r < 16; ++r) rows[r] = SwapBytes(stripWords[RowWordIndex(r, c)]);
        // Each row shifts every column word right once and enters its inverted
        // pixel at bit 15, so the top row's pixel ends in bit 0.
        for (int r = 0; r < 16; ++r) {
            Word w = rows[r];
            for (int k = 0; k < 16; ++k) {
                columns[k] = static_cast<Word>(columns[k] >> 1);
                if ((w & 0x8000) == 0) columns[k] |= 0x8000;
                w = static_cast<Word>(w << 1);
            }
        }
        for (int k = 0; k < 16; ++k) columnWords[16 * c + k] = columns[k];
    }
}

}  // namespace strip
