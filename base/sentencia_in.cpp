// Decoding SentenciaIn and the batch list from JSON.
#include "base/sentencia_in.h"

namespace zelto {

namespace {

// Builds the reason from tipo_inesperado's wording of the value and the expected kind: an integer
// 5 where a string was expected gives "invalid type: integer `5`, expected a string".
Fallo tipo_invalido(const Json& v, const char* esperado) {
  return fallo("invalid type: " + tipo_inesperado(v) + ", expected " + esperado);
}

Resultado<std::string> texto(const Json& v) {
  if (!v.is_string()) return tipo_invalido(v, "a string");
  return v.get<std::string>();
}

}  // namespace

// Only an array passes; its elements are kept as they are, so null, objects and nested arrays are
// valid parameters.
Resultado<std::vector<Json>> decodificar_valores(const Json& v) {
  if (!v.is_array()) return tipo_invalido(v, "a sequence");
  return v.get<std::vector<Json>>();
}

Resultado<SentenciaIn> decodificar_sentencia(const Json& v) {
  if (v.is_object()) {
    auto sql = v.find("sql");
    // A missing `sql` fails before `params` is looked at, so {"params":[]} reports the missing
    // field.
    if (sql == v.end()) return fallo("missing field `sql`");
    auto t = texto(*sql);
    if (!t) return t.fallo();
    SentenciaIn s{std::move(*t), {}};
    // An absent `params` leaves the vector empty, but a present null is refused as "expected a
    // sequence".
    if (auto p = v.find("params"); p != v.end()) {
      auto valores = decodificar_valores(*p);
      if (!valores) return valores.fallo();
      s.params = std::move(*valores);
    }
    return s;
  }
  if (v.is_array()) {
    if (v.empty()) return fallo("invalid length 0, expected struct SentenciaIn with 2 elements");
    // The length is checked before any element, so ["SELECT 1",[],3] reports its length and not
    // its types.
    if (v.size() > 2) {
      return fallo("invalid length " + std::to_string(v.size()) +
                   ", expected fewer elements in array");
    }
    auto t = texto(v[0]);
    if (!t) return t.fallo();
    SentenciaIn s{std::move(*t), {}};
    if (v.size() == 2) {
      auto valores = decodificar_valores(v[1]);
      if (!valores) return valores.fallo();
      s.params = std::move(*valores);
    }
    return s;
  }
  return tipo_invalido(v, "struct SentenciaIn");
}

// The first bad element's reason is returned as it is, with no position attached.
Resultado<std::vector<SentenciaIn>> decodificar_lote(const Json& v) {
  if (!v.is_array()) return tipo_invalido(v, "a sequence");
  std::vector<SentenciaIn> lote;
  lote.reserve(v.size());
  for (const Json& e : v) {
    auto s = decodificar_sentencia(e);
    if (!s) return s.fallo();
    lote.push_back(std::move(*s));
  }
  return lote;
}

}  // namespace zelto
