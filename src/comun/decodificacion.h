// The text of a file made by another program: which encoding its bytes are in, told
// from the bytes alone, and the text as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace zelto {

// A byte-order mark decides (UTF-8, UTF-16 little- or big-endian) and is dropped.
// Without one, valid UTF-8 is UTF-8; UTF-8 in which fewer than one in a hundred of the
// non-ASCII sequences are stray bytes keeps its characters and reads each stray byte as
// the Latin-1 character it is; anything else is Latin-1 throughout (bytes 0x80-0x9F
// are U+0080-U+009F, not what code page 1252 puts there). In UTF-16 a lone surrogate
// or a last odd byte becomes U+FFFD.
std::string decodificar_texto(std::string_view bytes);

}  // namespace zelto
