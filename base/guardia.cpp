// The engine guard for SQL text from the interface.
#include "base/guardia.h"

#include "sqlite3.h"

namespace zelto {

namespace {

bool en_temp(const char* base) { return base && sqlite3_stricmp(base, "temp") == 0; }

int autorizar(void*, int accion, const char*, const char* arg2, const char* base, const char*) {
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
    // Temporary objects belong to the connection, not to one statement: a temporary
    // trigger would fire inside later batches and the native side's own statements.
    // TEMP and TEMPORARY come as their own actions; a "temp." name comes as a plain
    // CREATE in the temp database, or (a trigger on a main table) as the engine's own
    // write of the definition into the temp database's schema.
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_INDEX:
      return SQLITE_DENY;
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_INDEX:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      return en_temp(base) ? SQLITE_DENY : SQLITE_OK;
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

GuardiaInterfaz::GuardiaInterfaz(sqlite3* db) : db_(db) {
  sqlite3_set_authorizer(db_, autorizar, nullptr);
}

GuardiaInterfaz::~GuardiaInterfaz() { sqlite3_set_authorizer(db_, nullptr, nullptr); }

}  // namespace zelto
