// The rows the books already held when guards came that refuse them, each by its name.
#include "base/heredadas.h"

#include <map>
#include <optional>

#include "base/migraciones.h"
#include "base/sentencia.h"

namespace zelto {

namespace {

bool es_espacio(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
bool de_nombre(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string_view recortar(std::string_view t) {
  while (!t.empty() && (es_espacio(t.front()))) t.remove_prefix(1);
  while (!t.empty() && (es_espacio(t.back()) || t.back() == ';')) t.remove_suffix(1);
  return t;
}

// `t` without its ending `fin` (spaces before and inside it as they come), or nothing.
std::optional<std::string_view> sin_final(std::string_view t,
                                          std::initializer_list<std::string_view> fin) {
  t = recortar(t);
  for (auto p = std::rbegin(fin); p != std::rend(fin); ++p) {
    if (!t.ends_with(*p)) return std::nullopt;
    t.remove_suffix(p->size());
    t = recortar(t);
  }
  return t;
}

// Reads a revision's text from its start, token by token.
class Lector {
 public:
  explicit Lector(std::string_view t) : t_(t) {}

  // `w` next, as written; a word must end there.
  bool palabra(std::string_view w) {
    espacios();
    if (t_.substr(i_, w.size()) != w) return false;
    const std::size_t fin = i_ + w.size();
    if (de_nombre(w.back()) && fin < t_.size() && de_nombre(t_[fin])) return false;
    i_ = fin;
    return true;
  }

  std::optional<std::string> literal() {
    espacios();
    if (i_ >= t_.size() || t_[i_] != '\'') return std::nullopt;
    std::string r;
    for (std::size_t j = i_ + 1; j < t_.size(); ++j) {
      if (t_[j] != '\'') {
        r += t_[j];
        continue;
      }
      if (j + 1 < t_.size() && t_[j + 1] == '\'') {
        r += '\'';
        ++j;
        continue;
      }
      i_ = j + 1;
      return r;
    }
    return std::nullopt;
  }

  std::optional<std::string> nombre() {
    espacios();
    std::size_t j = i_;
    while (j < t_.size() && de_nombre(t_[j])) ++j;
    if (j == i_) return std::nullopt;
    std::string r(t_.substr(i_, j - i_));
    i_ = j;
    return r;
  }

  // A table and the alias it may have, up to the WHERE that follows them.
  bool tabla_hasta_where(std::string& tabla, std::string& alias) {
    auto t = nombre();
    if (!t) return false;
    tabla = *t;
    if (palabra("WHERE")) return true;
    auto a = nombre();
    if (!a) return false;
    alias = *a;
    return palabra("WHERE");
  }

  std::string_view resto() {
    espacios();
    return t_.substr(i_);
  }

 private:
  void espacios() {
    while (i_ < t_.size() && es_espacio(t_[i_])) ++i_;
  }
  std::string_view t_;
  std::size_t i_ = 0;
};

// One rule of a revision: the rows of `tabla` (as `alias`, when it has one) where
// `condicion` holds; or, when `agrupada` is set, the groups of its rows by that column that
// `condicion` (its WHERE, GROUP BY and HAVING) keeps, each named by the column's value.
struct Rama {
  std::string regla;
  std::string tabla;
  std::string alias;
  std::string condicion;
  std::string agrupada;
};

// The forms a rule takes in the revisions:
//   SELECT '<regla>' [AS que], count(*) [AS filas] FROM <tabla> [<alias>] WHERE <condición>
//   SELECT '<regla>' AS que, (SELECT count(*) FROM <tabla> <alias> WHERE <condición>) AS filas
//   SELECT '<regla>' AS que, count(*) AS filas FROM (SELECT <columna> FROM <tabla>
//     WHERE <condición> GROUP BY <columna> HAVING ...)
std::optional<Rama> leer_rama(std::string_view texto) {
  Lector l(texto);
  Rama r;
  if (!l.palabra("SELECT")) return std::nullopt;
  auto regla = l.literal();
  if (!regla) return std::nullopt;
  r.regla = *regla;
  if (l.palabra("AS") && !l.palabra("que")) return std::nullopt;
  if (!l.palabra(",")) return std::nullopt;
  if (l.palabra("(")) {
    if (!l.palabra("SELECT") || !l.palabra("count(*)") || !l.palabra("FROM") ||
        !l.tabla_hasta_where(r.tabla, r.alias))
      return std::nullopt;
    auto condicion = sin_final(l.resto(), {")", "AS", "filas"});
    if (!condicion) return std::nullopt;
    r.condicion = *condicion;
    return r;
  }
  if (!l.palabra("count(*)")) return std::nullopt;
  if (l.palabra("AS") && !l.palabra("filas")) return std::nullopt;
  if (!l.palabra("FROM")) return std::nullopt;
  if (l.palabra("(")) {
    auto columna = l.palabra("SELECT") ? l.nombre() : std::nullopt;
    if (!columna || !l.palabra("FROM") || !l.tabla_hasta_where(r.tabla, r.alias) ||
        !r.alias.empty())
      return std::nullopt;
    auto condicion = sin_final(l.resto(), {")"});
    if (!condicion) return std::nullopt;
    r.agrupada = *columna;
    r.condicion = *condicion;
    return r;
  }
  if (!l.tabla_hasta_where(r.tabla, r.alias)) return std::nullopt;
  r.condicion = recortar(l.resto());
  return r;
}

// The rules of a revision, each as it is written.
std::optional<std::vector<std::string_view>> ramas(std::string_view revision) {
  // Its comments, each a line of its own, go before its one statement.
  std::size_t inicio = 0;
  for (;;) {
    std::size_t i = inicio;
    while (i < revision.size() && es_espacio(revision[i])) ++i;
    if (revision.substr(i, 2) != "--") break;
    const std::size_t fin = revision.find('\n', i);
    inicio = fin == std::string_view::npos ? revision.size() : fin + 1;
  }
  Lector l(revision.substr(inicio));
  if (!l.palabra("SELECT") || !l.palabra("que") || !l.palabra(",") || !l.palabra("filas") ||
      !l.palabra("FROM") || !l.palabra("("))
    return std::nullopt;
  auto dentro = sin_final(l.resto(), {")", "WHERE", "filas", ">", "0"});
  if (!dentro) return std::nullopt;
  std::vector<std::string_view> r;
  std::string_view t = *dentro;
  constexpr std::string_view kUnion = "\nUNION ALL\n";
  for (std::size_t i; (i = t.find(kUnion)) != std::string_view::npos;) {
    r.push_back(t.substr(0, i));
    t.remove_prefix(i + kUnion.size());
  }
  r.push_back(t);
  return r;
}

// What names a row by its key: the key's text, or the value as the engine quotes it; a key
// of several columns, the JSON array of them.
std::string nombre_de_fila(const std::vector<std::string>& clave, const std::string& de) {
  const std::string prefijo = de.empty() ? "" : identificador(de) + ".";
  if (clave.size() == 1) {
    const std::string c = prefijo + identificador(clave[0]);
    return "CASE WHEN typeof(" + c + ") = 'text' THEN " + c + " ELSE quote(" + c + ") END";
  }
  std::string r = "json_array(";
  for (std::size_t i = 0; i < clave.size(); ++i) {
    if (i > 0) r += ", ";
    r += prefijo + identificador(clave[i]);
  }
  return r + ")";
}

// The columns of each table's key, as the books hold it.
class Claves {
 public:
  explicit Claves(sqlite3* db) : db_(db) {}
  Resultado<const std::vector<std::string>*> de(const std::string& tabla) {
    auto [it, nueva] = claves_.try_emplace(tabla);
    if (!nueva) return &it->second;
    auto s = preparar_una(db_, "SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk");
    if (!s) return s.fallo();
    sqlite3_bind_text(s->get(), 1, tabla.c_str(), -1, SQLITE_TRANSIENT);
    for (;;) {
      const int rc = sqlite3_step(s->get());
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) return fallo(mensaje_motor(db_));
      it->second.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s->get(), 0)));
    }
    if (it->second.empty()) return fallo("la tabla " + tabla + " no tiene clave");
    return &it->second;
  }

 private:
  sqlite3* db_;
  std::map<std::string, std::vector<std::string>> claves_;
};

Resultado<std::string> por_filas(Claves& claves, std::string_view revision) {
  auto todas = ramas(revision);
  if (!todas) return fallo("una revisión que no cuenta sus reglas como todas");
  std::string r;
  for (std::string_view texto : *todas) {
    auto rama = leer_rama(texto);
    if (!rama)
      return fallo("una regla de revisión que no se puede leer por filas: " +
                   std::string(texto.substr(0, 120)));
    std::string fila;
    if (!rama->agrupada.empty()) {
      fila = nombre_de_fila({rama->agrupada}, "");
    } else {
      auto clave = claves.de(rama->tabla);
      if (!clave) return clave.fallo();
      fila = nombre_de_fila(**clave, rama->alias.empty() ? rama->tabla : rama->alias);
    }
    if (!r.empty()) r += "\nUNION ALL\n";
    r += "SELECT " + literal(rama->tabla) + " AS tabla, " + fila + " AS fila, " +
         literal(rama->regla) + " AS regla FROM " + rama->tabla;
    if (!rama->alias.empty()) r += " " + rama->alias;
    r += " WHERE " + rama->condicion;
  }
  return r;
}

}  // namespace

Resultado<std::string> por_filas(sqlite3* db, std::string_view revision) {
  Claves claves(db);
  return por_filas(claves, revision);
}

Resultado<std::vector<Heredada>> rotas(sqlite3* db, std::span<const Migracion> lista) {
  Claves claves(db);
  std::vector<Heredada> r;
  for (const Migracion& m : lista) {
    if (m.revision.empty()) continue;
    auto sql = por_filas(claves, m.revision);
    if (!sql) return sql.fallo();
    auto s = preparar_una(db, *sql);
    if (!s) return s.fallo();
    for (;;) {
      const int rc = sqlite3_step(s->get());
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) return fallo(mensaje_motor(db));
      Heredada h;
      for (int c = 0; c < 3; ++c) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s->get(), c));
        // Never NULL: a key that is no text is named by its quoted form.
        (c == 0 ? h.tabla : c == 1 ? h.fila : h.regla) = t ? t : "";
      }
      r.push_back(std::move(h));
    }
  }
  return r;
}

Hecho nombrar_heredadas(sqlite3* db, std::span<const Migracion> lista) {
  Claves claves(db);
  for (const Migracion& m : lista) {
    if (m.revision.empty()) continue;
    auto sql = por_filas(claves, m.revision);
    if (!sql) return sql.fallo();
    if (auto r = ejecutar_tanda(
            db, "INSERT OR IGNORE INTO zelto_filas_heredadas (tabla, fila, regla) " + *sql + ";");
        !r)
      return r;
  }
  return hecho();
}

}  // namespace zelto
