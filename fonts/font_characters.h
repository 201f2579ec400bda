#pragma once
// The characters a font's codes stand for, both ways: those the font lists
// (a PSF's Unicode table), else those of the character set its encoding
// names. A character listed for several codes is found at the first.

#include <optional>
#include <vector>

#include "fonts/charsets.h"
#include "fonts/font.h"

namespace fonts {

class FontCharacters {
public:
    // `font` must outlive this.
    explicit FontCharacters(const Font& font);

    // Whether the codes tell characters at all.
    bool Known() const { return !byCharacter_.empty() || charset_ != nullptr; }

    std::optional<Code> CodeOf(char32_t character) const;
    // The code's first character listed.
    std::optional<char32_t> CharacterOf(Code code) const;

private:
    const Font& font_;
    const Charset* charset_ = nullptr;  // where the font lists none
    std::vector<CodeCharacter> byCharacter_;  // the font's list, by character, then code
};

}  // namespace fonts
