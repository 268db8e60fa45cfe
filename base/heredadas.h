// The rows the books already held when guards came that refuse them, each by its name: the
// table, the row's key and the rule it breaks. A migration that brings guards keeps every
// older row as it was; the record says which rows those were, so that a restore can tell a
// row the books inherited from one a copy was edited to hold.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sqlite3.h"
#include "src/comun/resultado.h"

namespace zelto {

struct Migracion;

// The version whose migration gives the record its names; before it the record kept only
// how many rows of each kind there were, which vouches for no row.
constexpr std::uint32_t kVersionDeLasHeredadasConNombre = 15;

// One row breaking one rule: its table, its key (the key's text; any other value as the
// engine quotes it, a composite key as a JSON array) and the rule, in the words of the
// revision that reads it.
struct Heredada {
  std::string tabla;
  std::string fila;
  std::string regla;
  auto operator<=>(const Heredada&) const = default;
};

// The read that names every row breaking a rule of `revision`, answering (tabla, fila,
// regla): a migration's revision in the form every one has, which counts the rows of each
// rule (`SELECT que, filas FROM (<one SELECT a rule> UNION ALL ...) WHERE filas > 0`). The
// keys are the tables' own, as `db` holds them.
Resultado<std::string> por_filas(sqlite3* db, std::string_view revision);

// Every row of the books on `db` that breaks a rule of a migration of `lista`, in order.
Resultado<std::vector<Heredada>> rotas(sqlite3* db, std::span<const Migracion> lista);

// Writes to the record, by name, every row of the books that breaks a rule of a migration
// of `lista`: what the books inherited when those rules came.
Hecho nombrar_heredadas(sqlite3* db, std::span<const Migracion> lista);

}  // namespace zelto
