// Telling a file's encoding from its bytes: the byte-order marks, valid UTF-8, UTF-8
// with a few stray bytes, Latin-1, and the edges of each.
#include "src/comun/decodificacion.h"

#include <gtest/gtest.h>

namespace zelto {
namespace {

// `n` valid two-byte sequences: "é" repeated.
std::string acentos(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += "é";
  return s;
}

TEST(Decodificacion, CadaCodificacion) {
  const std::string reemplazo = "\xEF\xBF\xBD";
  struct Caso {
    const char* que;
    std::string bytes, texto;
  } casos[] = {
      {"vacío", "", ""},
      {"ASCII", "Fecha;Monto\r\n", "Fecha;Monto\r\n"},
      {"UTF-8", "Descripción ₡ 𝄞", "Descripción ₡ 𝄞"},
      {"marca UTF-8",
       "\xEF\xBB\xBF"
       "a,b",
       "a,b"},
      {"solo la primera marca se quita",
       "\xEF\xBB\xBF\xEF\xBB\xBF"
       "a",
       "\xEF\xBB\xBF"
       "a"},
      {"la marca UTF-8 decide: un byte suelto tras ella es Latin-1", "\xEF\xBB\xBF\xFF", "ÿ"},
      {"marca UTF-16 LE",
       std::string("\xFF\xFE"
                   "F\0\xE9\0\xA1\x20\r\0\n\0",
                   12),
       "Fé₡\r\n"},
      {"marca UTF-16 BE", std::string("\xFE\xFF\0F\0\xE9\x20\xA1\0\r\0\n", 12), "Fé₡\r\n"},
      {"UTF-16 con un par sustituto", std::string("\xFF\xFE\x34\xD8\x1E\xDD", 6), "𝄞"},
      {"UTF-16 con un sustituto solo",
       std::string("\xFF\xFE\x34\xD8"
                   "a\0",
                   6),
       reemplazo + "a"},
      {"UTF-16 con un sustituto bajo solo", std::string("\xFE\xFF\xDD\x1E", 4), reemplazo},
      {"UTF-16 con un byte de más al final",
       std::string("\xFF\xFE"
                   "a\0b",
                   5),
       "a" + reemplazo},
      {"solo la marca UTF-16", "\xFF\xFE", ""},
      {"Latin-1", "Descripci\xF3n;\xA2\x31", "Descripción;¢1"},
      {"Latin-1 es ISO-8859-1, no 1252", "\x80\x9F", "\xC2\x80\xC2\x9F"},
      {"UTF-8 salvo un byte en dos secuencias: Latin-1", "ñ,\xF1", "Ã±,ñ"},
      // One stray byte among 101 sequences is fewer than one in a hundred.
      {"un byte suelto entre cien acentos", acentos(100) + "\xE9", acentos(101)},
      {"un byte suelto entre noventa y nueve: Latin-1", acentos(99) + "\xE9",
       [] {
         std::string s;
         for (int i = 0; i < 99; ++i) s += "Ã©";
         return s + "é";
       }()},
      // A cut sequence is as many stray bytes as it has; the next character stays whole.
      {"una secuencia cortada entre doscientos acentos",
       acentos(200) + "\xE2\x82"
                      "ñ",
       acentos(200) + "â\xC2\x82"
                      "ñ"},
      {"dos bytes sueltos entre doscientos", "\xF3" + acentos(200) + "\xC1",
       "ó" + acentos(200) + "Á"},
  };
  for (const auto& c : casos) EXPECT_EQ(decodificar_texto(c.bytes), c.texto) << c.que;
}

TEST(Decodificacion, ElMismoTextoDeCadaForma) {
  // The same statement line written by different programs decodes to the same text.
  const std::string texto = "15/03/2024;Pago de teléfono;-1.500,00";
  std::string le = "\xFF\xFE", be = "\xFE\xFF", latin1;
  for (char32_t c : std::u32string(U"15/03/2024;Pago de teléfono;-1.500,00")) {
    le += static_cast<char>(c & 0xFF);
    le += static_cast<char>(c >> 8);
    be += static_cast<char>(c >> 8);
    be += static_cast<char>(c & 0xFF);
    latin1 += static_cast<char>(c);
  }
  for (const std::string& bytes : {texto, "\xEF\xBB\xBF" + texto, le, be, latin1})
    EXPECT_EQ(decodificar_texto(bytes), texto);
}

}  // namespace
}  // namespace zelto
