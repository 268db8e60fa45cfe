// Hexadecimal and base64.
#include "src/comun/codificacion.h"

#include <array>
#include <cstdint>

namespace zelto {

namespace {

// Indexed by a nibble from 0 to 15, so the literal's closing null is never read.
constexpr char kDigitos[] = "0123456789abcdef";
// Indexed by a six-bit value from 0 to 63; its 64 characters are also the decoding table that
// desde_base64 builds.
constexpr std::string_view kAlfabeto =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives 0 to 15 for a digit of either case and -1 for anything else, so callers need only test for
// a negative value.
int valor_hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string a_hex(std::string_view bytes) {
  std::string r;
  r.reserve(bytes.size() * 2);
  for (char b : bytes) {
    // The cast to unsigned char keeps bytes above 0x7f from shifting as negative; for example 0xab
    // gives v >> 4 = 10, which is 'a', and v & 0x0F = 11, which is 'b'.
    const auto v = static_cast<unsigned char>(b);
    r += kDigitos[v >> 4];
    r += kDigitos[v & 0x0F];
  }
  return r;
}

std::optional<std::string> desde_hex(std::string_view texto) {
  // An odd length is refused before any digit is read.
  if (texto.size() % 2 != 0) return std::nullopt;
  std::string r(texto.size() / 2, '\0');
  for (std::size_t i = 0; i < r.size(); ++i) {
    const int alto = valor_hex(texto[2 * i]);
    const int bajo = valor_hex(texto[2 * i + 1]);
    // One bad digit refuses the whole text, so no partial result is ever returned.
    if (alto < 0 || bajo < 0) return std::nullopt;
    r[i] = static_cast<char>(alto * 16 + bajo);
  }
  return r;
}

bool es_hex_minusculas(std::string_view texto, std::size_t largo) {
  if (texto.size() != largo) return false;
  for (char c : texto)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string a_base64(std::string_view bytes) {
  std::string salida;
  // Four characters for each started group of three bytes; for example 4 bytes reserve (4+2)/3*4 =
  // 8.
  salida.reserve((bytes.size() + 2) / 3 * 4);
  auto byte = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k]));
  };
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes fill 24 bits, which split into four six-bit alphabet indices, high bits first.
    const std::uint32_t v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    salida += kAlfabeto[v >> 18];
    salida += kAlfabeto[(v >> 12) & 63];
    salida += kAlfabeto[(v >> 6) & 63];
    salida += kAlfabeto[v & 63];
  }
  // The remainder is 1 or 2. For "hola" the last byte 'a' (0x61) gives v = 0x610000, so v >> 18 =
  // 24 is 'Y' and (v >> 12) & 63 = 16 is 'Q', followed by "==".
  const std::size_t resto = bytes.size() - i;
  if (resto > 0) {
    const std::uint32_t v = byte(i) << 16 | (resto == 2 ? byte(i + 1) << 8 : 0u);
    salida += kAlfabeto[v >> 18];
    salida += kAlfabeto[(v >> 12) & 63];
    salida += resto == 2 ? kAlfabeto[(v >> 6) & 63] : '=';
    salida += '=';
  }
  return salida;
}

std::optional<std::string> desde_base64(std::string_view texto) {
  if (texto.size() % 4 != 0) return std::nullopt;
  // Rebuilt on each call: every byte outside the alphabet, '=' and blanks included, maps to -1.
  std::array<int, 256> valor{};
  valor.fill(-1);
  for (std::size_t i = 0; i < kAlfabeto.size(); ++i)
    valor[static_cast<unsigned char>(kAlfabeto[i])] = static_cast<int>(i);
  std::string salida;
  salida.reserve(texto.size() / 4 * 3);
  for (std::size_t i = 0; i < texto.size(); i += 4) {
    const bool ultimo = i + 4 == texto.size();
    int relleno = 0;
    std::uint32_t grupo = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const char c = texto[i + j];
      // '=' counts as padding only in the last group and only in its third or fourth place;
      // shifting in a zero sextet still fills the 24 bits.
      if (c == '=' && ultimo && j >= 2) {
        ++relleno;
        grupo <<= 6;
        continue;
      }
      const int v = valor[static_cast<unsigned char>(c)];
      // Refuses any character after a '=', as in "aG9sYQ=A", and a '=' too early, as in "a===".
      if (v < 0 || relleno > 0) return std::nullopt;
      grupo = (grupo << 6) | static_cast<std::uint32_t>(v);
    }
    salida.push_back(static_cast<char>((grupo >> 16) & 0xff));
    // One '=' drops the last byte and two '=' drop the last two.
    if (relleno < 2) salida.push_back(static_cast<char>((grupo >> 8) & 0xff));
    if (relleno < 1) salida.push_back(static_cast<char>(grupo & 0xff));
  }
  return salida;
}

}  // namespace zelto
