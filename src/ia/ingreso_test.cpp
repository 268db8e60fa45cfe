// Reading a sign-in's address from its output, and the checks of a code made before
// any sign-in is looked at.
#include "src/ia/ingreso.h"

#include <gtest/gtest.h>

#include <deque>

namespace zelto::ia {
namespace {

TEST(EnlaceDeLinea, LaPrimeraDireccionSinSuPuntuacionFinal) {
  struct Caso {
    std::string linea;
    std::optional<std::string> url;
  } casos[] = {
      {"Abrí https://claude.ai/oauth/authorize?code=true&x=1 en el navegador",
       "https://claude.ai/oauth/authorize?code=true&x=1"},
      {"(https://auth.openai.com/x).", "https://auth.openai.com/x"},
      {"Visit https://a.example/b/c),.,", "https://a.example/b/c"},
      {"https://a.example/wiki/X_(y)",
       "https://a.example/wiki/X_(y"},  // a ")" at the end goes, even its own
      {"https://a.example/b/.", "https://a.example/b/"},
      {"dos: https://uno.example y https://dos.example", "https://uno.example"},
      {"hasta el espacio raro https://a.example/x\u00A0después", "https://a.example/x"},
      {"HTTPS://a.example/x", std::nullopt},
      {"http://a.example/x", std::nullopt},
      {"https://", std::nullopt},
      {"nada aquí", std::nullopt},
  };
  for (const auto& c : casos) EXPECT_EQ(enlace_de_linea(c.linea), c.url) << c.linea;
}

// An output stream given in pieces, as a pipe would deliver it.
class TuboFijo final : public LectorTubo {
 public:
  explicit TuboFijo(std::deque<std::string> trozos) : trozos_(std::move(trozos)) {}
  std::ptrdiff_t leer(char* destino, std::size_t maximo) override {
    if (trozos_.empty()) return 0;
    std::string& t = trozos_.front();
    const std::size_t n = std::min(maximo, t.size());
    t.copy(destino, n);
    t.erase(0, n);
    if (t.empty()) trozos_.pop_front();
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::deque<std::string> trozos_;
};

std::string leido(std::deque<std::string> trozos) {
  auto enlace = std::make_shared<Enlace>();
  lector_enlace_ingreso(enlace, std::make_unique<TuboFijo>(std::move(trozos)));
  return enlace->texto;
}

TEST(LectorEnlace, PrimeraDireccionDeCualquierLinea) {
  EXPECT_EQ(leido({"Opening browser...\r\nGo to https://claude.ai/oau",
                   "th?x=1\r\nthen https://otro.example\n"}),
            "https://claude.ai/oauth?x=1");
  EXPECT_EQ(leido({"sin salto al final https://a.example/fin"}), "https://a.example/fin");
  // A line that is not UTF-8 ends the reading: what follows is never looked at.
  EXPECT_EQ(leido({"basura \xFF\n", "https://a.example/tarde\n"}), "");
  // An endless line is kept only in part, and the address sought there.
  EXPECT_EQ(leido({"https://a.example/" + std::string(200000, 'x') + "\n", "https://b.example\n"})
                .substr(0, 20),
            "https://a.example/xx");
  EXPECT_EQ(leido({std::string(200000, 'x') + " https://a.example\n", "https://b.example\n"}),
            "https://b.example");
}

TEST(LectorEnlace, NoPisaLaDireccionDeOtroLectorNiUnCandadoRoto) {
  auto enlace = std::make_shared<Enlace>();
  enlace->texto = "https://primera.example";
  lector_enlace_ingreso(
      enlace, std::make_unique<TuboFijo>(std::deque<std::string>{"https://segunda.example\n"}));
  EXPECT_EQ(enlace->texto, "https://primera.example");

  auto roto = std::make_shared<Enlace>();
  romper_enlace_para_pruebas(*roto);
  lector_enlace_ingreso(roto,
                        std::make_unique<TuboFijo>(std::deque<std::string>{"https://a.example\n"}));
  EXPECT_EQ(roto->texto, "");
}

std::string repetir(std::string_view pieza, int veces) {
  std::string s;
  for (int i = 0; i < veces; ++i) s += pieza;
  return s;
}

TEST(Codigo, SeRevisaAntesQueCualquierIngreso) {
  struct Caso {
    std::string codigo;
    std::string error;
  } casos[] = {
      {"   ", "Ese código no parece correcto"},
      {"", "Ese código no parece correcto"},
      {"ab\ncd", "Ese código no parece correcto"},
      {std::string(401, 'x'), "Ese código no parece correcto"},
      {repetir("ñ", 201), "Ese código no parece correcto"},  // 402 bytes, 201 characters
      {" \t" + std::string(400, 'x') + "\r\n ",
       "No hay un inicio de sesión abierto"},  // 400 after trimming
      {repetir("ñ", 200), "No hay un inicio de sesión abierto"},
      {"abc\rdef", "No hay un inicio de sesión abierto"},  // a carriage return inside is no reason
  };
  for (const auto& c : casos) {
    const Hecho h = entregar_codigo(c.codigo);
    ASSERT_FALSE(h) << c.codigo.size();
    EXPECT_EQ(h.error(), c.error) << c.codigo.size();
  }
  EXPECT_FALSE(consultar_ingreso().activo);
  cancelar_ingreso();  // with nothing to cancel
}

TEST(Codigo, ConElCandadoRotoElCodigoSeRevisaIgualPrimero) {
  romper_sesion_ingreso_para_pruebas();
  EXPECT_EQ(entregar_codigo(" ").error(), "Ese código no parece correcto");
  EXPECT_EQ(entregar_codigo("1234").error(), "candado");
  // The poll still answers, and cancelling still does nothing harmful.
  const EstadoIngreso e = consultar_ingreso();
  EXPECT_FALSE(e.activo || e.terminado || e.exito || e.pide_codigo);
  cancelar_ingreso();
}

}  // namespace
}  // namespace zelto::ia
