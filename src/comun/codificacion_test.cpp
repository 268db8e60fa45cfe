// Hexadecimal and base64: exact spellings in, exact bytes out, anything else refused.
#include "src/comun/codificacion.h"

#include <gtest/gtest.h>

namespace zelto {
namespace {

// All 256 byte values in order, so round trips cover the null byte and bytes above 0x7f.
const std::string kTodos = [] {
  std::string b;
  for (int i = 0; i < 256; ++i) b += static_cast<char>(i);
  return b;
}();

TEST(Codificacion, HexDeIdaYVuelta) {
  // The explicit length 4 keeps the leading null byte, which a plain literal would end at.
  EXPECT_EQ(a_hex(std::string("\x00\x01\xab\xff", 4)), "0001abff");
  EXPECT_EQ(a_hex(""), "");
  EXPECT_EQ(desde_hex(a_hex(kTodos)), kTodos);
  const std::pair<const char*, std::optional<std::string>> casos[] = {
      {"", std::string()},
      {"00ff", std::string("\x00\xff", 2)},
      {"ABcd", std::string("\xab\xcd", 2)},  // either case is read
      {"abc", std::nullopt},
      {"0g", std::nullopt},
      {"0 ", std::nullopt},
      {"+1", std::nullopt},
  };
  // "0 " and "+1" are refused because valor_hex takes only hexadecimal digits, not blanks or
  // signs.
  for (const auto& [texto, bytes] : casos) EXPECT_EQ(desde_hex(texto), bytes) << texto;
}

TEST(Codificacion, SoloHexMinusculasDelLargoJusto) {
  const std::string id(32, 'a');
  const std::pair<std::string, bool> casos[] = {
      {id, true},
      {"0123456789abcdef0123456789abcdef", true},
      {"0123456789ABCDEF0123456789abcdef", false},
      {id.substr(1), false},
      {id + "0", false},
      {"g" + id.substr(1), false},
      {id.substr(1) + std::string(1, '\0'), false},
      {"", false},
  };
  for (const auto& [texto, valido] : casos)
    EXPECT_EQ(es_hex_minusculas(texto, 32), valido) << texto;
  // A length of zero accepts only the empty text.
  EXPECT_TRUE(es_hex_minusculas("", 0));
}

TEST(Codificacion, Base64DeIdaYVuelta) {
  // Every remainder of three, so each padding form is written and read back.
  for (std::size_t largo = 0; largo <= kTodos.size(); ++largo) {
    // Tails of lengths 0 to 256 hit remainders 0, 1 and 2 of three many times.
    const std::string bytes = kTodos.substr(kTodos.size() - largo);
    const std::string texto = a_base64(bytes);
    EXPECT_EQ(texto.size(), (largo + 2) / 3 * 4);
    EXPECT_EQ(desde_base64(texto), bytes) << texto;
  }
  EXPECT_EQ(a_base64("hola"), "aG9sYQ==");
  EXPECT_EQ(a_base64("hola!"), "aG9sYSE=");
  // A remainder of 1, 2 and 0 bytes gives "==", "=" and no padding.
  EXPECT_EQ(a_base64("hola!?"), "aG9sYSE/");
}

TEST(Codificacion, Base64Estricto) {
  const std::pair<const char*, std::optional<std::string>> casos[] = {
      {"", std::string()},
      {"AA==", std::string("\0", 1)},
      {"AAH/Cg==", std::string("\x00\x01\xff\x0a", 4)},
      {"aG9sYQ", std::nullopt},     // padding left out
      {"aG9s YQ==", std::nullopt},  // a blank
      {"aG9sYQ==\n", std::nullopt},
      {"a===", std::nullopt},
      {"aG==aG9s", std::nullopt},  // padding before the end
      {"aG9sYQ=A", std::nullopt},
      {"-_-_", std::nullopt},  // the URL alphabet
  };
  for (const auto& [texto, bytes] : casos) EXPECT_EQ(desde_base64(texto), bytes) << texto;
}

}  // namespace
}  // namespace zelto
