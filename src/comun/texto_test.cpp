// UTF-8 checks and the operating-system error text.
#include "src/comun/texto.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

namespace zelto {
namespace {

TEST(Texto, Utf8) {
  struct Caso {
    std::string bytes;
    bool valido;
    std::string reparado;
  } casos[] = {
      {"", true, ""},
      {"ñandú €𝄞", true, "ñandú €𝄞"},
      {"a\xff" "b", false, "a\xEF\xBF\xBD" "b"},
      {"\xC3", false, "\xEF\xBF\xBD"},                      // cut sequence
      {"\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},      // overlong
      {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
  };
  for (const auto& c : casos) {
    EXPECT_EQ(es_utf8(c.bytes), c.valido) << c.bytes;
    EXPECT_EQ(utf8_reparado(c.bytes), c.reparado) << c.bytes;
  }
}

TEST(Texto, ReconoceUtfOchoValido) {
  struct Validez {
    std::string texto;
    bool valido;
  };
  const std::vector<Validez> casos = {
      {"", true},
      {"ñandú 😀 ١٢", true},
      {"\xEF\xBF\xBF", true},
      {"\xF4\x8F\xBF\xBF", true},
      {"\xFF", false},
      {"\xC3", false},
      {"\xC1\x81", false},
      {"\xE0\x80\x80", false},
      {"\xED\xB0\x80", false},
      {"\xF4\x90\x80\x80", false},
      {"a\x80", false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(es_utf8(c.texto), c.valido) << c.texto;
  }
}

TEST(Texto, ErrorDelSistema) {
  EXPECT_EQ(texto_error_sistema(ENOENT), "No such file or directory (os error 2)");
  EXPECT_EQ(texto_error_sistema(EACCES), "Permission denied (os error 13)");
}

}  // namespace
}  // namespace zelto
