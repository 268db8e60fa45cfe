// Telling a file's encoding from its bytes: the byte-order marks, valid UTF-8, UTF-8
// with stray bytes, Windows-1252 and Latin-1, and the edges of each.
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
      {"la marca UTF-8 decide: un byte suelto tras ella es su carácter 1252", "\xEF\xBB\xBF\xFF",
       "ÿ"},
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
      {"Windows-1252",
       "\x80 \x93"
       "cita\x94 \x96 \x8A"
       "ar\x9E"
       "e \x8C\x9F",
       "€ “cita” – Šarže ŒŸ"},
      {"los cinco bytes que 1252 no define quedan en Latin-1", "\x81\x8D\x8F\x90\x9D",
       "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {"el resto de 0x80-0x9F",
       "\x82\x83\x84\x85\x86\x87\x88\x89\x8B\x8E\x91\x92\x95\x97\x98\x99\x9A\x9B\x9C",
       "‚ƒ„…†‡ˆ‰‹Ž‘’•—˜™š›œ"},
      // However few the good sequences, each one stays what it is.
      {"UTF-8 corto con un byte suelto", "Descripción;Débito\nPagó café \xE9",
       "Descripción;Débito\nPagó café é"},
      {"UTF-8 salvo un byte en dos secuencias", "ñ,\xF1", "ñ,ñ"},
      {"un byte suelto entre noventa y nueve acentos", acentos(99) + "\xE9", acentos(100)},
      {"mezcla de UTF-8 y 1252 en líneas distintas",
       "Caf\xC3\xA9;\xE2\x82\xAC"
       "5\r\nCaf\xE9;\x80"
       "5\r\n",
       "Café;€5\r\nCafé;€5\r\n"},
      // A cut sequence is as many stray bytes as it has; the next character stays whole.
      {"una secuencia cortada entre doscientos acentos",
       acentos(200) + "\xE2\x82"
                      "ñ",
       acentos(200) + "â‚"
                      "ñ"},
      {"dos bytes sueltos entre doscientos", "\xF3" + acentos(200) + "\xC1",
       "ó" + acentos(200) + "Á"},
      {"tras la marca UTF-8 también",
       "\xEF\xBB\xBF"
       "a\x80",
       "a€"},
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
  // Windows-1252 is Latin-1 with printable characters in 0x80-0x9F.
  EXPECT_EQ(decodificar_texto("Transferencia \x93"
                              "Caf\xE9 \x80\x94 \x96 \x8Aimon \x9E"
                              "alo \x8C\x9F"),
            "Transferencia “Café €” – Šimon žalo ŒŸ");
}

}  // namespace
}  // namespace zelto
