// The open encrypted books: their writing connection behind a lock, the read connections
// of the interface's reads, and how they are opened.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "base/guardadas.h"
#include "base/guardia.h"
#include "base/lectoras.h"
#include "base/reglas.h"
#include "base/sentencia.h"
#include "src/comun/resultado.h"

namespace zelto {

struct Migracion;

// The one connection that writes the books (batches, backups, restores, migrations, and
// the native side's own reads). The engine runs without its own mutex, so this lock alone
// serialises use: nobody reaches the connection except through `tomar`. It carries the
// guard for the interface's SQL text and the batches' kept statements.
class Conexion {
 public:
  explicit Conexion(sqlite3* db) : db_(db), guardia_(db) {}
  Conexion(const Conexion&) = delete;
  Conexion& operator=(const Conexion&) = delete;

  // Exclusive use of the connection for as long as this value lives.
  class Uso {
   public:
    sqlite3* db() const { return db_; }
    // The guard on duty for a text from the interface.
    GuardiaInterfaz::Turno turno_interfaz() { return GuardiaInterfaz::Turno(conexion_.guardia_); }
    // After native code set an authorizer of its own (restoring a copy judges the copy's
    // definitions with one): the guard goes back in place.
    void reponer_guardia() { conexion_.guardia_.reponer(); }
    // The interface's kept statements; take them only during a turn.
    SentenciasGuardadas& guardadas() { return conexion_.guardadas_; }
    // The batches' rule checks, kept apart from the interface's: a text the interface
    // sends is never answered by a statement prepared outside its guard.
    SentenciasGuardadas& guardadas_de_reglas() { return conexion_.reglas_; }
    // Where the rules' columns lie in the tables, read once for each version of the schema.
    reglas::Disposicion& disposicion_de_reglas() { return conexion_.disposicion_; }
    // Counts one committed batch; true every so many, when the planner's statistics are
    // due a look.
    bool lote_hecho() { return ++conexion_.lotes_ % kLotesPorRevision == 0; }

   private:
    friend class Conexion;
    Uso(Conexion& c) : cerrojo_(c.candado_), db_(c.db_.get()), conexion_(c) {}
    std::unique_lock<std::mutex> cerrojo_;
    sqlite3* db_;
    Conexion& conexion_;
  };

  Uso tomar() { return Uso(*this); }

 private:
  static constexpr unsigned kLotesPorRevision = 256;
  std::mutex candado_;
  // Declared in this order so that they go in the reverse one: the kept statements are
  // finalized, then the guard removed, then the connection closed.
  ConexionPropia db_;
  GuardiaInterfaz guardia_;
  SentenciasGuardadas guardadas_;  // guarded by candado_
  // The rules' texts are the rule book's, a few for each of its checks: all of them kept.
  SentenciasGuardadas reglas_{4 * SentenciasGuardadas::kMaximo};  // guarded by candado_
  reglas::Disposicion disposicion_;                               // guarded by candado_
  unsigned lotes_ = 0;                                            // guarded by candado_
};

// The open books; shared by reference count, the connections close with the last holder.
struct Base {
  Base(std::filesystem::path r, sqlite3* db, std::string clave)
      : ruta(std::move(r)), conexion(db), lectoras(ruta, std::move(clave)) {}

  const std::filesystem::path ruta;
  Conexion conexion;
  // Declared after the writer so that they close before it: the last connection to close
  // folds the log back into the file and removes it, which only the writer may do.
  Lectoras lectoras;
};

// Opens (creating when missing) the database file at `ruta` with the 64-hex-digit key,
// checks that the key fits, fixes the connection settings and applies pending migrations.
// A failure leaves no connection open and a file that fails the key check untouched. What
// the disk refused on the way (no room, a file system turned read-only, a failed read or
// write) answers its code ("disco_lleno", "disco_solo_lectura", "disco_con_fallas"), the
// step's own words going to the log.
Resultado<std::shared_ptr<Base>> abrir_base(const std::filesystem::path& ruta,
                                            std::string_view clave);

// The same, bringing the books only as far as the migrations of `lista` go: the benchmark
// opens books as an older build, whose list ended earlier, opened them.
Resultado<std::shared_ptr<Base>> abrir_base(const std::filesystem::path& ruta,
                                            std::string_view clave,
                                            std::span<const Migracion> lista);

// Opens a connection to the books file with the engine's open flags `banderas` (its
// extended result codes on, a wait of five seconds on a busy file), puts the raw key on it
// and checks that the books open under it; an empty `clave` puts none (benchmarks only).
// What the disk refused answers its code, as for `abrir_base`.
Resultado<ConexionPropia> abrir_conexion(const std::filesystem::path& ruta, int banderas,
                                         std::string_view clave);

// Whether a key text has the form the engine's raw-key statement needs: 64 ASCII
// hexadecimal digits of either case.
bool clave_con_forma(std::string_view clave);

// Brings the query planner's statistics up to date where the books changed enough to need
// it. `todas` looks at every table, otherwise only at those this connection read since
// (the interface's reads run on other connections, so the batches look at every table). Never
// fails: the statistics only guide the planner, whose answers they never change.
void revisar_estadisticas(sqlite3* db, bool todas);

}  // namespace zelto
