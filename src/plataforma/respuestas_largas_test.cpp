// The long replies kept for the page: fetched whole part by part, the ones the page never
// began to fetch dropped past the bound, the ones it is fetching kept to their last part,
// a new one refused when those and it pass the bound, and the ones a page left forgotten
// when it loads again or after a minute without a part asked.
#include "src/plataforma/respuestas_largas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelto::plataforma {
namespace {

using namespace std::chrono_literals;

// Parts of four bytes and a bound of twenty: a reply of ten bytes is fetched in three.
constexpr std::size_t kParte = 4;
constexpr std::size_t kLimite = 20;

std::string cuerpo(char letra, std::size_t largo = 10) { return std::string(largo, letra); }

std::optional<std::string> parte(RespuestasLargas& r, const std::string& token, int n) {
  return r.parte(token + "/" + std::to_string(n));
}

// The rest of a reply of ten bytes from part `desde` on, or "(ya no está)" at the first
// part missing.
std::string resto(RespuestasLargas& r, const std::string& token, int desde) {
  std::string texto;
  for (int n = desde; n < 3; ++n) {
    auto p = parte(r, token, n);
    if (!p) return "(ya no está)";
    texto += *p;
  }
  return texto;
}

std::optional<std::string> guardar(RespuestasLargas& r, std::string c) {
  return r.guardar(std::move(c), r.pagina());
}

TEST(RespuestasLargas, SeTraePorPartesYSeSueltaConLaUltima) {
  RespuestasLargas r(kLimite, kParte);
  EXPECT_EQ(r.partes_de(10), 3u);
  auto token = guardar(r, "abcdefghij");
  ASSERT_TRUE(token);
  EXPECT_EQ(token->size(), 32u);
  EXPECT_EQ(parte(r, *token, 3), std::nullopt);
  EXPECT_EQ(resto(r, *token, 0), "abcdefghij");
  EXPECT_EQ(parte(r, *token, 0), std::nullopt) << "nada queda tras la última parte";
  for (const char* mal : {"", "/0", "x/0", "/", "0"}) EXPECT_EQ(r.parte(mal), std::nullopt) << mal;
  EXPECT_EQ(r.parte(*token + "/"), std::nullopt);
  EXPECT_EQ(r.parte(*token + "/a"), std::nullopt);
}

// Two replies the page is fetching at once, together as large as the bound: both come
// whole.
TEST(RespuestasLargas, LasQueLaPaginaEstaTrayendoLleganEnteras) {
  RespuestasLargas r(kLimite, kParte);
  auto a = guardar(r, cuerpo('a'));
  ASSERT_TRUE(a);
  ASSERT_TRUE(parte(r, *a, 0));
  auto b = guardar(r, cuerpo('b'));
  ASSERT_TRUE(b) << "las dos juntas llegan justo al límite";
  ASSERT_TRUE(parte(r, *b, 0));
  EXPECT_EQ(resto(r, *a, 1), "aaaaaa");
  EXPECT_EQ(resto(r, *b, 1), "bbbbbb");
}

// Past the bound the oldest reply never begun goes first, then the next; the one begun
// stays, and so does the newest.
TEST(RespuestasLargas, SoloSeDejanLasQueNuncaSeEmpezaron) {
  RespuestasLargas r(kLimite, kParte);
  auto empezada = guardar(r, cuerpo('e'));
  ASSERT_TRUE(parte(r, *empezada, 0));
  auto vieja = guardar(r, cuerpo('v'));
  ASSERT_TRUE(vieja);
  auto nueva = guardar(r, cuerpo('n'));  // thirty bytes: the old one never begun goes
  ASSERT_TRUE(nueva);
  EXPECT_EQ(resto(r, *vieja, 0), "(ya no está)");
  auto otra = guardar(r, cuerpo('o'));  // the newest but one goes, the begun one stays
  ASSERT_TRUE(otra);
  EXPECT_EQ(resto(r, *nueva, 0), "(ya no está)");
  EXPECT_EQ(resto(r, *empezada, 1), "eeeeee");
  EXPECT_EQ(resto(r, *otra, 0), "oooooooooo");
}

// The new reply counts against the bound with the ones being fetched: when together they
// pass it, the new one is refused and none of theirs dropped. Replies never begun give way
// to it.
TEST(RespuestasLargas, LaNuevaCuentaConLasEnCursoContraElLimite) {
  struct Caso {
    std::vector<std::size_t> empezadas, sin_empezar;
    std::size_t nueva;
    bool guardada;
  };
  const Caso casos[] = {
      {{}, {}, 20, true},        // exactly the bound
      {{}, {}, 21, false},       // alone past it
      {{10}, {}, 10, true},      // with the one being fetched, exactly the bound
      {{10}, {}, 11, false},     // with it, one byte past
      {{10, 10}, {}, 1, false},  // those being fetched fill it
      {{}, {10, 10}, 20, true},  // the ones never begun give way
      {{10}, {10}, 10, true},    // the one never begun gives way, the other stays
      {{10}, {10}, 11, false},   // refused: nothing is dropped for it
  };
  for (const auto& c : casos) {
    const std::string que = std::to_string(c.empezadas.size()) + " en curso, " +
                            std::to_string(c.sin_empezar.size()) + " sin empezar, nueva de " +
                            std::to_string(c.nueva);
    RespuestasLargas r(kLimite, kParte);
    std::vector<std::string> en_curso;
    for (std::size_t largo : c.empezadas) {
      auto t = guardar(r, cuerpo('e', largo));
      ASSERT_TRUE(t) << que;
      ASSERT_TRUE(parte(r, *t, 0)) << que;
      en_curso.push_back(*t);
    }
    std::vector<std::string> sin_empezar;
    for (std::size_t largo : c.sin_empezar) sin_empezar.push_back(*guardar(r, cuerpo('s', largo)));
    auto nueva = guardar(r, cuerpo('n', c.nueva));
    EXPECT_EQ(nueva.has_value(), c.guardada) << que;
    for (const auto& t : en_curso) EXPECT_EQ(resto(r, t, 1), "eeeeee") << que;
    if (!c.guardada) {
      for (const auto& t : sin_empezar) EXPECT_EQ(resto(r, t, 0), "ssssssssss") << que;
    } else {
      EXPECT_EQ(parte(r, *nueva, 0), cuerpo('n', 4)) << que;
    }
  }
}

// A reload leaves the old page's replies behind, the half-fetched ones too: they are
// forgotten, the whole bound is free again, and a reply worked out for the old page after
// the reload is not kept.
TEST(RespuestasLargas, LasDeUnaPaginaQueSeCargoDeNuevoSeOlvidan) {
  RespuestasLargas r(kLimite, kParte);
  const auto vieja_pagina = r.pagina();
  auto empezada = guardar(r, cuerpo('e'));
  ASSERT_TRUE(parte(r, *empezada, 0));
  auto sin_empezar = guardar(r, cuerpo('s'));
  ASSERT_TRUE(sin_empezar);
  r.nueva_pagina();
  EXPECT_NE(r.pagina(), vieja_pagina);
  EXPECT_EQ(resto(r, *empezada, 1), "(ya no está)");
  EXPECT_EQ(resto(r, *sin_empezar, 0), "(ya no está)");
  EXPECT_EQ(r.guardar(cuerpo('t'), vieja_pagina), std::nullopt);
  auto nueva = guardar(r, cuerpo('n', kLimite));
  ASSERT_TRUE(nueva) << "lo que dejó la página ya no cuenta contra el límite";
  EXPECT_EQ(parte(r, *nueva, 0), "nnnn");
}

// A reply no part of which was asked for a minute is forgotten, begun or not; asking a
// part keeps it a minute more. Replies the page left mid-fetch past the bound then no
// longer refuse every new one.
TEST(RespuestasLargas, UnaQueNadieTraePorUnMinutoSeOlvida) {
  std::chrono::steady_clock::time_point ahora{};
  RespuestasLargas r(kLimite + 5, kParte, [&] { return ahora; });
  auto dejada = guardar(r, cuerpo('d'));
  ASSERT_TRUE(parte(r, *dejada, 0));
  auto trayendose = guardar(r, cuerpo('t'));
  ASSERT_TRUE(parte(r, *trayendose, 0));
  auto nunca = guardar(r, cuerpo('x', 5));
  ASSERT_TRUE(nunca);
  EXPECT_EQ(guardar(r, cuerpo('n')), std::nullopt) << "con las dos en curso no cabe";

  ahora += 59s;
  ASSERT_TRUE(parte(r, *trayendose, 1));
  ahora += 1s;
  r.olvidar_inactivas();
  EXPECT_EQ(resto(r, *dejada, 1), "(ya no está)");
  EXPECT_EQ(r.parte(*nunca + "/0"), std::nullopt);
  auto nueva = guardar(r, cuerpo('n'));
  ASSERT_TRUE(nueva) << "la que la página dejó ya no cuenta";
  ahora += 58s;
  EXPECT_EQ(parte(r, *trayendose, 2), "tt");
  EXPECT_EQ(resto(r, *nueva, 0), "nnnnnnnnnn");
}

}  // namespace
}  // namespace zelto::plataforma
