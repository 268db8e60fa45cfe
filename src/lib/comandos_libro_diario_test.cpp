// The journal's two commands: its text as a reply, and its file written where the person
// chose through the save dialog, with the byte-order mark of a CSV file; each bounded as
// a reply is, and neither asking for a file when the books are not open.
#include <optional>

#include "base/libro_diario.h"
#include "base/pasarela.h"
#include "base/pruebas/libros.h"
#include "src/lib/comandos_dobles.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;

// Only the file chosen with a .csv name is expected to start with this mark; the .txt case below
// expects the journal's text alone.
const std::string kMarca = "\xEF\xBB\xBF";

class ComandosLibroDiario : public dobles::Banco {
 protected:
  // The extra entry is inserted and posted before texto_ is taken, so the reference text includes
  // its quotes and line break; every command's output is then compared against this text written
  // directly by the journal.
  void SetUp() override {
    Banco::SetUp();
    estado.poner_base(prueba::abrir(datos / "zelto.db"));
    auto& base = **estado.conexion_base();
    prueba::sembrar(base);
    // Quotes and a line break, which the reply's JSON escapes and the file does not.
    EXPECT_EQ(prueba::lote(base, {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, "
                                  "estado, origen, moneda) VALUES ('as-2', " +
                                      std::string(prueba::kNumeroDeAsiento) +
                                      ", '2024-02-03', 'Pago \"A-1\"' || char(10) || 'y otro', "
                                      "'borrador', 'manual', 'CRC')",
                                  "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, "
                                  "cuenta_id, debe_c, detalle) VALUES ('l-3', 'as-2', 0, "
                                  "'cc-5.2.03', 2500, '\"uno\", \"dos\"')",
                                  "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, "
                                  "cuenta_id, haber_c) VALUES ('l-4', 'as-2', 1, 'cc-1.1.02', "
                                  "2500)",
                                  "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = "
                                  "'as-2'",
                                  std::string(prueba::kAvanzarAsientos)}),
              "");
    texto_ = texto_del_diario();
  }
  // Restores the limits captured when the fixture was built, before any test lowered them, so a
  // smaller byte bound cannot carry over into later tests.
  void TearDown() override {
    poner_limites_de_lectura(limites_);
    Banco::TearDown();
  }

  // Uses the same period as periodo(), the current limits and no mark; on failure it records the
  // error and returns an empty string.
  std::string texto_del_diario() {
    auto t = escribir_libro_diario(**estado.conexion_base(), {"CRC", "2024-01-01", "2024-12-31"},
                                   limites_de_lectura().bytes, std::chrono::steady_clock::now());
    EXPECT_TRUE(t) << t.error();
    return t ? std::string(t->vista()) : "";
  }
  // Adds the three period keys over whatever extra keys are given, so periodo({{"nombre", n}})
  // yields the export's full arguments.
  static Json periodo(Json mas = Json::object()) {
    mas["moneda"] = "CRC";
    mas["desde"] = "2024-01-01";
    mas["hasta"] = "2024-12-31";
    return mas;
  }
  // The dialog's answer is queued before the call; std::nullopt plays a cancelled dialog, which
  // the command reports as a successful false.
  Respuesta exportar(const std::string& nombre, std::optional<fs::path> destino) {
    dialogos.responder(std::move(destino));
    return llamar("zelto_exportar_libro_diario", periodo({{"nombre", nombre}}));
  }

  const LimitesLectura limites_ = limites_de_lectura();
  std::string texto_;
};

TEST_F(ComandosLibroDiario, ComoCorreCadaUno) {
  for (const Comando& c : tabla_de_comandos()) {
    if (c.nombre == "zelto_libro_diario") {
      EXPECT_EQ(c.ejecucion, Ejecucion::lectura);
    }
    // The dialog holds its worker while the person looks at it.
    if (c.nombre == "zelto_exportar_libro_diario") {
      EXPECT_EQ(c.ejecucion, Ejecucion::tarea);
    }
  }
}

TEST_F(ComandosLibroDiario, ElTextoEsElDelDiario) {
  // In the journal's text the field is quoted, inner quotes are doubled and the line break is kept
  // raw.
  ASSERT_NE(texto_.find("\"Pago \"\"A-1\"\"\ny otro\""), std::string::npos) << texto_;
  auto r = llamar("zelto_libro_diario", periodo());
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, texto_);
  // A missing key fails in argument parsing, before any read of the books.
  EXPECT_EQ(llamar("zelto_libro_diario", {{"moneda", "CRC"}, {"desde", "2024-01-01"}}).error(),
            "invalid args `hasta` for command `zelto_libro_diario`: command zelto_libro_diario "
            "missing required key hasta");
}

TEST_F(ComandosLibroDiario, ElArchivoSeEscribeDondeSeEligio) {
  struct Caso {
    const char* nombre;
    std::string bytes;
    const char* filtro;
  } casos[] = {
      {"velmar-zelto-libro-diario-2024-01-01-2024-12-31.csv", kMarca + texto_, "CSV"},
      {"diario.txt", texto_, "TXT"},
  };
  for (const auto& c : casos) {
    const fs::path destino = raiz / "elegidos" / c.nombre;
    fs::create_directories(destino.parent_path());
    auto r = exportar(c.nombre, destino);
    ASSERT_TRUE(r) << c.nombre << ": " << r.error();
    EXPECT_EQ(*r, true);
    EXPECT_EQ(leer(destino), c.bytes) << c.nombre;
    esperar_guardar(c.nombre, c.filtro);
  }
}

// Without books the export fails before asking for a file, so the dialog's request count stays the
// same.
TEST_F(ComandosLibroDiario, CanceladoOSinLibrosNoEscribeNada) {
  fs::create_directories(raiz / "elegidos");
  auto cancelado = exportar("diario.csv", std::nullopt);
  ASSERT_TRUE(cancelado) << cancelado.error();
  EXPECT_EQ(*cancelado, false);
  EXPECT_TRUE(fs::is_empty(raiz / "elegidos"));

  estado.quitar_base();
  const auto pedidos = dialogos.pedidos().size();
  EXPECT_EQ(exportar("diario.csv", raiz / "elegidos" / "diario.csv").error(), "base_no_abierta");
  EXPECT_EQ(dialogos.pedidos().size(), pedidos) << "no dialog without books";
  EXPECT_EQ(llamar("zelto_libro_diario", periodo()).error(), "base_no_abierta");
  EXPECT_TRUE(fs::is_empty(raiz / "elegidos"));
}

// The reply is bounded by its JSON text, whose escapes make it longer than the journal's
// own; the file by the journal's text, which is what it holds.
TEST_F(ComandosLibroDiario, CadaUnoTieneElLimiteDeUnaRespuesta) {
  // The quotes and line break in the text are escaped in JSON, so the JSON is longer; the ASSERT
  // keeps the cases below distinct.
  const std::size_t json = Json(texto_).dump().size();
  ASSERT_GT(json, texto_.size());
  struct Caso {
    const char* que;
    std::size_t limite;
    bool texto, archivo;
  } casos[] = {
      {"el largo de su JSON", json, true, true},
      {"un byte menos que su JSON", json - 1, false, true},
      {"el largo del texto", texto_.size(), false, true},
      {"un byte menos que el texto", texto_.size() - 1, false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    // Only the byte bound changes; the time limit stays as captured.
    poner_limites_de_lectura({limites_.tiempo, c.limite});
    auto r = llamar("zelto_libro_diario", periodo());
    EXPECT_EQ(r ? "" : r.error(), c.texto ? "" : "respuesta_demasiado_grande");
    const fs::path destino = raiz / "elegidos" / "diario.csv";
    // Clearing the folder each round makes exists() report only this round's export.
    fs::remove_all(destino.parent_path());
    fs::create_directories(destino.parent_path());
    auto e = exportar("diario.csv", destino);
    EXPECT_EQ(e ? "" : e.error(), c.archivo ? "" : "respuesta_demasiado_grande");
    EXPECT_EQ(fs::exists(destino), c.archivo);
  }
}

}  // namespace
}  // namespace zelto
