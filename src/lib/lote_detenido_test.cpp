// The batch command hands the program's free memory back after a batch stopped at its
// limit, and only then: an ordinary batch, or one refused for its own fault, never pays
// for a walk of every heap.
#include "base/pasarela.h"
#include "base/pruebas/libros.h"
#include "src/lib/comandos_dobles.h"

namespace zelto {
namespace {

class LoteDetenido : public dobles::Banco {
 protected:
  void SetUp() override {
    dobles::Banco::SetUp();
    estado.poner_base(prueba::abrir(datos / "zelto.db"));
    antes_ = limite_de_lote();
    poner_limite_de_lote(std::chrono::milliseconds(200));
  }
  void TearDown() override {
    poner_limite_de_lote(antes_);
    dobles::Banco::TearDown();
  }

 private:
  std::chrono::milliseconds antes_{};
};

TEST_F(LoteDetenido, SoloElLoteDetenidoDevuelveLaMemoria) {
  struct Caso {
    const char* sql;
    const char* error;  // "" for a batch that is kept
    int devuelta;
  };
  const Caso casos[] = {
      {"INSERT INTO zelto_ajustes (clave, valor) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
       "SELECT x + 1 FROM c) SELECT 'sin-fin-' || x, 'v' FROM c",
       "lote_demasiado_largo", 1},
      {"INSERT INTO zelto_ajustes (clave, valor) VALUES ('k', 'v')", "", 0},
      {"INSERT INTO zelto_ajustes (clave, valor) VALUES ('k', 'otra vez')", "sentencia 1: ", 0},
  };
  for (const auto& c : casos) {
    proceso.memoria_devuelta = 0;
    auto r = llamar("zelto_ejecutar",
                    {{"lote", Json::array({{{"sql", c.sql}, {"params", Json::array()}}})}});
    EXPECT_EQ(r.ok(), std::string(c.error).empty()) << c.sql;
    if (!r.ok()) {
      EXPECT_EQ(r.error().rfind(c.error, 0), 0u) << r.error();
    }
    EXPECT_EQ(proceso.memoria_devuelta, c.devuelta) << c.sql;
  }
}

}  // namespace
}  // namespace zelto
