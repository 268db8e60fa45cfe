// The migration runner: the list's own checks, applying in order, the newer-schema
// refusal and a migration that fails halfway.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/base.h"
#include "base/copias.h"
#include "base/esquema/esquema.h"
#include "base/heredadas.h"
#include "base/migraciones.h"
#include "base/pruebas/libros.h"
#include "base/pruebas/libros_nuevos.h"
#include "base/pruebas/motor_que_falla.h"
#include "base/reglas/entre_registros.h"
#include "sqlite3.h"
#include "src/comun/codificacion.h"

namespace zelto {
namespace {

using prueba::Carpeta;

// Undoes every built-in migration, newest first, as their down texts say.
void deshacer_todas(Base& base) {
  auto lista = migraciones();
  for (auto m = lista.rbegin(); m != lista.rend(); ++m)
    prueba::ejecutar(base, std::string(m->vuelta));
}

// Books without their tables: the key and settings only, for runs of other lists.
std::shared_ptr<Base> vacia(const Carpeta& c) {
  auto base = prueba::abrir(c / "zelto.db");
  deshacer_todas(*base);
  prueba::ejecutar(*base, "DROP TABLE zelto_migraciones; DROP TABLE IF EXISTS sqlite_stat1;");
  return base;
}

Hecho migrar_lista(Base& base, const std::vector<Migracion>& lista) {
  auto uso = base.conexion.tomar();
  return migrar(uso.db(), lista);
}

// The built-in list is what the checks of `migrar` require of any list, so a migration
// added to it can never stop the books from opening.
TEST(Migraciones, LaListaIncorporadaEstaEnOrdenYCompleta) {
  ASSERT_FALSE(migraciones().empty());
  EXPECT_EQ(migraciones()[0].nombre, "inicial");
  std::uint32_t esperada = 1;
  for (const Migracion& m : migraciones()) {
    EXPECT_EQ(m.version, esperada++) << m.nombre;
    EXPECT_FALSE(m.nombre.empty());
    EXPECT_NE(m.ida.find_first_not_of(" \n\t"), std::string_view::npos) << m.nombre;
    EXPECT_NE(m.vuelta.find_first_not_of(" \n\t"), std::string_view::npos) << m.nombre;
  }
  EXPECT_EQ(version_conocida(), migraciones().back().version);
}

std::string sha256(std::string_view texto) {
  unsigned char digesto[EVP_MAX_MD_SIZE];
  unsigned int largo = 0;
  EXPECT_EQ(EVP_Digest(texto.data(), texto.size(), digesto, &largo, EVP_sha256(), nullptr), 1);
  return a_hex(std::string_view(reinterpret_cast<const char*>(digesto), largo));
}

// A restore takes a copy only when its schema is what the migrations' texts make at the
// copy's version, and an opening applies only the migrations a book has not had: an edit
// to a released text would refuse every older copy and leave older books unlike new ones,
// and no other test would see it. The digests of every text as it was released.
TEST(Migraciones, LasPublicadasNuncaCambian) {
  struct Publicada {
    std::string_view nombre;
    std::string_view ida;
    std::string_view vuelta;
    std::string_view revision;  // empty: the migration has none
  };
  const Publicada publicadas[] = {
      {"inicial", "dfc187fc716f5485828cfa21780a3b7b382533176c104e4ed7358315bf2ff122",
       "5d55a24cccd0cf9e229e738b4a277f939da321628c9ebe36e0e50158d774e791", ""},
      {"sumas_diarias", "58860b3d359c644c5c2e40812933fe3ac63e25a9c34b4973be472be672fd89dc",
       "a8f025349cafcec5dfb0f224d4e1ac5eb203e413ca7bfcda3125e99564754247", ""},
      {"fechas_reales", "6eb4b71a96f1708a7a1105627fa0a69d6a51f6a23825fec2e75b6abb60e6e0ed",
       "7bac7abf22d445844fbc2ad447c5739b90562b53b3d960025abe238952ddad25", ""},
      {"sumas_por_origen", "dd1a45bd7122e1e17f6b2b73e521face3b11a05e11c845d536532fa34931e8c2",
       "e9e2c5d4102a6eb2d1bd7629d339abd77dd3efefb0a5551473262ee5ffcf523d", ""},
      {"fechas_todas", "9d375e148b6e3faed1b04f1228cc92930891f234d12155717d99f34c50293834",
       "0e358f0f3d37cee53d450ae44ca7ce33e48057f679992d8c9d95dfae1b65102f", ""},
      {"guardas_completas", "6e3184c46a6e6311e8a470da0b7911c3092e090a2f49215caa21bc56e072f2b9",
       "2884b5718c9298fb700ffc231b0bf4db383b43d788e027b306a1c8000172944d",
       "01d9184bc9dd5ca4880f628bcb41e8ec448daa4c0f7cb42093b93c6fd50b19a2"},
      {"indices_de_orden", "60605631ec483dad7e7fd8581fac888f3db700c2791561f6c27193030c6c6996",
       "5179d43a3868123798dc400075d60faf8d54fbb8521fcda1dcb13ab68d02a4f7", ""},
      {"indices_de_sumas", "8c70105a51caa471d39003315c971d997e09f258a2cc886032bd3b7365ed128e",
       "bebccb366799c9c7c71eb28eec57c3e43adb4ae48891b639349f9d7522e89e9a", ""},
      {"ciclos_de_vida", "2a898ffdb67d48347e7ee70c7a9b838eb5c1d28355c73c7931033e4a24976fbc",
       "b09e8fad2fb12ce829e3affd2ee5b8aefe37b3a61307bf82328fac0a16e31814",
       "6116b457d603170c4ca42ab4afd233a6612748d37aab4872a1a3465257a6073e"},
      {"altas_y_valores", "e670aa80c791fb7a72741070aca9a035d280f34d5050d48f8e316969f9390332",
       "d540bd97335bf7938c7c5b384d79255d4f9a09934e2bb7671983505f8b0e0314",
       "f0c30918d88b4854989369e5a6d6bb16cebde29db8ff6ffc1f4468df4559f773"},
      {"reglas_entre_registros", "463e53056eb8d8d2de93670938721be48eb2fe107fe26af0f168d1b5b1aa34c8",
       "91b76cd2d1b58af97374876604237157db99038739a5a6bb3f8ab6c8bfa59b23",
       "81cb6f98d51383e479931500d88e1401f3778403701cfde6ce052f4ce66d1659"},
  };
  const auto lista = migraciones();
  ASSERT_GE(lista.size(), std::size(publicadas));
  const std::string nunca =
      ": a released migration never changes (books and copies made with it are judged by "
      "this text); write a new migration instead";
  for (std::size_t i = 0; i < std::size(publicadas); ++i) {
    const Publicada& p = publicadas[i];
    const Migracion& m = lista[i];
    SCOPED_TRACE("migration " + std::to_string(i + 1) + " (" + std::string(p.nombre) + ")");
    EXPECT_EQ(m.nombre, p.nombre) << "its name" << nunca;
    EXPECT_EQ(sha256(m.ida), p.ida) << "its up text" << nunca;
    EXPECT_EQ(sha256(m.vuelta), p.vuelta) << "its down text" << nunca;
    if (p.revision.empty()) {
      EXPECT_TRUE(m.revision.empty()) << "a revision added" << nunca;
    } else {
      EXPECT_EQ(sha256(m.revision), p.revision) << "its revision" << nunca;
    }
  }
}

// Each migration written from the rule book is, in its three texts, what the book writes
// for its version over the schema before it, so a released one stays as it was while the
// book grows; with ZELTO_ESCRIBIR_LIBRO=DIR the test writes them there instead (named as
// their files in base/esquema), to be checked in.
TEST(Migraciones, LasEscritasPorElLibroSonLasQueEscribe) {
  const char* dir = std::getenv("ZELTO_ESCRIBIR_LIBRO");
  int escritas = 0;
  for (const Migracion& m : migraciones()) {
    if (m.escritor == nullptr) continue;
    ++escritas;
    SCOPED_TRACE("migration " + std::to_string(m.version) + " (" + std::string(m.nombre) + ")");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    auto previo = migrar(db, migraciones().first(m.version - 1));
    ASSERT_TRUE(previo) << previo.error();
    const libro::Textos escrito = m.escritor(db, m.version);
    sqlite3_close(db);
    const std::string nombre(m.nombre);
    const std::tuple<std::string, std::string_view, std::string> textos[] = {
        {nombre + ".sql", m.ida, escrito.ida},
        {nombre + "_vuelta.sql", m.vuelta, escrito.vuelta},
        {nombre + "_revision.sql", m.revision, escrito.revision},
    };
    for (const auto& [archivo, embebido, libro] : textos) {
      // A migration that refuses nothing more has no revision to write.
      if (embebido.empty() && libro.empty()) continue;
      if (dir)
        std::ofstream(std::string(dir) + "/" + archivo) << libro;
      else
        EXPECT_EQ(embebido, libro) << archivo;
    }
  }
  EXPECT_GT(escritas, 0);
  if (dir) GTEST_SKIP() << "escritos en " << dir;
}

// Everything a book holds that two books made apart must share: its objects in the engine's
// order, every row of every table with its rowid and each value as quote() writes it (its
// kind with it), and the numbers its header keeps.
Json retrato(sqlite3* db) {
  Json r = Json::object();
  r["~objetos"] =
      prueba::filas_en(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid");
  for (const Json& t : prueba::filas_en(db,
                                        "SELECT name, wr FROM pragma_table_list WHERE schema = "
                                        "'main' AND type = 'table' AND name <> 'sqlite_schema'")) {
    const std::string tabla = t[0];
    const bool sin_rowid = t[1] == 1;
    std::string citas = sin_rowid ? "" : "rowid";
    for (const Json& c :
         prueba::filas_en(db, "SELECT name FROM pragma_table_info('" + tabla + "') ORDER BY cid")) {
      citas += (citas.empty() ? "quote(\"" : ", quote(\"") + c[0].get<std::string>() + "\")";
    }
    r[tabla] = prueba::filas_en(
        db, "SELECT " + citas + " FROM \"" + tabla + "\"" + (sin_rowid ? "" : " ORDER BY rowid"));
  }
  for (const std::string pragma : {"user_version", "application_id"})
    r["~" + pragma] = prueba::filas_en(db, "PRAGMA " + pragma);
  return r;
}

// Where two lists of rows first part: a failure names that row, not every row of both.
std::string donde_difieren(const Json& hallado, const Json& esperado) {
  for (std::size_t i = 0; i < std::max(hallado.size(), esperado.size()); ++i) {
    const Json h = i < hallado.size() ? hallado[i] : Json();
    const Json e = i < esperado.size() ? esperado[i] : Json();
    if (h != e) return "row " + std::to_string(i) + ": " + h.dump() + "\nexpected: " + e.dump();
  }
  return "";
}

// A moment the clocks of the books compared stand at.
constexpr std::int64_t kUnMomento = 1767225600123;

// Books made new by the whole built-in list (so at once), against books made by every
// migration's own text, and books of each older version brought up by that list, which
// applies what they lack one by one: what each holds is the same, to the stamp.
TEST(Migraciones, LosLibrosNuevosDeUnaVezSonLosDeLasMigraciones) {
  const auto lista = migraciones();
  auto una_por_una = prueba::en_memoria_a_las(kUnMomento);
  ASSERT_TRUE(ejecutar_tanda(una_por_una.get(), "PRAGMA foreign_keys = ON;"));
  ASSERT_TRUE(migrar(una_por_una.get(), lista, LibrosNuevos::migracion_por_migracion));
  const Json esperado = retrato(una_por_una.get());
  ASSERT_EQ(esperado["zelto_migraciones"].size(), lista.size());

  for (std::size_t desde : {std::size_t{0}, std::size_t{1}, std::size_t{9}, lista.size() - 1}) {
    SCOPED_TRACE("books at version " + std::to_string(desde));
    auto db = prueba::en_memoria_a_las(kUnMomento);
    ASSERT_TRUE(ejecutar_tanda(db.get(), "PRAGMA foreign_keys = ON;"));
    ASSERT_TRUE(migrar(db.get(), lista.first(desde)));
    auto r = migrar(db.get(), lista);
    ASSERT_TRUE(r) << r.error();
    const Json hallado = retrato(db.get());
    // Table by table, so that a difference names where it is.
    for (const auto& [que, filas] : esperado.items())
      EXPECT_EQ(donde_difieren(hallado.value(que, Json::array()), filas), "") << que;
    EXPECT_EQ(hallado.size(), esperado.size());
  }
}

// The text new books are made from is what the migrations make, as written from them; with
// ZELTO_ESCRIBIR_LIBRO=DIR the test writes it there instead (libros_nuevos.sql, as its file
// in base/esquema), to be checked in.
TEST(Migraciones, ElTextoDeLosLibrosNuevosEsElQueSeEscribe) {
  auto escrito = prueba::escribir_libros_nuevos();
  ASSERT_TRUE(escrito) << escrito.error();
  if (const char* dir = std::getenv("ZELTO_ESCRIBIR_LIBRO")) {
    std::ofstream(std::string(dir) + "/libros_nuevos.sql") << *escrito;
    GTEST_SKIP() << "escrito en " << dir;
  }
  const std::string_view embebido = esquema::kLibrosNuevos;
  if (embebido == *escrito) return;
  // The first line that differs, rather than the whole of both texts.
  std::size_t i = 0;
  while (i < embebido.size() && i < escrito->size() && embebido[i] == (*escrito)[i]) ++i;
  const std::size_t linea = 1 + std::count(embebido.begin(), embebido.begin() + i, '\n');
  const auto renglon = [i](std::string_view t) {
    const std::size_t a = t.rfind('\n', i == 0 ? 0 : i - 1);
    const std::size_t b = t.find('\n', i);
    return t.substr(a == std::string_view::npos ? 0 : a + 1,
                    b == std::string_view::npos ? std::string_view::npos : b - a - 1);
  };
  ADD_FAILURE() << "libros_nuevos.sql differs from what the migrations make at line " << linea
                << ":\n  checked in: " << renglon(embebido)
                << "\n  written:    " << renglon(*escrito)
                << "\nwrite it anew with ZELTO_ESCRIBIR_LIBRO=DIR";
}

// Books made new at once hold to every rule of every migration, and their backup restores:
// a restore holds a copy's schema to what the migrations make at its version, one by one.
TEST(Migraciones, LosLibrosNuevosDeUnaVezCumplenLasReglasYSuCopiaSeRestaura) {
  Carpeta c;
  auto base = prueba::abrir(c / "zelto.db");
  ASSERT_NE(base, nullptr);
  EXPECT_TRUE(prueba::invariantes(*base));
  {
    auto uso = base->conexion.tomar();
    auto halladas = rotas(uso.db(), migraciones());
    ASSERT_TRUE(halladas) << halladas.error();
    EXPECT_TRUE(halladas->empty()) << halladas->front().tabla << " " << halladas->front().fila
                                   << " " << halladas->front().regla;
  }
  const Json antes = prueba::filas_de_los_libros(*base);
  auto guardada = guardar_copia(*base, c / "copia.velmarzelto", "una contraseña");
  ASSERT_TRUE(guardada) << guardada.error();
  auto restaurada = restaurar_copia(*base, c / "copia.velmarzelto", "una contraseña");
  ASSERT_TRUE(restaurada) << restaurada.error();
  EXPECT_EQ(prueba::filas_de_los_libros(*base), antes);
  EXPECT_TRUE(prueba::invariantes(*base));
}

TEST(Migraciones, LaListaSeRevisaAntesDeTocarLaBase) {
  struct Caso {
    std::vector<Migracion> lista;
    const char* error;
  };
  const std::vector<Caso> casos = {
      {{{"uno", "CREATE TABLE a(x);", "DROP TABLE a;", 2}},
       "la migración «uno» no tiene el número que le toca (1)"},
      {{{"uno", "CREATE TABLE a(x);", "DROP TABLE a;", 1}, {"dos", "SELECT 1;", "SELECT 1;", 3}},
       "la migración «dos» no tiene el número que le toca (2)"},
      {{{"uno", " \n\t\u3000", "DROP TABLE a;", 1}}, "la migración 1 no tiene ida y vuelta"},
      {{{"uno", "CREATE TABLE a(x);", "\u00a0 ", 1}}, "la migración 1 no tiene ida y vuelta"},
  };
  for (const auto& caso : casos) {
    Carpeta c;
    auto base = vacia(c);
    auto r = migrar_lista(*base, caso.lista);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), caso.error);
    // Not even the version table was made.
    EXPECT_EQ(prueba::valor(*base, "SELECT count(*) FROM sqlite_master"), 0);
  }
}

TEST(Migraciones, AplicaSoloLasPendientesYEnOrden) {
  Carpeta c;
  auto base = vacia(c);
  std::vector<Migracion> lista = {
      {"uno", "CREATE TABLE a(x); INSERT INTO a VALUES (1);", "DROP TABLE a;", 1},
  };
  ASSERT_TRUE(migrar_lista(*base, lista).ok());
  lista.push_back({"dos", "INSERT INTO a VALUES (2);", "DELETE FROM a WHERE x = 2;", 2});
  ASSERT_TRUE(migrar_lista(*base, lista).ok());
  ASSERT_TRUE(migrar_lista(*base, lista).ok());
  EXPECT_EQ(prueba::filas(*base, "SELECT x FROM a ORDER BY rowid"), Json::parse("[[1],[2]]"));
  EXPECT_EQ(prueba::filas(*base, "SELECT version, nombre FROM zelto_migraciones ORDER BY version"),
            Json::parse(R"([[1,"uno"],[2,"dos"]])"));
}

TEST(Migraciones, UnaMigracionQueFallaAMitadNoDejaNada) {
  Carpeta c;
  auto base = vacia(c);
  const std::vector<Migracion> lista = {
      {"uno", "CREATE TABLE a(x);", "DROP TABLE a;", 1},
      {"dos", "CREATE TABLE b(x); INSERT INTO b VALUES (1); INSERT INTO nada VALUES (1);",
       "DROP TABLE b;", 2},
  };
  auto r = migrar_lista(*base, lista);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "la migración 2 (dos) falló: no such table: nada");
  // The first migration stays committed; nothing of the second remains.
  EXPECT_EQ(prueba::filas(*base, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
            Json::parse(R"([["a"],["zelto_migraciones"]])"));
  EXPECT_EQ(prueba::filas(*base, "SELECT version FROM zelto_migraciones"), Json::parse("[[1]]"));
  EXPECT_TRUE(prueba::sin_transaccion(*base));
}

// New books made at once are made whole or not at all: what the text could not make leaves
// nothing of it, nor any record of a migration.
TEST(Migraciones, LosLibrosNuevosQueNoSePuedenHacerNoDejanNada) {
  auto db = prueba::en_memoria_a_las(kUnMomento);
  ASSERT_TRUE(ejecutar_tanda(db.get(), "CREATE TABLE zelto_ajustes (x);"));
  auto r = migrar(db.get(), migraciones());
  ASSERT_FALSE(r);
  // The engine's words, and where in the text it stopped.
  EXPECT_TRUE(r.error().starts_with(
      "los libros nuevos no se pudieron hacer: table zelto_ajustes already exists in "))
      << r.error().substr(0, 200);
  EXPECT_EQ(prueba::filas_en(db.get(), "SELECT name FROM sqlite_master ORDER BY rowid"),
            Json::parse(R"([["zelto_ajustes"]])"));
  EXPECT_EQ(sqlite3_get_autocommit(db.get()), 1);
}

// Every pending migration goes in one transaction: new books reach the disk when they turn to
// the write-ahead log, at the migrations' one commit and at the planner's statistics after
// it, not once a migration.
TEST(Migraciones, LosLibrosNuevosLleganAlDiscoDeUnaVez) {
  std::atomic<int> sincronias{0};
  prueba::MotorQueFalla motor;
  motor.al_sincronizar([&](const std::string&, int banderas) {
    if (banderas & SQLITE_OPEN_WAL) ++sincronias;
  });
  Carpeta c;
  auto base = prueba::abrir(c / "zelto.db");
  EXPECT_EQ(*version_esquema(*base), version_conocida());
  EXPECT_GE(sincronias.load(), 1);
  EXPECT_LE(sincronias.load(), 3);
}

TEST(Migraciones, CadaVueltaDeshaceSuIdaEntera) {
  const std::string objetos =
      "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' "
      "ORDER BY type, name";
  const auto lista = migraciones();
  Carpeta d;
  auto base = prueba::abrir(d / "zelto.db");
  // Undone from the newest down, the books hold at each step what the earlier migrations
  // alone make.
  for (std::size_t n = lista.size(); n-- > 1;) {
    Carpeta c;
    auto solo_las_anteriores = vacia(c);
    ASSERT_TRUE(
        migrar_lista(*solo_las_anteriores, std::vector<Migracion>(lista.begin(), lista.begin() + n))
            .ok());
    prueba::ejecutar(*base, std::string(lista[n].vuelta));
    EXPECT_EQ(prueba::filas(*base, objetos), prueba::filas(*solo_las_anteriores, objetos))
        << lista[n].nombre;
  }
  prueba::ejecutar(*base, std::string(lista[0].vuelta));
  // Dropping a table drops its indexes and triggers with it.
  EXPECT_EQ(prueba::filas(*base,
                          "SELECT type, name FROM sqlite_master WHERE name NOT LIKE "
                          "'sqlite_%'"),
            Json::parse(R"([["table","zelto_migraciones"]])"));
}

TEST(Migraciones, VersionActualCreaElRegistroCuandoFalta) {
  Carpeta c;
  auto base = vacia(c);
  EXPECT_EQ(*version_esquema(*base), 0);
  EXPECT_EQ(
      prueba::valor(*base, "SELECT count(*) FROM sqlite_master WHERE name = 'zelto_migraciones'"),
      1);
}

// Books of schema 5 that already hold rows the guards of 6 refuse: migrating keeps every
// row as it was and writes each kind of fault, with its count, to the log.
TEST(Migraciones, DeLaCincoALaSeisCadaFilaQuedaYLoRotoSeAnota) {
  Carpeta c;
  auto base = vacia(c);
  const auto lista = migraciones();
  ASSERT_TRUE(migrar_lista(*base, std::vector<Migracion>(lista.begin(), lista.begin() + 5)).ok());
  prueba::ejecutar(
      *base,
      "INSERT INTO zelto_clientes (id, nombre) VALUES ('cli-1', 'Ana');"
      // Born posted, without lines.
      "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
      "VALUES ('h-1', 1, '2024-01-10', 'Sin líneas', 'mayorizado', 'manual', 'CRC');"
      // Posted with amounts that are no cents: its totals turn real.
      "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
      "VALUES ('h-2', 2, '2024-01-11', 'Medios', 'borrador', 'manual', 'CRC');"
      "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c) "
      "VALUES ('h-2a', 'h-2', 'cc-1.1.01', 10.5);"
      "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, haber_c) "
      "VALUES ('h-2b', 'h-2', 'cc-3.1', 10.5);"
      "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'h-2';"
      // Reversed without a reversal.
      "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
      "VALUES ('h-3', 3, '2024-01-12', 'Sola', 'borrador', 'manual', 'CRC');"
      "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c) "
      "VALUES ('h-3a', 'h-3', 'cc-1.1.01', 7);"
      "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, haber_c) "
      "VALUES ('h-3b', 'h-3', 'cc-3.1', 7);"
      "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'h-3';"
      "UPDATE zelto_asientos SET estado = 'revertido' WHERE id = 'h-3';"
      // Issued without a number, on no real day, for half a cent more.
      "INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, total_c) "
      "VALUES ('d-1', 'factura', 'cli-1', '2024-02-30', 'CRC', 'emitida', 99.5);");
  const std::string tablas =
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT IN ('zelto_migraciones', "
      "'zelto_filas_heredadas', 'zelto_numeraciones') ORDER BY name";
  auto contenido = [&] {
    Json r = Json::object();
    for (const auto& t : prueba::filas(*base, tablas))
      r[t[0].get<std::string>()] =
          prueba::filas(*base, "SELECT * FROM \"" + t[0].get<std::string>() + "\"");
    return r;
  };
  const Json antes = contenido();
  prueba::Bitacora bitacora;
  ASSERT_TRUE(migrar_lista(*base, std::vector<Migracion>(lista.begin(), lista.end())).ok());
  EXPECT_EQ(*version_esquema(*base), version_conocida());
  EXPECT_EQ(prueba::sin_las_tablas_nuevas(contenido(), antes), antes);

  const std::string log = bitacora.nuevas();
  const std::string cual =
      "la migración 6 (guardas_completas) deja como estaban filas que sus guardas no "
      "aceptarían: ";
  for (const std::string& linea : {
           cual +
               "zelto_asiento_lineas: importes que no son centavos enteros de hasta 15 cifras (2)",
           cual +
               "zelto_sumas_diarias: importes que no son centavos enteros de hasta 15 cifras (2)",
           cual + "zelto_sumas_por_origen: importes que no son centavos enteros de hasta 15 cifras "
                  "(2)",
           cual + "zelto_documentos: montos que no son centavos enteros (1)",
           cual + "zelto_asientos: asientos mayorizados o revertidos que no cuadran (1)",
           cual + "zelto_asientos: asientos revertidos sin la reversa que los cancela (1)",
           cual + "zelto_documentos: documentos numerados o fuera de borrador sin fecha real (1)",
       }) {
    EXPECT_NE(log.find(linea), std::string::npos) << linea << "\n" << log;
  }
  // The next version's guards find the same non-whole total and keep it too.
  EXPECT_NE(log.find("la migración 9 (ciclos_de_vida) deja como estaban filas que sus guardas no "
                     "aceptarían: zelto_documentos: total_c fuera de lo que puede valer (1)"),
            std::string::npos)
      << log;
  // And the rules between records find what those rows break of them, and keep it too.
  EXPECT_NE(log.find("la migración " + std::to_string(reglas::kReglasEntreRegistros) +
                     " (reglas_entre_registros) deja como estaban filas que sus guardas no "
                     "aceptarían: zelto_asientos: asientos cuyo número no es un entero que su "
                     "contador ya dio (3)"),
            std::string::npos)
      << log;
  // As do the ties of a later version: the invoice issued with no entry carries no total.
  EXPECT_NE(log.find("la migración " + std::to_string(reglas::kAtaduras) +
                     " (ataduras) deja como estaban filas que sus guardas no aceptarían: "
                     "zelto_documentos: facturas y notas de crédito emitidas con un renglón que "
                     "no es su base menos su descuento más el impuesto de su tasa, o cuyo asiento "
                     "no lleva su total (1)"),
            std::string::npos)
      << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 13) << log;
  // What the books kept is recorded row by row, each with the rule it breaks, for a copy of
  // them to be judged by.
  EXPECT_EQ(prueba::filas(*base,
                          "SELECT tabla, fila FROM zelto_filas_heredadas WHERE regla = "
                          "'zelto_asientos: asientos mayorizados o revertidos que no "
                          "cuadran'"),
            Json::parse(R"([["zelto_asientos","h-1"]])"));
  // Every row each rule counted, and no other: the totals by their key.
  EXPECT_EQ(prueba::filas(*base,
                          "SELECT regla, group_concat(fila, ' ') FROM (SELECT * FROM "
                          "zelto_filas_heredadas ORDER BY fila) GROUP BY regla ORDER BY regla"),
            Json::parse(R"([
    ["zelto_asiento_lineas: importes que no son centavos enteros de hasta 15 cifras", "h-2a h-2b"],
    ["zelto_asientos: asientos cuyo número no es un entero que su contador ya dio", "h-1 h-2 h-3"],
    ["zelto_asientos: asientos mayorizados o revertidos que no cuadran", "h-1"],
    ["zelto_asientos: asientos revertidos sin la reversa que los cancela", "h-3"],
    ["zelto_contadores: contadores que no son un entero, o el de asientos no mayor que el número de cada asiento", "asiento"],
    ["zelto_documentos: documentos numerados o fuera de borrador sin fecha real", "d-1"],
    ["zelto_documentos: facturas y notas de crédito emitidas con un renglón que no es su base menos su descuento más el impuesto de su tasa, o cuyo asiento no lleva su total", "d-1"],
    ["zelto_documentos: facturas y notas de crédito emitidas cuyos totales no son lo que suman sus líneas", "d-1"],
    ["zelto_documentos: facturas y notas de crédito emitidas, pagadas o anuladas sin el asiento mayorizado que las nombra, o anuladas sin su reversa", "d-1"],
    ["zelto_documentos: montos que no son centavos enteros", "d-1"],
    ["zelto_documentos: total_c fuera de lo que puede valer", "d-1"],
    ["zelto_sumas_diarias: importes que no son centavos enteros de hasta 15 cifras",
     "[\"CRC\",\"cc-1.1.01\",\"2024-01-11\"] [\"CRC\",\"cc-3.1\",\"2024-01-11\"]"],
    ["zelto_sumas_por_origen: importes que no son centavos enteros de hasta 15 cifras",
     "[\"CRC\",\"cc-1.1.01\",\"2024-01-11\",\"manual\",\"\"] [\"CRC\",\"cc-3.1\",\"2024-01-11\",\"manual\",\"\"]"]
  ])"));

  // The books go on taking postings, and a sound book reports nothing. Their counter was
  // left behind their numbers by hand; the program numbers from it.
  prueba::adelantar_contador(*base, "asiento", 5);
  EXPECT_EQ(
      prueba::lote(*base,
                   {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, "
                    "moneda) VALUES ('n-1', 4, '2024-03-01', 'Nuevo', 'borrador', 'manual', 'CRC')",
                    "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c) "
                    "VALUES ('n-1a', 'n-1', 'cc-1.1.01', 5)",
                    "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, haber_c) "
                    "VALUES ('n-1b', 'n-1', 'cc-3.1', 5)",
                    "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'n-1'"}),
      "");
  Carpeta otra;
  prueba::Bitacora nueva;
  auto sana = prueba::abrir(otra / "zelto.db");
  EXPECT_EQ(nueva.nuevas().find("guardas_completas"), std::string::npos) << nueva.nuevas();
}

// Books from before the kinds of value that hold a counter set to a word and a stamp that is
// no day: the migration keeps both rows, names them for a copy of the books to be judged
// by, lets those rows move on in their other columns and refuses the same again.
TEST(Migraciones, LasClasesDeValorDejanLoQueLosLibrosYaTenianYLoNombran) {
  Carpeta c;
  auto base = vacia(c);
  const auto lista = migraciones();
  const auto altas = std::find_if(lista.begin(), lista.end(),
                                  [](const Migracion& m) { return m.nombre == "altas_y_valores"; });
  ASSERT_NE(altas, lista.end());
  ASSERT_TRUE(migrar_lista(*base, std::vector<Migracion>(lista.begin(), altas)).ok());
  prueba::ejecutar(*base,
                   "UPDATE zelto_contadores SET siguiente = 'diez' WHERE clave = 'factura';"
                   "UPDATE zelto_cuentas_contables SET creado = 'ayer' WHERE id = 'cc-1';");
  prueba::Bitacora bitacora;
  ASSERT_TRUE(migrar_lista(*base, std::vector<Migracion>(lista.begin(), lista.end())).ok());
  EXPECT_EQ(prueba::valor(*base, "SELECT siguiente FROM zelto_contadores WHERE clave = 'factura'"),
            "diez");
  const std::string cual = "la migración " + std::to_string(altas->version) +
                           " (altas_y_valores) deja como estaban filas que sus guardas no "
                           "aceptarían: ";
  for (const std::string& que : {std::string("zelto_contadores: siguiente que no es un entero"),
                                 std::string("zelto_cuentas_contables: creado que no es una fecha "
                                             "real")}) {
    EXPECT_NE(bitacora.nuevas().find(cual + que + " (1)"), std::string::npos) << bitacora.nuevas();
    EXPECT_EQ(
        prueba::filas(*base, "SELECT fila FROM zelto_filas_heredadas WHERE regla = '" + que + "'"),
        Json::parse(que.starts_with("zelto_contadores") ? R"([["factura"]])" : R"([["cc-1"]])"))
        << que;
  }
  EXPECT_EQ(prueba::lote(*base, {"UPDATE zelto_contadores SET prefijo = 'F-' WHERE clave = "
                                 "'factura'"}),
            "");
  EXPECT_EQ(prueba::lote(*base, {"UPDATE zelto_contadores SET siguiente = 'once' WHERE clave = "
                                 "'nota_credito'"}),
            "sentencia 1: valor_invalido");
}

}  // namespace
}  // namespace zelto
