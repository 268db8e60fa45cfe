// The pieces of SQL shared by the life cycles and the rules between records.
#include "base/reglas/fragmentos.h"

#include "base/sentencia.h"

namespace zelto::libro {

// Each "{}" pair becomes `valor` and the scan skips past its brace; a lone "{" or "}" is copied as
// it stands. Example: "d.id IN ({})" with "?1" gives "d.id IN (?1)".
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

// The coalesce makes a record with no live parts sum to 0 rather than NULL, so comparing it with a
// total still yields true or false.
std::string suma_viva(const Partes& p, std::string_view clave, std::string_view alias) {
  const std::string a = alias.empty() ? std::string() : std::string(alias) + ".";
  std::string r = "(SELECT coalesce(sum(" + a + std::string(p.monto) + "), 0) FROM " +
                  std::string(p.tabla) + (alias.empty() ? "" : " " + std::string(alias)) +
                  " WHERE ";
  // The filter's value goes through `literal`, while `clave` is written as raw SQL.
  if (!p.filtro.empty()) r += a + std::string(p.filtro) + " = " + literal(p.valor) + " AND ";
  return r + a + std::string(p.grupo) + " = " + std::string(clave) + " AND " + a +
         std::string(p.anulado) + " IS NULL)";
}

}  // namespace zelto::libro
