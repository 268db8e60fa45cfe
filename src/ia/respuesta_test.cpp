// An agent's answer as the chat gets it: escapes and control characters gone, bad bytes
// shown as U+FFFD, and a file read no further than the bound.
#include "src/ia/respuesta.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "src/ia/prueba_ia.h"

namespace zelto::ia {
namespace {

// Traced cases: "\r\n" keeps only "\n" because the carriage return is dropped; "\xc2\x9b" is the
// 8-bit CSI written as UTF-8, so "2J" after it is eaten as its parameter and final byte; a lone
// 0xE9 is not valid UTF-8 and becomes EF BF BD.
TEST(Respuesta, LimpiaEscapesYControles) {
  struct Caso {
    std::string entrada, esperado;
  } casos[] = {
      {"Hola\tmundo\nadiós", "Hola\tmundo\nadiós"},
      {"\x1b[31mrojo\x1b[0m", "rojo"},
      {"\x1b[1;38;5;208mnaranja\x1b[m listo", "naranja listo"},
      {"línea\r\notra\rfin", "línea\notrafin"},
      {"suena\a aquí", "suena aquí"},
      {"\x1b]0;título de la ventana\x07texto", "texto"},
      {"\x1b]8;;https://ejemplo.cr\x1b\\enlace\x1b]8;;\x1b\\", "enlace"},
      {"\x1bP1$r0m\x1b\\tras", "tras"},
      {"\x1b(Bjuego\x1b=\x1b"
       "7",
       "juego"},
      {"\xc2\x9b"
       "2Jborrado",
       "borrado"},
      {"\xc2\x9d"
       "0;t\xc2\x9c"
       "ok",
       "ok"},
      {std::string("nulo\0medio", 10), "nulomedio"},
      {"del\x7f y \x01\x02\x1f", "del y "},
      {"caf\xe9 con leche", "caf\xef\xbf\xbd con leche"},
      {"\xff\xfe"
       "doble",
       "\xef\xbf\xbd\xef\xbf\xbd"
       "doble"},
      {"cortado al final \x1b[", "cortado al final "},
      {"solo ESC\x1b", "solo ESC"},
  };
  // PrintToString shows a failing input's control bytes escaped.
  for (const auto& c : casos)
    EXPECT_EQ(limpiar_respuesta(c.entrada), c.esperado) << testing::PrintToString(c.entrada);
}

// "acci\xc3" ends on a two-byte lead with nothing after it, so that byte is dropped before
// cleaning; "\x1b[2J" cleans to nothing, so the marker stands alone with no blank line before it.
TEST(Respuesta, UnaRespuestaCortadaLoDice) {
  struct Caso {
    std::string entrada;
    bool cortada;
    std::string esperado;
  } casos[] = {
      {"  Hola  \n", false, "Hola"},
      {"Hola", true, std::string("Hola\n\n") + kRespuestaCortada},
      // The cut fell inside "ó" (two bytes) and inside "€" (three): the piece goes.
      {"acci\xc3", true, std::string("acci\n\n") + kRespuestaCortada},
      {"precio \xe2\x82", true, std::string("precio\n\n") + kRespuestaCortada},
      {"entero \xe2\x82\xac", true, std::string("entero \xe2\x82\xac\n\n") + kRespuestaCortada},
      {"\x1b[2J", true, kRespuestaCortada},
      {"\x1b[2J\r\n", false, ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(respuesta_para_el_chat(c.entrada, c.cortada), c.esperado)
        << testing::PrintToString(c.entrada);
}

// With a bound of 16, a 16-byte file fits exactly and is not cut; 17 bytes is cut; 100000 bytes
// still yields only 16.
TEST(Respuesta, ElArchivoSeLeeHastaElTope) {
  prueba::Carpeta carpeta;
  struct Caso {
    std::size_t largo;
    bool cortada;
  } casos[] = {{0, false}, {10, false}, {16, false}, {17, true}, {100000, true}};
  for (const auto& c : casos) {
    // escribir truncates, so each case rewrites the same file.
    const auto ruta = prueba::escribir(carpeta / "ultimo.txt", std::string(c.largo, 'a'));
    const auto leida = leer_acotado(ruta, 16);
    ASSERT_TRUE(leida) << leida.error();
    EXPECT_EQ(leida->bytes, std::string(std::min<std::size_t>(c.largo, 16), 'a')) << c.largo;
    EXPECT_EQ(leida->cortada, c.cortada) << c.largo;
  }
}

// The link to /dev/zero fails at open because of O_NOFOLLOW rather than reading endless zeros; the
// FIFO opens at once thanks to O_NONBLOCK, then fails as not regular, like the folder; the missing
// name fails at open.
TEST(Respuesta, SoloUnArchivoComunYSinEnlaces) {
  prueba::Carpeta carpeta;
  std::filesystem::create_symlink("/dev/zero", carpeta / "enlace");
  ASSERT_EQ(::mkfifo((carpeta / "tubo").c_str(), 0600), 0);
  std::filesystem::create_directory(carpeta / "carpeta");
  for (const char* nombre : {"enlace", "tubo", "carpeta", "no-existe"})
    EXPECT_FALSE(leer_acotado(carpeta / nombre, 16)) << nombre;
}

}  // namespace
}  // namespace zelto::ia
