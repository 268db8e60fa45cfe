// Reading UTF-8 text one scalar value at a time, and the Unicode White_Space property.
#pragma once

#include <cstddef>
#include <string_view>

namespace zelto::utf8 {

// U+FFFD, standing for each maximal invalid subsequence.
inline constexpr char32_t kReemplazo = 0xFFFD;

// Decodes the scalar value starting at `pos` and moves `pos` past it. An invalid
// sequence yields REEMPLAZO and moves past its maximal subpart (at least one byte), the
// Unicode Standard's recommended practice; `valido`, when given, tells the two apart.
char32_t siguiente(std::string_view texto, std::size_t& pos, bool* valido = nullptr);

// The Unicode White_Space property.
bool es_espacio(char32_t c);

// The number of scalar values (code points) in a text; invalid bytes count as REEMPLAZO.
std::size_t puntos(std::string_view texto);

// The text without Unicode white space at either end.
std::string_view recortado(std::string_view texto);

// Whether the text holds nothing but Unicode white space, if anything; read only up to
// its first other character.
bool en_blanco(std::string_view texto);

}  // namespace zelto::utf8
