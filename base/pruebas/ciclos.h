// The life cycle of every guarded record, as data: its states and, for each move the
// program makes between them, the columns that move may change. The guard triggers of
// the books are written from this table, and the tests that try every column of every
// closed row read the same table, so a column nobody listed is refused by default.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace zelto::ciclos {

// One move: from the states `desde` to the states `hacia` (the same state when empty),
// changing `columnas` and nothing else, when `condicion` (SQL over OLD and NEW) holds.
struct Movimiento {
  std::string_view nombre;
  std::vector<std::string_view> desde;
  std::vector<std::string_view> hacia;
  std::vector<std::string_view> columnas;
  std::string condicion;
};

// One guarded table. `estado` is SQL over a row written "{}" (the state column itself,
// or a state worked out from the row). An insert is taken when `alta` holds over NEW, a
// delete when `baja` holds over OLD (empty: never), an update only as one of the moves.
struct Ciclo {
  std::string_view tabla;
  std::string_view corto;
  std::string_view falla;
  std::string estado;
  std::vector<std::string_view> estados;
  std::string alta;
  std::string baja;
  std::vector<Movimiento> movimientos;
};

const std::vector<Ciclo>& tabla_de_ciclos();

// What a value of a column must be, whoever writes it.
enum class Dominio { centavos, centavos_con_signo, positivo, porcentaje, moneda, moneda_o_nada };

struct ColumnaConDominio {
  std::string tabla;
  std::string columna;
  Dominio dominio;
};

// Every column of the books at `db` that holds a value of one of the domains: every
// amount in cents (by its name), the exchange rates, quantities, tax rates and
// currencies.
std::vector<ColumnaConDominio> columnas_con_dominio(sqlite3* db);

// The columns of a table as the engine lists them.
std::vector<std::string> columnas(sqlite3* db, std::string_view tabla);

// The migration's text, its way back and the read of what older rows already break, all
// written from the tables above over the schema at `db`.
std::string texto_ida(sqlite3* db);
std::string texto_vuelta(sqlite3* db);
std::string texto_revision(sqlite3* db);

}  // namespace zelto::ciclos
