// Outside JSON is read as written, and never into a value nested past the limit.
#include "src/comun/json.h"

#include <gtest/gtest.h>

#include <string>

namespace zelto {
namespace {

std::string anidado(int niveles, const std::string& dentro = "") {
  return std::string(static_cast<std::size_t>(niveles), '[') + dentro +
         std::string(static_cast<std::size_t>(niveles), ']');
}

// How deep a value nests, counted without recursion.
int profundidad(const Json& v) {
  int n = 0;
  const Json* p = &v;
  while (p->is_array() && !p->empty()) {
    ++n;
    p = &p->back();
  }
  return n + (p->is_array() ? 1 : 0);
}

TEST(LeerJson, HastaElLimiteSeLeeEntero) {
  const struct {
    std::string texto;
    bool hondo;
  } casos[] = {
      {anidado(kProfundidadMaxima), false},
      {anidado(kProfundidadMaxima + 1), true},
      {anidado(100000), true},
      {R"({"a":")" + std::string(100000, '[') + R"("})", false},  // brackets inside text
      {R"({"a":"\")" + anidado(600) + R"("})", false},            // after an escaped quote
  };
  for (const auto& c : casos) {
    const JsonLeido r = leer_json(c.texto);
    EXPECT_EQ(r.demasiado_hondo, c.hondo) << c.texto.substr(0, 40);
    if (!c.hondo) {
      EXPECT_FALSE(r.valor.is_discarded()) << c.texto.substr(0, 40);
    }
  }
  EXPECT_EQ(profundidad(leer_json(anidado(kProfundidadMaxima)).valor), kProfundidadMaxima);
}

TEST(LeerJson, LoHondoSeDejaFueraYLoDemasQueda) {
  const std::string linea = R"({"id":7,"args":{"x":)" + anidado(100000, "1") + R"(},"cmd":"c"})";
  const JsonLeido r = leer_json(linea, 3);
  ASSERT_TRUE(r.demasiado_hondo);
  ASSERT_TRUE(r.valor.is_object());
  EXPECT_EQ(r.valor["id"], 7);
  EXPECT_EQ(r.valor["cmd"], "c");
  // What is kept can be copied and written out like any value.
  const Json copia = r.valor;
  EXPECT_EQ(copia.dump(), R"({"id":7,"args":{"x":[]},"cmd":"c"})");
}

TEST(LeerJson, LoQueNoEsJson) {
  for (const std::string texto : {"", "{", R"({"a":1,})", "[1]x", "nul"})
    EXPECT_TRUE(leer_json(texto).valor.is_discarded()) << texto;
  EXPECT_TRUE(leer_json("[" + anidado(100000)).demasiado_hondo);
}

}  // namespace
}  // namespace zelto
