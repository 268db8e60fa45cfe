// The text new books are made from, and books in memory with a clock that stands still.
#include "base/pruebas/libros_nuevos.h"

#include <atomic>
#include <optional>
#include <vector>

#include "base/migraciones.h"
#include "sqlite3.h"

namespace zelto::prueba {

namespace {

// The engine reads the clock in milliseconds of the Julian day; 1970 began at this one.
constexpr sqlite3_int64 kEpocaUnix = 210866760000000;

std::atomic<sqlite3_int64> instante{kEpocaUnix};

int hora_fija(sqlite3_vfs*, sqlite3_int64* ahora) {
  *ahora = instante.load();
  return SQLITE_OK;
}

int hora_fija_en_dias(sqlite3_vfs*, double* ahora) {
  *ahora = static_cast<double>(instante.load()) / 86400000.0;
  return SQLITE_OK;
}

// The engine's own layer with its clock standing still; a database in memory reads no file.
const char* reloj_fijo() {
  static sqlite3_vfs capa = [] {
    sqlite3_vfs c = *sqlite3_vfs_find(nullptr);
    c.zName = "zelto_reloj_fijo";
    c.pNext = nullptr;
    c.xCurrentTime = &hora_fija_en_dias;
    c.xCurrentTimeInt64 = &hora_fija;
    return c;
  }();
  static const int registrada = sqlite3_vfs_register(&capa, 0);
  return registrada == SQLITE_OK ? capa.zName : nullptr;
}

Resultado<std::vector<std::vector<std::string>>> leer(sqlite3* db, const std::string& sql) {
  auto s = preparar_una(db, sql);
  if (!s) return fallo(sql + ": " + s.error());
  std::vector<std::vector<std::string>> r;
  const int n = sqlite3_column_count(s->get());
  for (;;) {
    const int rc = sqlite3_step(s->get());
    if (rc == SQLITE_DONE) return r;
    if (rc != SQLITE_ROW) return fallo(sql + ": " + mensaje_motor(db));
    auto& fila = r.emplace_back();
    for (int i = 0; i < n; ++i) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s->get(), i));
      fila.emplace_back(t ? t : "");
    }
  }
}

// What the whole list of migrations makes, one by one, with the clock at `ms_unix`.
Resultado<ConexionPropia> migrada_a_las(std::int64_t ms_unix) {
  ConexionPropia db = en_memoria_a_las(ms_unix);
  if (!db) return fallo("no se pudo abrir una base en memoria");
  if (auto r = ejecutar_tanda(db.get(), "PRAGMA foreign_keys = ON;"); !r) return r.fallo();
  if (auto r = migrar(db.get(), migraciones(), LibrosNuevos::migracion_por_migracion); !r)
    return r.fallo();
  return db;
}

// The rows of `tabla` as INSERTs of exact literals (quote() keeps each value's kind), in the
// order of their rowids, so that the rowids come out the same. Books made at two moments
// tell which values the clock gave: those are left out of their row, for the column's
// default to take the clock again.
Resultado<std::string> filas_de(sqlite3* una, sqlite3* otra, const std::string& tabla) {
  auto columnas = leer(una, "SELECT name, dflt_value IS NOT NULL FROM pragma_table_info(" +
                                literal(tabla) + ") ORDER BY cid");
  if (!columnas) return columnas.fallo();
  auto sin_rowid = leer(
      una, "SELECT wr FROM pragma_table_list WHERE schema = 'main' AND name = " + literal(tabla));
  if (!sin_rowid) return sin_rowid.fallo();
  std::string citas;
  for (const auto& c : *columnas)
    citas += (citas.empty() ? "quote(" : ", quote(") + identificador(c[0]) + ")";
  const bool por_rowid = sin_rowid->empty() || (*sin_rowid)[0][0] != "1";
  const std::string consulta =
      "SELECT " + citas + " FROM " + identificador(tabla) + (por_rowid ? " ORDER BY rowid" : "");
  auto filas = leer(una, consulta);
  if (!filas) return filas.fallo();
  auto otras = leer(otra, consulta);
  if (!otras) return otras.fallo();
  if (filas->size() != otras->size())
    return fallo(tabla + ": las migraciones no escriben siempre las mismas filas");

  std::string texto;
  std::optional<std::vector<bool>> abierta;  // the columns of the INSERT being written
  for (std::size_t f = 0; f < filas->size(); ++f) {
    std::vector<bool> lleva;
    for (std::size_t c = 0; c < columnas->size(); ++c) {
      const bool del_reloj = (*filas)[f][c] != (*otras)[f][c];
      if (del_reloj && (*columnas)[c][1] != "1")
        return fallo(tabla + "." + (*columnas)[c][0] +
                     ": cambia de una corrida a otra y ningún valor por defecto lo escribe");
      lleva.push_back(!del_reloj);
    }
    if (abierta != lleva) {
      if (abierta) texto += ";\n";
      std::string nombres;
      for (std::size_t c = 0; c < columnas->size(); ++c)
        if (lleva[c]) nombres += (nombres.empty() ? "" : ", ") + identificador((*columnas)[c][0]);
      texto += "INSERT INTO " + identificador(tabla) + " (" + nombres + ") VALUES\n";
      abierta = lleva;
    } else {
      texto += ",\n";
    }
    std::string valores;
    for (std::size_t c = 0; c < columnas->size(); ++c)
      if (lleva[c]) valores += (valores.empty() ? "" : ", ") + (*filas)[f][c];
    texto += "  (" + valores + ")";
  }
  if (abierta) texto += ";\n";
  return texto;
}

}  // namespace

ConexionPropia en_memoria_a_las(std::int64_t ms_unix) {
  instante = kEpocaUnix + ms_unix;
  const char* capa = reloj_fijo();
  if (capa == nullptr) return nullptr;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(
      ":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, capa);
  ConexionPropia r(db);
  if (rc != SQLITE_OK) return nullptr;
  return r;
}

Resultado<std::string> escribir_libros_nuevos() {
  // Two moments a day and a millisecond apart: no stamp of the one is a stamp of the other.
  auto una = migrada_a_las(1700000000000);
  if (!una) return una.fallo();
  auto otra = migrada_a_las(1700000000000 + 86400001);
  if (!otra) return otra.fallo();
  std::string texto =
      "-- New books at the newest schema, in one text: every object the migrations make, in\n"
      "-- the order they leave them, and the rows they write. Each table's rows come right\n"
      "-- after it is made, before any of its triggers: no guard judges them, and no trigger\n"
      "-- writes again what it wrote elsewhere when the migrations wrote them, which comes as\n"
      "-- the rows of its own table. Written by\n"
      "-- Migraciones.ElTextoDeLosLibrosNuevosEsElQueSeEscribe (ZELTO_ESCRIBIR_LIBRO=DIR);\n"
      "-- never edited by hand.\n";
  // The record of migrations is there before the text runs, and the engine's own objects
  // (a table's automatic indexes, the sequence of its keys) come by themselves.
  auto objetos = leer(una->get(),
                      "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name "
                      "NOT LIKE 'sqlite_%' AND name <> 'zelto_migraciones' ORDER BY rowid");
  if (!objetos) return objetos.fallo();
  for (const auto& o : *objetos) {
    texto += "\n" + o[2] + ";\n";
    if (o[0] != "table") continue;
    auto filas = filas_de(una->get(), otra->get(), o[1]);
    if (!filas) return filas.fallo();
    texto += *filas;
  }
  return texto;
}

}  // namespace zelto::prueba
