// Decoding the batch list: objects and positional arrays, and the reason for each refusal.
#include "base/sentencia_in.h"

#include <gtest/gtest.h>

namespace zelto {
namespace {

// Each accepted form: an extra key, `params` before `sql`, parameters of any JSON kind, and
// positional arrays of one or two elements.
TEST(SentenciaIn, FormasAceptadas) {
  struct Caso {
    const char* json;
    const char* sql;
    const char* params;
  };
  const std::vector<Caso> casos = {
      {R"({"sql":"SELECT 1"})", "SELECT 1", "[]"},
      {R"({"sql":"SELECT 1","extra":5})", "SELECT 1", "[]"},
      {R"({"params":[1,"a"],"sql":"SELECT ?1, ?2"})", "SELECT ?1, ?2", R"([1,"a"])"},
      {R"({"sql":"SELECT ?1","params":[null,{"b":1},[2]]})", "SELECT ?1", R"([null,{"b":1},[2]])"},
      {R"(["SELECT ?1",[7]])", "SELECT ?1", "[7]"},
      {R"(["SELECT 1"])", "SELECT 1", "[]"},
  };
  for (const auto& caso : casos) {
    auto r = decodificar_sentencia(Json::parse(caso.json));
    ASSERT_TRUE(r.ok()) << caso.json << ": " << r.error();
    EXPECT_EQ(r->sql, caso.sql);
    // The vector is wrapped in Json so it compares with the expected text; "[]" stands for absent
    // params.
    EXPECT_EQ(Json(r->params), Json::parse(caso.params)) << caso.json;
  }
}

// Reasons are compared whole, so any change to tipo_inesperado's wording or to these messages
// breaks a case.
TEST(SentenciaIn, RazonesDeRechazo) {
  struct Caso {
    const char* json;
    const char* razon;
  };
  // {"params":[]} fails on the missing `sql` although its params are valid, since `sql` is checked
  // first.
  const std::vector<Caso> casos = {
      {R"({"params":[]})", "missing field `sql`"},
      {R"({"sql":5})", "invalid type: integer `5`, expected a string"},
      {R"({"sql":null})", "invalid type: null, expected a string"},
      {R"({"sql":"SELECT 1","params":null})", "invalid type: null, expected a sequence"},
      {R"({"sql":"SELECT 1","params":{"a":1}})", "invalid type: map, expected a sequence"},
      {R"({"sql":"SELECT 1","params":"x"})", "invalid type: string \"x\", expected a sequence"},
      {R"([])", "invalid length 0, expected struct SentenciaIn with 2 elements"},
      {R"(["SELECT 1",[],3])", "invalid length 3, expected fewer elements in array"},
      {R"([5])", "invalid type: integer `5`, expected a string"},
      {R"(["SELECT 1",false])", "invalid type: boolean `false`, expected a sequence"},
      {R"(5)", "invalid type: integer `5`, expected struct SentenciaIn"},
      {R"(-1.5)", "invalid type: floating point `-1.5`, expected struct SentenciaIn"},
      {R"("SELECT 1")", "invalid type: string \"SELECT 1\", expected struct SentenciaIn"},
      {R"(null)", "invalid type: null, expected struct SentenciaIn"},
  };
  for (const auto& caso : casos) {
    auto r = decodificar_sentencia(Json::parse(caso.json));
    // ASSERT_FALSE stops the test at a case that unexpectedly decodes, before error() is read on a
    // success.
    ASSERT_FALSE(r.ok()) << caso.json;
    EXPECT_EQ(r.error(), caso.razon) << caso.json;
  }
}

// Checks that a whole batch decodes, that an empty array is a valid batch of none, and that one
// bad element fails the whole list.
TEST(SentenciaIn, ElLoteEnteroFallaConSuPrimerElementoMalo) {
  auto bien = decodificar_lote(Json::parse(R"([{"sql":"A"},["B",[1]]])"));
  ASSERT_TRUE(bien.ok());
  ASSERT_EQ(bien->size(), 2u);
  EXPECT_EQ((*bien)[1].sql, "B");
  EXPECT_TRUE(decodificar_lote(Json::parse("[]")).ok());

  // The second element fails first, so the third, {}, never reports its missing field; only the
  // earliest reason comes back.
  auto malo = decodificar_lote(Json::parse(R"([{"sql":"A"},{"sql":1},{}])"));
  ASSERT_FALSE(malo.ok());
  EXPECT_EQ(malo.error(), "invalid type: integer `1`, expected a string");
  // A batch that is not an array is refused as a whole with "expected a sequence", even an object
  // that would decode as one statement.
  EXPECT_EQ(decodificar_lote(Json::parse(R"("x")")).error(),
            "invalid type: string \"x\", expected a sequence");
  EXPECT_EQ(decodificar_lote(Json::parse(R"({"sql":"A"})")).error(),
            "invalid type: map, expected a sequence");
}

}  // namespace
}  // namespace zelto
