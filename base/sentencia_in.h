// SentenciaIn, one SQL statement of a batch as the interface sends it, and the decoding
// of the batch list from JSON with reasons worded like the command layer's other
// argument errors.
#pragma once

#include <string>
#include <vector>

#include "src/comun/json.h"
#include "src/comun/resultado.h"
#include "src/comun/tipo_json.h"

namespace zelto {

struct SentenciaIn {
  std::string sql;
  std::vector<Json> params;  // empty when the key is absent
};

// An object {sql, params?} (other keys ignored) or an array [sql] / [sql, params].
// The error is the reason alone, e.g. "missing field `sql`".
Resultado<SentenciaIn> decodificar_sentencia(const Json& valor);

// A JSON array of SentenciaIn; the first element that fails fails the whole list.
Resultado<std::vector<SentenciaIn>> decodificar_lote(const Json& valor);

// A JSON array of any values, e.g. the parameters of a read query.
Resultado<std::vector<Json>> decodificar_valores(const Json& valor);

}  // namespace zelto
