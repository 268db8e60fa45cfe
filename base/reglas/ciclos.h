// The life cycle of every guarded record, as data: its states and, for each move the
// program makes between them, the columns that move may change. The guard triggers of
// the books are written from this table, and the tests that try every column of every
// closed row read the same table, so a column nobody listed is refused by default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/reglas/libro.h"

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
// `primeros` are the states a row may be born in (empty: any); a later one is reached
// only by the moves.
struct Ciclo {
  std::string_view tabla;
  std::string_view corto;
  std::string_view falla;
  std::string estado;
  std::vector<std::string_view> estados;
  std::string alta;
  std::string baja;
  std::vector<Movimiento> movimientos;
  std::vector<std::string_view> primeros = {};
};

// The table as it stands now.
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

// What kind of value a column holds, whoever writes it: a flag is 0 or 1, a stamp a real
// day (with or without its time), a text a text, a whole number an integer.
enum class Clase { bandera, sello, texto, entero };

struct ColumnaConClase {
  std::string tabla;
  std::string columna;
  Clase clase;
};

// Every column of the books at `db` outside the amounts, by the type the schema gives it
// and, for flags and stamps, by its name.
std::vector<ColumnaConClase> columnas_con_clase(sqlite3* db);

// The columns of a table as the engine lists them.
std::vector<std::string> columnas(sqlite3* db, std::string_view tabla);

// The migrations written from the table, each from the table as it stood then, over the
// schema before it: the first wrote every guard; a later one writes only the guards its
// table writes otherwise than the one before it (the second also the kinds of value of
// every column); the one that took the sums out of the guards has no revision, as it
// refuses nothing more.
libro::Textos escribir_ciclos_de_vida(sqlite3* db, std::uint32_t version);
libro::Textos escribir_altas_y_valores(sqlite3* db, std::uint32_t version);
libro::Textos escribir_sumas_al_cierre(sqlite3* db, std::uint32_t version);

}  // namespace zelto::ciclos
