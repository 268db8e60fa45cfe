// Small tools over the engine's C interface.
#include "base/sentencia.h"

#include <limits>

#include "src/comun/texto.h"

namespace zelto {

namespace {

int largo_c(std::string_view sql) {
  // The engine takes the length as an int; longer texts are beyond its own limits anyway.
  constexpr std::size_t tope = static_cast<std::size_t>(std::numeric_limits<int>::max());
  return static_cast<int>(sql.size() < tope ? sql.size() : tope);
}

// One call of the engine's preparation: the statement (null for an empty one) and how
// many bytes of the text it consumed.
struct Paso {
  Sentencia sentencia;
  std::size_t consumidos;
};

Resultado<Paso> preparar_siguiente(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* crudo = nullptr;
  const char* resto = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), largo_c(sql), &crudo, &resto) != SQLITE_OK) {
    sqlite3_finalize(crudo);
    return fallo(mensaje_preparacion(db, sql));
  }
  std::size_t consumidos = resto ? static_cast<std::size_t>(resto - sql.data()) : sql.size();
  return Paso{Sentencia(crudo), consumidos};
}

}  // namespace

void Transaccion::deshacer() {
  if (!sqlite3_get_autocommit(db_)) (void)ejecutar_tanda(db_, "ROLLBACK");
}

std::string mensaje_motor(sqlite3* db) {
  const char* m = sqlite3_errmsg(db);
  return m ? std::string(m) : std::string("error desconocido del motor");
}

namespace {

// The code for an I/O error: the system's error number says which refusal it was; a
// number of no refusal of the disk's own (a lock, a short read) still is the disk failing.
const char* por_numero(sqlite3* db) {
  const char* codigo = db ? codigo_de_disco(sqlite3_system_errno(db)) : nullptr;
  return codigo ? codigo : kDiscoConFallas;
}

// The code for the engine's words of a failure, or null.
const char* por_palabras(sqlite3* db, std::string_view palabras) {
  if (palabras == sqlite3_errstr(SQLITE_FULL)) return kDiscoLleno;
  if (palabras == sqlite3_errstr(SQLITE_READONLY)) return kDiscoSoloLectura;
  if (palabras == sqlite3_errstr(SQLITE_IOERR)) return por_numero(db);
  return nullptr;
}

}  // namespace

std::optional<std::string> falla_de_disco(sqlite3* db) {
  const int extendido = sqlite3_extended_errcode(db);
  switch (extendido & 0xff) {
    case SQLITE_FULL:
      return kDiscoLleno;
    case SQLITE_READONLY:
      // Books moved away from under the connection are no refusal of the disk.
      if (extendido == SQLITE_READONLY_DBMOVED) return std::nullopt;
      return kDiscoSoloLectura;
    case SQLITE_IOERR:
      // The engine's own memory, not the disk.
      if (extendido == SQLITE_IOERR_NOMEM) return std::nullopt;
      return por_numero(db);
    case SQLITE_CANTOPEN:
      // A file that cannot be opened for another reason (a missing folder, no permission)
      // is not the disk refusing.
      if (const char* codigo = codigo_de_disco(sqlite3_system_errno(db))) return codigo;
      return std::nullopt;
    case SQLITE_ERROR:
      if (const char* codigo = por_palabras(db, mensaje_motor(db))) return codigo;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<std::string> falla_de_disco_en_uso(sqlite3* db) {
  if (sqlite3_extended_errcode(db) == SQLITE_NOMEM) return kDiscoConFallas;
  return falla_de_disco(db);
}

Fallo por_falla_de_disco(sqlite3* db, Fallo f) {
  std::string_view t = f.texto;
  // The words after the last prefix of ours, or the whole text.
  const std::size_t dos_puntos = t.rfind(": ");
  const std::string_view cola = dos_puntos == std::string_view::npos ? t : t.substr(dos_puntos + 2);
  if (es_codigo_de_disco(cola)) return fallo(std::string(cola));
  if (const char* codigo = por_palabras(db, cola)) return fallo(codigo);
  return f;
}

std::string mensaje_preparacion(sqlite3* db, std::string_view sql) {
  std::string mensaje = mensaje_motor(db);
  int desplazamiento = sqlite3_error_offset(db);
  if (desplazamiento >= 0) {
    mensaje += " in ";
    mensaje += sql;
    mensaje += " at offset ";
    mensaje += std::to_string(desplazamiento);
  }
  return mensaje;
}

Resultado<Preparada> preparar(sqlite3* db, std::string_view sql) {
  Sentencia primera;
  while (!sql.empty()) {
    auto paso = preparar_siguiente(db, sql);
    if (!paso) return paso.fallo();
    // The engine reads no further than a NUL byte; what lies beyond it never runs.
    bool sin_avance = paso->consumidos == 0;
    sql.remove_prefix(paso->consumidos);
    if (paso->sentencia) {
      if (primera) return Preparada{nullptr, Forma::varias};
      primera = std::move(paso->sentencia);
    }
    if (sin_avance) break;
  }
  if (!primera) return Preparada{nullptr, Forma::vacia};
  return Preparada{std::move(primera), Forma::una};
}

Resultado<Sentencia> preparar_una(sqlite3* db, std::string_view sql) {
  auto p = preparar(db, sql);
  if (!p) return p.fallo();
  switch (p->forma) {
    case Forma::vacia:
      return fallo("sentencia vacía");
    case Forma::varias:
      return fallo("Multiple statements provided");
    case Forma::una:
      break;
  }
  return std::move(p->sentencia);
}

Hecho ejecutar_tanda(sqlite3* db, std::string_view sql) {
  while (!sql.empty()) {
    auto paso = preparar_siguiente(db, sql);
    if (!paso) return paso.fallo();
    bool sin_avance = paso->consumidos == 0;
    sql.remove_prefix(paso->consumidos);
    if (paso->sentencia) {
      int rc = sqlite3_step(paso->sentencia.get());
      if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fallo(mensaje_motor(db));
    }
    if (sin_avance) break;
  }
  return hecho();
}

Resultado<sqlite3_int64> entero_consulta(sqlite3* db, std::string_view sql,
                                         std::string_view si_no_entero) {
  auto s = preparar_una(db, sql);
  if (!s) return s.fallo();
  int rc = sqlite3_step(s->get());
  if (rc == SQLITE_DONE) return fallo(std::string(si_no_entero));
  if (rc != SQLITE_ROW) return fallo(mensaje_motor(db));
  if (sqlite3_column_type(s->get(), 0) != SQLITE_INTEGER) return fallo(std::string(si_no_entero));
  return sqlite3_column_int64(s->get(), 0);
}

namespace {

std::string entre(std::string_view t, char comilla) {
  std::string r(1, comilla);
  for (char c : t) {
    r += c;
    if (c == comilla) r += comilla;
  }
  return r + comilla;
}

}  // namespace

std::string literal(std::string_view texto) { return entre(texto, '\''); }

std::string identificador(std::string_view nombre) { return entre(nombre, '"'); }

}  // namespace zelto
