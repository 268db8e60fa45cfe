// Shared fixtures of the books' tests: a fresh folder, books opened on the real engine,
// native reads beside the gateway, the books' invariants, the log's new lines, and a
// credential store whose every answer a test can script.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/base.h"
#include "src/comun/json.h"
#include "src/comun/servicios.h"

namespace zelto::prueba {

// A key for test books only; the program itself never has a built-in key.
inline constexpr std::string_view kClave =
    "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
inline constexpr std::string_view kOtraClave =
    "ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100";

// A fresh temporary folder, removed with everything in it afterwards.
class Carpeta {
 public:
  Carpeta();
  ~Carpeta();
  Carpeta(const Carpeta&) = delete;
  Carpeta& operator=(const Carpeta&) = delete;
  const std::filesystem::path& ruta() const { return ruta_; }
  std::filesystem::path operator/(std::string_view nombre) const { return ruta_ / nombre; }
  // Every file name in the folder and below it, sorted.
  std::vector<std::string> archivos() const;

 private:
  std::filesystem::path ruta_;
};

std::string leer_archivo(const std::filesystem::path& ruta);
void escribir_archivo(const std::filesystem::path& ruta, std::string_view bytes);

// Opens books at `ruta` with CLAVE, failing the test when that fails.
std::shared_ptr<Base> abrir(const std::filesystem::path& ruta, std::string_view clave = kClave);

// Native access, beside the gateway: what the interface could never run.
Json filas(Base& base, std::string_view sql);
Json valor(Base& base, std::string_view sql);     // the first column of the first row
void ejecutar(Base& base, std::string_view sql);  // fails the test on error
// `filas` on a bare connection.
Json filas_en(sqlite3* db, std::string_view sql);

// Drops the life-cycle guards, so that a test of another guard (a date's, the totals')
// can reach a column or a row that no move of the program changes.
void sin_ciclos_de_vida(Base& base);

// Writes `sql` with the guards that hold a record to its first state set aside, in one
// transaction that puts them back: a row in a later state, as older books or a restore
// bring it, which no page can write.
void nacer_en_otro_estado(Base& base, std::string_view sql);

// Whether the connection is in autocommit mode: no transaction left open.
bool sin_transaccion(Base& base);

// The same on a bare connection, keyed by passphrase or raw key, for copies and files.
Json filas_archivo(const std::filesystem::path& ruta, std::string_view pragma_clave,
                   std::string_view sql);
void ejecutar_archivo(const std::filesystem::path& ruta, std::string_view pragma_clave,
                      std::string_view sql);
// Rows changed in a file with every guard set aside and put back as it was, as one who
// edits a copy outside the program with its password would.
void sin_guardas(const std::filesystem::path& archivo, const std::string& pragma_clave,
                 const std::string& sql);

// Every row of every table of the books but those named in `fuera` (a SQL list of names),
// by table, each table's rows sorted: what a refused batch must leave as it was.
Json filas_de_los_libros(Base& base, std::string_view fuera = "''");

// The rows of the books by table after a migration, `despues`, without the tables that
// `antes` did not have: what migrating must leave as it was. A table a migration adds
// must come empty, and the test fails where it does not.
Json sin_las_tablas_nuevas(const Json& despues, const Json& antes);

// The statements of several parts of a batch, one after another.
std::vector<std::string> unir(std::vector<std::vector<std::string>> partes);

// An entry's number as the builders take it, and the step of its counter that follows:
// a number the counter has not given yet breaks the books' rules.
inline constexpr std::string_view kNumeroDeAsiento =
    "(SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento')";
inline constexpr std::string_view kAvanzarAsientos =
    "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'asiento'";

// One-statement batch through the gateway; answers the error text or "".
std::string lote(Base& base, std::vector<std::string> sentencias);

// The daily totals as the lines give them: what counts (posted or reversed, with a
// currency) summed per currency, account and day.
inline constexpr std::string_view kSumasDeLasLineas =
    "SELECT a.moneda, l.cuenta_id, a.fecha, sum(l.debe_c), sum(l.haber_c), count(*) "
    "FROM zelto_asientos a JOIN zelto_asiento_lineas l ON l.asiento_id = a.id "
    "WHERE a.estado IN ('mayorizado', 'revertido') AND a.moneda IS NOT NULL "
    "GROUP BY a.moneda, l.cuenta_id, a.fecha";
// Every row where the stored daily totals and those of the lines differ, from either side.
Json sumas_distintas(Base& base);

// The totals by origin as the lines give them, in the stored table's column order.
inline constexpr std::string_view kSumasPorOrigenDeLasLineas =
    "SELECT a.moneda, l.cuenta_id, a.fecha, a.origen, coalesce(o.origen, ''), sum(l.debe_c), "
    "sum(l.haber_c), count(*) "
    "FROM zelto_asientos a JOIN zelto_asiento_lineas l ON l.asiento_id = a.id "
    "LEFT JOIN zelto_asientos o ON o.id = a.revierte_id "
    "WHERE a.estado IN ('mayorizado', 'revertido') AND a.moneda IS NOT NULL "
    "GROUP BY a.moneda, l.cuenta_id, a.fecha, a.origen, coalesce(o.origen, '')";
// The same for the totals by origin.
Json sumas_por_origen_distintas(Base& base);

// integrity_check says ok, no broken reference, every posted entry balanced, every amount
// column holding integers only, and the daily totals and those by origin those of the lines.
testing::AssertionResult invariantes(Base& base);

// Sets a counter natively, past its guard (which moves it one step at a time), as books
// that already gave that many numbers: the tests' own records may then carry fixed
// numbers below it.
void adelantar_contador(Base& base, std::string_view clave, int siguiente);

// A plain data set on top of the seed: a client, a funds account, a posted entry of 1000
// and an issued invoice, and the journal's counter at 1000.
void sembrar(Base& base);

// The process's log, in a folder of its own; `nuevas` answers what was written since
// this value was made.
class Bitacora {
 public:
  Bitacora();
  std::string nuevas() const;

 private:
  std::size_t desde_;
};

// A credential store whose answers a test scripts: failures per operation, and a
// hook that runs after each write (e.g. another writer storing first).
class LlaveroGuion : public plataforma::Llavero {
 public:
  Resultado<std::optional<std::string>> leer(const std::string& servicio,
                                             const std::string& usuario) override;
  Hecho escribir(const std::string& servicio, const std::string& usuario,
                 const std::string& secreto) override;
  Hecho borrar(const std::string& servicio, const std::string& usuario) override;

  std::map<std::pair<std::string, std::string>, std::string> entradas;
  std::optional<std::string> falla_lectura;
  std::optional<std::string> falla_relectura;  // only reads after a write
  std::optional<std::string> falla_escritura;
  std::function<void()> tras_escribir;
  int lecturas = 0;
  int escrituras = 0;

 private:
  bool escrito_ = false;
};

}  // namespace zelto::prueba
