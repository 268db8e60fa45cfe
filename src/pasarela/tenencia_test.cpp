// One program holds the books at a time: a second test host on the same data folder is
// refused, before it opens anything, for as long as the first lives (its books erased
// meanwhile included), and admitted once the first is killed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "src/pasarela/anfitrion_de_prueba.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;
using prueba::Anfitrion;

class Tenencia : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string plantilla = (fs::temp_directory_path() / "zelto-tenencia.XXXXXX").string();
    ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
    raiz = plantilla;
    for (const char* c : {"datos", "casa", "tmp"}) fs::create_directories(raiz / c);
  }
  void TearDown() override { fs::remove_all(raiz); }
  Entorno entorno() const {
    return Entorno{{"HOME", (raiz / "casa").string()},
                   {"PATH", "/usr/bin:/bin"},
                   {"TMPDIR", (raiz / "tmp").string()}};
  }
  const std::vector<std::string> opciones{"--llavero", "memoria"};
  static Json escribir(Anfitrion& a, const std::string& id) {
    return a.llamar(
        "zelto_ejecutar",
        {{"lote",
          Json::array({Json{{"sql", "INSERT INTO zelto_clientes (id, nombre) VALUES (?1, ?2)"},
                            {"params", Json::array({id, "Cliente"})}}})}});
  }
  fs::path raiz;
};

TEST_F(Tenencia, UnSegundoAnfitrionEsperaAQueElPrimeroMuera) {
  std::optional<Anfitrion> primero;
  primero.emplace(raiz / "datos", entorno(), opciones);
  ASSERT_EQ(primero->llamar("zelto_abrir_base")["ok"]["ok"], true);
  ASSERT_TRUE(escribir(*primero, "cli-antes").contains("ok"));

  Anfitrion segundo(raiz / "datos", entorno(), opciones);
  const Json rechazo =
      Json::parse(R"({"ok": {"ok": false, "version": 0, "nueva": false, "error": "base_en_uso"}})");
  EXPECT_EQ(segundo.llamar("zelto_abrir_base"), rechazo);
  // It opened nothing: asking again finds no books, and the first goes on writing.
  EXPECT_EQ(segundo.llamar("zelto_abrir_base"), rechazo);
  const Json lectura{{"sql", "SELECT 1"}, {"params", Json::array()}};
  EXPECT_EQ(segundo.llamar("zelto_consultar", lectura),
            Json::parse(R"({"error": "base_no_abierta"})"));
  EXPECT_TRUE(escribir(*primero, "cli-durante").contains("ok"));

  // Erasing the books keeps the hold: new books in the same folder are still the first's.
  ASSERT_TRUE(primero->llamar("zelto_borrar_todo", {{"confirmacion", "BORRAR"}}).contains("ok"));
  EXPECT_EQ(segundo.llamar("zelto_abrir_base"), rechazo);
  ASSERT_EQ(primero->llamar("zelto_abrir_base")["ok"]["ok"], true);
  EXPECT_TRUE(escribir(*primero, "cli-despues").contains("ok"));

  // Killed (the harness kills the whole tree with SIGKILL): the system frees the hold.
  primero.reset();
  const Json admitido = segundo.llamar("zelto_abrir_base");
  ASSERT_TRUE(admitido.contains("ok")) << admitido.dump();
  // Past the hold, the books open only under their key, which lived in the first's memory.
  EXPECT_NE(admitido["ok"]["error"], "base_en_uso") << admitido.dump();
  EXPECT_EQ(admitido["ok"]["error"], "llavero") << admitido.dump();
}

}  // namespace
}  // namespace zelto
