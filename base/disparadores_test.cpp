// The guard triggers, provoked through real batches: posted entries stay balanced and
// unchanged, issued documents keep what was issued, and the batch that trips a guard is
// rolled back whole.
#include <gtest/gtest.h>

#include "base/pruebas/libros.h"

namespace zelto {
namespace {

using prueba::Carpeta;

// Builds the INSERT text for an entry in colones with the date fixed at 2024-02-01 and origin
// 'manual'. The id and the state go in quoted, and the number goes in as a bare integer. Entries
// built here start as drafts unless a state is passed, so posting one takes a later statement of
// the same batch.
std::string asiento(const std::string& id, int numero, const std::string& estado = "borrador") {
  // The text is plain concatenation: id "a2" and numero 2 give VALUES ('a2', 2, '2024-02-01',
  // 'Ajuste', 'borrador', 'manual', 'CRC').
  return "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
         "VALUES ('" +
         id + "', " + std::to_string(numero) + ", '2024-02-01', 'Ajuste', '" + estado +
         "', 'manual', 'CRC')";
}

// Builds a journal line that always books to account cc-1.1.01. Debit and credit are in cents and
// go through std::to_string, so they stay whole numbers. This helper cannot produce the
// fractional, text or byte amounts that linea_de is used for.
std::string linea(const std::string& id, const std::string& asiento_id, long long debe,
                  long long haber) {
  // An entry id that does not exist still reaches the database as written. linea("x9", "nada", 5,
  // 0) is answered at statement 1 with the engine's foreign key message, not with a named guard.
  return "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c, haber_c) VALUES ('" +
         id + "', '" + asiento_id + "', 'cc-1.1.01', " + std::to_string(debe) + ", " +
         std::to_string(haber) + ")";
}

// An entry in a currency, so that it counts in the totals once posted.
std::string asiento_en(const std::string& id, int numero, const std::string& moneda,
                       const std::string& estado = "borrador") {
  // Unlike asiento, the currency is spliced in as text, so asiento_en("a2", 2, "CRC") yields the
  // same SQL as asiento("a2", 2). The cases pass states such as "mayorizado" or "revertido" here
  // to hit the guards on how an entry may be born.
  return "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
         "VALUES ('" +
         id + "', " + std::to_string(numero) + ", '2024-02-01', 'Ajuste', '" + estado +
         "', 'manual', '" + moneda + "')";
}

// A line whose account and amounts are SQL text, written as they stand.
std::string linea_de(const std::string& id, const std::string& asiento_id,
                     const std::string& cuenta, const std::string& debe, const std::string& haber) {
  // cuenta, debe and haber are neither quoted nor converted, so callers pass SQL literals.
  // Examples: "'cc-3.1'" for an account, and "1000.5", "'abc'", "x'01'" or "1e300" for amounts.
  // Each storage class reaches the amount guard exactly as typed.
  return "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c, haber_c) VALUES ('" +
         id + "', '" + asiento_id + "', " + cuenta + ", " + debe + ", " + haber + ")";
}

// The posting is kept as one shared statement and placed last in every batch that builds a2. That
// makes it the statement that trips the balance guard, and its position gives the number in the
// expected error: after one entry and two lines it is "sentencia 4".
const std::string kMayorizarA2 = "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'a2'";

// The reversal of as-1 as the reversal builder writes it: its mirror born a draft, its
// lines copied with the sides swapped, posted, and as-1 marked last.
const std::vector<std::string> kReversaDeAs1 = {
    "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, revierte_id, "
    "moneda) VALUES ('rv', 9, '2024-02-01', 'Reversa', 'borrador', 'manual', 'as-1', 'CRC')",
    "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c) "
    "SELECT 'rv-' || id, 'rv', orden, cuenta_id, haber_c, debe_c FROM zelto_asiento_lineas "
    "WHERE asiento_id = 'as-1'",
    "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'rv'",
    "UPDATE zelto_asientos SET estado = 'revertido' WHERE id = 'as-1' AND estado = 'mayorizado'",
};

// Joins two batches by appending despues after antes. Both are taken by value, so shared constants
// such as kReversaDeAs1 stay intact. kReversaDeAs1 and reversa_con each hold four statements, so
// the first appended statement becomes statement 5, which is why those cases expect "sentencia 5".
std::vector<std::string> tras(std::vector<std::string> antes, std::vector<std::string> despues) {
  // Order is kept, and it matters: each guard sees the rows written by the statements before it in
  // the same batch.
  antes.insert(antes.end(), despues.begin(), despues.end());
  return antes;
}

// One row of the table-driven test. It holds a batch, the exact text prueba::lote must return for
// it, and a query whose rows show what the batch left behind or what was rolled back.
struct Caso {
  // The case name is streamed into every failed expectation, so a failure inside the loop points
  // at its case.
  const char* nombre;
  // The statements run in order as one batch. When a guard fires in any of them, the statements
  // before it must be undone too.
  std::vector<std::string> lote;
  // The prefix counts statements from 1. For example, an entry, a debit of 1000, a credit of 999
  // and the posting are refused as "sentencia 4: asiento_descuadrado". a2 then counts 0 rows,
  // because its insert at statement 1 was undone with the rest.
  std::string error;     // the batch's whole error text, "" when it succeeds
  std::string consulta;  // what must hold afterwards
  // The text is parsed with Json::parse before the comparison, so its spacing does not matter.
  // "[]" means no row, and "[[0]]" means one row holding zero.
  std::string esperado;  // its rows as JSON
};

// Over the seeded set: as-1 posted (1000/1000), doc-1 an issued invoice with one line.
const std::vector<Caso> kCasos = {
    {"cuadrado se mayoriza",
     {asiento("a2", 2), linea("x1", "a2", 1000, 0), linea("x2", "a2", 0, 1000), kMayorizarA2},
     "",
     "SELECT estado FROM zelto_asientos WHERE id = 'a2'",
     R"([["mayorizado"]])"},
    {"descuadrado por uno",
     {asiento("a2", 2), linea("x1", "a2", 1000, 0), linea("x2", "a2", 0, 999), kMayorizarA2},
     "sentencia 4: asiento_descuadrado",
     "SELECT count(*) FROM zelto_asientos WHERE id = 'a2'",
     "[[0]]"},
    {"más haber que debe",
     {asiento("a2", 2), linea("x1", "a2", 1000, 0), linea("x2", "a2", 0, 1001), kMayorizarA2},
     "sentencia 4: asiento_descuadrado",
     "SELECT count(*) FROM zelto_asientos WHERE id = 'a2'",
     "[[0]]"},
    {"quince cifras se mayorizan",
     {asiento_en("a2", 2, "CRC"), linea_de("x1", "a2", "'cc-1.1.01'", "999999999999999", "0"),
      linea_de("x2", "a2", "'cc-3.1'", "0", "999999999999999"), kMayorizarA2},
     "",
     "SELECT debe_c, typeof(debe_c) FROM zelto_sumas_diarias WHERE fecha = '2024-02-01'",
     R"([[999999999999999,"integer"],[0,"integer"]])"},
    {"una sola línea",
     {asiento("a2", 2), linea("x1", "a2", 0, 0), kMayorizarA2},
     "sentencia 3: asiento_descuadrado",
     "SELECT count(*) FROM zelto_asiento_lineas",
     "[[2]]"},
    {"dos líneas en cero",
     {asiento("a2", 2), linea("x1", "a2", 0, 0), linea("x2", "a2", 0, 0), kMayorizarA2},
     "sentencia 4: asiento_descuadrado",
     "SELECT count(*) FROM zelto_asientos",
     "[[1]]"},
    {"sin líneas",
     {asiento("a2", 2), kMayorizarA2},
     "sentencia 2: asiento_descuadrado",
     "SELECT count(*) FROM zelto_asientos",
     "[[1]]"},
    {"mayorizar dos veces",
     {"UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'as-1'"},
     "sentencia 1: asiento_mayorizado",
     "SELECT estado FROM zelto_asientos",
     R"([["mayorizado"]])"},
    {"cambiar la descripción de un mayorizado",
     {"INSERT INTO zelto_clientes (id, nombre) VALUES ('c2', 'Beto')",
      "UPDATE zelto_asientos SET descripcion = 'otra' WHERE id = 'as-1'"},
     "sentencia 2: asiento_mayorizado",
     "SELECT count(*) FROM zelto_clientes WHERE id = 'c2'",
     "[[0]]"},
    {"revertir cambiando la fecha",
     {"UPDATE zelto_asientos SET estado = 'revertido', fecha = '2024-03-01' WHERE id = 'as-1'"},
     "sentencia 1: asiento_mayorizado",
     "SELECT estado, fecha FROM zelto_asientos",
     R"([["mayorizado","2024-01-15"]])"},
    // With the invoice it is the entry of voided in the same batch, as the void writes it:
    // a live record's entry is reversed only by its void.
    {"revertir con su reversa, sin cambiar nada más",
     tras(kReversaDeAs1,
          {"UPDATE zelto_documentos SET estado = 'anulada', motivo = 'error', anulado = "
           "'2024-02-01T10:00:00Z', asiento_anulacion_id = 'rv' WHERE id = 'doc-1'"}),
     "", "SELECT id, estado, revierte_id FROM zelto_asientos ORDER BY id",
     R"([["as-1","revertido",null],["rv","mayorizado","as-1"]])"},
    {"tocar un revertido",
     tras(kReversaDeAs1, {"UPDATE zelto_asientos SET origen_id = 'y' WHERE id = 'as-1'"}),
     "sentencia 5: asiento_mayorizado", "SELECT estado FROM zelto_asientos", R"([["mayorizado"]])"},
    {"borrar un revertido", tras(kReversaDeAs1, {"DELETE FROM zelto_asientos WHERE id = 'as-1'"}),
     "sentencia 5: asiento_mayorizado", "SELECT count(*) FROM zelto_asientos", "[[1]]"},
    {"línea nueva en un mayorizado",
     {linea("x9", "as-1", 5, 0)},
     "sentencia 1: asiento_mayorizado",
     "SELECT count(*) FROM zelto_asiento_lineas",
     "[[2]]"},
    {"cambiar una línea de un mayorizado",
     {"UPDATE zelto_asiento_lineas SET detalle = 'x' WHERE id = 'l-1'"},
     "sentencia 1: asiento_mayorizado",
     "SELECT detalle FROM zelto_asiento_lineas WHERE id = 'l-1'",
     "[[null]]"},
    {"borrar una línea de un mayorizado",
     {"DELETE FROM zelto_asiento_lineas WHERE id = 'l-1'"},
     "sentencia 1: asiento_mayorizado",
     "SELECT count(*) FROM zelto_asiento_lineas",
     "[[2]]"},
    {"línea de un asiento inexistente",
     {linea("x9", "nada", 5, 0)},
     "sentencia 1: FOREIGN KEY constraint failed",
     "SELECT count(*) FROM zelto_asiento_lineas",
     "[[2]]"},
    {"borrar un mayorizado",
     {"DELETE FROM zelto_asientos WHERE id = 'as-1'"},
     "sentencia 1: asiento_mayorizado",
     "SELECT count(*) FROM zelto_asientos",
     "[[1]]"},
    {"borrar un borrador con sus líneas",
     {asiento("a2", 2), linea("x1", "a2", 1, 0), linea("x2", "a2", 0, 1),
      "DELETE FROM zelto_asientos WHERE id = 'a2'"},
     "",
     "SELECT count(*) FROM zelto_asiento_lineas",
     "[[2]]"},
    // What an invoice has settled is the sum of its applications, and its state follows.
    {"aplicar y cambiar el estado de una factura emitida sin aplicaciones",
     {"UPDATE zelto_documentos SET aplicado_c = 400, estado = 'pagada', notas = 'n' WHERE id = "
      "'doc-1'"},
     "sentencia 1: documento_emitido",
     "SELECT aplicado_c, estado FROM zelto_documentos",
     R"([[0,"emitida"]])"},
    {"cambiar el total de una factura emitida",
     {"UPDATE zelto_documentos SET total_c = 2000 WHERE id = 'doc-1'"},
     "sentencia 1: documento_emitido",
     "SELECT total_c FROM zelto_documentos",
     "[[1000]]"},
    {"cambiar la fecha de una factura emitida",
     {"UPDATE zelto_documentos SET fecha = '2024-01-16' WHERE id = 'doc-1'"},
     "sentencia 1: documento_emitido",
     "SELECT fecha FROM zelto_documentos",
     R"([["2024-01-15"]])"},
    {"quitar el número de una factura emitida",
     {"UPDATE zelto_documentos SET numero = NULL WHERE id = 'doc-1'"},
     "sentencia 1: documento_emitido",
     "SELECT numero FROM zelto_documentos",
     R"([["FAC-00001"]])"},
    {"el mismo valor otra vez",
     {"UPDATE zelto_documentos SET total_c = 1000, fecha = '2024-01-15' WHERE id = 'doc-1'"},
     "",
     "SELECT total_c FROM zelto_documentos",
     "[[1000]]"},
    {"borrar una factura emitida",
     {"DELETE FROM zelto_documentos WHERE id = 'doc-1'"},
     "sentencia 1: documento_emitido",
     "SELECT count(*) FROM zelto_documentos",
     "[[1]]"},
    {"línea nueva en una factura emitida",
     {"INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, precio_c, "
      "subtotal_c, total_c) "
      "VALUES ('dl-2', 'doc-1', 'x', 1, 1, 1, 1)"},
     "sentencia 1: documento_emitido",
     "SELECT count(*) FROM zelto_documento_lineas",
     "[[1]]"},
    {"cambiar una línea de una factura emitida",
     {"UPDATE zelto_documento_lineas SET descripcion = 'y' WHERE id = 'dl-1'"},
     "sentencia 1: documento_emitido",
     "SELECT descripcion FROM zelto_documento_lineas",
     R"([["Servicio"]])"},
    {"borrar una línea de una factura emitida",
     {"DELETE FROM zelto_documento_lineas WHERE id = 'dl-1'"},
     "sentencia 1: documento_emitido",
     "SELECT count(*) FROM zelto_documento_lineas",
     "[[1]]"},
    {"cotización facturada: su fecha no cambia",
     {"INSERT INTO zelto_documentos (id, tipo, numero, cliente_id, fecha, moneda, estado) VALUES "
      "('q1', 'cotizacion', 'COT-1', 'cli-1', '2024-01-01', 'CRC', 'borrador')",
      "INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, referencia_id) "
      "VALUES ('f-q1', 'factura', 'cli-1', '2024-01-01', 'CRC', 'borrador', 'q1')",
      "UPDATE zelto_documentos SET estado = 'facturada' WHERE id = 'q1'",
      "UPDATE zelto_documentos SET fecha = '2024-01-02', total_c = 5 WHERE id = 'q1'"},
     "sentencia 4: documento_emitido",
     "SELECT fecha FROM zelto_documentos WHERE id = 'q1'",
     "[]"},
    {"cotización facturada: sin líneas nuevas",
     {"INSERT INTO zelto_documentos (id, tipo, numero, cliente_id, fecha, moneda, estado) VALUES "
      "('q1', 'cotizacion', 'COT-1', 'cli-1', '2024-01-01', 'CRC', 'borrador')",
      "INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, referencia_id) "
      "VALUES ('f-q1', 'factura', 'cli-1', '2024-01-01', 'CRC', 'borrador', 'q1')",
      "UPDATE zelto_documentos SET estado = 'facturada' WHERE id = 'q1'",
      "INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, precio_c, "
      "subtotal_c, total_c) "
      "VALUES ('ql', 'q1', 'x', 1, 1, 1, 1)"},
     "sentencia 4: documento_emitido",
     "SELECT count(*) FROM zelto_documentos",
     "[[1]]"},
    {"cotización facturada: no se borra",
     {"INSERT INTO zelto_documentos (id, tipo, numero, cliente_id, fecha, moneda, estado) VALUES "
      "('q1', 'cotizacion', 'COT-1', 'cli-1', '2024-01-01', 'CRC', 'borrador')",
      "INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, referencia_id) "
      "VALUES ('f-q1', 'factura', 'cli-1', '2024-01-01', 'CRC', 'borrador', 'q1')",
      "UPDATE zelto_documentos SET estado = 'facturada' WHERE id = 'q1'",
      "DELETE FROM zelto_documentos WHERE id = 'q1'"},
     "sentencia 4: documento_emitido",
     "SELECT count(*) FROM zelto_documentos",
     "[[1]]"},
    {"cotización rechazada: se borra con sus líneas",
     {"INSERT INTO zelto_documentos (id, tipo, numero, cliente_id, fecha, moneda, estado) VALUES "
      "('q1', 'cotizacion', 'COT-1', 'cli-1', '2024-01-01', 'CRC', 'borrador')",
      "UPDATE zelto_documentos SET estado = 'rechazada' WHERE id = 'q1'",
      "INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, precio_c, "
      "subtotal_c, total_c) "
      "VALUES ('ql', 'q1', 'x', 1, 1, 1, 1)",
      "DELETE FROM zelto_documentos WHERE id = 'q1'"},
     "",
     "SELECT count(*) FROM zelto_documento_lineas",
     "[[1]]"},
    // A row that INSERT OR REPLACE pushes aside is deleted as any other, guards included.
    {"reemplazar una línea mayorizada",
     {asiento("a2", 2),
      "INSERT OR REPLACE INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c) "
      "VALUES ('l-1', 'a2', 'cc-1.1.01', 5)"},
     "sentencia 2: asiento_mayorizado",
     "SELECT id, asiento_id, debe_c FROM zelto_asiento_lineas ORDER BY id",
     R"([["l-1","as-1",1000],["l-2","as-1",0]])"},
    {"reemplazar un asiento mayorizado por un borrador",
     {"REPLACE INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen) "
      "VALUES ('as-1', 1, '2024-01-15', 'Venta', 'borrador', 'factura')"},
     "sentencia 1: asiento_mayorizado",
     "SELECT a.estado, count(l.id) FROM zelto_asientos a JOIN zelto_asiento_lineas l "
     "ON l.asiento_id = a.id GROUP BY a.id",
     R"([["mayorizado",2]])"},
    {"mover una línea de borrador sobre el id de una mayorizada",
     {asiento("a2", 2), linea("x1", "a2", 7, 0),
      "UPDATE OR REPLACE zelto_asiento_lineas SET id = 'l-1' WHERE id = 'x1'"},
     "sentencia 3: asiento_mayorizado",
     "SELECT id, asiento_id FROM zelto_asiento_lineas ORDER BY id",
     R"([["l-1","as-1"],["l-2","as-1"]])"},
    {"reemplazar una línea de la factura emitida",
     {"INSERT OR REPLACE INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, "
      "precio_c, subtotal_c, total_c) VALUES ('dl-1', 'doc-1', 'Otra', 1, 1, 1, 1)"},
     "sentencia 1: documento_emitido",
     "SELECT descripcion FROM zelto_documento_lineas",
     R"([["Servicio"]])"},
    {"en un borrador, reemplazar sigue valiendo",
     {asiento("a2", 2), linea("x1", "a2", 7, 0),
      "INSERT OR REPLACE INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c) "
      "VALUES ('x1', 'a2', 'cc-1.1.02', 9)",
      "DELETE FROM zelto_asientos WHERE id = 'a2'"},
     "",
     "SELECT count(*) FROM zelto_asiento_lineas",
     "[[2]]"},
};

// Each case gets a new folder and a freshly opened, seeded database, so no case sees rows left by
// an earlier one. The loop uses EXPECT rather than ASSERT, so every case is still reported after
// one fails.
TEST(Disparadores, TablaDeCasos) {
  for (const auto& caso : kCasos) {
    // The folder lives for one loop iteration, and the database is opened inside it as zelto.db.
    Carpeta c;
    auto base = prueba::abrir(c / "zelto.db");
    // Seeding supplies the rows the cases count on: as-1 posted with lines l-1 (1000) and l-2, and
    // doc-1 issued with its line dl-1, as the expected results show.
    prueba::sembrar(*base);
    // The whole error text is compared, statement number included, so a guard that fires one
    // statement early or late fails the case. An empty expectation means the batch must succeed.
    EXPECT_EQ(prueba::lote(*base, caso.lote), caso.error) << caso.nombre;
    // A refused batch must leave the counts it would have changed. For example, as-1 still has two
    // lines after a refused line insert or line delete.
    EXPECT_EQ(prueba::filas(*base, caso.consulta), Json::parse(caso.esperado)) << caso.nombre;
    EXPECT_TRUE(prueba::sin_transaccion(*base)) << caso.nombre;
    // The invariants are checked on the final state whether the batch succeeded or was refused.
    EXPECT_TRUE(prueba::invariantes(*base)) << caso.nombre;
  }
}

// Every table of the books, the engine's own ones included, with every row.
Json todas_las_tablas(Base& base) {
  // Builds a snapshot that maps each table name to that table's rows as prueba::filas returns
  // them. Two snapshots are equal only if no table was added or dropped and no row was added,
  // removed or changed.
  Json r = Json::object();
  // sqlite_master lists the engine's tables too, such as sqlite_stat1, so the refused ANALYZE and
  // the statistics cases are covered by the same comparison. The name is wrapped in double quotes
  // so the SELECT reads it as an identifier.
  for (const auto& t : prueba::filas(base, "SELECT name FROM sqlite_master WHERE type = 'table'"))
    r[t[0].get<std::string>()] =
        prueba::filas(base, "SELECT * FROM \"" + t[0].get<std::string>() + "\"");
  return r;
}

// A batch that must be refused, with its exact error. It carries no query, because the test
// compares every table before and after instead.
struct Rechazo {
  const char* nombre;
  // The number in the error counts from 1 within this list, as in Caso::lote.
  std::vector<std::string> lote;
  std::string error;  // the batch's whole error text
};

// A balanced draft in colones with these amounts on its two lines, and its posting.
std::vector<std::string> mayorizar_con(const std::string& debe, const std::string& haber) {
  // Four statements: a CRC draft a2, a debit line x1 on cc-1.1.01, a credit line x2 on cc-3.1, and
  // the posting. The amount guard fires on x1's insert at statement 2, before any balance check,
  // so "1000.5" gives "sentencia 2: monto_invalido".
  return {asiento_en("a2", 2, "CRC"), linea_de("x1", "a2", "'cc-1.1.01'", debe, "0"),
          linea_de("x2", "a2", "'cc-3.1'", "0", haber), kMayorizarA2};
}

// A posted entry that names as-1 as the one it reverses, with these amounts on its lines:
// cc-1.1.03 credited, cc-4.1.02 debited, as a mirror of as-1 would be.
std::vector<std::string> reversa_con(long long haber_cxc, long long debe_ventas,
                                     const std::string& moneda = "CRC") {
  // Also four statements, ending with rv posted. The two amounts are separate, so a reversal can
  // balance yet not mirror as-1: reversa_con(1, 1) posts a 1/1 entry, and reverting as-1
  // afterwards is refused at statement 5. With moneda "USD" the first statement itself is refused
  // as asiento_descuadrado, so the later statements never run.
  return {
      "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, revierte_id, "
      "moneda) VALUES ('rv', 9, '2024-02-01', 'Reversa', 'borrador', 'manual', 'as-1', '" +
          moneda + "')",
      linea_de("rv-1", "rv", "'cc-1.1.03'", "0", std::to_string(haber_cxc)),
      linea_de("rv-2", "rv", "'cc-4.1.02'", std::to_string(debe_ventas), "0"),
      "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'rv'",
  };
}

// Unlike the last statement of kReversaDeAs1, this update does not require as-1 to be posted, so
// only the guards refuse it. On its own it fails as "sentencia 1", and after a draft reversal it
// fails as "sentencia 4".
const std::string kRevertirAs1 = "UPDATE zelto_asientos SET estado = 'revertido' WHERE id = 'as-1'";

// What a hostile page could send through the gateway: each batch is refused whole and not
// one row of any table changes. Over the seeded set: as-1 posted (1000/1000), doc-1 an
// issued invoice, cli-1 a client, cb-1 a funds account.
const std::vector<Rechazo> kRechazos = {
    // A line enters, leaves or changes only within a draft.
    {"una línea de un borrador pasa a un mayorizado",
     {asiento_en("a2", 2, "CRC"), linea_de("x1", "a2", "'cc-1.1.03'", "500", "0"),
      "UPDATE zelto_asiento_lineas SET asiento_id = 'as-1' WHERE id = 'x1'"},
     "sentencia 3: asiento_mayorizado"},
    {"una línea de un mayorizado pasa a un borrador",
     {asiento_en("a2", 2, "CRC"),
      "UPDATE zelto_asiento_lineas SET asiento_id = 'a2' WHERE id = 'l-1'"},
     "sentencia 2: asiento_mayorizado"},
    {"una línea nueva en un mayorizado",
     {linea_de("x1", "as-1", "'cc-1.1.03'", "500", "0")},
     "sentencia 1: asiento_mayorizado"},
    {"una línea de un mayorizado se borra",
     {"DELETE FROM zelto_asiento_lineas WHERE asiento_id = 'as-1'"},
     "sentencia 1: asiento_mayorizado"},
    // A posted entry changes only by its reversal.
    {"revertido sin moneda y sin reversa",
     {"UPDATE zelto_asientos SET estado = 'revertido', moneda = NULL WHERE id = 'as-1'"},
     "sentencia 1: asiento_mayorizado"},
    {"revertido en otra moneda",
     tras(reversa_con(1000, 1000), {"UPDATE zelto_asientos SET "
                                    "estado = 'revertido', moneda = 'USD' WHERE id = 'as-1'"}),
     "sentencia 5: asiento_mayorizado"},
    {"revertido con otro origen",
     tras(reversa_con(1000, 1000), {"UPDATE zelto_asientos SET "
                                    "estado = 'revertido', origen = 'manual' WHERE id = 'as-1'"}),
     "sentencia 5: asiento_mayorizado"},
    {"revertido con otro id de origen",
     tras(reversa_con(1000, 1000), {"UPDATE zelto_asientos SET "
                                    "estado = 'revertido', origen_id = 'x' WHERE id = 'as-1'"}),
     "sentencia 5: asiento_mayorizado"},
    {"revertido que pasa a revertir otro",
     tras(reversa_con(1000, 1000),
          {"UPDATE zelto_asientos "
           "SET estado = 'revertido', revierte_id = 'rv' WHERE id = 'as-1'"}),
     "sentencia 5: asiento_mayorizado"},
    {"revertido sin sello de mayorizado",
     tras(reversa_con(1000, 1000),
          {"UPDATE zelto_asientos "
           "SET estado = 'revertido', mayorizado = '2024-01-01T00:00:00.000Z' WHERE id = 'as-1'"}),
     "sentencia 5: asiento_mayorizado"},
    {"revertido sin reversa", {kRevertirAs1}, "sentencia 1: asiento_mayorizado"},
    {"revertido con una reversa que no lo cancela", tras(reversa_con(1, 1), {kRevertirAs1}),
     "sentencia 5: asiento_mayorizado"},
    {"revertido con una reversa en otra moneda",
     tras(reversa_con(1000, 1000, "USD"), {kRevertirAs1}), "sentencia 1: asiento_descuadrado"},
    {"revertido con una reversa en borrador",
     {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, revierte_id, "
      "moneda) VALUES ('rv', 9, '2024-02-01', 'Reversa', 'borrador', 'manual', 'as-1', 'CRC')",
      linea_de("rv-1", "rv", "'cc-1.1.03'", "0", "1000"),
      linea_de("rv-2", "rv", "'cc-4.1.02'", "1000", "0"), kRevertirAs1},
     "sentencia 4: asiento_mayorizado"},
    {"un mayorizado vuelve a borrador",
     {"UPDATE zelto_asientos SET estado = 'borrador' WHERE id = 'as-1'"},
     "sentencia 1: asiento_mayorizado"},
    {"un mayorizado se borra",
     {"DELETE FROM zelto_asientos WHERE id = 'as-1'"},
     "sentencia 1: asiento_mayorizado"},
    // An entry counts only once posted balanced.
    {"un asiento nace mayorizado",
     {asiento_en("a2", 2, "CRC", "mayorizado")},
     "sentencia 1: asiento_descuadrado"},
    {"un asiento nace revertido",
     {asiento_en("a2", 2, "CRC", "revertido")},
     "sentencia 1: asiento_descuadrado"},
    {"un borrador pasa a revertido",
     {asiento_en("a2", 2, "CRC"), linea_de("x1", "a2", "'cc-1.1.01'", "700", "0"),
      "UPDATE zelto_asientos SET estado = 'revertido' WHERE id = 'a2'"},
     "sentencia 3: asiento_mayorizado"},
    // Amounts in cents are whole numbers, and the journal's stay below 10^15.
    {"líneas de 1000.5", mayorizar_con("1000.5", "1000.5"), "sentencia 2: monto_invalido"},
    {"líneas de texto", mayorizar_con("'abc'", "'abc'"), "sentencia 2: monto_invalido"},
    {"líneas de bytes", mayorizar_con("x'01'", "x'01'"), "sentencia 2: monto_invalido"},
    {"líneas del mayor entero", mayorizar_con("9223372036854775807", "9223372036854775807"),
     "sentencia 2: monto_invalido"},
    {"líneas de 1e300", mayorizar_con("1e300", "1e300"), "sentencia 2: monto_invalido"},
    {"líneas de dieciséis cifras", mayorizar_con("1000000000000000", "1000000000000000"),
     "sentencia 2: monto_invalido"},
    {"una línea de borrador cambia a medio centavo",
     {asiento_en("a2", 2, "CRC"), linea_de("x1", "a2", "'cc-1.1.01'", "700", "0"),
      "UPDATE zelto_asiento_lineas SET debe_c = debe_c + 0.5 WHERE id = 'x1'"},
     "sentencia 3: monto_invalido"},
    {"el total de un día pasa de quince cifras",
     tras(
         mayorizar_con("999999999999999", "999999999999999"),
         {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
          "VALUES ('a3', 3, '2024-02-01', 'Otro', 'borrador', 'manual', 'CRC')",
          linea_de("y1", "a3", "'cc-1.1.01'", "1", "0"), linea_de("y2", "a3", "'cc-3.1'", "0", "1"),
          "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'a3'"}),
     "sentencia 8: monto_invalido"},
    {"un total se escribe a mano",
     {"UPDATE zelto_sumas_diarias SET debe_c = 0.5"},
     "sentencia 1: not authorized"},
    {"un total por origen se borra a mano",
     {"DELETE FROM zelto_sumas_por_origen"},
     "sentencia 1: not authorized"},
    {"factura con total de medio centavo",
     {"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, total_c) "
      "VALUES ('d2', 'factura', 'cli-1', '2024-02-01', 'CRC', 'borrador', 1000.5)"},
     "sentencia 1: monto_invalido"},
    {"aplicado de texto en una factura emitida",
     {"UPDATE zelto_documentos SET aplicado_c = '1x' WHERE id = 'doc-1'"},
     "sentencia 1: monto_invalido"},
    {"línea de factura con precio real",
     {"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado) "
      "VALUES ('d2', 'factura', 'cli-1', '2024-02-01', 'CRC', 'borrador')",
      "INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, precio_c, "
      "subtotal_c, total_c) VALUES ('dl-2', 'd2', 'x', 1, 1.25, 1, 1)"},
     "sentencia 2: monto_invalido"},
    {"cobro de texto",
     {"INSERT INTO zelto_cobros (id, cliente_id, fecha, monto_c, moneda, metodo, cuenta_banco_id) "
      "VALUES ('co', 'cli-1', '2024-02-01', 'abc', 'CRC', 'efectivo', 'cb-1')"},
     "sentencia 1: monto_invalido"},
    {"aplicación de 1e300",
     {"INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, monto_c, "
      "fecha) VALUES ('ap', 'cli-1', 'doc-1', 'cobro', 'co', 1e300, '2024-02-01')"},
     "sentencia 1: monto_invalido"},
    {"gasto con medio centavo",
     {"INSERT INTO zelto_gastos (id, categoria_id, fecha, descripcion, moneda, subtotal_c, "
      "total_c, estado) VALUES ('g', 'cat-otros-gastos', '2024-02-01', 'x', 'CRC', 10, 10.5, "
      "'pendiente')"},
     "sentencia 1: monto_invalido"},
    {"pago pasado a real",
     {"INSERT INTO zelto_gastos (id, categoria_id, fecha, descripcion, moneda, subtotal_c, "
      "total_c, estado) VALUES ('g', 'cat-otros-gastos', '2024-02-01', 'x', 'CRC', 10, 10, "
      "'pendiente')",
      "INSERT INTO zelto_pagos (id, gasto_id, fecha, monto_c, cuenta_banco_id) "
      "VALUES ('p', 'g', '2024-02-01', 10, 'cb-1')",
      "UPDATE zelto_pagos SET monto_c = 9.99 WHERE id = 'p'"},
     "sentencia 3: monto_invalido"},
    {"movimiento de bytes",
     {"INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen) "
      "VALUES ('m', 'cb-1', '2024-02-01', 'ingreso', x'10', 'manual')"},
     "sentencia 1: monto_invalido"},
    {"línea de estado de cuenta con decimales",
     {"INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado) "
      "VALUES ('lb', 'cb-1', '2024-02-01', -0.5, 'h', 'pendiente')"},
     "sentencia 1: monto_invalido"},
    {"presupuesto con decimales",
     {"INSERT INTO zelto_presupuestos (id, nombre, periodo, desde, hasta, monto_c, moneda) "
      "VALUES ('pr', 'x', 'mensual', '2024-02-01', '2024-02-29', 0.5, 'CRC')"},
     "sentencia 1: monto_invalido"},
    {"registro fiscal de texto",
     {"INSERT INTO zelto_registros_fiscales (id, impuesto, tipo, desde, hasta, monto_c) "
      "VALUES ('rf', 'iva', 'pago', '2024-02-01', '2024-02-29', 'mil')"},
     "sentencia 1: monto_invalido"},
    {"producto con precio real",
     {"INSERT INTO zelto_productos (id, tipo, nombre, precio_c, moneda) "
      "VALUES ('pr', 'servicio', 'x', 100, 'CRC')",
      "UPDATE zelto_productos SET precio_c = 1.5 WHERE id = 'pr'"},
     "sentencia 2: monto_invalido"},
    {"saldo inicial con decimales",
     {"UPDATE zelto_cuentas_banco SET saldo_inicial_c = 2.5 WHERE id = 'cb-1'"},
     "sentencia 1: monto_invalido"},
    {"alerta de mínimo de texto",
     {"UPDATE zelto_cuentas_banco SET alerta_minimo_c = 'x' WHERE id = 'cb-1'"},
     "sentencia 1: monto_invalido"},
    // A document past draft holds a real day, numbered or not; it is born a draft.
    {"factura nacida emitida sin número ni fecha real",
     {"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado) "
      "VALUES ('d2', 'factura', 'cli-1', '2024-02-30', 'CRC', 'emitida')"},
     "sentencia 1: documento_emitido"},
    {"un borrador sin fecha real se emite sin número",
     {"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado) "
      "VALUES ('d2', 'factura', 'cli-1', '', 'CRC', 'borrador')",
      "UPDATE zelto_documentos SET estado = 'emitida' WHERE id = 'd2'"},
     "sentencia 2: documento_emitido"},
    {"cotización enviada sin número con vencimiento irreal",
     {"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, vence, moneda, estado) "
      "VALUES ('d2', 'cotizacion', 'cli-1', '2024-02-01', '2024-13-01', 'CRC', 'borrador')",
      "UPDATE zelto_documentos SET estado = 'enviada' WHERE id = 'd2'"},
     "sentencia 2: fecha_invalida"},
    // The record of migrations and the engine's own tables are read, never written.
    {"una migración 99 anotada",
     {"INSERT INTO zelto_migraciones (version, nombre) VALUES (99, 'x')"},
     "sentencia 1: not authorized"},
    {"el registro de migraciones vaciado",
     {"DELETE FROM zelto_migraciones"},
     "sentencia 1: not authorized"},
    {"la migración más nueva borrada",
     {"DELETE FROM zelto_migraciones WHERE version = (SELECT max(version) FROM "
      "zelto_migraciones)"},
     "sentencia 1: not authorized"},
    {"una migración renumerada",
     {"UPDATE ZELTO_MIGRACIONES SET version = version + 1"},
     "sentencia 1: not authorized"},
    {"una migración reemplazada",
     {"REPLACE INTO zelto_migraciones (version, nombre) VALUES (1, 'otra')"},
     "sentencia 1: not authorized"},
    {"estadísticas escritas a mano",
     {"INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('zelto_asientos', NULL, '1')"},
     "sentencia 1: not authorized"},
    {"estadísticas borradas", {"DELETE FROM main.sqlite_stat1"}, "sentencia 1: not authorized"},
    {"estadísticas cambiadas",
     {"UPDATE Sqlite_Stat1 SET stat = '1'"},
     "sentencia 1: not authorized"},
    {"estadísticas recalculadas", {"ANALYZE"}, "sentencia 1: not authorized"},
    {"el esquema escrito a mano",
     {"UPDATE sqlite_master SET sql = sql"},
     "sentencia 1: table sqlite_master may not be modified"},
};

// For each hostile batch, a freshly seeded database is snapshotted whole before the batch and
// compared after it. This catches any row left by an earlier statement of the batch, not only a
// change by the statement the error names.
TEST(Disparadores, LoQueUnaPaginaHostilNoLograCambiar) {
  for (const auto& caso : kRechazos) {
    Carpeta c;
    auto base = prueba::abrir(c / "zelto.db");
    prueba::sembrar(*base);
    // The totals and the statistics have rows to guard.
    ASSERT_FALSE(prueba::filas(*base, "SELECT * FROM zelto_sumas_diarias").empty());
    ASSERT_FALSE(prueba::filas(*base, "SELECT * FROM sqlite_stat1").empty()) << caso.nombre;
    // Taken after seeding and before the batch, so the seeded rows are part of what must not
    // change.
    const Json antes = todas_las_tablas(*base);
    // The expected texts include engine messages such as "not authorized" and "table sqlite_master
    // may not be modified" alongside the named guards. Each must match exactly, statement number
    // included.
    EXPECT_EQ(prueba::lote(*base, caso.lote), caso.error) << caso.nombre;
    // As an example, "el total de un día pasa de quince cifras" posts 999999999999999 on
    // 2024-02-01 in statements 1 to 4, then a 1/1 entry on the same day. Statement 8 would bring
    // the day's total to 10^15 and is refused. The first posting must be undone as well for this
    // equality to hold.
    EXPECT_EQ(todas_las_tablas(*base), antes) << caso.nombre;
    EXPECT_TRUE(prueba::sin_transaccion(*base)) << caso.nombre;
    // The invariants are checked on the state the refused batch left, which must equal the seeded
    // state compared above.
    EXPECT_TRUE(prueba::invariantes(*base)) << caso.nombre;
  }
}

}  // namespace
}  // namespace zelto
