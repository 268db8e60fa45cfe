// The rules that tie one record to another, as data: where the program's builders always
// write two or more rows together, no single row's guard sees the other, so each rule is
// a query naming the rows that break it. A batch is checked over the rows it touched,
// after its last statement and before its commit; a restore over the whole books; a
// migration counts what older books already break, per rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/reglas/fragmentos.h"
#include "base/reglas/libro.h"

namespace zelto::reglas {

// How a touched row of `tabla` names the rule's rows to check: the values of its column
// `columna` (as the row was and as it is), matched by `filtro`, SQL over the rule's row in
// which "{}" stands for the list of those values. With `cuidadas`, an update names them
// only when it changes one of those columns or `columna` itself: the rule reads nothing
// else of the row, so any other change leaves the rows it names as they were (an
// invoice's applied part moves at every collection, and its applications are not read
// again for it).
struct Ancla {
  std::string_view tabla;
  std::string_view columna;
  std::string_view filtro;
  std::vector<std::string_view> cuidadas = {};
};

// The migrations that brought rules to the books, each named here alone, so that one can
// be given another number without touching anything else.
inline constexpr std::uint32_t kReglasEntreRegistros = 11;
// One statement line reconciled with several movements (one deposit that paid two
// invoices): the table of a line's further movements and the rules that hold a reconciled
// line to all of them.
inline constexpr std::uint32_t kConciliacionEnGrupo = 13;
inline constexpr std::uint32_t kAtaduras = 14;

// A rule's sum over many rows (an invoice's live applications, an expense's live payments):
// the batch reads it whole only for the rows whose total moved otherwise than their parts
// the batch touched, so a batch costs the same however many parts a row has gathered. A row
// born in the batch, one whose key or one of `cuidadas` changed, or a value that is not a
// whole number, is read whole: what held before it is not known.
struct Suma {
  // The rule's column that must be the sum, and the columns that decide whether it must.
  std::string_view total;
  std::vector<std::string_view> cuidadas;
  // The parts (with no filter: every live part of the group counts), and the name they
  // go by in the rule's SQL.
  libro::Partes partes;
  std::string_view alias;
};

struct Regla {
  // The error a batch that breaks it is refused with, in the interface's six tables.
  std::string_view codigo;
  // What its broken rows are, as the record of rows older books held names them: the
  // rule's table, a colon and a blank, then the words.
  std::string_view que;
  // The rows of `tabla` (written `alias`) the rule is about, `donde` (every row when
  // empty), break it when their total is not the sum of `suma`'s parts or when
  // `condicion` holds.
  std::string_view tabla;
  std::string_view alias;
  std::string donde = {};
  std::optional<Suma> suma = std::nullopt;
  std::string condicion = {};
  std::vector<Ancla> anclas;
  // The column that names one of its rows.
  std::string_view clave = "id";
  // The migration that counted what older books broke of it: a rule changed later is a
  // new rule of a new migration.
  std::uint32_t desde = kReglasEntreRegistros;
};

const std::vector<Regla>& tabla_de_reglas();

// Every key of every table is a text: a row without one could be named by no rule. A
// batch that writes one is refused with this code.
inline constexpr std::string_view kClaveInvalida = "clave_invalida";

// The tables of the books at `db` keyed by one text column, each with that column. The
// record of the rows older books held is none of them: the migrations alone write it, and
// it is keyed by the rows it names, not by a key of its own.
std::vector<std::pair<std::string, std::string>> claves_de_texto(sqlite3* db);

// What a row of `tabla` without a text key is, as the record of rows older books held
// names it.
std::string que_de_la_clave(std::string_view tabla);

// The comparison of a rule's total with the sum of its parts.
std::string comparacion_de_suma(const Regla& regla);

// What a rule's row must hold not to break it, over the rule's `alias`: its scope, then
// its sum and its condition.
std::string condicion_completa(const Regla& regla);

// The number of rows of the whole books that break `regla` (restores, migrations).
std::string consulta_completa(const Regla& regla);

// How many values a batch's check is given: a batch mostly touches one row of each kind,
// and one value is bound as itself, so that the engine seeks it with no list to build.
enum class Cuantos { ninguno, uno, varios };

// The keys of the rows that break `regla` among those the values touched in `ancla`'s
// table name: a batch's check. The values are ?1, one text or a JSON array of them. A rule
// with a sum compares it only for the rows of ?2, those whose total the batch may have
// left apart: none (the comparison is left out), one key or a JSON array. Empty when
// nothing is left to break: a rule that is a sum alone, with no rows to read whole.
std::string consulta_de_lote(const Regla& regla, const Ancla& ancla,
                             Cuantos valores = Cuantos::varios, Cuantos enteras = Cuantos::varios);

// The keys among ?1 (a JSON array) of the rows that break `regla`.
std::string consulta_por_clave(const Regla& regla);

// The texts of a migration that brings rules: what the schema gains for their checks,
// and the count, per rule, of what the books already break, into the record of rows kept
// as they were; its way back; and the read of what the books break (one row of what and
// how many per rule broken), which a restore holds a copy to.
libro::Textos escribir(sqlite3* db, std::uint32_t version);

}  // namespace zelto::reglas
