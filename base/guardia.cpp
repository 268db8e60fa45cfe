// The engine guard for SQL text from the interface.
#include "base/guardia.h"

#include <algorithm>
#include <iterator>

#include "sqlite3.h"

namespace zelto {

namespace {

// The totals the ledger's triggers keep: by day, and by day and origin.
constexpr const char* kSumas[] = {"zelto_sumas_diarias", "zelto_sumas_por_origen"};
constexpr const char* kDisparadoresSumas[] = {
    "zelto_sumas_asiento_entra",     "zelto_sumas_asiento_sale",  "zelto_sumas_asiento_baja",
    "zelto_sumas_linea_alta",        "zelto_sumas_linea_baja",    "zelto_sumas_linea_cambio",
    "zelto_origen_asiento_entra",    "zelto_origen_asiento_sale", "zelto_origen_asiento_baja",
    "zelto_origen_linea_alta",       "zelto_origen_linea_baja",   "zelto_origen_linea_cambio",
    "zelto_origen_revertido_cambia",
};
// The prefixes each counter gave numbers under: only the counters' own trigger records them.
constexpr const char* kNumeraciones[] = {"zelto_numeraciones"};
constexpr const char* kDisparadoresNumeraciones[] = {"zelto_numeraciones_cambio"};

bool es(const char* nombre, const char* otro) {
  return nombre && sqlite3_stricmp(nombre, otro) == 0;
}

template <std::size_t N>
bool entre(const char* nombre, const char* const (&lista)[N]) {
  return std::any_of(std::begin(lista), std::end(lista),
                     [&](const char* n) { return es(nombre, n); });
}

// The daily totals say what the lines say only while their own triggers alone write
// them, and a counter's numbering what it gave only while its trigger alone writes it:
// interface text may read them but never write them (a schema change, which could
// shadow them or unhook those triggers, is refused to it anyway).
int autorizar_sumas(int accion, const char* arg1, const char* disparador) {
  switch (accion) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      if (entre(arg1, kSumas) && !entre(disparador, kDisparadoresSumas)) return SQLITE_DENY;
      if (entre(arg1, kNumeraciones) && !entre(disparador, kDisparadoresNumeraciones))
        return SQLITE_DENY;
      return SQLITE_OK;
    default:
      return SQLITE_OK;
  }
}

// The record of applied migrations decides what the next opening does, the record of the
// rows they kept as they were decides which copies restore, and the engine's
// own tables (the planner's statistics, the schema, the row counters) are its alone: the
// program writes them through its migrations and its own ANALYZE, never through
// interface text, which may still read them. A wrong row in the record would make the
// books refuse to open or run a migration over tables it already made.
bool es_propia(const char* tabla) {
  return tabla && (sqlite3_stricmp(tabla, "zelto_migraciones") == 0 ||
                   sqlite3_stricmp(tabla, "zelto_filas_heredadas") == 0 ||
                   sqlite3_strnicmp(tabla, "sqlite_", 7) == 0);
}

bool en_temp(const char* base) { return base && sqlite3_stricmp(base, "temp") == 0; }

int autorizar(void* dato, int accion, const char* arg1, const char* arg2, const char* base,
              const char* disparador) {
  if (!static_cast<const GuardiaInterfaz*>(dato)->activa()) return SQLITE_OK;
  if (autorizar_sumas(accion, arg1, disparador) != SQLITE_OK) return SQLITE_DENY;
  switch (accion) {
    // The engine applies key and cipher pragmas while preparing, so a PRAGMA must never
    // even compile from interface text; ATTACH could create or read any file.
    case SQLITE_PRAGMA:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    // A read query must not leave a transaction open, nor a batch statement end the
    // batch's own.
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    // The books' guards are triggers and their shape is the schema: the page never changes
    // it, so no text of its own may create, drop or alter a table, index, trigger or view
    // (a dropped guard would let an unbalanced entry post). Temporary ones would also
    // outlive the statement and fire inside later batches and the native side's own
    // statements.
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ALTER_TABLE:
      return SQLITE_DENY;
    // A "temp." name, or a write into the temp database's own schema, is still a
    // temporary object.
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      return en_temp(base) || es_propia(arg1) ? SQLITE_DENY : SQLITE_OK;
    // Gathering statistics writes the engine's own table.
    case SQLITE_ANALYZE:
      return SQLITE_DENY;
    case SQLITE_FUNCTION:
      if (arg2 && (sqlite3_stricmp(arg2, "sqlcipher_export") == 0 ||
                   sqlite3_stricmp(arg2, "load_extension") == 0)) {
        return SQLITE_DENY;
      }
      return SQLITE_OK;
    default:
      return SQLITE_OK;
  }
}

}  // namespace

GuardiaInterfaz::GuardiaInterfaz(sqlite3* db) : db_(db) { reponer(); }

void GuardiaInterfaz::reponer() { sqlite3_set_authorizer(db_, autorizar, this); }

GuardiaInterfaz::~GuardiaInterfaz() { sqlite3_set_authorizer(db_, nullptr, nullptr); }

}  // namespace zelto
