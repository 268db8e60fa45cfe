// Erasing the books through the test host while the page goes on saving: every batch sent
// after the erase is either refused or in the books opened after it, never answered as
// kept and then gone with the old ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "src/pasarela/anfitrion_de_prueba.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using prueba::Anfitrion;

// Rounds of an erase that waits, with batches sent after it, then an open and more
// batches. The erase waits for an open still running, as at the page's start: that open
// holds the turn while it waits for the writer, which a batch that never ends holds
// until its limit stops it. The batches sent after the erase run meanwhile, on as many
// workers as a large machine has.
constexpr int kRondas = 3;
constexpr int kLotes = 5;
constexpr char kLimiteLote[] = "1000";
const Json kLoteSinFin{
    {"lote",
     Json::array({Json{{"sql",
                        "INSERT INTO zelto_ajustes (clave, valor) WITH RECURSIVE c(x) AS (SELECT 1 "
                        "UNION ALL SELECT x + 1 FROM c) SELECT 'sin-fin-' || x, 'v' FROM c"},
                       {"params", Json::array()}}})}};

class Borrado : public ::testing::Test {
 protected:
  Entorno entorno() const { return carpeta.entorno(); }
  static Json lote(const std::string& id) {
    return Json{{"lote", Json::array({Json{
                             {"sql", "INSERT INTO zelto_clientes (id, nombre) VALUES (?1, ?2)"},
                             {"params", Json::array({id, "Cliente"})}}})}};
  }
  prueba::CarpetaDeAnfitrion carpeta{"zelto-borrado"};
  const fs::path& raiz = carpeta.raiz;
};

TEST_F(Borrado, LoEnviadoTrasUnBorradoSeRechazaOQuedaEnLosLibrosNuevos) {
  Anfitrion anfitrion(raiz / "datos", entorno(),
                      {"--llavero", "memoria", "--hilos", "12", "--limite-lote", kLimiteLote});
  ASSERT_EQ(anfitrion.llamar("zelto_abrir_base")["ok"]["ok"], true);
  for (int ronda = 0; ronda < kRondas; ++ronda) {
    SCOPED_TRACE("round " + std::to_string(ronda));
    const int sin_fin = anfitrion.enviar("zelto_ejecutar", kLoteSinFin);
    const int apertura_antes = anfitrion.enviar("zelto_abrir_base", Json::object());
    // Time for that open to take its turn before the erase arrives; on a machine slower
    // than that the erase goes first, and the round proves less, never something false.
    std::this_thread::sleep_for(300ms);
    const int borrado = anfitrion.enviar("zelto_borrar_todo", {{"confirmacion", "BORRAR"}});
    std::vector<std::pair<int, std::string>> enviados;
    int apertura = 0;
    for (int i = 0; i < 2 * kLotes; ++i) {
      if (i == kLotes) apertura = anfitrion.enviar("zelto_abrir_base", Json::object());
      const std::string id = "cli-" + std::to_string(ronda) + "-" + std::to_string(i);
      enviados.emplace_back(anfitrion.enviar("zelto_ejecutar", lote(id)), id);
    }
    EXPECT_EQ(anfitrion.esperar(sin_fin), Json::parse(R"({"error": "lote_demasiado_largo"})"));
    ASSERT_EQ(anfitrion.esperar(apertura_antes)["ok"]["ok"], true);
    ASSERT_EQ(anfitrion.esperar(borrado), Json::parse(R"({"ok": null})"));
    ASSERT_EQ(anfitrion.esperar(apertura)["ok"]["ok"], true);
    std::set<std::string> respondidos;
    for (const auto& [pedido, id] : enviados) {
      const Json r = anfitrion.esperar(pedido);
      if (r.contains("ok"))
        respondidos.insert(id);
      else
        EXPECT_EQ(r, Json::parse(R"({"error": "base_no_abierta"})")) << id;
    }
    // The books open now are the new ones: every batch answered as kept is in them.
    const Json filas = anfitrion.llamar(
        "zelto_consultar", {{"sql", "SELECT id FROM zelto_clientes WHERE id LIKE ?1 ORDER BY id"},
                            {"params", Json::array({"cli-" + std::to_string(ronda) + "-%"})}});
    ASSERT_TRUE(filas.contains("ok")) << filas;
    std::set<std::string> presentes;
    for (const Json& f : filas["ok"]) presentes.insert(f["id"].get<std::string>());
    EXPECT_EQ(presentes, respondidos) << "answered as kept and then erased, or kept unanswered";
    // Those sent before the second open were refused while the erase waited.
    for (int i = 0; i < kLotes; ++i)
      EXPECT_EQ(respondidos.count(enviados[static_cast<std::size_t>(i)].second), 0u) << i;
  }
}

}  // namespace
}  // namespace zelto
