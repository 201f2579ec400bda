#include "fonts/font_characters.h"

#include <algorithm>

namespace fonts {

FontCharacters::FontCharacters(const Font& font) : font_(font) {
    if (font.characters.empty()) {
        charset_ = CharsetOfEncoding(font.encoding);
        return;
    }
    byCharacter_ = font.characters;
    std::stable_sort(byCharacter_.begin(), byCharacter_.end(),
                     [](const CodeCharacter& a, const CodeCharacter& b) { return a.character < b.character; });
}

std::optional<Code> FontCharacters::CodeOf(char32_t character) const {
    if (charset_) return charset_->code(character);
    const auto found = std::lower_bound(byCharacter_.begin(), byCharacter_.end(), character,
                                        [](const CodeCharacter& e, char32_t c) { return e.character < c; });
    if (found == byCharacter_.end() || found->character != character) return std::nullopt;
    return found->code;
}

std::optional<char32_t> FontCharacters::CharacterOf(Code code) const {
    if (charset_) return charset_->character(code);
    const std::vector<CodeCharacter>& listed = font_.characters;
    const auto found = std::lower_bound(listed.begin(), listed.end(), code,
                                        [](const CodeCharacter& e, Code c) { return e.code < c; });
    if (found == listed.end() || found->code != code) return std::nullopt;
    return found->character;
}

}  // namespace fonts
