/* The engine's pre-update hook behind the narrow calls of tocadas.h. */
#include "tocadas.h"

#ifndef SQLITE_ENABLE_PREUPDATE_HOOK
#error "the engine must be built with its pre-update hook: the batches' rules read it"
#endif

/* Forwards each engine pre-update event to the watcher, dropping the row ids; only changes to
   tables of "main" are reported, so changes to temp or attached databases are never passed on. */
static void al_cambiar(void* p, sqlite3* db, int op, const char* base, const char* tabla,
                       sqlite3_int64 antes, sqlite3_int64 despues) {
  (void)antes;
  (void)despues;
  const zelto_vigia* v = (const zelto_vigia*)p;
  if (base == 0 || sqlite3_stricmp(base, "main") != 0) return;
  v->aviso(v->dato, db, op, tabla);
}

void zelto_vigilar_filas(sqlite3* db, const zelto_vigia* vigia) {
  if (vigia == 0) {
    sqlite3_preupdate_hook(db, 0, 0);
  } else {
    /* The engine keeps only this pointer and replaces any earlier hook on the connection, so
       `vigia` must stay alive until it is taken off. */
    sqlite3_preupdate_hook(db, al_cambiar, (void*)vigia);
  }
}

/* Valid only while `aviso` runs. */
int zelto_valor_anterior(sqlite3* db, int i, sqlite3_value** valor) {
  return sqlite3_preupdate_old(db, i, valor);
}

int zelto_valor_nuevo(sqlite3* db, int i, sqlite3_value** valor) {
  return sqlite3_preupdate_new(db, i, valor);
}
