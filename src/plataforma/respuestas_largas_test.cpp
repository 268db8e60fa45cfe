// The long replies kept for the page: fetched whole part by part, the ones the page never
// began to fetch dropped past the bound, the ones it is fetching kept to their last part,
// and a new one refused when those alone pass the bound.
#include "src/plataforma/respuestas_largas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelto::plataforma {
namespace {

// Parts of four bytes and a bound of twenty: a reply of ten bytes is fetched in three.
constexpr std::size_t kParte = 4;
constexpr std::size_t kLimite = 20;

std::string cuerpo(char letra) { return std::string(10, letra); }

std::optional<std::string> parte(RespuestasLargas& r, const std::string& token, int n) {
  return r.parte(token + "/" + std::to_string(n));
}

// The rest of a reply from part `desde` on, or "(ya no está)" at the first part missing.
std::string resto(RespuestasLargas& r, const std::string& token, int desde) {
  std::string texto;
  for (int n = desde; n < 3; ++n) {
    auto p = parte(r, token, n);
    if (!p) return "(ya no está)";
    texto += *p;
  }
  return texto;
}

TEST(RespuestasLargas, SeTraePorPartesYSeSueltaConLaUltima) {
  RespuestasLargas r(kLimite, kParte);
  EXPECT_EQ(r.partes_de(10), 3u);
  auto token = r.guardar("abcdefghij");
  ASSERT_TRUE(token);
  EXPECT_EQ(token->size(), 32u);
  EXPECT_EQ(parte(r, *token, 3), std::nullopt);
  EXPECT_EQ(resto(r, *token, 0), "abcdefghij");
  EXPECT_EQ(parte(r, *token, 0), std::nullopt) << "nada queda tras la última parte";
  for (const char* mal : {"", "/0", "x/0", "/", "0"}) EXPECT_EQ(r.parte(mal), std::nullopt) << mal;
  EXPECT_EQ(r.parte(*token + "/"), std::nullopt);
  EXPECT_EQ(r.parte(*token + "/a"), std::nullopt);
}

// Two replies the page is fetching at once, together past the bound: both come whole.
TEST(RespuestasLargas, LasQueLaPaginaEstaTrayendoLleganEnteras) {
  RespuestasLargas r(kLimite - 5, kParte);  // fifteen: room for one reply and a half
  auto a = r.guardar(cuerpo('a'));
  ASSERT_TRUE(a);
  ASSERT_TRUE(parte(r, *a, 0));
  auto b = r.guardar(cuerpo('b'));
  ASSERT_TRUE(b) << "una sola en curso no pasa el límite";
  ASSERT_TRUE(parte(r, *b, 0));
  EXPECT_EQ(resto(r, *a, 1), "aaaaaa");
  EXPECT_EQ(resto(r, *b, 1), "bbbbbb");
}

// Past the bound the oldest reply never begun goes first, then the next; the one begun
// stays, and so does the newest.
TEST(RespuestasLargas, SoloSeDejanLasQueNuncaSeEmpezaron) {
  RespuestasLargas r(kLimite, kParte);
  auto empezada = r.guardar(cuerpo('e'));
  ASSERT_TRUE(parte(r, *empezada, 0));
  auto vieja = r.guardar(cuerpo('v'));
  ASSERT_TRUE(vieja);
  auto nueva = r.guardar(cuerpo('n'));  // thirty bytes: the old one never begun goes
  ASSERT_TRUE(nueva);
  EXPECT_EQ(resto(r, *vieja, 0), "(ya no está)");
  auto otra = r.guardar(cuerpo('o'));  // the newest but one goes, the begun one stays
  ASSERT_TRUE(otra);
  EXPECT_EQ(resto(r, *nueva, 0), "(ya no está)");
  EXPECT_EQ(resto(r, *empezada, 1), "eeeeee");
  EXPECT_EQ(resto(r, *otra, 0), "oooooooooo");
}

// While the replies being fetched alone pass the bound, a new one is refused and none of
// theirs dropped; once they are fetched, replies are kept again.
TEST(RespuestasLargas, UnaNuevaSeRechazaCuandoLasEnCursoPasanElLimite) {
  RespuestasLargas r(kLimite - 5, kParte);
  std::vector<std::string> en_curso;
  for (char letra : {'a', 'b'}) {
    auto t = r.guardar(cuerpo(letra));
    ASSERT_TRUE(t);
    ASSERT_TRUE(parte(r, *t, 0));
    en_curso.push_back(*t);
  }
  EXPECT_EQ(r.guardar(cuerpo('c')), std::nullopt);
  EXPECT_EQ(resto(r, en_curso[0], 1), "aaaaaa");
  EXPECT_EQ(resto(r, en_curso[1], 1), "bbbbbb");
  auto d = r.guardar(cuerpo('d'));
  ASSERT_TRUE(d);
  EXPECT_EQ(resto(r, *d, 0), "dddddddddd");
}

}  // namespace
}  // namespace zelto::plataforma
