// The embedded interface is served by exact path, byte for byte as the web build made it.
#include "config/configuracion.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zelto::config {
namespace {

// Reads the whole file in binary mode; a file that cannot be opened yields an empty string.
std::string leer(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Each regular file under the web build maps to "/" plus its generic relative path, as the
// generator names it. Matching the count against rutas_activos() also catches table entries with
// no file.
TEST(Activos, CadaArchivoDeLaConstruccionWebSeSirveIgual) {
  std::size_t vistos = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(ZELTO_DIST)) {
    if (!e.is_regular_file()) continue;
    std::string ruta = "/" + std::filesystem::relative(e.path(), ZELTO_DIST).generic_string();
    auto a = activo(ruta);
    ASSERT_TRUE(a) << ruta;
    EXPECT_EQ(a->bytes, leer(e.path())) << ruta;
    ++vistos;
  }
  EXPECT_EQ(vistos, rutas_activos().size());
}

// Only index.html is checked by name; the loop checks every .js and .css entry, and other
// extensions are left unchecked.
TEST(Activos, TiposDeContenido) {
  auto pagina = activo("/index.html");
  ASSERT_TRUE(pagina);
  EXPECT_EQ(pagina->tipo, "text/html; charset=utf-8");
  for (auto ruta : rutas_activos()) {
    auto a = activo(ruta);
    ASSERT_TRUE(a);
    if (ruta.ends_with(".js")) {
      EXPECT_EQ(a->tipo, "text/javascript; charset=utf-8") << ruta;
    }
    if (ruta.ends_with(".css")) {
      EXPECT_EQ(a->tipo, "text/css; charset=utf-8") << ruta;
    }
  }
}

// A missing slash, trailing slash, case change, query, "..", empty path, root and folder must all
// miss.
TEST(Activos, SoloLaRutaExacta) {
  for (const char* ruta : {"index.html", "/index.html/", "/INDEX.HTML", "/index.html?x=1",
                           "/../index.html", "", "/", "/assets/"})
    EXPECT_FALSE(activo(ruta)) << ruta;
}

TEST(Configuracion, PoliticaDeContenido) {
  const std::string& p = politica_contenido();
  // rfind with position 0 only matches at the start, so this checks a prefix.
  EXPECT_EQ(p.rfind("default-src 'self'; script-src 'self'; ", 0), 0u);
  EXPECT_NE(p.find("object-src 'none'; "), std::string::npos);
  EXPECT_NE(p.find("form-action 'none'; "), std::string::npos);
  EXPECT_EQ(p.find("unsafe-eval"), std::string::npos);
  // "; ;" would mean an empty directive slipped into the joined literal.
  EXPECT_EQ(p.find("; ;"), std::string::npos);
}

TEST(Configuracion, VentanaYPaquete) {
  const auto& v = ventana_principal();
  EXPECT_EQ(v.etiqueta, "main");
  EXPECT_EQ(v.titulo, "Velmar Zelto");
  EXPECT_EQ(v.ancho, 1240);
  EXPECT_EQ(v.alto, 820);
  EXPECT_EQ(v.ancho_minimo, 900);
  EXPECT_EQ(v.alto_minimo, 600);
  EXPECT_EQ(paquete().identificador, "com.trelix.velmarZelto");
  // Bytes 1 to 3 of a PNG signature spell "PNG".
  EXPECT_EQ(icono_ventana().substr(1, 3), "PNG");
}

// The version is written once, in the build; the configuration takes it from there and
// the page's package must say the same.
TEST(Configuracion, UnaSolaVersion) {
  EXPECT_EQ(paquete().version, ZELTO_VERSION_PROYECTO);
  // Parsing without exceptions turns a bad or missing file into a discarded value, which the
  // is_object check then reports.
  const auto web = nlohmann::json::parse(leer(ZELTO_PAQUETE_WEB), nullptr, false);
  ASSERT_TRUE(web.is_object()) << ZELTO_PAQUETE_WEB;
  // A missing "version" yields "", which fails the comparison.
  EXPECT_EQ(web.value("version", ""), ZELTO_VERSION_PROYECTO) << ZELTO_PAQUETE_WEB;
}

}  // namespace
}  // namespace zelto::config
