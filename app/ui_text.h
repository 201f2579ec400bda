#pragma once
// The program's own texts, as Shift-JIS bytes: the backends convert them for display.
// Each is shown here as it reads.

namespace ui_text {

// ファイル(&F)
inline constexpr char kFileMenu[] = "\x83\x74\x83\x40\x83\x43\x83\x8B(&F)";
// BMPファイルの読み込み(&L)
inline constexpr char kLoadItem[] = "BMP\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x93\xC7\x82\xDD\x8D\x9E\x82\xDD(&L)";
// MIFファイルへ書き出し(&S)
inline constexpr char kSaveItem[] = "MIF\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xD6\x8F\x91\x82\xAB\x8F\x6F\x82\xB5(&S)";
// プログラム終了(&X)
inline constexpr char kExitItem[] = "\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80\x8F\x49\x97\xB9(&X)";
// BMPファイル(*.bmp)|*.bmp
inline constexpr char kBmpFilter[] = "BMP\x83\x74\x83\x40\x83\x43\x83\x8B(*.bmp)|*.bmp";
// MIFファイル(*.mif)|*.mif
inline constexpr char kMifFilter[] = "MIF\x83\x74\x83\x40\x83\x43\x83\x8B(*.mif)|*.mif";
// 読み込み終了
inline constexpr char kLoadFinished[] = "\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x8F\x49\x97\xB9";
// 書き込み終了
inline constexpr char kSaveFinished[] = "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x8F\x49\x97\xB9";
// ＭＳ Ｐゴシック
inline constexpr char kFormFontName[] = "\x82\x6C\x82\x72 \x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E";

}  // namespace ui_text
