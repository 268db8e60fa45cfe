// The interface's statements kept prepared.
#include "base/guardadas.h"

#include <utility>

namespace zelto {

Resultado<sqlite3_stmt*> SentenciasGuardadas::tomar(sqlite3* db, std::string_view sql) {
  // Each call advances the clock, so the entry with the smallest stamp is the one used longest
  // ago.
  ++reloj_;
  std::string clave(sql);
  if (auto it = guardadas_.find(clave); it != guardadas_.end()) {
    it->second.uso = reloj_;
    return it->second.sentencia.get();
  }
  // Prepared before any eviction, so a failed prepare leaves the kept statements untouched.
  auto s = preparar_una(db, sql);
  if (!s) return s.fallo();
  if (guardadas_.size() >= maximo_) {
    auto vieja = guardadas_.begin();
    for (auto it = guardadas_.begin(); it != guardadas_.end(); ++it) {
      if (it->second.uso < vieja->second.uso) vieja = it;
    }
    guardadas_.erase(vieja);
  }
  // Taken before *s is moved into the map.
  sqlite3_stmt* crudo = s->get();
  guardadas_.emplace(std::move(clave), Guardada{std::move(*s), reloj_});
  return crudo;
}

void SentenciasGuardadas::olvidar(std::string_view sql) { guardadas_.erase(std::string(sql)); }

}  // namespace zelto
