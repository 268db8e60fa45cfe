// Which links the program hands to the system's link handler: the security policy of the
// link command, kept apart so it is read and tested on its own.
#pragma once

#include <string_view>

namespace zelto {

// Links longer than this are never mail links the program writes.
inline constexpr std::size_t kMaximoCorreo = 8006;

// A "mailto:" link of at most kMaximoCorreo bytes with no control character, or an
// "https://" link whose host is exactly one of the built-in hosts (no user information,
// no port) and that holds no blank or control character. Anything else, and any text
// that is not UTF-8, is refused.
bool enlace_permitido(std::string_view url);

}  // namespace zelto
