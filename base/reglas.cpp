// The check of the rules between records over a batch's touched rows.
#include "base/reglas.h"

#include <algorithm>
#include <limits>

#include "base/sentencia.h"
#include "sqlite3.h"
#include "src/comun/json.h"
#include "tocadas.h"

namespace zelto::reglas {

namespace {

// Builds a compact JSON array of the values in the set's sorted order. The replace handler swaps
// bytes that are not valid UTF-8 instead of throwing, so a stray byte in a key still yields a list
// that can be bound.
std::string lista_json(const std::set<std::string>& valores) {
  Json lista = Json::array();
  for (const std::string& v : valores) lista.push_back(v);
  return lista.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// What tells one anchor's values from another's: anchors alike share them.
std::string clave_de(const Ancla& a) {
  // Joins the table, the column and each cared column with newlines. For example, table "t",
  // column "c" and cared column "x" give "t\nc\nx". Two anchors give the same key only when all
  // three match in the same order.
  std::string r = std::string(a.tabla) + '\n' + std::string(a.columna);
  for (std::string_view c : a.cuidadas) r += '\n' + std::string(c);
  return r;
}

// Copies exactly the value's byte count, so embedded NULs are kept. A value with no text, such as
// a NULL, gives an empty string.
std::string texto_de(sqlite3_value* v) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return t ? std::string(t, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string();
}

// Two values the same, kind included.
bool iguales(sqlite3_value* a, sqlite3_value* b) {
  // Integer 5 and text '5' differ because their kinds differ. NULL equals NULL here, unlike in
  // SQL.
  if (sqlite3_value_type(a) != sqlite3_value_type(b)) return false;
  if (sqlite3_value_type(a) == SQLITE_NULL) return true;
  // Integers compare as int64. Every other kind, real, text or blob, compares by the text the
  // engine makes of it.
  if (sqlite3_value_type(a) == SQLITE_INTEGER)
    return sqlite3_value_int64(a) == sqlite3_value_int64(b);
  return texto_de(a) == texto_de(b);
}

// The engine's counter of schema changes. Tocadas compares it with the cached layout's version.
constexpr std::string_view kVersionDelEsquema = "PRAGMA schema_version";
// The highest migration the books record. Rules that came later than it are not applied in leer.
constexpr std::string_view kVersionDeLosLibros = "SELECT max(version) FROM zelto_migraciones";

}  // namespace

// Returns the column's cid, which is the position the pre-update hook reads a row's values by. A
// missing table or column, or a statement that cannot be taken, returns -1 and marks the whole
// layout failed.
int Disposicion::indice(sqlite3* db, SentenciasGuardadas& guardadas, std::string_view tabla,
                        std::string_view columna) {
  auto tomada = guardadas.tomar(db, "SELECT cid FROM pragma_table_info(?1) WHERE name = ?2");
  if (!tomada) {
    fallo_ = true;
    return -1;
  }
  Prestada s(*tomada);
  // SQLITE_TRANSIENT makes the engine copy the bytes, since a string_view need not outlive the
  // call or end in NUL.
  sqlite3_bind_text(s.get(), 1, tabla.data(), static_cast<int>(tabla.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(s.get(), 2, columna.data(), static_cast<int>(columna.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s.get()) != SQLITE_ROW) {
    fallo_ = true;
    return -1;
  }
  return sqlite3_column_int(s.get(), 0);
}

// True only when a table of that exact name exists. A statement that cannot be taken counts as no
// table and marks the layout failed.
bool Disposicion::hay_tabla(sqlite3* db, SentenciasGuardadas& guardadas, std::string_view tabla) {
  auto tomada =
      guardadas.tomar(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
  if (!tomada) {
    fallo_ = true;
    return false;
  }
  Prestada s(*tomada);
  sqlite3_bind_text(s.get(), 1, tabla.data(), static_cast<int>(tabla.size()), SQLITE_TRANSIENT);
  return sqlite3_step(s.get()) == SQLITE_ROW;
}

namespace {

// A table's name as the engine compares it: ASCII letters in any case.
std::string en_minusculas(std::string_view nombre) {
  // Only A to Z are folded. Other bytes, including those of non-ASCII names, stay as they are.
  std::string r(nombre);
  for (char& c : r) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return r;
}

}  // namespace

// A hash lookup by the folded name. The pointer points into columnas_ and stays valid until the
// next leer rebuilds it.
const Disposicion::Columnas* Disposicion::buscar(std::string_view tabla) const {
  auto it = por_nombre_.find(en_minusculas(tabla));
  return it == por_nombre_.end() ? nullptr : &columnas_[it->second];
}

// A linear, case-folded search that adds an empty entry (no key, so -1) when the table is new. The
// returned reference can be invalidated by a later push_back, so callers use it at once.
Disposicion::Columnas& Disposicion::de_la_tabla(std::string_view tabla) {
  auto c = std::find_if(columnas_.begin(), columnas_.end(), [&](const Columnas& x) {
    return en_minusculas(x.tabla) == en_minusculas(tabla);
  });
  if (c != columnas_.end()) return *c;
  columnas_.push_back({std::string(tabla), {}, -1, {}});
  return columnas_.back();
}

// Picks one of a Revision's six queries. One value starts at 0 and several at 3, and the count of
// rows to read whole adds its enumerator's value.
std::size_t Disposicion::variante(Cuantos valores, Cuantos enteras) {
  return (valores == Cuantos::uno ? 0 : 3) + static_cast<std::size_t>(enteras);
}

void Disposicion::leer(sqlite3* db, SentenciasGuardadas& guardadas, std::int64_t version) {
  *this = Disposicion();
  // The object is reset first, fallo_ included, so a failed earlier read does not stick to a new
  // version.
  version_ = version;
  // Books migrated only so far (a test's, or ones a migration is about to bring up) are
  // held to the rules their migrations brought, over the schema those made; when their
  // version cannot be read, to every rule.
  std::int64_t migrados = std::numeric_limits<std::int64_t>::max();
  // When the records table cannot be read, or its maximum is NULL or not an integer, migrados
  // stays at the int64 maximum and every rule applies.
  if (auto tomada = guardadas.tomar(db, kVersionDeLosLibros)) {
    Prestada s(*tomada);
    if (sqlite3_step(s.get()) == SQLITE_ROW && sqlite3_column_type(s.get(), 0) == SQLITE_INTEGER)
      migrados = sqlite3_column_int64(s.get(), 0);
  }
  // The distinct anchor keys in first-seen order. A key's position is the index of its set in
  // Tocadas::valores_.
  std::vector<std::string> claves;
  for (const Regla& r : tabla_de_reglas()) {
    if (r.desde > migrados) continue;
    // Nor to a rule over tables the books lack: a migration's way back (what the tests of
    // each migration run) drops them and leaves its record.
    if (!hay_tabla(db, guardadas, r.tabla) ||
        !std::all_of(r.anclas.begin(), r.anclas.end(),
                     [&](const Ancla& a) { return hay_tabla(db, guardadas, a.tabla); }))
      continue;
    // Stays -1 for a rule without a sum. Otherwise it is the index of the sum in sumas_.
    int suma = -1;
    if (r.suma) {
      const reglas::Suma& x = *r.suma;
      Suma s;
      s.regla = &r;
      s.id = indice(db, guardadas, r.tabla, r.clave);
      s.total = indice(db, guardadas, r.tabla, x.total);
      for (std::string_view c : x.cuidadas) s.cuidadas.push_back(indice(db, guardadas, r.tabla, c));
      s.grupo = indice(db, guardadas, x.partes.tabla, x.partes.grupo);
      s.monto = indice(db, guardadas, x.partes.tabla, x.partes.monto);
      s.anulado = indice(db, guardadas, x.partes.tabla, x.partes.anulado);
      // The index is taken before push_back, so it is the new sum's own position. Both tables
      // register it: the total's table as true, the parts' table as false.
      suma = static_cast<int>(sumas_.size());
      de_la_tabla(r.tabla).sumas.emplace_back(sumas_.size(), true);
      de_la_tabla(x.partes.tabla).sumas.emplace_back(sumas_.size(), false);
      sumas_.push_back(std::move(s));
    }
    for (const Ancla& a : r.anclas) {
      const std::string clave = clave_de(a);
      auto k = std::find(claves.begin(), claves.end(), clave);
      // For a repeated anchor this is its earlier position. For a new one it is claves.size(),
      // which is where the push below puts it. For example, with two keys known, a new anchor gets
      // 2.
      const auto donde = static_cast<std::size_t>(k - claves.begin());
      Revision v{&r, {}, donde, suma};
      for (Cuantos valores : {Cuantos::uno, Cuantos::varios}) {
        for (Cuantos enteras : {Cuantos::ninguno, Cuantos::uno, Cuantos::varios}) {
          // A rule without a sum has only the no-rows-read-whole variants. Its other three queries
          // stay empty.
          if (!r.suma && enteras != Cuantos::ninguno) continue;
          v.sql[variante(valores, enteras)] = consulta_de_lote(r, a, valores, enteras);
        }
      }
      revisiones_.push_back(std::move(v));
      // A repeated anchor adds a Revision but no second Anclada, so the hook records its values
      // once into the shared set.
      if (k != claves.end()) continue;
      claves.push_back(clave);
      Anclada anclada{indice(db, guardadas, a.tabla, a.columna), donde, {}};
      for (std::string_view x : a.cuidadas)
        anclada.cuidadas.push_back(indice(db, guardadas, a.tabla, x));
      // An anchor whose column was not found is not watched. indice has already marked the layout
      // failed.
      if (anclada.indice >= 0) de_la_tabla(a.tabla).indices.push_back(std::move(anclada));
    }
  }
  // Text keys are checked only on books migrated at least to kAtaduras.
  if (migrados >= kAtaduras) {
    for (const auto& [tabla, columna] : claves_de_texto(db))
      de_la_tabla(tabla).clave = indice(db, guardadas, tabla, columna);
  }
  // One value set per distinct anchor. Tocadas sizes its valores_ from this.
  valores_ = claves.size();
  // The name index is built last, after every append, so the stored positions are final.
  for (std::size_t i = 0; i < columnas_.size(); ++i)
    por_nombre_.emplace(en_minusculas(columnas_[i].tabla), i);
}

// Keeps the hook's registration record out of the header. It holds the callback and the Tocadas it
// calls.
struct Tocadas::Vigia {
  zelto_vigia vigia;
};

// The layout is shared and reread only when the engine's schema version differs from the cached
// one. A version that cannot be read marks this batch failed.
Tocadas::Tocadas(sqlite3* db, SentenciasGuardadas& guardadas, Disposicion& disposicion)
    : db_(db),
      guardadas_(guardadas),
      disposicion_(disposicion),
      vigia_(new Vigia{{&Tocadas::al_tocar, this}}) {
  std::int64_t version = -1;
  if (auto tomada = guardadas_.tomar(db_, kVersionDelEsquema)) {
    Prestada s(*tomada);
    if (sqlite3_step(s.get()) == SQLITE_ROW) version = sqlite3_column_int64(s.get(), 0);
  }
  if (version < 0) {
    fallo_ = true;
  } else if (version != disposicion.version_) {
    disposicion.leer(db_, guardadas_, version);
  }
  // Failures from reading the layout, now or in an earlier batch on the same version, carry into
  // this batch.
  if (disposicion.fallo_) fallo_ = true;
  // Sized after the possible reread, so every anchor position and sum index of the current layout
  // is in range.
  valores_.resize(disposicion.valores_);
  cuentas_.resize(disposicion.sumas_.size());
  // The hook is registered last, since anotar indexes valores_ and cuentas_ as soon as a row
  // changes.
  zelto_vigilar_filas(db_, &vigia_->vigia);
}

// Records one row change against one sum. de_la_regla says the row holds a total; otherwise it
// holds parts.
void Tocadas::anotar_suma(const Disposicion::Suma& s, Cuenta& c, sqlite3* db, int op,
                          bool de_la_regla) {
  // Reads a column's old or new value. A missing index or an unreadable value marks the batch
  // failed and returns null.
  auto valor = [&](bool antes, int i) -> sqlite3_value* {
    sqlite3_value* v = nullptr;
    if (i < 0 ||
        (antes ? zelto_valor_anterior(db, i, &v) : zelto_valor_nuevo(db, i, &v)) != SQLITE_OK ||
        v == nullptr) {
      fallo_ = true;
      return nullptr;
    }
    return v;
  };
  if (de_la_regla) {
    if (op != SQLITE_UPDATE) {
      // Born here (a REPLACE's too), it had no total to follow; gone, it has none to hold.
      if (op == SQLITE_INSERT) {
        if (sqlite3_value* id = valor(false, s.id)) c.enteras.insert(texto_de(id));
      }
      return;
    }
    // For an update, the row is read whole, both under its old key and its new one, when the key
    // changes, a cared column changes, or either total is not an integer. Otherwise only the
    // change of the total is kept.
    sqlite3_value* antes_id = valor(true, s.id);
    sqlite3_value* id = valor(false, s.id);
    if (!antes_id || !id) return;
    const std::string clave = texto_de(id);
    bool entera = !iguales(antes_id, id);
    for (int i : s.cuidadas) {
      sqlite3_value* a = valor(true, i);
      sqlite3_value* n = valor(false, i);
      if (!a || !n) return;
      if (!iguales(a, n)) entera = true;
    }
    sqlite3_value* a = valor(true, s.total);
    sqlite3_value* n = valor(false, s.total);
    if (!a || !n) return;
    if (sqlite3_value_type(a) != SQLITE_INTEGER || sqlite3_value_type(n) != SQLITE_INTEGER)
      entera = true;
    if (entera) {
      c.enteras.insert(texto_de(antes_id));
      c.enteras.insert(clave);
      return;
    }
    // The difference is taken in 128 bits so two extreme int64 totals cannot overflow. For
    // example, a total that goes from 100 to 150 adds 50 to its key.
    c.totales[clave] += static_cast<__int128>(sqlite3_value_int64(n)) - sqlite3_value_int64(a);
    return;
  }
  // A part's old values are taken away from its group and its new values added. Inserts have no
  // old side and deletes have no new side.
  for (bool antes : {true, false}) {
    if (antes && op == SQLITE_INSERT) continue;
    if (!antes && op == SQLITE_DELETE) continue;
    sqlite3_value* anulado = valor(antes, s.anulado);
    sqlite3_value* grupo = valor(antes, s.grupo);
    sqlite3_value* monto = valor(antes, s.monto);
    if (!anulado || !grupo || !monto) return;
    // A voided part, or one with no group, counts toward no total.
    if (sqlite3_value_type(anulado) != SQLITE_NULL || sqlite3_value_type(grupo) == SQLITE_NULL)
      continue;
    const std::string g = texto_de(grupo);
    if (sqlite3_value_type(monto) != SQLITE_INTEGER) {
      c.enteras.insert(g);
      continue;
    }
    const __int128 m = sqlite3_value_int64(monto);
    // For example, a part of 30 moved from group A to group B gives A -30 and B +30. Raising it to
    // 45 within A gives A +15.
    c.partes[g] += antes ? -m : m;
  }
}

// A row must be read whole when its total did not move exactly as its live parts did. Each map is
// checked against the other, and a key absent on one side counts as 0.
std::set<std::string> Tocadas::a_leer_enteras(const Cuenta& c) const {
  std::set<std::string> r = c.enteras;
  auto apartadas = [&](const std::map<std::string, __int128>& a,
                       const std::map<std::string, __int128>& b) {
    for (const auto& [clave, cambio] : a) {
      auto otro = b.find(clave);
      // For example, a total +50 with parts +50 needs no reading. A total +50 with no part change,
      // or parts +20 with no total change, does.
      if (cambio != (otro == b.end() ? 0 : otro->second)) r.insert(clave);
    }
  };
  apartadas(c.totales, c.partes);
  apartadas(c.partes, c.totales);
  return r;
}

// The hook is removed before the struct it points at is freed, so no later change calls into freed
// memory.
Tocadas::~Tocadas() {
  zelto_vigilar_filas(db_, nullptr);
  delete vigia_;
}

void Tocadas::al_tocar(void* dato, sqlite3* db, int op, const char* tabla) {
  static_cast<Tocadas*>(dato)->anotar(db, op, tabla);
}

// Caches the last lookup, including a null result, so a run of writes to a table that is not
// watched costs one name compare each.
const Disposicion::Columnas* Tocadas::de_la_tabla(const char* tabla) {
  // By name, not by the engine's pointer: a table dropped and made anew may reuse it.
  if (sqlite3_stricmp(ultima_.c_str(), tabla) == 0) return columnas_;
  ultima_ = tabla;
  columnas_ = disposicion_.buscar(ultima_);
  return columnas_;
}

void Tocadas::anotar(sqlite3* db, int op, const char* tabla) {
  const Disposicion::Columnas* c = de_la_tabla(tabla);
  if (c == nullptr) return;
  // Every insert or update into a keyed table must leave a text key. Any other kind marks the
  // batch as holding a row no rule could name.
  if (op != SQLITE_DELETE && c->clave >= 0) {
    sqlite3_value* v = nullptr;
    if (zelto_valor_nuevo(db, c->clave, &v) != SQLITE_OK || v == nullptr) {
      fallo_ = true;
    } else if (sqlite3_value_type(v) != SQLITE_TEXT) {
      sin_clave_ = true;
    }
  }
  for (const auto& [i, de_la_regla] : c->sumas)
    anotar_suma(disposicion_.sumas_[i], cuentas_[i], db, op, de_la_regla);
  for (const Disposicion::Anclada& a : c->indices) {
    // An update that changes neither the anchor column nor any cared column names no new rows.
    // Anchors without cared columns record every update.
    if (op == SQLITE_UPDATE && !a.cuidadas.empty() && !cambia_alguna(db, a)) continue;
    for (bool antes : {true, false}) {
      if (antes && op == SQLITE_INSERT) continue;
      if (!antes && op == SQLITE_DELETE) continue;
      sqlite3_value* v = nullptr;
      int rc = antes ? zelto_valor_anterior(db, a.indice, &v) : zelto_valor_nuevo(db, a.indice, &v);
      if (rc != SQLITE_OK || v == nullptr) {
        fallo_ = true;
        continue;
      }
      // A NULL anchor value names no row, so it is not recorded.
      if (sqlite3_value_type(v) == SQLITE_NULL) continue;
      const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
      if (t == nullptr) {
        fallo_ = true;
        continue;
      }
      // Values are kept as their text bytes, so an integer 7 and a text '7' become the same key.
      valores_[a.donde].emplace(t, static_cast<std::size_t>(sqlite3_value_bytes(v)));
    }
  }
}

// True when the anchor column or any cared column differs between the old and the new row,
// compared kind included.
bool Tocadas::cambia_alguna(sqlite3* db, const Disposicion::Anclada& a) {
  auto cambia = [&](int i) {
    sqlite3_value* antes = nullptr;
    sqlite3_value* ahora = nullptr;
    if (i < 0 || zelto_valor_anterior(db, i, &antes) != SQLITE_OK ||
        zelto_valor_nuevo(db, i, &ahora) != SQLITE_OK || !antes || !ahora) {
      // A column the watch cannot read names its rows, as any change would.
      fallo_ = true;
      return true;
    }
    return !iguales(antes, ahora);
  };
  if (cambia(a.indice)) return true;
  return std::any_of(a.cuidadas.begin(), a.cuidadas.end(), cambia);
}

Hecho Tocadas::revisar(const Antes& antes) {
  // A change the watch could not read is a batch it cannot vouch for.
  if (fallo_) return fallo("no se pudieron revisar las reglas del lote");
  // Fails before any query runs when a written row had no text key.
  if (sin_clave_) return fallo(std::string(kClaveInvalida));
  // One value is bound as itself, several as a JSON array.
  auto cuantos = [](const std::set<std::string>& x) {
    return x.empty() ? Cuantos::ninguno : x.size() == 1 ? Cuantos::uno : Cuantos::varios;
  };
  // Binds the single value as itself, or several values as one JSON array text. Each query's
  // variant is chosen to match.
  auto atar = [](sqlite3_stmt* s, int donde, const std::set<std::string>& x) {
    const std::string texto = x.size() == 1 ? *x.begin() : lista_json(x);
    sqlite3_bind_text64(s, donde, texto.data(), texto.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  };
  for (const Disposicion::Revision& v : disposicion_.revisiones_) {
    const Regla& r = *v.regla;
    const auto& valores = valores_[v.donde];
    // An anchor whose values the batch never touched has nothing to check.
    if (valores.empty()) continue;
    std::set<std::string> enteras;
    if (v.suma >= 0) enteras = a_leer_enteras(cuentas_[static_cast<std::size_t>(v.suma)]);
    // For example, three anchor values and one row to read whole pick the several-values query
    // with one row read whole.
    const std::string& sql = v.sql[Disposicion::variante(cuantos(valores), cuantos(enteras))];
    // A sum alone, with every total moved as its parts: nothing of it to read.
    if (sql.empty()) continue;
    auto tomada = guardadas_.tomar(db_, sql);
    if (!tomada) return fallo("no se pudieron revisar las reglas del lote: " + tomada.error());
    std::set<std::string> rotas;
    {
      Prestada s(*tomada);
      atar(s.get(), 1, valores);
      if (!enteras.empty()) atar(s.get(), 2, enteras);
      for (;;) {
        const int rc = sqlite3_step(s.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
          // The engine's message is taken before the statement is forgotten, while it still
          // describes the failed step.
          const std::string m = mensaje_motor(db_);
          guardadas_.olvidar(sql);
          return fallo("no se pudieron revisar las reglas del lote: " + m);
        }
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        // Each result row names the key of a record that breaks the rule now. A NULL key becomes
        // an empty string.
        rotas.emplace(t ? t : "");
      }
    }
    if (rotas.empty()) continue;
    // Asks the last committed books which of the broken keys already broke this rule.
    auto ya = antes(consulta_por_clave(r), lista_json(rotas));
    if (!ya) return fallo("no se pudieron revisar las reglas del lote: " + ya.error());
    for (const std::string& c : rotas) {
      // Only a key broken now and not before fails the batch. For example, with broken keys {A, B}
      // and {A} already broken before, B fails it with the rule's code.
      if (!ya->count(c)) return fallo(std::string(r.codigo));
    }
  }
  return hecho();
}

}  // namespace zelto::reglas
