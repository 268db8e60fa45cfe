// The totals the books keep from the journal's lines, made anew in one pass over them.
#include "base/sumas_rehechas.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/esquema/esquema.h"
#include "base/sentencia.h"
#include "sqlite3.h"

namespace zelto {

namespace {

constexpr std::uint32_t kNinguno = UINT32_MAX;

// Every text once, by number: the keys of the sums are then numbers, cheap to hash.
class Textos {
 public:
  std::uint32_t numero(std::string_view t) {
    // Looked up by the engine's own bytes: only a text not seen yet is copied.
    if (auto it = numeros_.find(t); it != numeros_.end()) return it->second;
    auto it = numeros_.emplace(std::string(t), static_cast<std::uint32_t>(textos_.size())).first;
    textos_.push_back(&it->first);
    return it->second;
  }
  // The number of a text already seen, or kNinguno.
  std::uint32_t buscar(std::string_view t) const {
    auto it = numeros_.find(t);
    return it == numeros_.end() ? kNinguno : it->second;
  }
  const std::string& texto(std::uint32_t n) const { return *textos_[n]; }
  // Each number's place among the texts in byte order, the order of the tables' keys.
  std::vector<std::uint32_t> rangos() const {
    std::vector<std::uint32_t> orden(textos_.size());
    std::iota(orden.begin(), orden.end(), 0u);
    std::sort(orden.begin(), orden.end(),
              [&](std::uint32_t a, std::uint32_t b) { return *textos_[a] < *textos_[b]; });
    std::vector<std::uint32_t> r(textos_.size());
    for (std::uint32_t i = 0; i < orden.size(); ++i) r[orden[i]] = i;
    return r;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
  };
  std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> numeros_;
  std::vector<const std::string*> textos_;  // node keys do not move on rehash
};

using Clave = std::array<std::uint32_t, 5>;  // currency, account, day, origin, reversed's

struct Hash {
  std::size_t operator()(const Clave& c) const {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::uint32_t v : c) h = (h ^ v) * 0x100000001b3ull;
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
};

struct Suma {
  sqlite3_int64 debe = 0;
  sqlite3_int64 haber = 0;
  sqlite3_int64 lineas = 0;
};

using Sumas = std::unordered_map<Clave, Suma, Hash>;

struct Asiento {
  bool cuenta = false;  // posted or reversed, in a currency
  std::uint32_t moneda = kNinguno, fecha = kNinguno, origen = kNinguno;
  std::uint32_t revierte = kNinguno;  // the reversed entry's id, a text number
  std::uint32_t origen_revertido = kNinguno;
};

// Why the pass gives way to the texts: a value whose type is not its column's, or a sum
// past 64 bits, which the texts answer as the engine does.
enum class Paso { hecho, a_los_textos };

std::string_view texto_de(sqlite3_stmt* s, int i) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
  return {p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, i))};
}

bool es_texto(sqlite3_stmt* s, int i) { return sqlite3_column_type(s, i) == SQLITE_TEXT; }

Resultado<Paso> sumar(sqlite3* db, SumasARehacer que, Textos& textos, Sumas& diarias,
                      Sumas& por_origen) {
  // Entries by the number of their id; ids that are no text join no line. The ids are
  // numbered apart from the keys' texts, which alone are ever sorted and written.
  Textos ids;
  std::unordered_map<std::uint32_t, Asiento> asientos;
  {
    auto s = preparar_una(db,
                          "SELECT id, estado, moneda, fecha, origen, revierte_id "
                          "FROM main.zelto_asientos NOT INDEXED");
    if (!s) return s.fallo();
    for (;;) {
      const int rc = sqlite3_step(s->get());
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) return fallo(mensaje_motor(db));
      sqlite3_stmt* f = s->get();
      if (!es_texto(f, 0)) return Paso::a_los_textos;
      Asiento a;
      const std::string_view estado = es_texto(f, 1) ? texto_de(f, 1) : std::string_view{};
      a.cuenta = (estado == "mayorizado" || estado == "revertido") &&
                 sqlite3_column_type(f, 2) != SQLITE_NULL;
      if (a.cuenta && (!es_texto(f, 2) || !es_texto(f, 3) || !es_texto(f, 4))) {
        return Paso::a_los_textos;
      }
      if (a.cuenta) {
        a.moneda = textos.numero(texto_de(f, 2));
        a.fecha = textos.numero(texto_de(f, 3));
        a.origen = textos.numero(texto_de(f, 4));
      } else if (es_texto(f, 4)) {
        a.origen = textos.numero(texto_de(f, 4));
      } else if (sqlite3_column_type(f, 4) != SQLITE_NULL) {
        return Paso::a_los_textos;
      }
      if (sqlite3_column_type(f, 5) != SQLITE_NULL) {
        if (!es_texto(f, 5)) return Paso::a_los_textos;
        a.revierte = ids.numero(texto_de(f, 5));
      }
      asientos[ids.numero(texto_de(f, 0))] = a;
    }
  }
  const std::uint32_t vacio = textos.numero("");
  for (auto& [id, a] : asientos) {
    if (!a.cuenta) continue;
    a.origen_revertido = vacio;
    if (a.revierte == kNinguno) continue;
    auto o = asientos.find(a.revierte);
    if (o != asientos.end() && o->second.origen != kNinguno) {
      a.origen_revertido = o->second.origen;
    }
  }

  auto s = preparar_una(db,
                        "SELECT asiento_id, cuenta_id, debe_c, haber_c "
                        "FROM main.zelto_asiento_lineas NOT INDEXED");
  if (!s) return s.fallo();
  for (;;) {
    const int rc = sqlite3_step(s->get());
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return fallo(mensaje_motor(db));
    sqlite3_stmt* f = s->get();
    if (sqlite3_column_type(f, 0) == SQLITE_NULL) continue;
    if (!es_texto(f, 0)) return Paso::a_los_textos;
    auto it = asientos.find(ids.buscar(texto_de(f, 0)));
    if (it == asientos.end() || !it->second.cuenta) continue;
    const Asiento* a = &it->second;
    if (!es_texto(f, 1) || sqlite3_column_type(f, 2) != SQLITE_INTEGER ||
        sqlite3_column_type(f, 3) != SQLITE_INTEGER) {
      return Paso::a_los_textos;
    }
    const std::uint32_t cuenta = textos.numero(texto_de(f, 1));
    const sqlite3_int64 debe = sqlite3_column_int64(f, 2);
    const sqlite3_int64 haber = sqlite3_column_int64(f, 3);
    auto anadir = [&](Suma& x) {
      return !__builtin_add_overflow(x.debe, debe, &x.debe) &&
             !__builtin_add_overflow(x.haber, haber, &x.haber) && (++x.lineas, true);
    };
    if (que.diarias && !anadir(diarias[{a->moneda, cuenta, a->fecha, 0, 0}])) {
      return Paso::a_los_textos;
    }
    if (que.por_origen &&
        !anadir(por_origen[{a->moneda, cuenta, a->fecha, a->origen, a->origen_revertido}])) {
      return Paso::a_los_textos;
    }
  }
  return Paso::hecho;
}

// Inserts the groups in the order of the table's key, so each goes at the end of its tree.
Hecho escribir(sqlite3* db, const Sumas& sumas, const Textos& textos,
               const std::vector<std::uint32_t>& rangos, std::string_view insertar, int claves) {
  std::vector<const Sumas::value_type*> orden;
  orden.reserve(sumas.size());
  for (const auto& g : sumas) orden.push_back(&g);
  std::sort(orden.begin(), orden.end(), [&](const auto* a, const auto* b) {
    for (int i = 0; i < claves; ++i) {
      if (a->first[i] != b->first[i]) return rangos[a->first[i]] < rangos[b->first[i]];
    }
    return false;
  });
  auto s = preparar_una(db, insertar);
  if (!s) return s.fallo();
  sqlite3_stmt* f = s->get();
  for (const auto* g : orden) {
    for (int i = 0; i < claves; ++i) {
      const std::string& t = textos.texto(g->first[i]);
      sqlite3_bind_text64(f, i + 1, t.data(), t.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    sqlite3_bind_int64(f, claves + 1, g->second.debe);
    sqlite3_bind_int64(f, claves + 2, g->second.haber);
    sqlite3_bind_int64(f, claves + 3, g->second.lineas);
    if (sqlite3_step(f) != SQLITE_DONE) return fallo(mensaje_motor(db));
    sqlite3_reset(f);
  }
  return hecho();
}

}  // namespace

Hecho rehacer_sumas(sqlite3* db, SumasARehacer que) {
  if (!que.diarias && !que.por_origen) return hecho();
  Textos textos;
  Sumas diarias, por_origen;
  auto paso = sumar(db, que, textos, diarias, por_origen);
  if (!paso) return paso.fallo();
  if (*paso == Paso::a_los_textos) {
    if (que.diarias) {
      if (auto r = ejecutar_tanda(db, esquema::kSumasDiariasRehechas); !r) return r;
    }
    if (que.por_origen) return ejecutar_tanda(db, esquema::kSumasPorOrigenRehechas);
    return hecho();
  }
  const auto rangos = textos.rangos();
  if (que.diarias) {
    if (auto r = escribir(db, diarias, textos, rangos,
                          "INSERT INTO main.zelto_sumas_diarias "
                          "(moneda, cuenta_id, fecha, debe_c, haber_c, lineas) "
                          "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                          3);
        !r) {
      return r;
    }
  }
  if (que.por_origen) {
    return escribir(db, por_origen, textos, rangos,
                    "INSERT INTO main.zelto_sumas_por_origen (moneda, cuenta_id, fecha, origen, "
                    "origen_revertido, debe_c, haber_c, lineas) "
                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                    5);
  }
  return hecho();
}

}  // namespace zelto
