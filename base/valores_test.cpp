// The value mapping both ways, through the real engine: JSON parameters as the engine
// stores them, and column values as the interface receives them.
#include "base/valores.h"

#include <gtest/gtest.h>

#include "base/pasarela.h"
#include "base/pruebas/libros.h"

namespace zelto {
namespace {

using prueba::Carpeta;

TEST(Valores, ParametrosJsonComoValoresSql) {
  struct Caso {
    const char* json;
    const char* tipo;   // typeof() of the bound value
    const char* texto;  // quote() of the bound value
  };
  const std::vector<Caso> casos = {
      {"null", "null", "NULL"},
      {"true", "integer", "1"},
      {"false", "integer", "0"},
      {"12", "integer", "12"},
      {"-3", "integer", "-3"},
      {"1.5", "real", "1.5"},
      {"1e2", "real", "100.0"},
      {"9223372036854775807", "integer", "9223372036854775807"},
      {"-9223372036854775808", "integer", "-9223372036854775808"},
      {"9223372036854775808", "real", "9.22337203685477581e+18"},
      {"18446744073709551615", "real", "1.844674407370955162e+19"},
      {"\"a\"", "text", "'a'"},
      {"\"ñandú ✓\"", "text", "'ñandú ✓'"},
      {"[1,2]", "text", "'[1,2]'"},
      {"{\"b\":1,\"a\":2}", "text", "'{\"a\":2,\"b\":1}'"},
      {"{\"z\":[{\"y\":1,\"x\":\"\\n\"}],\"é\":null,\"a\":true}", "text",
       "'{\"a\":true,\"z\":[{\"x\":\"\\n\",\"y\":1}],\"é\":null}'"},
  };
  Carpeta c;
  auto base = prueba::abrir(c / "zelto.db");
  for (const auto& caso : casos) {
    auto r = ejecutar_consulta(*base, "SELECT typeof(?1) AS t, quote(?1) AS q",
                               {Json::parse(caso.json)});
    ASSERT_TRUE(r.ok()) << caso.json << ": " << r.error();
    EXPECT_EQ((*r)[0]["t"], caso.tipo) << caso.json;
    EXPECT_EQ((*r)[0]["q"], caso.texto) << caso.json;
  }
}

TEST(Valores, ElMayorEnteroSinSignoSeGuardaComoElRealMasCercano) {
  EXPECT_EQ(std::get<double>(valor_sql(Json::parse("18446744073709551615"))),
            18446744073709551616.0);
  EXPECT_EQ(std::get<std::int64_t>(valor_sql(Json::parse("9223372036854775807"))),
            9223372036854775807);
}

TEST(Valores, ColumnasComoJson) {
  struct Caso {
    const char* expresion;
    const char* json;
  };
  const std::vector<Caso> casos = {
      {"NULL", "null"},
      {"42", "42"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"2.5", "2.5"},
      {"9e999", "null"},  // infinite
      {"-9e999", "null"},
      {"'texto'", "\"texto\""},
      {"x'00ff'", "null"},  // a blob never reaches the interface as bytes
      {"zeroblob(4)", "null"},
      // Invalid UTF-8: one U+FFFD per maximal invalid subsequence.
      {"CAST(x'61ff62' AS TEXT)", "\"a\uFFFDb\""},
      {"CAST(x'61e282' AS TEXT)", "\"a\uFFFD\""},
      {"CAST(x'e282e282ac' AS TEXT)", "\"\uFFFD€\""},
      {"CAST(x'c0af' AS TEXT)", "\"\uFFFD\uFFFD\""},
      {"CAST(x'eda080' AS TEXT)", "\"\uFFFD\uFFFD\uFFFD\""},
      {"CAST(x'f4908080' AS TEXT)", "\"\uFFFD\uFFFD\uFFFD\uFFFD\""},
  };
  Carpeta c;
  auto base = prueba::abrir(c / "zelto.db");
  for (const auto& caso : casos) {
    auto r = ejecutar_consulta(*base, std::string("SELECT ") + caso.expresion + " AS v", {});
    ASSERT_TRUE(r.ok()) << caso.expresion << ": " << r.error();
    EXPECT_EQ((*r)[0]["v"], Json::parse(caso.json)) << caso.expresion;
  }
}

}  // namespace
}  // namespace zelto
