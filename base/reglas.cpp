// The rules between records, their check over a batch's touched rows and the migration
// written from them.
#include "base/reglas.h"

#include <algorithm>

#include "base/sentencia.h"
#include "sqlite3.h"
#include "src/comun/json.h"
#include "tocadas.h"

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

const std::string kAplicadoFactura =
    "(SELECT coalesce(sum(a.monto_c), 0) FROM zelto_aplicaciones a WHERE a.documento_id = d.id "
    "AND a.anulado IS NULL)";
const std::string kAplicadoNota =
    "(SELECT coalesce(sum(a.monto_c), 0) FROM zelto_aplicaciones a WHERE a.origen = "
    "'nota_credito' AND a.origen_id = d.id AND a.anulado IS NULL)";
const std::string kAplicadoCobro =
    "(SELECT coalesce(sum(a.monto_c), 0) FROM zelto_aplicaciones a WHERE a.origen = 'cobro' AND "
    "a.origen_id = c.id AND a.anulado IS NULL)";
const std::string kPagadoGasto =
    "(SELECT coalesce(sum(p.monto_c), 0) FROM zelto_pagos p WHERE p.gasto_id = g.id AND "
    "p.anulado IS NULL)";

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
        .condicion = "d.tipo = 'factura' AND d.estado <> 'borrador' AND (d.aplicado_c IS NOT " +
                     kAplicadoFactura +
                     " OR (d.estado IN ('emitida', 'pagada') AND d.estado IS NOT CASE WHEN "
                     "d.total_c > 0 AND d.aplicado_c >= d.total_c THEN 'pagada' ELSE 'emitida' "
                     "END))",
        .anclas = {{"zelto_documentos", "id", "d.id IN ({})"},
                   {"zelto_aplicaciones", "documento_id", "d.id IN ({})"}},
        .suma = Suma{.total = "aplicado_c",
                     .cuidadas = {"tipo", "estado"},
                     .partes = "zelto_aplicaciones",
                     .grupo = "documento_id",
                     .monto = "monto_c",
                     .anulado = "anulado",
                     .expresion = "d.aplicado_c IS NOT " + kAplicadoFactura},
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
        .condicion = "g.pagado_c IS NOT " + kPagadoGasto +
                     " OR (g.estado <> 'anulado' AND g.estado IS NOT CASE WHEN g.pagado_c >= "
                     "g.total_c THEN 'pagado' ELSE 'pendiente' END)",
        .anclas = {{"zelto_gastos", "id", "g.id IN ({})"},
                   {"zelto_pagos", "gasto_id", "g.id IN ({})"}},
        .suma = Suma{.total = "pagado_c",
                     .cuidadas = {},
                     .partes = "zelto_pagos",
                     .grupo = "gasto_id",
                     .monto = "monto_c",
                     .anulado = "anulado",
                     .expresion = "g.pagado_c IS NOT " + kPagadoGasto},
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
        .desde = kVersionDeLaConciliacionEnGrupo,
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
        .desde = kVersionDeLaConciliacionEnGrupo,
    },
};

std::string poner(std::string_view plantilla, std::string_view valor) {
  std::string r;
  for (std::size_t i = 0; i < plantilla.size(); ++i) {
    if (plantilla[i] == '{' && i + 1 < plantilla.size() && plantilla[i + 1] == '}') {
      r += valor;
      ++i;
    } else {
      r += plantilla[i];
    }
  }
  return r;
}

constexpr std::string_view kLista = "SELECT value FROM json_each(?1)";

std::string consulta_por_clave(const Regla& r) {
  return "SELECT " + std::string(r.alias) + "." + std::string(r.clave) + " FROM " +
         std::string(r.tabla) + " " + std::string(r.alias) + " WHERE " + std::string(r.alias) +
         "." + std::string(r.clave) + " IN (" + std::string(kLista) + ") AND (" + r.condicion + ")";
}

std::string lista_json(const std::set<std::string>& valores) {
  Json lista = Json::array();
  for (const std::string& v : valores) lista.push_back(v);
  return lista.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string literal(std::string_view t) {
  std::string r = "'";
  for (char c : t) {
    r += c;
    if (c == '\'') r += '\'';
  }
  return r + "'";
}

// What tells one anchor's values from another's: anchors alike share them.
std::string clave_de(const Ancla& a) {
  std::string r = std::string(a.tabla) + '\n' + std::string(a.columna);
  for (std::string_view c : a.cuidadas) r += '\n' + std::string(c);
  return r;
}

}  // namespace

const std::vector<Regla>& tabla_de_reglas() { return kReglas; }

std::string consulta_de_lote(const Regla& r, const Ancla& a) {
  std::string condicion = r.condicion;
  if (r.suma) {
    const std::size_t en = condicion.find(r.suma->expresion);
    if (en != std::string::npos) {
      condicion.replace(en, r.suma->expresion.size(),
                        "(" + std::string(r.alias) + "." + std::string(r.clave) +
                            " IN (SELECT value FROM json_each(?2)) AND " + r.suma->expresion + ")");
    }
  }
  return "SELECT " + std::string(r.alias) + "." + std::string(r.clave) + " FROM " +
         std::string(r.tabla) + " " + std::string(r.alias) + " WHERE (" + poner(a.filtro, kLista) +
         ") AND (" + condicion + ")";
}

std::string consulta_completa(const Regla& regla) {
  return "SELECT count(*) FROM " + std::string(regla.tabla) + " " + std::string(regla.alias) +
         " WHERE " + regla.condicion;
}

namespace {

std::string texto_de(sqlite3_value* v) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return t ? std::string(t, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string();
}

// Two values the same, kind included.
bool iguales(sqlite3_value* a, sqlite3_value* b) {
  if (sqlite3_value_type(a) != sqlite3_value_type(b)) return false;
  if (sqlite3_value_type(a) == SQLITE_NULL) return true;
  if (sqlite3_value_type(a) == SQLITE_INTEGER)
    return sqlite3_value_int64(a) == sqlite3_value_int64(b);
  return texto_de(a) == texto_de(b);
}

constexpr std::string_view kVersionDelEsquema = "PRAGMA schema_version";

}  // namespace

int Disposicion::indice(sqlite3* db, SentenciasGuardadas& guardadas, std::string_view tabla,
                        std::string_view columna) {
  auto tomada = guardadas.tomar(db, "SELECT cid FROM pragma_table_info(?1) WHERE name = ?2");
  if (!tomada) {
    fallo_ = true;
    return -1;
  }
  Prestada s(*tomada);
  sqlite3_bind_text(s.get(), 1, tabla.data(), static_cast<int>(tabla.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(s.get(), 2, columna.data(), static_cast<int>(columna.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s.get()) != SQLITE_ROW) {
    fallo_ = true;
    return -1;
  }
  return sqlite3_column_int(s.get(), 0);
}

bool Disposicion::hay_tabla(sqlite3* db, SentenciasGuardadas& guardadas, std::string_view tabla) {
  auto tomada =
      guardadas.tomar(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
  if (!tomada) {
    fallo_ = true;
    return false;
  }
  Prestada s(*tomada);
  sqlite3_bind_text(s.get(), 1, tabla.data(), static_cast<int>(tabla.size()), SQLITE_TRANSIENT);
  return sqlite3_step(s.get()) == SQLITE_ROW;
}

void Disposicion::leer(sqlite3* db, SentenciasGuardadas& guardadas, std::int64_t version) {
  *this = Disposicion();
  version_ = version;
  std::vector<std::string> claves;
  for (const Regla& r : kReglas) {
    // A rule holds from the migration that made what it reads: books of an earlier
    // version (those the tests of each migration write) have none of its tables.
    if (!std::all_of(r.anclas.begin(), r.anclas.end(),
                     [&](const Ancla& a) { return hay_tabla(db, guardadas, a.tabla); }) ||
        !hay_tabla(db, guardadas, r.tabla))
      continue;
    int suma = -1;
    if (r.suma) {
      const reglas::Suma& x = *r.suma;
      Suma s;
      s.regla = &r;
      s.id = indice(db, guardadas, r.tabla, r.clave);
      s.total = indice(db, guardadas, r.tabla, x.total);
      for (std::string_view c : x.cuidadas) s.cuidadas.push_back(indice(db, guardadas, r.tabla, c));
      s.grupo = indice(db, guardadas, x.partes, x.grupo);
      s.monto = indice(db, guardadas, x.partes, x.monto);
      s.anulado = indice(db, guardadas, x.partes, x.anulado);
      suma = static_cast<int>(sumas_.size());
      sumas_.push_back(std::move(s));
    }
    for (const Ancla& a : r.anclas) {
      const std::string clave = clave_de(a);
      auto k = std::find(claves.begin(), claves.end(), clave);
      const auto donde = static_cast<std::size_t>(k - claves.begin());
      revisiones_.push_back({&r, consulta_de_lote(r, a), donde, suma});
      if (k != claves.end()) continue;
      claves.push_back(clave);
      auto c = std::find_if(columnas_.begin(), columnas_.end(),
                            [&](const Columnas& x) { return x.tabla == a.tabla; });
      if (c == columnas_.end()) {
        columnas_.push_back({std::string(a.tabla), {}});
        c = columnas_.end() - 1;
      }
      Anclada anclada{indice(db, guardadas, a.tabla, a.columna), donde, {}};
      for (std::string_view x : a.cuidadas)
        anclada.cuidadas.push_back(indice(db, guardadas, a.tabla, x));
      if (anclada.indice >= 0) c->indices.push_back(std::move(anclada));
    }
  }
  valores_ = claves.size();
}

struct Tocadas::Vigia {
  zelto_vigia vigia;
};

Tocadas::Tocadas(sqlite3* db, SentenciasGuardadas& guardadas, Disposicion& disposicion)
    : db_(db),
      guardadas_(guardadas),
      disposicion_(disposicion),
      vigia_(new Vigia{{&Tocadas::al_tocar, this}}) {
  std::int64_t version = -1;
  if (auto tomada = guardadas_.tomar(db_, kVersionDelEsquema)) {
    Prestada s(*tomada);
    if (sqlite3_step(s.get()) == SQLITE_ROW) version = sqlite3_column_int64(s.get(), 0);
  }
  if (version < 0) {
    fallo_ = true;
  } else if (version != disposicion.version_) {
    disposicion.leer(db_, guardadas_, version);
  }
  if (disposicion.fallo_) fallo_ = true;
  valores_.resize(disposicion.valores_);
  cuentas_.resize(disposicion.sumas_.size());
  zelto_vigilar_filas(db_, &vigia_->vigia);
}

void Tocadas::anotar_suma(const Disposicion::Suma& s, Cuenta& c, sqlite3* db, int op,
                          bool de_la_regla) {
  auto valor = [&](bool antes, int i) -> sqlite3_value* {
    sqlite3_value* v = nullptr;
    if (i < 0 ||
        (antes ? zelto_valor_anterior(db, i, &v) : zelto_valor_nuevo(db, i, &v)) != SQLITE_OK ||
        v == nullptr) {
      fallo_ = true;
      return nullptr;
    }
    return v;
  };
  if (de_la_regla) {
    if (op != SQLITE_UPDATE) {
      // Born here (a REPLACE's too), it had no total to follow; gone, it has none to hold.
      if (op == SQLITE_INSERT) {
        if (sqlite3_value* id = valor(false, s.id)) c.enteras.insert(texto_de(id));
      }
      return;
    }
    sqlite3_value* antes_id = valor(true, s.id);
    sqlite3_value* id = valor(false, s.id);
    if (!antes_id || !id) return;
    const std::string clave = texto_de(id);
    bool entera = !iguales(antes_id, id);
    for (int i : s.cuidadas) {
      sqlite3_value* a = valor(true, i);
      sqlite3_value* n = valor(false, i);
      if (!a || !n) return;
      if (!iguales(a, n)) entera = true;
    }
    sqlite3_value* a = valor(true, s.total);
    sqlite3_value* n = valor(false, s.total);
    if (!a || !n) return;
    if (sqlite3_value_type(a) != SQLITE_INTEGER || sqlite3_value_type(n) != SQLITE_INTEGER)
      entera = true;
    if (entera) {
      c.enteras.insert(texto_de(antes_id));
      c.enteras.insert(clave);
      return;
    }
    c.totales[clave] += static_cast<__int128>(sqlite3_value_int64(n)) - sqlite3_value_int64(a);
    return;
  }
  for (bool antes : {true, false}) {
    if (antes && op == SQLITE_INSERT) continue;
    if (!antes && op == SQLITE_DELETE) continue;
    sqlite3_value* anulado = valor(antes, s.anulado);
    sqlite3_value* grupo = valor(antes, s.grupo);
    sqlite3_value* monto = valor(antes, s.monto);
    if (!anulado || !grupo || !monto) return;
    if (sqlite3_value_type(anulado) != SQLITE_NULL || sqlite3_value_type(grupo) == SQLITE_NULL)
      continue;
    const std::string g = texto_de(grupo);
    if (sqlite3_value_type(monto) != SQLITE_INTEGER) {
      c.enteras.insert(g);
      continue;
    }
    const __int128 m = sqlite3_value_int64(monto);
    c.partes[g] += antes ? -m : m;
  }
}

std::set<std::string> Tocadas::a_leer_enteras(const Cuenta& c) const {
  std::set<std::string> r = c.enteras;
  auto apartadas = [&](const std::map<std::string, __int128>& a,
                       const std::map<std::string, __int128>& b) {
    for (const auto& [clave, cambio] : a) {
      auto otro = b.find(clave);
      if (cambio != (otro == b.end() ? 0 : otro->second)) r.insert(clave);
    }
  };
  apartadas(c.totales, c.partes);
  apartadas(c.partes, c.totales);
  return r;
}

Tocadas::~Tocadas() {
  zelto_vigilar_filas(db_, nullptr);
  delete vigia_;
}

void Tocadas::al_tocar(void* dato, sqlite3* db, int op, const char* tabla) {
  static_cast<Tocadas*>(dato)->anotar(db, op, tabla);
}

void Tocadas::anotar(sqlite3* db, int op, const char* tabla) {
  for (std::size_t i = 0; i < disposicion_.sumas_.size(); ++i) {
    const Disposicion::Suma& s = disposicion_.sumas_[i];
    if (sqlite3_stricmp(s.regla->tabla.data(), tabla) == 0)
      anotar_suma(s, cuentas_[i], db, op, true);
    if (sqlite3_stricmp(s.regla->suma->partes.data(), tabla) == 0)
      anotar_suma(s, cuentas_[i], db, op, false);
  }
  for (const Disposicion::Columnas& c : disposicion_.columnas_) {
    if (sqlite3_stricmp(c.tabla.c_str(), tabla) != 0) continue;
    for (const Disposicion::Anclada& a : c.indices) {
      if (op == SQLITE_UPDATE && !a.cuidadas.empty() && !cambia_alguna(db, a)) continue;
      for (bool antes : {true, false}) {
        if (antes && op == SQLITE_INSERT) continue;
        if (!antes && op == SQLITE_DELETE) continue;
        sqlite3_value* v = nullptr;
        int rc =
            antes ? zelto_valor_anterior(db, a.indice, &v) : zelto_valor_nuevo(db, a.indice, &v);
        if (rc != SQLITE_OK || v == nullptr) {
          fallo_ = true;
          continue;
        }
        if (sqlite3_value_type(v) == SQLITE_NULL) continue;
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        if (t == nullptr) {
          fallo_ = true;
          continue;
        }
        valores_[a.donde].emplace(t, static_cast<std::size_t>(sqlite3_value_bytes(v)));
      }
    }
    return;
  }
}

bool Tocadas::cambia_alguna(sqlite3* db, const Disposicion::Anclada& a) {
  auto cambia = [&](int i) {
    sqlite3_value* antes = nullptr;
    sqlite3_value* ahora = nullptr;
    if (i < 0 || zelto_valor_anterior(db, i, &antes) != SQLITE_OK ||
        zelto_valor_nuevo(db, i, &ahora) != SQLITE_OK || !antes || !ahora) {
      // A column the watch cannot read names its rows, as any change would.
      fallo_ = true;
      return true;
    }
    return !iguales(antes, ahora);
  };
  if (cambia(a.indice)) return true;
  return std::any_of(a.cuidadas.begin(), a.cuidadas.end(), cambia);
}

Hecho Tocadas::revisar(const Antes& antes) {
  // A change the watch could not read is a batch it cannot vouch for.
  if (fallo_) return fallo("no se pudieron revisar las reglas del lote");
  for (const Disposicion::Revision& v : disposicion_.revisiones_) {
    const Regla& r = *v.regla;
    const auto& valores = valores_[v.donde];
    if (valores.empty()) continue;
    const std::string texto = lista_json(valores);
    auto tomada = guardadas_.tomar(db_, v.sql);
    if (!tomada) return fallo("no se pudieron revisar las reglas del lote: " + tomada.error());
    std::string enteras;
    if (v.suma >= 0)
      enteras = lista_json(a_leer_enteras(cuentas_[static_cast<std::size_t>(v.suma)]));
    std::set<std::string> rotas;
    {
      Prestada s(*tomada);
      sqlite3_bind_text64(s.get(), 1, texto.data(), texto.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      if (v.suma >= 0) {
        sqlite3_bind_text64(s.get(), 2, enteras.data(), enteras.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
      }
      for (;;) {
        const int rc = sqlite3_step(s.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
          const std::string m = mensaje_motor(db_);
          guardadas_.olvidar(v.sql);
          return fallo("no se pudieron revisar las reglas del lote: " + m);
        }
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        rotas.emplace(t ? t : "");
      }
    }
    if (rotas.empty()) continue;
    auto ya = antes(consulta_por_clave(r), lista_json(rotas));
    if (!ya) return fallo("no se pudieron revisar las reglas del lote: " + ya.error());
    for (const std::string& c : rotas) {
      if (!ya->count(c)) return fallo(std::string(r.codigo));
    }
  }
  return hecho();
}

namespace {

// What a migration of rules makes beside its count of what older books break: the
// indexes its checks read by and the tables they hold, and how its way back drops them.
struct Estructura {
  int version;
  std::string_view cabeza;
  std::string_view ida;
  std::string_view vuelta;
};

const Estructura kEstructuras[] = {
    {kVersionDeLasReglas,
     "-- The books' schema, version 11: the rules that tie one record to another\n"
     "-- (an invoice's applied part and its applications, an expense's paid part and its\n"
     "-- payments, a record and the entry written with it, a document's totals and its\n"
     "-- lines, a counter and the numbers it gave) are checked at the end of every batch\n"
     "-- over the rows it touched, by the indexes below. What the books already break is\n"
     "-- kept, and counted by rule into the record of rows kept as they were. Written by\n"
     "-- the rules table (base/reglas.cpp); a released migration never changes.\n\n",
     "CREATE INDEX zelto_cuentas_banco_cuenta ON zelto_cuentas_banco (cuenta_contable_id);\n"
     "CREATE INDEX zelto_aplicaciones_vivas ON zelto_aplicaciones (documento_id, anulado, "
     "monto_c);\n\n",
     "DROP INDEX zelto_cuentas_banco_cuenta;\nDROP INDEX zelto_aplicaciones_vivas;\n"},
    // The line's movimiento_id keeps naming its first movement, as books and copies of
    // lines reconciled with one have it; the table names the others. A movement is in
    // one group at most, and a row lives only while its line is reconciled.
    {kVersionDeLaConciliacionEnGrupo,
     "-- The books' schema: a statement line may be reconciled with several movements\n"
     "-- (one deposit that paid two invoices). Its movimiento_id names the first, as a\n"
     "-- line reconciled with one movement always had it; zelto_lineas_banco_movimientos\n"
     "-- names each of the others while the line stays reconciled. The rules between\n"
     "-- records hold a reconciled line to every movement it names, and every marked\n"
     "-- movement to exactly one line, at the end of every batch over the rows it touched,\n"
     "-- by the indexes below; the lines' one holds only the lines that name a movement:\n"
     "-- most name none, and with them counted the engine's statistics would make it look\n"
     "-- worthless. What the books already break is kept, and counted by rule into the\n"
     "-- record of rows kept as they were. Written by the rules table (base/reglas.cpp); a\n"
     "-- released migration never changes.\n\n",
     "CREATE TABLE zelto_lineas_banco_movimientos (\n"
     "  movimiento_id TEXT PRIMARY KEY NOT NULL REFERENCES zelto_movimientos(id),\n"
     "  linea_id      TEXT NOT NULL REFERENCES zelto_lineas_banco(id)\n"
     ");\n"
     "CREATE INDEX zelto_lineas_banco_movimientos_linea ON zelto_lineas_banco_movimientos "
     "(linea_id);\n"
     "CREATE INDEX zelto_lineas_banco_movimiento ON zelto_lineas_banco (movimiento_id) WHERE "
     "movimiento_id IS NOT NULL;\n\n",
     "DROP INDEX zelto_lineas_banco_movimiento;\nDROP TABLE zelto_lineas_banco_movimientos;\n"},
};

const Estructura* estructura_de(int version) {
  for (const Estructura& e : kEstructuras) {
    if (e.version == version) return &e;
  }
  return nullptr;
}

// The version's number where its texts name it; the later ones go without, so that a
// migration can be given another number without its texts changing.
std::string de_la_version(int version) {
  return version == kVersionDeLasReglas ? " of version " + std::to_string(version) : "";
}

}  // namespace

std::string texto_revision(int version) {
  std::string r = "-- What the rules between records" + de_la_version(version) +
                  " find already broken in the\n-- books: one row per rule some row breaks, "
                  "with the count of those rows. Nothing here\n-- changes a row.\n"
                  "SELECT que, filas FROM (\n";
  bool primera = true;
  for (const Regla& g : kReglas) {
    if (g.desde != version) continue;
    if (!primera) r += "UNION ALL\n";
    primera = false;
    r += "SELECT " + literal(g.que) + " AS que, (" + consulta_completa(g) + ") AS filas\n";
  }
  r += ") WHERE filas > 0\n";
  return r;
}

std::string texto_ida(int version) {
  const Estructura* e = estructura_de(version);
  std::string r = e ? std::string(e->cabeza) + std::string(e->ida) : std::string();
  std::string revision = texto_revision(version);
  // The revision's opening comment stays out of the statement.
  revision = revision.substr(revision.find("SELECT que"));
  while (!revision.empty() && revision.back() == '\n') revision.pop_back();
  r += "INSERT INTO zelto_filas_heredadas (que, filas)\n" + revision + ";\n";
  return r;
}

std::string texto_vuelta(int version) {
  const Estructura* e = estructura_de(version);
  std::string r = "-- Drops the indexes" +
                  (version == kVersionDeLasReglas ? de_la_version(version)
                                                  : std::string(" and tables of this migration")) +
                  " and its rows of the record of rows kept as they were.\n";
  if (e) r += e->vuelta;
  r += "DELETE FROM zelto_filas_heredadas WHERE que IN (";
  bool primera = true;
  for (const Regla& g : kReglas) {
    if (g.desde != version) continue;
    if (!primera) r += ", ";
    primera = false;
    r += literal(g.que);
  }
  return r + ");\n";
}

}  // namespace zelto::reglas
