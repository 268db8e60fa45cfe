// The rules that tie one record to another, as data: where the program's builders always
// write two or more rows together, no single row's guard sees the other, so each rule is
// a query naming the rows that break it. A batch is checked over the rows it touched,
// after its last statement and before its commit; a backup and a restore over the whole
// books; a migration counts what older books already break, per rule.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/guardadas.h"
#include "src/comun/resultado.h"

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

// The migration that brought the first rules to the books; kept here alone, so that it
// can be given another number without touching anything else.
inline constexpr int kVersionDeLasReglas = 11;

// The migration that lets one statement line be reconciled with several movements (one
// deposit that paid two invoices): the table of a line's further movements and the rules
// that hold a reconciled line to all of them. Kept here alone, for the same reason.
inline constexpr int kVersionDeLaConciliacionEnGrupo = 13;

// A rule's sum over many rows (an invoice's live applications, an expense's live payments):
// the batch reads it whole only for the rows whose total moved otherwise than their parts
// the batch touched, so a batch costs the same however many parts a row has gathered. A row
// born in the batch, one whose key or one of `cuidadas` changed, or a value that is not a
// whole number, is read whole: what held before it is not known.
struct Suma {
  // The rule's column that must be the sum, and the columns that decide whether it must.
  std::string_view total;
  std::vector<std::string_view> cuidadas;
  // The parts: their table, the column naming the rule's row, the amount, and the column
  // that is NULL while a part is live.
  std::string_view partes;
  std::string_view grupo;
  std::string_view monto;
  std::string_view anulado;
  // The part of the rule's condition that compares the total with the sum, as written in it.
  std::string expresion;
};

struct Regla {
  // The error a batch that breaks it is refused with, in the interface's six tables.
  std::string_view codigo;
  // What its broken rows are, as the record of rows older books held names them.
  std::string_view que;
  // The rows of `tabla` (written `alias`) for which `condicion` holds break the rule.
  std::string_view tabla;
  std::string_view alias;
  std::string condicion;
  std::vector<Ancla> anclas;
  // The column that names one of its rows.
  std::string_view clave = "id";
  // The migration that counted what older books broke of it: a rule changed later is a
  // new rule of a new migration.
  int desde = kVersionDeLasReglas;
  std::optional<Suma> suma = std::nullopt;
};

const std::vector<Regla>& tabla_de_reglas();

// Where what the rules read lies in the books' tables, for the engine's pre-update hook,
// which reads a row's values by their position, and the text of each check: worked out
// once for each version of the schema (the engine raises it at every change of the
// schema, a restore's and a migration's included) and kept with the writing connection,
// so a batch reads no table's layout.
class Disposicion {
 private:
  friend class Tocadas;
  // One anchored column of a table: its index, the place of its values in a batch's
  // and, when only some changes name rows, the indexes of the columns that do.
  struct Anclada {
    int indice = -1;
    std::size_t donde = 0;
    std::vector<int> cuidadas;
  };
  struct Columnas {
    std::string tabla;
    std::vector<Anclada> indices;
  };
  // A rule's sum: the indexes of its row's key, total and watched columns, and of its
  // parts' group, amount and void mark.
  struct Suma {
    const Regla* regla = nullptr;
    int id = -1, total = -1, grupo = -1, monto = -1, anulado = -1;
    std::vector<int> cuidadas;
  };
  // One check: a rule through one of its anchors, the place of the anchor's values and
  // the sum it reads by, if any.
  struct Revision {
    const Regla* regla = nullptr;
    std::string sql;
    std::size_t donde = 0;
    int suma = -1;
  };
  // Reads the layout of the schema of version `version`.
  void leer(sqlite3* db, SentenciasGuardadas& guardadas, std::int64_t version);
  int indice(sqlite3* db, SentenciasGuardadas& guardadas, std::string_view tabla,
             std::string_view columna);
  bool hay_tabla(sqlite3* db, SentenciasGuardadas& guardadas, std::string_view tabla);

  std::int64_t version_ = -1;
  bool fallo_ = false;
  std::vector<Columnas> columnas_;
  std::size_t valores_ = 0;
  std::vector<Suma> sumas_;
  std::vector<Revision> revisiones_;
};

// The rows a batch touched: for each (table, column) some rule reads, the values.
class Tocadas {
 public:
  // Starts watching the connection's changes; the watch ends with this value. The rules'
  // statements are taken from `guardadas`, the connection's own cache of them, so a batch
  // prepares none that an earlier batch on it already did, and the layout of the tables
  // from `disposicion`, read anew only when the schema changed.
  Tocadas(sqlite3* db, SentenciasGuardadas& guardadas, Disposicion& disposicion);
  ~Tocadas();
  Tocadas(const Tocadas&) = delete;
  Tocadas& operator=(const Tocadas&) = delete;

  // What the books held before the batch: the keys, among those in `lista` (a JSON array),
  // of the rows for which `sql` names them (its ?1 is the list), read as last committed.
  using Antes = std::function<Resultado<std::set<std::string>>(const std::string& sql,
                                                               const std::string& lista)>;

  // Every rule over the rows touched so far: the code of the first one the batch broke. A
  // row that already broke the rule before the batch (what older books kept) does not
  // keep the batch out, so those records can still be voided or settled.
  Hecho revisar(const Antes& antes);

 private:
  // What the batch did to one rule's sum: per row of the rule, the change of its total and
  // that of its live parts, and the rows to read whole.
  struct Cuenta {
    std::map<std::string, __int128> totales, partes;
    std::set<std::string> enteras;
  };
  static void al_tocar(void* dato, sqlite3* db, int op, const char* tabla);
  void anotar(sqlite3* db, int op, const char* tabla);
  void anotar_suma(const Disposicion::Suma& s, Cuenta& c, sqlite3* db, int op, bool de_la_regla);
  bool cambia_alguna(sqlite3* db, const Disposicion::Anclada& a);
  std::set<std::string> a_leer_enteras(const Cuenta& c) const;

  sqlite3* db_;
  SentenciasGuardadas& guardadas_;
  const Disposicion& disposicion_;
  // One set per distinct anchor: its table, its column and the columns it cares for.
  std::vector<std::set<std::string>> valores_;
  // One per sum of `disposicion_`.
  std::vector<Cuenta> cuentas_;
  bool fallo_ = false;
  struct Vigia;
  Vigia* vigia_;
};

// The number of rows of the whole books that break `regla` (restores, backups, migrations).
std::string consulta_completa(const Regla& regla);

// The keys of the rows that break `regla` among those the values touched in `ancla`'s
// table name (a JSON array bound as ?1): a batch's check. A rule with a sum compares it
// only for the rows of ?2 (a JSON array), those whose total the batch may have left apart.
std::string consulta_de_lote(const Regla& regla, const Ancla& ancla);

// The migration that brings the rules to books of version `version`: the indexes their
// checks read by, and the count, per rule, of what the books already break, into the record
// of rows kept as they were; its way back; and the read of what the books break (one row
// of what and how many per rule broken), which a restore holds a copy to.
std::string texto_ida(int version);
std::string texto_vuelta(int version);
std::string texto_revision(int version);

}  // namespace zelto::reglas
