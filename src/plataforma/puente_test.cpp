// Which addresses count as the app's own, which navigations pass, and how asset paths
// are cut from request addresses.
#include "src/plataforma/puente.h"

#include <gtest/gtest.h>

namespace zelto::plataforma {
namespace {

// One row gives an address and what es_pagina_propia and navegacion_permitida must each return for
// it.
struct CasoUri {
  const char* uri;
  bool propia;
  bool navegable;
};

TEST(Puente, SoloLasPaginasPropiasCuentanComoOrigenYNavegacion) {
  // The rows probe where the host must end (dot, port, longer name, missing slash), letter case,
  // other schemes, blob-wrapped origins and the exact about: forms.
  const CasoUri casos[] = {
      {"zelto://app/index.html", true, true},
      {"zelto://app/", true, true},
      {"zelto://app/assets/x.js?v=1#f", true, true},
      {"zelto://app", false, false},
      {"zelto://app.otro/index.html", false, false},
      {"zelto://appx/index.html", false, false},
      {"zelto://app:80/index.html", false, false},
      {"zelto://otra/index.html", false, false},
      {"ZELTO://app/index.html", false, false},
      {"zelto://APP/index.html", false, false},
      {"https://app/index.html", false, false},
      {"https://example.com/", false, false},
      {"http://localhost:1462/", false, false},
      {"file:///etc/passwd", false, false},
      {"data:text/html,<p>x</p>", false, false},
      {"javascript:alert(1)", false, false},
      {"blob:zelto://app/0f1e2d", false, true},
      {"blob:https://example.com/0f1e2d", false, false},
      {"blob:zelto://app.otro/0f1e2d", false, false},
      {"about:blank", false, true},
      {"about:srcdoc", false, true},
      {"about:blank#x", false, false},
      {"", false, false},
  };
  // Streaming c.uri into each expectation names the row that failed.
  for (const auto& c : casos) {
    EXPECT_EQ(es_pagina_propia(c.uri), c.propia) << c.uri;
    EXPECT_EQ(navegacion_permitida(c.uri), c.navegable) << c.uri;
  }
}

TEST(Puente, LaRutaDelActivoEsLaRutaExactaSinConsultaNiFragmento) {
  // An empty optional is expected where ruta_de_activo must refuse the address rather than return
  // a path.
  const std::pair<const char*, std::optional<std::string>> casos[] = {
      {"zelto://app/index.html", "/index.html"},
      {"zelto://app/assets/index-Byix8HA-.js", "/assets/index-Byix8HA-.js"},
      {"zelto://app/index.html?x=1", "/index.html"},
      {"zelto://app/index.html#arriba", "/index.html"},
      {"zelto://app/a.js#f?x", "/a.js"},
      {"zelto://app/", "/"},
      {"zelto://app/a%20b.js", "/a%20b.js"},
      {"zelto://app/../etc/passwd", "/../etc/passwd"},
      {"zelto://otra/index.html", std::nullopt},
      {"zelto://app", std::nullopt},
      {"zelto://app.otro/index.html", std::nullopt},
  };
  // The optional is compared as a whole, so a path returned for a refused address fails just as a
  // wrong path does.
  for (const auto& [uri, ruta] : casos) EXPECT_EQ(ruta_de_activo(uri), ruta) << uri;
}

// The page script fetches a long reply where the scheme serves it.
TEST(Puente, ElGuionTraeLasRespuestasLargasDeSuRuta) {
  const std::string ruta = std::string(kOrigenPropio) + std::string(kRutaRespuestaLarga);
  // Searches the script for that address in double quotes, matching its RUTA_LARGA literal, so
  // changing either constant without the script fails here.
  EXPECT_NE(std::string_view(kGuionPuente).find("\"" + ruta + "\""), std::string_view::npos);
  // A fetch for token "abc" reaches the scheme handler as "/__respuesta/abc", beginning with
  // kRutaRespuestaLarga.
  EXPECT_EQ(ruta_de_activo(ruta + "abc"), std::string(kRutaRespuestaLarga) + "abc");
}

}  // namespace
}  // namespace zelto::plataforma
