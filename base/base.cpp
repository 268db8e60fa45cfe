// Opening the encrypted books: the connection settings, the key and the key check.
#include "base/base.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "base/migraciones.h"
#include "base/sentencia.h"
#include "sqlite3.h"
#include "src/bitacora/bitacora.h"
#include "src/comun/codificacion.h"
#include "src/comun/texto.h"

namespace zelto {

namespace {

// A step of the open that failed: what the disk refused is answered as its code, with the
// step's own words in the log; any other failure with those words.
Fallo fallo_al_abrir(sqlite3* db, std::string texto) {
  if (auto disco = db ? falla_de_disco(db) : std::nullopt) {
    anotar_bitacora("base", texto);
    return fallo(*disco);
  }
  return fallo(std::move(texto));
}

// Whether the books read under the key. Any failure means the file is not a database under
// this key, unless the disk refused the read (no room for the shared memory a logged file
// needs, a failed read): the key is not to blame then.
Hecho clave_abre(sqlite3* db) {
  const auto no_abre = [db]() -> Hecho {
    if (falla_de_disco(db))
      return fallo_al_abrir(db, "no se pudo leer la base con la clave: " + mensaje_motor(db));
    return fallo("la base no abre con esta clave");
  };
  auto s = preparar_una(db, "SELECT count(*) FROM sqlite_master");
  if (!s) return no_abre();
  if (sqlite3_step(s->get()) != SQLITE_ROW || sqlite3_column_type(s->get(), 0) != SQLITE_INTEGER)
    return no_abre();
  return hecho();
}

}  // namespace

void revisar_estadisticas(sqlite3* db, bool todas) {
  // The pragma limits each analysis it runs, so even large books take little time.
  (void)ejecutar_tanda(db, todas ? "PRAGMA optimize = 0x10002;" : "PRAGMA optimize;");
}

Resultado<ConexionPropia> abrir_conexion(const std::filesystem::path& ruta, int banderas,
                                         std::string_view clave) {
  sqlite3* crudo = nullptr;
  int rc = sqlite3_open_v2(ruta.c_str(), &crudo, banderas | SQLITE_OPEN_EXRESCODE, nullptr);
  ConexionPropia db(crudo);
  if (rc != SQLITE_OK) {
    std::string m = db ? mensaje_motor(db.get()) : std::string(sqlite3_errstr(rc));
    return fallo_al_abrir(db.get(), "no se pudo abrir la base: " + m);
  }
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), 5000);
  if (clave.empty()) return db;
  // The raw-key form: the digits are the 32 key bytes, used without derivation.
  std::string pon_clave = "PRAGMA key = \"x'";
  pon_clave += clave;
  pon_clave += "'\";";
  Hecho puesta = ejecutar_tanda(db.get(), pon_clave);
  // The key should not linger in freed memory longer than needed.
  std::fill(pon_clave.begin(), pon_clave.end(), '\0');
  if (!puesta) return fallo_al_abrir(db.get(), "no se pudo poner la clave: " + puesta.error());
  if (auto abre = clave_abre(db.get()); !abre) return abre.fallo();
  return db;
}

bool clave_con_forma(std::string_view clave) {
  return clave.size() == 64 && desde_hex(clave).has_value();
}

Resultado<std::shared_ptr<Base>> abrir_base(const std::filesystem::path& ruta,
                                            std::string_view clave) {
  return abrir_base(ruta, clave, migraciones());
}

Resultado<std::shared_ptr<Base>> abrir_base(const std::filesystem::path& ruta,
                                            std::string_view clave,
                                            std::span<const Migracion> lista) {
  if (ruta.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(ruta.parent_path(), ec);
    if (ec)
      return fallo("no se pudo crear la carpeta de datos: " + texto_error_sistema(ec.value()));
  }

  if (!clave_con_forma(clave)) return fallo("la clave de la base no tiene la forma esperada");
  // No engine mutex: the lock in Conexion alone serialises use of the connection.
  auto abierta =
      abrir_conexion(ruta, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, clave);
  if (!abierta) return abierta.fallo();
  ConexionPropia db = std::move(*abierta);
  // The engine opens the file for reading alone where it may not write it (a file system
  // turned read-only): such books would take no batch, so they are not opened.
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    anotar_bitacora("base", "los libros solo se dejan leer");
    return fallo(kDiscoSoloLectura);
  }

  // FULL: every commit syncs the log before the batch is answered. With NORMAL an answered
  // batch sits in the page cache until writeback, and a power cut or a disk error within
  // that window loses invoices whose numbers were already given out.
  if (auto r = ejecutar_tanda(db.get(),
                              "PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL; "
                              "PRAGMA synchronous = FULL; PRAGMA busy_timeout = 5000;");
      !r) {
    return fallo_al_abrir(db.get(), "no se pudo preparar la base: " + r.error());
  }

  if (auto r = migrar(db.get(), lista); !r) return fallo_al_abrir(db.get(), r.error());

  // Pages a read needs over and over (the daily totals, the chart, the upper levels of
  // every index) stay decrypted in memory; the engine's default of 2 MiB holds a fraction
  // of them once the books span a few years. Without recursive triggers the engine
  // deletes the rows an INSERT OR REPLACE pushes aside without firing their delete
  // triggers, so a posted entry or its lines would go past the guards and the daily
  // totals.
  if (auto r =
          ejecutar_tanda(db.get(), "PRAGMA cache_size = -16384; PRAGMA recursive_triggers = ON;");
      !r) {
    return fallo_al_abrir(db.get(), "no se pudo preparar la base: " + r.error());
  }
  revisar_estadisticas(db.get(), true);

  return std::make_shared<Base>(ruta, db.release(), std::string(clave));
}

}  // namespace zelto
