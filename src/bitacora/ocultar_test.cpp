// Masking of e-mail addresses, long numbers and home-folder names, the 2,000-character cut and bad
// UTF-8.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "src/bitacora/bitacora.h"
#include "src/bitacora/carpeta_prueba.h"

namespace zelto {
namespace {

using prueba::repetir;

struct Caso {
  std::string entrada;
  std::string esperado;
};

void revisar(const std::vector<Caso>& casos) {
  for (const Caso& c : casos) {
    EXPECT_EQ(ocultar_datos(c.entrada), c.esperado) << "entrada: " << c.entrada;
  }
}

const std::string kFffd = "\xEF\xBF\xBD";

TEST(OcultarDatos, CorreosNumerosYCarpetas) {
  revisar({
      {"", ""},
      {"escribe ana@x.com desde 8888-1234 en C:\\Users\\ana\\Documentos",
       "escribe [correo] desde [número] en C:\\Users\\[persona]\\Documentos"},
      // E-mail addresses: ASCII letters and digits only, a final part of two letters or more.
      {"a ana.perez+2@correo-uno.co.cr b", "a [correo] b"},
      {"ANA_1%x@X.CO", "[correo]"},
      {"ana@x.c", "ana@x.c"},
      {"ana@correo.com.", "[correo]."},
      {"josé@x.com", "josé@x.com"},
      {"josé.a@x.com", "josé[correo]"},
      {"ana@x.cóm", "ana@x.cóm"},
      // Long numbers: eight characters at least, first and last a digit.
      {"tel 8888-1234", "tel [número]"},
      {"tel 8888 1234", "tel [número]"},
      {"1234567", "1234567"},
      {"12345678", "[número]"},
      {"1 2 3 4", "1 2 3 4"},
      {"12 34 56 78", "[número]"},
      {"12345678-", "[número]-"},
      {"-12345678 y 1234567", "-[número] y 1234567"},
      {"1234567a8", "1234567a8"},
      {"8888\n1234", "[número]"},
      {"versión 0.1.6", "versión 0.1.6"},
      // Any Unicode decimal digit and any Unicode white space count.
      {"٠١٢٣٤٥٦٧", "[número]"},
      {"٠١٢٣٤٥٦", "٠١٢٣٤٥٦"},
      {"１２３４５６７８", "[número]"},
      {"8888-١٢٣٤", "[número]"},
      {"8888\xC2\xA0"
       "1234",
       "[número]"},
      {"8888\xE2\x80\x83"
       "1234",
       "[número]"},
      {"8888\xE3\x80\x80"
       "1234",
       "[número]"},
      // Home folders: the prefix stays, case-sensitive, the name ends at a slash,
      // backslash or white space.
      {"/home/ana/x", "/home/[persona]/x"},
      {"/Users/ana", "/Users/[persona]"},
      {"C:\\Users\\ana\\Documentos", "C:\\Users\\[persona]\\Documentos"},
      {"c:\\users\\ana", "c:\\users\\ana"},
      {"C:\\users\\ana", "C:\\users\\ana"},
      {"/HOME/ana", "/HOME/ana"},
      {"/home/", "/home/"},
      {"/home/josé/x", "/home/[persona]/x"},
      {"/home/ana maría", "/home/[persona] maría"},
      {"/home/ana\xC2\xA0"
       "x",
       "/home/[persona]\xC2\xA0"
       "x"},
      {"/home/a\\b /Users/c/d", "/home/[persona]\\b /Users/[persona]/d"},
      // Each replacement works on the output of the one before.
      {"ana12345678@x.com", "[correo]"},
      {"/home/12345678/x", "/home/[persona]/x"},
      {"/home/ana@x.com", "/home/[persona]"},
      {"1717171717 [arranque] versión 0.1.6", "[número] [arranque] versión 0.1.6"},
      {"[número] [arranque] /home/[persona]/x", "[número] [arranque] /home/[persona]/x"},
  });
}

TEST(OcultarDatos, CortaADosMilCaracteresDespuesDeOcultar) {
  revisar({
      {repetir("a", 5000), repetir("a", 2000)},
      {repetir("a", 2000), repetir("a", 2000)},
      {repetir("a", 2001), repetir("a", 2000)},
      {repetir("ñ", 2500), repetir("ñ", 2000)},
      {repetir("😀", 2001), repetir("😀", 2000)},
      // Cut first, the address would lose its ending and stay readable.
      {repetir("x", 1995) + " ana@correo.com", repetir("x", 1995) + " [cor"},
      // "[número]" counts as eight characters, whatever its bytes.
      {repetir("é", 1990) + " 12345678901234567890 fin", repetir("é", 1990) + " [número] "},
  });
}

// A text of any length is masked in one pass: what a backtracking pattern tried again from
// every position ("a.a.a.…@" took seconds at 160,000 characters) comes back at once, and an
// address or a number whose end lies far past the cut is still masked.
TEST(OcultarDatos, UnTextoLargoSeOcultaDeUnaPasada) {
  const std::string mega = repetir("a.", 512 * 1024);
  struct Caso {
    std::string nombre;
    std::string entrada;
    std::string esperado;
  };
  const std::vector<Caso> casos = {
      {"un mega de a. antes de una arroba", mega + "x@", mega.substr(0, 2000)},
      {"el mismo con un dominio", mega + "x@correo.com", "[correo]"},
      {"arrobas sin dominio", repetir("a@", 512 * 1024), repetir("a@", 1000)},
      {"arrobas y puntos", repetir("a@a.", 256 * 1024), repetir("a@a.", 500)},
      {"dominios sin final de letras", repetir("a@b.c1", 200000), repetir("a@b.c1", 333) + "a@"},
      {"un correo que cruza el corte con un mega detrás",
       repetir("x", 1995) + " ana@correo.com " + mega, repetir("x", 1995) + " [cor"},
      {"un usuario de un mega que cruza el corte", repetir("x", 1980) + " " + mega + "@x.com fin",
       repetir("x", 1980) + " [correo] fin"},
      {"un número de un mega", repetir("1 ", 512 * 1024), "[número] "},
      {"correos pegados", "a@x.com.b@y.com", "[correo][correo]"},
      {"una arroba tras otra", "a@@x.com b@x.com", "a@@x.com [correo]"},
  };
  for (const Caso& c : casos) {
    const auto antes = std::chrono::steady_clock::now();
    EXPECT_EQ(ocultar_datos(c.entrada), c.esperado) << c.nombre;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - antes);
    std::printf("%s (%zu bytes): %lld ms\n", c.nombre.c_str(), c.entrada.size(),
                static_cast<long long>(ms.count()));
  }
}

TEST(OcultarDatos, UtfOchoInvalidoSeReemplazaYNoSePierde) {
  revisar({
      {"a\xFF"
       "b",
       "a" + kFffd + "b"},
      {"\xC0\xAF", kFffd + kFffd},
      {"\xED\xA0\x80", kFffd + kFffd + kFffd},
      {"\xE2\x82", kFffd},
      {"\xE2\x82"
       "a",
       kFffd + "a"},
      {"\xF0\x9F\x98"
       "x",
       kFffd + "x"},
      {"\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
      {"ana@x.com\xFF", "[correo]" + kFffd},
      {"1234\xFF"
       "5678",
       "1234" + kFffd + "5678"},
      {"/home/ana\x80/x", "/home/[persona]/x"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {repetir("\xFF", 2001), repetir(kFffd, 2000)},
  });
}

}  // namespace
}  // namespace zelto
