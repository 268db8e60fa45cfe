// The mapping between the interface's JSON values and the engine's SQL values: JSON
// parameters become SQL values (never a blob), column values come back as JSON (a blob
// never reaches the interface as bytes).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "sqlite3.h"
#include "src/comun/json.h"

namespace zelto {

// NULL, INTEGER, REAL or TEXT.
using ValorSql = std::variant<std::monostate, std::int64_t, double, std::string>;

ValorSql valor_sql(const Json& valor);

// Binds one value at a 1-based position; answers the engine's result code.
int enlazar(sqlite3_stmt* s, int indice, const ValorSql& valor);

// The JSON form of one column of the statement's current row.
Json valor_json(sqlite3_stmt* s, int columna);

// Compact JSON text with every object's keys in ascending byte order, as arrays and
// objects are stored in TEXT parameters.
std::string json_compacto_ordenado(const Json& valor);

}  // namespace zelto
