// The rules between records, the texts of their checks and the migrations written from
// them.
#include "base/reglas/entre_registros.h"

#include "base/sentencia.h"
#include "sqlite3.h"

namespace zelto::reglas {

namespace {

// A posted entry the builders wrote with the record `x` (its origin names the record, or
// what the record stands for) and, when the record is voided, that entry's posted mirror;
// a live one names no mirror.
std::string con_su_asiento(std::string_view x, std::string_view origen_id,
                           std::string_view anulado) {
  const std::string r(x);
  return "NOT (EXISTS (SELECT 1 FROM zelto_asientos a WHERE a.id = " + r +
         ".asiento_id AND a.estado IN ('mayorizado', 'revertido') AND a.origen_id IN (" +
         std::string(origen_id) + ")) AND CASE WHEN " + std::string(anulado) +
         " THEN EXISTS (SELECT 1 FROM zelto_asientos m WHERE m.id = " + r +
         ".asiento_anulacion_id AND m.revierte_id = " + r +
         ".asiento_id AND m.estado = 'mayorizado') ELSE " + r +
         ".asiento_anulacion_id IS NULL END)";
}

const std::string kAplicadoNota = libro::suma_viva(libro::kAplicacionesDeNota, "d.id", "a");
const std::string kAplicadoCobro = libro::suma_viva(libro::kAplicacionesDeCobro, "c.id", "a");

// The number a document's counter gave it, read after the counter's prefix.
const std::string kNumeroDelContador =
    "EXISTS (SELECT 1 FROM zelto_contadores c WHERE c.clave = d.tipo AND substr(d.numero, 1, "
    "length(c.prefijo)) = c.prefijo AND substr(d.numero, length(c.prefijo) + 1) <> '' AND "
    "substr(d.numero, length(c.prefijo) + 1) NOT GLOB '*[^0-9]*' AND CAST(substr(d.numero, "
    "length(c.prefijo) + 1) AS INTEGER) >= c.siguiente)";

// A record's one live movement, of its amount in its direction and account, while
// `vigente` holds; none live once it is voided.
std::string movimiento_de(std::string_view x, std::string_view origen, std::string_view tipo,
                          std::string_view vigente) {
  const std::string r(x);
  const std::string suyo = "FROM zelto_movimientos m WHERE m.origen = '" + std::string(origen) +
                           "' AND m.origen_id = " + r + ".id AND m.anulado IS NULL";
  return "(SELECT count(*) " + suyo + ") IS NOT (" + std::string(vigente) +
         ") OR EXISTS (SELECT 1 " + suyo + " AND (m.monto_c IS NOT " + r +
         ".monto_c OR m.tipo IS NOT '" + std::string(tipo) + "' OR m.cuenta_banco_id IS NOT " + r +
         ".cuenta_banco_id))";
}

// What a movement's rules read of it when it changes: its origin, amount, direction,
// account and void.
const std::vector<std::string_view> kDeSuOrigen = {"origen", "monto_c", "tipo", "cuenta_banco_id",
                                                   "anulado"};
// The further movements of a statement line reconciled with several, beyond the one its
// movimiento_id names.
constexpr std::string_view kGrupoDeLaLinea =
    "SELECT k.movimiento_id FROM zelto_lineas_banco_movimientos k WHERE k.linea_id = l.id";

// A reconciled line's movements, read together: how many there are against how many it
// names, what they add up to, and whether any is voided, unmarked, of another account or
// of the other direction.
const std::string kMovimientosDeLaLinea =
    "(SELECT count(*) IS NOT 1 + (SELECT count(*) FROM zelto_lineas_banco_movimientos k WHERE "
    "k.linea_id = l.id) OR coalesce(sum(m.monto_c), 0) IS NOT abs(l.monto_c) OR "
    "coalesce(max(m.anulado IS NOT NULL OR m.conciliado IS NOT 1 OR m.cuenta_banco_id IS NOT "
    "l.cuenta_banco_id OR m.tipo IS NOT CASE WHEN l.monto_c > 0 THEN 'ingreso' ELSE 'egreso' "
    "END), 0) FROM zelto_movimientos m WHERE m.id = l.movimiento_id OR m.id IN (" +
    std::string(kGrupoDeLaLinea) + "))";
const std::vector<std::string_view> kPata = {"origen",     "origen_id", "traslado_id",
                                             "tipo",       "monto_c",   "cuenta_banco_id",
                                             "asiento_id", "anulado",   "asiento_anulacion_id"};

// A cent's amount `centavos` is `valor` rounded to the cent, whichever way a half went: the
// page rounds the exact decimal value, the engine multiplies in binary.
std::string al_centavo(std::string_view centavos, std::string_view valor) {
  return "abs((" + std::string(centavos) + ") - (" + std::string(valor) + ")) <= 0.500001 + abs(" +
         std::string(valor) + ") * 1e-15";
}

// What the lines of `x`'s entry on the accounts of the roles `roles` add up to, debits
// less credits (`al_debe`) or credits less debits.
std::string en_el_asiento(std::string_view x, bool al_debe, std::string_view roles) {
  return std::string("(SELECT coalesce(sum(") +
         (al_debe ? "al.debe_c - al.haber_c" : "al.haber_c - al.debe_c") +
         "), 0) FROM zelto_asiento_lineas al WHERE al.asiento_id = " + std::string(x) +
         ".asiento_id AND al.cuenta_id IN (SELECT k.id FROM zelto_cuentas_contables k WHERE "
         "k.rol IN (" +
         std::string(roles) + ")))";
}

const std::vector<Regla> kReglas = {
    {
        .codigo = "aplicado_descuadrado",
        .que = "zelto_documentos: facturas cuyo monto aplicado no es la suma de sus aplicaciones "
               "vigentes o cuyo estado no lo sigue",
        .tabla = "zelto_documentos",
        .alias = "d",
        .donde = "d.tipo = 'factura' AND d.estado <> 'borrador'",
        .suma = Suma{.total = "aplicado_c",
                     .cuidadas = {"tipo", "estado"},
                     .partes = libro::kAplicacionesDeFactura,
                     .alias = "a"},
        .condicion = "(d.estado IN ('emitida', 'pagada') AND d.estado IS NOT CASE WHEN d.total_c "
                     "> 0 AND d.aplicado_c >= d.total_c THEN 'pagada' ELSE 'emitida' END)",
        .anclas = {{"zelto_documentos", "id", "d.id IN ({})"},
                   {"zelto_aplicaciones", "documento_id", "d.id IN ({})"}},
    },
    {
        .codigo = "aplicado_descuadrado",
        .que = "zelto_documentos: notas de crédito cuyo monto aplicado no es la suma de las "
               "aplicaciones vigentes que hicieron",
        .tabla = "zelto_documentos",
        .alias = "d",
        .condicion = "d.tipo = 'nota_credito' AND d.estado <> 'borrador' AND d.aplicado_c IS NOT " +
                     kAplicadoNota,
        .anclas = {{"zelto_documentos", "id", "d.id IN ({})"},
                   {"zelto_aplicaciones", "origen_id", "d.id IN ({})"}},
    },
    {
        .codigo = "cobro_descuadrado",
        .que = "zelto_cobros: cobros cuyas aplicaciones vigentes no suman su monto, o anulados "
               "con aplicaciones vigentes",
        .tabla = "zelto_cobros",
        .alias = "c",
        .condicion =
            kAplicadoCobro + " IS NOT CASE WHEN c.anulado IS NULL THEN c.monto_c ELSE 0 END",
        .anclas = {{"zelto_cobros", "id", "c.id IN ({})"},
                   {"zelto_aplicaciones", "origen_id", "c.id IN ({})"}},
    },
    {
        .codigo = "aplicacion_sin_origen",
        .que = "zelto_aplicaciones: aplicaciones vigentes sin su cobro o nota de crédito vigente, "
               "o sobre una factura que no está emitida, del mismo cliente",
        .tabla = "zelto_aplicaciones",
        .alias = "p",
        .condicion =
            "p.anulado IS NULL AND NOT (EXISTS (SELECT 1 FROM zelto_documentos f WHERE f.id = "
            "p.documento_id AND f.tipo = 'factura' AND f.estado <> 'borrador' AND f.cliente_id = "
            "p.cliente_id) AND CASE p.origen WHEN 'cobro' THEN EXISTS (SELECT 1 FROM zelto_cobros "
            "c WHERE c.id = p.origen_id AND c.anulado IS NULL AND c.cliente_id = p.cliente_id) "
            "WHEN 'nota_credito' THEN EXISTS (SELECT 1 FROM zelto_documentos n WHERE n.id = "
            "p.origen_id AND n.tipo = 'nota_credito' AND n.estado = 'emitida' AND n.cliente_id = "
            "p.cliente_id) ELSE 0 END)",
        // An invoice's applied part moves at every collection and is nothing this reads, so
        // its applications are read again only when its kind, state or client change; so
        // are a credit note's (voided, it no longer backs what it applied) and a
        // collection's.
        .anclas = {{"zelto_aplicaciones", "id", "p.id IN ({})"},
                   {"zelto_cobros",
                    "id",
                    "p.origen = 'cobro' AND p.origen_id IN ({})",
                    {"anulado", "cliente_id"}},
                   {"zelto_documentos",
                    "id",
                    "p.origen = 'nota_credito' AND p.origen_id IN ({})",
                    {"tipo", "estado", "cliente_id"}},
                   {"zelto_documentos",
                    "id",
                    "p.documento_id IN ({})",
                    {"tipo", "estado", "cliente_id"}}},
    },
    {
        .codigo = "pagado_descuadrado",
        .que = "zelto_gastos: gastos cuyo monto pagado no es la suma de sus pagos vigentes o cuyo "
               "estado no lo sigue",
        .tabla = "zelto_gastos",
        .alias = "g",
        .suma =
            Suma{.total = "pagado_c", .cuidadas = {}, .partes = libro::kPagosDeGasto, .alias = "p"},
        .condicion = "(g.estado <> 'anulado' AND g.estado IS NOT CASE WHEN g.pagado_c >= "
                     "g.total_c THEN 'pagado' ELSE 'pendiente' END)",
        .anclas = {{"zelto_gastos", "id", "g.id IN ({})"},
                   {"zelto_pagos", "gasto_id", "g.id IN ({})"}},
    },
    {
        .codigo = "asiento_ajeno",
        .que = "zelto_documentos: facturas y notas de crédito emitidas, pagadas o anuladas sin "
               "el asiento mayorizado que las nombra, o anuladas sin su reversa",
        .tabla = "zelto_documentos",
        .alias = "d",
        .condicion = "d.tipo IN ('factura', 'nota_credito') AND d.estado <> 'borrador' AND " +
                     con_su_asiento("d", "d.id", "d.estado = 'anulada'"),
        .anclas = {{"zelto_documentos", "id", "d.id IN ({})"}},
    },
    {
        .codigo = "asiento_ajeno",
        .que = "zelto_cobros: cobros sin el asiento mayorizado que los nombra, o anulados sin su "
               "reversa",
        .tabla = "zelto_cobros",
        .alias = "c",
        .condicion = con_su_asiento("c", "c.id", "c.anulado IS NOT NULL"),
        .anclas = {{"zelto_cobros", "id", "c.id IN ({})"}},
    },
    {
        .codigo = "asiento_ajeno",
        .que = "zelto_pagos: pagos sin el asiento mayorizado que los nombra, o anulados sin su "
               "reversa",
        .tabla = "zelto_pagos",
        .alias = "p",
        .condicion = con_su_asiento("p", "p.id", "p.anulado IS NOT NULL"),
        .anclas = {{"zelto_pagos", "id", "p.id IN ({})"}},
    },
    {
        .codigo = "asiento_ajeno",
        .que = "zelto_gastos: gastos sin el asiento mayorizado que los nombra, o anulados sin su "
               "reversa",
        .tabla = "zelto_gastos",
        .alias = "g",
        .condicion = con_su_asiento("g", "g.id", "g.estado = 'anulado'"),
        .anclas = {{"zelto_gastos", "id", "g.id IN ({})"}},
    },
    {
        // A movement's entry names the movement, or what wrote it: a collection, a payment,
        // a transfer (both legs share its entry) or the funds account it opens.
        .codigo = "asiento_ajeno",
        .que = "zelto_movimientos: movimientos sin el asiento mayorizado que los nombra, o "
               "anulados sin su reversa",
        .tabla = "zelto_movimientos",
        .alias = "m",
        .condicion = con_su_asiento("m", "m.id, m.origen_id", "m.anulado IS NOT NULL"),
        .anclas = {{"zelto_movimientos", "id", "m.id IN ({})"}},
    },
    {
        .codigo = "cuenta_de_fondos_repetida",
        .que = "zelto_cuentas_banco: cuentas de fondos que comparten su subcuenta contable",
        .tabla = "zelto_cuentas_banco",
        .alias = "b",
        .condicion = "EXISTS (SELECT 1 FROM zelto_cuentas_banco o WHERE o.cuenta_contable_id = "
                     "b.cuenta_contable_id AND o.id <> b.id)",
        .anclas = {{"zelto_cuentas_banco", "id", "b.id IN ({})"}},
    },
    {
        .codigo = "totales_descuadrados",
        .que = "zelto_documentos: facturas y notas de crédito emitidas cuyos totales no son lo "
               "que suman sus líneas",
        .tabla = "zelto_documentos",
        .alias = "d",
        .condicion = "d.tipo IN ('factura', 'nota_credito') AND d.estado <> 'borrador' AND "
                     "(d.subtotal_c, d.descuento_c, d.impuesto_c, d.total_c) IS NOT (SELECT "
                     "coalesce(sum(l.subtotal_c), 0), coalesce(sum(l.descuento_c), 0), "
                     "coalesce(sum(l.impuesto_c), 0), coalesce(sum(l.total_c), 0) FROM "
                     "zelto_documento_lineas l WHERE l.documento_id = d.id)",
        .anclas = {{"zelto_documentos", "id", "d.id IN ({})"},
                   {"zelto_documento_lineas", "documento_id", "d.id IN ({})"}},
    },
    {
        // The counter only goes up (its guard): a number is checked when its record is
        // written, and the journal's counter against the greatest entry number.
        .codigo = "contador_atrasado",
        .que = "zelto_contadores: contadores que no son un entero, o el de asientos no mayor "
               "que el número de cada asiento",
        .tabla = "zelto_contadores",
        .alias = "c",
        .condicion = "typeof(c.siguiente) <> 'integer' OR (c.clave = 'asiento' AND c.siguiente <= "
                     "(SELECT coalesce(max(numero), 0) FROM zelto_asientos))",
        .anclas = {{"zelto_contadores", "clave", "c.clave IN ({})"}},
        .clave = "clave",
    },
    {
        .codigo = "contador_atrasado",
        .que = "zelto_asientos: asientos cuyo número no es un entero que su contador ya dio",
        .tabla = "zelto_asientos",
        .alias = "e",
        .condicion = "typeof(e.numero) <> 'integer' OR e.numero >= (SELECT siguiente FROM "
                     "zelto_contadores WHERE clave = 'asiento')",
        .anclas = {{"zelto_asientos", "id", "e.id IN ({})"}},
    },
    {
        .codigo = "contador_atrasado",
        .que = "zelto_documentos: documentos con un número que su contador todavía no dio",
        .tabla = "zelto_documentos",
        .alias = "d",
        .condicion = "d.numero IS NOT NULL AND " + kNumeroDelContador,
        .anclas = {{"zelto_documentos", "id", "d.id IN ({})"}},
    },
    {
        // The entry a live record names is undone only with the record's own void, which
        // names the mirror. The record is found through the entry's origin, which names it
        // (the rule of each record's entry holds that), or names what a movement belongs to.
        .codigo = "reversa_ajena",
        .que = "zelto_asientos: asientos revertidos de un registro que sigue vigente",
        .tabla = "zelto_asientos",
        .alias = "e",
        .donde = "e.estado = 'revertido'",
        .condicion =
            "(EXISTS (SELECT 1 FROM zelto_documentos d WHERE d.id = e.origen_id AND d.asiento_id = "
            "e.id AND d.estado IN ('emitida', 'pagada')) OR EXISTS (SELECT 1 FROM zelto_cobros c "
            "WHERE c.id = e.origen_id AND c.asiento_id = e.id AND c.anulado IS NULL) OR EXISTS "
            "(SELECT 1 FROM zelto_pagos p WHERE p.id = e.origen_id AND p.asiento_id = e.id AND "
            "p.anulado IS NULL) OR EXISTS (SELECT 1 FROM zelto_gastos g WHERE g.id = e.origen_id "
            "AND g.asiento_id = e.id AND g.estado <> 'anulado') OR EXISTS (SELECT 1 FROM "
            "zelto_movimientos m WHERE m.id = e.origen_id AND m.asiento_id = e.id AND m.anulado IS "
            "NULL) OR EXISTS (SELECT 1 FROM zelto_movimientos m WHERE m.origen IN ('cobro', "
            "'pago', 'traslado', 'apertura') AND m.origen_id = e.origen_id AND m.asiento_id = e.id "
            "AND m.anulado IS NULL))",
        .anclas = {{"zelto_asientos", "id", "e.id IN ({})", {"estado"}},
                   {"zelto_documentos",
                    "id",
                    "e.id IN (SELECT d.asiento_id FROM zelto_documentos d WHERE d.id IN ({}))",
                    {"asiento_id", "estado"}},
                   {"zelto_cobros",
                    "id",
                    "e.id IN (SELECT c.asiento_id FROM zelto_cobros c WHERE c.id IN ({}))",
                    {"asiento_id", "anulado"}},
                   {"zelto_pagos",
                    "id",
                    "e.id IN (SELECT p.asiento_id FROM zelto_pagos p WHERE p.id IN ({}))",
                    {"asiento_id", "anulado"}},
                   {"zelto_gastos",
                    "id",
                    "e.id IN (SELECT g.asiento_id FROM zelto_gastos g WHERE g.id IN ({}))",
                    {"asiento_id", "estado"}},
                   {"zelto_movimientos",
                    "id",
                    "e.id IN (SELECT m.asiento_id FROM zelto_movimientos m WHERE m.id IN ({}))",
                    {"asiento_id", "anulado"}}},
        .desde = kAtaduras,
    },
    {
        .codigo = "movimiento_descuadrado",
        .que = "zelto_cobros: cobros sin exactamente un movimiento vigente de su monto, hacia su "
               "cuenta, o anulados con él vigente",
        .tabla = "zelto_cobros",
        .alias = "c",
        .condicion = movimiento_de("c", "cobro", "ingreso", "c.anulado IS NULL"),
        .anclas = {{"zelto_cobros", "id", "c.id IN ({})"},
                   {"zelto_movimientos", "origen_id", "c.id IN ({})", kDeSuOrigen}},
        .desde = kAtaduras,
    },
    {
        .codigo = "movimiento_descuadrado",
        .que = "zelto_pagos: pagos sin exactamente un movimiento vigente de su monto, desde su "
               "cuenta, o anulados con él vigente",
        .tabla = "zelto_pagos",
        .alias = "p",
        .condicion = movimiento_de("p", "pago", "egreso", "p.anulado IS NULL"),
        .anclas = {{"zelto_pagos", "id", "p.id IN ({})"},
                   {"zelto_movimientos", "origen_id", "p.id IN ({})", kDeSuOrigen}},
        .desde = kAtaduras,
    },
    {
        // An opening amount is one movement of the account, written with it and never
        // again; a card's is money owed, the other way round.
        .codigo = "movimiento_descuadrado",
        .que = "zelto_cuentas_banco: cuentas de fondos sin exactamente un movimiento de su saldo "
               "inicial, o con uno que no es el suyo",
        .tabla = "zelto_cuentas_banco",
        .alias = "b",
        .condicion =
            "(SELECT count(*) FROM zelto_movimientos m WHERE m.origen = 'apertura' AND m.origen_id "
            "= b.id) IS NOT (b.saldo_inicial_c <> 0) OR EXISTS (SELECT 1 FROM zelto_movimientos m "
            "WHERE m.origen = 'apertura' AND m.origen_id = b.id AND (m.cuenta_banco_id IS NOT b.id "
            "OR m.monto_c IS NOT abs(b.saldo_inicial_c) OR m.tipo IS NOT CASE WHEN (CASE WHEN "
            "b.tipo = 'tarjeta' THEN -b.saldo_inicial_c ELSE b.saldo_inicial_c END) > 0 THEN "
            "'ingreso' ELSE 'egreso' END))",
        .anclas = {{"zelto_cuentas_banco", "id", "b.id IN ({})", {"saldo_inicial_c", "tipo"}},
                   {"zelto_movimientos", "origen_id", "b.id IN ({})", kDeSuOrigen}},
        .desde = kAtaduras,
    },
    {
        // What a movement says it comes from is there: the collection, the payment or the
        // funds account it opens.
        .codigo = "movimiento_descuadrado",
        .que = "zelto_movimientos: movimientos de un cobro, un pago o un saldo inicial que no "
               "existe",
        .tabla = "zelto_movimientos",
        .alias = "m",
        .condicion = "CASE m.origen WHEN 'cobro' THEN NOT EXISTS (SELECT 1 FROM zelto_cobros c "
                     "WHERE c.id = m.origen_id) WHEN 'pago' THEN NOT EXISTS (SELECT 1 FROM "
                     "zelto_pagos p WHERE p.id = m.origen_id) WHEN 'apertura' THEN NOT EXISTS "
                     "(SELECT 1 FROM zelto_cuentas_banco b WHERE b.id = m.origen_id) ELSE 0 END",
        .anclas = {{"zelto_movimientos", "id", "m.id IN ({})", {"origen", "origen_id"}}},
        .desde = kAtaduras,
    },
    {
        // A line and its movements are reconciled together and undone together: a page
        // can mark neither side alone, nor tie a line to movements of another account,
        // voided, of the other direction or that do not add up to it.
        .codigo = "conciliacion_descuadrada",
        .que = "zelto_lineas_banco: líneas conciliadas cuyos movimientos no son vigentes, "
               "conciliados, de su cuenta y dirección o no suman su monto, o líneas sin "
               "conciliar que nombran movimientos",
        .tabla = "zelto_lineas_banco",
        .alias = "l",
        .condicion = "CASE WHEN l.estado = 'conciliada' THEN " + kMovimientosDeLaLinea +
                     " ELSE l.movimiento_id IS NOT NULL OR EXISTS (" +
                     std::string(kGrupoDeLaLinea) + ") END",
        .anclas = {{"zelto_lineas_banco", "id", "l.id IN ({})"},
                   {"zelto_lineas_banco_movimientos", "linea_id", "l.id IN ({})"},
                   {"zelto_movimientos",
                    "id",
                    "l.movimiento_id IN ({}) OR l.id IN (SELECT k.linea_id FROM "
                    "zelto_lineas_banco_movimientos k WHERE k.movimiento_id IN ({}))",
                    {"cuenta_banco_id", "tipo", "monto_c", "conciliado", "anulado"}}},
        .desde = kConciliacionEnGrupo,
    },
    {
        // An opening amount is marked from its birth and no line names it.
        .codigo = "conciliacion_descuadrada",
        .que = "zelto_movimientos: movimientos conciliados sin una línea conciliada que los "
               "nombre, o nombrados por más de una",
        .tabla = "zelto_movimientos",
        .alias = "m",
        .condicion = "CASE (SELECT count(*) FROM zelto_lineas_banco l WHERE l.movimiento_id = "
                     "m.id AND l.estado = 'conciliada') + (SELECT count(*) FROM "
                     "zelto_lineas_banco_movimientos k WHERE k.movimiento_id = m.id) WHEN 0 "
                     "THEN m.conciliado IS NOT 0 AND m.origen IS NOT 'apertura' WHEN 1 THEN 0 "
                     "ELSE 1 END",
        .anclas = {{"zelto_movimientos", "id", "m.id IN ({})", {"conciliado", "origen"}},
                   {"zelto_lineas_banco", "movimiento_id", "m.id IN ({})", {"estado"}},
                   {"zelto_lineas_banco_movimientos", "movimiento_id", "m.id IN ({})"}},
        .desde = kConciliacionEnGrupo,
    },
    {
        // A line of a statement is money that moved: none is of 0. Its anchor is the one
        // the rule above reads the lines by, so both go over the same values.
        .codigo = "conciliacion_descuadrada",
        .que = "zelto_lineas_banco: líneas de estado de cuenta en cero",
        .tabla = "zelto_lineas_banco",
        .alias = "l",
        .condicion = "l.monto_c = 0",
        .anclas = {{"zelto_lineas_banco", "id", "l.id IN ({})"}},
        .desde = kAtaduras,
    },
    {
        // Each line is its base less its discount plus the tax at its rate, each rounded to
        // the cent; and the entry's receivable is the document's total (a credit note's,
        // what it lowers the receivable by and what stays the client's credit).
        .codigo = "importes_descuadrados",
        .que = "zelto_documentos: facturas y notas de crédito emitidas con un renglón que no es "
               "su base menos su descuento más el impuesto de su tasa, o cuyo asiento no lleva "
               "su total",
        .tabla = "zelto_documentos",
        .alias = "d",
        .donde = "d.tipo IN ('factura', 'nota_credito') AND d.estado <> 'borrador'",
        .condicion =
            "EXISTS (SELECT 1 FROM zelto_documento_lineas l WHERE l.documento_id = d.id AND NOT "
            "(l.total_c = l.subtotal_c + l.impuesto_c AND " +
            al_centavo("l.subtotal_c + l.descuento_c", "l.cantidad * l.precio_c") + " AND " +
            al_centavo("l.descuento_c",
                       "(l.subtotal_c + l.descuento_c) * l.descuento_pct / 100.0") +
            " AND " + al_centavo("l.impuesto_c", "l.subtotal_c * l.tasa / 100.0") +
            ")) OR CASE d.tipo WHEN 'factura' THEN " + en_el_asiento("d", true, "'cxc'") +
            " ELSE " + en_el_asiento("d", false, "'cxc', 'anticipos'") + " END IS NOT d.total_c",
        .anclas = {{"zelto_documentos",
                    "id",
                    "d.id IN ({})",
                    {"tipo", "estado", "total_c", "asiento_id"}},
                   {"zelto_documento_lineas", "documento_id", "d.id IN ({})"}},
        .desde = kAtaduras,
    },
    {
        .codigo = "importes_descuadrados",
        .que = "zelto_gastos: gastos cuyo total no es su base más su impuesto, o cuyo asiento no "
               "lleva su total por pagar",
        .tabla = "zelto_gastos",
        .alias = "g",
        .condicion = "g.total_c IS NOT g.subtotal_c + g.impuesto_c OR " +
                     en_el_asiento("g", false, "'cxp'") + " IS NOT g.total_c",
        .anclas = {{"zelto_gastos",
                    "id",
                    "g.id IN ({})",
                    {"subtotal_c", "impuesto_c", "total_c", "asiento_id"}}},
        .desde = kAtaduras,
    },
    {
        // A collection or a credit note settles an invoice in the invoice's own currency.
        .codigo = "aplicacion_en_otra_moneda",
        .que = "zelto_aplicaciones: aplicaciones vigentes de un cobro o una nota de crédito en "
               "otra moneda que su factura",
        .tabla = "zelto_aplicaciones",
        .alias = "p",
        .donde = "p.anulado IS NULL",
        .condicion = "CASE p.origen WHEN 'cobro' THEN (SELECT c.moneda FROM zelto_cobros c WHERE "
                     "c.id = p.origen_id) WHEN 'nota_credito' THEN (SELECT n.moneda FROM "
                     "zelto_documentos n WHERE n.id = p.origen_id) END IS NOT (SELECT f.moneda "
                     "FROM zelto_documentos f WHERE f.id = p.documento_id)",
        .anclas = {{"zelto_aplicaciones",
                    "id",
                    "p.id IN ({})",
                    {"documento_id", "origen", "origen_id", "anulado"}},
                   {"zelto_cobros", "id", "p.origen = 'cobro' AND p.origen_id IN ({})", {"moneda"}},
                   {"zelto_documentos",
                    "id",
                    "p.origen = 'nota_credito' AND p.origen_id IN ({})",
                    {"moneda"}},
                   {"zelto_documentos", "id", "p.documento_id IN ({})", {"moneda"}}},
        .desde = kAtaduras,
    },
    {
        // A transfer is two legs of one entry: the same amount out of one account and into
        // another, both live or both voided by the same reversal.
        .codigo = "traslado_partido",
        .que = "zelto_movimientos: traslados que no son dos patas del mismo monto y asiento, una "
               "que sale y otra que entra, vigentes o anuladas juntas",
        .tabla = "zelto_movimientos",
        .alias = "m",
        .donde = "(m.origen = 'traslado' OR m.traslado_id IS NOT NULL)",
        .condicion =
            "m.origen IS NOT 'traslado' OR m.traslado_id IS NOT m.origen_id OR (SELECT count(*) "
            "FROM zelto_movimientos o WHERE o.origen = 'traslado' AND o.origen_id = m.origen_id) "
            "IS NOT 2 OR NOT EXISTS (SELECT 1 FROM zelto_movimientos o WHERE o.origen = "
            "'traslado' AND o.origen_id = m.origen_id AND o.id <> m.id AND o.traslado_id IS "
            "m.traslado_id AND o.tipo <> m.tipo AND o.monto_c = m.monto_c AND o.cuenta_banco_id "
            "<> m.cuenta_banco_id AND o.asiento_id IS m.asiento_id AND (o.anulado IS NULL) = "
            "(m.anulado IS NULL) AND o.asiento_anulacion_id IS m.asiento_anulacion_id)",
        .anclas = {{"zelto_movimientos", "id", "m.id IN ({})", kPata},
                   {"zelto_movimientos", "origen_id",
                    "m.origen = 'traslado' AND m.origen_id IN ({})", kPata}},
        .desde = kAtaduras,
    },
    {
        // A quote is invoiced exactly while an invoice made from it is in the books.
        .codigo = "cotizacion_descuadrada",
        .que = "zelto_documentos: cotizaciones facturadas sin la factura hecha de ellas, o con "
               "ella y en otro estado",
        .tabla = "zelto_documentos",
        .alias = "q",
        .donde = "q.tipo = 'cotizacion'",
        .condicion = "(q.estado = 'facturada') IS NOT EXISTS (SELECT 1 FROM zelto_documentos f "
                     "WHERE f.referencia_id = q.id AND f.tipo = 'factura')",
        .anclas =
            {{"zelto_documentos", "id", "q.id IN ({})", {"tipo", "estado"}},
             {"zelto_documentos", "referencia_id", "q.id IN ({})", {"tipo", "referencia_id"}}},
        .desde = kAtaduras,
    },
    {
        // A number is its counter's prefix of the time and one of the numbers the counter
        // gave under it, zero-padded to its width: no blank, no other case, no other digits,
        // no other kind's prefix.
        .codigo = "numero_ajeno",
        .que = "zelto_documentos: documentos con un número que su contador no escribió",
        .tabla = "zelto_documentos",
        .alias = "d",
        .donde = "d.numero IS NOT NULL",
        .condicion =
            "NOT EXISTS (SELECT 1 FROM zelto_numeraciones n JOIN zelto_contadores c ON c.clave = "
            "n.clave WHERE n.clave = d.tipo AND substr(d.numero, 1, length(n.prefijo)) = "
            "n.prefijo AND CAST(substr(d.numero, length(n.prefijo) + 1) AS INTEGER) BETWEEN "
            "n.desde AND coalesce(n.hasta, c.siguiente - 1) AND d.numero = n.prefijo || "
            "printf('%0*d', c.ancho, CAST(substr(d.numero, length(n.prefijo) + 1) AS INTEGER)))",
        .anclas = {{"zelto_documentos", "id", "d.id IN ({})", {"tipo", "numero"}}},
        .desde = kAtaduras,
    },
    {
        // The chart is a tree of codes: a child has its parent's kind and its code begins
        // with the parent's and a point, and only the top accounts have no parent. So a
        // parent with used accounts below keeps its kind, its code and its place, as the
        // used ones keep theirs. (What follows the point is the builder's to number; older
        // charts hold segments that are no number.)
        .codigo = "cuenta_usada_cambiada",
        .que = "zelto_cuentas_contables: cuentas que no son de la clase de su madre, o cuyo "
               "código no empieza por el de su madre y un punto",
        .tabla = "zelto_cuentas_contables",
        .alias = "k",
        .condicion =
            "CASE WHEN k.padre_id IS NULL THEN k.codigo GLOB '*.*' ELSE NOT EXISTS (SELECT 1 FROM "
            "zelto_cuentas_contables p WHERE p.id = k.padre_id AND p.tipo = k.tipo AND "
            "substr(k.codigo, 1, length(p.codigo) + 1) = p.codigo || '.') END",
        .anclas =
            {{"zelto_cuentas_contables", "id", "k.id IN ({})", {"tipo", "codigo", "padre_id"}},
             {"zelto_cuentas_contables",
              "id",
              "k.padre_id IN ({})",
              {"tipo", "codigo", "padre_id"}}},
        .desde = kAtaduras,
    },
    {
        // Cash and bank accounts are read by their ledger subtype (the cash flow, the
        // forecast): a funds account's sub-account keeps the one its kind gives.
        .codigo = "cuenta_usada_cambiada",
        .que = "zelto_cuentas_banco: cuentas de fondos cuya subcuenta contable no es del subtipo "
               "de su clase",
        .tabla = "zelto_cuentas_banco",
        .alias = "b",
        .condicion = "(SELECT k.subtipo FROM zelto_cuentas_contables k WHERE k.id = "
                     "b.cuenta_contable_id) IS NOT CASE b.tipo WHEN 'efectivo' THEN 'cash' WHEN "
                     "'tarjeta' THEN 'credit_card' ELSE 'bank' END",
        .anclas = {{"zelto_cuentas_banco", "id", "b.id IN ({})", {"tipo", "cuenta_contable_id"}},
                   {"zelto_cuentas_contables", "id", "b.cuenta_contable_id IN ({})", {"subtipo"}}},
        .desde = kAtaduras,
    },
};

// What each migration that brought rules gives the schema for their checks, beside the
// count of what older books already break.
struct Tanda {
  std::uint32_t version;
  // The up text's opening comment, and the way back's.
  std::string_view explicacion;
  std::string_view explicacion_vuelta;
  // Statements run before the count, and those that undo them, in the order they run.
  std::vector<std::string_view> ida;
  std::vector<std::string_view> vuelta;
  // Whether it also counts the rows whose key is not a text.
  bool claves = false;
};

// The prefixes each document counter has given numbers under, each with the first number
// it gave and, once another prefix or a jump of the next number took over, the last: a
// number is then judged by the prefix of its time. Only the counters' trigger writes it.
constexpr std::string_view kNumeraciones =
    "CREATE TABLE zelto_numeraciones (\n"
    "  clave   TEXT NOT NULL,\n"
    "  prefijo TEXT NOT NULL,\n"
    "  desde   INTEGER NOT NULL,\n"
    "  hasta   INTEGER,\n"
    "  PRIMARY KEY (clave, prefijo, desde)\n"
    ");";
constexpr std::string_view kNumeracionesCambio =
    "CREATE TRIGGER zelto_numeraciones_cambio\n"
    "AFTER UPDATE OF prefijo, siguiente ON zelto_contadores\n"
    "FOR EACH ROW\n"
    "WHEN NEW.clave <> 'asiento' AND (NEW.prefijo IS NOT OLD.prefijo OR NEW.siguiente > "
    "OLD.siguiente + 1)\n"
    "BEGIN\n"
    "  UPDATE zelto_numeraciones SET hasta = OLD.siguiente - 1 WHERE clave = NEW.clave AND hasta "
    "IS NULL;\n"
    "  DELETE FROM zelto_numeraciones WHERE clave = NEW.clave AND hasta < desde;\n"
    "  INSERT OR IGNORE INTO zelto_numeraciones (clave, prefijo, desde) VALUES (NEW.clave, "
    "NEW.prefijo, NEW.siguiente);\n"
    "END;";

const std::vector<Tanda> kTandas = {
    {
        .version = kReglasEntreRegistros,
        .explicacion =
            "-- The books' schema, version 11: the rules that tie one record to another\n"
            "-- (an invoice's applied part and its applications, an expense's paid part and "
            "its\n-- payments, a record and the entry written with it, a document's totals "
            "and its\n-- lines, a counter and the numbers it gave) are checked at the end of "
            "every batch\n-- over the rows it touched, by the indexes below. What the books "
            "already break is\n-- kept, and counted by rule into the record of rows kept as "
            "they were. Written by\n-- the rules table (base/reglas.cpp); a released migration "
            "never changes.\n",
        .explicacion_vuelta = "-- Drops the indexes of version 11 and its rows of the record of "
                              "rows kept as they were.\n",
        .ida = {"CREATE INDEX zelto_cuentas_banco_cuenta ON zelto_cuentas_banco "
                "(cuenta_contable_id);",
                "CREATE INDEX zelto_aplicaciones_vivas ON zelto_aplicaciones (documento_id, "
                "anulado, monto_c);"},
        .vuelta = {"DROP INDEX zelto_cuentas_banco_cuenta;",
                   "DROP INDEX zelto_aplicaciones_vivas;"},
    },
    {
        .version = kConciliacionEnGrupo,
        // The line's movimiento_id keeps naming its first movement, as books and copies of
        // lines reconciled with one have it; the table names the others. A movement is in
        // one group at most, and a row lives only while its line is reconciled.
        .explicacion =
            "-- The books' schema: a statement line may be reconciled with several movements\n"
            "-- (one deposit that paid two invoices). Its movimiento_id names the first, as a\n"
            "-- line reconciled with one movement always had it; zelto_lineas_banco_movimientos\n"
            "-- names each of the others while the line stays reconciled. The rules between\n"
            "-- records hold a reconciled line to every movement it names, and every marked\n"
            "-- movement to exactly one line, at the end of every batch over the rows it "
            "touched,\n"
            "-- by the indexes below; the lines' one holds only the lines that name a "
            "movement:\n"
            "-- most name none, and with them counted the engine's statistics would make it "
            "look\n"
            "-- worthless. What the books already break is kept, and counted by rule into the\n"
            "-- record of rows kept as they were. Written by the rules table (base/reglas.cpp); "
            "a\n"
            "-- released migration never changes.\n",
        .explicacion_vuelta = "-- Drops the indexes and tables of this migration and its rows of "
                              "the record of rows kept as they were.\n",
        .ida = {"CREATE TABLE zelto_lineas_banco_movimientos (\n"
                "  movimiento_id TEXT PRIMARY KEY NOT NULL REFERENCES zelto_movimientos(id),\n"
                "  linea_id      TEXT NOT NULL REFERENCES zelto_lineas_banco(id)\n"
                ");",
                "CREATE INDEX zelto_lineas_banco_movimientos_linea ON "
                "zelto_lineas_banco_movimientos (linea_id);",
                "CREATE INDEX zelto_lineas_banco_movimiento ON zelto_lineas_banco (movimiento_id) "
                "WHERE movimiento_id IS NOT NULL;"},
        .vuelta = {"DROP INDEX zelto_lineas_banco_movimiento;",
                   "DROP TABLE zelto_lineas_banco_movimientos;"},
    },
    {
        .version = kAtaduras,
        .explicacion =
            "-- The books' schema: every tie between records is declared and checked at the\n"
            "-- end of every batch over the rows it touched: every key is a text, a record's\n"
            "-- entry is reversed only by its own void, a collection, a payment and an opening\n"
            "-- amount have their one movement, no statement line is of 0, an issued document's\n"
            "-- lines and entry and an expense's entry carry their totals, an application is in\n"
            "-- its invoice's currency, a transfer's legs stand or fall together, a quote follows\n"
            "-- its invoice, a number is one its counter wrote, and the chart keeps its tree.\n"
            "-- Each prefix a counter gives numbers under is kept with the numbers it gave, by\n"
            "-- the counters' own trigger. What the books already break is kept, and counted by\n"
            "-- rule into the record of rows kept as they were. Written by the rule book\n"
            "-- (base/reglas/entre_registros.cpp); a released migration never changes.\n",
        .explicacion_vuelta = "-- Drops what this migration made and its rows of the record of "
                              "rows kept as they were.\n",
        .ida = {kNumeraciones,
                "INSERT INTO zelto_numeraciones (clave, prefijo, desde) SELECT clave, prefijo, 1 "
                "FROM zelto_contadores WHERE clave <> 'asiento';",
                kNumeracionesCambio,
                "CREATE INDEX zelto_documentos_referencia ON zelto_documentos (referencia_id) "
                "WHERE referencia_id IS NOT NULL;",
                "CREATE INDEX zelto_cuentas_contables_padre ON zelto_cuentas_contables "
                "(padre_id);"},
        .vuelta = {"DROP INDEX zelto_cuentas_contables_padre;",
                   "DROP INDEX zelto_documentos_referencia;",
                   "DROP TRIGGER zelto_numeraciones_cambio;", "DROP TABLE zelto_numeraciones;"},
        .claves = true,
    },
};

}  // namespace

std::vector<std::pair<std::string, std::string>> claves_de_texto(sqlite3* db) {
  std::vector<std::pair<std::string, std::string>> r;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db,
                         "SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                         "WHERE m.type = 'table' AND m.name LIKE 'zelto_%' AND "
                         "m.name <> 'zelto_filas_heredadas' AND p.pk = 1 AND "
                         "upper(p.type) = 'TEXT' AND (SELECT count(*) FROM "
                         "pragma_table_info(m.name) q WHERE q.pk > 0) = 1 ORDER BY m.name",
                         -1, &s, nullptr) != SQLITE_OK) {
    return r;
  }
  while (sqlite3_step(s) == SQLITE_ROW) {
    r.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                   reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
  }
  sqlite3_finalize(s);
  return r;
}

std::string que_de_la_clave(std::string_view tabla) {
  return std::string(tabla) + ": filas cuya clave no es un texto";
}

namespace {

const Tanda* tanda_de(std::uint32_t version) {
  for (const Tanda& t : kTandas) {
    if (t.version == version) return &t;
  }
  return nullptr;
}

constexpr std::string_view kLista = "SELECT value FROM json_each(?1)";

std::string desde_la_tabla(const Regla& r) {
  return std::string(r.tabla) + " " + std::string(r.alias);
}

std::string clave_de_la_regla(const Regla& r) {
  return std::string(r.alias) + "." + std::string(r.clave);
}

// The rule's condition with its sum's comparison written as `suma` gives it.
std::string con_la_suma(const Regla& r, const std::string& suma) {
  std::vector<std::string> partes;
  if (r.suma) partes.push_back(suma);
  if (!r.condicion.empty()) partes.push_back(r.condicion);
  std::string cuerpo;
  for (const std::string& p : partes) cuerpo += (cuerpo.empty() ? "" : " OR ") + p;
  if (r.donde.empty()) return cuerpo;
  return r.donde + " AND (" + cuerpo + ")";
}

std::string revision_de(sqlite3* db, std::uint32_t version) {
  // Only the first names its version: the later ones go without, so that a migration can
  // be given another number without its texts changing.
  const std::string de_la_version =
      version == kReglasEntreRegistros ? " of version " + std::to_string(version) : "";
  std::string r = "-- What the rules between records" + de_la_version +
                  " find already broken in the\n-- books: one row per rule some row breaks, "
                  "with the count of those rows. Nothing here\n-- changes a row.\n"
                  "SELECT que, filas FROM (\n";
  bool primera = true;
  const Tanda* tanda = tanda_de(version);
  if (tanda && tanda->claves) {
    for (const auto& [tabla, columna] : claves_de_texto(db)) {
      if (!primera) r += "UNION ALL\n";
      primera = false;
      r += "SELECT " + literal(que_de_la_clave(tabla)) + " AS que, (SELECT count(*) FROM " + tabla +
           " WHERE typeof(" + columna + ") IS NOT 'text') AS filas\n";
    }
  }
  for (const Regla& g : kReglas) {
    if (g.desde != version) continue;
    if (!primera) r += "UNION ALL\n";
    primera = false;
    r += "SELECT " + literal(g.que) + " AS que, (" + consulta_completa(g) + ") AS filas\n";
  }
  r += ") WHERE filas > 0\n";
  return r;
}

}  // namespace

const std::vector<Regla>& tabla_de_reglas() { return kReglas; }

std::string comparacion_de_suma(const Regla& r) {
  if (!r.suma) return "";
  return std::string(r.alias) + "." + std::string(r.suma->total) + " IS NOT " +
         libro::suma_viva(r.suma->partes, clave_de_la_regla(r), r.suma->alias);
}

std::string condicion_completa(const Regla& r) { return con_la_suma(r, comparacion_de_suma(r)); }

std::string consulta_completa(const Regla& r) {
  return "SELECT count(*) FROM " + desde_la_tabla(r) + " WHERE " + condicion_completa(r);
}

std::string consulta_de_lote(const Regla& r, const Ancla& a, Cuantos valores, Cuantos enteras) {
  std::string condicion;
  if (r.suma && enteras != Cuantos::ninguno) {
    condicion = con_la_suma(
        r, "(" + clave_de_la_regla(r) +
               (enteras == Cuantos::uno ? std::string(" = ?2")
                                        : std::string(" IN (SELECT value FROM json_each(?2))")) +
               " AND " + comparacion_de_suma(r) + ")");
  } else if (!r.condicion.empty()) {
    condicion = r.donde.empty() ? r.condicion : r.donde + " AND (" + r.condicion + ")";
  } else {
    return "";
  }
  return "SELECT " + clave_de_la_regla(r) + " FROM " + desde_la_tabla(r) + " WHERE (" +
         libro::poner(a.filtro, valores == Cuantos::uno ? "?1" : kLista) + ") AND (" + condicion +
         ")";
}

std::string consulta_por_clave(const Regla& r) {
  return "SELECT " + clave_de_la_regla(r) + " FROM " + desde_la_tabla(r) + " WHERE " +
         clave_de_la_regla(r) + " IN (" + std::string(kLista) + ") AND (" + condicion_completa(r) +
         ")";
}

libro::Textos escribir(sqlite3* db, std::uint32_t version) {
  const Tanda* tanda = tanda_de(version);
  libro::Textos t;
  t.revision = revision_de(db, version);
  t.ida = tanda ? std::string(tanda->explicacion) : std::string();
  t.ida += "\n";
  if (tanda && !tanda->ida.empty()) {
    for (std::string_view s : tanda->ida) t.ida += std::string(s) + "\n";
    t.ida += "\n";
  }
  // The revision's opening comment stays out of the statement.
  std::string cuenta = t.revision.substr(t.revision.find("SELECT que"));
  while (!cuenta.empty() && cuenta.back() == '\n') cuenta.pop_back();
  t.ida += "INSERT INTO zelto_filas_heredadas (que, filas)\n" + cuenta + ";\n";
  t.vuelta = tanda ? std::string(tanda->explicacion_vuelta) : std::string();
  if (tanda) {
    for (std::string_view s : tanda->vuelta) t.vuelta += std::string(s) + "\n";
  }
  t.vuelta += "DELETE FROM zelto_filas_heredadas WHERE que IN (";
  bool primera = true;
  if (tanda && tanda->claves) {
    for (const auto& [tabla, columna] : claves_de_texto(db)) {
      if (!primera) t.vuelta += ", ";
      primera = false;
      t.vuelta += literal(que_de_la_clave(tabla));
    }
  }
  for (const Regla& g : kReglas) {
    if (g.desde != version) continue;
    if (!primera) t.vuelta += ", ";
    primera = false;
    t.vuelta += literal(g.que);
  }
  t.vuelta += ");\n";
  return t;
}

}  // namespace zelto::reglas
