// Reads through the test host that hold up nothing: a read that never ends is stopped at
// its limit while other reads and a batch answer, a reply past its bound is refused, and
// erasing the books does not wait for a read that runs on.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "src/comun/json.h"
#include "src/pasarela/anfitrion_de_prueba.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using prueba::Anfitrion;

const Json kSinFin{
    {"sql",
     "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c"},
    {"params", Json::array()}};

class Lecturas : public ::testing::Test {
 protected:
  void abrir(std::vector<std::string> opciones) {
    opciones.insert(opciones.begin(), {"--llavero", "memoria"});
    anfitrion.emplace(raiz / "datos", carpeta.entorno(), std::move(opciones));
    ASSERT_TRUE(anfitrion->llamar("zelto_abrir_base").contains("ok"));
  }
  Json leer(const std::string& sql) {
    return anfitrion->llamar("zelto_consultar", {{"sql", sql}, {"params", Json::array()}});
  }
  Json escribir(const std::string& sql) {
    return anfitrion->llamar("zelto_ejecutar",
                             {{"lote", Json::array({{{"sql", sql}, {"params", Json::array()}}})}});
  }

  prueba::CarpetaDeAnfitrion carpeta{"zelto-lecturas"};
  const fs::path& raiz = carpeta.raiz;
  // Declared after its folder, so it ends before the folder is removed.
  std::optional<Anfitrion> anfitrion;
};

TEST_F(Lecturas, UnaLecturaSinFinSeDetieneMientrasLoDemasResponde) {
  abrir({"--limite-lectura", "6000"});
  const int sin_fin = anfitrion->enviar("zelto_consultar", kSinFin);
  const int otra = anfitrion->enviar("zelto_consultar", kSinFin);
  const Json escrito = escribir("INSERT INTO zelto_ajustes (clave, valor) VALUES ('k', 'v')");
  ASSERT_TRUE(escrito.contains("ok")) << escrito;
  EXPECT_EQ(escrito["ok"][0]["filas"], 1);
  EXPECT_EQ(leer("SELECT valor FROM zelto_ajustes WHERE clave = 'k'"),
            Json::parse(R"({"ok":[{"valor":"v"}]})"));
  EXPECT_FALSE(anfitrion->llego(sin_fin)) << "la lectura sin fin respondió antes que las demás";
  for (int id : {sin_fin, otra})
    EXPECT_EQ(anfitrion->esperar(id), Json::parse(R"({"error":"lectura_demasiado_larga"})"));
  EXPECT_EQ(leer("SELECT count(*) AS n FROM zelto_ajustes WHERE clave = 'k'"),
            Json::parse(R"({"ok":[{"n":1}]})"));
}

// On a worker pool as small as a two-core machine's, more reads that never end than there
// are read connections hold up no save: a batch and a backup are answered while every one
// of the reads is still running; each read, the ones that waited for a connection too, is
// then stopped at its own limit.
TEST_F(Lecturas, LosGuardadosNoEsperanDetrasDeLasLecturas) {
  abrir({"--hilos", "2", "--limite-lectura", "8000"});
  std::vector<int> sin_fin;
  for (int i = 0; i < 6; ++i) sin_fin.push_back(anfitrion->enviar("zelto_consultar", kSinFin));
  const Json escrito = escribir("INSERT INTO zelto_ajustes (clave, valor) VALUES ('k', 'v')");
  ASSERT_TRUE(escrito.contains("ok")) << escrito;
  EXPECT_EQ(escrito["ok"][0]["filas"], 1);
  const fs::path copia = raiz / "copia.velmarzelto";
  EXPECT_EQ(anfitrion->dialogo(copia.string()), Json::parse(R"({"ok":null})"));
  EXPECT_EQ(anfitrion->llamar("zelto_copia_guardar",
                              {{"contrasena", "una contraseña larga"}, {"nombre", "copia"}}),
            Json::parse(R"({"ok":true})"));
  for (int id : sin_fin)
    EXPECT_FALSE(anfitrion->llego(id)) << "una lectura sin fin respondió antes que los guardados";
  for (int id : sin_fin)
    EXPECT_EQ(anfitrion->esperar(id), Json::parse(R"({"error":"lectura_demasiado_larga"})"));
  EXPECT_TRUE(fs::exists(copia));
}

TEST_F(Lecturas, UnaRespuestaPasadaDelLimiteSeRechazaYElAnfitrionSigue) {
  abrir({"--limite-respuesta", "65536"});
  EXPECT_EQ(leer("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < "
                 "10000000) SELECT x, 'un texto de relleno' AS t FROM c"),
            Json::parse(R"({"error":"respuesta_demasiado_grande"})"));
  EXPECT_EQ(leer("SELECT 1 AS n"), Json::parse(R"({"ok":[{"n":1}]})"));
}

// The erase stops the read that runs on: otherwise the books' handle it holds would keep
// the erase (and the window's thread, which delivers it) waiting for the read's limit.
TEST_F(Lecturas, BorrarLosLibrosNoEsperaAUnaLecturaSinFin) {
  abrir({});
  const int sin_fin = anfitrion->enviar("zelto_consultar", kSinFin);
  EXPECT_EQ(leer("SELECT 1 AS n"), Json::parse(R"({"ok":[{"n":1}]})"));
  EXPECT_EQ(anfitrion->llamar("zelto_borrar_todo", {{"confirmacion", "BORRAR"}}),
            Json::parse(R"({"ok":null})"));
  EXPECT_EQ(anfitrion->esperar(sin_fin), Json::parse(R"({"error":"base_no_abierta"})"));
  EXPECT_FALSE(fs::exists(raiz / "datos" / "zelto.db"));
  EXPECT_EQ(leer("SELECT 1 AS n"), Json::parse(R"({"error":"base_no_abierta"})"));
  EXPECT_TRUE(anfitrion->llamar("zelto_abrir_base").contains("ok"));
  EXPECT_EQ(leer("SELECT count(*) AS n FROM zelto_ajustes WHERE clave = 'k'"),
            Json::parse(R"({"ok":[{"n":0}]})"));
}

}  // namespace
}  // namespace zelto
