// The life cycles of the guarded records and the trigger text written from them.
#include "base/reglas/ciclos.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "base/esquema/esquema.h"
#include "base/reglas/fragmentos.h"
#include "sqlite3.h"

namespace zelto::ciclos {

namespace {

// An issued document's figures were read for its entry; a draft, or a quote still open,
// is the person's to change.
constexpr std::string_view kEditable =
    "({}.estado = 'borrador' OR ({}.tipo = 'cotizacion' AND {}.estado IN "
    "('enviada','aceptada','rechazada')))";

using libro::poner;

// What an invoice has settled is the sum of its live applications, and what a credit note
// has given is the sum of the live applications it made.
const std::string kAplicadoFactura = libro::suma_viva(libro::kAplicacionesDeFactura, "OLD.id");
// Like kAplicadoFactura, it is written over OLD.id, so it only fits guards that see the old row.
const std::string kAplicadoNota = libro::suma_viva(libro::kAplicacionesDeNota, "OLD.id");

// A record voided with its entry names the posted mirror of that entry; one that had no
// entry names none.
const std::string kReversaPropia =
    "((OLD.asiento_id IS NULL AND NEW.asiento_anulacion_id IS NULL) OR EXISTS (SELECT 1 FROM "
    "zelto_asientos r WHERE r.id = NEW.asiento_anulacion_id AND r.revierte_id = OLD.asiento_id "
    "AND r.estado = 'mayorizado'))";

// A row's state is read from its void mark alone. The {} takes the row's alias, OLD or NEW.
const std::string kVigenteOAnulado =
    "CASE WHEN {}.anulado IS NULL THEN 'vigente' ELSE 'anulado' END";

// For example, 'USD' passes, while 'usd', 'US' and the integer 840 fail. The typeof test keeps
// numbers out before length sees them.
constexpr std::string_view kMonedaValida =
    "(typeof({}) = 'text' AND length({}) = 3 AND {} GLOB '[A-Z][A-Z][A-Z]')";

const std::string kEditableOld = poner(kEditable, "OLD");
const std::string kEditableD = poner(kEditable, "d");
const std::string kMonedaNew = poner(kMonedaValida, "NEW.moneda");
// A line takes its state from its document's editability. When the document row is gone the
// subquery yields NULL, which the delete guard's IS NOT 'cerrado' lets through and the insert
// guard's = 'abierto' does not.
const std::string kLineaDeDocumento =
    "(SELECT CASE WHEN " + kEditableD +
    " THEN 'abierto' ELSE 'cerrado' END FROM zelto_documentos d WHERE d.id = {}.documento_id)";

// A reversal must not name itself. It must name a posted entry of the same currency, compared with
// IS so two NULLs match. No other entry may already reverse that entry.
const std::string kRevierteBien =
    "(NEW.revierte_id IS NULL OR (NEW.revierte_id IS NOT NEW.id AND EXISTS (SELECT 1 FROM "
    "zelto_asientos o WHERE o.id = NEW.revierte_id AND o.estado = 'mayorizado' AND o.moneda IS "
    "NEW.moneda) AND NOT EXISTS (SELECT 1 FROM zelto_asientos o WHERE o.revierte_id = "
    "NEW.revierte_id AND o.id IS NOT NEW.id)))";

// Issuing gives the record a number and a posted entry whose origin is this record.
const std::string kEmitidaConAsiento =
    "NEW.numero IS NOT NULL AND EXISTS (SELECT 1 FROM zelto_asientos a WHERE a.id = "
    "NEW.asiento_id AND a.estado = 'mayorizado' AND a.origen_id IS OLD.id)";

const std::string kFacturaEmision = "OLD.tipo = 'factura' AND " + kEmitidaConAsiento;
// A credit note is issued with its applied part equal to the live sum of its applications.
const std::string kNotaEmision = "OLD.tipo = 'nota_credito' AND " + kEmitidaConAsiento +
                                 " AND NEW.aplicado_c = " + std::string(kAplicadoNota);
// For example, a total of 1000 with 1000 applied must be 'pagada', and with 600 applied 'emitida'.
const std::string kFacturaCobrada =
    "OLD.tipo = 'factura' AND NEW.aplicado_c = " + std::string(kAplicadoFactura) +
    " AND NEW.estado = CASE WHEN NEW.aplicado_c >= NEW.total_c THEN 'pagada' ELSE 'emitida' END";
const std::string kNotaAplicada =
    "OLD.tipo = 'nota_credito' AND NEW.aplicado_c = " + std::string(kAplicadoNota);
// The applied part must still equal the live sum for the document's type, and the void must name
// its own reversal.
const std::string kDocumentoAnulado = "NEW.aplicado_c = CASE OLD.tipo WHEN 'factura' THEN " +
                                      std::string(kAplicadoFactura) + " WHEN 'nota_credito' THEN " +
                                      std::string(kAplicadoNota) + " END AND " +
                                      std::string(kReversaPropia);
// A quote moves to or back from 'facturada' only while a draft invoice references it.
const std::string kConFacturaBorrador =
    "OLD.tipo = 'cotizacion' AND EXISTS (SELECT 1 FROM zelto_documentos f WHERE f.referencia_id "
    "= OLD.id AND f.tipo = 'factura' AND f.estado = 'borrador')";

const std::string kPagadoGasto = libro::suma_viva(libro::kPagosDeGasto, "OLD.id");
const std::string kGastoPagado =
    "NEW.pagado_c = " + std::string(kPagadoGasto) +
    " AND NEW.estado = CASE WHEN NEW.pagado_c >= NEW.total_c THEN 'pagado' ELSE 'pendiente' END";
// An expense is voided only with nothing paid, both in its column and in its live payments.
const std::string kGastoAnulado =
    "NEW.pagado_c = 0 AND " + std::string(kPagadoGasto) + " = 0 AND " + std::string(kReversaPropia);

// Posting requires a valid currency. A reversal may post only while the entry it names is posted
// in the same currency.
const std::string kAsientoMayorizado =
    kMonedaNew +
    " AND (OLD.revierte_id IS NULL OR EXISTS (SELECT 1 FROM zelto_asientos o WHERE o.id = "
    "OLD.revierte_id AND o.estado = 'mayorizado' AND o.moneda IS NEW.moneda))";

// A record behind a posted entry that lives until it is voided with its entry's reversal,
// every other column kept as written.
Ciclo anulable_con_su_reversa(std::string_view tabla, std::string_view corto) {
  // An empty baja becomes an always-true refusal in disparadores_del_ciclo, so these rows are
  // never deleted. An alta of "1" accepts every insert.
  return {
      .tabla = tabla,
      .corto = corto,
      .falla = "registro_cambiado",
      .estado = kVigenteOAnulado,
      .estados = {"vigente", "anulado"},
      .alta = "1",
      .baja = "",
      .movimientos = {{"anulación",
                       {"vigente"},
                       {"anulado"},
                       {"anulado", "asiento_anulacion_id"},
                       kReversaPropia}},
  };
}

// The table as migration 9 wrote it.
const std::vector<Ciclo> kCiclos9 = {
    {
        .tabla = "zelto_asientos",
        .corto = "asiento",
        .falla = "asiento_mayorizado",
        .estado = "{}.estado",
        .estados = {"borrador", "mayorizado", "revertido"},
        // Born a draft whatever the conflict clause: a REPLACE first meets this trigger
        // while the row it will delete, and that row's lines, are still there.
        .alta = "NEW.estado = 'borrador' AND " + kRevierteBien,
        .baja = "OLD.estado = 'borrador'",
        .movimientos =
            {
                {"borrador",
                 {"borrador"},
                 {},
                 {"fecha", "descripcion", "origen", "origen_id", "moneda"},
                 "OLD.revierte_id IS NULL OR NEW.moneda IS OLD.moneda"},
                {"mayorización",
                 {"borrador"},
                 {"mayorizado"},
                 {"estado", "mayorizado"},
                 kAsientoMayorizado},
                // The mirror is checked by the reversal's own guard.
                {"reversa", {"mayorizado"}, {"revertido"}, {"estado"}, ""},
            },
    },
    {
        .tabla = "zelto_documentos",
        .corto = "documento",
        .falla = "documento_emitido",
        .estado = "{}.estado",
        .estados = {"borrador", "emitida", "pagada", "anulada", "enviada", "aceptada", "rechazada",
                    "facturada"},
        .alta = "1",
        .baja = "OLD.estado = 'borrador' OR (OLD.tipo = 'cotizacion' AND OLD.estado = 'rechazada')",
        .movimientos =
            {
                {"edición",
                 {"borrador", "enviada", "aceptada", "rechazada"},
                 {},
                 {"cliente_id", "proyecto_id", "fecha", "vence", "moneda", "tipo_cambio",
                  "subtotal_c", "descuento_c", "impuesto_c", "total_c", "referencia_id", "notas",
                  "terminos", "motivo"},
                 kEditableOld},
                {"emisión de una factura",
                 {"borrador"},
                 {"emitida"},
                 {"numero", "estado", "emitido", "vence", "asiento_id"},
                 kFacturaEmision},
                {"emisión de una nota de crédito",
                 {"borrador"},
                 {"emitida"},
                 {"numero", "estado", "emitido", "aplicado_c", "asiento_id"},
                 kNotaEmision},
                {"cobro de una factura",
                 {"emitida", "pagada"},
                 {"emitida", "pagada"},
                 {"aplicado_c", "estado"},
                 kFacturaCobrada},
                {"crédito de una nota", {"emitida"}, {}, {"aplicado_c"}, kNotaAplicada},
                {"recordatorio",
                 {"emitida", "pagada"},
                 {},
                 {"recordatorio"},
                 "OLD.tipo = 'factura'"},
                {"anulación",
                 {"emitida"},
                 {"anulada"},
                 {"estado", "motivo", "anulado", "asiento_anulacion_id", "aplicado_c"},
                 kDocumentoAnulado},
                {"estado de una cotización",
                 {"borrador", "enviada"},
                 {"enviada", "aceptada", "rechazada"},
                 {"estado"},
                 "OLD.tipo = 'cotizacion' AND (NEW.estado <> 'enviada' OR OLD.estado = "
                 "'borrador')"},
                {"conversión de una cotización",
                 {"borrador", "enviada", "aceptada"},
                 {"facturada"},
                 {"estado"},
                 kConFacturaBorrador},
                // Deleting the draft invoice made from a quote gives the quote back.
                {"cotización devuelta",
                 {"facturada"},
                 {"aceptada"},
                 {"estado"},
                 kConFacturaBorrador},
            },
    },
    {
        .tabla = "zelto_documento_lineas",
        .corto = "documento_linea",
        .falla = "documento_emitido",
        .estado = kLineaDeDocumento,
        .estados = {"abierto", "cerrado"},
        .alta = "(" + poner(kLineaDeDocumento, "NEW") + ") = 'abierto'",
        // A line goes with its draft when the draft is deleted.
        .baja = "(" + poner(kLineaDeDocumento, "OLD") + ") IS NOT 'cerrado'",
        .movimientos = {{"línea de un documento abierto", {"abierto"}, {"abierto"}, {"*"}, ""}},
    },
    anulable_con_su_reversa("zelto_cobros", "cobro"),
    {
        .tabla = "zelto_aplicaciones",
        .corto = "aplicacion",
        .falla = "registro_cambiado",
        .estado = kVigenteOAnulado,
        .estados = {"vigente", "anulado"},
        .alta = "1",
        .baja = "",
        .movimientos = {{"anulación", {"vigente"}, {"anulado"}, {"anulado"}, ""}},
    },
    {
        .tabla = "zelto_gastos",
        .corto = "gasto",
        .falla = "registro_cambiado",
        .estado = "{}.estado",
        .estados = {"pendiente", "pagado", "anulado"},
        .alta = "1",
        .baja = "",
        .movimientos =
            {
                {"edición",
                 {"pendiente", "pagado"},
                 {},
                 {"vence", "numero", "notas", "descripcion", "proyecto_id", "cliente_id"},
                 ""},
                {"pago",
                 {"pendiente", "pagado"},
                 {"pendiente", "pagado"},
                 {"pagado_c", "estado"},
                 kGastoPagado},
                {"anulación",
                 {"pendiente"},
                 {"anulado"},
                 {"estado", "motivo", "anulado", "asiento_anulacion_id", "pagado_c"},
                 kGastoAnulado},
            },
    },
    anulable_con_su_reversa("zelto_pagos", "pago"),
    {
        .tabla = "zelto_movimientos",
        .corto = "movimiento",
        .falla = "registro_cambiado",
        .estado = "CASE WHEN {}.anulado IS NOT NULL THEN 'anulado' WHEN {}.conciliado <> 0 THEN "
                  "'conciliado' ELSE 'vigente' END",
        .estados = {"vigente", "conciliado", "anulado"},
        .alta = "1",
        .baja = "",
        .movimientos =
            {
                {"conciliación",
                 {"vigente", "conciliado"},
                 {"vigente", "conciliado"},
                 {"conciliado"},
                 ""},
                {"anulación",
                 {"vigente"},
                 {"anulado"},
                 {"anulado", "asiento_anulacion_id"},
                 kReversaPropia},
                // An opening balance is reconciled from the start and goes with the reversal
                // of its entry.
                {"anulación de un saldo inicial",
                 {"conciliado"},
                 {"anulado"},
                 {"anulado", "asiento_anulacion_id"},
                 "OLD.origen = 'apertura' AND " + kReversaPropia},
            },
    },
    {
        .tabla = "zelto_lineas_banco",
        .corto = "linea_banco",
        .falla = "registro_cambiado",
        .estado = "{}.estado",
        .estados = {"pendiente", "conciliada", "ignorada"},
        .alta = "1",
        .baja = "",
        .movimientos =
            {
                {"conciliación",
                 {"pendiente"},
                 {"conciliada"},
                 {"estado", "movimiento_id"},
                 "NEW.movimiento_id IS NOT NULL"},
                {"ignorada", {"pendiente"}, {"ignorada"}, {"estado"}, ""},
                {"conciliación deshecha",
                 {"conciliada"},
                 {"pendiente"},
                 {"estado", "movimiento_id"},
                 "NEW.movimiento_id IS NULL"},
            },
    },
    {
        .tabla = "zelto_cuentas_banco",
        .corto = "cuenta_banco",
        .falla = "registro_cambiado",
        .estado = "'cuenta'",
        .estados = {"cuenta"},
        .alta = "1",
        .baja = "1",
        // The opening balance, its day, the currency and the ledger account are in the books.
        .movimientos = {{"edición",
                         {"cuenta"},
                         {},
                         {"nombre", "banco", "ultimos4", "alerta_minimo_c", "activa"},
                         ""}},
    },
    {
        .tabla = "zelto_cuentas_contables",
        .corto = "cuenta_contable",
        .falla = "registro_cambiado",
        .estado = "CASE WHEN EXISTS (SELECT 1 FROM zelto_asiento_lineas l JOIN zelto_asientos a ON "
                  "a.id = l.asiento_id WHERE l.cuenta_id = {}.id AND a.estado <> 'borrador') THEN "
                  "'usada' ELSE 'libre' END",
        .estados = {"libre", "usada"},
        .alta = "1",
        .baja = "1",
        // An account that posted lines use keeps its type: every report reads them by it.
        .movimientos =
            {
                {"cuenta libre", {"libre"}, {}, {"*"}, ""},
                {"cuenta usada", {"usada"}, {}, {"*", "-tipo"}, ""},
            },
    },
    {
        .tabla = "zelto_contadores",
        .corto = "contador",
        .falla = "registro_cambiado",
        .estado = "CASE WHEN {}.clave = 'asiento' THEN 'asiento' ELSE 'documento' END",
        .estados = {"asiento", "documento"},
        .alta = "1",
        .baja = "",
        .movimientos =
            {
                // A number below 1 is left to the counter's own check, which a batch's
                // guard trips on purpose to fail whole.
                {"avance",
                 {"asiento", "documento"},
                 {},
                 {"siguiente"},
                 "NEW.siguiente = OLD.siguiente + 1 OR NEW.siguiente < 1"},
                {"numeración",
                 {"documento"},
                 {},
                 {"prefijo", "siguiente"},
                 "NEW.siguiente >= OLD.siguiente"},
            },
    },
};

// Looks a cycle up by exact table name and throws when the list has none.
Ciclo& ciclo_de(std::vector<Ciclo>& tabla, std::string_view nombre) {
  for (Ciclo& c : tabla) {
    if (c.tabla == nombre) return c;
  }
  throw std::runtime_error("no hay ciclo para " + std::string(nombre));
}

// The table as it stands: a row is born only in its first state, with nothing of a later
// one (an amount applied or paid, a void, a reconciliation), so a later state is reached
// only by a move and its conditions; a ledger account a line uses and a funds account with
// movements are never deleted, so no REPLACE can write them anew; and a used account keeps
// its code, its place in the tree, its role and its system mark beside its type.
std::vector<Ciclo> con_altas_en_su_primer_estado(std::vector<Ciclo> t) {
  // Replaces a cycle's insert condition and sets the states a row may be born in.
  auto nacer = [&](std::string_view tabla, std::string alta,
                   std::vector<std::string_view> primeros) {
    Ciclo& c = ciclo_de(t, tabla);
    c.alta = std::move(alta);
    c.primeros = std::move(primeros);
  };
  // The entry's insert condition is kept as it was; only its first state is set.
  nacer("zelto_asientos", ciclo_de(t, "zelto_asientos").alta, {"borrador"});
  nacer("zelto_documentos",
        "NEW.estado = 'borrador' AND NEW.aplicado_c = 0 AND NEW.asiento_id IS NULL AND "
        "NEW.asiento_anulacion_id IS NULL AND NEW.emitido IS NULL AND NEW.anulado IS NULL AND "
        "NEW.recordatorio IS NULL",
        {"borrador"});
  nacer("zelto_documento_lineas", ciclo_de(t, "zelto_documento_lineas").alta, {"abierto"});
  for (std::string_view tabla : {"zelto_cobros", "zelto_pagos"}) {
    nacer(tabla, "NEW.anulado IS NULL AND NEW.asiento_anulacion_id IS NULL", {"vigente"});
  }
  nacer("zelto_aplicaciones", "NEW.anulado IS NULL", {"vigente"});
  nacer("zelto_gastos",
        "NEW.estado = 'pendiente' AND NEW.pagado_c = 0 AND NEW.anulado IS NULL AND "
        "NEW.asiento_anulacion_id IS NULL",
        {"pendiente"});
  nacer("zelto_movimientos",
        "NEW.conciliado = 0 AND NEW.anulado IS NULL AND NEW.asiento_anulacion_id IS NULL",
        {"vigente"});
  nacer("zelto_lineas_banco", "NEW.estado = 'pendiente' AND NEW.movimiento_id IS NULL",
        {"pendiente"});
  // A funds account may now be deleted only while no movement refers to it.
  ciclo_de(t, "zelto_cuentas_banco").baja =
      "NOT EXISTS (SELECT 1 FROM zelto_movimientos m WHERE m.cuenta_banco_id = OLD.id)";
  Ciclo& cuentas = ciclo_de(t, "zelto_cuentas_contables");
  cuentas.baja = "NOT EXISTS (SELECT 1 FROM zelto_asiento_lineas l WHERE l.cuenta_id = OLD.id)";
  for (Movimiento& m : cuentas.movimientos) {
    // A used account may change every column except its type, code, parent, role and system mark.
    if (m.nombre == "cuenta usada")
      m.columnas = {"*", "-tipo", "-codigo", "-padre_id", "-rol", "-sistema"};
  }
  return t;
}

// kCiclos9 is taken by value, so it keeps its own text. This definition must stay after kCiclos9,
// whose initialization it reads in the same translation unit.
const std::vector<Ciclo> kCiclos10 = con_altas_en_su_primer_estado(kCiclos9);

// Looks a move up by exact name and throws when the cycle has none.
Movimiento& movimiento_de(Ciclo& c, std::string_view nombre) {
  for (Movimiento& m : c.movimientos) {
    if (m.nombre == nombre) return m;
  }
  throw std::runtime_error("no hay movimiento " + std::string(nombre));
}

// The table as it stands: an invoice's or credit note's applied part and an expense's paid
// part are held to the sum of their live parts by the rules between records at the end of
// every batch, which read only what the batch moved; the guards no longer add them all up
// at every collection and payment. What each move holds of a single row stays.
std::vector<Ciclo> con_las_sumas_al_cierre(std::vector<Ciclo> t) {
  // Only the sum comparisons leave these conditions. What each move holds of its own row stays.
  Ciclo& documentos = ciclo_de(t, "zelto_documentos");
  movimiento_de(documentos, "emisión de una nota de crédito").condicion =
      "OLD.tipo = 'nota_credito' AND " + kEmitidaConAsiento;
  movimiento_de(documentos, "cobro de una factura").condicion =
      "OLD.tipo = 'factura' AND NEW.estado = CASE WHEN NEW.aplicado_c >= NEW.total_c THEN "
      "'pagada' ELSE 'emitida' END";
  movimiento_de(documentos, "crédito de una nota").condicion = "OLD.tipo = 'nota_credito'";
  movimiento_de(documentos, "anulación").condicion =
      "OLD.tipo IN ('factura', 'nota_credito') AND " + kReversaPropia;
  Ciclo& gastos = ciclo_de(t, "zelto_gastos");
  movimiento_de(gastos, "pago").condicion =
      "NEW.estado = CASE WHEN NEW.pagado_c >= NEW.total_c THEN 'pagado' ELSE 'pendiente' END";
  movimiento_de(gastos, "anulación").condicion = "NEW.pagado_c = 0 AND " + kReversaPropia;
  return t;
}

// The table as it stands, built from kCiclos10 in the same way, so it too must stay after the
// table it derives from.
const std::vector<Ciclo> kCiclos = con_las_sumas_al_cierre(kCiclos10);

// The totals are their triggers' own and carry their own bounds; the journal's lines
// have theirs since the previous guards.
bool fuera_de_dominios(std::string_view tabla) {
  // Tables left out of the value-domain guards.
  return tabla == "zelto_sumas_diarias" || tabla == "zelto_sumas_por_origen" ||
         tabla == "zelto_asiento_lineas" || tabla == "zelto_migraciones";
}

// The only columns ending in _c whose cents may be negative.
bool con_signo(std::string_view tabla, std::string_view columna) {
  return (tabla == "zelto_cuentas_banco" &&
          (columna == "saldo_inicial_c" || columna == "alerta_minimo_c")) ||
         (tabla == "zelto_lineas_banco" && columna == "monto_c");
}

// nula is true when the column has no NOT NULL. tipo is the declared type, in upper case.
struct Columna {
  std::string nombre;
  bool nula;
  std::string tipo;
};

// Lists a table's columns in cid order. It throws when the statement cannot be prepared, and also
// when no column comes back, which is how a missing table shows.
std::vector<Columna> columnas_de(sqlite3* db, std::string_view tabla) {
  std::vector<Columna> r;
  sqlite3_stmt* s = nullptr;
  // The declared type is upper-cased so "integer" and "INTEGER" classify the same.
  std::string sql = "SELECT name, \"notnull\", upper(type) FROM pragma_table_info(?1) ORDER BY cid";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sqlite3_errmsg(db));
  }
  sqlite3_bind_text(s, 1, tabla.data(), static_cast<int>(tabla.size()), SQLITE_TRANSIENT);
  while (sqlite3_step(s) == SQLITE_ROW) {
    r.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                 sqlite3_column_int(s, 1) == 0,
                 reinterpret_cast<const char*>(sqlite3_column_text(s, 2))});
  }
  sqlite3_finalize(s);
  if (r.empty()) throw std::runtime_error("no existe la tabla " + std::string(tabla));
  return r;
}

// The names of the books' tables, sorted, so the text the guards are written from comes out in a
// fixed order.
std::vector<std::string> tablas_de(sqlite3* db) {
  std::vector<std::string> r;
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'zelto_%' "
                     "ORDER BY name",
                     -1, &s, nullptr);
  while (sqlite3_step(s) == SQLITE_ROW) {
    r.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  }
  sqlite3_finalize(s);
  return r;
}

// Makes an SQL list of quoted states. For example, {"borrador", "enviada"} gives "('borrador',
// 'enviada')".
std::string lista(const std::vector<std::string_view>& estados) {
  std::string r = "(";
  for (std::size_t i = 0; i < estados.size(); ++i) {
    if (i) r += ", ";
    r += "'" + std::string(estados[i]) + "'";
  }
  return r + ")";
}

// A move may change a column when it names it, or when it has "*" and does not exclude the column
// with "-name". For example, with {"*", "-tipo"}, "nombre" may change and "tipo" may not.
bool cambia(const Movimiento& m, std::string_view columna) {
  bool todas = false, salvo = false, nombrada = false;
  for (std::string_view c : m.columnas) {
    if (c == "*") todas = true;
    if (c.starts_with('-') && c.substr(1) == columna) salvo = true;
    if (c == columna) nombrada = true;
  }
  return nombrada || (todas && !salvo);
}

// Builds the condition under which one update is this move. The old state is in the move's
// from-states. The new state is in its to-states, or equals the old one when it has none. Every
// column the move may not change is kept, and the move's own condition holds.
std::string condicion_de(const Ciclo& c, const Movimiento& m, const std::vector<Columna>& cols) {
  std::string r = "(" + poner(c.estado, "OLD") + ") IN " + lista(m.desde);
  if (m.hacia.empty()) {
    // IS rather than = keeps a NULL state equal to itself instead of making the test unknown.
    r += "\n    AND (" + poner(c.estado, "NEW") + ") IS (" + poner(c.estado, "OLD") + ")";
  } else {
    r += "\n    AND (" + poner(c.estado, "NEW") + ") IN " + lista(m.hacia);
  }
  std::string quietas;
  for (const Columna& col : cols) {
    if (cambia(m, col.nombre)) continue;
    quietas += quietas.empty() ? "\n    AND " : " AND ";
    quietas += "NEW." + col.nombre + " IS OLD." + col.nombre;
  }
  r += quietas;
  if (!m.condicion.empty()) r += "\n    AND (" + std::string(m.condicion) + ")";
  return r;
}

// The condition is when to refuse. The BEFORE trigger aborts the statement with falla as its
// message.
std::string disparador(std::string_view nombre, std::string_view cuando, std::string_view tabla,
                       std::string_view condicion, std::string_view falla) {
  return "CREATE TRIGGER " + std::string(nombre) + "\nBEFORE " + std::string(cuando) + " ON " +
         std::string(tabla) + "\nFOR EACH ROW\nWHEN " + std::string(condicion) +
         "\nBEGIN\n  SELECT RAISE(ABORT, '" + std::string(falla) + "');\nEND;\n\n";
}

// Builds the test a value passes. Cents are integers below 10^15, from 0 up, or above -10^15 when
// signed. Positives are integer or real from 1e-9 up to 10^15. Percentages run from 0 to 100.
// typeof keeps a text such as '5' out.
std::string valida(Dominio d, const std::string& x, bool nula) {
  std::string r;
  switch (d) {
    case Dominio::centavos:
    case Dominio::centavos_con_signo:
      r = "(typeof(" + x + ") = 'integer' AND " + x + " < 1000000000000000 AND " + x +
          (d == Dominio::centavos ? " >= 0)" : " > -1000000000000000)");
      break;
    case Dominio::positivo:
      r = "(typeof(" + x + ") IN ('integer', 'real') AND " + x + " >= 0.000000001 AND " + x +
          " < 1000000000000000)";
      break;
    case Dominio::porcentaje:
      r = "(typeof(" + x + ") IN ('integer', 'real') AND " + x + " >= 0 AND " + x + " <= 100)";
      break;
    case Dominio::moneda:
    case Dominio::moneda_o_nada:
      r = poner(kMonedaValida, x);
      break;
  }
  // A nullable column, and an optional currency, also accept NULL.
  if (nula || d == Dominio::moneda_o_nada) r = "(" + x + " IS NULL OR " + r + ")";
  return r;
}

// Both kinds of cents fail as an invalid amount; every other domain as an invalid value.
std::string_view falla_de(Dominio d) {
  return d == Dominio::centavos || d == Dominio::centavos_con_signo ? "monto_invalido"
                                                                    : "valor_invalido";
}

// For example, "zelto_gastos" becomes "gastos", and a name without the prefix stays whole.
std::string_view corto_de(std::string_view tabla) {
  return tabla.starts_with("zelto_") ? tabla.substr(6) : tabla;
}

// Books that already hold what the new guards refuse: each kind of fault a row of (what,
// how many), and only the kinds some row holds.
const std::vector<std::pair<std::string_view, std::string>> kInvariantes = {
    {"zelto_asientos: asientos mayorizados o revertidos sin una moneda de tres letras",
     "FROM zelto_asientos WHERE estado <> 'borrador' AND NOT (typeof(moneda) = 'text' AND "
     "length(moneda) = 3 AND moneda GLOB '[A-Z][A-Z][A-Z]')"},
    {"zelto_asientos: reversas que no nombran un asiento contado de su moneda o se nombran a sí "
     "mismas",
     "FROM zelto_asientos a WHERE a.revierte_id IS NOT NULL AND (a.revierte_id = a.id OR NOT "
     "EXISTS (SELECT 1 FROM zelto_asientos o WHERE o.id = a.revierte_id AND o.estado <> "
     "'borrador' AND o.moneda IS a.moneda))"},
    {"zelto_asientos: asientos revertidos por más de una reversa",
     "FROM (SELECT revierte_id FROM zelto_asientos WHERE revierte_id IS NOT NULL GROUP BY "
     "revierte_id HAVING count(*) > 1)"},
    {"zelto_documentos: facturas cuyo monto aplicado no es la suma de sus aplicaciones",
     "FROM zelto_documentos d WHERE d.tipo = 'factura' AND d.estado <> 'borrador' AND "
     "d.aplicado_c IS NOT " +
         libro::suma_viva(libro::kAplicacionesDeFactura, "d.id")},
    {"zelto_documentos: notas de crédito cuyo monto aplicado no es la suma de sus aplicaciones",
     "FROM zelto_documentos d WHERE d.tipo = 'nota_credito' AND d.estado <> 'borrador' AND "
     "d.aplicado_c IS NOT " +
         libro::suma_viva(libro::kAplicacionesDeNota, "d.id")},
    {"zelto_gastos: gastos cuyo monto pagado no es la suma de sus pagos",
     "FROM zelto_gastos g WHERE g.estado <> 'anulado' AND g.pagado_c IS NOT " +
         libro::suma_viva(libro::kPagosDeGasto, "g.id")},
};

}  // namespace

// Returns the cycles as they stand, not those of earlier versions.
const std::vector<Ciclo>& tabla_de_ciclos() { return kCiclos; }

std::vector<std::string> columnas(sqlite3* db, std::string_view tabla) {
  std::vector<std::string> r;
  for (const Columna& c : columnas_de(db, tabla)) r.push_back(c.nombre);
  return r;
}

// Gives each column a domain by its name. A _c suffix is tested first, so cents win over every
// later name test.
std::vector<ColumnaConDominio> columnas_con_dominio(sqlite3* db) {
  std::vector<ColumnaConDominio> r;
  for (const std::string& t : tablas_de(db)) {
    if (fuera_de_dominios(t)) continue;
    for (const Columna& c : columnas_de(db, t)) {
      std::optional<Dominio> d;
      if (c.nombre.ends_with("_c")) {
        d = con_signo(t, c.nombre) ? Dominio::centavos_con_signo : Dominio::centavos;
      } else if (c.nombre == "tipo_cambio" || c.nombre == "cantidad" ||
                 (t == "zelto_tipos_cambio" && c.nombre == "tasa")) {
        d = Dominio::positivo;
      } else if (c.nombre == "tasa" || c.nombre == "descuento_pct") {
        d = Dominio::porcentaje;
      } else if (c.nombre == "moneda" ||
                 (t == "zelto_tipos_cambio" && (c.nombre == "de" || c.nombre == "a"))) {
        // An entry's currency is held when it is posted; a draft may wait for one.
        d = t == "zelto_asientos" || c.nula ? Dominio::moneda_o_nada : Dominio::moneda;
      }
      if (d) r.push_back({t, c.nombre, *d});
    }
  }
  return r;
}

namespace {

// Declared ahead because ida_de_los_ciclos uses it before its definition.
std::string revision_de_los_ciclos(sqlite3* db);

// The three guards of a cycle (insert, update, delete), each as its name and its text.
std::vector<std::pair<std::string, std::string>> disparadores_del_ciclo(sqlite3* db,
                                                                        const Ciclo& c) {
  // Every column a move names, "-" stripped, must exist in the table. A misspelt or dropped one
  // throws while the text is written, instead of producing a guard that never matches.
  std::vector<std::pair<std::string, std::string>> r;
  const auto cols = columnas_de(db, c.tabla);
  for (const Movimiento& m : c.movimientos) {
    for (std::string_view col : m.columnas) {
      std::string_view n = col.starts_with('-') ? col.substr(1) : col;
      if (n == "*") continue;
      if (std::none_of(cols.begin(), cols.end(), [&](const Columna& x) { return x.nombre == n; }))
        throw std::runtime_error(std::string(c.tabla) + " no tiene la columna " + std::string(n));
    }
  }
  const std::string prefijo = "zelto_ciclo_" + std::string(c.corto);
  r.emplace_back(
      prefijo + "_alta",
      disparador(prefijo + "_alta", "INSERT", c.tabla, "NOT (" + std::string(c.alta) + ")",
                 c.tabla == "zelto_asientos" ? "asiento_descuadrado" : c.falla));
  std::string movs = "NOT (\n  -- nothing changes\n  (";
  std::string nada;
  // The no-change clause compares every column with IS, so an update that writes the same values,
  // NULLs included, always passes.
  for (const Columna& col : cols) {
    if (!nada.empty()) nada += " AND ";
    nada += "NEW." + col.nombre + " IS OLD." + col.nombre;
  }
  movs += nada + ")";
  for (const Movimiento& m : c.movimientos) {
    movs += "\n  -- " + std::string(m.nombre) + "\n  OR (" + condicion_de(c, m, cols) + ")";
  }
  movs += "\n)";
  r.emplace_back(prefijo + "_cambio",
                 disparador(prefijo + "_cambio", "UPDATE", c.tabla, movs, c.falla));
  r.emplace_back(
      prefijo + "_baja",
      disparador(prefijo + "_baja", "DELETE", c.tabla,
                 c.baja.empty() ? std::string("1") : "NOT (" + std::string(c.baja) + ")", c.falla));
  return r;
}

// Writes the forward text of version 9 from kCiclos9, against the columns the connection's tables
// have now.
std::string ida_de_los_ciclos(sqlite3* db) {
  std::string r =
      "-- The books' schema, version 9: every guarded record changes only as its life cycle\n"
      "-- allows. Each record has its states and, for each move the program makes between\n"
      "-- them, the columns that move may change; an update that is none of those moves, an\n"
      "-- insert or a delete its cycle does not allow, is refused, and so is every value\n"
      "-- outside its domain: amounts in whole cents below 10^15 (not negative where the\n"
      "-- program never writes one), exchange rates and quantities finite and above 0, tax\n"
      "-- rates from 0 to 100, currencies of three capital letters. A REPLACE is judged as\n"
      "-- the delete and the insert it stands for (the connection runs with recursive\n"
      "-- triggers), an upsert as its update. Rows already in the books stay as they are.\n"
      "-- Written by the tests' life-cycle table (base/pruebas/ciclos.cpp); a released\n"
      "-- migration never changes.\n\n";
  for (const Ciclo& c : kCiclos9) {
    r += "-- " + std::string(c.tabla) + "\n\n";
    for (const auto& d : disparadores_del_ciclo(db, c)) r += d.second;
  }
  r += "-- What every value must be.\n\n";
  // One insert guard and one UPDATE OF guard per table and kind of fault, each joining all its
  // columns with OR.
  const auto dominios = columnas_con_dominio(db);
  std::vector<std::string> tablas;
  for (const auto& d : dominios) {
    if (std::find(tablas.begin(), tablas.end(), d.tabla) == tablas.end()) tablas.push_back(d.tabla);
  }
  for (const std::string& t : tablas) {
    const auto cols = columnas_de(db, t);
    for (std::string_view falla : {"monto_invalido", "valor_invalido"}) {
      std::string alta, cambio, de;
      for (const auto& d : dominios) {
        if (d.tabla != t || falla_de(d.dominio) != falla) continue;
        // The column is always found, since the domains come from the same column lists.
        bool nula = std::find_if(cols.begin(), cols.end(), [&](const Columna& x) {
                      return x.nombre == d.columna;
                    })->nula;
        if (!alta.empty()) {
          alta += "\n  OR ";
          cambio += "\n  OR ";
          de += ", ";
        }
        alta += "NOT " + valida(d.dominio, "NEW." + d.columna, nula);
        // An update is judged only on the columns it changes, so a row that already held a bad
        // value can still change other columns.
        cambio += "(NEW." + d.columna + " IS NOT OLD." + d.columna + " AND NOT " +
                  valida(d.dominio, "NEW." + d.columna, nula) + ")";
        de += d.columna;
      }
      if (alta.empty()) continue;
      // For example, cents in zelto_gastos give "zelto_centavos_gastos", and then _v9_alta and
      // _v9_cambio.
      const std::string nombre = "zelto_" +
                                 std::string(falla == "monto_invalido" ? "centavos" : "valor") +
                                 "_" + std::string(corto_de(t));
      r += disparador(nombre + "_v9_alta", "INSERT", t, alta, falla);
      r += disparador(nombre + "_v9_cambio", "UPDATE OF " + de, t, cambio, falla);
    }
  }
  // What the books already held against these guards and those of version 6, counted by
  // kind: a restored copy may hold as much of each kind as its books kept, never more, so
  // a person's own copy restores and one whose rows were edited outside the program does
  // not.
  // An expense's paid part is held to the sum of its payments, read by expense.
  r += "CREATE INDEX zelto_pagos_gasto ON zelto_pagos (gasto_id, anulado);\n\n";
  r += "-- The rows kept as they were, by kind.\n\n"
       "CREATE TABLE zelto_filas_heredadas (\n  que   TEXT PRIMARY KEY,\n"
       "  filas INTEGER NOT NULL\n);\n\n";
  // Trailing newlines and semicolons are cut so the check's SELECT can follow an INSERT as its
  // source.
  std::string previa(esquema::kGuardasCompletasRevision);
  while (!previa.empty() && (previa.back() == '\n' || previa.back() == ';')) previa.pop_back();
  r += "INSERT INTO zelto_filas_heredadas (que, filas)\n" + previa + ";\n\n";
  std::string propia = revision_de_los_ciclos(db);
  while (!propia.empty() && (propia.back() == '\n' || propia.back() == ';')) propia.pop_back();
  r += "INSERT INTO zelto_filas_heredadas (que, filas)\n" + propia + ";\n";
  return r;
}

// The backward text drops the record table and the index, then each trigger the forward text
// creates. Their names are found by scanning for "CREATE TRIGGER " (15 characters) up to the end
// of the line, which disparador ends after the name.
std::string vuelta_de_los_ciclos(sqlite3* db) {
  std::string r =
      "-- Drops every guard of version 9 and the record of the rows kept as they were.\n"
      "DROP TABLE zelto_filas_heredadas;\nDROP INDEX zelto_pagos_gasto;\n";
  const std::string ida = ida_de_los_ciclos(db);
  std::size_t pos = 0;
  while ((pos = ida.find("CREATE TRIGGER ", pos)) != std::string::npos) {
    pos += 15;
    std::size_t fin = ida.find('\n', pos);
    r += "DROP TRIGGER " + ida.substr(pos, fin - pos) + ";\n";
  }
  return r;
}

// Counts, for each kind of fault, the rows that already hold it: the listed invariants, then one
// count per domain column, joined with UNION ALL. The outer filter keeps only counts above zero.
std::string revision_de_los_ciclos(sqlite3* db) {
  std::string r =
      "-- What the guards of version 9 find already broken in the books, read once the\n"
      "-- version is applied: one row per kind of fault with the count of rows that hold it,\n"
      "-- only for the kinds some row holds. Nothing here changes a row.\n"
      "SELECT que, filas FROM (\n";
  bool primera = true;
  // Only the first SELECT goes without UNION ALL.
  auto sumar = [&](const std::string& que, const std::string& desde) {
    if (!primera) r += "UNION ALL\n";
    primera = false;
    r += "SELECT '" + que + "' AS que, count(*) AS filas\n  " + desde + "\n";
  };
  for (const auto& [que, desde] : kInvariantes) sumar(std::string(que), std::string(desde));
  const auto dominios = columnas_con_dominio(db);
  for (const auto& d : dominios) {
    const auto cols = columnas_de(db, d.tabla);
    bool nula = std::find_if(cols.begin(), cols.end(), [&](const Columna& x) {
                  return x.nombre == d.columna;
                })->nula;
    // The domain test is applied to bare column names, since here it reads stored rows and not
    // NEW.
    sumar(d.tabla + ": " + d.columna + " fuera de lo que puede valer",
          "FROM " + d.tabla + " WHERE NOT " + valida(d.dominio, d.columna, nula));
  }
  r += ") WHERE filas > 0\n";
  return r;
}

// The names that make a flag or a stamp of a column; every other integer is a whole
// number and every other text a text.
bool es_bandera(std::string_view c) {
  for (std::string_view n : {"activa", "activo", "archivado", "conciliado", "deducible",
                             "iva_acreditable", "por_defecto", "sistema"}) {
    if (c == n) return true;
  }
  return false;
}

// Text columns with these names must hold a real day.
bool es_sello(std::string_view c) {
  for (std::string_view n : {"creado", "cambiado", "emitido", "anulado", "mayorizado",
                             "recordatorio", "velmar_conectado"}) {
    if (c == n) return true;
  }
  return false;
}

// The record of the migrations and of the rows kept, and the totals, are the native
// side's own; every other table holds what a page may write.
bool fuera_de_clases(std::string_view tabla) {
  return tabla == "zelto_sumas_diarias" || tabla == "zelto_sumas_por_origen" ||
         tabla == "zelto_migraciones" || tabla == "zelto_filas_heredadas";
}

// Builds the test for a value of the column's kind. A stamp is text from '0001' up whose first ten
// characters are the day date() reads from it, so a day past a month's end, which date() rolls
// forward, fails. IS makes a NULL from date() fail instead of leaving the test unknown.
std::string de_su_clase(Clase k, const std::string& x) {
  std::string r;
  switch (k) {
    case Clase::bandera:
      r = "(typeof(" + x + ") = 'integer' AND " + x + " IN (0, 1))";
      break;
    case Clase::entero:
      r = "typeof(" + x + ") = 'integer'";
      break;
    case Clase::texto:
      r = "typeof(" + x + ") = 'text'";
      break;
    case Clase::sello:
      // A day of a real year, with its time or without: what strftime and the page's
      // clock write.
      r = "(typeof(" + x + ") = 'text' AND " + x + " >= '0001' AND date(" + x + ") IS substr(" + x +
          ", 1, 10) AND julianday(" + x + ") IS NOT NULL)";
      break;
  }
  // A missing value is the column's NOT NULL to refuse, in its own words.
  return "(" + x + " IS NULL OR " + r + ")";
}

// These words label the kinds in the record of rows kept. The forward text inserts them and the
// backward text deletes them by the same label, so both must come from here.
std::string_view que_es(Clase k) {
  switch (k) {
    case Clase::bandera:
      return "que no es 0 ni 1";
    case Clase::entero:
      return "que no es un entero";
    case Clase::texto:
      return "que no es un texto";
    case Clase::sello:
      return "que no es una fecha real";
  }
  return "";
}

// The guards of the kinds of value, one insert and one update guard per table and kind of
// fault, each as its name and its text. An update is judged only on the columns it
// changes, so a row that older books kept can still move.
std::vector<std::pair<std::string, std::string>> disparadores_de_clases(sqlite3* db,
                                                                        std::uint32_t version) {
  // For each table, non-stamp columns share one pair of guards failing as valor_invalido, and
  // stamps share another failing as fecha_invalida. The version suffix keeps the names apart from
  // other versions' guards.
  std::vector<std::pair<std::string, std::string>> r;
  const auto clases = columnas_con_clase(db);
  std::vector<std::string> tablas;
  for (const auto& d : clases) {
    if (std::find(tablas.begin(), tablas.end(), d.tabla) == tablas.end()) tablas.push_back(d.tabla);
  }
  const std::string v = "_v" + std::to_string(version);
  for (const std::string& t : tablas) {
    for (bool sellos : {false, true}) {
      std::string alta, cambio, de;
      for (const auto& d : clases) {
        if (d.tabla != t || (d.clase == Clase::sello) != sellos) continue;
        const std::string bien = de_su_clase(d.clase, "NEW." + d.columna);
        if (!alta.empty()) {
          alta += "\n  OR ";
          cambio += "\n  OR ";
          de += ", ";
        }
        alta += "NOT " + bien;
        cambio += "(NEW." + d.columna + " IS NOT OLD." + d.columna + " AND NOT " + bien + ")";
        de += d.columna;
      }
      if (alta.empty()) continue;
      const std::string nombre =
          std::string(sellos ? "zelto_sello_" : "zelto_clase_") + std::string(corto_de(t)) + v;
      const std::string_view falla = sellos ? "fecha_invalida" : "valor_invalido";
      r.emplace_back(nombre + "_alta", disparador(nombre + "_alta", "INSERT", t, alta, falla));
      r.emplace_back(nombre + "_cambio",
                     disparador(nombre + "_cambio", "UPDATE OF " + de, t, cambio, falla));
    }
  }
  return r;
}

// The guards of the cycles that the table as it stands writes otherwise than migration 9
// did: each as its name, its text then and its text now.
struct Cambiado {
  // The trigger's name, which is the same in both texts.
  std::string nombre;
  std::string antes;
  std::string ahora;
};

// Pairs cycles by position, so previa must hold the same tables in the same order; at() throws if
// it is shorter. Each cycle's three guards are compared text by text.
std::vector<std::pair<std::string, std::vector<Cambiado>>> ciclos_cambiados(
    sqlite3* db, const std::vector<Ciclo>& previa, const std::vector<Ciclo>& propia) {
  std::vector<std::pair<std::string, std::vector<Cambiado>>> r;
  for (std::size_t i = 0; i < propia.size(); ++i) {
    const auto antes = disparadores_del_ciclo(db, previa.at(i));
    const auto ahora = disparadores_del_ciclo(db, propia[i]);
    std::vector<Cambiado> cambiados;
    for (std::size_t j = 0; j < ahora.size(); ++j) {
      if (antes.at(j).second != ahora[j].second)
        cambiados.push_back({ahora[j].first, antes[j].second, ahora[j].second});
    }
    if (!cambiados.empty()) r.emplace_back(std::string(propia[i].tabla), std::move(cambiados));
  }
  return r;
}

// For example, "SELECT 1;\n" becomes "SELECT 1".
std::string sin_punto_final(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ';')) s.pop_back();
  return s;
}

// One count per classed column, labelled by que_es, filtered to counts above zero.
std::string revision_de_las_altas(sqlite3* db, std::uint32_t version) {
  std::string r = "-- What the guards of version " + std::to_string(version) +
                  " find already broken in the books, read once the\n"
                  "-- version is applied: one row per kind of fault with the count of rows "
                  "that hold it,\n"
                  "-- only for the kinds some row holds. Nothing here changes a row.\n"
                  "SELECT que, filas FROM (\n";
  bool primera = true;
  for (const auto& d : columnas_con_clase(db)) {
    if (!primera) r += "UNION ALL\n";
    primera = false;
    r += "SELECT '" + d.tabla + ": " + d.columna + " " + std::string(que_es(d.clase)) +
         "' AS que, count(*) AS filas\n  FROM " + d.tabla + " WHERE NOT " +
         de_su_clase(d.clase, d.columna) + "\n";
  }
  r += ") WHERE filas > 0\n";
  return r;
}

// The triggers of `tabla` that the books hold after the first of `cambiados`, in their
// order, each as its name and its text: the engine fires a table's triggers newest first,
// so these are made anew after a remade guard to keep firing before it (a value of the
// wrong kind keeps its own word).
std::vector<std::pair<std::string, std::string>> posteriores(
    sqlite3* db, const std::string& tabla, const std::vector<Cambiado>& cambiados) {
  // Walks the table's triggers in rowid order. Once a changed guard has been met, every unchanged
  // trigger after it is returned. For example, with triggers t1, g (changed), t2, t3, it returns
  // t2 and t3.
  std::vector<std::pair<std::string, std::string>> r;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db,
                         "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name "
                         "= ?1 ORDER BY rowid",
                         -1, &s, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sqlite3_errmsg(db));
  }
  sqlite3_bind_text(s, 1, tabla.c_str(), -1, SQLITE_TRANSIENT);
  bool despues = false;
  while (sqlite3_step(s) == SQLITE_ROW) {
    const std::string nombre = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    const bool cambiado = std::any_of(cambiados.begin(), cambiados.end(),
                                      [&](const Cambiado& c) { return c.nombre == nombre; });
    if (cambiado) {
      despues = true;
      continue;
    }
    if (despues) r.emplace_back(nombre, reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
  }
  sqlite3_finalize(s);
  return r;
}

// The guards that the table `propia` writes otherwise than `previa`, each dropped and made
// as it is now (`ahora`) or as it was; with `en_su_orden`, followed by the table's guards
// made after them, made anew as they were.
std::string rehechas(sqlite3* db, const std::vector<Ciclo>& previa,
                     const std::vector<Ciclo>& propia, bool ahora, bool en_su_orden) {
  // Each changed guard is dropped and created again with its new text, or its old text for the way
  // back. A recreated trigger counts as newest, which is why en_su_orden also remakes the later
  // ones.
  std::string r;
  for (const auto& [tabla, cambiados] : ciclos_cambiados(db, previa, propia)) {
    if (ahora) r += "-- " + tabla + "\n\n";
    for (const Cambiado& c : cambiados)
      r += "DROP TRIGGER " + c.nombre + ";\n\n" + (ahora ? c.ahora : c.antes);
    if (!en_su_orden) continue;
    if (ahora)
      r += "-- The guards that fired before it, made anew as they were so they still do.\n\n";
    for (const auto& [nombre, texto] : posteriores(db, tabla, cambiados))
      r += "DROP TRIGGER " + nombre + ";\n\n" + texto + ";\n\n";
  }
  return r;
}

std::string ida_de_las_altas(sqlite3* db, std::uint32_t version) {
  const std::string v = std::to_string(version);
  std::string r =
      "-- The books' schema, version " + v +
      ": a guarded record is born only in its first state (a\n"
      "-- document a draft, an expense pending, a collection, payment or application live, a\n"
      "-- movement unreconciled, a statement line pending), with nothing of a later one, so a\n"
      "-- later state is reached only by the moves of its life cycle. A ledger account a line\n"
      "-- uses and a funds account with movements are never deleted, so no REPLACE writes them\n"
      "-- anew, and a used account keeps its code, parent, role and system mark. Every column\n"
      "-- holds its own kind: flags 0 or 1, stamps real days, texts text, whole numbers\n"
      "-- integers. Rows already in the books stay as they are, counted by kind.\n"
      "-- Written by the tests' life-cycle table (base/pruebas/ciclos.cpp); a released\n"
      "-- migration never changes.\n\n";
  // Only the cycle guards that differ between version 9 and version 10 are remade, and the other
  // guards' order is left alone.
  r += rehechas(db, kCiclos9, kCiclos10, true, false);
  r += "-- What kind of value every column holds.\n\n";
  for (const auto& d : disparadores_de_clases(db, version)) r += d.second;
  r += "-- The rows kept as they were, by kind.\n\n";
  // The check's own text fills the record of rows kept as they were.
  r += "INSERT INTO zelto_filas_heredadas (que, filas)\n" +
       sin_punto_final(revision_de_las_altas(db, version)) + ";\n";
  return r;
}

// The backward text removes the kinds this version recorded, by the same labels, drops its class
// guards, and puts back the version-9 text of the guards it remade.
std::string vuelta_de_las_altas(sqlite3* db, std::uint32_t version) {
  std::string r = "-- Drops the guards of version " + std::to_string(version) +
                  ", puts back those of version 9 it remade and\n"
                  "-- forgets the rows it kept.\n";
  std::string ques;
  for (const auto& d : columnas_con_clase(db)) {
    ques += (ques.empty() ? "" : ",\n  ") + std::string("'") + d.tabla + ": " + d.columna + " " +
            std::string(que_es(d.clase)) + "'";
  }
  r += "DELETE FROM zelto_filas_heredadas WHERE que IN (\n  " + ques + ");\n";
  for (const auto& d : disparadores_de_clases(db, version)) r += "DROP TRIGGER " + d.first + ";\n";
  r += "\n";
  return r + rehechas(db, kCiclos9, kCiclos10, false, false);
}

// Unlike the altas version, this one also remakes the later guards so they keep firing before the
// remade ones.
std::string ida_de_las_sumas(sqlite3* db, std::uint32_t version) {
  std::string r =
      "-- The books' schema, version " + std::to_string(version) +
      ": an invoice's or credit note's applied part and an\n"
      "-- expense's paid part are held to the sum of their live applications and payments by\n"
      "-- the rules between records at the end of every batch, over what the batch moved, so\n"
      "-- the guards of those records no longer add them all up at every collection or\n"
      "-- payment; each move still holds what it holds of the row itself.\n"
      "-- Written by the tests' life-cycle table (base/pruebas/ciclos.cpp); a released\n"
      "-- migration never changes.\n\n";
  return r + rehechas(db, kCiclos10, kCiclos, true, true);
}

std::string vuelta_de_las_sumas(sqlite3* db, std::uint32_t version) {
  // Names the version before as the one restored.
  std::string r = "-- Puts back the guards of version " + std::to_string(version - 1) +
                  " that version " + std::to_string(version) + " remade, in their order.\n";
  return r + rehechas(db, kCiclos10, kCiclos, false, true);
}

}  // namespace

// Classes every column except cents, whose domain guards cover them. Only declared INTEGER or TEXT
// columns get a class; any other declared type gets none.
std::vector<ColumnaConClase> columnas_con_clase(sqlite3* db) {
  std::vector<ColumnaConClase> r;
  for (const std::string& t : tablas_de(db)) {
    if (fuera_de_clases(t)) continue;
    for (const Columna& c : columnas_de(db, t)) {
      if (c.nombre.ends_with("_c")) continue;
      if (c.tipo == "INTEGER") {
        r.push_back({t, c.nombre, es_bandera(c.nombre) ? Clase::bandera : Clase::entero});
      } else if (c.tipo == "TEXT") {
        r.push_back({t, c.nombre, es_sello(c.nombre) ? Clase::sello : Clase::texto});
      }
    }
  }
  return r;
}

// The version is not used: the text is fixed to version 9. Returns the forward, backward and check
// texts.
libro::Textos escribir_ciclos_de_vida(sqlite3* db, std::uint32_t) {
  return {ida_de_los_ciclos(db), vuelta_de_los_ciclos(db), revision_de_los_ciclos(db)};
}

// The same three texts for the version that adds births in the first state and value kinds.
libro::Textos escribir_altas_y_valores(sqlite3* db, std::uint32_t version) {
  return {ida_de_las_altas(db, version), vuelta_de_las_altas(db, version),
          revision_de_las_altas(db, version)};
}

libro::Textos escribir_sumas_al_cierre(sqlite3* db, std::uint32_t version) {
  // Taking a check away finds nothing already broken.
  return {ida_de_las_sumas(db, version), vuelta_de_las_sumas(db, version), ""};
}

}  // namespace zelto::ciclos
