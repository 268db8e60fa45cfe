// Reading the agents' own status and version reports.
#include "src/ia/estado_programa.h"

#include <gtest/gtest.h>

namespace zelto::ia {
namespace {

TEST(LeerSesion, SoloUnObjetoConLoggedInBooleano) {
  // Trimming removes the leading newlines and the trailing no-break space; a string, number or
  // null value, an array around the object, and text or a second object after it all give no
  // verdict.
  struct Caso {
    std::string salida;
    Sesion sesion;
  } casos[] = {
      {R"({"loggedIn":true,"authMethod":"claude.ai"})", Sesion::iniciada},
      {"\n\n  {\"loggedIn\": false}\n\u00A0", Sesion::sin_iniciar},
      {R"({"loggedIn":"true"})", Sesion::sin_veredicto},
      {R"({"loggedIn":1})", Sesion::sin_veredicto},
      {R"({"loggedIn":null})", Sesion::sin_veredicto},
      {R"([{"loggedIn":true}])", Sesion::sin_veredicto},
      {R"({"loggedIn":true} y más)", Sesion::sin_veredicto},
      {R"({"loggedIn":true}{"loggedIn":true})", Sesion::sin_veredicto},
      {R"({"otro":true})", Sesion::sin_veredicto},
      {"", Sesion::sin_veredicto},
      {"Invalid API key", Sesion::sin_veredicto},
      {std::string(100000, '[') + std::string(100000, ']'),
       Sesion::sin_veredicto},  // nesting never overflows
  };
  for (const auto& c : casos)
    EXPECT_EQ(leer_sesion_iniciada(c.salida), c.sesion) << c.salida.substr(0, 60);
}

TEST(PrimeraLinea, RecortadaYDeSesentaCaracteres) {
  // Forty 'a' then forty 'b', so the 60-character cut keeps all the 'a' and twenty 'b'.
  const std::string ochenta = std::string(40, 'a') + std::string(40, 'b');
  // A carriage return and surrounding spaces are dropped; output that starts with a line feed
  // gives an empty version even when text follows.
  struct Caso {
    std::string salida, version;
  } casos[] = {
      {"2.1.3 (Claude Code)\nmás\n", "2.1.3 (Claude Code)"},
      {"  codex-cli 0.128.0 \r\nx", "codex-cli 0.128.0"},
      {"\n2.0.0", ""},
      {"", ""},
      {"sin salto", "sin salto"},
      {ochenta, ochenta.substr(0, 60)},
      {"ññññññññññññññññññññññññññññññññññññññññññññññññññññññññññññññññññññññ",
       "ññññññññññññññññññññññññññññññññññññññññññññññññññññññññññññ"},
  };
  for (const auto& c : casos) EXPECT_EQ(primera_linea(c.salida), c.version) << c.salida;
}

}  // namespace
}  // namespace zelto::ia
