// The pieces of SQL the life cycles and the rules between records both write: a template
// filled with a row's name and the sum of a record's live parts, so that
// a sum a guard reads and the one a rule reads are written once, from the same columns.
#pragma once

#include <string>
#include <string_view>

namespace zelto::libro {

// `plantilla` with every "{}" replaced by `valor`.
std::string poner(std::string_view plantilla, std::string_view valor);

// A record's parts: the rows of `tabla` whose `grupo` names the record, each worth
// `monto`, live while `anulado` is NULL; with `filtro`, only those whose column of that
// name holds `valor` (an application made by a collection, not by a credit note).
struct Partes {
  std::string_view tabla;
  std::string_view grupo;
  std::string_view monto;
  std::string_view anulado;
  std::string_view filtro = {};
  std::string_view valor = {};
};

// What settles an invoice, what a credit note and a collection have given, and what pays
// an expense.
inline constexpr Partes kAplicacionesDeFactura{"zelto_aplicaciones", "documento_id", "monto_c",
                                               "anulado"};
inline constexpr Partes kAplicacionesDeNota{
    "zelto_aplicaciones", "origen_id", "monto_c", "anulado", "origen", "nota_credito"};
inline constexpr Partes kAplicacionesDeCobro{
    "zelto_aplicaciones", "origen_id", "monto_c", "anulado", "origen", "cobro"};
inline constexpr Partes kPagosDeGasto{"zelto_pagos", "gasto_id", "monto_c", "anulado"};

// The sum of the live parts of the record whose key is `clave` (SQL: "OLD.id", "d.id"),
// the parts' columns written after `alias` and a point, or bare when it is empty.
std::string suma_viva(const Partes& partes, std::string_view clave, std::string_view alias = {});

}  // namespace zelto::libro
