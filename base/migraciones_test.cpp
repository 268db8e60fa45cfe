// The migration runner: the list's own checks, applying in order, the newer-schema
// refusal and a migration that fails halfway.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/base.h"
#include "base/migraciones.h"
#include "base/pruebas/libros.h"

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
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'zelto_migraciones' "
      "ORDER BY name";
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
  EXPECT_EQ(contenido(), antes);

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
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 8) << log;

  // The books go on taking postings, and a sound book reports nothing.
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

}  // namespace
}  // namespace zelto
