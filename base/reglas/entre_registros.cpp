// The rules between records, the texts of their checks and the migrations written from
// them.
#include "base/reglas/entre_registros.h"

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
};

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
};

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
  return r.donde + " AND " + (partes.size() > 1 ? "(" + cuerpo + ")" : cuerpo);
}

std::string revision_de(std::uint32_t version) {
  std::string r = "-- What the rules between records of version " + std::to_string(version) +
                  " find already broken in the\n-- books: one row per rule some row breaks, "
                  "with the count of those rows. Nothing here\n-- changes a row.\n"
                  "SELECT que, filas FROM (\n";
  bool primera = true;
  for (const Regla& g : kReglas) {
    if (g.desde != version) continue;
    if (!primera) r += "UNION ALL\n";
    primera = false;
    r += "SELECT " + libro::literal(g.que) + " AS que, (" + consulta_completa(g) + ") AS filas\n";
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

std::string consulta_de_lote(const Regla& r, const Ancla& a) {
  const std::string condicion =
      con_la_suma(r, "(" + clave_de_la_regla(r) + " IN (SELECT value FROM json_each(?2)) AND " +
                         comparacion_de_suma(r) + ")");
  return "SELECT " + clave_de_la_regla(r) + " FROM " + desde_la_tabla(r) + " WHERE (" +
         libro::poner(a.filtro, kLista) + ") AND (" + condicion + ")";
}

std::string consulta_por_clave(const Regla& r) {
  return "SELECT " + clave_de_la_regla(r) + " FROM " + desde_la_tabla(r) + " WHERE " +
         clave_de_la_regla(r) + " IN (" + std::string(kLista) + ") AND (" + condicion_completa(r) +
         ")";
}

libro::Textos escribir(sqlite3*, std::uint32_t version) {
  const Tanda* tanda = tanda_de(version);
  libro::Textos t;
  t.revision = revision_de(version);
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
  for (const Regla& g : kReglas) {
    if (g.desde != version) continue;
    if (!primera) t.vuelta += ", ";
    primera = false;
    t.vuelta += libro::literal(g.que);
  }
  t.vuelta += ");\n";
  return t;
}

}  // namespace zelto::reglas
