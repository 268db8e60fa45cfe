/* The rows a connection changes, seen by the engine before each change: the one way the
   native side learns which rows a batch touched, the rows a REPLACE deletes, a cascade
   removes or a trigger writes included, with nothing the page's SQL could reach. Only the
   engine is built with the engine's pre-update hook, so its calls are wrapped here. */
#ifndef ZELTO_MOTOR_TOCADAS_H
#define ZELTO_MOTOR_TOCADAS_H

#include "sqlite3.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Called before each row of a table of "main" is inserted (op SQLITE_INSERT), updated
   (SQLITE_UPDATE) or deleted (SQLITE_DELETE). */
typedef void (*zelto_fila_tocada)(void* dato, sqlite3* db, int op, const char* tabla);

/* Who is told; it must outlive its watch. */
typedef struct {
  zelto_fila_tocada aviso;
  void* dato;
} zelto_vigia;

/* Puts `vigia` on the connection, or takes any off when null. */
void zelto_vigilar_filas(sqlite3* db, const zelto_vigia* vigia);

/* Inside `aviso` only: column `i` of the row as it was (UPDATE, DELETE) or as it will be
   (INSERT, UPDATE); SQLITE_OK with the value, or the engine's error. */
int zelto_valor_anterior(sqlite3* db, int i, sqlite3_value** valor);
int zelto_valor_nuevo(sqlite3* db, int i, sqlite3_value** valor);

#ifdef __cplusplus
}
#endif

#endif
