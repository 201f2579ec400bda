#pragma once
// FreeType's functions as the font reader calls them. Natively the library is
// opened the first time a font it reads is read, so that a process that reads
// none does not pay for mapping it and the libraries it needs; a build that
// links FreeType in binds them directly.

#include <ft2build.h>
#include <freetype/freetype.h>
#include <freetype/ftbdf.h>

#include <string>

// Each function used, by its name.
#define TOLVANE_FREETYPE_FUNCTIONS(F) \
    F(FT_Init_FreeType)               \
    F(FT_Done_FreeType)               \
    F(FT_New_Memory_Face)             \
    F(FT_Done_Face)                   \
    F(FT_Select_Size)                 \
    F(FT_Set_Pixel_Sizes)             \
    F(FT_Select_Charmap)              \
    F(FT_Set_Charmap)                 \
    F(FT_Get_First_Char)              \
    F(FT_Get_Next_Char)               \
    F(FT_Load_Glyph)                  \
    F(FT_Get_BDF_Charset_ID)          \
    F(FT_Get_BDF_Property)

namespace fonts {

struct FreeType {
#define TOLVANE_FREETYPE_MEMBER(name) decltype(&::name) name = nullptr;
    TOLVANE_FREETYPE_FUNCTIONS(TOLVANE_FREETYPE_MEMBER)
#undef TOLVANE_FREETYPE_MEMBER
    // Why it could not be opened; empty when it was.
    std::string whyNot;
};

const FreeType& OpenFreeType();

}  // namespace fonts
