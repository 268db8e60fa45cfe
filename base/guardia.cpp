// The engine guard for SQL text from the interface.
#include "base/guardia.h"

#include "sqlite3.h"

namespace zelto {

namespace {

int autorizar(void*, int accion, const char*, const char* arg2, const char*, const char*) {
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

GuardiaInterfaz::GuardiaInterfaz(sqlite3* db) : db_(db) {
  sqlite3_set_authorizer(db_, autorizar, nullptr);
}

GuardiaInterfaz::~GuardiaInterfaz() { sqlite3_set_authorizer(db_, nullptr, nullptr); }

}  // namespace zelto
