// Backup copies and their restore: the round trip, every kind of bad copy, the live books
// never a target, and a restore that is all or nothing.
#include "base/copias.h"
#include "base/pasarela.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "base/base.h"
#include "base/heredadas.h"
#include "base/migraciones.h"
#include "base/pruebas/libros.h"
#include "base/reglas/entre_registros.h"
#include "base/sentencia.h"
#include "sqlite3.h"

namespace zelto {
namespace {

using prueba::Carpeta;
namespace fs = std::filesystem;

const std::string kContrasena = "contraseña segura";
const std::string kClaveCopia = "PRAGMA key = 'contraseña segura';";

// Every row of every table of the books, and the names of their indexes and triggers.
Json contenido(Base& base) {
  Json r = Json::object();
  // The engine's own tables (the planner's statistics) are no part of the books.
  Json tablas = prueba::filas(base,
                              "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                              "'sqlite_%' ORDER BY name");
  for (const Json& t : tablas) {
    std::string nombre = t[0];
    std::string citado = "\"";
    for (char c : nombre) citado += c == '"' ? std::string("\"\"") : std::string(1, c);
    citado += "\"";
    // Sorted here: not every table has a rowid to order by.
    Json filas = prueba::filas(base, "SELECT * FROM " + citado);
    std::sort(filas.begin(), filas.end());
    r[nombre] = std::move(filas);
  }
  r["~esquema"] = prueba::filas(base,
                                "SELECT type, name, sql FROM sqlite_master "
                                "WHERE type IN ('index','trigger','view') ORDER BY name");
  return r;
}

class Copias : public testing::Test {
 protected:
  void SetUp() override {
    base_ = prueba::abrir(carpeta_ / "datos" / "zelto.db");
    prueba::sembrar(*base_);
    copia_ = carpeta_ / "mis-libros.velmarzelto";
  }
  void TearDown() override { intacta(); }
  // After any restore, failed or not: no transaction, enforcement on, copy detached, the
  // stored key still opens the books, and they hold together.
  void intacta() {
    EXPECT_TRUE(prueba::sin_transaccion(*base_));
    EXPECT_EQ(prueba::valor(*base_, "PRAGMA foreign_keys"), 1);
    EXPECT_EQ(prueba::filas(*base_, "SELECT name FROM pragma_database_list WHERE name <> 'temp'"),
              Json::parse(R"([["main"]])"));
    EXPECT_TRUE(abrir_base(base_->ruta, prueba::kClave).ok());
    EXPECT_TRUE(prueba::invariantes(*base_));
  }
  void guardar(const fs::path& destino = {}, const std::string& contrasena = kContrasena) {
    auto r = guardar_copia(*base_, destino.empty() ? copia_ : destino, contrasena);
    ASSERT_TRUE(r.ok()) << r.error();
  }
  std::string restaurar(const fs::path& origen, const std::string& contrasena = kContrasena) {
    auto r = restaurar_copia(*base_, origen, contrasena);
    return r ? "" : r.error();
  }
  // Restoring `origen` fails with `error` and leaves the books exactly as they were.
  void rechazada(const fs::path& origen, const std::string& error,
                 const std::string& contrasena = kContrasena) {
    Json antes = contenido(*base_);
    EXPECT_EQ(restaurar(origen, contrasena), error) << origen;
    EXPECT_EQ(contenido(*base_), antes) << origen;
    intacta();
  }

  Carpeta carpeta_;
  std::shared_ptr<Base> base_;
  fs::path copia_;
};

TEST_F(Copias, IdaYVuelta) {
  const Json al_copiar = contenido(*base_);
  guardar();
  EXPECT_EQ(carpeta_.archivos(),
            (std::vector<std::string>{"datos", "datos/zelto.db", "datos/zelto.db-shm",
                                      "datos/zelto.db-wal", "mis-libros.velmarzelto"}));
  // The copy is encrypted under the password, complete, and a plain rollback-journal file.
  const std::string bytes = prueba::leer_archivo(copia_);
  EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
  EXPECT_EQ(bytes.find("zelto_"), std::string::npos);
  EXPECT_EQ(
      prueba::filas_archivo(copia_, kClaveCopia, "SELECT max(version) FROM zelto_migraciones"),
      Json::array({Json::array({version_conocida()})}));
  EXPECT_EQ(prueba::filas_archivo(copia_, kClaveCopia, "PRAGMA journal_mode"),
            Json::parse(R"([["delete"]])"));

  ASSERT_EQ(
      prueba::lote(*base_, {"INSERT INTO zelto_clientes (id, nombre) VALUES ('c-nuevo', 'Después')",
                            "DELETE FROM zelto_impuestos WHERE id = 'imp-1'"}),
      "");
  EXPECT_EQ(restaurar(copia_), "");
  EXPECT_EQ(contenido(*base_), al_copiar);
  // The guards came back with the tables.
  EXPECT_EQ(prueba::lote(*base_, {"DELETE FROM zelto_asientos WHERE id = 'as-1'"}),
            "sentencia 1: asiento_mayorizado");
}

TEST_F(Copias, ContrasenaCorta) {
  prueba::escribir_archivo(copia_, "lo que ya estaba");
  const std::string siete_astrales =
      "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600";
  for (const std::string& c : {std::string("1234567"), std::string(""), siete_astrales}) {
    auto r = guardar_copia(*base_, copia_, c);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "copia_clave_corta");
  }
  EXPECT_EQ(prueba::leer_archivo(copia_), "lo que ya estaba");
  // Eight characters outside the Basic Multilingual Plane are eight characters.
  const std::string ocho_astrales = siete_astrales + "\U0001F600";
  guardar(copia_, ocho_astrales);
  EXPECT_EQ(restaurar(copia_, ocho_astrales), "");
}

TEST_F(Copias, ContrasenaConCaracterNulo) {
  auto r = guardar_copia(*base_, copia_, std::string("12345678\0abc", 12));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "la contraseña de la copia no puede tener el carácter nulo");
  EXPECT_FALSE(fs::exists(copia_));
  EXPECT_EQ(restaurar(copia_, std::string("12345678\0abc", 12)), "copia_invalida");
}

TEST_F(Copias, GuardarEncimaReemplazaConLaNuevaContrasena) {
  guardar(copia_, "primera-clave");
  guardar(copia_, "segunda-clave");
  rechazada(copia_, "copia_invalida", "primera-clave");
  EXPECT_EQ(restaurar(copia_, "segunda-clave"), "");
}

TEST_F(Copias, LaBaseAbiertaNuncaEsDestino) {
  const fs::path ruta = base_->ruta;
  fs::create_directories(carpeta_ / "otra");
  fs::create_hard_link(ruta, carpeta_ / "enlace-duro");
  fs::create_symlink(ruta, carpeta_ / "enlace-simbolico");
  fs::create_directory_symlink(ruta.parent_path(), carpeta_ / "carpeta-enlazada");
  const std::vector<fs::path> destinos = {
      ruta,
      fs::path(ruta.string() + "-wal"),
      fs::path(ruta.string() + "-shm"),
      fs::path(ruta.string() + "-journal"),
      carpeta_ / "otra" / ".." / "datos" / "zelto.db",
      carpeta_ / "enlace-duro",
      carpeta_ / "enlace-simbolico",
      carpeta_ / "carpeta-enlazada" / "zelto.db-wal",
  };
  const std::string libros = prueba::leer_archivo(ruta);
  const auto archivos = carpeta_.archivos();
  for (const auto& d : destinos) {
    auto r = guardar_copia(*base_, d, kContrasena);
    ASSERT_FALSE(r.ok()) << d;
    EXPECT_EQ(r.error(), "la copia no puede guardarse sobre los archivos de la base abierta") << d;
    EXPECT_EQ(carpeta_.archivos(), archivos) << d;
  }
  EXPECT_EQ(prueba::leer_archivo(ruta), libros);
  EXPECT_EQ(prueba::valor(*base_, "SELECT count(*) FROM zelto_cuentas_contables"), 62);
  // Nor a source: the live file under its own key is still no copy.
  const std::string clave_cruda = "x'" + std::string(prueba::kClave) + "'";
  rechazada(ruta, "copia_invalida", clave_cruda);
  rechazada(carpeta_ / "enlace-duro", "copia_invalida", clave_cruda);
}

TEST_F(Copias, UnaCopiaFallidaNoDejaNada) {
  auto r = guardar_copia(*base_, carpeta_ / "no-existe" / "copia.velmarzelto", kContrasena);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().rfind("no se pudo crear la copia: unable to open database", 0), 0u)
      << r.error();
  EXPECT_FALSE(fs::exists(carpeta_ / "no-existe"));
  // A target that cannot be replaced: the finished copy is not left beside it.
  fs::create_directories(carpeta_ / "carpeta" / "llena");
  const auto archivos = carpeta_.archivos();
  auto s = guardar_copia(*base_, carpeta_ / "carpeta", kContrasena);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error().rfind("no se pudo guardar la copia: ", 0), 0u) << s.error();
  EXPECT_EQ(carpeta_.archivos(), archivos);
}

TEST_F(Copias, ArchivosQueNoSonCopias) {
  const fs::path texto = carpeta_ / "texto.velmarzelto";
  prueba::escribir_archivo(texto, "no soy una base de datos, sólo texto suelto que ocupa lugar");
  const fs::path vacio = carpeta_ / "vacio.velmarzelto";
  prueba::escribir_archivo(vacio, "");
  const fs::path azar = carpeta_ / "azar.velmarzelto";
  std::string bytes;
  for (int i = 0; i < 16384; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
  prueba::escribir_archivo(azar, bytes);
  const fs::path plana = carpeta_ / "plana.velmarzelto";
  prueba::ejecutar_archivo(plana, "",
                           "CREATE TABLE zelto_migraciones (version INTEGER); INSERT INTO "
                           "zelto_migraciones VALUES (1);");
  const fs::path ajena = carpeta_ / "ajena.velmarzelto";
  prueba::ejecutar_archivo(ajena, kClaveCopia, "CREATE TABLE t (x); INSERT INTO t VALUES (1);");
  for (const auto& f : {texto, vacio, azar, plana, ajena, carpeta_ / "no-existe.velmarzelto"}) {
    rechazada(f, "copia_invalida");
  }
  EXPECT_FALSE(fs::exists(carpeta_ / "no-existe.velmarzelto"));
}

TEST_F(Copias, ContrasenaEquivocada) {
  guardar();
  rechazada(copia_, "copia_invalida", "otra contraseña");
  rechazada(copia_, "copia_invalida", "contraseña segura'; --");
}

TEST_F(Copias, VersionDeLaCopia) {
  struct Caso {
    const char* cambio;
    const char* error;
  };
  const std::vector<Caso> casos = {
      {"INSERT INTO zelto_migraciones (version, nombre) VALUES (99, 'futura')", "copia_mas_nueva"},
      {"DELETE FROM zelto_migraciones", "copia_invalida"},
      {"DELETE FROM zelto_migraciones WHERE version > 1; UPDATE zelto_migraciones SET version = 0",
       "copia_invalida"},
      {"DROP TABLE zelto_migraciones; CREATE TABLE zelto_migraciones (version TEXT, nombre TEXT); "
       "INSERT INTO zelto_migraciones VALUES ('uno', 'inicial');",
       "copia_invalida"},
      {"DROP TABLE zelto_migraciones", "copia_invalida"},
  };
  for (const auto& caso : casos) {
    guardar();
    prueba::ejecutar_archivo(copia_, kClaveCopia, caso.cambio);
    rechazada(copia_, caso.error);
  }
}

TEST_F(Copias, CopiaCortada) {
  guardar();
  const std::string entera = prueba::leer_archivo(copia_);
  for (std::size_t largo :
       {entera.size() / 2, entera.size() - 4096, std::size_t{4096}, std::size_t{100}}) {
    prueba::escribir_archivo(copia_, entera.substr(0, largo));
    Json antes = contenido(*base_);
    EXPECT_NE(restaurar(copia_), "") << largo;
    EXPECT_EQ(contenido(*base_), antes) << largo;
    intacta();
  }
}

// A damaged copy is refused, and the live books answer as before in the same session:
// read, written, the copy detached and nothing of it left on the connection.
TEST_F(Copias, CopiaDanadaYLosLibrosSiguen) {
  // Enough rows for a copy of some 80 pages, so damage can fall in pages a restore reads
  // late or never.
  prueba::ejecutar(*base_,
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                   "INSERT INTO zelto_clientes (id, nombre, notas) SELECT 'cx-' || i, "
                   "'Cliente ' || i, printf('%.100c', 'n') FROM n");
  guardar();
  const std::string entera = prueba::leer_archivo(copia_);
  const std::size_t paginas = entera.size() / 4096;
  ASSERT_GE(paginas, 62u);
  auto volteado = [&](std::size_t desplazamiento) {
    std::string b = entera;
    b[desplazamiento] = static_cast<char>(b[desplazamiento] ^ 0x01);
    return b;
  };
  std::string azar;
  for (std::size_t i = 0; i < entera.size(); ++i) azar += static_cast<char>((i * 7919 + 13) % 251);
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"un byte en medio", volteado(entera.size() / 2)},
      {"página 11", volteado(10 * 4096 + 200)},
      {"página 31", volteado(30 * 4096 + 200)},
      {"página 41", volteado(40 * 4096 + 200)},
      {"página 61", volteado(60 * 4096 + 200)},
      {"la última página", volteado(entera.size() - 100)},
      {"cortada", entera.substr(0, entera.size() / 2)},
      {"vacía", ""},
      {"al azar", azar},
  };
  for (const auto& [nombre, bytes] : casos) {
    prueba::escribir_archivo(copia_, bytes);
    const Json antes = contenido(*base_);
    EXPECT_EQ(restaurar(copia_), "copia_invalida") << nombre;
    EXPECT_TRUE(contenido(*base_) == antes) << nombre;
    intacta();
    auto leido = ejecutar_consulta(*base_, "SELECT nombre FROM zelto_clientes WHERE id = ?1",
                                   {Json("cli-1")});
    ASSERT_TRUE(leido.ok()) << nombre << ": " << leido.error();
    EXPECT_EQ(leido->size(), 1u) << nombre;
    auto escrito = ejecutar_lote(
        *base_, {{"UPDATE zelto_clientes SET notas = ?1 WHERE id = 'cli-1'", {Json(nombre)}}});
    ASSERT_TRUE(escrito.ok()) << nombre << ": " << escrito.error();
  }
}

TEST_F(Copias, DefinicionesDeLaCopiaQueNoSeCorren) {
  struct Caso {
    const char* nombre;
    std::string cambio;
    std::string error;
  };
  const std::string escribible = "PRAGMA writable_schema = ON; ";
  const std::vector<Caso> casos = {
      {"una segunda sentencia tras la tabla",
       escribible + "UPDATE sqlite_master SET sql = sql || '; DROP TABLE zelto_ajustes' WHERE name "
                    "= 'zelto_clientes';",
       "copia_invalida"},
      {"una segunda sentencia tras un índice",
       escribible + "UPDATE sqlite_master SET sql = sql || '; ATTACH ''x'' AS y' WHERE name = "
                    "'zelto_gastos_fecha';",
       "copia_invalida"},
      {"un disparador temporal",
       escribible +
           "UPDATE sqlite_master SET sql = replace(sql, 'CREATE TRIGGER', 'CREATE TEMP TRIGGER') "
           "WHERE name = 'zelto_asiento_no_se_borra';",
       "copia_invalida"},
      {"una referencia rota",
       "PRAGMA foreign_keys = OFF; INSERT INTO zelto_documento_lineas (id, documento_id, "
       "descripcion, "
       "cantidad, precio_c, subtotal_c, total_c) VALUES ('huerfana', 'nadie', 'x', 1, 1, 1, 1);",
       "copia_invalida"},
  };
  for (const auto& caso : casos) {
    guardar();
    prueba::ejecutar_archivo(copia_, kClaveCopia, caso.cambio);
    Json antes = contenido(*base_);
    EXPECT_EQ(restaurar(copia_), caso.error) << caso.nombre;
    EXPECT_EQ(contenido(*base_), antes) << caso.nombre;
    intacta();
  }
}

// A copy edited with the engine is no copy of the program's books: anything its schema
// holds beyond, short of or other than what the migrations make at its version is refused,
// and the books keep their guards.
TEST_F(Copias, SoloUnaCopiaConElEsquemaPropio) {
  struct Caso {
    const char* nombre;
    std::string cambio;
  };
  const std::vector<Caso> casos = {
      {"dos guardas quitadas",
       "DROP TRIGGER zelto_asiento_cuadrado; DROP TRIGGER zelto_asiento_no_se_borra;"},
      {"un disparador ajeno",
       "CREATE TRIGGER zelto_ajeno AFTER INSERT ON zelto_clientes BEGIN "
       "UPDATE zelto_clientes SET notas = 'ajeno' WHERE id = NEW.id; END;"},
      {"una guarda cambiada",
       "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, "
       "'<> 0', '<> 1') WHERE name = 'zelto_asiento_cuadrado';"},
      {"un índice de más", "CREATE INDEX zelto_clientes_notas ON zelto_clientes (notas);"},
      {"un índice de menos", "DROP INDEX zelto_gastos_fecha;"},
      {"una tabla ajena", "CREATE TABLE ajena (x);"},
      {"una tabla de más con el nombre de los libros",
       "CREATE TABLE \"zelto_raro\"\"nombre\" (x);"},
      {"una vista", "CREATE VIEW zelto_vista AS SELECT 1 AS uno;"},
      {"una columna de más", "ALTER TABLE zelto_clientes ADD COLUMN apodo TEXT;"},
      {"la versión de otro esquema", "DELETE FROM zelto_migraciones WHERE version > 1;"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    guardar();
    prueba::ejecutar_archivo(copia_, kClaveCopia, caso.cambio);
    rechazada(copia_, "copia_invalida");
  }
  // The guards are still there: an unbalanced entry does not post.
  EXPECT_EQ(prueba::lote(*base_, {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, "
                                  "estado, origen, moneda) VALUES ('as-x', 901, '2024-03-01', "
                                  "'x', 'borrador', 'manual', 'CRC')",
                                  "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, "
                                  "cuenta_id, debe_c) VALUES ('l-x', 'as-x', 1, 'cc-1.1.01', 5)",
                                  "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, "
                                  "cuenta_id, haber_c) VALUES ('l-y', 'as-x', 2, 'cc-4.1.02', 4)",
                                  "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = "
                                  "'as-x'"}),
            "sentencia 4: asiento_descuadrado");
  // The planner's statistics are the engine's own, and a copy that holds them is whole.
  guardar();
  prueba::ejecutar_archivo(copia_, kClaveCopia, "ANALYZE;");
  EXPECT_EQ(restaurar(copia_), "");
}

// A posted entry, its reversal and a posting in dollars on the reversal's day: entries
// of two origins, one reversing the other, in two currencies, numbered as the entry
// counter gives them. Written natively, as the builders of every version write them.
constexpr std::string_view kDiarioDePrueba =
    "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
    "VALUES ('am-1', (SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento'), "
    "'2024-01-15', 'Ajuste', 'borrador', 'manual', 'CRC');"
    "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'asiento';"
    "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c) "
    "VALUES ('lm-1', 'am-1', 1, 'cc-1.1.03', 1000);"
    "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, haber_c) "
    "VALUES ('lm-2', 'am-1', 2, 'cc-4.1.02', 1000);"
    "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'am-1';"
    "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda, "
    "revierte_id) VALUES ('am-2', (SELECT siguiente FROM zelto_contadores WHERE clave = "
    "'asiento'), '2024-02-01', 'Reversa', 'borrador', 'reversa', 'CRC', "
    "'am-1');"
    "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'asiento';"
    "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, haber_c) "
    "VALUES ('lm-3', 'am-2', 1, 'cc-1.1.03', 1000);"
    "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c) "
    "VALUES ('lm-4', 'am-2', 2, 'cc-4.1.02', 1000);"
    "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'am-2';"
    "UPDATE zelto_asientos SET estado = 'revertido' WHERE id = 'am-1';"
    "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
    "VALUES ('am-3', (SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento'), "
    "'2024-02-01', 'Aporte', 'borrador', 'manual', 'USD');"
    "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'asiento';"
    "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c) "
    "VALUES ('lm-5', 'am-3', 1, 'cc-1.1.01', 500);"
    "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, haber_c) "
    "VALUES ('lm-6', 'am-3', 2, 'cc-3.1', 500);"
    "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'am-3';";

// The journal's lines as the books hold them.
constexpr std::string_view kLineasDelDiario =
    "SELECT a.id, a.estado, a.revierte_id, l.id, l.cuenta_id, l.debe_c, l.haber_c "
    "FROM zelto_asientos a JOIN zelto_asiento_lineas l ON l.asiento_id = a.id "
    "WHERE a.id LIKE 'am-%' ORDER BY l.id";

// Totals a copy may carry that its lines do not give: a day's debit 777 more, and for the
// totals by origin a row gone and one no line makes. The guards of the totals refuse
// none of it to a native connection.
constexpr std::string_view kDiariasAlteradas =
    "UPDATE zelto_sumas_diarias SET debe_c = debe_c + 777 WHERE cuenta_id = 'cc-1.1.03' AND "
    "fecha = '2024-01-15';";
constexpr std::string_view kPorOrigenAlteradas =
    "DELETE FROM zelto_sumas_por_origen WHERE origen = 'reversa' AND cuenta_id = 'cc-4.1.02';"
    "INSERT INTO zelto_sumas_por_origen (moneda, cuenta_id, fecha, origen, origen_revertido, "
    "debe_c, haber_c, lineas) VALUES ('CRC', 'cc-4.1.02', '2024-02-01', 'reversa', 'factura', "
    "1000, 0, 1);";

// The trial balance from the daily totals, and the same sums taken from every line.
constexpr std::string_view kBalanzaDeLasSumas =
    "SELECT moneda, cuenta_id, sum(debe_c), sum(haber_c) FROM zelto_sumas_diarias "
    "GROUP BY moneda, cuenta_id ORDER BY moneda, cuenta_id";
constexpr std::string_view kBalanzaDeLasLineas =
    "SELECT a.moneda, l.cuenta_id, sum(l.debe_c), sum(l.haber_c) "
    "FROM zelto_asientos a JOIN zelto_asiento_lineas l ON l.asiento_id = a.id "
    "WHERE a.estado IN ('mayorizado', 'revertido') AND a.moneda IS NOT NULL "
    "GROUP BY a.moneda, l.cuenta_id ORDER BY a.moneda, l.cuenta_id";

// A copy of books at any version, older ones included, is judged against that version's
// schema, then brought up to date; the totals it holds at its version are made anew from
// its lines, and a version without them gets them from its migrations.
TEST_F(Copias, CopiaDeCadaVersion) {
  for (std::int64_t version = 1; version <= version_conocida(); ++version) {
    SCOPED_TRACE("version " + std::to_string(version));
    prueba::Carpeta otra;
    {
      // Books as that version left them: made afresh with the migrations up to it alone.
      sqlite3* db = nullptr;
      const fs::path ruta = otra / "libros.db";
      ASSERT_EQ(sqlite3_open(ruta.c_str(), &db), SQLITE_OK);
      ConexionPropia propia(db);
      ASSERT_TRUE(migrar(db, migraciones().first(static_cast<std::size_t>(version))));
      ASSERT_TRUE(ejecutar_tanda(db, kDiarioDePrueba));
      if (version >= 2) {
        ASSERT_TRUE(ejecutar_tanda(db, kDiariasAlteradas));
      }
      if (version >= 4) {
        ASSERT_TRUE(ejecutar_tanda(db, kPorOrigenAlteradas));
      }
      fs::remove(copia_);
      const std::string exportar = "ATTACH DATABASE '" + copia_.string() +
                                   "' AS copia KEY 'contraseña segura'; SELECT "
                                   "sqlcipher_export('copia'); DETACH DATABASE copia;";
      ASSERT_TRUE(ejecutar_tanda(db, exportar));
    }
    ASSERT_EQ(restaurar(copia_), "");
    EXPECT_EQ(prueba::valor(*base_, "SELECT max(version) FROM zelto_migraciones"),
              version_conocida());
    EXPECT_EQ(prueba::filas(*base_, kLineasDelDiario),
              Json::parse(R"([["am-1","revertido",null,"lm-1","cc-1.1.03",1000,0],
                              ["am-1","revertido",null,"lm-2","cc-4.1.02",0,1000],
                              ["am-2","mayorizado","am-1","lm-3","cc-1.1.03",0,1000],
                              ["am-2","mayorizado","am-1","lm-4","cc-4.1.02",1000,0],
                              ["am-3","mayorizado",null,"lm-5","cc-1.1.01",500,0],
                              ["am-3","mayorizado",null,"lm-6","cc-3.1",0,500]])"));
    EXPECT_EQ(prueba::sumas_distintas(*base_), Json::array());
    EXPECT_EQ(prueba::sumas_por_origen_distintas(*base_), Json::array());
    EXPECT_EQ(prueba::filas(*base_, kBalanzaDeLasSumas),
              prueba::filas(*base_, kBalanzaDeLasLineas));
    intacta();
  }
}

// What the books keep from the journal's lines is made anew from the copy's lines, never
// taken from the copy: a backup whose totals were changed afterwards restores with the
// totals of its lines, and the totals go on following later postings.
TEST_F(Copias, LasSumasSeRehacenDeLasLineas) {
  prueba::ejecutar(*base_, kDiarioDePrueba);
  const Json lineas = prueba::filas(*base_, kLineasDelDiario);
  guardar();
  prueba::ejecutar_archivo(copia_, kClaveCopia,
                           std::string(kDiariasAlteradas) + std::string(kPorOrigenAlteradas));
  ASSERT_NE(prueba::filas_archivo(copia_, kClaveCopia, kBalanzaDeLasSumas),
            prueba::filas_archivo(copia_, kClaveCopia, kBalanzaDeLasLineas));
  ASSERT_EQ(restaurar(copia_), "");
  EXPECT_EQ(prueba::filas(*base_, kBalanzaDeLasSumas), prueba::filas(*base_, kBalanzaDeLasLineas));
  EXPECT_EQ(prueba::sumas_distintas(*base_), Json::array());
  EXPECT_EQ(prueba::sumas_por_origen_distintas(*base_), Json::array());
  EXPECT_EQ(prueba::filas(*base_, kLineasDelDiario), lineas);
  EXPECT_EQ(prueba::filas(*base_,
                          "SELECT cuenta_id, origen_revertido, debe_c, haber_c, lineas "
                          "FROM zelto_sumas_por_origen "
                          "WHERE origen = 'reversa' ORDER BY cuenta_id, origen_revertido"),
            Json::parse(R"([["cc-1.1.03","manual",0,1000,1],["cc-4.1.02","manual",1000,0,1]])"));
  // The totals' triggers came back with them.
  EXPECT_EQ(
      prueba::lote(
          *base_, {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, "
                   "moneda) VALUES ('as-9', 14, '2024-01-15', 'Otra', 'borrador', 'manual', 'CRC')",
                   "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c) "
                   "VALUES ('l-9a', 'as-9', 'cc-1.1.03', 25)",
                   "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, haber_c) "
                   "VALUES ('l-9b', 'as-9', 'cc-4.1.02', 25)",
                   "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'as-9'"}),
      "");
  EXPECT_EQ(prueba::sumas_distintas(*base_), Json::array());
  EXPECT_EQ(prueba::sumas_por_origen_distintas(*base_), Json::array());
}

// A copy whose schema is the program's but whose rows hold what its guards never let in
// is refused whole, and the books stay as they were.
TEST_F(Copias, UnaCopiaConFilasQueLasGuardasNoDejanSeRechaza) {
  struct Caso {
    const char* que;
    const char* sql;
  };
  const Caso casos[] = {
      {"un asiento mayorizado que no cuadra",
       "UPDATE zelto_asiento_lineas SET debe_c = 999 WHERE id = 'l-1'"},
      {"un asiento mayorizado sin líneas",
       "DELETE FROM zelto_asiento_lineas WHERE asiento_id = 'as-1'"},
      {"un importe con decimales",
       "UPDATE zelto_documentos SET total_c = 1000.5 WHERE id = 'doc-1'"},
      {"un importe de texto",
       "UPDATE zelto_documento_lineas SET precio_c = 'mil' WHERE id = 'dl-1'"},
      {"una factura emitida de un día que no existe",
       "UPDATE zelto_documentos SET fecha = '2026-02-30' WHERE id = 'doc-1'"},
      {"un asiento mayorizado sin moneda",
       "UPDATE zelto_asientos SET moneda = 'crc' WHERE id = 'as-1'"},
      {"una factura cobrada sin aplicaciones",
       "UPDATE zelto_documentos SET aplicado_c = 1000, estado = 'pagada' WHERE id = 'doc-1'"},
      {"un recordatorio que es una palabra",
       "UPDATE zelto_documentos SET recordatorio = 'pronto' WHERE id = 'doc-1'"},
      {"un contador que es una palabra",
       "UPDATE zelto_contadores SET siguiente = 'diez' WHERE clave = 'factura'"},
      {"una marca de sistema en 2",
       "UPDATE zelto_cuentas_contables SET sistema = 2 WHERE id = 'cc-1'"},
      {"una descripción en bytes",
       "UPDATE zelto_asientos SET descripcion = x'00' WHERE id = 'as-1'"},
  };
  for (const Caso& c : casos) {
    guardar();
    prueba::sin_guardas(copia_, kClaveCopia, c.sql);
    SCOPED_TRACE(c.que);
    rechazada(copia_, "copia_invalida");
  }
}

// A copy whose rows were edited past the rules, and whose record was edited to excuse them:
// the record vouches only for a row it names with the very rule that row breaks, and a
// record of an older version, which counted rows by kind, vouches for none.
TEST_F(Copias, UnRegistroSoloExcusaLaFilaQueNombraConSuRegla) {
  struct Caso {
    const char* que;
    std::string rotura;
    std::string registro;
  };
  const std::string nombra = "INSERT INTO zelto_filas_heredadas (tabla, fila, regla) VALUES ";
  const Caso casos[] = {
      {"el balance descuadrado por un céntimo, con su regla nombrada sin fila",
       "UPDATE zelto_asiento_lineas SET debe_c = 1001 WHERE id = 'l-1'",
       nombra + "('zelto_asientos', '', 'zelto_asientos: asientos mayorizados o revertidos que "
                "no cuadran')"},
      {"un importe guardado como \"mil\", con su fila nombrada por otra regla",
       "UPDATE zelto_documento_lineas SET precio_c = 'mil' WHERE id = 'dl-1'",
       nombra + "('zelto_documento_lineas', 'dl-1', 'zelto_documentos: montos que no son "
                "centavos enteros')"},
      {"un asiento del 2026-02-30, con otro asiento nombrado",
       "UPDATE zelto_asientos SET fecha = '2026-02-30' WHERE id = 'as-1'",
       nombra + "('zelto_asientos', 'as-2', 'zelto_asientos: fecha que no es un día real')"},
      {"una factura de \"ayer\", con su regla nombrada en otra tabla",
       "UPDATE zelto_documentos SET fecha = 'ayer' WHERE id = 'doc-1'",
       nombra + "('zelto_asientos', 'doc-1', 'zelto_documentos: fecha o vencimiento que no es "
                "un día real en un documento numerado')"},
      {"un vencimiento del 0000-01-01, con cada tabla nombrada con cada regla de ese día",
       "UPDATE zelto_documentos SET vence = '0000-01-01' WHERE id = 'doc-1'",
       "INSERT INTO zelto_filas_heredadas (tabla, fila, regla) SELECT name, '*', "
       "'zelto_documentos: fecha o vencimiento que no es un día real en un documento numerado' "
       "FROM sqlite_master WHERE type = 'table'"},
      {"una factura cobrada sin aplicaciones, con el registro vaciado",
       "UPDATE zelto_documentos SET aplicado_c = 1000, estado = 'pagada' WHERE id = 'doc-1'",
       "DELETE FROM zelto_filas_heredadas"},
  };
  guardar();
  const fs::path sana = carpeta_ / "sana.velmarzelto";
  fs::copy_file(copia_, sana);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    fs::copy_file(sana, copia_, fs::copy_options::overwrite_existing);
    prueba::sin_guardas(copia_, kClaveCopia, c.rotura + ";" + c.registro);
    prueba::Bitacora bitacora;
    rechazada(copia_, "copia_invalida");
    EXPECT_NE(bitacora.nuevas().find("que las reglas no aceptan y que su registro no nombra"),
              std::string::npos)
        << bitacora.nuevas();
  }
}

// The books as a version before this one left them (made afresh with the migrations up to
// it alone, `filas` written past their guards, `registro` then written to its record),
// exported as that version's backup would be.
void copia_de_la_version(std::size_t version, const std::string& filas, const std::string& registro,
                         const fs::path& copia) {
  Carpeta otra;
  const fs::path ruta = otra / "libros.db";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ruta.c_str(), &db), SQLITE_OK);
    ConexionPropia propia(db);
    ASSERT_TRUE(migrar(db, migraciones().first(version)));
  }
  prueba::sin_guardas(ruta, "PRAGMA foreign_keys = OFF;", filas + ";" + registro);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(ruta.c_str(), &db), SQLITE_OK);
  ConexionPropia propia(db);
  fs::remove(copia);
  ASSERT_TRUE(ejecutar_tanda(db, "ATTACH DATABASE '" + copia.string() +
                                     "' AS copia KEY 'contraseña segura'; SELECT "
                                     "sqlcipher_export('copia'); DETACH DATABASE copia;"));
}

constexpr std::string_view kAsientoSinMoneda =
    "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
    "VALUES ('av-1', 1, '2024-01-15', 'Sin moneda', 'borrador', 'manual', '');"
    "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c) "
    "VALUES ('av-1a', 'av-1', 1, 'cc-1.1.03', 1000);"
    "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, haber_c) "
    "VALUES ('av-1b', 'av-1', 2, 'cc-4.1.02', 1000);"
    "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'av-1';"
    "UPDATE zelto_contadores SET siguiente = 2 WHERE clave = 'asiento'";

// A client written with no key, as books before the ties between records could hold one.
constexpr const char* kClienteSinClave =
    "INSERT INTO zelto_clientes (id, nombre) VALUES (NULL, 'Carla')";

// An older copy is judged as books of its version are: a row breaking a rule whose guards
// are newer than it is one its books could hold, and it comes in named as the migrations
// name such rows; a row breaking a rule whose guards its version had is refused however its
// record counts it, real days included, whose guards came long before they were read.
TEST_F(Copias, UnaCopiaViejaSeJuzgaComoLosLibrosDeSuVersion) {
  const std::size_t con_los_dias = 5;
  const std::size_t antes_de_los_nombres = kVersionDeLasHeredadasConNombre - 1;
  struct Caso {
    const char* que;
    std::size_t version;
    std::string filas;
    std::string registro;
  };
  const std::string cuenta = "INSERT INTO zelto_filas_heredadas (que, filas) VALUES ";
  const Caso rechazadas[] = {
      {"un asiento de un día que no existe en una copia con las guardas de los días", con_los_dias,
       std::string(kAsientoSinMoneda) + ";UPDATE zelto_asientos SET fecha = 'ayer'", ""},
      {"un importe de texto en una copia cuyo registro cuenta esa clase", antes_de_los_nombres,
       std::string(kAsientoSinMoneda) + ";UPDATE zelto_asientos SET moneda = 'CRC';"
                                        "UPDATE zelto_asiento_lineas SET debe_c = 'mil' WHERE id = "
                                        "'av-1a'",
       cuenta + "('zelto_asiento_lineas: importes que no son centavos enteros de hasta 15 cifras', "
                "1), ('zelto_asientos: asientos mayorizados o revertidos que no cuadran', 1)"},
      {"un asiento sin moneda en una copia que ya tenía esa regla, contado en su registro",
       antes_de_los_nombres, std::string(kAsientoSinMoneda),
       cuenta + "('zelto_asientos: asientos mayorizados o revertidos sin una moneda de tres "
                "letras', 1), ('zelto_asientos: moneda fuera de lo que puede valer', 1)"},
      {"un balance descuadrado en una copia cuyo registro cuenta esa clase", antes_de_los_nombres,
       std::string(kAsientoSinMoneda) + ";UPDATE zelto_asientos SET moneda = 'CRC';"
                                        "UPDATE zelto_asiento_lineas SET debe_c = 1001 WHERE id = "
                                        "'av-1a'",
       cuenta + "('zelto_asientos: asientos mayorizados o revertidos que no cuadran', 1)"},
      {"un cliente sin clave en una copia que ya tenía esa atadura, contado en su registro",
       reglas::kAtaduras, kClienteSinClave,
       cuenta + "(" + literal(reglas::que_de_la_clave("zelto_clientes")) + ", 1)"},
  };
  for (const Caso& c : rechazadas) {
    SCOPED_TRACE(c.que);
    copia_de_la_version(c.version, c.filas, c.registro, copia_);
    rechazada(copia_, "copia_invalida");
  }
  // A posting without a currency, on a day that does not exist, was the program's to write
  // before the guards that refuse them.
  copia_de_la_version(
      2, std::string(kAsientoSinMoneda) + ";UPDATE zelto_asientos SET fecha = '2026-02-30'", "",
      copia_);
  prueba::Bitacora bitacora;
  ASSERT_EQ(restaurar(copia_), "");
  EXPECT_EQ(prueba::filas(*base_, "SELECT fila, regla FROM zelto_filas_heredadas ORDER BY 2"),
            Json::parse(R"([["av-1", "zelto_asientos: asientos mayorizados o revertidos sin una )"
                        R"(moneda de tres letras"],)"
                        R"(["av-1", "zelto_asientos: fecha que no es un día real"],)"
                        R"(["av-1", "zelto_asientos: moneda fuera de lo que puede valer"]])"));
  EXPECT_NE(bitacora.nuevas().find("de la versión 2, trae filas que reglas más nuevas no aceptan"),
            std::string::npos)
      << bitacora.nuevas();
  // Its backup now carries those rows by name, and restores.
  guardar();
  EXPECT_EQ(restaurar(copia_), "");
  // So with a tie between records newer than the copy: a client without a key, which books
  // from before the ties could hold, comes in named with that tie.
  copia_de_la_version(reglas::kAtaduras - 1, kClienteSinClave, "", copia_);
  ASSERT_EQ(restaurar(copia_), "");
  EXPECT_EQ(prueba::filas(*base_, "SELECT tabla, fila, regla FROM zelto_filas_heredadas"),
            Json::array({Json::array(
                {"zelto_clientes", "NULL", reglas::que_de_la_clave("zelto_clientes")})}));
  guardar();
  EXPECT_EQ(restaurar(copia_), "");
}

// Books an older version wrote, holding rows the later guards refuse: opened by this build,
// their record names those rows; their backup lists them, and restores with them.
TEST_F(Copias, LosLibrosViejosConSusFilasHeredadasSeCopianYSeRestauran) {
  Carpeta vieja;
  const fs::path ruta = vieja / "zelto.db";
  {
    auto base = prueba::abrir(ruta);
    auto uso = base->conexion.tomar();
    const auto lista = migraciones();
    for (auto m = lista.rbegin(); m != lista.rend(); ++m)
      ASSERT_TRUE(ejecutar_tanda(uso.db(), m->vuelta));
    ASSERT_TRUE(ejecutar_tanda(uso.db(), "DROP TABLE zelto_migraciones"));
    ASSERT_TRUE(migrar(uso.db(), lista.first(5)));
  }
  // Half a cent on both sides of a posting, and a posting that does not balance, as books of
  // version 5 could hold them.
  prueba::sin_guardas(ruta, "PRAGMA key = \"x'" + std::string(prueba::kClave) + "'\";",
                      std::string(kAsientoSinMoneda) +
                          ";UPDATE zelto_asientos SET moneda = 'CRC';"
                          "UPDATE zelto_asiento_lineas SET debe_c = 10.5 WHERE id = 'av-1a';"
                          "UPDATE zelto_asiento_lineas SET haber_c = 10.5 WHERE id = 'av-1b';"
                          "UPDATE zelto_asiento_lineas SET haber_c = 11 WHERE id = 'av-1b';"
                          // The totals those books kept of their lines, as their triggers did.
                          "DELETE FROM zelto_sumas_diarias; INSERT INTO zelto_sumas_diarias " +
                          std::string(prueba::kSumasDeLasLineas) +
                          "; DELETE FROM zelto_sumas_por_origen; INSERT INTO "
                          "zelto_sumas_por_origen " +
                          std::string(prueba::kSumasPorOrigenDeLasLineas));
  auto base = prueba::abrir(ruta);
  const Json nombradas =
      prueba::filas(*base, "SELECT tabla, fila, regla FROM zelto_filas_heredadas ORDER BY 1, 2, 3");
  ASSERT_FALSE(nombradas.empty());
  EXPECT_NE(std::find(nombradas.begin(), nombradas.end(),
                      Json::parse(R"(["zelto_asiento_lineas", "av-1a", "zelto_asiento_lineas: )"
                                  R"(importes que no son centavos enteros de hasta 15 cifras"])")),
            nombradas.end())
      << nombradas;
  const fs::path copia = vieja / "vieja.velmarzelto";
  {
    prueba::Bitacora bitacora;
    ASSERT_TRUE(guardar_copia(*base, copia, kContrasena).ok());
    EXPECT_NE(bitacora.nuevas().find("la copia lleva filas que sus libros ya tenían (" +
                                     std::to_string(nombradas.size()) + "):"),
              std::string::npos)
        << bitacora.nuevas();
    EXPECT_NE(bitacora.nuevas().find("zelto_asiento_lineas av-1a («"), std::string::npos);
  }
  prueba::Bitacora al_restaurar;
  ASSERT_EQ(restaurar(copia), "") << al_restaurar.nuevas();
  EXPECT_EQ(prueba::filas(*base_,
                          "SELECT tabla, fila, regla FROM zelto_filas_heredadas ORDER BY 1, 2, 3"),
            nombradas);
  EXPECT_EQ(prueba::valor(*base_, "SELECT debe_c FROM zelto_asiento_lineas WHERE id = 'av-1a'"),
            10.5);
  // The books' invariants hold every posting balanced in whole cents: put right natively.
  prueba::sin_guardas(base_->ruta, "PRAGMA key = \"x'" + std::string(prueba::kClave) + "'\";",
                      "UPDATE zelto_asiento_lineas SET debe_c = 1000 WHERE id = 'av-1a';"
                      "UPDATE zelto_asiento_lineas SET haber_c = 1000 WHERE id = 'av-1b';"
                      "DELETE FROM zelto_sumas_diarias; INSERT INTO zelto_sumas_diarias " +
                          std::string(prueba::kSumasDeLasLineas) +
                          "; DELETE FROM zelto_sumas_por_origen; INSERT INTO "
                          "zelto_sumas_por_origen " +
                          std::string(prueba::kSumasPorOrigenDeLasLineas));
}

// What an older version let in and the migrations kept stays restorable: a copy holds the
// rows its books recorded, each breaking the rule it is named with; another row, or the
// same row breaking another rule, is refused.
TEST_F(Copias, LoQueLosLibrosYaTeniánSeRestaura) {
  prueba::sin_guardas(
      base_->ruta, "PRAGMA key = \"x'" + std::string(prueba::kClave) + "'\";",
      "UPDATE zelto_documentos SET total_c = 1000.5 WHERE id = 'doc-1';"
      "INSERT INTO zelto_filas_heredadas (tabla, fila, regla) VALUES "
      "('zelto_documentos', 'doc-1', 'zelto_documentos: montos que no son centavos enteros'), "
      "('zelto_documentos', 'doc-1', 'zelto_documentos: total_c fuera de lo que puede valer'), "
      "('zelto_documentos', 'doc-1', 'zelto_documentos: facturas y notas de crédito emitidas "
      "cuyos totales no son lo que suman sus líneas'), "
      "('zelto_documentos', 'doc-1', 'zelto_documentos: facturas y notas de crédito emitidas "
      "con un renglón que no es su base menos su descuento más el impuesto de su tasa, o cuyo "
      "asiento no lleva su total')");
  // The books' connection reads the schema anew before the backup copies it.
  prueba::valor(*base_, "SELECT count(*) FROM sqlite_master");
  guardar();
  prueba::Bitacora bitacora;
  EXPECT_EQ(restaurar(copia_), "");
  EXPECT_EQ(prueba::valor(*base_, "SELECT total_c FROM zelto_documentos WHERE id = 'doc-1'"),
            1000.5);
  EXPECT_NE(bitacora.nuevas().find("la copia trae filas que sus libros ya tenían (4):"),
            std::string::npos)
      << bitacora.nuevas();
  EXPECT_NE(bitacora.nuevas().find(
                "zelto_documentos doc-1 («zelto_documentos: total_c fuera de lo que puede valer»)"),
            std::string::npos)
      << bitacora.nuevas();
  // The same row breaking a rule it is not named with was never let in.
  guardar();
  prueba::sin_guardas(copia_, kClaveCopia,
                      "UPDATE zelto_documentos SET fecha = '2024-02-30' WHERE id = 'doc-1'");
  {
    const Json antes = contenido(*base_);
    EXPECT_EQ(restaurar(copia_), "copia_invalida");
    EXPECT_EQ(contenido(*base_), antes);
  }
  // Nor a row of another table, or another row of the kind they kept.
  prueba::sin_guardas(copia_, kClaveCopia,
                      "UPDATE zelto_documento_lineas SET total_c = 7.5 WHERE id = 'dl-1'");
  {
    const Json antes = contenido(*base_);
    EXPECT_EQ(restaurar(copia_), "copia_invalida");
    EXPECT_EQ(contenido(*base_), antes);
  }
  guardar();
  prueba::sin_guardas(
      copia_, kClaveCopia,
      "INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, total_c) "
      "VALUES ('doc-2', 'factura', 'cli-1', '2024-01-16', 'CRC', 'borrador', 5.5)");
  {
    const Json antes = contenido(*base_);
    EXPECT_EQ(restaurar(copia_), "copia_invalida");
    EXPECT_EQ(contenido(*base_), antes);
  }
  // The books' invariants hold every amount whole: the old one is put right natively.
  prueba::sin_guardas(base_->ruta, "PRAGMA key = \"x'" + std::string(prueba::kClave) + "'\";",
                      "UPDATE zelto_documentos SET total_c = 1000 WHERE id = 'doc-1'");
}

// A backup proves its copy holds the books' rows; it does not judge them again, since the
// end of every batch that wrote them did. Books edited outside the program, past their
// guards, are copied as they are, and the restore still refuses what the rules never let
// in; once the record of what older books held names that row, as a migration names it,
// the copy restores.
TEST_F(Copias, UnaCopiaLlevaLoQueTienenLosLibros) {
  const std::string clave = "PRAGMA key = \"x'" + std::string(prueba::kClave) + "'\";";
  prueba::sin_guardas(
      base_->ruta, clave,
      "UPDATE zelto_documentos SET total_c = 1001, subtotal_c = 1001 WHERE id = 'doc-1'");
  prueba::valor(*base_, "SELECT count(*) FROM sqlite_master");
  guardar();
  EXPECT_EQ(prueba::filas_archivo(copia_, kClaveCopia,
                                  "SELECT total_c FROM zelto_documentos WHERE id = 'doc-1'"),
            Json::parse("[[1001]]"));
  rechazada(copia_, "copia_invalida");
  prueba::sin_guardas(
      base_->ruta, clave,
      "INSERT INTO zelto_filas_heredadas (tabla, fila, regla) VALUES ('zelto_documentos', "
      "'doc-1', 'zelto_documentos: facturas y notas de crédito emitidas cuyos totales no son "
      "lo que suman sus líneas'), ('zelto_documentos', 'doc-1', 'zelto_documentos: facturas y "
      "notas de crédito emitidas con un renglón que no es su base menos su descuento más el "
      "impuesto de su tasa, o cuyo asiento no lleva su total')");
  prueba::valor(*base_, "SELECT count(*) FROM sqlite_master");
  {
    // The backup says which rows its restore will take as the books' own.
    prueba::Bitacora bitacora;
    guardar();
    EXPECT_NE(
        bitacora.nuevas().find("la copia lleva filas que sus libros ya tenían (2): "
                               "zelto_documentos doc-1 («zelto_documentos: facturas y notas "
                               "de crédito emitidas con un renglón que no es su base menos su "
                               "descuento más el impuesto de su tasa, o cuyo asiento no lleva "
                               "su total»); zelto_documentos doc-1 («zelto_documentos: "
                               "facturas y notas de crédito emitidas cuyos totales no son lo "
                               "que suman sus líneas»)"),
        std::string::npos)
        << bitacora.nuevas();
  }
  EXPECT_EQ(restaurar(copia_), "");
  prueba::sin_guardas(
      base_->ruta, clave,
      "UPDATE zelto_documentos SET total_c = 1000, subtotal_c = 1000 WHERE id = 'doc-1'");
}

// Anything but a regular file is refused before the engine looks at it: a FIFO with no
// writer would hold the restore until someone wrote to it.
TEST_F(Copias, SoloUnArchivoComun) {
  const fs::path fifo = carpeta_ / "tubo.velmarzelto";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const Json antes = contenido(*base_);
  auto restauracion = std::async(std::launch::async, [&] { return restaurar(fifo); });
  if (restauracion.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    ADD_FAILURE() << "the restore waited for someone to write to the FIFO";
    // A writer that goes away at once lets each waiting open go on, so the test ends.
    while (restauracion.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
      const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
  }
  EXPECT_EQ(restauracion.get(), "copia_invalida");
  EXPECT_EQ(contenido(*base_), antes);
  fs::create_directories(carpeta_ / "carpeta.velmarzelto");
  for (const fs::path& origen : {carpeta_ / "carpeta.velmarzelto", fs::path("/dev/null")})
    rechazada(origen, "copia_invalida");
}

// A backup killed after its export but before the rename leaves a complete copy under the
// partial name: still no copy, as nothing says it was ever finished.
TEST_F(Copias, UnaParcialEnteraNoEsCopia) {
  guardar();
  for (const char* nombre :
       {"mis-libros.velmarzelto.0123456789abcdef.parcial", "otra.0123456789abcdef.parcial"}) {
    fs::copy_file(copia_, carpeta_ / nombre);
    rechazada(carpeta_ / nombre, "copia_invalida");
  }
  // The same bytes under any other name are a copy.
  fs::copy_file(copia_, carpeta_ / "mis-libros.0123456789abcdef.velmarzelto");
  EXPECT_EQ(restaurar(carpeta_ / "mis-libros.0123456789abcdef.velmarzelto"), "");
}

TEST(NombreCopia, Propuesto) {
  EXPECT_EQ(nombre_copia_propuesto("mis-libros"), "mis-libros.velmarzelto");
  EXPECT_EQ(nombre_copia_propuesto("mis-libros.velmarzelto"), "mis-libros.velmarzelto");
  EXPECT_EQ(nombre_copia_propuesto("mis-libros.VELMARZELTO"), "mis-libros.VELMARZELTO.velmarzelto");
  EXPECT_EQ(nombre_copia_propuesto(""), ".velmarzelto");
}

}  // namespace
}  // namespace zelto
