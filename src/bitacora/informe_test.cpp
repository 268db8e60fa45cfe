// The diagnostic report: both files in order, line splitting, the last 300 lines and masking again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "src/bitacora/bitacora.h"
#include "src/bitacora/carpeta_prueba.h"

namespace zelto {
namespace {

using prueba::CarpetaPrueba;
using prueba::escribir;
using prueba::repetir;

// Numbered lines "<prefijo> <i>" from `desde` to `hasta`, each ended by `fin`.
std::string numeradas(const std::string& prefijo, int desde, int hasta,
                      const std::string& fin = "\n") {
  std::string s;
  for (int i = desde; i <= hasta; ++i) s += prefijo + " " + std::to_string(i) + fin;
  return s;
}

std::string informe(const std::optional<std::string>& anterior,
                    const std::optional<std::string>& actual) {
  CarpetaPrueba carpeta;
  if (anterior) escribir(carpeta / "bitacora.log.1", *anterior);
  if (actual) escribir(carpeta / "bitacora.log", *actual);
  return detail::informe_de(carpeta.ruta());
}

TEST(InformeDiagnostico, UneLasDosCopiasYPartePorLineas) {
  struct Caso {
    std::optional<std::string> anterior;  // nothing: the file is missing
    std::optional<std::string> actual;
    std::string esperado;
  };
  const std::string x = std::string(1, '\xFF');
  const std::vector<Caso> casos = {
      {std::nullopt, std::nullopt, ""},
      {"", "", ""},
      {std::nullopt, "", ""},
      {"vieja\n", std::nullopt, "vieja"},
      {"vieja\n", "nueva\n", "vieja\nnueva"},
      {std::nullopt, "uno\r\ndos\r\n", "uno\ndos"},
      {std::nullopt, "a\rb\n", "a\rb"},
      {std::nullopt, "sin fin", "sin fin"},
      {std::nullopt, "fin\r", "fin\r"},
      {std::nullopt, "\n\n", "\n"},
      // The two texts are joined with nothing between them.
      {"a", "b\n", "ab"},
      {"a\r", "\nb\n", "a\nb"},
      // A file that is not valid UTF-8 counts as empty, the other one still counts.
      {"vieja " + x + "\n", "nueva\n", "nueva"},
      {"vieja\n", "nueva " + x + "\n", "vieja"},
      // Every line is masked again, its seconds included.
      {std::nullopt, "1717171717 [arranque] versión 0.1.6\n", "[número] [arranque] versión 0.1.6"},
      {"1717171717 [a] ana@x.com\n", "1717171718 [b] /Users/ana/x\n",
       "[número] [a] [correo]\n[número] [b] /Users/[persona]/x"},
      // A line feed ends a line before masking, so it never joins two numbers.
      {std::nullopt, "1234\n5678\n", "1234\n5678"},
      {std::nullopt, repetir("ü", 4100) + "\ncorta\n", repetir("ü", 2000) + "\ncorta"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(informe(c.anterior, c.actual), c.esperado)
        << "anterior: " << c.anterior.value_or("<falta>")
        << " actual: " << c.actual.value_or("<falta>");
  }
}

TEST(InformeDiagnostico, GuardaLasUltimasTrescientasLineas) {
  EXPECT_EQ(informe(numeradas("vieja", 1, 250), numeradas("nueva", 1, 100)),
            numeradas("vieja", 51, 250) + numeradas("nueva", 1, 99) + "nueva 100");
  EXPECT_EQ(informe(std::nullopt, numeradas("linea", 1, 301, "\r\n")),
            numeradas("linea", 2, 300) + "linea 301");
  EXPECT_EQ(informe(numeradas("vieja", 1, 10), numeradas("nueva", 1, 300)),
            numeradas("nueva", 1, 299) + "nueva 300");
  EXPECT_EQ(informe(numeradas("vieja", 1, 5), numeradas("nueva", 1, 5)),
            numeradas("vieja", 1, 5) + numeradas("nueva", 1, 4) + "nueva 5");
}

TEST(InformeDiagnostico, LeeLoQueEscribeLaBitacora) {
  CarpetaPrueba carpeta;
  detail::anotar_en(carpeta.ruta(), "arranque", "versión 0.1.6");
  detail::anotar_en(carpeta.ruta(), "base", "uno\ndos");
  EXPECT_EQ(detail::informe_de(carpeta.ruta()),
            "[número] [arranque] versión 0.1.6\n[número] [base] uno dos");
}

}  // namespace
}  // namespace zelto
