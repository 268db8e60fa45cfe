// The check of the rules between records over the rows a batch touched: the engine's
// pre-update hook records, for each table and column a rule reads, the values of every
// changed row, and after the batch's last statement each rule runs over the rows those
// values name, by index.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/guardadas.h"
#include "base/reglas/entre_registros.h"
#include "src/comun/resultado.h"

namespace zelto::reglas {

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
  // One table the check watches: its anchored columns, the index of its text key (-1 when
  // it has none) and the sums it is the total or the parts of.
  struct Columnas {
    std::string tabla;
    std::vector<Anclada> indices;
    int clave = -1;
    std::vector<std::pair<std::size_t, bool>> sumas;
  };
  // A rule's sum: the indexes of its row's key, total and watched columns, and of its
  // parts' group, amount and void mark.
  struct Suma {
    const Regla* regla = nullptr;
    int id = -1, total = -1, grupo = -1, monto = -1, anulado = -1;
    std::vector<int> cuidadas;
  };
  // One check: a rule through one of its anchors, the place of the anchor's values and
  // the sum it reads by, if any, with its query for each count of values and of rows to
  // read whole (see `variante`).
  struct Revision {
    const Regla* regla = nullptr;
    std::array<std::string, 6> sql;
    std::size_t donde = 0;
    int suma = -1;
  };
  static std::size_t variante(Cuantos valores, Cuantos enteras);
  // Reads the layout of the schema of version `version`.
  void leer(sqlite3* db, SentenciasGuardadas& guardadas, std::int64_t version);
  Columnas& de_la_tabla(std::string_view tabla);
  // The table's watched columns, by its name in any case, or null.
  const Columnas* buscar(std::string_view tabla) const;
  int indice(sqlite3* db, SentenciasGuardadas& guardadas, std::string_view tabla,
             std::string_view columna);
  bool hay_tabla(sqlite3* db, SentenciasGuardadas& guardadas, std::string_view tabla);

  std::int64_t version_ = -1;
  bool fallo_ = false;
  std::vector<Columnas> columnas_;
  // Where each table's columns are, by its name in lower case: a batch moves from table to
  // table at nearly every statement, and the books have many tables.
  std::unordered_map<std::string, std::size_t> por_nombre_;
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
  const Disposicion::Columnas* de_la_tabla(const char* tabla);
  std::set<std::string> a_leer_enteras(const Cuenta& c) const;

  sqlite3* db_;
  SentenciasGuardadas& guardadas_;
  const Disposicion& disposicion_;
  // One set per distinct anchor: its table, its column and the columns it cares for.
  std::vector<std::set<std::string>> valores_;
  // One per sum of `disposicion_`.
  std::vector<Cuenta> cuentas_;
  bool fallo_ = false;
  // A row written without a text key: no rule could name it.
  bool sin_clave_ = false;
  // The last table the hook met, since a batch writes a table's rows one after another.
  std::string ultima_;
  const Disposicion::Columnas* columnas_ = nullptr;
  struct Vigia;
  Vigia* vigia_;
};

}  // namespace zelto::reglas
