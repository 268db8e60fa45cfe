// Bytes written as text and read back: lower-case hexadecimal and standard base64.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelto {

// Two lower-case hexadecimal digits per byte.
std::string a_hex(std::string_view bytes);
// The bytes of an even run of hexadecimal digits of either case; nothing otherwise.
std::optional<std::string> desde_hex(std::string_view texto);
// Exactly `largo` digits, each one of 0-9 or a-f: the form of keys and ids this program
// writes, so a text in any other spelling is never taken for one of them.
bool es_hex_minusculas(std::string_view texto, std::size_t largo);

// Standard base64 ("+", "/") with "=" padding.
std::string a_base64(std::string_view bytes);
// Decodes padded standard base64 exactly; nothing for anything else (blanks included).
std::optional<std::string> desde_base64(std::string_view texto);

}  // namespace zelto
