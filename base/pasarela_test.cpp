// Read queries and all-or-nothing batches through the gateway, and the engine guard that
// holds when a text walks around the statement policy.
#include "base/pasarela.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "base/copias.h"
#include "base/politica.h"
#include "base/pruebas/libros.h"

namespace zelto {
namespace {

using prueba::Carpeta;

class Pasarela : public testing::Test {
 protected:
  void SetUp() override {
    ruta_ = carpeta_ / "zelto.db";
    base_ = prueba::abrir(ruta_);
    prueba::sembrar(*base_);
  }
  void TearDown() override {
    EXPECT_TRUE(prueba::sin_transaccion(*base_));
    EXPECT_TRUE(prueba::invariantes(*base_));
  }
  Resultado<Json> consulta(const std::string& sql, std::vector<Json> params = {}) {
    return ejecutar_consulta(*base_, sql, params);
  }
  Resultado<Json> lote(std::vector<SentenciaIn> l) { return ejecutar_lote(*base_, l); }
  std::string error_consulta(const std::string& sql, std::vector<Json> params = {}) {
    auto r = consulta(sql, std::move(params));
    return r ? "" : r.error();
  }
  std::string error_lote(std::vector<SentenciaIn> l) {
    auto r = lote(std::move(l));
    return r ? "" : r.error();
  }
  Json clientes() { return prueba::filas(*base_, "SELECT id FROM zelto_clientes ORDER BY id"); }

  Carpeta carpeta_;
  std::filesystem::path ruta_;
  std::shared_ptr<Base> base_;
};

TEST_F(Pasarela, ConsultaDevuelveFilasComoObjetos) {
  auto r =
      consulta("SELECT id, nombre FROM zelto_impuestos WHERE tasa >= ?1 ORDER BY tasa DESC", {4});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(
      r->dump(),
      R"([{"id":"imp-13","nombre":"IVA general 13 %"},{"id":"imp-4","nombre":"IVA reducido 4 %"}])");
  auto vacia = consulta("SELECT id FROM zelto_clientes WHERE id = 'nadie'");
  ASSERT_TRUE(vacia.ok());
  EXPECT_EQ(vacia->dump(), "[]");
}

TEST_F(Pasarela, MiembrosEnOrdenDeBytesYElUltimoDeUnNombreRepetido) {
  auto r = consulta("SELECT 1 AS b, 2 AS a, 3 AS \"É\", 4 AS Z, 5 AS id, 6 AS id");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->dump(), "[{\"Z\":4,\"a\":2,\"b\":1,\"id\":6,\"\xc3\x89\":3}]");
}

TEST_F(Pasarela, ConsultaQueEscribeSeRechazaSinCambiarNada) {
  const std::vector<std::string> textos = {
      "INSERT INTO zelto_clientes (id, nombre) VALUES ('c9', 'x')",
      "UPDATE zelto_clientes SET nombre = 'x'",
      "DELETE FROM zelto_clientes WHERE id = 'cli-1' RETURNING id",
      "VACUUM;",
  };
  for (const auto& sql : textos)
    EXPECT_EQ(error_consulta(sql), "una lectura no puede escribir") << sql;
  // A schema change is stopped earlier, by the engine guard.
  for (const char* sql : {"CREATE TABLE zelto_nueva (x)", "DROP TABLE zelto_ajustes"})
    EXPECT_EQ(error_consulta(sql), "not authorized") << sql;
  EXPECT_EQ(clientes(), Json::parse(R"([["cli-1"]])"));
  EXPECT_EQ(
      prueba::valor(*base_, "SELECT count(*) FROM sqlite_master WHERE name = 'zelto_ajustes'"), 1);
}

TEST_F(Pasarela, ErroresDeLaConsulta) {
  struct Caso {
    std::string sql;
    std::vector<Json> params;
    std::string error;
  };
  const std::vector<Caso> casos = {
      {"SELECT 1; SELECT 2", {}, "Multiple statements provided"},
      {"SELECT 1; -- nada\n; /* nada */ SELECT 2", {}, "Multiple statements provided"},
      {"SELEC 1", {}, "near \"SELEC\": syntax error in SELEC 1 at offset 0"},
      {"SELECT * FROM nada", {}, "no such table: nada"},
      {"SELECT 1; SELEC 2", {}, "near \"SELEC\": syntax error in  SELEC 2 at offset 1"},
      {"SELECT ?1, ?2", {1, 2, 3}, "Wrong number of parameters passed to query. Got 3, needed 2"},
      {"SELECT ?1, ?2",
       {1, 2, 3, 4, 5},
       "Wrong number of parameters passed to query. Got 3, needed 2"},
      {"SELECT ?1, ?2", {1}, "Wrong number of parameters passed to query. Got 1, needed 2"},
      {"SELECT 1", {1}, "Wrong number of parameters passed to query. Got 1, needed 0"},
      {"SELECT abs(-9223372036854775807 - 1)", {}, "integer overflow"},
      {";", {}, "sentencia vacía"},
      {"; -- nada", {}, "sentencia vacía"},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(error_consulta(caso.sql, caso.params), caso.error) << caso.sql;
}

TEST_F(Pasarela, ConsultaConRestoVacioCorre) {
  for (const char* sql : {"SELECT 7 AS n;", "SELECT 7 AS n ;  ;", "SELECT 7 AS n -- fin",
                          "SELECT 7 AS n /* fin */;"}) {
    auto r = consulta(sql);
    ASSERT_TRUE(r.ok()) << sql << ": " << r.error();
    EXPECT_EQ(r->dump(), R"([{"n":7}])") << sql;
  }
  auto sin = consulta("SELECT :a AS a, ?3 AS c", {1, 2, 3});
  ASSERT_TRUE(sin.ok()) << sin.error();
  EXPECT_EQ(sin->dump(), R"([{"a":1,"c":3}])");
}

TEST_F(Pasarela, LoteDevuelveFilasYUltimoId) {
  auto r = lote({
      {"INSERT INTO zelto_clientes (id, nombre) VALUES (?1, ?2)", {"c2", "Beto"}},
      {"UPDATE zelto_clientes SET notas = 'x' WHERE id IN ('cli-1', 'c2')", {}},
      {"UPDATE zelto_clientes SET notas = 'y' WHERE id = 'nadie'", {}},
      {"DELETE FROM zelto_clientes WHERE 0", {}},
  });
  ASSERT_TRUE(r.ok()) << r.error();
  auto id = prueba::valor(*base_, "SELECT rowid FROM zelto_clientes WHERE id = 'c2'");
  Json esperado = Json::array({{{"filas", 1}, {"ultimoId", id}},
                               {{"filas", 2}, {"ultimoId", id}},
                               {{"filas", 0}, {"ultimoId", id}},
                               {{"filas", 0}, {"ultimoId", id}}});
  EXPECT_EQ(*r, esperado);
  EXPECT_EQ(r->dump().substr(0, 22), R"([{"filas":1,"ultimoId")");
  auto vacio = lote({});
  ASSERT_TRUE(vacio.ok());
  EXPECT_EQ(vacio->dump(), "[]");
}

TEST_F(Pasarela, LoteQueFallaEnLaSentenciaNDeshaceLasAnteriores) {
  const std::string alta = "INSERT INTO zelto_clientes (id, nombre) VALUES ('c2', 'Beto')";
  const std::string alta3 = "INSERT INTO zelto_clientes (id, nombre) VALUES ('c3', 'Caro')";
  struct Caso {
    std::vector<SentenciaIn> lote;
    std::string error;
  };
  const std::vector<Caso> casos = {
      {{{alta, {}}, {"UPDATE zelto_asientos SET descripcion = 'x'", {}}},
       "sentencia 2: asiento_mayorizado"},
      {{{alta, {}}, {alta3, {}}, {"SELECT * FROM zelto_clientes", {}}},
       "sentencia 3: Execute returned results - did you mean to call query?"},
      {{{alta, {}}, {"UPDATE zelto_clientes SET notas = 'r' RETURNING id", {}}},
       "sentencia 2: Execute returned results - did you mean to call query?"},
      {{{alta, {}}, {"INSERT INTO zelto_clientes (id, nombre) VALUES (?1, ?2)", {"c3", "x", "y"}}},
       "sentencia 2: Wrong number of parameters passed to query. Got 3, needed 2"},
      {{{alta, {}}, {alta, {}}}, "sentencia 2: UNIQUE constraint failed: zelto_clientes.id"},
      {{{alta, {}},
        {"INSERT OR ROLLBACK INTO zelto_clientes (id, nombre) VALUES ('cli-1', 'x')", {}}},
       "sentencia 2: UNIQUE constraint failed: zelto_clientes.id"},
      {{{alta, {}}, {alta3, {}}, {"INSERT INTO nada VALUES (1)", {}}},
       "sentencia 3: no such table: nada"},
      {{{alta, {}}, {";", {}}}, "sentencia 2: sentencia vacía"},
      {{{alta, {}}, {"SELECT 1; SELECT 2", {}}}, "sentencia 2: Multiple statements provided"},
  };
  for (const auto& caso : casos) {
    prueba::Bitacora bitacora;
    EXPECT_EQ(error_lote(caso.lote), caso.error);
    EXPECT_EQ(clientes(), Json::parse(R"([["cli-1"]])")) << caso.error;
    EXPECT_NE(bitacora.nuevas().find("[escritura] " + caso.error + "\n"), std::string::npos)
        << caso.error << "\n"
        << bitacora.nuevas();
  }
}

TEST_F(Pasarela, LaPoliticaRechazaElLoteEnteroAntesDeCorrerlo) {
  prueba::Bitacora bitacora;
  EXPECT_EQ(error_lote({{"INSERT INTO zelto_clientes (id, nombre) VALUES ('c2', 'x')", {}},
                        {"UPDATE zelto_clientes SET nombre = 'y'", {}},
                        {"pragma foreign_keys = OFF", {}}}),
            "esa sentencia no se acepta: PRAGMA");
  EXPECT_EQ(clientes(), Json::parse(R"([["cli-1"]])"));
  EXPECT_NE(bitacora.nuevas().find("[escritura] esa sentencia no se acepta: PRAGMA\n"),
            std::string::npos);
}

TEST_F(Pasarela, LasConsultasNoEscribenEnLaBitacora) {
  prueba::Bitacora bitacora;
  EXPECT_NE(error_consulta("SELECT * FROM nada"), "");
  EXPECT_NE(error_consulta("PRAGMA key = 'x'"), "");
  EXPECT_EQ(bitacora.nuevas(), "");
}

// Texts that pass the statement policy by its words but must still not run.
struct Rodeo {
  std::string sql;
  std::string error_consulta;
  std::string error_en_lote;  // as the second statement of a batch
};

std::vector<Rodeo> rodeos(const std::filesystem::path& fuera) {
  const std::string f = fuera.string();
  return {
      {"ATTACH'" + f + "'AS x", "not authorized", "not authorized"},
      {"EXPLAIN ATTACH'" + f + "'AS x", "not authorized", "not authorized"},
      {"SELECT \"--\"; ATTACH '" + f + "' AS x", "not authorized", "not authorized"},
      {"SELECT \"--\"; PRAGMA key = 'otra'", "not authorized", "not authorized"},
      {"SELECT \"--\"; PRAGMA rekey = 'otra'", "not authorized", "not authorized"},
      {"EXPLAIN PRAGMA key = 'otra'", "not authorized", "not authorized"},
      {"PRAGMA\"foreign_keys\"=OFF", "not authorized", "not authorized"},
      {"BEGIN;", "not authorized", "not authorized"},
      {"COMMIT;", "not authorized", "not authorized"},
      {"END;", "not authorized", "not authorized"},
      {"ROLLBACK;", "not authorized", "not authorized"},
      {"RELEASE\"x\"", "not authorized", "not authorized"},
      {"SELECT \"--\", sqlcipher_export('main')",
       "not authorized to use function: sqlcipher_export in SELECT \"--\", "
       "sqlcipher_export('main') at offset 13",
       "not authorized to use function: sqlcipher_export in SELECT \"--\", "
       "sqlcipher_export('main') at offset 13"},
      // Left out of the engine altogether.
      {"SELECT \"--\", load_extension('x')",
       "no such function: load_extension in SELECT \"--\", load_extension('x') at offset 13",
       "no such function: load_extension in SELECT \"--\", load_extension('x') at offset 13"},
      {"VACUUM\"main\"INTO'" + f + "'", "una lectura no puede escribir",
       "cannot VACUUM from within a transaction"},
      {"SELECT 1;", "", "Execute returned results - did you mean to call query?"},
  };
}

TEST_F(Pasarela, ElMotorDetieneLoQueRodeaLaPolitica) {
  const auto fuera = carpeta_ / "fuera.db";
  const auto archivos = carpeta_.archivos();
  for (const auto& r : rodeos(fuera)) {
    ASSERT_TRUE(revisar_sentencia(r.sql).ok()) << r.sql;
    EXPECT_EQ(error_consulta(r.sql), r.error_consulta) << r.sql;
    EXPECT_EQ(error_lote({{"INSERT INTO zelto_clientes (id, nombre) VALUES ('c2', 'x')", {}},
                          {r.sql, {}}}),
              "sentencia 2: " + r.error_en_lote)
        << r.sql;

    // Nothing moved: same files, only main attached, no transaction open, the stored key
    // still opens the books, enforcement on, and the next batch works.
    EXPECT_EQ(carpeta_.archivos(), archivos) << r.sql;
    EXPECT_EQ(prueba::filas(*base_, "SELECT name FROM pragma_database_list WHERE name <> 'temp'"),
              Json::parse(R"([["main"]])"))
        << r.sql;
    EXPECT_TRUE(prueba::sin_transaccion(*base_)) << r.sql;
    EXPECT_EQ(prueba::valor(*base_, "PRAGMA foreign_keys"), 1) << r.sql;
    EXPECT_TRUE(abrir_base(ruta_, prueba::kClave).ok()) << r.sql;
    EXPECT_EQ(clientes(), Json::parse(R"([["cli-1"]])")) << r.sql;
    ASSERT_TRUE(lote({{"UPDATE zelto_clientes SET notas = ?1", {r.sql}}}).ok()) << r.sql;
  }
}

// Temporary objects would stay on the connection and act inside later batches and the
// native side's own statements; the engine refuses them however the text spells them.
TEST_F(Pasarela, NadaTemporalSobreviveALaSentencia) {
  const std::string borra = " AFTER INSERT ON zelto_asientos BEGIN DELETE FROM zelto_clientes; END";
  const std::string textos[] = {
      "CREATE TEMP TABLE t (x)",
      "CREATE TEMPORARY TABLE t (x)",
      "create temp table t(x)",
      "CREATE TEMP TABLE t AS SELECT * FROM zelto_clientes",
      "CREATE TABLE temp.t (x)",
      "CREATE TABLE TEMP.t (x)",
      "CREATE TABLE \"temp\".t (x)",
      "CREATE TEMP VIEW v AS SELECT 1",
      "CREATE VIEW temp.v AS SELECT 1",
      "CREATE TEMP TRIGGER tr" + borra,
      "CREATE TEMPORARY TRIGGER tr" + borra,
      "CREATE TRIGGER temp.tr" + borra,
      "CREATE\tTEMP/**/TRIGGER tr" + borra,
  };
  for (const std::string& sql : textos) {
    ASSERT_TRUE(revisar_sentencia(sql).ok()) << sql;
    EXPECT_EQ(error_consulta(sql), "not authorized") << sql;
    EXPECT_EQ(
        error_lote({{"INSERT INTO zelto_clientes (id, nombre) VALUES ('c2', 'x')", {}}, {sql, {}}}),
        "sentencia 2: not authorized")
        << sql;
    EXPECT_EQ(error_lote({{sql, {}}}), "sentencia 1: not authorized") << sql;
    EXPECT_EQ(prueba::valor(*base_, "SELECT count(*) FROM sqlite_temp_master"), 0) << sql;
  }
  // The batch a temporary trigger would have fired on leaves the clients alone.
  ASSERT_EQ(error_lote({{"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, "
                         "origen) VALUES ('a9', " +
                             std::string(prueba::kNumeroDeAsiento) +
                             ", '2024-02-01', 'x', 'borrador', 'manual')",
                         {}},
                        {std::string(prueba::kAvanzarAsientos), {}}}),
            "");
  EXPECT_EQ(clientes(), Json::parse(R"([["cli-1"]])"));
}

// The books' guards are triggers: no text from the page may create, drop or alter a table,
// index, trigger or view, on the guards' names or any other, main or temporary, while the
// native side still changes the schema as it needs.
TEST_F(Pasarela, NingunTextoCambiaElEsquema) {
  const std::string cuerpo = " AFTER INSERT ON zelto_ajustes BEGIN SELECT 1; END";
  const std::string textos[] = {
      // The guards themselves, one of each kind.
      "DROP TRIGGER zelto_asiento_cuadrado",
      "DROP TRIGGER zelto_fecha_asiento_alta",
      "DROP TRIGGER IF EXISTS zelto_documento_inmutable",
      "DROP TRIGGER main.zelto_lineas_alta_inmutable",
      "drop trigger \"zelto_asiento_no_se_borra\"",
      "DROP TRIGGER zelto_sumas_linea_alta",
      // Tables.
      "DROP TABLE zelto_registro",
      "DROP TABLE IF EXISTS zelto_proyectos",
      "CREATE TABLE zelto_nueva (x)",
      "CREATE TABLE IF NOT EXISTS zelto_clientes (x)",
      "CREATE TABLE main.nueva AS SELECT * FROM zelto_clientes",
      "CREATE TEMP TABLE t (x)",
      "CREATE VIRTUAL TABLE v USING fts5(x)",
      "ALTER TABLE zelto_clientes ADD COLUMN x",
      "ALTER TABLE zelto_clientes RENAME TO otra",
      "ALTER TABLE zelto_clientes RENAME COLUMN notas TO n",
      "ALTER TABLE zelto_clientes DROP COLUMN notas",
      "ALTER TABLE zelto_asientos RENAME TO zelto_asientos_viejos",
      // Indexes.
      "DROP INDEX zelto_asientos_fecha",
      "DROP INDEX IF EXISTS main.zelto_gastos_estado",
      "CREATE INDEX nuevo ON zelto_clientes (nombre)",
      "CREATE UNIQUE INDEX IF NOT EXISTS nuevo ON zelto_clientes (nombre)",
      // Triggers on ordinary names.
      "CREATE TRIGGER nuevo" + cuerpo,
      "CREATE TRIGGER IF NOT EXISTS nuevo BEFORE DELETE ON zelto_clientes BEGIN SELECT 1; END",
      "CREATE TEMP TRIGGER nuevo" + cuerpo,
      // Views.
      "CREATE VIEW nueva AS SELECT 1",
      "CREATE VIEW IF NOT EXISTS zelto_clientes AS SELECT 1",
      "CREATE TEMP VIEW nueva AS SELECT 1",
  };
  const std::string esquema =
      "SELECT type, name, tbl_name, sql FROM sqlite_schema UNION ALL "
      "SELECT type, name, tbl_name, sql FROM sqlite_temp_schema ORDER BY 1, 2";
  const Json antes = prueba::filas(*base_, esquema);
  for (const std::string& sql : textos) {
    ASSERT_TRUE(revisar_sentencia(sql).ok()) << sql;
    EXPECT_EQ(error_consulta(sql), "not authorized") << sql;
    EXPECT_EQ(
        error_lote({{"INSERT INTO zelto_clientes (id, nombre) VALUES ('c2', 'x')", {}}, {sql, {}}}),
        "sentencia 2: not authorized")
        << sql;
    EXPECT_EQ(prueba::filas(*base_, esquema), antes) << sql;
  }
  // The guard that was aimed at first still holds: an unbalanced entry does not post.
  EXPECT_EQ(error_lote({{"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, "
                         "origen, moneda) VALUES ('a9', 9, '2024-02-01', 'x', 'borrador', "
                         "'manual', 'CRC')",
                         {}},
                        {"INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c) "
                         "VALUES ('l9', 'a9', 'cc-1.1.03', 500)",
                         {}},
                        {"UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'a9'", {}}}),
            "sentencia 3: asiento_descuadrado");

  // The native side's own statements are not held back: a backup and its restore, which
  // rebuild the schema, and a change of its own.
  const auto copia = carpeta_ / "copia.zelto";
  ASSERT_TRUE(guardar_copia(*base_, copia, "contraseña larga").ok());
  ASSERT_TRUE(restaurar_copia(*base_, copia, "contraseña larga").ok());
  EXPECT_EQ(prueba::filas(*base_, esquema), antes);
  prueba::ejecutar(*base_, "CREATE TABLE zelto_prueba_t (x); DROP TABLE zelto_prueba_t");
  EXPECT_EQ(error_lote({{"DROP TRIGGER zelto_asiento_cuadrado", {}}}),
            "sentencia 1: not authorized");
}

// The statements the books' connections (the writer and the idle readers) hold prepared
// whose text is exactly `sql`.
std::vector<sqlite3_stmt*> preparadas(Base& base, const std::string& sql) {
  std::vector<sqlite3_stmt*> r;
  auto de = [&](sqlite3* db) {
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) {
      if (sql == sqlite3_sql(s)) r.push_back(s);
    }
  };
  de(base.conexion.tomar().db());
  base.lectoras.cada_libre(de);
  return r;
}

// The interface sends the same texts over and over: each is prepared once and kept, idle
// between calls (no transaction, no values bound), and one that failed is not kept.
TEST_F(Pasarela, LasSentenciasSeGuardanPreparadas) {
  const std::string leer = "SELECT nombre FROM zelto_clientes WHERE id = ?1";
  const std::string escribir = "UPDATE zelto_clientes SET notas = ?1 WHERE id = 'cli-1'";
  ASSERT_TRUE(consulta(leer, {"cli-1"}).ok());
  auto primera = preparadas(*base_, leer);
  ASSERT_EQ(primera.size(), 1u);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(consulta(leer, {"cli-1"}).ok());
    ASSERT_TRUE(lote({{escribir, {"n" + std::to_string(i)}}}).ok());
  }
  EXPECT_EQ(preparadas(*base_, leer), primera);
  auto escrita = preparadas(*base_, escribir);
  ASSERT_EQ(escrita.size(), 1u);
  for (sqlite3_stmt* s : {primera[0], escrita[0]}) {
    EXPECT_FALSE(sqlite3_stmt_busy(s));
    EXPECT_EQ(sqlite3_bind_parameter_count(s), 1);
  }
  EXPECT_EQ(prueba::valor(*base_, "SELECT notas = 'n2' FROM zelto_clientes"), 1);

  // Kept values never leak into a later call: a missing parameter is still missing.
  EXPECT_NE(error_consulta(leer), "");
  EXPECT_EQ(preparadas(*base_, leer).size(), 0u);
  EXPECT_EQ(consulta(leer, {"cli-1"})->size(), 1u);

  // A failed write is not kept either; the next call prepares it afresh and works.
  EXPECT_NE(error_lote({{"INSERT INTO zelto_clientes (id, nombre) VALUES (?1, 'x')", {"cli-1"}}}),
            "");
  EXPECT_EQ(preparadas(*base_, "INSERT INTO zelto_clientes (id, nombre) VALUES (?1, 'x')").size(),
            0u);
  EXPECT_TRUE(lote({{"INSERT INTO zelto_clientes (id, nombre) VALUES (?1, 'x')", {"c-2"}}}).ok());

  // The store is bounded: many distinct texts keep only the latest ones.
  for (int i = 0; i < 400; ++i) ASSERT_TRUE(consulta("SELECT " + std::to_string(i) + " AS n").ok());
  EXPECT_EQ(preparadas(*base_, "SELECT 399 AS n").size(), 1u);
  EXPECT_EQ(preparadas(*base_, "SELECT 0 AS n").size(), 0u);
}

// Kept statements change nothing in what the engine guard judges: every refused text
// stays refused however often it comes and whatever ran before it; a kept statement that
// the engine must prepare anew (the schema changed under it) is judged again then; and
// the native side's own statements run unguarded in between.
TEST_F(Pasarela, CadaSentenciaSigueJuzgadaAunqueSeGuarde) {
  const auto fuera = carpeta_ / "fuera.db";
  const std::string permitida = "SELECT count(*) AS n FROM zelto_clientes";
  for (int vuelta = 0; vuelta < 3; ++vuelta) {
    for (const auto& r : rodeos(fuera)) {
      ASSERT_EQ(error_consulta(permitida), "");
      EXPECT_EQ(error_consulta(r.sql), r.error_consulta) << vuelta << " " << r.sql;
      EXPECT_EQ(error_lote({{"UPDATE zelto_clientes SET notas = ?1", {r.sql}}, {r.sql, {}}}),
                "sentencia 2: " + r.error_en_lote)
          << vuelta << " " << r.sql;
      EXPECT_EQ(prueba::valor(*base_, "PRAGMA foreign_keys"), 1) << r.sql;
    }
    EXPECT_EQ(error_lote({{"INSERT INTO zelto_sumas_diarias VALUES ('CRC', 'cc', '2024-01-01', 1, "
                           "0, 1)",
                           {}}}),
              "sentencia 1: not authorized");
  }

  // A table read by a kept statement becomes a view that calls what the guard refuses.
  prueba::ejecutar(*base_, "CREATE TABLE zelto_prueba_t (x)");
  const std::string leer_t = "SELECT * FROM zelto_prueba_t";
  ASSERT_EQ(error_consulta(leer_t), "");
  ASSERT_EQ(preparadas(*base_, leer_t).size(), 1u);
  prueba::ejecutar(*base_,
                   "DROP TABLE zelto_prueba_t; "
                   "CREATE VIEW zelto_prueba_t AS SELECT sqlcipher_export('main') AS x");
  EXPECT_NE(error_consulta(leer_t).find("not authorized"), std::string::npos);
  prueba::ejecutar(*base_, "DROP VIEW zelto_prueba_t");

  // Restoring a copy judges the copy's definitions with an authorizer of its own; the
  // interface's guard is back on duty after it, for kept and new statements alike.
  const auto copia = carpeta_ / "copia.zelto";
  ASSERT_TRUE(guardar_copia(*base_, copia, "contraseña larga").ok());
  ASSERT_TRUE(restaurar_copia(*base_, copia, "contraseña larga").ok());
  for (const auto& r : rodeos(fuera)) {
    EXPECT_EQ(error_consulta(permitida), "");
    EXPECT_EQ(error_consulta(r.sql), r.error_consulta) << "tras restaurar " << r.sql;
  }
  EXPECT_EQ(error_consulta("CREATE TEMP TABLE t (x)"), "not authorized");
  EXPECT_EQ(error_lote({{"DELETE FROM zelto_sumas_diarias", {}}}), "sentencia 1: not authorized");
}

TEST_F(Pasarela, LecturasYLotesDesdeVariosHilos) {
  constexpr int kHilos = 8, kVueltas = 25;
  std::atomic<int> fallos{0};
  std::vector<std::thread> hilos;
  for (int h = 0; h < kHilos; ++h) {
    hilos.emplace_back([&, h] {
      for (int v = 0; v < kVueltas; ++v) {
        std::string id = "c-" + std::to_string(h) + "-" + std::to_string(v);
        auto r = ejecutar_lote(
            *base_,
            {{"INSERT INTO zelto_clientes (id, nombre) VALUES (?1, 'x')", {id}},
             {"UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'factura'",
              {}}});
        auto q = ejecutar_consulta(*base_, "SELECT count(*) AS n FROM zelto_clientes", {});
        if (!r || !q) ++fallos;
      }
    });
  }
  for (auto& t : hilos) t.join();
  EXPECT_EQ(fallos.load(), 0);
  EXPECT_EQ(prueba::valor(*base_, "SELECT count(*) FROM zelto_clientes"), kHilos * kVueltas + 1);
  // The seed's invoice took the first number.
  EXPECT_EQ(prueba::valor(*base_, "SELECT siguiente FROM zelto_contadores WHERE clave = 'factura'"),
            kHilos * kVueltas + 2);
}

// The planner's statistics follow the books as they grow, without anyone asking.
TEST_F(Pasarela, LasEstadisticasDelPlanificadorSiguenALosLibros) {
  const std::string stat =
      "SELECT count(*), max(stat) FROM sqlite_stat1 WHERE idx = 'zelto_documentos_cliente'";
  ASSERT_EQ(prueba::filas(*base_, stat),
            Json::parse("[[0,null]]"));  // the table was empty at opening
  Json visto;
  Json ultimo;
  for (int n = 0; n < 300 && visto.is_null(); ++n) {
    auto r =
        lote({{"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado) "
               "VALUES (?1, 'cotizacion', 'cli-1', '2024-02-01', 'CRC', 'borrador')",
               {"d-" + std::to_string(n)}}});
    ASSERT_TRUE(r.ok()) << r.error();
    ultimo = (*r)[0];
    ASSERT_TRUE(
        consulta("SELECT count(*) AS n FROM zelto_documentos WHERE cliente_id = ?1", {"cli-1"})
            .ok());
    if (prueba::filas(*base_, stat)[0][0] == 1) {
      visto = prueba::filas(
          *base_,
          "SELECT (SELECT stat FROM sqlite_stat1 WHERE idx = 'zelto_documentos_cliente'), "
          "count(*) FROM zelto_documentos")[0];
    }
  }
  ASSERT_FALSE(visto.is_null()) << "300 lotes sin estadísticas nuevas";
  std::string filas = visto[0];
  EXPECT_EQ(filas.substr(0, filas.find(' ')), std::to_string(visto[1].get<int>())) << visto;
  // Bringing them up to date writes no rows of the books: a statement that changes none
  // still answers the row id of the batch's last insert.
  auto r = lote({{"UPDATE zelto_clientes SET notas = notas WHERE 0", {}}});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ((*r)[0], Json({{"filas", 0}, {"ultimoId", ultimo["ultimoId"]}}));
}

// The limits of the page's reads, set for one test and put back after it.
class ConLimites {
 public:
  explicit ConLimites(LimitesLectura l) : antes_(limites_de_lectura()) {
    poner_limites_de_lectura(l);
  }
  ~ConLimites() { poner_limites_de_lectura(antes_); }

 private:
  LimitesLectura antes_;
};

const std::string kSinFin =
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) AS n FROM c";

// A read that never ends holds up nothing: the other reads and the batches answer while
// it runs, and it is stopped at its limit with its own code; its connection serves the
// next read. Stopped as the books close, it answers that they are not open.
TEST_F(Pasarela, UnaLecturaSinFinSeDetieneSinDetenerLoDemas) {
  ConLimites limites({std::chrono::seconds(3), LimitesLectura{}.bytes});
  for (const char* consulta_sin_fin : {"texto", "arbol"}) {
    auto sin_fin = std::async(std::launch::async, [&] {
      if (std::string(consulta_sin_fin) == "texto") {
        auto r = ejecutar_consulta_texto(*base_, kSinFin, {});
        return r ? std::string("(terminó)") : r.error();
      }
      auto r = ejecutar_consulta(*base_, kSinFin, {});
      return r ? std::string("(terminó)") : r.error();
    });
    while (base_->lectoras.ocupadas() == 0) std::this_thread::yield();
    // Every other connection is taken in turn, and the writer too.
    for (int i = 0; i < 10; ++i) {
      auto r = consulta("SELECT count(*) AS n FROM zelto_clientes");
      ASSERT_TRUE(r.ok()) << r.error();
      ASSERT_TRUE(lote({{"UPDATE zelto_clientes SET notas = ?1", {std::to_string(i)}}}).ok());
      EXPECT_EQ(consulta("SELECT notas FROM zelto_clientes")->dump(),
                "[{\"notas\":\"" + std::to_string(i) + "\"}]");
    }
    EXPECT_EQ(sin_fin.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
        << "la lectura sin fin terminó antes que las demás";
    EXPECT_EQ(sin_fin.get(), "lectura_demasiado_larga") << consulta_sin_fin;
  }
  for (int i = 0; i < 2 * static_cast<int>(Lectoras::kMaximo); ++i)
    EXPECT_EQ(consulta("SELECT 1 AS n")->dump(), R"([{"n":1}])");

  ConLimites largos({std::chrono::minutes(10), LimitesLectura{}.bytes});
  auto sin_fin = std::async(std::launch::async, [&] { return error_consulta(kSinFin); });
  ASSERT_EQ(sin_fin.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  base_->lectoras.cerrar();
  EXPECT_EQ(sin_fin.get(), "base_no_abierta");
  EXPECT_EQ(error_consulta("SELECT 1"), "base_no_abierta");
  // The writer is untouched: the books close with their last holder, as before.
  EXPECT_TRUE(lote({{"UPDATE zelto_clientes SET notas = 'fin'", {}}}).ok());
}

// As many reads as there are connections, each one running on, hold up no batch, and the
// next read waits for the first connection given back, then runs.
TEST_F(Pasarela, SinConexionLibreLaLecturaEsperaSuTurno) {
  ConLimites limites({std::chrono::seconds(2), LimitesLectura{}.bytes});
  std::vector<std::future<std::string>> sin_fin;
  for (unsigned i = 0; i < Lectoras::kMaximo; ++i)
    sin_fin.push_back(std::async(std::launch::async, [&] { return error_consulta(kSinFin); }));
  ASSERT_TRUE(lote({{"UPDATE zelto_clientes SET notas = 'mientras'", {}}}).ok());
  EXPECT_EQ(consulta("SELECT notas FROM zelto_clientes")->dump(), R"([{"notas":"mientras"}])");
  for (auto& f : sin_fin) EXPECT_EQ(f.get(), "lectura_demasiado_larga");
}

// A read that waits for a connection counts that wait against its own limit: asked for
// with most of its time gone, it is stopped when the rest is up, while the reads that hold
// every connection run on.
TEST_F(Pasarela, LaEsperaDeUnaConexionCuentaEnElLimiteDeLaLectura) {
  ConLimites limites({std::chrono::minutes(10), LimitesLectura{}.bytes});
  std::vector<std::future<std::string>> sin_fin;
  for (unsigned i = 0; i < Lectoras::kMaximo; ++i)
    sin_fin.push_back(std::async(std::launch::async, [&] { return error_consulta(kSinFin); }));
  while (base_->lectoras.ocupadas() < Lectoras::kMaximo) std::this_thread::yield();
  const auto pedida =
      std::chrono::steady_clock::now() - std::chrono::minutes(10) + std::chrono::milliseconds(300);
  auto r = ejecutar_consulta_texto(*base_, "SELECT 1 AS n", {}, pedida);
  EXPECT_EQ(r ? *r : r.error(), "lectura_demasiado_larga");
  for (auto& f : sin_fin)
    EXPECT_EQ(f.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
        << "una lectura sin fin terminó antes que la que esperaba";
  base_->lectoras.cerrar();
  for (auto& f : sin_fin) EXPECT_EQ(f.get(), "base_no_abierta");
}

// The batches' limit, set for one test and put back after it.
class ConLimiteDeLote {
 public:
  explicit ConLimiteDeLote(std::chrono::milliseconds l) : antes_(limite_de_lote()) {
    poner_limite_de_lote(l);
  }
  ~ConLimiteDeLote() { poner_limite_de_lote(antes_); }

 private:
  std::chrono::milliseconds antes_;
};

// A batch that would never end (an insert fed by an endless recursive query) is stopped at
// its limit and rolled back whole, its earlier statements too, with its own code; the
// writer goes on with the next batch. One well within the limit is untouched.
TEST_F(Pasarela, UnLoteSinFinSeDetieneYSeDeshaceEntero) {
  ConLimiteDeLote limite(std::chrono::milliseconds(300));
  prueba::Bitacora bitacora;
  const std::string sin_fin =
      "INSERT INTO zelto_ajustes (clave, valor) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
      "SELECT x + 1 FROM c) SELECT 'sin-fin-' || x, 'v' FROM c";
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    EXPECT_EQ(
        error_lote({{"UPDATE zelto_clientes SET notas = 'del lote sin fin'", {}}, {sin_fin, {}}}),
        "lote_demasiado_largo");
    EXPECT_EQ(prueba::valor(*base_,
                            "SELECT count(*) FROM zelto_ajustes WHERE clave LIKE "
                            "'sin-fin-%'"),
              0);
    EXPECT_EQ(prueba::valor(*base_,
                            "SELECT count(*) FROM zelto_clientes WHERE notas = 'del "
                            "lote sin fin'"),
              0);
    auto siguiente = lote({{"UPDATE zelto_clientes SET notas = ?1", {std::to_string(vuelta)}}});
    ASSERT_TRUE(siguiente.ok()) << siguiente.error();
    EXPECT_EQ(consulta("SELECT DISTINCT notas FROM zelto_clientes")->dump(),
              "[{\"notas\":\"" + std::to_string(vuelta) + "\"}]");
  }
  EXPECT_NE(bitacora.nuevas().find("[escritura] lote_demasiado_largo: sentencia 2\n"),
            std::string::npos)
      << bitacora.nuevas();
  // A thousand rows take a moment, far within the limit.
  auto mil =
      lote({{"INSERT INTO zelto_ajustes (clave, valor) WITH RECURSIVE c(x) AS (SELECT 1 "
             "UNION ALL SELECT x + 1 FROM c WHERE x < 1000) SELECT 'mil-' || x, 'v' FROM c",
             {}}});
  ASSERT_TRUE(mil.ok()) << mil.error();
  EXPECT_EQ((*mil)[0]["filas"], 1000);
}

// A reply is refused as soon as its text passes the bound, before it is built whole; one
// of exactly the bound still goes out.
TEST_F(Pasarela, UnaRespuestaMasGrandeQueElLimiteSeRechaza) {
  const std::string una = "SELECT 1 AS n";  // [{"n":1}]: 9 bytes
  const std::string muchas =
      "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 200000) "
      "SELECT x FROM c";
  struct Caso {
    std::string sql;
    std::size_t limite;
    std::string error;  // empty: answered
  };
  const std::vector<Caso> casos = {
      {una, 9, ""},
      {una, 8, "respuesta_demasiado_grande"},
      {"SELECT 1 AS n WHERE 0", 2, ""},
      {muchas, 4096, "respuesta_demasiado_grande"},
      {muchas, 64u << 20, ""},
  };
  for (const auto& caso : casos) {
    ConLimites limites({LimitesLectura{}.tiempo, caso.limite});
    auto r = ejecutar_consulta_texto(*base_, caso.sql, {});
    EXPECT_EQ(r ? "" : r.error(), caso.error) << caso.sql << " / " << caso.limite;
    if (r) EXPECT_LE(r->size(), caso.limite);
  }
}

}  // namespace
}  // namespace zelto
