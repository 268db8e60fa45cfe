// Small tools over the engine's C interface: owned statements and connections, the guard
// of an open transaction, the engine's error texts, preparing exactly one statement, and
// running a native SQL text statement by statement.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sqlite3.h"
#include "src/comun/resultado.h"

namespace zelto {

struct FinalizarSentencia {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Sentencia = std::unique_ptr<sqlite3_stmt, FinalizarSentencia>;

struct CerrarConexion {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
// A connection opened here and closed however the code that opened it ends.
using ConexionPropia = std::unique_ptr<sqlite3, CerrarConexion>;

// Made right after a BEGIN: whatever way the caller leaves (a failure, an early return,
// a COMMIT that failed), the transaction does not outlive it.
class Transaccion {
 public:
  explicit Transaccion(sqlite3* db) : db_(db) {}
  ~Transaccion() { deshacer(); }
  Transaccion(const Transaccion&) = delete;
  Transaccion& operator=(const Transaccion&) = delete;
  // Rolls back now when a transaction is open.
  void deshacer();

 private:
  sqlite3* db_;
};

// The engine's own message for the connection's latest failure.
std::string mensaje_motor(sqlite3* db);

// The code of what the disk refused behind the engine's latest failure on `db`
// (kDiscoLleno, kDiscoSoloLectura, kDiscoConFallas), read from the engine's result code
// and the system's error number under it, or nothing when the disk refused nothing. A
// failure passed on under a generic code (a SQL function's, sqlcipher_export's) is read
// from the engine's words for it.
std::optional<std::string> falla_de_disco(sqlite3* db);

// The same for a statement on open books, where a page that does not decrypt is the disk's
// doing too: the books' pages all decrypt under their key, unless the disk gave one back
// wrong (a read it failed leaves the page's buffer as it was). The engine's cipher answers
// such a page as SQLITE_NOMEM ("out of memory"), and every page of the connection after it.
std::optional<std::string> falla_de_disco_en_uso(sqlite3* db);

// A failure that came from what the disk refused, answered as its code whatever its words:
// the code itself, or the engine's own words for a full disk, a read-only one or an I/O
// error (then read by the system's error number the engine keeps on `db`, which may be
// null), either after any prefix of ours ("no se pudo copiar la base: "). The words count
// because a SQL function (sqlcipher_export) passes the engine's failure on under a generic
// code. Any other failure comes back as it was.
Fallo por_falla_de_disco(sqlite3* db, Fallo f);

// The message of a failed preparation of `sql`: the engine's message, and where the
// engine located the fault, " in ", the text and " at offset " with the byte offset.
std::string mensaje_preparacion(sqlite3* db, std::string_view sql);

// How a text turned out when prepared: one statement, none at all (only blanks,
// semicolons and comments), or a first statement followed by another.
enum class Forma { una, vacia, varias };

struct Preparada {
  Sentencia sentencia;  // set only when forma is una
  Forma forma;
};

// Prepares the first statement of `sql` and then the rest of the text, so that a second
// statement is noticed without ever running. Leading empty statements are skipped.
// The error is the engine's message for whichever part failed to prepare.
Resultado<Preparada> preparar(sqlite3* db, std::string_view sql);

// `preparar` with the outcomes the gateway answers: "sentencia vacía" for a text with no
// statement and "Multiple statements provided" for more than one.
Resultado<Sentencia> preparar_una(sqlite3* db, std::string_view sql);

// Runs every statement of a native text in turn, each prepared and stepped once; a row
// offered by a statement (a PRAGMA's answer) is no error. The first failure ends it with
// the engine's message.
Hecho ejecutar_tanda(sqlite3* db, std::string_view sql);

// Reads the one integer row of a native query; any other outcome is the engine's message,
// or `si_no_entero` when the row holds no integer.
Resultado<sqlite3_int64> entero_consulta(sqlite3* db, std::string_view sql,
                                         std::string_view si_no_entero);

// `texto` as an SQL string literal, and `nombre` as a quoted identifier, for the native
// texts that name the books' own tables and values.
std::string literal(std::string_view texto);
std::string identificador(std::string_view nombre);

}  // namespace zelto
