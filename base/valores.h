// The mapping between the interface's JSON values and the engine's SQL values: JSON
// parameters become SQL values (never a blob), column values come back as JSON (a blob
// never reaches the interface as bytes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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

// The same value written straight onto `salida` as JSON text, without building it:
// exactly the bytes the value of valor_json is written as (compact, invalid UTF-8
// replaced, infinities and NaN as null).
void escribir_valor_json(std::string& salida, sqlite3_stmt* s, int columna);

// A text written as a JSON string the way values are written: the quotes, the short
// escapes, other control characters as \u00xx, each maximal invalid UTF-8 subsequence as
// U+FFFD, everything else as it is.
void escribir_texto_json(std::string& salida, std::string_view texto);

// Compact JSON text with every object's keys in ascending byte order, as arrays and
// objects are stored in TEXT parameters.
std::string json_compacto_ordenado(const Json& valor);

}  // namespace zelto
