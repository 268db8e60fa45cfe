// The daily totals of the ledger: kept by the database in the statement that changes what
// counts, untouched by a failed batch, closed to interface text, filled for books and
// copies made before they existed. Every test ends with the books' invariants, which hold
// the totals to the lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/copias.h"
#include "base/esquema/esquema.h"
#include "base/migraciones.h"
#include "base/pasarela.h"
#include "base/pruebas/libros.h"
#include "base/sumas_rehechas.h"
#include "sqlite3.h"

namespace zelto {
namespace {

using prueba::Carpeta;

// Builds the INSERT for one entry from literals spliced into the text, so every argument must be
// free of single quotes. The description and origin are fixed ('Ajuste', 'manual'), and an empty
// `moneda` is written as SQL NULL rather than as an empty string. The state defaults to
// "borrador", so lines can be added before `mayorizar` posts the entry, which is the order `venta`
// follows.
std::string asiento(const std::string& id, const std::string& fecha, const std::string& moneda,
                    const std::string& estado = "borrador") {
  // One counter is shared by every call in the process and is never reset between tests. The first
  // call writes 101, the next 102, and so on, so no two entries built here share a `numero`, even
  // when a test opens fresh books.
  static int numero = 100;
  return "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
         "VALUES ('" +
         id + "', " + std::to_string(++numero) + ", '" + fecha + "', 'Ajuste', '" + estado +
         "', 'manual', " + (moneda.empty() ? std::string("NULL") : "'" + moneda + "'") + ")";
}

// Amounts are written as bare integers, so `debe_c` and `haber_c` arrive as INTEGER values.
// Callers put the amount on one side and 0 on the other, except for a deliberate zero line.
std::string linea(const std::string& id, const std::string& asiento_id, const std::string& cuenta,
                  long debe, long haber) {
  return "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c, haber_c) VALUES ('" +
         id + "', '" + asiento_id + "', '" + cuenta + "', " + std::to_string(debe) + ", " +
         std::to_string(haber) + ")";
}

// Posting is a separate UPDATE, not a column of the INSERT. The tests hinge on this: the totals
// change at this statement, and a batch's error text points at it ("sentencia 4" in `venta`).
std::string mayorizar(const std::string& id) {
  return "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = '" + id + "'";
}

// An entry of two lines, posted: `monto` from the bank to sales.
std::vector<std::string> venta(const std::string& id, const std::string& fecha, long monto,
                               const std::string& moneda = "CRC") {
  // Four statements in a fixed order: entry, debit line `<id>-d`, credit line `<id>-h`, then the
  // posting. In a batch the posting is therefore statement 4, which is where the entry without
  // currency is refused in `SiguenLoQueCuentaEnCadaLote`.
  return {asiento(id, fecha, moneda), linea(id + "-d", id, "cc-1.1.02", monto, 0),
          linea(id + "-h", id, "cc-4.1.02", 0, monto), mayorizar(id)};
}

// Each row reads [moneda, cuenta_id, fecha, debe_c, haber_c, lineas]. The rows are ordered by
// their key so they compare equal to JSON literals regardless of the order in which the table was
// filled.
Json sumas(Base& base) {
  return prueba::filas(
      base,
      "SELECT moneda, cuenta_id, fecha, debe_c, haber_c, lineas FROM zelto_sumas_diarias "
      "ORDER BY moneda, cuenta_id, fecha");
}

// Ordered by all five key columns (currency, account, date, origin, reversed origin), so rows that
// differ only in origin still come out in a stable order.
Json sumas_por_origen(Base& base) {
  return prueba::filas(base,
                       "SELECT moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, "
                       "haber_c, lineas FROM zelto_sumas_por_origen ORDER BY 1, 2, 3, 4, 5");
}

// Both totals with the type of every value, so a text where a number was is seen.
Json ambas_sumas(Base& base) {
  // Index 0 holds the daily totals and index 1 the totals by origin. The ORDER BY skips the typeof
  // columns (1, 3, 4 are currency, account, date), and the types are compared along with the
  // values, so a BLOB currency or a REAL sum would not match a TEXT or INTEGER one.
  return Json::array(
      {prueba::filas(base,
                     "SELECT moneda, typeof(moneda), cuenta_id, fecha, debe_c, typeof(debe_c), "
                     "haber_c, lineas FROM zelto_sumas_diarias ORDER BY 1, 3, 4"),
       prueba::filas(base,
                     "SELECT moneda, typeof(moneda), cuenta_id, fecha, origen, origen_revertido, "
                     "debe_c, typeof(debe_c), haber_c, lineas FROM zelto_sumas_por_origen "
                     "ORDER BY 1, 3, 4, 5, 6")});
}

// Unlike `asiento`, `moneda` and `revierte` are raw SQL fragments: the caller passes "'CRC'",
// "NULL" or "CAST('CRC' AS BLOB)". The state and origin are chosen freely, which lets a test lay
// out books no batch would produce.
std::string entrada(const std::string& id, const std::string& fecha, const std::string& estado,
                    const std::string& origen, const std::string& moneda,
                    const std::string& revierte = "NULL") {
  // This counter is separate from `asiento`'s, which starts at 100, so the two keep to different
  // ranges as long as `asiento` is called fewer than about 4900 times.
  static int numero = 5000;
  return "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda, "
         "revierte_id) VALUES ('" +
         id + "', " + std::to_string(++numero) + ", '" + fecha + "', 'Libro', '" + estado + "', '" +
         origen + "', " + moneda + ", " + revierte + ")";
}

// Lines laid out of the entries' order: `n` of them over two accounts of the same entry.
std::vector<std::string> muchas_lineas(const std::string& asiento, int n) {
  // Odd `i` gives a debit of `i` on cc-1.1.02, and even `i` gives a credit of `i` on cc-4.1.02,
  // with i = 0 a zero line. For n = 300 this makes debits 1+3+…+299 = 22500 and credits 0+2+…+298
  // = 22350. For n = 41 it makes debits 400 over 20 lines and credits 420 over 21 lines. The entry
  // does not balance, which the dropped triggers allow.
  std::vector<std::string> r;
  for (int i = 0; i < n; ++i) {
    r.push_back(linea(asiento + "-m" + std::to_string(i), asiento,
                      i % 2 ? "cc-1.1.02" : "cc-4.1.02", i % 2 ? i : 0, i % 2 ? 0 : i));
  }
  return r;
}

// The rebuild in one pass writes exactly what the texts write, row and type, for books
// of every shape, and gives way to the texts where a value is not its column's type.
TEST(SumasRehechas, SonLasQueEscribenLosTextos) {
  // `libro` is run statement by statement on books whose triggers are gone, and `nombre` labels
  // every failure message.
  struct Caso {
    const char* nombre;
    std::vector<std::string> libro;
  };
  // The last two cases put a BLOB where the currency is and a text where an amount is. Those are
  // the books the header says `rehacer_sumas` hands over to the texts, so the comparison with the
  // texts must still hold for them.
  const std::vector<Caso> casos = {
      {"solo la siembra", {}},
      {"mayorizados, revertido y borrador",
       {entrada("a1", "2024-02-01", "mayorizado", "manual", "'CRC'"),
        linea("a1-d", "a1", "cc-1.1.02", 300, 0), linea("a1-h", "a1", "cc-4.1.02", 0, 300),
        entrada("a2", "2024-02-01", "revertido", "factura", "'CRC'"),
        linea("a2-d", "a2", "cc-1.1.02", 50, 0), linea("a2-h", "a2", "cc-4.1.02", 0, 50),
        entrada("b1", "2024-02-01", "borrador", "manual", "'CRC'"),
        linea("b1-d", "b1", "cc-1.1.02", 7, 0)}},
      {"sin moneda no cuenta",
       {entrada("n1", "2024-02-03", "mayorizado", "manual", "NULL"),
        linea("n1-d", "n1", "cc-1.1.02", 9, 0), linea("n1-h", "n1", "cc-4.1.02", 0, 9)}},
      {"dos monedas el mismo día",
       {entrada("c1", "2024-02-01", "mayorizado", "manual", "'CRC'"),
        linea("c1-d", "c1", "cc-1.1.02", 10, 0), linea("c1-h", "c1", "cc-4.1.02", 0, 10),
        entrada("u1", "2024-02-01", "mayorizado", "manual", "'USD'"),
        linea("u1-d", "u1", "cc-1.1.02", 3, 0), linea("u1-h", "u1", "cc-4.1.02", 0, 3)}},
      {"reversas de otro origen, de un borrador y de nadie",
       {entrada("f1", "2024-03-01", "revertido", "factura", "'CRC'"),
        linea("f1-d", "f1", "cc-1.1.03", 80, 0), linea("f1-h", "f1", "cc-4.1.02", 0, 80),
        entrada("r1", "2024-03-02", "mayorizado", "reversa", "'CRC'", "'f1'"),
        linea("r1-d", "r1", "cc-4.1.02", 80, 0), linea("r1-h", "r1", "cc-1.1.03", 0, 80),
        entrada("d1", "2024-03-02", "borrador", "cobro", "'CRC'"),
        entrada("r2", "2024-03-02", "mayorizado", "reversa", "'CRC'", "'d1'"),
        linea("r2-d", "r2", "cc-4.1.02", 4, 0), linea("r2-h", "r2", "cc-1.1.03", 0, 4),
        entrada("r3", "2024-03-02", "mayorizado", "reversa", "'CRC'", "'no-existe'"),
        linea("r3-d", "r3", "cc-4.1.02", 1, 0), linea("r3-h", "r3", "cc-1.1.03", 0, 1)}},
      {"muchas líneas en un día y una cuenta",
       prueba::unir({{entrada("m1", "2024-04-01", "mayorizado", "manual", "'CRC'")},
                     muchas_lineas("m1", 300),
                     {entrada("m2", "2024-04-01", "mayorizado", "cobro", "'CRC'")},
                     muchas_lineas("m2", 41)})},
      {"líneas sin asiento que las tenga", {linea("h1", "fantasma", "cc-1.1.02", 5, 0)}},
      {"una moneda que no es texto",
       {entrada("x1", "2024-05-01", "mayorizado", "manual", "CAST('CRC' AS BLOB)"),
        linea("x1-d", "x1", "cc-1.1.02", 6, 0), linea("x1-h", "x1", "cc-4.1.02", 0, 6)}},
      {"un monto que no es entero",
       {entrada("y1", "2024-05-01", "mayorizado", "manual", "'CRC'"),
        linea("y1-d", "y1", "cc-1.1.02", 6, 0),
        "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c, haber_c) "
        "VALUES ('y1-h', 'y1', 'cc-4.1.02', 0, 'seis')"}},
  };
  for (const auto& caso : casos) {
    // Each case gets its own folder and books, so rows from one case never reach another.
    Carpeta carpeta;
    auto base = prueba::abrir(carpeta / "zelto.db");
    prueba::sembrar(*base);
    // Any row a copy may bring: no trigger stands between these books and their lines,
    // and references are left unchecked, as a restore has them until its rows are in.
    prueba::ejecutar(*base, "PRAGMA foreign_keys = OFF");
    // Every trigger is dropped, the totals' upkeep included. The case's rows therefore go in
    // without being counted, and the totals come only from the texts and from `rehacer_sumas`.
    for (const auto& t : prueba::filas(*base,
                                       "SELECT name FROM sqlite_master WHERE type = "
                                       "'trigger'")) {
      prueba::ejecutar(*base, "DROP TRIGGER " + t[0].get<std::string>());
    }
    for (const auto& sql : caso.libro) prueba::ejecutar(*base, sql);
    // Both tables are emptied before each way of making the totals, since `rehacer_sumas` expects
    // them empty.
    const char* vaciar = "DELETE FROM zelto_sumas_diarias; DELETE FROM zelto_sumas_por_origen;";
    prueba::ejecutar(*base, vaciar);
    // The texts run first, and what they write becomes the expected result for the single-pass
    // rebuild.
    prueba::ejecutar(*base, esquema::kSumasDiariasRehechas);
    prueba::ejecutar(*base, esquema::kSumasPorOrigenRehechas);
    const Json esperadas = ambas_sumas(*base);
    // The seeded entry as-1 is posted, so the daily totals are never empty. This keeps the later
    // equality from passing on two empty results.
    EXPECT_NE(esperadas[0], Json::array()) << caso.nombre;
    prueba::ejecutar(*base, vaciar);
    {
      // The block scope ends the connection use before `ambas_sumas` reads through `base` again.
      auto uso = base->conexion.tomar();
      auto r = rehacer_sumas(uso.db(), {true, true});
      ASSERT_TRUE(r.ok()) << caso.nombre << ": " << r.error();
    }
    EXPECT_EQ(ambas_sumas(*base), esperadas) << caso.nombre;

    // Each table alone, as a copy of an older version has them.
    const std::vector<std::pair<SumasARehacer, Json>> solas = {
        {{true, false}, Json::array({esperadas[0], Json::array()})},
        {{false, true}, Json::array({Json::array(), esperadas[1]})}};
    for (const auto& [que, quedan] : solas) {
      prueba::ejecutar(*base, vaciar);
      {
        auto uso = base->conexion.tomar();
        ASSERT_TRUE(rehacer_sumas(uso.db(), que).ok()) << caso.nombre;
      }
      EXPECT_EQ(ambas_sumas(*base), quedan) << caso.nombre;
    }
  }
}

// Each test gets freshly seeded books. Whatever the test does, TearDown requires that no
// transaction is left open and that the books' invariants hold.
class Sumas : public testing::Test {
 protected:
  void SetUp() override {
    base_ = prueba::abrir(carpeta_ / "zelto.db");
    prueba::sembrar(*base_);
  }
  void TearDown() override {
    EXPECT_TRUE(prueba::sin_transaccion(*base_));
    EXPECT_TRUE(prueba::invariantes(*base_));
  }
  Carpeta carpeta_;
  std::shared_ptr<Base> base_;
};

// The cases share one set of books and build on each other. "el espejo" reverses v2 from the first
// case, "revertir" reverts v2 itself, and the last case adds to b1, the draft of the second case.
TEST_F(Sumas, SiguenLoQueCuentaEnCadaLote) {
  // The seeded entry as-1 is posted: 1000 from receivables to services on 2024-01-15.
  EXPECT_EQ(sumas(*base_), Json::parse(R"([["CRC","cc-1.1.03","2024-01-15",1000,0,1],
                                           ["CRC","cc-4.1.02","2024-01-15",0,1000,1]])"));
  struct Caso {
    const char* nombre;
    std::vector<std::string> lote;
    // Whether the daily totals after this batch differ from those after the previous case.
    bool cambian;
    std::string error = "";  // the batch's error text, "" when it goes through
  };
  // Worked totals: CRC cc-1.1.02 on 2024-02-01 is 300 + 200 = 500 over 2 lines. Reverting v2
  // leaves that row unchanged, while r2's mirror credits 200 on its own date, 2024-03-01. The zero
  // line z1-a still yields a row of 0, 0 with 1 line.
  const std::vector<Caso> casos = {
      {"dos ventas el mismo día se suman",
       prueba::unir({venta("v1", "2024-02-01", 300), venta("v2", "2024-02-01", 200)}), true},
      {"un borrador no cuenta",
       {asiento("b1", "2024-02-01", "CRC"), linea("b1-d", "b1", "cc-1.1.02", 7, 0)},
       false},
      {"otra moneda va aparte", venta("u1", "2024-02-01", 5, "USD"), true},
      {"sin moneda no se mayoriza", venta("n1", "2024-02-01", 9, ""), false,
       "sentencia 4: asiento_mayorizado"},
      {"una línea en cero cuenta como línea",
       {asiento("z1", "2024-02-02", "CRC"), linea("z1-a", "z1", "cc-1.1.01", 0, 0),
        linea("z1-d", "z1", "cc-1.1.02", 40, 0), linea("z1-h", "z1", "cc-3.1", 0, 40),
        mayorizar("z1")},
       true},
      {"el espejo de una reversión resta en su propio día",
       {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, revierte_id, "
        "moneda) VALUES ('r2', 777, '2024-03-01', 'Reversa', 'borrador', 'manual', 'v2', 'CRC')",
        linea("r2-d", "r2", "cc-4.1.02", 200, 0), linea("r2-h", "r2", "cc-1.1.02", 0, 200),
        mayorizar("r2")},
       true},
      {"revertir deja lo contado donde estaba",
       {"UPDATE zelto_asientos SET estado = 'revertido' WHERE id = 'v2'"},
       false},
      {"revertir cambiando la moneda no se acepta",
       {"UPDATE zelto_asientos SET estado = 'revertido', moneda = 'EUR' WHERE id = 'v1'"},
       false,
       "sentencia 1: asiento_mayorizado"},
      {"un borrador que se borra no deja nada",
       {asiento("b2", "2024-04-01", "CRC"), linea("b2-d", "b2", "cc-1.1.02", 1, 0),
        "DELETE FROM zelto_asientos WHERE id = 'b2'"},
       false},
      {"un borrador no pasa a revertido sin mayorizarse",
       {linea("b1-h", "b1", "cc-3.1", 0, 7),
        "UPDATE zelto_asientos SET estado = 'revertido' WHERE id = 'b1'"},
       false,
       "sentencia 2: asiento_mayorizado"},
  };
  // `antes` always holds the totals left by the previous case, so each case is judged only by its
  // own batch.
  Json antes = sumas(*base_);
  for (const auto& caso : casos) {
    EXPECT_EQ(prueba::lote(*base_, caso.lote), caso.error) << caso.nombre;
    EXPECT_TRUE(prueba::invariantes(*base_)) << caso.nombre;
    EXPECT_EQ(sumas(*base_) != antes, caso.cambian) << caso.nombre;
    antes = sumas(*base_);
  }
  // The result of all the cases together, rows that went in and batches that were refused
  // included. The seeded as-1 rows are untouched.
  EXPECT_EQ(sumas(*base_), Json::parse(R"([
      ["CRC","cc-1.1.01","2024-02-02",0,0,1],
      ["CRC","cc-1.1.02","2024-02-01",500,0,2],
      ["CRC","cc-1.1.02","2024-02-02",40,0,1],
      ["CRC","cc-1.1.02","2024-03-01",0,200,1],
      ["CRC","cc-1.1.03","2024-01-15",1000,0,1],
      ["CRC","cc-3.1","2024-02-02",0,40,1],
      ["CRC","cc-4.1.02","2024-01-15",0,1000,1],
      ["CRC","cc-4.1.02","2024-02-01",0,500,2],
      ["CRC","cc-4.1.02","2024-03-01",200,0,1],
      ["USD","cc-1.1.02","2024-02-01",5,0,1],
      ["USD","cc-4.1.02","2024-02-01",0,5,1]])"));
}

// In each batch an early statement changes what counts, and a later statement fails. The totals
// must equal those from before the batch.
TEST_F(Sumas, UnLoteFallidoNoLasToca) {
  const Json antes = sumas(*base_);
  // Because each batch fails and leaves nothing behind, the first two can reuse the id v1.
  const std::vector<std::vector<std::string>> lotes = {
      // Posted, then a guard trips later in the same batch.
      prueba::unir({venta("v1", "2024-02-01", 300),
                    {"UPDATE zelto_asientos SET descripcion = 'x' WHERE id = 'as-1'"}}),
      // Posted, then a constraint fails.
      prueba::unir({venta("v1", "2024-02-01", 300),
                    {"INSERT INTO zelto_clientes (id) VALUES ('sin-nombre')"}}),
      // Reversed with its mirror, then the mirror's counter clashes.
      {asiento("r1", "2024-03-01", "CRC"),
       "UPDATE zelto_asientos SET revierte_id = 'as-1' WHERE id = 'r1'",
       linea("r1-d", "r1", "cc-4.1.02", 1000, 0), linea("r1-h", "r1", "cc-1.1.03", 0, 1000),
       mayorizar("r1"), "UPDATE zelto_asientos SET estado = 'revertido' WHERE id = 'as-1'",
       asiento("r9", "2024-03-01", "CRC"), "UPDATE zelto_asientos SET numero = 1 WHERE id = 'r9'"},
  };
  // A non-empty text means the batch failed. The totals are then compared with those taken before
  // any batch ran.
  for (const auto& lote : lotes) {
    EXPECT_NE(prueba::lote(*base_, lote), "");
    EXPECT_EQ(sumas(*base_), antes);
  }
}

// With the guards gone (a native repair, say), the totals still follow the lines: they do
// not lean on the guards to know what can change.
TEST_F(Sumas, SiguenALasLineasAunSinLosGuardias) {
  // Only these guard triggers are dropped. The totals' own upkeep triggers stay in place.
  for (const char* guardia : {"zelto_asiento_cuadrado", "zelto_asiento_inmutable",
                              "zelto_asiento_no_se_borra", "zelto_lineas_alta_inmutable",
                              "zelto_lineas_cambio_inmutable", "zelto_lineas_baja_inmutable"}) {
    prueba::ejecutar(*base_, std::string("DROP TRIGGER ") + guardia);
  }
  prueba::sin_ciclos_de_vida(*base_);
  // Starting point: v1 posts 300 on 2024-02-01 and v2 posts 80 on 2024-02-05, both in CRC.
  ASSERT_EQ(prueba::lote(*base_, prueba::unir({venta("v1", "2024-02-01", 300),
                                               venta("v2", "2024-02-05", 80)})),
            "");
  struct Caso {
    const char* nombre;
    const char* sql;
  };
  // The statements run in sequence on the books the previous one left. x1, added in the first
  // case, is moved to v2 in the fourth, and r2 is created, re-pointed, unlinked, re-linked and
  // then deleted.
  const std::vector<Caso> casos = {
      {"línea nueva en un mayorizado",
       "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c) "
       "VALUES ('x1', 'v1', 'cc-1.1.01', 5)"},
      {"monto cambiado", "UPDATE zelto_asiento_lineas SET debe_c = 350 WHERE id = 'v1-d'"},
      {"cuenta cambiada",
       "UPDATE zelto_asiento_lineas SET cuenta_id = 'cc-1.1.01' WHERE id = 'v1-h'"},
      {"línea pasada a otro asiento",
       "UPDATE zelto_asiento_lineas SET asiento_id = 'v2' WHERE id = 'x1'"},
      {"línea borrada", "DELETE FROM zelto_asiento_lineas WHERE id = 'v2-h'"},
      {"fecha cambiada", "UPDATE zelto_asientos SET fecha = '2024-02-09' WHERE id = 'v2'"},
      {"moneda cambiada", "UPDATE zelto_asientos SET moneda = 'USD' WHERE id = 'v2'"},
      {"vuelto a borrador", "UPDATE zelto_asientos SET estado = 'borrador' WHERE id = 'as-1'"},
      {"mayorizado otra vez", "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'as-1'"},
      {"reversa mayorizada",
       "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda, "
       "revierte_id) VALUES ('r2', 90, '2024-02-07', 'Reversa', 'borrador', 'reversa', 'CRC', "
       "'v2'); INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c, haber_c) "
       "VALUES ('r2-d', 'r2', 'cc-1.1.02', 0, 80); UPDATE zelto_asientos SET estado = "
       "'mayorizado' WHERE id = 'r2'; UPDATE zelto_asientos SET estado = 'revertido' WHERE id = "
       "'v2'"},
      {"origen cambiado", "UPDATE zelto_asientos SET origen = 'cobro' WHERE id = 'v1'"},
      {"origen del revertido cambiado",
       "UPDATE zelto_asientos SET origen = 'factura' WHERE id = 'v2'"},
      {"revierte otro", "UPDATE zelto_asientos SET revierte_id = 'v1' WHERE id = 'r2'"},
      {"origen y fecha a la vez",
       "UPDATE zelto_asientos SET origen = 'pago', fecha = '2024-02-11' WHERE id = 'v1'"},
      {"ya no revierte nada", "UPDATE zelto_asientos SET revierte_id = NULL WHERE id = 'r2'"},
      {"revierte de nuevo", "UPDATE zelto_asientos SET revierte_id = 'v2' WHERE id = 'r2'"},
      {"reversa borrada", "DELETE FROM zelto_asientos WHERE id = 'r2'"},
      {"mayorizado borrado con sus líneas", "DELETE FROM zelto_asientos WHERE id = 'v1'"},
      {"todos los demás borrados", "DELETE FROM zelto_asientos WHERE id <> 'as-1'"},
  };
  // After every single statement both helpers must report no difference, not only at the end of
  // the sequence.
  for (const auto& caso : casos) {
    prueba::ejecutar(*base_, caso.sql);
    EXPECT_EQ(prueba::sumas_distintas(*base_), Json::array()) << caso.nombre;
    EXPECT_EQ(prueba::sumas_por_origen_distintas(*base_), Json::array()) << caso.nombre;
  }
  // By the end every entry but as-1 has been deleted, so only the seed's two rows remain.
  EXPECT_EQ(sumas(*base_), Json::parse(R"([["CRC","cc-1.1.03","2024-01-15",1000,0,1],
                                           ["CRC","cc-4.1.02","2024-01-15",0,1000,1]])"));
}

// Every case must fail at its first statement with "not authorized" and leave both tables as they
// were after v1 was posted.
TEST_F(Sumas, LaInterfazLasLeePeroNoLasEscribe) {
  ASSERT_EQ(prueba::lote(*base_, venta("v1", "2024-02-01", 300)), "");
  const Json antes = sumas(*base_);
  const Json antes_por_origen = sumas_por_origen(*base_);
  struct Caso {
    std::string nombre;
    std::vector<std::string> lote;
    std::string error;
  };
  // Not const: the cases by origin and one drop per upkeep trigger of the totals by origin are
  // appended below.
  std::vector<Caso> casos = {
      {"insertar",
       {"INSERT INTO zelto_sumas_diarias VALUES ('CRC', 'cc-3.1', '2024-01-01', 5, 0, 1)"},
       "sentencia 1: not authorized"},
      {"cambiar", {"UPDATE zelto_sumas_diarias SET debe_c = 0"}, "sentencia 1: not authorized"},
      {"borrar", {"DELETE FROM zelto_sumas_diarias"}, "sentencia 1: not authorized"},
      {"reemplazar",
       {"REPLACE INTO zelto_sumas_diarias SELECT * FROM zelto_sumas_diarias"},
       "sentencia 1: not authorized"},
      {"borrar la tabla", {"DROP TABLE zelto_sumas_diarias"}, "sentencia 1: not authorized"},
      {"renombrar la tabla",
       {"ALTER TABLE zelto_sumas_diarias RENAME TO otra"},
       "sentencia 1: not authorized"},
      {"borrar las líneas con sus disparadores",
       {"DROP TABLE zelto_asiento_lineas"},
       "sentencia 1: not authorized"},
      {"taparla con una tabla temporal",
       {"CREATE TEMP TABLE zelto_sumas_diarias (x)"},
       "sentencia 1: not authorized"},
      {"taparla con una vista",
       {"CREATE TEMP VIEW zelto_sumas_diarias AS SELECT 1"},
       "sentencia 1: not authorized"},
      {"quitar uno de sus disparadores",
       {"DROP TRIGGER zelto_sumas_linea_alta"},
       "sentencia 1: not authorized"},
      {"un disparador temporal con el mismo nombre",
       {"CREATE TEMP TRIGGER zelto_sumas_linea_alta AFTER INSERT ON zelto_ajustes BEGIN SELECT 1; "
        "END"},
       "sentencia 1: not authorized"},
      {"un disparador sobre ella que salte sus filas",
       {"CREATE TRIGGER saltar BEFORE INSERT ON zelto_sumas_diarias BEGIN SELECT RAISE(IGNORE); "
        "END"},
       "sentencia 1: not authorized"},
      {"escribirla desde un disparador propio",
       {"CREATE TRIGGER colar AFTER INSERT ON zelto_ajustes BEGIN "
        "UPDATE zelto_sumas_diarias SET debe_c = 0; END",
        "INSERT INTO zelto_ajustes (clave, valor) VALUES ('x', '1')"},
       "sentencia 1: not authorized"},
  };
  // The totals by origin are closed the same way.
  const std::vector<Caso> por_origen = {
      {"insertar",
       {"INSERT INTO zelto_sumas_por_origen VALUES ('CRC', 'cc-3.1', '2024-01-01', 'manual', '', "
        "5, 0, 1)"},
       "sentencia 1: not authorized"},
      {"cambiar", {"UPDATE zelto_sumas_por_origen SET debe_c = 0"}, "sentencia 1: not authorized"},
      {"borrar", {"DELETE FROM zelto_sumas_por_origen"}, "sentencia 1: not authorized"},
      {"borrar la tabla", {"DROP TABLE zelto_sumas_por_origen"}, "sentencia 1: not authorized"},
      {"renombrar la tabla",
       {"ALTER TABLE zelto_sumas_por_origen RENAME TO otra"},
       "sentencia 1: not authorized"},
      {"taparla con una tabla temporal",
       {"CREATE TEMP TABLE zelto_sumas_por_origen (x)"},
       "sentencia 1: not authorized"},
      {"taparla con una vista",
       {"CREATE VIEW zelto_sumas_por_origen AS SELECT 1"},
       "sentencia 1: not authorized"},
      {"un disparador sobre ella que salte sus filas",
       {"CREATE TRIGGER saltar BEFORE INSERT ON zelto_sumas_por_origen BEGIN SELECT "
        "RAISE(IGNORE); END"},
       "sentencia 1: not authorized"},
      {"escribirla desde un disparador propio",
       {"CREATE TRIGGER colar AFTER INSERT ON zelto_ajustes BEGIN "
        "DELETE FROM zelto_sumas_por_origen; END",
        "INSERT INTO zelto_ajustes (clave, valor) VALUES ('x', '1')"},
       "sentencia 1: not authorized"},
  };
  // The suffix keeps the failure messages of the two tables apart, since the case names repeat.
  for (const Caso& c : por_origen) casos.push_back({c.nombre + " (por origen)", c.lote, c.error});
  // Each of the seven upkeep triggers of the totals by origin gets its own case for being dropped.
  for (const char* disparador :
       {"zelto_origen_asiento_entra", "zelto_origen_asiento_sale", "zelto_origen_asiento_baja",
        "zelto_origen_linea_alta", "zelto_origen_linea_baja", "zelto_origen_linea_cambio",
        "zelto_origen_revertido_cambia"}) {
    casos.push_back({std::string("quitar ") + disparador,
                     {std::string("DROP TRIGGER ") + disparador},
                     "sentencia 1: not authorized"});
  }
  for (const auto& caso : casos) {
    EXPECT_EQ(prueba::lote(*base_, caso.lote), caso.error) << caso.nombre;
    EXPECT_EQ(sumas(*base_), antes) << caso.nombre;
    EXPECT_EQ(sumas_por_origen(*base_), antes_por_origen) << caso.nombre;
  }
  // Reading them is what they are for.
  auto r = ejecutar_consulta(
      *base_,
      "SELECT cuenta_id, sum(debe_c) AS d FROM zelto_sumas_diarias WHERE moneda = ?1 "
      "GROUP BY cuenta_id ORDER BY cuenta_id",
      {"CRC"});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(*r,
            Json::parse(R"([{"cuenta_id":"cc-1.1.02","d":300},{"cuenta_id":"cc-1.1.03","d":1000},
                                {"cuenta_id":"cc-4.1.02","d":0}])"));
  // The native side itself is not held back: a restore replaces them whole.
  prueba::ejecutar(*base_, "DELETE FROM zelto_sumas_diarias; " +
                               std::string("INSERT INTO zelto_sumas_diarias ") +
                               std::string(prueba::kSumasDeLasLineas));
}

// Books as the builds before the totals made them: only the first migration (no totals),
// or the first two (no totals by origin), written through the gateway of that build.
class LibrosAnteriores : public testing::TestWithParam<std::size_t> {
 protected:
  // Undoes every migration in reverse order through its `vuelta` text, drops the migrations table,
  // then applies only the first GetParam() migrations. This leaves books shaped like those older
  // builds, which are then seeded and written to.
  void SetUp() override {
    base_ = prueba::abrir(ruta_);
    auto lista = migraciones();
    for (auto m = lista.rbegin(); m != lista.rend(); ++m)
      prueba::ejecutar(*base_, std::string(m->vuelta));
    prueba::ejecutar(*base_, "DROP TABLE zelto_migraciones");
    {
      auto uso = base_->conexion.tomar();
      ASSERT_TRUE(migrar(uso.db(), lista.first(GetParam())).ok());
    }
    prueba::sembrar(*base_);
    // Here the entry without currency is posted in the same batch, although the current books
    // refuse it. b1 stays a draft, r2 reverses v2 on the same day, and v2 ends reverted.
    ASSERT_EQ(prueba::lote(
                  *base_,
                  prueba::unir(
                      {venta("v1", "2024-02-01", 300),
                       venta("v2", "2024-02-01", 200),
                       venta("u1", "2024-03-01", 7, "USD"),
                       venta("n1", "2024-03-01", 9, ""),
                       {asiento("b1", "2024-02-01", "CRC"), linea("b1-d", "b1", "cc-1.1.02", 4, 0),
                        "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, "
                        "origen, moneda, revierte_id) VALUES ('r2', 80, '2024-02-01', 'Reversa', "
                        "'borrador', 'reversa', 'CRC', 'v2')",
                        linea("r2-d", "r2", "cc-4.1.02", 200, 0),
                        linea("r2-h", "r2", "cc-1.1.02", 0, 200), mayorizar("r2"),
                        "UPDATE zelto_asientos SET estado = 'revertido' WHERE id = 'v2'"}})),
              "");
    // The expected totals are computed from the lines by the test texts while the books are still
    // old, before any reopening fills the tables.
    por_origen_ = prueba::filas(
        *base_, std::string(prueba::kSumasPorOrigenDeLasLineas) + " ORDER BY 1, 2, 3, 4, 5");
    lineas_ = prueba::filas(*base_, std::string(prueba::kSumasDeLasLineas) + " ORDER BY 1, 2, 3");
    // Six rows: two accounts each for the seed's CRC day, the CRC day 2024-02-01 and the USD day
    // 2024-03-01. The draft and the entry without currency add none.
    ASSERT_EQ(lineas_.size(), 6u);
  }
  Carpeta carpeta_;
  std::filesystem::path ruta_ = carpeta_ / "zelto.db";
  std::shared_ptr<Base> base_;
  Json lineas_;
  Json por_origen_;
};

// The reported version is the parameter until the books are reopened. Reopening brings them to
// `version_conocida()` and fills both tables to match the lines.
TEST_P(LibrosAnteriores, AlAbrirseRecibenSusSumas) {
  EXPECT_EQ(*version_esquema(*base_), static_cast<std::int64_t>(GetParam()));
  base_.reset();
  auto base = prueba::abrir(ruta_);
  EXPECT_EQ(*version_esquema(*base), version_conocida());
  EXPECT_EQ(sumas(*base), lineas_);
  EXPECT_EQ(sumas_por_origen(*base), por_origen_);
  // The reversal is kept under what it reverses.
  EXPECT_EQ(prueba::filas(*base,
                          "SELECT cuenta_id, origen_revertido, debe_c, haber_c FROM "
                          "zelto_sumas_por_origen WHERE origen = 'reversa' ORDER BY 1"),
            Json::parse(R"([["cc-1.1.02","manual",0,200],["cc-4.1.02","manual",200,0]])"));
  EXPECT_TRUE(prueba::invariantes(*base));
  // And keep them from then on.
  ASSERT_EQ(prueba::lote(*base, venta("v3", "2024-02-01", 1)), "");
  EXPECT_TRUE(prueba::invariantes(*base));
}

TEST_P(LibrosAnteriores, SusCopiasSeRestauranConSumas) {
  const auto copia = carpeta_ / "antes.velmarzelto";
  ASSERT_TRUE(guardar_copia(*base_, copia, "contraseña segura").ok());
  base_.reset();

  Carpeta otra;
  auto base = prueba::abrir(otra / "zelto.db");
  // The receiving books first differ from the copy: an advanced counter and their own entry w1 of
  // 55 on 2025-01-01. Since the totals afterwards equal `lineas_`, which has no 2025 row, nothing
  // of w1 may survive the restore.
  prueba::adelantar_contador(*base, "asiento", 1000);
  ASSERT_EQ(prueba::lote(*base, venta("w1", "2025-01-01", 55)), "");
  auto r = restaurar_copia(*base, copia, "contraseña segura");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(*version_esquema(*base), version_conocida());
  EXPECT_EQ(sumas(*base), lineas_);
  EXPECT_EQ(sumas_por_origen(*base), por_origen_);
  EXPECT_TRUE(prueba::invariantes(*base));
  ASSERT_EQ(prueba::lote(*base, venta("v3", "2024-02-01", 1)), "");
  EXPECT_TRUE(prueba::invariantes(*base));

  // A copy made now carries them, and its restore brings them back as they were.
  const auto nueva = otra / "nueva.velmarzelto";
  ASSERT_TRUE(guardar_copia(*base, nueva, "contraseña segura").ok());
  const Json al_copiar = sumas(*base);
  const Json por_origen_al_copiar = sumas_por_origen(*base);
  // v4 comes after the copy, so the restore must drop its 2 from the totals.
  ASSERT_EQ(prueba::lote(*base, venta("v4", "2024-05-01", 2)), "");
  r = restaurar_copia(*base, nueva, "contraseña segura");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(sumas(*base), al_copiar);
  EXPECT_EQ(sumas_por_origen(*base), por_origen_al_copiar);
  EXPECT_TRUE(prueba::invariantes(*base));
}

// Parameter 1 keeps only the first migration, giving books with no totals at all.
INSTANTIATE_TEST_SUITE_P(SinSumas, LibrosAnteriores, testing::Values(std::size_t{1}));
// Parameter 2 keeps the first two migrations, giving books with daily totals but none by origin.
INSTANTIATE_TEST_SUITE_P(SinSumasPorOrigen, LibrosAnteriores, testing::Values(std::size_t{2}));

}  // namespace
}  // namespace zelto
