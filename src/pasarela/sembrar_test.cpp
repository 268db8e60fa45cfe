// The test host's own seeding command: a row born in a later state goes in through it and
// through no batch of the page, and the guards it sets aside are back once it answers,
// whether its batch passed or failed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "src/comun/json.h"
#include "src/pasarela/anfitrion_de_prueba.h"

namespace zelto {
namespace {

using prueba::Anfitrion;

Json lote(const std::vector<std::string>& sentencias) {
  Json l = Json::array();
  for (const std::string& s : sentencias) l.push_back({{"sql", s}, {"params", Json::array()}});
  return Json{{"lote", l}};
}

// A quote already sent: a later state than a draft, which breaks no rule between records
// (those hold every batch, seeded or not).
std::string enviada(const std::string& id) {
  return "INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, total_c) "
         "VALUES ('" +
         id + "', 'cotizacion', 'c', '2025-03-01', 'CRC', 'enviada', 100)";
}

TEST(SembrarLibros, UnaFilaEnUnEstadoPosteriorEntraSoloPorElAnfitrion) {
  prueba::CarpetaDeAnfitrion carpeta("zelto-sembrar");
  {
    Anfitrion anfitrion(carpeta.raiz / "datos", carpeta.entorno(), {"--llavero", "memoria"});
    ASSERT_TRUE(anfitrion.llamar("zelto_abrir_base").contains("ok"));
    ASSERT_TRUE(anfitrion
                    .llamar("zelto_ejecutar",
                            lote({"INSERT INTO zelto_clientes (id, nombre) VALUES ('c', 'Ana')"}))
                    .contains("ok"));
    const Json refusal = Json{{"error", "sentencia 1: documento_emitido"}};
    EXPECT_EQ(anfitrion.llamar("zelto_ejecutar", lote({enviada("f1")})), refusal);
    EXPECT_TRUE(anfitrion.llamar("zelto_prueba_sembrar", lote({enviada("f1")})).contains("ok"));
    EXPECT_EQ(anfitrion.llamar("zelto_ejecutar", lote({enviada("f2")})), refusal);
    // A seeding batch that fails is rolled back whole and leaves the guards in place.
    EXPECT_TRUE(anfitrion.llamar("zelto_prueba_sembrar", lote({enviada("f3"), enviada("f1")}))
                    .contains("error"));
    EXPECT_EQ(anfitrion.llamar("zelto_ejecutar", lote({enviada("f4")})), refusal);
    EXPECT_EQ(
        anfitrion.llamar("zelto_consultar", {{"sql", "SELECT id FROM zelto_documentos ORDER BY id"},
                                             {"params", Json::array()}}),
        Json::parse(R"({"ok":[{"id":"f1"}]})"));
  }
}

}  // namespace
}  // namespace zelto
