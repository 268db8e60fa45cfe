// The rules of a revision read row by row: every form a released revision writes names the
// rows it counts, by their keys, and a text in any other form is refused whole; on books
// that break many rules, each revision's rows read one by one are the rows it counts.
#include "base/heredadas.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/base.h"
#include "base/migraciones.h"
#include "base/pruebas/libros.h"
#include "base/sentencia.h"
#include "sqlite3.h"

namespace zelto {
namespace {

// Rows of a scratch table of each kind of key, some of them breaking the rule `v > 1`.
constexpr std::string_view kTablas =
    "CREATE TABLE zelto_t (id TEXT PRIMARY KEY, v INTEGER, grupo TEXT);"
    "INSERT INTO zelto_t VALUES ('a', 1, 'g'), ('b', 2, 'g'), ('c', 3, 'h'), (NULL, 5, 'h'),"
    "  (7, 9, 'h');"
    "CREATE TABLE zelto_c (x TEXT, y TEXT, v INTEGER, PRIMARY KEY (y, x));"
    "INSERT INTO zelto_c VALUES ('1', 'uno', 2), ('2', 'dos', 0);"
    "CREATE TABLE zelto_sin_clave (v INTEGER);";

std::string revision(std::string_view ramas) {
  return "-- A note on what it reads.\nSELECT que, filas FROM (\n" + std::string(ramas) +
         "\n) WHERE filas > 0\n";
}

std::vector<std::vector<std::string>> leer(sqlite3* db, const std::string& sql) {
  auto s = preparar_una(db, sql);
  EXPECT_TRUE(s) << (s ? "" : s.error());
  std::vector<std::vector<std::string>> r;
  while (s && sqlite3_step(s->get()) == SQLITE_ROW) {
    std::vector<std::string> fila;
    for (int c = 0; c < sqlite3_column_count(s->get()); ++c) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s->get(), c));
      fila.emplace_back(t ? t : "(null)");
    }
    r.push_back(std::move(fila));
  }
  return r;
}

TEST(Heredadas, CadaFormaDeUnaRevisionNombraSusFilas) {
  sqlite3* crudo = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &crudo), SQLITE_OK);
  ConexionPropia db(crudo);
  ASSERT_TRUE(ejecutar_tanda(db.get(), kTablas));
  using Filas = std::vector<std::vector<std::string>>;
  struct Caso {
    const char* que;
    std::string ramas;
    Filas filas;  // (tabla, fila, regla) in the read's order
  };
  const Caso casos[] = {
      {"con sus nombres de columna, sin alias, y una clave que no es un texto",
       "SELECT 'zelto_t: v mayor que 1' AS que, count(*) AS filas\n  FROM zelto_t WHERE v > 1",
       {{"zelto_t", "b", "zelto_t: v mayor que 1"},
        {"zelto_t", "c", "zelto_t: v mayor que 1"},
        {"zelto_t", "NULL", "zelto_t: v mayor que 1"},
        {"zelto_t", "7", "zelto_t: v mayor que 1"}}},
      {"sin nombres de columna, con alias y una comilla en la regla",
       "SELECT 'zelto_t: v de ''tres''', count(*)\n  FROM zelto_t t WHERE t.v = 3",
       {{"zelto_t", "c", "zelto_t: v de 'tres'"}}},
      {"la cuenta en una subconsulta, y una clave de dos columnas",
       "SELECT 'zelto_c: v mayor que 1' AS que, (SELECT count(*) FROM zelto_c c WHERE c.v > 1 AND "
       "(SELECT 1) = 1) AS filas",
       {{"zelto_c", R"(["uno","1"])", "zelto_c: v mayor que 1"}}},
      {"los grupos de filas, nombrados por lo que los agrupa",
       "SELECT 'zelto_t: grupos de más de una fila' AS que, count(*) AS filas FROM (SELECT grupo "
       "FROM zelto_t WHERE grupo IS NOT NULL GROUP BY grupo HAVING count(*) > 2)",
       {{"zelto_t", "h", "zelto_t: grupos de más de una fila"}}},
      {"varias reglas",
       "SELECT 'zelto_t: v de tres' AS que, count(*) AS filas\n  FROM zelto_t WHERE v = 3\n"
       "UNION ALL\n"
       "SELECT 'zelto_c: v cero' AS que, count(*) AS filas\n  FROM zelto_c WHERE v = 0",
       {{"zelto_t", "c", "zelto_t: v de tres"}, {"zelto_c", R"(["dos","2"])", "zelto_c: v cero"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    auto sql = por_filas(db.get(), revision(c.ramas));
    ASSERT_TRUE(sql) << sql.error();
    EXPECT_EQ(leer(db.get(), *sql), c.filas) << *sql;
  }
  // A text in any other form is no revision to read by rows: refused whole, never in part.
  const std::string mal[] = {
      "SELECT 'zelto_t: v' AS que, count(*) AS filas FROM zelto_t WHERE v > 1",
      revision("SELECT 'zelto_t: suma' AS que, sum(v) AS filas FROM zelto_t WHERE v > 1"),
      revision("SELECT 'zelto_t: v' AS que, count(*) AS filas FROM zelto_t WHERE v > 1\n"
               "UNION ALL\nSELECT 'zelto_t: w', 3"),
      revision("SELECT 'zelto_sin_clave: v' AS que, count(*) AS filas FROM zelto_sin_clave "
               "WHERE v > 1"),
      revision("SELECT 'zelto_t: de otra forma' AS que, count(*) AS filas FROM (SELECT grupo, v "
               "FROM zelto_t WHERE 1 GROUP BY grupo)"),
  };
  for (const std::string& m : mal) {
    SCOPED_TRACE(m);
    EXPECT_FALSE(por_filas(db.get(), m));
  }
}

// Books that break rules of every kind, past their guards: each migration's revision read
// row by row names as many rows of each rule as it counts, and no rule it does not count.
TEST(Heredadas, CadaRevisionNombraLasFilasQueCuenta) {
  prueba::Carpeta c;
  auto base = prueba::abrir(c / "zelto.db");
  prueba::sembrar(*base);
  prueba::sin_guardas(
      base->ruta, "PRAGMA key = \"x'" + std::string(prueba::kClave) + "'\";",
      "UPDATE zelto_asiento_lineas SET debe_c = 1001 WHERE id = 'l-1';"
      "UPDATE zelto_documento_lineas SET precio_c = 'mil' WHERE id = 'dl-1';"
      "UPDATE zelto_asientos SET fecha = '2026-02-30', moneda = 'crc', descripcion = x'00' "
      "WHERE id = 'as-1';"
      "UPDATE zelto_documentos SET fecha = 'ayer', vence = '0000-01-01', aplicado_c = 1000, "
      "estado = 'pagada', recordatorio = 'pronto', total_c = 1000.5 WHERE id = 'doc-1';"
      "UPDATE zelto_contadores SET siguiente = 'diez' WHERE clave = 'factura';"
      "UPDATE zelto_cuentas_contables SET sistema = 2 WHERE id = 'cc-1';"
      "UPDATE zelto_cuentas_banco SET fecha_inicial = '2024-13-01' WHERE id = 'cb-1';"
      "INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen, "
      "conciliado) VALUES ('mv-1', 'cb-1', '2024-01-15', 'ingreso', 1000, 'manual', 1)");
  auto uso = base->conexion.tomar();
  for (const Migracion& m : migraciones()) {
    if (m.revision.empty()) continue;
    SCOPED_TRACE(m.nombre);
    auto sql = por_filas(uso.db(), m.revision);
    ASSERT_TRUE(sql) << sql.error();
    std::map<std::string, std::string> contadas, nombradas;
    for (const auto& f : leer(uso.db(), std::string(m.revision))) contadas[f[0]] = f[1];
    for (const auto& f :
         leer(uso.db(), "SELECT regla, count(*) FROM (" + *sql + ") GROUP BY regla"))
      nombradas[f[0]] = f[1];
    EXPECT_EQ(nombradas, contadas);
    // Some rule of each is broken, so the comparison says something of every revision.
    EXPECT_FALSE(contadas.empty());
  }
}

}  // namespace
}  // namespace zelto
