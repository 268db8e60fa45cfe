// The value mapping both ways, through the real engine: JSON parameters as the engine
// stores them, and column values as the interface receives them.
#include "base/valores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

// The reply is written two ways: as a value tree and then as text (the form native callers
// read), and as text straight from the statement (what the page receives). Both must give
// the same bytes for every kind of value, every escape and every repair of bad text.
TEST(Valores, ElEscritorDirectoDaLosMismosBytesQueElValor) {
  std::string todos_los_bytes = "char(";
  for (int b = 1; b < 128; ++b) todos_los_bytes += std::to_string(b) + (b < 127 ? "," : ")");
  struct Caso {
    std::string sql;
    std::vector<Json> params;
  };
  // Every kind of byte at every place within a word, between runs of plain bytes, as the
  // writer skips those runs a word at a time.
  std::string a_cada_paso;
  const char* especiales[] = {"\"", "\\", "\n", "\x01", "\x1f", "\x7f", " ", "é", "€", "😀"};
  for (int largo = 0; largo < 20; ++largo)
    for (const char* e : especiales) a_cada_paso += std::string(largo, 'a') + e;
  const std::vector<Caso> casos = {
      {"SELECT NULL AS v, x'00ff' AS b, zeroblob(0) AS z", {}},
      {"SELECT 0 AS a, -1 AS b, 9223372036854775807 AS c, -9223372036854775808 AS d", {}},
      {"SELECT 0.0 AS a, -0.0 AS b, 0.1 AS c, 1.0 AS d, -2.5 AS e, 1e15 AS f, 1e16 AS g, "
       "1e300 AS h, 5e-324 AS i, 2.2250738585072014e-308 AS j, 1.0 / 3 AS k, 123456.789 AS l, "
       "9007199254740993.0 AS m, 1e21 AS n, 1e-7 AS o",
       {}},
      {"SELECT 9e999 AS inf, -9e999 AS menos_inf, 9e999 - 9e999 AS nan, ?1 AS p, ?2 AS q, ?3 AS r",
       {Json(INFINITY), Json(-INFINITY), Json(NAN)}},
      {"SELECT " + todos_los_bytes + " AS t, 'a' || char(0) || 'b' AS nul", {}},
      {"SELECT '\"\\/' AS t, '\x7f' AS del, 'ñandú € 😀 \u2028' AS u", {}},
      {"SELECT CAST(x'61ff62' AS TEXT) AS a, CAST(x'61e282' AS TEXT) AS b, "
       "CAST(x'e282e282ac' AS TEXT) AS c, CAST(x'c0af' AS TEXT) AS d, CAST(x'eda080' AS TEXT) AS "
       "e, "
       "CAST(x'f4908080' AS TEXT) AS f, CAST(x'0aff22' AS TEXT) AS g, "
       "CAST(x'c3a922ff0ae282ac5cf09f9880c3' AS TEXT) AS h",
       {}},
      {"SELECT 1 AS \"a\"\"b\", 2 AS \"c\\d\", 3 AS \"\n\t\x01\", 4 AS \"É\", 5 AS \"x\xff\", "
       "6 AS id, 7 AS id",
       {}},
      {"SELECT ?1 AS texto, ?2 AS entero, ?3 AS real, ?4 AS nada, ?5 AS lista",
       {Json("comilla \" y barra \\"), Json(-42), Json(0.5), Json(nullptr),
        Json::parse(R"({"b":[1,"x"],"a":null})")}},
      {"WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 5) "
       "SELECT v AS n, CASE WHEN v % 2 THEN 'impar' END AS t, v * 0.5 AS r FROM n",
       {}},
      {"SELECT 1 AS n WHERE 0", {}},
      {"SELECT ?1 AS t, CAST(?1 || x'ff' || ?1 AS TEXT) AS mala", {Json(a_cada_paso)}},
  };
  Carpeta c;
  auto base = prueba::abrir(c / "zelto.db");
  for (const auto& caso : casos) {
    auto arbol = ejecutar_consulta(*base, caso.sql, caso.params);
    auto texto = ejecutar_consulta_texto(*base, caso.sql, caso.params);
    ASSERT_TRUE(arbol.ok()) << caso.sql << ": " << arbol.error();
    ASSERT_TRUE(texto.ok()) << caso.sql << ": " << texto.error();
    EXPECT_EQ(*texto, arbol->dump(-1, ' ', false, Json::error_handler_t::replace)) << caso.sql;
  }
  // And a failing read fails the same way through both.
  for (const char* sql : {"PRAGMA user_version", "DELETE FROM zelto_ajustes", "SELEC 1",
                          "SELECT 1; SELECT 2", "SELECT ?1, ?2"}) {
    auto arbol = ejecutar_consulta(*base, sql, {1});
    auto texto = ejecutar_consulta_texto(*base, sql, {1});
    ASSERT_FALSE(arbol.ok()) << sql;
    ASSERT_FALSE(texto.ok()) << sql;
    EXPECT_EQ(texto.error(), arbol.error()) << sql;
  }
}

}  // namespace
}  // namespace zelto
