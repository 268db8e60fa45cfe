// Measures what the gateway costs: a read of 10,000 rows and 1,000 batches of 8 statements,
// through the gateway, on the engine directly, and on the same engine without a key; then
// prints the ratios (gateway against engine, encrypted against plain), in wall time and in
// CPU time, which other work on a busy machine does not stretch. Beside them, a batch and a
// 500-line statement import with and without the wait for the disk that every answer makes;
// a collection on an invoice, and a payment on an expense, of 10 and of 2,000 of them;
// a restore of books of 20,000 and 200,000 lines, with the totals it makes anew alone; a
// posting, an invoice issued, a collection and a statement import on books of 20,000 and
// 1,000,000 lines; a backup with its copy read back and proved against the books and the
// same backup without that proof, on books of 20,000, 200,000 and 1,000,000 lines; and
// opening new books and books of those sizes, with this build's migrations and with the list
// as it ended before the rules between records.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "base/base.h"
#include "base/copias.h"
#include "base/esquema/esquema.h"
#include "base/migraciones.h"
#include "base/pasarela.h"
#include "base/reglas.h"
#include "base/sentencia.h"
#include "base/sumas_rehechas.h"
#include "sqlite3.h"

namespace {

using zelto::Base;
using zelto::Json;
using zelto::SentenciaIn;
namespace fs = std::filesystem;

constexpr int kFilas = 10000;
constexpr int kLotes = 1000;
constexpr const char* kClave = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
constexpr const char* kLectura = "SELECT * FROM zelto_clientes ORDER BY id";

// The eight statements of one batch: a posted journal entry numbered by its counter, the
// counter's step, a client and a setting.
const char* const kSentencias[8] = {
    "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
    "VALUES (?1, (SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento'), "
    "'2024-03-01', 'Venta de contado', 'borrador', 'manual', 'CRC')",
    "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c) "
    "VALUES (?1 || '-d', ?1, 1, 'cc-1.1.01', ?2)",
    "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, haber_c) "
    "VALUES (?1 || '-h', ?1, 2, 'cc-4.1.02', ?2)",
    "UPDATE zelto_asientos SET estado = 'mayorizado', mayorizado = '2024-03-01T00:00:00.000Z' "
    "WHERE id = ?1",
    "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = ?1",
    "INSERT INTO zelto_clientes (id, nombre, correo, dias_credito) VALUES (?1, ?2, 'x@ejemplo.cr', "
    "30)",
    "UPDATE zelto_clientes SET notas = ?2 WHERE id = ?1",
    "INSERT INTO zelto_ajustes (clave, valor) VALUES (?1, ?2) "
    "ON CONFLICT(clave) DO UPDATE SET valor = excluded.valor",
};

std::vector<Json> parametros(int k, long n) {
  std::string id = "b-" + std::to_string(n);
  switch (k) {
    case 0:
      return {id};
    case 1:
    case 2:
      return {id, 1500 + n % 100};
    case 3:
      return {id};
    case 4:
      return {"asiento"};
    case 5:
      return {"cli-" + id, "Cliente " + std::to_string(n)};
    case 6:
      return {"cli-" + id, "nota"};
    default:
      return {"ultimo", std::to_string(n)};
  }
}

// One books file per variant: encrypted (opened as the program opens it) or plain.
struct Libros {
  fs::path carpeta;
  std::shared_ptr<Base> base;
};

// Ids of batch rows, unique across variants and runs.
long siguiente = 0;

fs::path carpeta_nueva() {
  std::string plantilla = (fs::temp_directory_path() / "zelto-rendimiento-XXXXXX").string();
  if (::mkdtemp(plantilla.data()) == nullptr) std::abort();
  return plantilla;
}

void sembrar(Base& base) {
  std::vector<SentenciaIn> lote;
  for (int i = 0; i < kFilas; ++i) {
    lote.push_back(
        {"INSERT INTO zelto_clientes (id, nombre, correo, telefono, dias_credito, notas) "
         "VALUES (?1, ?2, ?3, '8888-0000', ?4, NULL)",
         {"c-" + std::to_string(100000 + i), "Cliente número " + std::to_string(i),
          "cliente" + std::to_string(i) + "@ejemplo.cr", i % 60}});
  }
  if (!zelto::ejecutar_lote(base, lote)) std::abort();
}

Libros& cifrados() {
  static Libros l = [] {
    Libros r{carpeta_nueva(), nullptr};
    auto b = zelto::abrir_base(r.carpeta / "zelto.db", kClave);
    if (!b) std::abort();
    r.base = *b;
    sembrar(*r.base);
    return r;
  }();
  return l;
}

// The same engine and settings without a key: the schema taken from an encrypted open,
// then exported into a plain file.
Libros& planos() {
  static Libros l = [] {
    Libros r{carpeta_nueva(), nullptr};
    fs::path ruta = r.carpeta / "plana.db";
    {
      auto uso = cifrados().base->conexion.tomar();
      std::string adjuntar = "ATTACH DATABASE '" + ruta.string() + "' AS plana KEY ''";
      if (!zelto::ejecutar_tanda(uso.db(), adjuntar) ||
          !zelto::ejecutar_tanda(uso.db(),
                                 "SELECT sqlcipher_export('plana'); DETACH DATABASE plana;")) {
        std::abort();
      }
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(ruta.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                        nullptr) != SQLITE_OK) {
      std::abort();
    }
    if (!zelto::ejecutar_tanda(db,
                               "PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL; "
                               "PRAGMA synchronous = FULL; PRAGMA busy_timeout = 5000; "
                               "PRAGMA cache_size = -16384; PRAGMA recursive_triggers = ON;")) {
      std::abort();
    }
    r.base = std::make_shared<Base>(ruta, db, std::string());
    return r;
  }();
  return l;
}

// The encrypted books with the engine's weaker sync setting: what a batch would cost if an
// answer did not wait for the log to reach the disk (not how the program opens them).
Libros& sin_esperar_al_disco() {
  static Libros l = [] {
    Libros r{carpeta_nueva(), nullptr};
    auto b = zelto::abrir_base(r.carpeta / "zelto.db", kClave);
    if (!b) std::abort();
    r.base = *b;
    auto uso = r.base->conexion.tomar();
    if (!zelto::ejecutar_tanda(uso.db(), "PRAGMA synchronous = NORMAL;")) std::abort();
    return r;
  }();
  return l;
}

Libros& libros(int variante) {
  if (variante == 2) return sin_esperar_al_disco();
  return variante == 0 ? cifrados() : planos();
}

// The reply as the page receives it: JSON text written straight from the statement.
void ConsultaPasarela(benchmark::State& state) {
  Base& base = *libros(static_cast<int>(state.range(0))).base;
  for (auto _ : state) {
    auto r = zelto::ejecutar_consulta_texto(base, kLectura, {});
    if (!r || r->size() < kFilas) state.SkipWithError("consulta fallida");
    benchmark::DoNotOptimize(r);
  }
}

// The same reply built as a value tree and then written, as native callers read it.
void ConsultaArbol(benchmark::State& state) {
  Base& base = *libros(static_cast<int>(state.range(0))).base;
  for (auto _ : state) {
    auto r = zelto::ejecutar_consulta(base, kLectura, {});
    if (!r || r->size() != kFilas) state.SkipWithError("consulta fallida");
    std::string texto = r->dump(-1, ' ', false, Json::error_handler_t::replace);
    benchmark::DoNotOptimize(texto);
  }
}

// What any caller of the engine does at the least: every column of every row read out.
void ConsultaMotor(benchmark::State& state) {
  Base& base = *libros(static_cast<int>(state.range(0))).base;
  for (auto _ : state) {
    auto uso = base.conexion.tomar();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(uso.db(), kLectura, -1, &s, nullptr);
    int n = sqlite3_column_count(s), filas = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      ++filas;
      for (int c = 0; c < n; ++c) {
        if (sqlite3_column_type(s, c) == SQLITE_TEXT) {
          bytes += static_cast<std::size_t>(sqlite3_column_bytes(s, c));
        } else {
          bytes += static_cast<std::size_t>(sqlite3_column_int64(s, c));
        }
      }
    }
    sqlite3_finalize(s);
    if (filas != kFilas) state.SkipWithError("consulta fallida");
    benchmark::DoNotOptimize(bytes);
  }
}

// The rules between records set aside while a benchmark runs, and put back after it.
class SinReglas {
 public:
  explicit SinReglas(bool apartar) : apartar_(apartar) {
    if (apartar_) zelto::poner_reglas_en_los_lotes(false);
  }
  ~SinReglas() {
    if (apartar_) zelto::poner_reglas_en_los_lotes(true);
  }
  SinReglas(const SinReglas&) = delete;
  SinReglas& operator=(const SinReglas&) = delete;

 private:
  bool apartar_;
};

// Batches on the encrypted books (0), the plain ones (1), encrypted ones that do not wait
// for the disk (2), and the encrypted ones with the rules between records set aside (3).
void LotesPasarela(benchmark::State& state) {
  const bool sin_reglas = state.range(0) == 3;
  Libros& l = libros(sin_reglas ? 0 : static_cast<int>(state.range(0)));
  SinReglas apartadas(sin_reglas);
  for (auto _ : state) {
    for (int i = 0; i < kLotes; ++i) {
      long n = siguiente++;
      std::vector<SentenciaIn> lote;
      lote.reserve(8);
      for (int k = 0; k < 8; ++k) lote.push_back({kSentencias[k], parametros(k, n)});
      auto r = zelto::ejecutar_lote(*l.base, lote);
      if (!r) state.SkipWithError(r.error().c_str());
    }
  }
}

// A bank statement of 500 lines imported as the page imports it: one batch.
void ImportacionPasarela(benchmark::State& state) {
  Libros& l = libros(static_cast<int>(state.range(0)));
  if (!zelto::ejecutar_lote(
          *l.base, {{"INSERT OR IGNORE INTO zelto_cuentas_banco (id, nombre, tipo, moneda, "
                     "cuenta_contable_id) VALUES ('cb-1', 'Banco', 'banco', 'CRC', 'cc-1.1.01')",
                     {}}})) {
    state.SkipWithError("sin cuenta");
    return;
  }
  for (auto _ : state) {
    std::vector<SentenciaIn> lote;
    lote.reserve(500);
    for (int i = 0; i < 500; ++i) {
      long n = siguiente++;
      lote.push_back(
          {"INSERT OR IGNORE INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, "
           "descripcion, monto_c, referencia, huella, estado, archivo) VALUES (?1, "
           "'cb-1', '2024-03-01', ?2, ?3, ?4, ?5, 'pendiente', 'estado.csv')",
           {"lb-" + std::to_string(n), "Transferencia " + std::to_string(n), n % 100000 - 50000,
            "ref-" + std::to_string(n), "h-" + std::to_string(n)}});
    }
    auto r = zelto::ejecutar_lote(*l.base, lote);
    if (!r) state.SkipWithError(r.error().c_str());
  }
}

void LotesMotor(benchmark::State& state) {
  Libros& l = libros(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto uso = l.base->conexion.tomar();
    sqlite3* db = uso.db();
    for (int i = 0; i < kLotes; ++i) {
      long n = siguiente++;
      sqlite3_exec(db, "BEGIN DEFERRED", nullptr, nullptr, nullptr);
      for (int k = 0; k < 8; ++k) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, kSentencias[k], -1, &s, nullptr);
        auto ps = parametros(k, n);
        for (std::size_t p = 0; p < ps.size(); ++p) {
          int idx = static_cast<int>(p + 1);
          if (ps[p].is_string()) {
            const auto& t = ps[p].get_ref<const std::string&>();
            sqlite3_bind_text(s, idx, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
          } else {
            sqlite3_bind_int64(s, idx, ps[p].get<std::int64_t>());
          }
        }
        if (sqlite3_step(s) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_finalize(s);
      }
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
  }
}

// 0 = encrypted, 1 = plain, 2 = encrypted without waiting for the disk. Each is run five times and
// the median kept: the machine may be busy with other work.
// A collection as the program writes it (its entry, the collection, its application, the
// invoice's applied part, its movement), on an invoice that already gathered
// `state.range(0)` of them: the guards and the rules read the invoice's live applications
// by index, so the cost should not follow how many it has.
std::vector<SentenciaIn> cobro_de(const std::string& factura, long n) {
  const std::string a = "as-c-" + std::to_string(n), c = "co-" + std::to_string(n);
  return {
      {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, origen_id, "
       "moneda) VALUES (?1, (SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento'), "
       "'2024-03-01', 'Cobro', 'borrador', 'cobro', ?2, 'CRC')",
       {a, c}},
      {"UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'asiento'", {}},
      {"INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c) "
       "VALUES (?1 || '-1', ?1, 0, 'cc-1.1.01', 1, 0), (?1 || '-2', ?1, 1, 'cc-1.1.03', 0, 1)",
       {a}},
      {"UPDATE zelto_asientos SET estado = 'mayorizado', mayorizado = '2024-03-01T10:00:00Z' "
       "WHERE id = ?1",
       {a}},
      {"INSERT INTO zelto_cobros (id, cliente_id, fecha, monto_c, moneda, metodo, "
       "cuenta_banco_id, asiento_id) VALUES (?1, 'cl-cobros', '2024-03-01', 1, 'CRC', 'SINPE', "
       "'cb-cobros', ?2)",
       {c, a}},
      {"INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, "
       "monto_c, fecha, asiento_id) VALUES (?1 || '-ap', 'cl-cobros', ?2, 'cobro', ?1, 1, "
       "'2024-03-01', ?3)",
       {c, factura, a}},
      {"UPDATE zelto_documentos SET aplicado_c = aplicado_c + 1, estado = CASE WHEN aplicado_c "
       "+ 1 >= total_c THEN 'pagada' ELSE estado END WHERE id = ?1",
       {factura}},
      {"INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen, "
       "origen_id, asiento_id) VALUES (?1 || '-mv', 'cb-cobros', '2024-03-01', 'ingreso', 1, "
       "'cobro', ?1, ?2)",
       {c, a}},
  };
}

// The client, ledger sub-account and funds account the collections and payments below
// go through.
std::vector<SentenciaIn> para_cobrar() {
  return {{"INSERT OR IGNORE INTO zelto_clientes (id, nombre) VALUES ('cl-cobros', 'Ana')", {}},
          {"INSERT OR IGNORE INTO zelto_cuentas_contables (id, codigo, nombre, tipo, subtipo, "
           "padre_id) VALUES ('cc-cobros', '1.1.01.90', 'Caja de cobros', 'activo', 'cash', "
           "'cc-1.1.01')",
           {}},
          {"INSERT OR IGNORE INTO zelto_cuentas_banco (id, nombre, tipo, moneda, "
           "cuenta_contable_id) VALUES ('cb-cobros', 'Caja', 'efectivo', 'CRC', 'cc-cobros')",
           {}}};
}

// The log folded into the books before a timed loop, so that the writing done to set the
// books up is not folded in during the loop of one size and not of another.
bool plegar_el_registro(Base& base) {
  auto uso = base.conexion.tomar();
  return zelto::ejecutar_tanda(uso.db(), "PRAGMA wal_checkpoint(TRUNCATE)").ok();
}

constexpr const char* kTotalDeFactura = "100000000000";

// A draft invoice of one line, as the page saves it.
std::vector<SentenciaIn> borrador_de(const std::string& factura) {
  const std::string total = kTotalDeFactura;
  return {{"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, "
           "subtotal_c, total_c) VALUES (?1, 'factura', 'cl-cobros', '2024-03-01', 'CRC', "
           "'borrador', " +
               total + ", " + total + ")",
           {factura}},
          {"INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, "
           "precio_c, subtotal_c, total_c) VALUES (?1 || '-l', ?1, 'Obra', 1, " +
               total + ", " + total + ", " + total + ")",
           {factura}}};
}

// That draft issued as the program issues it: its entry numbered and posted, its number
// taken from its counter.
std::vector<SentenciaIn> emision_de(const std::string& factura) {
  const std::string total = kTotalDeFactura;
  return {{"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, "
           "origen_id, moneda) VALUES (?1 || '-as', (SELECT siguiente FROM zelto_contadores "
           "WHERE clave = 'asiento'), '2024-03-01', 'Venta', 'borrador', 'factura', ?1, 'CRC')",
           {factura}},
          {"UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'asiento'", {}},
          {"INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, "
           "haber_c) VALUES (?1 || '-as-1', ?1 || '-as', 0, 'cc-1.1.03', " +
               total + ", 0), (?1 || '-as-2', ?1 || '-as', 1, 'cc-4.1.02', 0, " + total + ")",
           {factura}},
          {"UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = ?1 || '-as'", {factura}},
          {"UPDATE zelto_documentos SET numero = (SELECT prefijo || printf('%0*d', ancho, "
           "siguiente) FROM zelto_contadores WHERE clave = 'factura'), estado = 'emitida', "
           "emitido = '2024-03-01T10:00:00Z', asiento_id = ?1 || '-as' WHERE id = ?1",
           {factura}},
          {"UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'factura'", {}}};
}

void CobroEnFactura(benchmark::State& state) {
  Libros& l = libros(0);
  const std::string factura = "f-cobros-" + std::to_string(state.range(0));
  auto lote = [&](std::vector<SentenciaIn> sentencias) {
    auto r = zelto::ejecutar_lote(*l.base, sentencias);
    if (!r) state.SkipWithError(r.error().c_str());
    return r.ok();
  };
  // Made once per size: the library calls a benchmark more than once.
  static std::set<long> hechas;
  if (hechas.insert(state.range(0)).second &&
      !(lote(para_cobrar()) && lote(borrador_de(factura)) && lote(emision_de(factura))))
    return;
  static std::map<long, long> dadas;
  for (long& i = dadas[state.range(0)]; i < state.range(0); ++i) {
    if (!lote(cobro_de(factura, siguiente++))) return;
  }
  if (!plegar_el_registro(*l.base)) state.SkipWithError("sin plegar el registro");
  for (auto _ : state) {
    if (!lote(cobro_de(factura, siguiente++))) return;
  }
}

// A payment as the program writes it (its entry, the payment, the expense's paid part, its
// movement), on an expense that already gathered `state.range(0)` of them.
std::vector<SentenciaIn> pago_de(const std::string& gasto, long n) {
  const std::string a = "as-p-" + std::to_string(n), p = "pa-" + std::to_string(n);
  return {
      {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, origen_id, "
       "moneda) VALUES (?1, (SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento'), "
       "'2024-03-01', 'Pago', 'borrador', 'pago', ?2, 'CRC')",
       {a, p}},
      {"UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'asiento'", {}},
      {"INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c) "
       "VALUES (?1 || '-1', ?1, 0, 'cc-2.1.01', 1, 0), (?1 || '-2', ?1, 1, 'cc-cobros', 0, 1)",
       {a}},
      {"UPDATE zelto_asientos SET estado = 'mayorizado', mayorizado = '2024-03-01T10:00:00Z' "
       "WHERE id = ?1",
       {a}},
      {"INSERT INTO zelto_pagos (id, gasto_id, fecha, monto_c, cuenta_banco_id, asiento_id) "
       "VALUES (?1, ?2, '2024-03-01', 1, 'cb-cobros', ?3)",
       {p, gasto, a}},
      {"UPDATE zelto_gastos SET pagado_c = CASE WHEN estado = 'pendiente' THEN pagado_c + 1 ELSE "
       "-1 END, estado = CASE WHEN estado = 'pendiente' AND pagado_c + 1 >= total_c THEN "
       "'pagado' ELSE estado END WHERE id = ?1",
       {gasto}},
      {"INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, categoria_id, "
       "origen, origen_id, asiento_id) SELECT ?1 || '-mv', 'cb-cobros', '2024-03-01', 'egreso', "
       "1, categoria_id, 'pago', ?1, ?2 FROM zelto_gastos WHERE id = ?3",
       {p, a, gasto}},
  };
}

void PagoEnGasto(benchmark::State& state) {
  Libros& l = libros(0);
  const std::string gasto = "g-pagos-" + std::to_string(state.range(0));
  auto lote = [&](std::vector<SentenciaIn> sentencias) {
    auto r = zelto::ejecutar_lote(*l.base, sentencias);
    if (!r) state.SkipWithError(r.error().c_str());
    return r.ok();
  };
  static std::set<long> hechos;
  if (hechos.insert(state.range(0)).second &&
      !(lote(para_cobrar()) &&
        lote({{"INSERT OR IGNORE INTO zelto_proveedores (id, nombre) VALUES ('pr-pagos', 'Beto')",
               {}},
              {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, "
               "origen_id, moneda) VALUES (?1 || '-as', (SELECT siguiente FROM zelto_contadores "
               "WHERE clave = 'asiento'), '2024-03-01', 'Gasto', 'borrador', 'gasto', ?1, 'CRC')",
               {gasto}},
              {"UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'asiento'", {}},
              {"INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, "
               "haber_c) VALUES (?1 || '-as-1', ?1 || '-as', 0, 'cc-5.2.03', 100000000000, 0), "
               "(?1 || '-as-2', ?1 || '-as', 1, 'cc-2.1.01', 0, 100000000000)",
               {gasto}},
              {"UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = ?1 || '-as'", {gasto}},
              {"INSERT INTO zelto_gastos (id, proveedor_id, categoria_id, fecha, descripcion, "
               "moneda, subtotal_c, total_c, estado, asiento_id) VALUES (?1, 'pr-pagos', "
               "'cat-alquiler', '2024-03-01', 'Alquiler', 'CRC', 100000000000, 100000000000, "
               "'pendiente', ?1 || '-as')",
               {gasto}}})))
    return;
  static std::map<long, long> dados;
  for (long& i = dados[state.range(0)]; i < state.range(0); ++i) {
    if (!lote(pago_de(gasto, siguiente++))) return;
  }
  if (!plegar_el_registro(*l.base)) state.SkipWithError("sin plegar el registro");
  for (auto _ : state) {
    if (!lote(pago_de(gasto, siguiente++))) return;
  }
}

// Books of `lineas` journal lines (two to an entry, over a year of days, three accounts and
// three origins, some reversed by the entry after them and some drafts), written natively
// with the triggers set aside and then put back, and a backup copy of them beside.
struct LibrosGrandes {
  Libros libros;
  fs::path copia;
};

std::map<long, LibrosGrandes> grandes_hechos;

// Encrypted books of `lineas` journal lines (see above), opened as the program opens them.
Libros libros_con_lineas(long lineas) {
  Libros r{carpeta_nueva(), nullptr};
  auto b = zelto::abrir_base(r.carpeta / "zelto.db", kClave);
  if (!b) std::abort();
  r.base = *b;
  {
    auto uso = r.base->conexion.tomar();
    sqlite3* db = uso.db();
    std::vector<std::string> disparadores;
    {
      auto s =
          zelto::preparar_una(db, "SELECT name, sql FROM sqlite_master WHERE type = 'trigger'");
      if (!s) std::abort();
      while (sqlite3_step(s->get()) == SQLITE_ROW) {
        disparadores.push_back(reinterpret_cast<const char*>(sqlite3_column_text(s->get(), 1)));
        std::string quitar = "DROP TRIGGER \"";
        quitar += reinterpret_cast<const char*>(sqlite3_column_text(s->get(), 0));
        disparadores.push_back(quitar + "\"");
      }
    }
    for (std::size_t i = 1; i < disparadores.size(); i += 2) {
      if (!zelto::ejecutar_tanda(db, disparadores[i])) std::abort();
    }
    if (!zelto::ejecutar_tanda(db, "BEGIN")) std::abort();
    auto asiento = zelto::preparar_una(
        db,
        "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda, "
        "revierte_id) VALUES (?1, ?2, ?3, 'Generado', ?4, ?5, 'CRC', ?6)");
    auto linea = zelto::preparar_una(
        db,
        "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c) "
        "VALUES (?1 || ?2, ?1, ?2, ?3, ?4, ?5)");
    if (!asiento || !linea) std::abort();
    const char* const cuentas[] = {"cc-1.1.02", "cc-4.1.02", "cc-1.1.03"};
    const char* const origenes[] = {"manual", "factura", "cobro"};
    const long asientos = lineas / 2;
    for (long i = 0; i < asientos; ++i) {
      const std::string id = "g-" + std::to_string(i);
      char fecha[11];
      std::snprintf(fecha, sizeof fecha, "2024-%02ld-%02ld", 1 + i % 12, 1 + (i / 12) % 28);
      const char* estado = i % 50 == 7 ? "borrador" : i % 10 == 3 ? "revertido" : "mayorizado";
      sqlite3_stmt* a = asiento->get();
      sqlite3_bind_text(a, 1, id.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(a, 2, 2000 + i);
      sqlite3_bind_text(a, 3, fecha, -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(a, 4, estado, -1, SQLITE_STATIC);
      // Each reversed entry has its reversal next, as the guards want.
      const std::string revierte = "g-" + std::to_string(i - 1);
      sqlite3_bind_text(a, 5, i % 10 == 4 ? "reversa" : origenes[i % 3], -1, SQLITE_STATIC);
      if (i % 10 == 4) {
        sqlite3_bind_text(a, 6, revierte.c_str(), -1, SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_null(a, 6);
      }
      if (sqlite3_step(a) != SQLITE_DONE) std::abort();
      sqlite3_reset(a);
      // A reversal mirrors the lines of the entry it reverses.
      const bool reversa = i % 10 == 4;
      const long de = reversa ? i - 1 : i;
      const long monto = 100 + de % 977;
      for (int lado = 0; lado < 2; ++lado) {
        const bool debe = (lado == 0) != reversa;
        sqlite3_stmt* l = linea->get();
        sqlite3_bind_text(l, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(l, 2, lado);
        sqlite3_bind_text(l, 3, cuentas[(de + lado) % 3], -1, SQLITE_STATIC);
        sqlite3_bind_int64(l, 4, debe ? monto : 0);
        sqlite3_bind_int64(l, 5, debe ? 0 : monto);
        if (sqlite3_step(l) != SQLITE_DONE) std::abort();
        sqlite3_reset(l);
      }
    }
    const std::string contador =
        "UPDATE zelto_contadores SET siguiente = " + std::to_string(2000 + asientos) +
        " WHERE clave = 'asiento'";
    if (!zelto::ejecutar_tanda(db, contador) ||
        !zelto::ejecutar_tanda(db, "DELETE FROM zelto_sumas_diarias") ||
        !zelto::ejecutar_tanda(db, "DELETE FROM zelto_sumas_por_origen") ||
        !zelto::ejecutar_tanda(db, zelto::esquema::kSumasDiariasRehechas) ||
        !zelto::ejecutar_tanda(db, zelto::esquema::kSumasPorOrigenRehechas)) {
      std::abort();
    }
    for (std::size_t i = 0; i < disparadores.size(); i += 2) {
      if (!zelto::ejecutar_tanda(db, disparadores[i])) std::abort();
    }
    if (!zelto::ejecutar_tanda(db, "COMMIT")) std::abort();
  }
  return r;
}

LibrosGrandes& grandes(long lineas) {
  auto [it, nuevo] = grandes_hechos.try_emplace(lineas);
  if (!nuevo) return it->second;
  LibrosGrandes& g = it->second;
  g.libros = libros_con_lineas(lineas);
  g.copia = g.libros.carpeta / "libros.velmarzelto";
  auto r = zelto::guardar_copia(*g.libros.base, g.copia, "contraseña segura");
  if (!r) {
    std::fprintf(stderr, "copia: %s\n", r.error().c_str());
    // What the guards find in the generated books, so the generator can be put right.
    auto uso = g.libros.base->conexion.tomar();
    for (const zelto::Migracion& m : zelto::migraciones()) {
      if (m.revision.empty()) continue;
      auto s = zelto::preparar_una(uso.db(), m.revision);
      while (s && sqlite3_step(s->get()) == SQLITE_ROW) {
        if (sqlite3_column_int64(s->get(), 1) == 0) continue;
        std::fprintf(stderr, "  %s: %lld\n",
                     reinterpret_cast<const char*>(sqlite3_column_text(s->get(), 0)),
                     static_cast<long long>(sqlite3_column_int64(s->get(), 1)));
      }
    }
    std::abort();
  }
  return g;
}

// What a restore makes anew from the lines, alone: by the texts (a join and a sort of
// every line) when the second argument is 0, in one pass over the lines when it is 1.
// Each run empties the totals and rolls back, so the books stay as they were.
void RehacerSumas(benchmark::State& state) {
  LibrosGrandes& g = grandes(state.range(0));
  auto uso = g.libros.base->conexion.tomar();
  sqlite3* db = uso.db();
  for (auto _ : state) {
    state.PauseTiming();
    if (!zelto::ejecutar_tanda(db,
                               "BEGIN; DELETE FROM zelto_sumas_diarias; "
                               "DELETE FROM zelto_sumas_por_origen;")) {
      state.SkipWithError("no se vaciaron las sumas");
      return;
    }
    state.ResumeTiming();
    zelto::Hecho r = zelto::hecho();
    if (state.range(1) == 0) {
      r = zelto::ejecutar_tanda(db, zelto::esquema::kSumasDiariasRehechas);
      if (r) r = zelto::ejecutar_tanda(db, zelto::esquema::kSumasPorOrigenRehechas);
    } else {
      r = zelto::rehacer_sumas(db, {true, true});
    }
    state.PauseTiming();
    (void)zelto::ejecutar_tanda(db, "ROLLBACK");
    state.ResumeTiming();
    if (!r) {
      state.SkipWithError(r.error().c_str());
      return;
    }
  }
}

// A whole restore of a copy of those books, over the same books.
void RestaurarCopia(benchmark::State& state) {
  LibrosGrandes& g = grandes(state.range(0));
  for (auto _ : state) {
    auto r = zelto::restaurar_copia(*g.libros.base, g.copia, "contraseña segura");
    if (!r) {
      state.SkipWithError(r.error().c_str());
      return;
    }
  }
}

// One batch of each kind the program sends most, on books of `state.range(0)` journal
// lines: a posting (the eight statements above), an invoice issued (its draft written
// first, outside the time), a collection on an invoice and a bank statement of 500 lines.
// The rules between records read only what a batch touched, so the cost should not follow
// the size of the books.
std::map<long, Libros> con_lineas_hechos;

// The books of `lineas` lines the benchmarks below share, made the first time they are asked
// for; `nuevos` says whether this call made them.
Libros& con_lineas(long lineas, bool* nuevos = nullptr) {
  auto [it, nuevo] = con_lineas_hechos.try_emplace(lineas);
  if (nuevo) it->second = libros_con_lineas(lineas);
  if (nuevos) *nuevos = nuevo;
  return it->second;
}

void Lote(benchmark::State& state, bool sin_reglas) {
  const long lineas = state.range(0);
  bool nuevo = false;
  Base& base = *con_lineas(lineas, &nuevo).base;
  auto lote = [&](const std::vector<SentenciaIn>& sentencias) {
    auto r = zelto::ejecutar_lote(base, sentencias);
    if (!r) state.SkipWithError(r.error().c_str());
    return r.ok();
  };
  const std::string factura = "f-lote-" + std::to_string(lineas);
  if (nuevo && !(lote(para_cobrar()) && lote(borrador_de(factura)) && lote(emision_de(factura))))
    return;
  if (!plegar_el_registro(base)) state.SkipWithError("sin plegar el registro");
  SinReglas apartadas(sin_reglas);
  for (auto _ : state) {
    const long n = siguiente++;
    std::vector<SentenciaIn> sentencias;
    switch (state.range(1)) {
      case 0:
        for (int k = 0; k < 8; ++k) sentencias.push_back({kSentencias[k], parametros(k, n)});
        break;
      case 1: {
        const std::string otra = "f-emitida-" + std::to_string(n);
        state.PauseTiming();
        const bool hecho = lote(borrador_de(otra));
        state.ResumeTiming();
        if (!hecho) return;
        sentencias = emision_de(otra);
        break;
      }
      case 2:
        sentencias = cobro_de(factura, n);
        break;
      default:
        for (int i = 0; i < 500; ++i) {
          const std::string id = std::to_string(n) + "-" + std::to_string(i);
          sentencias.push_back(
              {"INSERT OR IGNORE INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, "
               "descripcion, monto_c, referencia, huella, estado, archivo) VALUES (?1, "
               "'cb-cobros', '2024-03-01', ?2, ?3, ?4, ?5, 'pendiente', 'estado.csv')",
               {"lb-" + id, "Transferencia " + id, i * 137 % 100000 - 50000, "ref-" + id,
                "h-" + id}});
        }
    }
    if (!lote(sentencias)) return;
  }
}

void LoteEnLibros(benchmark::State& state) { Lote(state, false); }
// The same batches with the rules between records set aside: what the check costs.
void LoteSinReglas(benchmark::State& state) { Lote(state, true); }

// A backup of books of `state.range(0)` journal lines as the program makes it, its copy read
// back and proved to hold the books' rows (second argument 0), and the same backup without
// that proof (1), which is all a backup did before the rules between records.
void GuardarCopia(benchmark::State& state) {
  Libros& l = con_lineas(state.range(0));
  if (!plegar_el_registro(*l.base)) state.SkipWithError("sin plegar el registro");
  const fs::path destino = l.carpeta / "copia.velmarzelto";
  const auto prueba =
      state.range(1) == 0 ? zelto::PruebaDeCopia::completa : zelto::PruebaDeCopia::ninguna;
  for (auto _ : state) {
    auto r = zelto::guardar_copia(*l.base, destino, "contraseña segura", prueba);
    if (!r) {
      state.SkipWithError(r.error().c_str());
      return;
    }
  }
}

// Where the list of migrations ended before the rules between records.
constexpr std::size_t kAntesDeLasReglas = zelto::reglas::kReglasEntreRegistros - 1;

// A file of the shared books of `lineas` lines to open again and again, apart from the one
// the other benchmarks write: as this build leaves it, or (`antes`) with the migrations
// after the rules' undone by their way back, as the build before them left it.
fs::path para_abrir(long lineas, bool antes) {
  static std::map<std::pair<long, bool>, fs::path> hechos;
  auto [it, nuevo] = hechos.try_emplace({lineas, antes});
  if (!nuevo) return it->second;
  Libros& l = con_lineas(lineas);
  if (!plegar_el_registro(*l.base)) std::abort();
  it->second = l.carpeta / (antes ? "antes" : "ahora") / "zelto.db";
  fs::create_directories(it->second.parent_path());
  fs::copy_file(l.base->ruta, it->second, fs::copy_options::overwrite_existing);
  if (antes) {
    auto b = zelto::abrir_conexion(it->second, SQLITE_OPEN_READWRITE, kClave);
    if (!b) std::abort();
    const auto todas = zelto::migraciones();
    for (std::size_t i = todas.size(); i-- > kAntesDeLasReglas;) {
      if (!zelto::ejecutar_tanda(b->get(), todas[i].vuelta)) std::abort();
    }
    const std::string olvidar = "DELETE FROM zelto_migraciones WHERE version > " +
                                std::to_string(kAntesDeLasReglas) +
                                "; PRAGMA wal_checkpoint(TRUNCATE);";
    if (!zelto::ejecutar_tanda(b->get(), olvidar)) std::abort();
  }
  return it->second;
}

// Opening the books as the program does at its start: new books (0 lines) or those above,
// with this build's migrations (second argument 0) or with the list as it ended before the
// rules between records, on books as that build left them (1). Closing them is not timed.
void AbrirLibros(benchmark::State& state) {
  const long lineas = state.range(0);
  const bool antes = state.range(1) == 1;
  const auto todas = zelto::migraciones();
  const auto lista = antes ? todas.first(kAntesDeLasReglas) : todas;
  const fs::path ruta = lineas > 0 ? para_abrir(lineas, antes) : fs::path();
  for (auto _ : state) {
    state.PauseTiming();
    fs::path carpeta;
    if (lineas == 0) carpeta = carpeta_nueva();
    state.ResumeTiming();
    auto b = zelto::abrir_base(lineas > 0 ? ruta : carpeta / "zelto.db", kClave, lista);
    state.PauseTiming();
    if (!b) {
      state.SkipWithError(b.error().c_str());
      return;
    }
    b->reset();
    std::error_code ec;
    if (lineas == 0) fs::remove_all(carpeta, ec);
    state.ResumeTiming();
  }
}

BENCHMARK(ConsultaPasarela)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ConsultaArbol)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ConsultaMotor)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(LotesPasarela)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ImportacionPasarela)
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(LotesMotor)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(CobroEnFactura)
    ->Arg(10)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(PagoEnGasto)
    ->Arg(10)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(RehacerSumas)
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Args({200000, 0})
    ->Args({200000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(RestaurarCopia)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(LoteEnLibros)
    ->ArgsProduct({{20000, 1000000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(LoteSinReglas)
    ->ArgsProduct({{20000, 1000000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(GuardarCopia)
    ->ArgsProduct({{20000, 200000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(AbrirLibros)
    ->ArgsProduct({{0, 20000, 200000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Keeps each run's time per iteration so the ratios can be printed at the end.
class Registro : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      if (r.error_occurred) continue;
      // A single run stands for itself; of repeated runs, the median.
      bool mediana = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.run_type == Run::RT_Iteration || mediana) {
        tiempos[r.run_name.function_name + "/" + r.run_name.args] = {r.GetAdjustedRealTime(),
                                                                     r.GetAdjustedCPUTime()};
      }
    }
  }
  std::map<std::string, std::pair<double, double>> tiempos;  // wall, CPU
};

// `por_pared`: the goal is for the time a person waits (a backup's threads share its work),
// not for the CPU time.
void razon(const Registro& r, const char* que, const std::string& a, const std::string& b,
           double meta, bool por_pared = false) {
  auto ia = r.tiempos.find(a), ib = r.tiempos.find(b);
  if (ia == r.tiempos.end() || ib == r.tiempos.end()) return;
  double pared = ia->second.first / ib->second.first;
  double cpu = ia->second.second / ib->second.second;
  if (meta <= 0) {
    // A comparison with no goal of its own.
    std::printf("%-44s %5.2fx  CPU %5.2fx\n", que, pared, cpu);
    return;
  }
  std::printf("%-44s %5.2fx  CPU %5.2fx  (meta: hasta %.2fx)%s\n", que, pared, cpu, meta,
              (por_pared ? pared : cpu) > meta ? "  <- por encima" : "");
}

}  // namespace

int main(int argc, char** argv) {
  // The repetitions of every benchmark run in turns with the others', so that a busy spell of
  // a shared machine falls on both sides of a ratio.
  std::vector<char*> argumentos(argv, argv + argc);
  std::string alternar = "--benchmark_enable_random_interleaving=true";
  argumentos.insert(argumentos.begin() + 1, alternar.data());
  int cuantos = static_cast<int>(argumentos.size());
  benchmark::Initialize(&cuantos, argumentos.data());
  // Both files are made before any run, so the plain one starts from the same rows.
  cifrados();
  planos();
  sin_esperar_al_disco();
  Registro registro;
  benchmark::RunSpecifiedBenchmarks(&registro);
  std::printf("\n");
  razon(registro, "consulta: pasarela / motor (cifrada)", "ConsultaPasarela/0", "ConsultaMotor/0",
        2.0);
  razon(registro, "consulta como árbol de valores / motor", "ConsultaArbol/0", "ConsultaMotor/0",
        2.0);
  razon(registro, "lotes: pasarela / motor (cifrada)", "LotesPasarela/0", "LotesMotor/0", 2.0);
  razon(registro, "consulta: cifrada / sin clave (motor)", "ConsultaMotor/0", "ConsultaMotor/1",
        1.3);
  razon(registro, "lotes: cifrada / sin clave (motor)", "LotesMotor/0", "LotesMotor/1", 1.3);
  razon(registro, "consulta: cifrada / sin clave (pasarela)", "ConsultaPasarela/0",
        "ConsultaPasarela/1", 1.3);
  razon(registro, "lotes: cifrada / sin clave (pasarela)", "LotesPasarela/0", "LotesPasarela/1",
        1.3);
  razon(registro, "cobro: factura con 2000 cobros / con 10", "CobroEnFactura/2000",
        "CobroEnFactura/10", 1.1);
  razon(registro, "pago: gasto con 2000 pagos / con 10", "PagoEnGasto/2000", "PagoEnGasto/10", 1.1);
  const char* const lotes[] = {"un asiento", "una factura emitida", "un cobro",
                               "un estado de 500 líneas"};
  for (int k = 0; k < 4; ++k) {
    const std::string que = std::string("lote: ") + lotes[k] + ", 1M / 20k líneas";
    razon(registro, que.c_str(), "LoteEnLibros/1000000/" + std::to_string(k),
          "LoteEnLibros/20000/" + std::to_string(k), 1.1);
  }
  // What the rules between records cost a batch: entries written at least 0.95x as many a
  // second, an invoice issued at most 1.1x as long; the other batches are shown beside.
  razon(registro, "lotes: con reglas / sin ellas (pasarela)", "LotesPasarela/0", "LotesPasarela/3",
        1.0 / 0.95);
  for (const char* lineas : {"20000", "1000000"}) {
    for (int k = 0; k < 4; ++k) {
      const std::string que = std::string("lote: ") + lotes[k] + ", con reglas / sin ellas, " +
                              (std::string(lineas) == "20000" ? "20k" : "1M");
      const std::string args = std::string(lineas) + "/" + std::to_string(k);
      razon(registro, que.c_str(), "LoteEnLibros/" + args, "LoteSinReglas/" + args,
            k == 0   ? 1.0 / 0.95
            : k == 1 ? 1.1
                     : 0.0);
    }
  }
  for (const char* lineas : {"20000", "200000", "1000000"}) {
    const std::string que = std::string("copia probada / sin probar, ") + lineas + " líneas";
    razon(registro, que.c_str(), std::string("GuardarCopia/") + lineas + "/0",
          std::string("GuardarCopia/") + lineas + "/1", 1.3, true);
  }
  for (const char* lineas : {"0", "20000", "200000", "1000000"}) {
    const std::string que = std::string("abrir: ahora / antes de las reglas, ") +
                            (std::string(lineas) == "0" ? std::string("libros nuevos")
                                                        : std::string(lineas) + " líneas");
    razon(registro, que.c_str(), std::string("AbrirLibros/") + lineas + "/0",
          std::string("AbrirLibros/") + lineas + "/1", 1.1);
  }
  // The totals a restore makes anew, by the texts against one pass; no goal, a comparison.
  for (const char* lineas : {"20000", "200000"}) {
    auto a = registro.tiempos.find(std::string("RehacerSumas/") + lineas + "/0");
    auto b = registro.tiempos.find(std::string("RehacerSumas/") + lineas + "/1");
    if (a == registro.tiempos.end() || b == registro.tiempos.end()) continue;
    std::printf("%-44s %5.2fx  (%.2f ms frente a %.2f ms)\n",
                (std::string("sumas rehechas: textos / una pasada, ") + lineas).c_str(),
                a->second.first / b->second.first, a->second.first, b->second.first);
  }
  // What waiting for the disk on every answer costs; no goal: it is not negotiable.
  for (const char* nombre : {"LotesPasarela", "ImportacionPasarela"}) {
    auto a = registro.tiempos.find(std::string(nombre) + "/0");
    auto b = registro.tiempos.find(std::string(nombre) + "/2");
    if (a == registro.tiempos.end() || b == registro.tiempos.end()) continue;
    std::printf("%-44s %5.2fx  (%.2f ms frente a %.2f ms)\n",
                (std::string(nombre) + ": al disco / sin esperar").c_str(),
                a->second.first / b->second.first, a->second.first, b->second.first);
  }
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(cifrados().carpeta, ec);
  fs::remove_all(planos().carpeta, ec);
  fs::remove_all(sin_esperar_al_disco().carpeta, ec);
  for (auto& [lineas, g] : grandes_hechos) {
    g.libros.base.reset();
    fs::remove_all(g.libros.carpeta, ec);
  }
  for (auto& [lineas, l] : con_lineas_hechos) {
    l.base.reset();
    fs::remove_all(l.carpeta, ec);
  }
  return 0;
}
