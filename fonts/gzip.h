#pragma once
// gzip-compressed files, as Debian ships its console fonts (.psf.gz),
// inflated by zlib.

#include <cstddef>
#include <string>
#include <string_view>

namespace fonts {

// Its first bytes are a gzip member's.
bool IsGzip(std::string_view bytes);

// Inflates every member of `compressed`, one after another, into `inflated`,
// never more than `maxBytes` of it, so that a small file cannot make a large
// one. False, saying why in a phrase, where the data is damaged or cut short,
// other bytes follow it, or it inflates to more.
bool Gunzip(std::string_view compressed, std::size_t maxBytes, std::string& inflated, std::string& whyNot);

}  // namespace fonts
