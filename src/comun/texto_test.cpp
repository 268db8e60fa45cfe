// UTF-8 checks and the operating-system error text.
#include "src/comun/texto.h"
#include "src/comun/utf8.h"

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
      {"a\xff"
       "b",
       false,
       "a\xEF\xBF\xBD"
       "b"},
      {"\xC3", false, "\xEF\xBF\xBD"},                                  // cut sequence
      {"\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
      {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"\xF4\x90\x80\x80", false,
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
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

TEST(Utf8, PuntosEspaciosYRecorte) {
  struct Caso {
    std::string texto;
    std::size_t puntos;
    std::string recortado;
  } casos[] = {
      {"", 0, ""},
      {"abc", 3, "abc"},
      {"ñandú", 5, "ñandú"},
      {"\xC2\xA0 x\t\xE3\x80\x80", 5, "x"},  // no-break space, ideographic space
      {"\xE2\x80\xAF"
       "1 2\xE2\x80\xA8",
       5, "1 2"},                             // narrow no-break, line separator
      {"\xE2\x80\x8Bx", 2, "\xE2\x80\x8Bx"},  // zero-width space is not white space
      {"\xFF\xFE"
       "ab",
       4,
       "\xFF\xFE"
       "ab"},                               // each bad byte counts as one
      {"\xF0\x9F\x98", 1, "\xF0\x9F\x98"},  // one cut sequence counts once
      {" \t\xE3\x80\x80\n", 4, ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(utf8::puntos(c.texto), c.puntos) << c.texto;
    EXPECT_EQ(utf8::recortado(c.texto), c.recortado) << c.texto;
    // Blank exactly when nothing is left once trimmed.
    EXPECT_EQ(utf8::en_blanco(c.texto), c.recortado.empty()) << c.texto;
  }
}

TEST(Utf8, UnReemplazoEscritoNoEsUnError) {
  std::string t = "\xEF\xBF\xBD";
  std::size_t pos = 0;
  bool valido = false;
  EXPECT_EQ(utf8::siguiente(t, pos, &valido), utf8::kReemplazo);
  EXPECT_TRUE(valido);
  EXPECT_TRUE(es_utf8(t));
}

TEST(Texto, ErrorDelSistema) {
  EXPECT_EQ(texto_error_sistema(ENOENT), "No such file or directory (os error 2)");
  EXPECT_EQ(texto_error_sistema(EACCES), "Permission denied (os error 13)");
  // What the disk refused is not said in the system's words but as the page's own code.
  struct Caso {
    int numero;
    const char* texto;
  } casos[] = {
      {ENOSPC, "disco_lleno"},       {EDQUOT, "disco_lleno"},
      {EROFS, "disco_solo_lectura"}, {EIO, "disco_con_fallas"},
      {EUCLEAN, "disco_con_fallas"}, {EFBIG, "File too large (os error 27)"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(texto_error_sistema(c.numero), c.texto) << c.numero;
    EXPECT_EQ(es_codigo_de_disco(texto_error_sistema(c.numero)),
              codigo_de_disco(c.numero) != nullptr);
  }
  EXPECT_FALSE(es_codigo_de_disco("sentencia 1: disco_lleno"));
}

}  // namespace
}  // namespace zelto
