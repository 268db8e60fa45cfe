// Batches stopped at their limit through the test host give their memory back: what the
// endless statement took does not stay behind with the worker that ran it.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "src/comun/json.h"
#include "src/pasarela/anfitrion_de_prueba.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;
using prueba::Anfitrion;

// The host's resident memory in bytes, from its page tables (the status file's counters
// may lag behind its threads' own faults); -1 when it cannot be read.
long long residente(pid_t pid) {
  std::ifstream resumen("/proc/" + std::to_string(pid) + "/smaps_rollup");
  for (std::string linea; std::getline(resumen, linea);)
    if (linea.rfind("Rss:", 0) == 0) return std::stoll(linea.substr(4)) * 1024;
  return -1;
}

class MemoriaDeLotes : public ::testing::Test {
 protected:
  prueba::CarpetaDeAnfitrion carpeta{"zelto-memoria"};
  const fs::path& raiz = carpeta.raiz;
  // Declared after its folder, so it ends before the folder is removed.
  std::optional<Anfitrion> anfitrion;
};

// Each batch holds one statement that would never end, so each is stopped at the limit and
// rolled back; the pool has as many workers as batches, so every batch may run on a
// worker of its own. After the fourth the host holds no more than half again what it held
// after the first.
TEST_F(MemoriaDeLotes, LosLotesDetenidosDevuelvenSuMemoria) {
  anfitrion.emplace(
      raiz / "datos", carpeta.entorno(),
      std::vector<std::string>{"--llavero", "memoria", "--hilos", "4", "--limite-lote", "2000"});
  ASSERT_TRUE(anfitrion->llamar("zelto_abrir_base").contains("ok"));
  const pid_t pid = anfitrion->proceso();
  ASSERT_GT(pid, 0);
  const Json sin_fin = Json::array(
      {{{"sql",
         "INSERT INTO zelto_ajustes (clave, valor) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
         "SELECT x + 1 FROM c) SELECT 'sin-fin-' || x, hex(randomblob(500)) FROM c"},
        {"params", Json::array()}}});
  std::vector<long long> tras;
  for (int vuelta = 0; vuelta < 4; ++vuelta) {
    EXPECT_EQ(anfitrion->llamar("zelto_ejecutar", {{"lote", sin_fin}}, std::chrono::seconds(120)),
              Json::parse(R"({"error":"lote_demasiado_largo"})"));
    tras.push_back(residente(pid));
    ASSERT_GT(tras.back(), 0);
  }
  EXPECT_LE(tras[3], tras[0] * 3 / 2)
      << "tras cada lote, en MiB: " << tras[0] / 1048576 << " " << tras[1] / 1048576 << " "
      << tras[2] / 1048576 << " " << tras[3] / 1048576;
}

}  // namespace
}  // namespace zelto
