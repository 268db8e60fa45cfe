// Every guarded record changes only as its life cycle allows: every column of every row of
// a set of books holding each state, tried through the gateway as a hostile page would,
// is refused unless one of the table's moves lists it, and the books stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/base.h"
#include "base/migraciones.h"
#include "base/pruebas/libros.h"
#include "base/reglas/ciclos.h"
#include "base/reglas/entre_registros.h"
#include "base/sentencia.h"
#include "sqlite3.h"

namespace zelto {
namespace {

using prueba::Carpeta;

// Books holding every state of every guarded record, each reached by the statements the
// program's own moves send (written natively: the guards judge them all the same).
std::string asiento(const std::string& id, const std::string& origen, const std::string& origen_id,
                    const std::string& debe = "cc-1.1.03", const std::string& haber = "cc-4.1.02",
                    long long monto = 1000) {
  // Sends the statements a posting sends. A draft entry takes the next number from the 'asiento'
  // counter, the counter moves on, two lines are added while the entry is still a draft, and only
  // then is it posted. The lines put monto on the debit of debe and on the credit of haber. With
  // the default 1000, the entry balances 1000 to 1000 before the posting guard looks at it.
  return "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, origen_id, "
         "moneda) VALUES ('" +
         id +
         "', (SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento'), '2026-03-06', '" +
         id + "', 'borrador', '" + origen + "', '" + origen_id +
         "', 'CRC');"
         "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'asiento';"
         "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c) "
         "VALUES ('" +
         id + "-1', '" + id + "', 0, '" + debe + "', " + std::to_string(monto) + ", 0), ('" + id +
         "-2', '" + id + "', 1, '" + haber + "', 0, " + std::to_string(monto) +
         ");"
         "UPDATE zelto_asientos SET estado = 'mayorizado', mayorizado = '2026-03-06T10:00:00Z' "
         "WHERE id = '" +
         id + "';";
}

std::string reversa(const std::string& id, const std::string& de) {
  // Mirrors the posted entry de. A new draft with revierte_id naming de, in de's currency, takes
  // the next number and copies de's lines with debit and credit swapped, ids id-0, id-1 by orden.
  // It is then posted, and only after that is de marked revertido. For asiento's two lines of
  // 1000, the mirror credits debe and debits haber by 1000, cancelling it.
  return "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, origen_id, "
         "revierte_id, moneda) SELECT '" +
         id +
         "', (SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento'), '2026-03-07', "
         "'reversa', 'borrador', 'manual', NULL, id, moneda FROM zelto_asientos WHERE id = '" +
         de +
         "';"
         "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'asiento';"
         "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c) "
         "SELECT '" +
         id + "-' || orden, '" + id +
         "', orden, cuenta_id, haber_c, debe_c FROM "
         "zelto_asiento_lineas WHERE asiento_id = '" +
         de + "';UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = '" + id +
         "';UPDATE zelto_asientos SET estado = 'revertido' WHERE id = '" + de + "';";
}

std::string documento(const std::string& id, const std::string& tipo,
                      const std::string& numero = "NULL", const std::string& referencia = "NULL") {
  // A draft document for client 'cl' with totals of 1000 and one matching line. numero and
  // referencia are spliced in as SQL, so callers pass NULL or a text already in quotes.
  return "INSERT INTO zelto_documentos (id, tipo, numero, cliente_id, fecha, vence, moneda, "
         "estado, subtotal_c, impuesto_c, total_c, referencia_id) VALUES ('" +
         id + "', '" + tipo + "', " + numero + ", 'cl', '2026-03-06', '2026-04-05', 'CRC', " +
         "'borrador', 1000, 0, 1000, " + referencia +
         ");"
         "INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, precio_c, "
         "subtotal_c, total_c) VALUES ('" +
         id + "-l', '" + id + "', 'Servicio', 1, 1000, 1000, 1000);";
}

std::string emitir(const std::string& id, const std::string& tipo, const std::string& numero) {
  // Posts the document's entry, named "a-" plus the document id with the type as origin. Then one
  // update writes the number, the issued state and the link to that entry. Callers of reversa rely
  // on that name, as in a-f-anulada.
  return asiento("a-" + id, tipo, id) + "UPDATE zelto_documentos SET numero = '" + numero +
         "', estado = 'emitida', emitido = '2026-03-06T10:00:00Z', asiento_id = 'a-" + id +
         "' WHERE id = '" + id + "';";
}

std::string movimiento(const std::string& id, const std::string& origen,
                       const std::string& origen_id, const std::string& asiento_id) {
  // An income movement of 1000 on the funds account 'cb', tied to its origin and to an entry
  // already posted.
  return "INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen, "
         "origen_id, asiento_id) VALUES ('" +
         id + "', 'cb', '2026-03-06', 'ingreso', 1000, '" + origen + "', '" + origen_id + "', '" +
         asiento_id + "');";
}

// Runs as one text in SetUp. The hand-made draft entry takes the fixed number 900 outside the
// counter, which is why the fixture then moves the counter past it; every other entry takes its
// number from the counter. Each record is made in its first state and moved on by updates, so
// every later state is reached through the guards' own moves.
const std::string kLibrosConCadaEstado =
    "INSERT INTO zelto_clientes (id, nombre) VALUES ('cl', 'Cliente');"
    "INSERT INTO zelto_proveedores (id, nombre) VALUES ('pr', 'Proveedor');"
    "INSERT INTO zelto_cuentas_banco (id, nombre, tipo, moneda, cuenta_contable_id) VALUES "
    "('cb', 'Banco', 'banco', 'CRC', 'cc-1.1.02');"
    "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) VALUES "
    "('a-borrador', 900, '2026-03-06', 'Ajuste', 'borrador', 'manual', 'CRC');"
    "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c) VALUES "
    "('a-borrador-1', 'a-borrador', 'cc-1.1.01', 100);" +
    // Invoices: a draft, one issued, one paid, one voided; credit notes issued and voided;
    // quotes sent, accepted, rejected and invoiced (its draft invoice beside it).
    documento("f-borrador", "factura") + documento("f-emitida", "factura") +
    emitir("f-emitida", "factura", "FAC-00001") + documento("f-pagada", "factura") +
    emitir("f-pagada", "factura", "FAC-00002") +
    asiento("a-cobro", "cobro", "cobro", "cc-1.1.02", "cc-1.1.03") +
    "INSERT INTO zelto_cobros (id, cliente_id, fecha, monto_c, moneda, metodo, cuenta_banco_id, "
    "asiento_id) VALUES ('cobro', 'cl', '2026-03-06', 1000, 'CRC', 'sinpe', 'cb', 'a-cobro');"
    "INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, monto_c, "
    "fecha, asiento_id) VALUES ('ap', 'cl', 'f-pagada', 'cobro', 'cobro', 1000, '2026-03-06', "
    "'a-cobro');"
    "UPDATE zelto_documentos SET aplicado_c = aplicado_c + 1000, estado = 'pagada' WHERE id = "
    "'f-pagada';" +
    movimiento("m-cobro", "cobro", "cobro", "a-cobro") + documento("f-anulada", "factura") +
    emitir("f-anulada", "factura", "FAC-00003") + reversa("r-f-anulada", "a-f-anulada") +
    "UPDATE zelto_documentos SET estado = 'anulada', anulado = '2026-03-07T10:00:00Z', "
    "asiento_anulacion_id = 'r-f-anulada' WHERE id = 'f-anulada';" +
    documento("n-emitida", "nota_credito") + emitir("n-emitida", "nota_credito", "NC-00001") +
    documento("n-anulada", "nota_credito") + emitir("n-anulada", "nota_credito", "NC-00002") +
    reversa("r-n-anulada", "a-n-anulada") +
    "UPDATE zelto_documentos SET estado = 'anulada', anulado = '2026-03-07T10:00:00Z', "
    "asiento_anulacion_id = 'r-n-anulada' WHERE id = 'n-anulada';" +
    documento("c-enviada", "cotizacion", "'COT-00001'") +
    "UPDATE zelto_documentos SET estado = 'enviada' WHERE id = 'c-enviada';" +
    documento("c-aceptada", "cotizacion", "'COT-00002'") +
    "UPDATE zelto_documentos SET estado = 'aceptada' WHERE id = 'c-aceptada';" +
    documento("c-rechazada", "cotizacion", "'COT-00003'") +
    "UPDATE zelto_documentos SET estado = 'rechazada' WHERE id = 'c-rechazada';" +
    documento("c-facturada", "cotizacion", "'COT-00004'") +
    documento("f-de-cotizacion", "factura", "NULL", "'c-facturada'") +
    "UPDATE zelto_documentos SET estado = 'facturada' WHERE id = 'c-facturada';" +
    // A collection voided with its movement and application.
    asiento("a-cobro2", "cobro", "cobro2", "cc-1.1.02", "cc-1.1.03") +
    "INSERT INTO zelto_cobros (id, cliente_id, fecha, monto_c, moneda, metodo, cuenta_banco_id, "
    "asiento_id) VALUES ('cobro2', 'cl', '2026-03-06', 500, 'CRC', 'sinpe', 'cb', 'a-cobro2');"
    "INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, monto_c, "
    "fecha, asiento_id) VALUES ('ap2', 'cl', 'f-emitida', 'cobro', 'cobro2', 500, '2026-03-06', "
    "'a-cobro2');"
    "UPDATE zelto_documentos SET aplicado_c = aplicado_c + 500 WHERE id = 'f-emitida';" +
    movimiento("m-cobro2", "cobro", "cobro2", "a-cobro2") + reversa("r-cobro2", "a-cobro2") +
    "UPDATE zelto_cobros SET anulado = '2026-03-07', asiento_anulacion_id = 'r-cobro2' WHERE id = "
    "'cobro2';"
    "UPDATE zelto_movimientos SET anulado = '2026-03-07', asiento_anulacion_id = 'r-cobro2' WHERE "
    "id = 'm-cobro2';"
    "UPDATE zelto_aplicaciones SET anulado = '2026-03-07' WHERE id = 'ap2';"
    "UPDATE zelto_documentos SET aplicado_c = aplicado_c - 500 WHERE id = 'f-emitida';" +
    // Expenses pending, paid (its payment live) and voided; a payment voided; movements
    // reconciled and plain; statement lines in each state.
    asiento("a-g1", "gasto", "g1", "cc-5.2.03", "cc-2.1.01") +
    "INSERT INTO zelto_gastos (id, proveedor_id, categoria_id, fecha, descripcion, moneda, "
    "subtotal_c, total_c, estado, asiento_id) VALUES ('g1', 'pr', 'cat-alquiler', '2026-03-06', "
    "'Alquiler', 'CRC', 1000, 1000, 'pendiente', 'a-g1');" +
    asiento("a-p2", "pago", "p2", "cc-2.1.01", "cc-1.1.02") +
    "INSERT INTO zelto_pagos (id, gasto_id, fecha, monto_c, cuenta_banco_id, asiento_id) VALUES "
    "('p2', 'g1', '2026-03-06', 1000, 'cb', 'a-p2');"
    "UPDATE zelto_gastos SET pagado_c = pagado_c + 1000, estado = 'pagado' WHERE id = 'g1';" +
    reversa("r-p2", "a-p2") +
    "UPDATE zelto_pagos SET anulado = '2026-03-07', asiento_anulacion_id = 'r-p2' WHERE id = 'p2';"
    "UPDATE zelto_gastos SET pagado_c = pagado_c - 1000, estado = 'pendiente' WHERE id = 'g1';" +
    asiento("a-g2", "gasto", "g2", "cc-5.2.03", "cc-2.1.01") +
    "INSERT INTO zelto_gastos (id, proveedor_id, categoria_id, fecha, descripcion, moneda, "
    "subtotal_c, total_c, estado, asiento_id) VALUES ('g2', 'pr', 'cat-alquiler', '2026-03-06', "
    "'Alquiler', 'CRC', 1000, 1000, 'pendiente', 'a-g2');" +
    asiento("a-p1", "pago", "p1", "cc-2.1.01", "cc-1.1.02") +
    "INSERT INTO zelto_pagos (id, gasto_id, fecha, monto_c, cuenta_banco_id, asiento_id) VALUES "
    "('p1', 'g2', '2026-03-06', 1000, 'cb', 'a-p1');"
    "UPDATE zelto_gastos SET pagado_c = pagado_c + 1000, estado = 'pagado' WHERE id = 'g2';" +
    movimiento("m-pago", "pago", "p1", "a-p1") +
    asiento("a-g3", "gasto", "g3", "cc-5.2.03", "cc-2.1.01") +
    "INSERT INTO zelto_gastos (id, proveedor_id, categoria_id, fecha, descripcion, moneda, "
    "subtotal_c, total_c, estado, asiento_id) VALUES ('g3', 'pr', 'cat-alquiler', '2026-03-06', "
    "'Alquiler', 'CRC', 1000, 1000, 'pendiente', 'a-g3');" +
    reversa("r-g3", "a-g3") +
    "UPDATE zelto_gastos SET estado = 'anulado', anulado = '2026-03-07', asiento_anulacion_id = "
    "'r-g3' WHERE id = 'g3';"
    "UPDATE zelto_movimientos SET conciliado = 1 WHERE id = 'm-cobro';"
    "INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado) VALUES "
    "('lb-pendiente', 'cb', '2026-03-06', 1000, 'h1', 'pendiente'), "
    "('lb-conciliada', 'cb', '2026-03-06', 1000, 'h2', 'pendiente'), "
    "('lb-ignorada', 'cb', '2026-03-06', -300, 'h3', 'pendiente');"
    "UPDATE zelto_lineas_banco SET estado = 'conciliada', movimiento_id = 'm-cobro' WHERE id = "
    "'lb-conciliada';"
    "UPDATE zelto_lineas_banco SET estado = 'ignorada' WHERE id = 'lb-ignorada';";

// The error words of the books' guards: a refusal by anything else (a foreign key, a
// column's own check) would hide a guard nobody wrote.
bool es_de_una_guarda(const std::string& error) {
  // A substring match, since a guard's words may sit inside a longer message from the engine.
  for (const char* p :
       {"asiento_mayorizado", "asiento_descuadrado", "documento_emitido", "registro_cambiado",
        "monto_invalido", "valor_invalido", "fecha_invalida"}) {
    if (error.find(p) != std::string::npos) return true;
  }
  return false;
}

// Every table's rows, in a fixed order: what must be the same after a refused batch.
std::string todo(Base& base) {
  // Lists the tables named with the zelto_ prefix by name, then dumps each row as JSON text and
  // sorts the rows. The snapshot thus ignores the order rows come back in, and two snapshots are
  // equal only when every row of every such table is.
  std::string r;
  Json tablas = prueba::filas(
      base,
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'zelto_%' ORDER BY name");
  for (const Json& t : tablas) {
    const std::string nombre = t[0].get<std::string>();
    Json filas = prueba::filas(base, "SELECT * FROM " + nombre);
    std::vector<std::string> textos;
    for (const Json& f : filas) textos.push_back(f.dump());
    std::sort(textos.begin(), textos.end());
    r += nombre + ":\n";
    for (const std::string& t : textos) r += "  " + t + "\n";
  }
  return r;
}

// A value other than the one a column holds, of the kind the column holds: the next day
// of a date, one more of a number, a longer text; for an empty column, one of its type.
std::string otro_valor(const std::string& c, const std::string& tipo) {
  // Builds a CASE the engine evaluates on the row itself. An empty column gets a value by declared
  // type: 1 for INTEGER, 1.5 for REAL, a date text otherwise. A number goes up by one, so 1000
  // becomes 1001. A text that date() gives back unchanged is a date and moves one day on. Any
  // other text gets an x appended, so 'Servicio' becomes 'Serviciox'.
  std::string nulo = tipo == "INTEGER" ? "1" : tipo == "REAL" ? "1.5" : "'2026-03-10'";
  return "CASE WHEN " + c + " IS NULL THEN " + nulo + " WHEN typeof(" + c +
         ") IN ('integer', 'real') THEN " + c + " + 1 WHEN date(" + c + ") IS " + c +
         " THEN date(" + c + ", '+1 day') ELSE " + c + " || 'x' END";
}

class CiclosEnLosLibros : public testing::Test {
 protected:
  // Each test starts from a fresh folder and fresh books that hold every state.
  void SetUp() override {
    base_ = prueba::abrir(carpeta_ / "zelto.db");
    prueba::ejecutar(*base_, kLibrosConCadaEstado);
    // Ahead of the books' fixed entry numbers.
    prueba::adelantar_contador(*base_, "asiento", 1000);
  }
  // Whether a move of the table from the row's state may change the column.
  static bool lo_cambia_un_movimiento(const ciclos::Ciclo& c, const std::string& estado,
                                      const std::string& columna) {
    // A move counts only when its desde lists the row's state. Its columnas name the columns it
    // writes: "*" stands for all, and "-name" takes one out of that "*". With {"*", "-total_c"},
    // every column but total_c may change. A column listed by its own name is allowed even beside
    // its exclusion.
    for (const ciclos::Movimiento& m : c.movimientos) {
      if (std::find(m.desde.begin(), m.desde.end(), estado) == m.desde.end()) continue;
      bool todas = false, salvo = false;
      for (std::string_view x : m.columnas) {
        if (x == columna) return true;
        if (x == "*") todas = true;
        if (x.starts_with('-') && x.substr(1) == columna) salvo = true;
      }
      if (todas && !salvo) return true;
    }
    return false;
  }
  Carpeta carpeta_;
  std::shared_ptr<Base> base_;
};

// Each table's rows are tried in the state the table's cycle gives them; a row of every
// state of every cycle is in the books, so a state nobody reached shows as a failure.
TEST_F(CiclosEnLosLibros, CadaColumnaDeCadaFilaCambiaSoloPorUnMovimiento) {
  // The snapshot is taken before any attempt. Every attempt below must be refused, so the books
  // have to end exactly like this.
  const std::string antes = todo(*base_);
  for (const ciclos::Ciclo& c : ciclos::tabla_de_ciclos()) {
    SCOPED_TRACE(std::string(c.tabla));
    std::string estado_sql;
    {
      std::string e = c.estado;
      // c.estado is an SQL expression with "{}" where the table goes. Each "{}" becomes the alias
      // t, so "{}.estado" reads "t.estado".
      for (std::size_t p; (p = e.find("{}")) != std::string::npos;) e.replace(p, 2, "t");
      estado_sql = e;
    }
    // Every row of the table comes with the state its cycle gives it, and with its rowid so each
    // attempt can name that row alone.
    Json filas =
        prueba::filas(*base_, "SELECT t.rowid AS fila, (" + estado_sql + ") AS estado FROM " +
                                  std::string(c.tabla) + " t ORDER BY t.rowid");
    std::set<std::string> vistos;
    Json cols = prueba::filas(
        *base_, "SELECT name, type, pk FROM pragma_table_info('" + std::string(c.tabla) + "')");
    std::string clave;
    // The key columns joined by ", " form the upsert's conflict target below; a single key column
    // gives just its name.
    for (const Json& col : cols) {
      if (col[2].get<long long>() > 0) {
        clave += (clave.empty() ? "" : ", ") + col[0].get<std::string>();
      }
    }
    for (const Json& f : filas) {
      const std::string fila = std::to_string(f[0].get<long long>());
      const std::string estado = f[1].get<std::string>();
      vistos.insert(estado);
      const std::string donde = " WHERE rowid = " + fila;
      for (const Json& col : cols) {
        const std::string nombre = col[0].get<std::string>();
        // Columns that a move from this state may write are left out: only the ones no move lists
        // must be refused.
        if (lo_cambia_un_movimiento(c, estado, nombre)) continue;
        const std::string valor = otro_valor(nombre, col[1].get<std::string>());
        // The same change is tried by two routes: a plain UPDATE, and an upsert of the row onto
        // itself whose DO UPDATE writes the column. The guards must catch both statement forms.
        for (const std::string& sql :
             {"UPDATE " + std::string(c.tabla) + " SET " + nombre + " = " + valor + donde,
              "INSERT INTO " + std::string(c.tabla) + " SELECT * FROM " + std::string(c.tabla) +
                  donde + " ON CONFLICT (" + clave + ") DO UPDATE SET " + nombre + " = " + valor}) {
          // Each attempt is a batch of its own. Its words must be a guard's, so a refusal by a
          // foreign key or a column's own check fails the test.
          std::string error = prueba::lote(*base_, {sql});
          EXPECT_TRUE(es_de_una_guarda(error)) << estado << ": " << sql << " → «" << error << "»";
        }
      }
      // The row written again without its key, or with bytes for one, alone or beside its
      // own copy under a key of its own: no rule could name such a row.
      auto copia = [&](const std::string& nueva_clave) {
        std::string columnas, valores;
        for (const Json& col : cols) {
          const std::string nombre = col[0].get<std::string>();
          columnas += (columnas.empty() ? "" : ", ") + nombre;
          valores += (valores.empty() ? "" : ", ") + (nombre == clave ? nueva_clave : nombre);
        }
        return "INSERT INTO " + std::string(c.tabla) + " (" + columnas + ") SELECT " + valores +
               " FROM " + std::string(c.tabla) + donde;
      };
      // The key is written as NULL or as a bytes value, neither of which is a text key.
      for (const char* sin_clave : {"NULL", "x'6964'"}) {
        // Each copy is tried alone, then with a second copy after it in the same batch, keyed
        // 'copia-' plus the source row's rowid. Besides a guard's words, the key rule's own word
        // or the engine's UNIQUE failure may answer.
        for (const std::vector<std::string>& lote :
             {std::vector<std::string>{copia(sin_clave)},
              std::vector<std::string>{copia(sin_clave), copia("'copia-' || rowid")}}) {
          const std::string error = prueba::lote(*base_, lote);
          EXPECT_TRUE(es_de_una_guarda(error) || error == reglas::kClaveInvalida ||
                      error.find("UNIQUE constraint failed") != std::string::npos)
              << estado << ": " << lote.back() << " → «" << error << "»";
        }
      }
      // A state the cycle has no move to is refused too, as a state column's new value.
      if (c.estado == "{}.estado") {
        // Any move from the row's state whose hacia lists the other state allows the change. A
        // state with no such move must be refused when written straight into estado.
        for (std::string_view otro : c.estados) {
          if (otro == estado) continue;
          bool hay = false;
          for (const ciclos::Movimiento& m : c.movimientos) {
            bool desde = std::find(m.desde.begin(), m.desde.end(), estado) != m.desde.end();
            bool hacia = std::find(m.hacia.begin(), m.hacia.end(), otro) != m.hacia.end();
            hay = hay || (desde && hacia);
          }
          if (hay) continue;
          const std::string sql = "UPDATE " + std::string(c.tabla) + " SET estado = '" +
                                  std::string(otro) + "'" + donde;
          std::string error = prueba::lote(*base_, {sql});
          EXPECT_TRUE(es_de_una_guarda(error)) << estado << ": " << sql << " → «" << error << "»";
        }
      }
      // c.baja is "1" when any row may be deleted and empty when none may. Otherwise it is a
      // condition in OLD. and {} that decides for the row at hand.
      if (c.baja != "1") {
        // The row is tried with a DELETE and with an INSERT OR REPLACE onto itself, which removes
        // the old row first. With recursive triggers on, the delete guards see that removal too.
        for (const std::string& sql : {"DELETE FROM " + std::string(c.tabla) + donde,
                                       "INSERT OR REPLACE INTO " + std::string(c.tabla) +
                                           " SELECT * FROM " + std::string(c.tabla) + donde}) {
          // The condition is rewritten for this row: OLD.x and {}.x both become t.x. A baja such
          // as OLD.estado = 'borrador' reads t.estado = 'borrador' on this row, and rows it lets
          // go are not tried.
          bool borrable =
              c.baja.empty()
                  ? false
                  : prueba::valor(
                        *base_, "SELECT (" +
                                    [&] {
                                      std::string b = c.baja;
                                      for (std::size_t p;
                                           (p = b.find("OLD.")) != std::string::npos;)
                                        b.replace(p, 4, "t.");
                                      for (std::size_t p; (p = b.find("{}")) != std::string::npos;)
                                        b.replace(p, 2, "t");
                                      return b;
                                    }() +
                                    ") FROM " + std::string(c.tabla) + " t" + donde)
                            .get<long long>() != 0;
          if (borrable) continue;
          std::string error = prueba::lote(*base_, {sql});
          EXPECT_TRUE(es_de_una_guarda(error)) << estado << ": " << sql << " → «" << error << "»";
        }
      }
    }
    // A state of the cycle that no row holds means the books never reached it, so its attempts
    // were never made.
    for (std::string_view e : c.estados) {
      EXPECT_TRUE(vistos.count(std::string(e))) << "ninguna fila en el estado " << e;
    }
  }
  // Every refused batch must have left the books as they were, and they must still pass the
  // invariant check.
  EXPECT_EQ(todo(*base_), antes);
  EXPECT_TRUE(prueba::invariantes(*base_));
}

// The statements a hostile page sent that the earlier guards let through, each refused
// whole with every table as it was.
struct Hostil {
  // que names the case in failure messages, and lote is the batch of statements, sent whole.
  const char* que;
  std::vector<std::string> lote;
  // The rule between records that refuses it at the batch's end, where no single row's
  // guard holds it (a sum over other rows); otherwise a guard refuses the statement.
  const char* regla = nullptr;
};

TEST_F(CiclosEnLosLibros, LoQueLasGuardasAnterioresDejabanPasarSeRechaza) {
  // A credit of 100 balancing the draft's single debit of 100, for cases that need the draft to be
  // postable.
  const std::string linea_borrador =
      "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, haber_c) VALUES "
      "('a-borrador-2', 'a-borrador', 'cc-4.1.02', 100)";
  // Each case is one batch that tries a forbidden change, often by a detour. Detours include a
  // REPLACE, a passage through another state, a record born past its first state, or a value of
  // the wrong kind. Ids such as f-emitida, g1 and m-pago are rows of kLibrosConCadaEstado.
  const Hostil casos[] = {
      {"un asiento nacido mayorizado por REPLACE sobre un borrador cuadrado",
       {linea_borrador,
        "INSERT OR REPLACE INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, "
        "moneda) VALUES ('a-borrador', 900, '2026-03-06', 'x', 'mayorizado', 'manual', 'CRC')"}},
      {"una factura emitida reescrita pasando por un estado abierto",
       {"UPDATE zelto_documentos SET estado = 'enviada' WHERE id = 'f-emitida'",
        "UPDATE zelto_documentos SET total_c = 100, fecha = '2025-12-31' WHERE id = 'f-emitida'",
        "UPDATE zelto_documentos SET estado = 'emitida' WHERE id = 'f-emitida'"}},
      {"una factura emitida vuelta a borrador y borrada",
       {"UPDATE zelto_documentos SET estado = 'borrador' WHERE id = 'f-emitida'",
        "DELETE FROM zelto_documentos WHERE id = 'f-emitida'"}},
      {"una factura hecha cotización",
       {"UPDATE zelto_documentos SET tipo = 'cotizacion' WHERE id = 'f-emitida'"}},
      {"una factura anulada sin su reversa",
       {"UPDATE zelto_documentos SET estado = 'anulada' WHERE id = 'f-emitida'"}},
      {"una factura pagada sin nada aplicado",
       {"UPDATE zelto_documentos SET estado = 'pagada', aplicado_c = total_c WHERE id = "
        "'f-emitida'"},
       "aplicado_descuadrado"},
      {"el asiento de una factura cambiado",
       {"UPDATE zelto_documentos SET asiento_id = 'a-cobro' WHERE id = 'f-emitida'"}},
      {"la línea de un borrador llevada a una factura emitida",
       {"UPDATE zelto_documento_lineas SET documento_id = 'f-emitida' WHERE id = 'f-borrador-l'"}},
      {"la misma línea llevada por un upsert",
       {"INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, precio_c, "
        "subtotal_c, total_c) VALUES ('f-borrador-l', 'f-borrador', 'x', 1, 1, 1, 1) ON CONFLICT "
        "(id) DO UPDATE SET documento_id = 'f-emitida'"}},
      {"una línea nueva en una factura emitida por REPLACE",
       {"INSERT OR REPLACE INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, "
        "precio_c, subtotal_c, total_c) VALUES ('f-emitida-l', 'f-emitida', 'x', 1, 1, 1, 1)"}},
      {"un borrador que cambia de origen bajo una reversa que lo nombra",
       {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, revierte_id, "
        "moneda) VALUES ('rv-b', 901, '2026-03-06', 'x', 'borrador', 'manual', 'a-borrador', "
        "'CRC')"}},
      {"un asiento que se revierte a sí mismo",
       {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, revierte_id, "
        "moneda) VALUES ('yo', 902, '2026-03-06', 'x', 'borrador', 'manual', 'yo', 'CRC')"}},
      {"un segundo espejo de un asiento ya revertido",
       {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, revierte_id, "
        "moneda) VALUES ('rv2', 903, '2026-03-06', 'x', 'borrador', 'manual', 'a-f-anulada', "
        "'CRC')"}},
      {"la reversa de un asiento mayorizado en otra moneda",
       {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, revierte_id, "
        "moneda) VALUES ('rv3', 904, '2026-03-06', 'x', 'borrador', 'manual', 'a-f-emitida', "
        "'USD')"}},
      {"el monto de un cobro cambiado", {"UPDATE zelto_cobros SET monto_c = 1 WHERE id = 'cobro'"}},
      {"un cobro borrado", {"DELETE FROM zelto_cobros WHERE id = 'cobro'"}},
      {"un cobro rehecho por REPLACE",
       {"INSERT OR REPLACE INTO zelto_cobros (id, cliente_id, fecha, monto_c, moneda, metodo, "
        "cuenta_banco_id, asiento_id) VALUES ('cobro', 'cl', '2026-03-06', 1, 'CRC', 'x', 'cb', "
        "'a-cobro')"}},
      {"una aplicación borrada", {"DELETE FROM zelto_aplicaciones WHERE id = 'ap'"}},
      {"el monto de un gasto cambiado", {"UPDATE zelto_gastos SET total_c = 5 WHERE id = 'g1'"}},
      {"un gasto borrado", {"DELETE FROM zelto_gastos WHERE id = 'g1'"}},
      {"un gasto pagado sin pago",
       {"UPDATE zelto_gastos SET pagado_c = 1000, estado = 'pagado' WHERE id = 'g1'"},
       "pagado_descuadrado"},
      {"un pago borrado", {"DELETE FROM zelto_pagos WHERE id = 'p1'"}},
      {"un movimiento borrado", {"DELETE FROM zelto_movimientos WHERE id = 'm-pago'"}},
      {"el tipo de una cuenta con líneas mayorizadas",
       {"UPDATE zelto_cuentas_contables SET tipo = 'gasto' WHERE id = 'cc-1.1.03'"}},
      {"el contador de asientos vuelto atrás",
       {"UPDATE zelto_contadores SET siguiente = 1 WHERE clave = 'asiento'"}},
      {"el contador de asientos borrado", {"DELETE FROM zelto_contadores WHERE clave = 'asiento'"}},
      {"el contador de facturas vuelto atrás",
       {"UPDATE zelto_contadores SET siguiente = 1 WHERE clave = 'factura'",
        "UPDATE zelto_contadores SET siguiente = siguiente + 5 WHERE clave = 'factura'",
        "UPDATE zelto_contadores SET siguiente = 2 WHERE clave = 'factura'"}},
      {"un contador rehecho por REPLACE",
       {"INSERT OR REPLACE INTO zelto_contadores (clave, prefijo, siguiente) VALUES ('asiento', "
        "'', "
        "1)"}},
      {"el ancho de un contador",
       {"UPDATE zelto_contadores SET ancho = 2 WHERE clave = 'factura'"}},
      // Born past the first state, or with what only a later move writes.
      {"una factura nacida emitida",
       {"INSERT INTO zelto_documentos (id, tipo, numero, cliente_id, fecha, moneda, estado, "
        "total_c) VALUES ('x', 'factura', 'FAC-00009', 'cl', '2026-03-06', 'CRC', 'emitida', 0)"}},
      {"un borrador nacido con un monto aplicado",
       {"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, total_c, "
        "aplicado_c) VALUES ('x', 'factura', 'cl', '2026-03-06', 'CRC', 'borrador', 1000, 500)"}},
      {"un borrador nacido con el asiento de otro registro",
       {"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, asiento_id) "
        "VALUES ('x', 'factura', 'cl', '2026-03-06', 'CRC', 'borrador', 'a-cobro')"}},
      {"un gasto nacido pagado",
       {"INSERT INTO zelto_gastos (id, proveedor_id, categoria_id, fecha, descripcion, moneda, "
        "subtotal_c, total_c, pagado_c, estado) VALUES ('x', 'pr', 'cat-alquiler', '2026-03-06', "
        "'x', 'CRC', 10, 10, 10, 'pagado')"}},
      {"un gasto pendiente nacido con una parte pagada",
       {"INSERT INTO zelto_gastos (id, proveedor_id, categoria_id, fecha, descripcion, moneda, "
        "subtotal_c, total_c, pagado_c, estado) VALUES ('x', 'pr', 'cat-alquiler', '2026-03-06', "
        "'x', 'CRC', 10, 10, 5, 'pendiente')"}},
      {"un movimiento nacido conciliado",
       {"INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen, "
        "asiento_id, conciliado) VALUES ('x', 'cb', '2026-03-06', 'ingreso', 5, 'manual', "
        "'a-borrador', 1)"}},
      {"una línea de estado de cuenta nacida conciliada",
       {"INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado, "
        "movimiento_id) VALUES ('x', 'cb', '2026-03-06', 5, 'hx', 'conciliada', 'm-pago')"}},
      {"una línea pendiente nacida con su movimiento",
       {"INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado, "
        "movimiento_id) VALUES ('x', 'cb', '2026-03-06', 5, 'hx', 'pendiente', 'm-pago')"}},
      {"un cobro nacido anulado",
       {"INSERT INTO zelto_cobros (id, cliente_id, fecha, monto_c, moneda, metodo, "
        "cuenta_banco_id, anulado) VALUES ('x', 'cl', '2026-03-06', 5, 'CRC', 'x', 'cb', "
        "'2026-03-07')"}},
      {"una aplicación nacida anulada",
       {"INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, "
        "monto_c, fecha, anulado) VALUES ('x', 'cl', 'f-emitida', 'cobro', 'cobro', 5, "
        "'2026-03-06', '2026-03-07')"}},
      {"un pago nacido con la reversa de otro",
       {"INSERT INTO zelto_pagos (id, gasto_id, fecha, monto_c, cuenta_banco_id, "
        "asiento_anulacion_id) VALUES ('x', 'g1', '2026-03-06', 5, 'cb', 'r-p2')"}},
      // A REPLACE is a delete and an insert: a used account and a funds account with
      // movements are never deleted, so neither is written anew.
      {"el tipo de una cuenta usada reescrito por REPLACE",
       {"INSERT OR REPLACE INTO zelto_cuentas_contables (id, codigo, nombre, tipo, subtipo, "
        "padre_id, rol, sistema, activa) VALUES ('cc-1.1.03', '1.1.03', 'Cuentas por cobrar', "
        "'pasivo', 'receivable', 'cc-1.1', 'cxc', 0, 1)"}},
      {"una cuenta usada borrada", {"DELETE FROM zelto_cuentas_contables WHERE id = 'cc-1.1.03'"}},
      {"el saldo inicial y su día de una cuenta de fondos reescritos por REPLACE",
       {"INSERT OR REPLACE INTO zelto_cuentas_banco (id, nombre, tipo, moneda, saldo_inicial_c, "
        "fecha_inicial, cuenta_contable_id) VALUES ('cb', 'Banco', 'banco', 'CRC', 99900, "
        "'2020-01-01', 'cc-1.1.02')"}},
      {"una cuenta de fondos con movimientos borrada",
       {"DELETE FROM zelto_cuentas_banco WHERE id = 'cb'"}},
      {"el código de una cuenta usada",
       {"UPDATE zelto_cuentas_contables SET codigo = '1.1.93' WHERE id = 'cc-1.1.03'"}},
      {"el padre de una cuenta usada",
       {"UPDATE zelto_cuentas_contables SET padre_id = 'cc-1.2' WHERE id = 'cc-1.1.03'"}},
      {"el rol de una cuenta usada",
       {"UPDATE zelto_cuentas_contables SET rol = NULL WHERE id = 'cc-1.1.03'"}},
      {"la marca de sistema de una cuenta usada",
       {"UPDATE zelto_cuentas_contables SET sistema = 1 WHERE id = 'cc-1.1.03'"}},
      // Each column holds its own kind of value.
      {"un contador hecho palabra",
       {"UPDATE zelto_contadores SET siguiente = 'diez' WHERE clave = 'factura'"}},
      {"un contador hecho bytes",
       {"UPDATE zelto_contadores SET siguiente = x'05' WHERE clave = 'factura'"}},
      {"un contador con decimales",
       {"UPDATE zelto_contadores SET siguiente = 1.5 WHERE clave = 'factura'"}},
      {"un movimiento conciliado en 2",
       {"UPDATE zelto_movimientos SET conciliado = 2 WHERE id = 'm-pago'"}},
      {"un recordatorio que es una palabra",
       {"UPDATE zelto_documentos SET recordatorio = 'pronto' WHERE id = 'f-emitida'"}},
      {"un recordatorio de un día que no existe",
       {"UPDATE zelto_documentos SET recordatorio = '2026-02-30' WHERE id = 'f-emitida'"}},
      {"la descripción de un gasto en bytes",
       {"UPDATE zelto_gastos SET descripcion = x'00' WHERE id = 'g1'"}},
  };
  const std::string antes = todo(*base_);
  for (const Hostil& c : casos) {
    // The whole batch goes as one, so a refusal at any statement must also undo the statements
    // before it.
    std::string error = prueba::lote(*base_, c.lote);
    // A case with a rule expects exactly that rule's words, answered at the batch's end. Every
    // other case expects any guard's words.
    if (c.regla) {
      EXPECT_EQ(error, c.regla) << c.que;
    } else {
      EXPECT_TRUE(es_de_una_guarda(error)) << c.que << " → «" << error << "»";
    }
    // The books are checked after every case, so a case that got partly through shows at once.
    EXPECT_EQ(todo(*base_), antes) << c.que;
  }
}

// A copy of each row in a later state of its cycle, under a new key, is refused by the
// cycle's own guard: a later state is reached only by the moves, with their conditions.
TEST_F(CiclosEnLosLibros, NingunaFilaNaceEnUnEstadoPosterior) {
  const std::string antes = todo(*base_);
  for (const ciclos::Ciclo& c : ciclos::tabla_de_ciclos()) {
    // A cycle without first states has nothing to be born past, so it is skipped.
    if (c.primeros.empty()) continue;
    const std::string tabla(c.tabla);
    SCOPED_TRACE(tabla);
    std::string estado_sql = c.estado;
    for (std::size_t p; (p = estado_sql.find("{}")) != std::string::npos;)
      estado_sql.replace(p, 2, "t");
    std::string lista, copia;
    for (const Json& col :
         prueba::filas(*base_, "SELECT name, pk FROM pragma_table_info('" + tabla + "')")) {
      const std::string nombre = col[0].get<std::string>();
      lista += (lista.empty() ? "" : ", ") + nombre;
      // Key columns get '-copia' appended so the copy does not collide with its source. Every
      // other column, the state included, keeps its value.
      copia += (copia.empty() ? "" : ", ") +
               (col[1].get<long long>() > 0 ? nombre + " || '-copia'" : nombre);
    }
    int probadas = 0;
    for (const Json& f : prueba::filas(*base_, "SELECT t.rowid, (" + estado_sql + ") FROM " +
                                                   tabla + " t ORDER BY t.rowid")) {
      const std::string estado = f[1].get<std::string>();
      // Rows in a first state may be born as they are, so only rows in later states are copied.
      if (std::find(c.primeros.begin(), c.primeros.end(), estado) != c.primeros.end()) continue;
      ++probadas;
      const std::string sql = "INSERT INTO " + tabla + " (" + lista + ") SELECT " + copia +
                              " FROM " + tabla +
                              " WHERE rowid = " + std::to_string(f[0].get<long long>());
      const std::string error = prueba::lote(*base_, {sql});
      // For an entry, the expected word is asiento_descuadrado, because the copy comes without
      // lines. For every other table it is the cycle's own falla word.
      const std::string_view palabra =
          c.tabla == "zelto_asientos" ? "asiento_descuadrado" : c.falla;
      EXPECT_NE(error.find(palabra), std::string::npos)
          << estado << ": " << sql << " → «" << error << "»";
    }
    // At least one row of the table must be in a later state; otherwise nothing would have been
    // tried.
    EXPECT_GT(probadas, 0) << "ninguna fila en un estado posterior";
  }
  EXPECT_EQ(todo(*base_), antes);
}

// Every column outside the amounts, in every table with a row, refuses a value of another
// kind, written by an update or born with a copy of the row, with its kind's own word. The
// other guards are set aside, so that none of them answers in its place.
TEST_F(CiclosEnLosLibros, CadaColumnaGuardaSuClaseDeValor) {
  std::string fuera;
  // Every trigger outside the zelto_clase_* and zelto_sello_* names is dropped, so only the guards
  // of a column's kind are left to answer.
  for (const Json& n : prueba::filas(*base_,
                                     "SELECT name FROM sqlite_master WHERE type = 'trigger' AND "
                                     "name NOT GLOB 'zelto_clase_*' AND name NOT GLOB "
                                     "'zelto_sello_*'"))
    fuera += "DROP TRIGGER " + n[0].get<std::string>() + ";";
  prueba::ejecutar(*base_, fuera);
  const std::string antes = todo(*base_);
  // Each kind carries the word its guard answers and values of some other kind. For a flag these
  // are 2, -1, a fraction, a word or bytes. For a stamp they are a word, a day that does not
  // exist, year 0000, a bare number or bytes.
  struct Malos {
    ciclos::Clase clase;
    std::string_view palabra;
    std::vector<const char*> valores;
  };
  const Malos malos[] = {
      {ciclos::Clase::bandera, "valor_invalido", {"2", "-1", "0.5", "'sí'", "x'01'"}},
      {ciclos::Clase::entero, "valor_invalido", {"1.5", "'diez'", "x'05'"}},
      {ciclos::Clase::texto, "valor_invalido", {"x'00'", "x''"}},
      {ciclos::Clase::sello,
       "fecha_invalida",
       {"'pronto'", "'2026-02-30'", "'0000-01-01'", "20260307", "x'00'"}},
  };
  std::set<int> probadas;
  // The columns and their kinds come from a separate in-memory database migrated to the full
  // schema, untouched by the drops above.
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  ASSERT_TRUE(migrar(db, migraciones()));
  const auto clases = ciclos::columnas_con_clase(db);
  sqlite3_close(db);
  for (const auto& d : clases) {
    // min(rowid) is NULL for a table with no row, which then has nothing to update or copy.
    Json fila = prueba::filas(*base_, "SELECT min(rowid) FROM " + d.tabla);
    if (fila[0][0].is_null()) continue;
    Json cols = prueba::filas(
        *base_, "SELECT name, pk, upper(type) FROM pragma_table_info('" + d.tabla + "')");
    // Tables keyed by an INTEGER column are skipped. Such a key is the rowid, and a copy's key
    // built with || '-copia' is text the column cannot take.
    bool clave_entera = false;
    for (const Json& c : cols)
      clave_entera |= c[1].get<long long>() > 0 && c[2].get<std::string>() == "INTEGER";
    if (clave_entera) continue;
    const std::string donde = " WHERE rowid = " + std::to_string(fila[0][0].get<long long>());
    for (const Malos& m : malos) {
      if (m.clase != d.clase) continue;
      // Records which kinds met a column, so the end can check that all four were tried.
      probadas.insert(static_cast<int>(m.clase));
      for (const char* v : m.valores) {
        std::string lista, copia;
        for (const Json& c : cols) {
          const std::string nombre = c[0].get<std::string>();
          lista += (lista.empty() ? "" : ", ") + nombre;
          // The copy puts the bad value in the column under test, a '-copia' key in the key
          // columns, and every other column as it is.
          copia +=
              (copia.empty() ? "" : ", ") + (nombre == d.columna         ? std::string(v)
                                             : c[1].get<long long>() > 0 ? nombre + " || '-copia'"
                                                                         : nombre);
        }
        // Each bad value is both written by an update and carried in by a new row, and both times
        // it must be answered with the kind's word.
        for (const std::string& sql :
             {"UPDATE " + d.tabla + " SET " + d.columna + " = " + v + donde,
              "INSERT INTO " + d.tabla + " (" + lista + ") SELECT " + copia + " FROM " + d.tabla +
                  donde}) {
          const std::string error = prueba::lote(*base_, {sql});
          EXPECT_NE(error.find(m.palabra), std::string::npos) << sql << " → «" << error << "»";
        }
      }
    }
  }
  EXPECT_EQ(probadas.size(), std::size(malos));
  EXPECT_EQ(todo(*base_), antes);
}

// An entry posted with no currency, or one that is not three capital letters, would be in
// no daily total and no journal while using up a number.
TEST_F(CiclosEnLosLibros, UnAsientoSeMayorizaSoloEnUnaMonedaDeTresLetras) {
  const std::string antes = todo(*base_);
  // The currencies tried are missing, empty, lower case, with a trailing space, two letters, four
  // letters, bytes and a number; none is three capital letters.
  for (const char* moneda : {"NULL", "''", "'crc'", "'USD '", "'CR'", "'CRCC'", "x'435243'", "1"}) {
    // Each batch changes the currency, balances the draft with a credit line and posts it. The
    // refusal may come at any step, but none of the three may stay.
    std::string error = prueba::lote(
        *base_,
        {"UPDATE zelto_asientos SET moneda = " + std::string(moneda) + " WHERE id = 'a-borrador'",
         "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, haber_c) VALUES "
         "('a-borrador-2', 'a-borrador', 'cc-4.1.02', 100)",
         "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'a-borrador'"});
    EXPECT_TRUE(es_de_una_guarda(error)) << moneda << " → «" << error << "»";
  }
  EXPECT_EQ(todo(*base_), antes);
  // The same line and posting without the currency change commit, which shows the refusals above
  // came from the currency.
  EXPECT_EQ(
      prueba::lote(*base_, {"INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, "
                            "haber_c) VALUES ('a-borrador-2', 'a-borrador', 'cc-4.1.02', 100)",
                            "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = "
                            "'a-borrador'"}),
      "");
}

// Money beyond the journal's bound, negative where the program never writes a negative,
// and rates and quantities that are no finite number above 0, wherever they are written.
TEST_F(CiclosEnLosLibros, CadaValorQuedaDentroDeLoQuePuedeValer) {
  // fila names the row to change by id; an empty fila means a new budget is inserted with the
  // value instead. Every value in malos must be refused by a guard, and every value in buenos must
  // commit.
  struct Caso {
    const char* columna;
    const char* tabla;
    const char* fila;
    std::vector<const char*> malos;
    std::vector<const char*> buenos;
  };
  // Money is bound at fifteen nines, so 1000000000000000 is one past the bound and
  // 9223372036854775807, the largest 64-bit integer, far past. A rate or quantity must be a finite
  // number above 0, so 9e999, read as infinity, is refused like 0 and -1. A discount of 101 or -1
  // is refused.
  const Caso casos[] = {
      {"monto_c",
       "zelto_presupuestos",
       "",
       {"1000000000000000", "9223372036854775807", "12.5", "'diez'"},
       {"999999999999999"}},
      {"total_c",
       "zelto_documentos",
       "f-borrador",
       {"1000000000000000", "9223372036854775807", "-1", "1.5", "x'00'"},
       {"999999999999999"}},
      {"precio_c", "zelto_documento_lineas", "f-borrador-l", {"1000000000000000", "-5"}, {"5"}},
      {"monto_c",
       "zelto_lineas_banco",
       "lb-pendiente",
       {"1000000000000000", "-1000000000000000"},
       {}},
      {"saldo_inicial_c", "zelto_cuentas_banco", "cb", {"9223372036854775807"}, {}},
      {"tipo_cambio",
       "zelto_documentos",
       "f-borrador",
       {"'abc'", "x'00'", "9e999", "1e-300", "0", "-1", "NULL"},
       {"512.5", "1"}},
      {"cantidad",
       "zelto_documento_lineas",
       "f-borrador-l",
       {"'abc'", "x'00'", "9e999", "1e-300", "0"},
       {"1.125", "0.5"}},
      {"descuento_pct",
       "zelto_documento_lineas",
       "f-borrador-l",
       {"'abc'", "101", "-1"},
       {"12.5", "0"}},
      {"moneda", "zelto_documentos", "f-borrador", {"'crc'", "'USD '", "''"}, {"'USD'"}},
  };
  for (const Caso& c : casos) {
    // A row without an id is a new budget; any other is the named row changed.
    auto sql_con = [&](const char* v) {
      // An empty fila gives an insert of the budget 'pp'; otherwise the named row's column is
      // updated.
      return std::string(c.fila).empty()
                 ? "INSERT INTO zelto_presupuestos (id, nombre, periodo, desde, hasta, monto_c, "
                   "moneda) VALUES ('pp', 'x', 'mensual', '2026-03-01', '2026-03-31', " +
                       std::string(v) + ", 'CRC')"
                 : "UPDATE " + std::string(c.tabla) + " SET " + c.columna + " = " + v +
                       " WHERE id = '" + c.fila + "'";
    };
    for (const char* v : c.malos) {
      // Each bad value goes alone in its batch and must be refused by a guard.
      const std::string error = prueba::lote(*base_, {sql_con(v)});
      EXPECT_TRUE(es_de_una_guarda(error)) << sql_con(v) << " → «" << error << "»";
    }
    // Good values commit and stay, so later values on the same row start from them.
    for (const char* v : c.buenos) EXPECT_EQ(prueba::lote(*base_, {sql_con(v)}), "") << sql_con(v);
  }
  // A statement line and an opening balance may be negative (the card's, with its entry
  // and its movement: what is owed the other way round).
  EXPECT_EQ(
      prueba::lote(*base_,
                   {"INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, "
                    "estado) VALUES ('lb-n', 'cb', '2026-03-06', -999999999999999, 'hn', "
                    "'pendiente')",
                    "INSERT INTO zelto_cuentas_banco (id, nombre, tipo, moneda, saldo_inicial_c, "
                    "cuenta_contable_id) VALUES ('cb-n', 'Tarjeta', 'tarjeta', 'CRC', -500, "
                    "'cc-2.1.08')",
                    "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, "
                    "origen_id, moneda) VALUES ('a-cb-n', (SELECT siguiente FROM "
                    "zelto_contadores WHERE clave = 'asiento'), '2026-03-06', 'Saldo inicial', "
                    "'borrador', 'apertura', 'cb-n', 'CRC')",
                    "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'asiento'",
                    "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, "
                    "haber_c) VALUES ('a-cb-n-1', 'a-cb-n', 0, 'cc-2.1.08', 500, 0), "
                    "('a-cb-n-2', 'a-cb-n', 1, 'cc-3.1', 0, 500)",
                    "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'a-cb-n'",
                    "INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, "
                    "origen, origen_id, asiento_id) VALUES ('m-cb-n', 'cb-n', '2026-03-06', "
                    "'ingreso', 500, 'apertura', 'cb-n', 'a-cb-n')",
                    "UPDATE zelto_movimientos SET conciliado = 1 WHERE id = 'm-cb-n'"}),
      "");
  // An issued invoice of 2^63−1 can no longer be written, so the sums of what clients owe
  // never overflow.
  EXPECT_TRUE(es_de_una_guarda(prueba::lote(
      *base_,
      {"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, total_c) "
       "VALUES ('enorme', 'factura', 'cl', '2026-03-06', 'CRC', 'emitida', "
       "9223372036854775807)"})));
}

}  // namespace
}  // namespace zelto
