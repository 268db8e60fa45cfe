// Shared fixtures of the books' tests.
#include "base/pruebas/libros.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/pasarela.h"
#include "base/sentencia.h"
#include "base/valores.h"
#include "sqlite3.h"
#include "src/bitacora/bitacora.h"

namespace zelto::prueba {

namespace fs = std::filesystem;

Carpeta::Carpeta() {
  std::string plantilla = (fs::temp_directory_path() / "zelto-base-XXXXXX").string();
  // mkdtemp fills in the XXXXXX and creates the folder. If that fails, ruta_ stays empty and the
  // destructor removes nothing.
  if (::mkdtemp(plantilla.data()) != nullptr) ruta_ = plantilla;
}

Carpeta::~Carpeta() {
  // The error_code form keeps remove_all from throwing out of a destructor.
  std::error_code ec;
  if (!ruta_.empty()) fs::remove_all(ruta_, ec);
}

std::vector<std::string> Carpeta::archivos() const {
  std::vector<std::string> r;
  // Folders are listed as well as files, as paths relative to ruta_. Sorting makes the list
  // independent of the directory's iteration order.
  for (const auto& e : fs::recursive_directory_iterator(ruta_)) {
    r.push_back(fs::relative(e.path(), ruta_).string());
  }
  std::sort(r.begin(), r.end());
  return r;
}

std::string leer_archivo(const fs::path& ruta) {
  // A missing or unreadable file gives an empty string rather than a failure.
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void escribir_archivo(const fs::path& ruta, std::string_view bytes) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::shared_ptr<Base> abrir(const fs::path& ruta, std::string_view clave) {
  auto b = abrir_base(ruta, clave);
  EXPECT_TRUE(b.ok()) << (b ? "" : b.error());
  // The failure is recorded on the test, and the caller gets nullptr to stop on.
  return b ? *b : nullptr;
}

Json filas_en(sqlite3* db, std::string_view sql) {
  Json r = Json::array();
  auto s = preparar_una(db, sql);
  EXPECT_TRUE(s.ok()) << sql << ": " << (s ? "" : s.error());
  if (!s) return r;
  // Each row becomes an array of valor_json values in column order. A failed prepare gives an
  // empty array after the recorded failure.
  int n = sqlite3_column_count(s->get());
  for (;;) {
    int rc = sqlite3_step(s->get());
    // Stepping stops at the first result that is not a row; anything but SQLITE_DONE there is a
    // failed read, not the end of the rows.
    if (rc != SQLITE_ROW) {
      EXPECT_EQ(rc, SQLITE_DONE) << sql << ": " << mensaje_motor(db);
      break;
    }
    Json fila = Json::array();
    for (int i = 0; i < n; ++i) fila.push_back(valor_json(s->get(), i));
    r.push_back(std::move(fila));
  }
  return r;
}

namespace {

ConexionPropia conectar(const fs::path& ruta, std::string_view pragma_clave) {
  sqlite3* db = nullptr;
  // The open's result is not checked here; a bad path shows up in the key batch or in the read
  // that follows.
  sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  ConexionPropia r(db);
  if (!pragma_clave.empty()) {
    auto k = ejecutar_tanda(db, pragma_clave);
    EXPECT_TRUE(k.ok()) << (k ? "" : k.error());
  }
  return r;
}

}  // namespace

Json filas(Base& base, std::string_view sql) {
  // The connection is held for the whole read, so no other user of the books interleaves with it.
  auto uso = base.conexion.tomar();
  return filas_en(uso.db(), sql);
}

Json valor(Base& base, std::string_view sql) {
  Json r = filas(base, sql);
  // With no row, or a row with no column, the test fails and the answer is JSON null.
  if (r.empty() || r[0].empty()) {
    ADD_FAILURE() << "sin filas: " << sql;
    return nullptr;
  }
  return r[0][0];
}

void ejecutar(Base& base, std::string_view sql) {
  auto uso = base.conexion.tomar();
  auto r = ejecutar_tanda(uso.db(), sql);
  EXPECT_TRUE(r.ok()) << sql << ": " << (r ? "" : r.error());
}

bool sin_transaccion(Base& base) {
  auto uso = base.conexion.tomar();
  return sqlite3_get_autocommit(uso.db()) != 0;
}

Json filas_archivo(const fs::path& ruta, std::string_view pragma_clave, std::string_view sql) {
  auto db = conectar(ruta, pragma_clave);
  return filas_en(db.get(), sql);
}

void ejecutar_archivo(const fs::path& ruta, std::string_view pragma_clave, std::string_view sql) {
  auto db = conectar(ruta, pragma_clave);
  auto r = ejecutar_tanda(db.get(), sql);
  EXPECT_TRUE(r.ok()) << sql << ": " << (r ? "" : r.error());
}

std::string lote(Base& base, std::vector<std::string> sentencias) {
  std::vector<SentenciaIn> l;
  // Each statement goes into the batch with no parameters, in the order given.
  for (auto& s : sentencias) l.push_back({std::move(s), {}});
  auto r = ejecutar_lote(base, l);
  return r ? "" : r.error();
}

namespace {

Json distintas_en(sqlite3* db, const std::string& guardadas, std::string_view lineas) {
  const std::string de_las_lineas = "SELECT * FROM (" + std::string(lineas) + ")";
  // The two EXCEPTs form a symmetric difference, with each row labelled by the side it is missing
  // from. For example, a stored daily row of 1000 whose lines now sum to 900 gives one "guardada"
  // row for 1000 and one "de las líneas" row for 900.
  return filas_en(db, "SELECT 'guardada', * FROM (" + guardadas + " EXCEPT " + de_las_lineas +
                          ") UNION ALL SELECT 'de las líneas', * FROM (" + de_las_lineas +
                          " EXCEPT " + guardadas + ")");
}

Json sumas_distintas_en(sqlite3* db) {
  return distintas_en(
      db, "SELECT moneda, cuenta_id, fecha, debe_c, haber_c, lineas FROM zelto_sumas_diarias",
      kSumasDeLasLineas);
}

Json sumas_por_origen_distintas_en(sqlite3* db) {
  return distintas_en(db,
                      "SELECT moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, "
                      "haber_c, lineas FROM zelto_sumas_por_origen",
                      kSumasPorOrigenDeLasLineas);
}

}  // namespace

Json sumas_distintas(Base& base) {
  auto uso = base.conexion.tomar();
  return sumas_distintas_en(uso.db());
}

Json sumas_por_origen_distintas(Base& base) {
  auto uso = base.conexion.tomar();
  return sumas_por_origen_distintas_en(uso.db());
}

testing::AssertionResult invariantes(Base& base) {
  auto uso = base.conexion.tomar();
  sqlite3* db = uso.db();
  // The checks run in this order and stop at the first that fails, so the message names one broken
  // rule.
  Json integridad = filas_en(db, "PRAGMA integrity_check");
  if (integridad != Json::parse(R"([["ok"]])")) {
    return testing::AssertionFailure() << "integrity_check: " << integridad.dump();
  }
  Json rotas = filas_en(db, "PRAGMA foreign_key_check");
  if (!rotas.empty()) return testing::AssertionFailure() << "foreign_key_check: " << rotas.dump();
  // Each books table is looked up before it is checked, so books from before a migration that adds
  // it still pass.
  Json tablas =
      filas_en(db, "SELECT name FROM sqlite_master WHERE type='table' AND name='zelto_asientos'");
  if (!tablas.empty()) {
    Json descuadrados = filas_en(
        db,
        "SELECT id FROM zelto_asientos a WHERE estado IN ('mayorizado','revertido') AND "
        "(SELECT coalesce(sum(debe_c),0) - coalesce(sum(haber_c),0) FROM zelto_asiento_lineas "
        "WHERE asiento_id = a.id) <> 0");
    if (!descuadrados.empty()) {
      return testing::AssertionFailure() << "asientos descuadrados: " << descuadrados.dump();
    }
  }
  Json sumas = filas_en(
      db, "SELECT name FROM sqlite_master WHERE type='table' AND name='zelto_sumas_diarias'");
  if (!sumas.empty()) {
    Json distintas = sumas_distintas_en(db);
    if (!distintas.empty()) {
      return testing::AssertionFailure()
             << "sumas diarias que no son las de las líneas: " << distintas.dump();
    }
  }
  Json por_origen = filas_en(
      db, "SELECT name FROM sqlite_master WHERE type='table' AND name='zelto_sumas_por_origen'");
  if (!por_origen.empty()) {
    Json distintas = sumas_por_origen_distintas_en(db);
    if (!distintas.empty()) {
      return testing::AssertionFailure()
             << "sumas por origen que no son las de las líneas: " << distintas.dump();
    }
  }
  // Every zelto_ column whose name ends in "_c"; the underscore is escaped because it is a LIKE
  // wildcard. Any real or text value in such a column fails, for example 10.5 in debe_c.
  Json columnas = filas_en(
      db,
      "SELECT m.name, c.name FROM sqlite_master m, pragma_table_info(m.name) c "
      "WHERE m.type='table' AND m.name LIKE 'zelto_%' AND c.name LIKE '%\\_c' ESCAPE '\\'");
  for (const Json& c : columnas) {
    std::string t = c[0].get<std::string>(), col = c[1].get<std::string>();
    Json malos = filas_en(db, "SELECT count(*) FROM \"" + t + "\" WHERE typeof(\"" + col +
                                  "\") NOT IN ('integer','null')");
    if (malos != Json::parse("[[0]]")) {
      return testing::AssertionFailure() << t << "." << col << " no es entero en " << malos.dump();
    }
  }
  return testing::AssertionSuccess();
}

void sin_guardas(const std::filesystem::path& archivo, const std::string& pragma_clave,
                 const std::string& sql) {
  // One connection and one transaction: the passphrase is stretched once, and the file is
  // written once rather than once for each trigger dropped and made again.
  auto db = conectar(archivo, pragma_clave);
  // Each trigger's stored CREATE text is kept so it can be run again after the change, giving the
  // same triggers back.
  const Json disparadores = filas_en(
      db.get(), "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name");
  std::string quitar, poner;
  for (const Json& d : disparadores) {
    quitar += "DROP TRIGGER " + d[0].get<std::string>() + ";";
    poner += d[1].get<std::string>() + ";";
  }
  // If any statement fails, the batch fails and the failure is recorded with sql.
  auto r = ejecutar_tanda(db.get(), "BEGIN;" + quitar + sql + ";" + poner + "COMMIT;");
  EXPECT_TRUE(r.ok()) << sql << ": " << (r ? "" : r.error());
}

Json filas_de_los_libros(Base& base, std::string_view fuera) {
  Json r = Json::object();
  // The default "''" names no table, so every books table is taken.
  for (const Json& t : filas(base,
                             "SELECT name FROM sqlite_master WHERE type = 'table' AND "
                             "name LIKE 'zelto_%' AND name NOT IN (" +
                                 std::string(fuera) + ") ORDER BY name")) {
    const std::string nombre = t[0];
    Json de_la_tabla = filas(base, "SELECT * FROM " + nombre);
    // Rows are sorted, so two reads compare equal whatever order the engine returns them in.
    std::sort(de_la_tabla.begin(), de_la_tabla.end());
    r[nombre] = std::move(de_la_tabla);
  }
  return r;
}

Json sin_las_tablas_nuevas(const Json& despues, const Json& antes) {
  Json r = Json::object();
  for (const auto& [tabla, filas] : despues.items()) {
    if (antes.contains(tabla)) {
      r[tabla] = filas;
    } else {
      // A table that only despues has is left out of the answer, and it must be empty.
      EXPECT_EQ(filas, Json::array()) << tabla << " came with rows of its own";
    }
  }
  return r;
}

std::vector<std::string> unir(std::vector<std::vector<std::string>> partes) {
  std::vector<std::string> r;
  for (auto& p : partes) r.insert(r.end(), p.begin(), p.end());
  return r;
}

void sin_ciclos_de_vida(Base& base) {
  Json nombres = filas(base,
                       "SELECT name FROM sqlite_master WHERE type = 'trigger' AND name GLOB "
                       "'zelto_ciclo_*'");
  std::string sql;
  // Every trigger named zelto_ciclo_* goes, in one batch on the gateway's connection.
  for (const Json& n : nombres) sql += "DROP TRIGGER " + n[0].get<std::string>() + ";";
  ejecutar(base, sql);
}

namespace {

// `sql` run in one transaction with the guards whose names match `nombres` (a GLOB) set
// aside, then put back as they were.
// Runs `sql` natively with the triggers named by `cuales` (SQL over the schema's rows) set
// aside, and puts them back, in one transaction.
void con_guardas_apartadas(Base& base, std::string_view cuales, std::string_view sql) {
  // The guards are dropped and made again from their stored text inside the same BEGIN and COMMIT,
  // so they are back as they were once the call returns.
  Json guardas = filas(base, "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND " +
                                 std::string(cuales));
  std::string apartar, devolver;
  for (const Json& g : guardas) {
    apartar += "DROP TRIGGER " + g[0].get<std::string>() + ";";
    devolver += g[1].get<std::string>() + ";";
  }
  ejecutar(base, "BEGIN; " + apartar + std::string(sql) + ";" + devolver + " COMMIT;");
}

}  // namespace

void nacer_en_otro_estado(Base& base, std::string_view sql) {
  // Only the insert guards (_alta) are set aside. The update and delete guards still hold while
  // sql runs.
  con_guardas_apartadas(base, "name GLOB 'zelto_ciclo_*_alta'", sql);
}

void adelantar_contador(Base& base, std::string_view clave, int siguiente) {
  // The numbers below it count as given under the prefix of today: the numbering record
  // does not see the jump.
  con_guardas_apartadas(base,
                        "name IN ('zelto_ciclo_contador_cambio', 'zelto_numeraciones_cambio')",
                        "UPDATE zelto_contadores SET siguiente = " + std::to_string(siguiente) +
                            " WHERE clave = '" + std::string(clave) + "'");
}

void sembrar(Base& base) {
  // The order matters. The entry's lines go in while it is a draft, and it is posted once it
  // balances at 1000 debit and 1000 credit. Each counter steps right after the record that used
  // its number, and the invoice is issued only once it has its line and the posted entry.
  std::string e = lote(
      base,
      {
          "INSERT INTO zelto_clientes (id, nombre) VALUES ('cli-1', 'Ana')",
          "INSERT INTO zelto_cuentas_banco (id, nombre, tipo, moneda, cuenta_contable_id) "
          "VALUES ('cb-1', 'Banco', 'banco', 'CRC', 'cc-1.1.02')",
          "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, origen_id, "
          "moneda) VALUES ('as-1', 1, '2024-01-15', 'Venta', 'borrador', 'factura', 'doc-1', "
          "'CRC')",
          "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c) "
          "VALUES ('l-1', 'as-1', 1, 'cc-1.1.03', 1000)",
          "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, haber_c) "
          "VALUES ('l-2', 'as-1', 2, 'cc-4.1.02', 1000)",
          "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'as-1'",
          "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'asiento'",
          "INSERT INTO zelto_documentos (id, tipo, numero, cliente_id, fecha, moneda, estado, "
          "subtotal_c, total_c) VALUES ('doc-1', 'factura', 'FAC-00001', 'cli-1', "
          "'2024-01-15', 'CRC', 'borrador', 1000, 1000)",
          "INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, precio_c, "
          "subtotal_c, total_c) VALUES ('dl-1', 'doc-1', 'Servicio', 1, 1000, 1000, 1000)",
          "UPDATE zelto_documentos SET estado = 'emitida', asiento_id = 'as-1' WHERE id = 'doc-1'",
          "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'factura'",
      });
  EXPECT_EQ(e, "");
  adelantar_contador(base, "asiento", 1000);
}

namespace {

// The log keeps the first folder it is given for the whole process: one per test
// program, removed when the program ends.
const fs::path& carpeta_bitacora_pruebas() {
  // The folder lives until the process ends. The comma expression hands it to the log exactly
  // once, on the first call.
  static const Carpeta carpeta;
  static const bool puesta = (poner_carpeta_bitacora(carpeta.ruta()), true);
  (void)puesta;
  return carpeta.ruta();
}

std::size_t largo_bitacora() {
  std::error_code ec;
  auto n = fs::file_size(carpeta_bitacora_pruebas() / "bitacora.log", ec);
  // A log not yet written counts as length 0.
  return ec ? 0 : static_cast<std::size_t>(n);
}

}  // namespace

Bitacora::Bitacora() : desde_(largo_bitacora()) {}

std::string Bitacora::nuevas() const {
  std::string todo = leer_archivo(carpeta_bitacora_pruebas() / "bitacora.log");
  // If the log is no longer than desde_, nothing counts as new.
  return desde_ < todo.size() ? todo.substr(desde_) : std::string();
}

Resultado<std::optional<std::string>> LlaveroGuion::leer(const std::string& servicio,
                                                         const std::string& usuario) {
  // Every call is counted, failing ones included. falla_lectura is checked first, and
  // falla_relectura applies only after a write that succeeded.
  ++lecturas;
  if (falla_lectura) return fallo(*falla_lectura);
  if (escrito_ && falla_relectura) return fallo(*falla_relectura);
  auto it = entradas.find({servicio, usuario});
  // A missing entry is a successful read of an empty optional, not a failure.
  if (it == entradas.end()) return std::optional<std::string>{};
  return std::optional<std::string>{it->second};
}

Hecho LlaveroGuion::escribir(const std::string& servicio, const std::string& usuario,
                             const std::string& secreto) {
  ++escrituras;
  // A failed write is counted but stores nothing and does not set escrito_, so later reads are not
  // yet rereads.
  if (falla_escritura) return fallo(*falla_escritura);
  entradas[{servicio, usuario}] = secreto;
  escrito_ = true;
  // The hook runs after the entry is stored, so it may overwrite what was just written.
  if (tras_escribir) tras_escribir();
  return hecho();
}

Hecho LlaveroGuion::borrar(const std::string& servicio, const std::string& usuario) {
  // Deleting is neither counted nor failed, and an absent entry is fine.
  entradas.erase({servicio, usuario});
  return hecho();
}

}  // namespace zelto::prueba
