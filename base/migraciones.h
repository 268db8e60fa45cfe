// The built-in migration list and its runner, which brings a keyed connection's schema
// up to the newest version this build knows and records each step in zelto_migraciones.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/reglas/libro.h"
#include "src/comun/resultado.h"

struct sqlite3;

namespace zelto {

struct Base;

struct Migracion {
  std::string_view nombre;
  std::string_view ida;     // run as one batch inside the migration's transaction
  std::string_view vuelta;  // undoes ida; must not be blank; never run
  std::uint32_t version;    // its 1-based position in the list
  // A read run once the migration is committed, answering (what, how many) for each kind
  // of row already in the books that its new guards would refuse; each goes to the log.
  // Empty when the migration adds no guard that older rows could break. Its rules are read
  // row by row too (heredadas.h), to name those rows and to judge a copy's: it keeps the
  // form every revision has.
  std::string_view revision = {};
  // For a migration written from the rule book, what writes its three texts: a test holds
  // the embedded ones to what it writes.
  libro::Escritor escritor = nullptr;
  // The version whose guards its rules read, when older than its own: a revision that came
  // after the guards it reads (0: its own version). A copy of that version or later held
  // no row breaking them but those its record names.
  std::uint32_t guardas_desde = 0;
};

// Every migration this build knows, in order.
std::span<const Migracion> migraciones();

// The newest schema version this build knows: the version of the last migration.
std::int64_t version_conocida();

// How books with no migration yet are made when the list run is this build's own whole one:
// from one text of the newest schema and its rows, written from what the migrations make
// (a test holds it to them), which costs less than every migration's own text; or
// migration by migration, as every other list and every older book is brought up.
enum class LibrosNuevos { de_una_vez, migracion_por_migracion };

// Applies every pending migration of `lista` (the built-in one unless given), in order, in
// one transaction committed once at the end (inside a transaction already open, as part of
// it); a failure rolls that migration back whole and stops, and those before it are
// committed. What a committed migration's revision finds is written to the log under
// "migraciones"; it never fails the migration. From the version whose record names the
// rows older books held, each migration names there the rows its rules find. New books made
// at once get the record of every migration as if each had run, or nothing when it fails.
Hecho migrar(sqlite3* db, std::span<const Migracion> lista,
             LibrosNuevos como = LibrosNuevos::de_una_vez);
Hecho migrar(sqlite3* db);

// Creates zelto_migraciones when missing and reads the highest applied version (0 for none).
Resultado<std::int64_t> version_actual(sqlite3* db);

// version_actual under the connection lock of the open books.
Resultado<std::int64_t> version_esquema(Base& base);

}  // namespace zelto
