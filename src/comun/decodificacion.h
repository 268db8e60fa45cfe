// The text of a file made by another program: which encoding its bytes are in, told
// from the bytes alone, and the text as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace zelto {

// A byte-order mark decides (UTF-8, UTF-16 little- or big-endian) and is dropped.
// Without one, or after the UTF-8 one, each valid UTF-8 sequence is read as UTF-8 and
// every other byte as its Windows-1252 character (the five bytes that code page leaves
// undefined as their Latin-1 code points), whatever their proportion: UTF-8,
// Windows-1252 and Latin-1 files of the same text read the same. In UTF-16 a lone
// surrogate or a last odd byte becomes U+FFFD.
std::string decodificar_texto(std::string_view bytes);

}  // namespace zelto
