// Password-protected backup copies and their restore.
#include "base/copias.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#include "base/base.h"
#include "base/copias_en_curso.h"
#include "base/esquema/esquema.h"
#include "base/heredadas.h"
#include "base/migraciones.h"
#include "base/paginas_cifradas.h"
#include "base/sentencia.h"
#include "base/sumas_rehechas.h"
#include "sqlite3.h"
#include "src/bitacora/bitacora.h"
#include "src/comun/codificacion.h"
#include "src/comun/escritura.h"
#include "src/comun/texto.h"
#include "src/comun/utf8.h"

namespace zelto {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".velmarzelto";
constexpr const char* kCompaneros[] = {"", "-wal", "-shm", "-journal"};

// Same file: by identity when both exist (hard links, symbolic links and other spellings
// included), by resolved name when the companion does not exist (yet).
bool mismo_archivo(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec) && !ec) return true;
  auto ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
  if (ec) return false;
  auto cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
  if (ec) return false;
  return ca == cb;
}

bool es_de_la_base(const fs::path& ruta_base, const fs::path& destino) {
  for (const char* sufijo : kCompaneros) {
    fs::path p = ruta_base;
    p += sufijo;
    if (mismo_archivo(destino, p)) return true;
  }
  return false;
}

// A fresh name beside the target, so the copy is never half-written under the real name.
Resultado<fs::path> ruta_parcial(const fs::path& destino) {
  unsigned char azar[8] = {};
  if (RAND_bytes(azar, sizeof azar) != 1) {
    return fallo("no se pudo crear la copia: el generador del sistema falló");
  }
  std::string sufijo = "." + a_hex(std::string_view(reinterpret_cast<char*>(azar), sizeof azar));
  sufijo += ".parcial";
  fs::path p = destino;
  p += sufijo;
  return p;
}

bool es_parcial(std::string_view nombre) { return objetivo_de_parcial(nombre).has_value(); }

// Leftovers of backups into `destino` that never finished; any failure is ignored, as
// nothing depends on them. Only this target's: a file of the same form for another name
// may be an export or a receipt being written right now.
void borrar_parciales(const fs::path& destino) {
  const fs::path carpeta = destino.parent_path();
  const std::string objetivo = destino.filename().native();
  std::error_code ec;
  for (fs::directory_iterator it(carpeta.empty() ? fs::path(".") : carpeta, ec), fin;
       !ec && it != fin; it.increment(ec)) {
    const std::string nombre = it->path().filename().native();
    auto de = objetivo_de_parcial(nombre);
    if (de && *de == objetivo && !it->is_directory(ec)) fs::remove(it->path(), ec);
  }
}

// A failure is left to the list of copies in progress, which tries again later.
void borrar_con_companeros(const fs::path& ruta) {
  for (const char* sufijo : kCompaneros) {
    fs::path p = ruta;
    p += sufijo;
    (void)quitar_nombre(p);
  }
}

// What the disk refused is answered as its code; the engine's or the system's words for it
// go to the log alone.
Fallo dicho_por_el_disco(sqlite3* db, Fallo f) {
  Fallo r = por_falla_de_disco(db, f);
  if (r.texto != f.texto) anotar_bitacora("copias", r.texto + ": " + f.texto);
  return r;
}

// ATTACH of a file under a passphrase. The path goes to the engine as its bytes: on this
// system a path is bytes, and replacing any of them would attach some other file.
Hecho adjuntar(sqlite3* db, const fs::path& ruta, std::string_view contrasena) {
  auto s = preparar_una(db, "ATTACH DATABASE ?1 AS copia KEY ?2");
  if (!s) return s.fallo();
  const std::string& nativa = ruta.native();
  sqlite3_bind_text64(s->get(), 1, nativa.data(), nativa.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  sqlite3_bind_text64(s->get(), 2, contrasena.data(), contrasena.size(), SQLITE_TRANSIENT,
                      SQLITE_UTF8);
  if (sqlite3_step(s->get()) != SQLITE_DONE) return fallo(mensaje_motor(db));
  return hecho();
}

Hecho soltar_copia(sqlite3* db) { return ejecutar_tanda(db, "DETACH DATABASE copia;"); }

Hecho exportar(sqlite3* db, const fs::path& parcial, std::string_view contrasena) {
  if (auto a = adjuntar(db, parcial, contrasena); !a) {
    return fallo("no se pudo crear la copia: " + a.error());
  }
  Hecho r = [&]() -> Hecho {
    // In one transaction: on its own the export commits each table, index and trigger it
    // makes in the copy apart, hundreds of waits for the disk for books of any size.
    if (auto b = ejecutar_tanda(db, "BEGIN"); !b)
      return fallo("no se pudo copiar la base: " + b.error());
    Transaccion transaccion(db);
    {
      auto s = preparar_una(db, "SELECT sqlcipher_export('copia')");
      if (!s) return fallo("no se pudo copiar la base: " + s.error());
      if (sqlite3_step(s->get()) != SQLITE_ROW) {
        return fallo("no se pudo copiar la base: " + mensaje_motor(db));
      }
    }
    if (auto c = ejecutar_tanda(db, "COMMIT"); !c)
      return fallo("no se pudo copiar la base: " + c.error());
    return hecho();
  }();
  (void)soltar_copia(db);
  return r;
}

// The first column of every row of a one-column native query. Unlike a lenient reader
// it never answers a shorter list: a failure while stepping, or a value that is not
// text, fails the whole list, so a restore never goes on with part of a copy.
Resultado<std::vector<std::string>> textos_consulta(sqlite3* db, std::string_view sql) {
  auto s = preparar_una(db, sql);
  if (!s) return s.fallo();
  if (sqlite3_bind_parameter_count(s->get()) != 0) return fallo("copia_invalida");
  std::vector<std::string> textos;
  for (;;) {
    int rc = sqlite3_step(s->get());
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return fallo(mensaje_motor(db));
    if (sqlite3_column_type(s->get(), 0) != SQLITE_TEXT) return fallo("copia_invalida");
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s->get(), 0));
    textos.emplace_back(t, static_cast<std::size_t>(sqlite3_column_bytes(s->get(), 0)));
  }
  return textos;
}

// Every page of the copy carries its own authentication code; one that does not match is
// a damaged copy. The check reads the file itself, not through the engine's page cache: a
// page that fails to decrypt there leaves the attached copy unusable, and with it every
// statement of the connection, DETACH included.
Hecho paginas_integras(sqlite3* db, std::string_view esquema) {
  auto errores = textos_consulta(db, "PRAGMA " + std::string(esquema) + ".cipher_integrity_check");
  if (!errores || !errores->empty()) return fallo("copia_invalida");
  return hecho();
}

// The schema version a copy carries: only 1 up to this build's newest is a copy of books
// this build can take.
Hecho revisar_version(Resultado<sqlite3_int64> version) {
  if (!version) return fallo("copia_invalida");
  if (*version > version_conocida()) return fallo("copia_mas_nueva");
  if (*version < 1) return fallo("copia_invalida");
  return hecho();
}

// Opens a copy alone, read-only, into `db`, under `clave` (its password, or its key as the
// engine's raw-key text), and checks its schema version: the version. The books are not
// touched.
Resultado<sqlite3_int64> abrir_copia_aparte(const fs::path& origen, std::string_view clave,
                                            ConexionPropia& db) {
  sqlite3* crudo = nullptr;
  // No engine mutex: each connection to a copy is used by one thread at a time.
  int rc =
      sqlite3_open_v2(origen.c_str(), &crudo,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
  db.reset(crudo);
  if (rc != SQLITE_OK) return fallo("copia_invalida");
  sqlite3_busy_timeout(db.get(), 5000);
  std::string pon_clave = "PRAGMA key=" + literal(clave);
  Hecho puesta = ejecutar_tanda(db.get(), pon_clave);
  OPENSSL_cleanse(pon_clave.data(), pon_clave.size());
  if (!puesta) return fallo("copia_invalida");
  auto version =
      entero_consulta(db.get(), "SELECT max(version) FROM zelto_migraciones", "copia_invalida");
  if (auto v = revisar_version(version); !v) return v.fallo();
  return *version;
}

// A copy opened alone under its password: its version and every page of it.
Hecho revisar_copia_aparte(const fs::path& origen, std::string_view contrasena) {
  ConexionPropia db;
  if (auto v = abrir_copia_aparte(origen, contrasena, db); !v) return v.fallo();
  return paginas_integras(db.get(), "main");
}

// What a stored definition of the copy may do when it runs on the books: create exactly
// the object it names, in main, and nothing else. The copy is outside input; its stored
// text must not attach files, change settings, or create anything besides itself.
struct Definicion {
  enum class Tipo { tabla, indice, disparador } tipo;
  std::string nombre;
  std::string tabla;
};

int autorizar_definicion(void* dato, int accion, const char* a1, const char* a2, const char* bd,
                         const char*) {
  const auto& d = *static_cast<const Definicion*>(dato);
  const bool en_main = bd && std::strcmp(bd, "main") == 0;
  auto es = [](const char* a, const std::string& b) { return a && b == a; };
  switch (accion) {
    case SQLITE_CREATE_TABLE:
      return d.tipo == Definicion::Tipo::tabla && en_main && es(a1, d.nombre) ? SQLITE_OK
                                                                              : SQLITE_DENY;
    case SQLITE_CREATE_INDEX:
      if (!en_main) return SQLITE_DENY;
      if (d.tipo == Definicion::Tipo::tabla) {
        // A table's UNIQUE and PRIMARY KEY constraints make indexes of their own.
        return a1 && std::strncmp(a1, "sqlite_autoindex_", 17) == 0 && es(a2, d.nombre)
                   ? SQLITE_OK
                   : SQLITE_DENY;
      }
      return d.tipo == Definicion::Tipo::indice && es(a1, d.nombre) && es(a2, d.tabla)
                 ? SQLITE_OK
                 : SQLITE_DENY;
    case SQLITE_CREATE_TRIGGER:
      return d.tipo == Definicion::Tipo::disparador && en_main && es(a1, d.nombre) &&
                     es(a2, d.tabla)
                 ? SQLITE_OK
                 : SQLITE_DENY;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
      return en_main && a1 && std::strcmp(a1, "sqlite_master") == 0 ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_READ:
    case SQLITE_REINDEX:
      return en_main ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_SELECT:
      return SQLITE_OK;
    case SQLITE_FUNCTION:
      return a2 && (sqlite3_stricmp(a2, "sqlcipher_export") == 0 ||
                    sqlite3_stricmp(a2, "load_extension") == 0)
                 ? SQLITE_DENY
                 : SQLITE_OK;
    default:
      return SQLITE_DENY;
  }
}

// Runs one stored definition of the copy as exactly one statement.
Hecho correr_definicion(sqlite3* db, const Definicion& d, std::string_view sql) {
  sqlite3_set_authorizer(db, autorizar_definicion, const_cast<Definicion*>(&d));
  Hecho r = [&]() -> Hecho {
    auto p = preparar(db, sql);
    if (!p) return sqlite3_errcode(db) == SQLITE_AUTH ? fallo("copia_invalida") : p.fallo();
    if (p->forma != Forma::una) return fallo("copia_invalida");
    int rc = sqlite3_step(p->sentencia.get());
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) return fallo(mensaje_motor(db));
    return hecho();
  }();
  sqlite3_set_authorizer(db, nullptr, nullptr);
  return r;
}

Resultado<std::string> definicion_de_tabla(sqlite3* db, const std::string& tabla) {
  auto s = preparar_una(db, "SELECT sql FROM copia.sqlite_master WHERE type='table' AND name=?1");
  if (!s) return s.fallo();
  sqlite3_bind_text64(s->get(), 1, tabla.data(), tabla.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  int rc = sqlite3_step(s->get());
  if (rc != SQLITE_ROW)
    return rc == SQLITE_DONE ? fallo("copia_invalida") : fallo(mensaje_motor(db));
  if (sqlite3_column_type(s->get(), 0) != SQLITE_TEXT) return fallo("copia_invalida");
  std::string sql(reinterpret_cast<const char*>(sqlite3_column_text(s->get(), 0)),
                  static_cast<std::size_t>(sqlite3_column_bytes(s->get(), 0)));
  rc = sqlite3_step(s->get());
  if (rc == SQLITE_ROW) return fallo("copia_invalida");
  if (rc != SQLITE_DONE) return fallo(mensaje_motor(db));
  return sql;
}

// The indexes and triggers of the copied tables; views and the objects of other tables
// are not part of the books and are left behind.
Resultado<std::vector<Definicion>> definiciones_anexas(sqlite3* db,
                                                       const std::vector<std::string>& tablas,
                                                       std::vector<std::string>& textos) {
  auto s = preparar_una(db,
                        "SELECT type, name, tbl_name, sql FROM copia.sqlite_master "
                        "WHERE type IN ('index','trigger') AND sql IS NOT NULL "
                        "AND name NOT LIKE 'sqlite_%'");
  if (!s) return s.fallo();
  std::vector<Definicion> r;
  for (;;) {
    int rc = sqlite3_step(s->get());
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return fallo(mensaje_motor(db));
    for (int c = 0; c < 4; ++c) {
      if (sqlite3_column_type(s->get(), c) != SQLITE_TEXT) return fallo("copia_invalida");
    }
    auto columna = [&](int c) {
      return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s->get(), c)),
                         static_cast<std::size_t>(sqlite3_column_bytes(s->get(), c)));
    };
    std::string tabla = columna(2);
    if (std::find(tablas.begin(), tablas.end(), tabla) == tablas.end()) continue;
    Definicion d{columna(0) == "index" ? Definicion::Tipo::indice : Definicion::Tipo::disparador,
                 columna(1), tabla};
    r.push_back(std::move(d));
    textos.push_back(columna(3));
  }
  return r;
}

Hecho sin_referencias_rotas(sqlite3* db) {
  auto s = preparar_una(db, "PRAGMA main.foreign_key_check");
  if (!s) return s.fallo();
  int rc = sqlite3_step(s->get());
  if (rc == SQLITE_ROW) return fallo("copia_invalida");
  if (rc != SQLITE_DONE) return fallo(mensaje_motor(db));
  return hecho();
}

// One object of a schema as the engine records it: type, name, table and definition text
// (none for the indexes the engine makes for a table's own constraints).
using Objeto = std::array<std::optional<std::string>, 4>;

// Every object of schema `esquema`, in a fixed order, but for the planner's statistics,
// which the engine adds on its own. A value of another kind than text fails the list: such
// a schema was written by hand.
Resultado<std::vector<Objeto>> objetos_del_esquema(sqlite3* db, std::string_view esquema) {
  auto s = preparar_una(db, "SELECT type, name, tbl_name, sql FROM " + std::string(esquema) +
                                ".sqlite_master WHERE NOT (type = 'table' AND name IN "
                                "('sqlite_stat1', 'sqlite_stat2', 'sqlite_stat3', "
                                "'sqlite_stat4')) ORDER BY type, name, tbl_name, sql");
  if (!s) return s.fallo();
  std::vector<Objeto> r;
  for (;;) {
    int rc = sqlite3_step(s->get());
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return fallo(mensaje_motor(db));
    Objeto o;
    for (int c = 0; c < 4; ++c) {
      const int tipo = sqlite3_column_type(s->get(), c);
      if (tipo == SQLITE_NULL) continue;
      if (tipo != SQLITE_TEXT) return fallo("copia_invalida");
      o[static_cast<std::size_t>(c)].emplace(
          reinterpret_cast<const char*>(sqlite3_column_text(s->get(), c)),
          static_cast<std::size_t>(sqlite3_column_bytes(s->get(), c)));
    }
    r.push_back(std::move(o));
  }
  return r;
}

// The schema this build's own migrations make up to `version`, built in a scratch
// database in memory, each migration by its own text: the reference a copy is held to,
// however its books were made.
Resultado<std::vector<Objeto>> esquema_hecho(sqlite3_int64 version) {
  sqlite3* crudo = nullptr;
  int rc = sqlite3_open_v2(
      ":memory:", &crudo,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY | SQLITE_OPEN_EXRESCODE,
      nullptr);
  ConexionPropia db(crudo);
  if (rc != SQLITE_OK) return fallo("no se pudo leer la copia: " + std::string(sqlite3_errstr(rc)));
  auto todas = migraciones();
  if (version < 1 || static_cast<std::size_t>(version) > todas.size())
    return fallo("copia_invalida");
  if (auto m = migrar(db.get(), todas.first(static_cast<std::size_t>(version)),
                      LibrosNuevos::migracion_por_migracion);
      !m)
    return m.fallo();
  return objetos_del_esquema(db.get(), "main");
}

// The same, made once a version for the life of the program: a build's migrations make one
// schema at each version, and making it costs as much as making new books, which a backup
// of small books would otherwise wait for every time.
Resultado<std::vector<Objeto>> esquema_propio(sqlite3_int64 version) {
  static std::mutex candado;
  static std::map<sqlite3_int64, std::vector<Objeto>> hechos;
  std::lock_guard<std::mutex> cerrado(candado);
  if (auto h = hechos.find(version); h != hechos.end()) return h->second;
  auto hecho = esquema_hecho(version);
  if (hecho) hechos.emplace(version, *hecho);
  return hecho;
}

// A copy brings back tables, indexes and triggers of its own: only books whose schema is
// exactly what this program makes at the copy's version may replace the books, so a copy
// edited outside the program can neither leave a guard out nor bring one in.
// `esquema` is where the copy is: attached to the books, or opened alone.
Hecho esquema_de_la_copia_es_propio(sqlite3* db, std::string_view esquema, sqlite3_int64 version) {
  auto esperado = esquema_propio(version);
  if (!esperado) return esperado.fallo();
  auto hallado = objetos_del_esquema(db, esquema);
  if (!hallado) return hallado.fallo();
  if (*hallado != *esperado) return fallo("copia_invalida");
  return hecho();
}

// What the books keep from the journal's lines. A copy brings these tables but not their
// rows: rows edited in the copy would set the trial balance apart from the lines under
// it, and the triggers that keep the totals only add to what is there, so the difference
// would stay for good.
constexpr std::string_view kSumasDiarias = "zelto_sumas_diarias";
constexpr std::string_view kSumasPorOrigen = "zelto_sumas_por_origen";

bool derivada(std::string_view tabla) { return tabla == kSumasDiarias || tabla == kSumasPorOrigen; }

// The rows the copy's record names as ones its books already held. Only a record that
// names its rows vouches for any: one of an older version counted them by kind, and a
// count names no row.
Resultado<std::set<Heredada>> nombradas_en(sqlite3* db, std::string_view esquema) {
  std::set<Heredada> r;
  auto s = preparar_una(
      db, "SELECT tabla, fila, regla FROM " + std::string(esquema) + ".zelto_filas_heredadas");
  if (!s) return s.fallo();
  for (;;) {
    const int rc = sqlite3_step(s->get());
    if (rc == SQLITE_DONE) return r;
    if (rc != SQLITE_ROW) return fallo(mensaje_motor(db));
    std::array<std::string, 3> t;
    for (int c = 0; c < 3; ++c) {
      if (sqlite3_column_type(s->get(), c) != SQLITE_TEXT) return fallo("copia_invalida");
      t[static_cast<std::size_t>(c)] =
          std::string(reinterpret_cast<const char*>(sqlite3_column_text(s->get(), c)),
                      static_cast<std::size_t>(sqlite3_column_bytes(s->get(), c)));
    }
    r.insert(Heredada{std::move(t[0]), std::move(t[1]), std::move(t[2])});
  }
}

Resultado<std::set<Heredada>> nombradas_en_la_copia(sqlite3* db, sqlite3_int64 version) {
  if (version < kVersionDeLasHeredadasConNombre) return std::set<Heredada>{};
  return nombradas_en(db, "copia");
}

// How many of the rows a copy brought are written to the log by name.
constexpr std::size_t kNombradasEnLaBitacora = 100;

template <typename Filas>
void anotar_nombradas(std::string_view que, const Filas& filas) {
  if (filas.empty()) return;
  std::string nota = std::string(que) + " (" + std::to_string(filas.size()) + "):";
  std::size_t i = 0;
  for (auto f = filas.begin(); f != filas.end() && i < kNombradasEnLaBitacora; ++f, ++i) {
    nota += (i == 0 ? " " : "; ") + f->tabla + " " + f->fila + " («" + f->regla + "»)";
  }
  if (filas.size() > kNombradasEnLaBitacora) {
    nota += "; y " + std::to_string(filas.size() - kNombradasEnLaBitacora) + " más";
  }
  anotar_bitacora("copias", nota);
}

// The restored rows, brought up to this build's version, against its rules: a row that
// breaks one is taken only when the copy's record names it, that very row breaking that
// very rule, for the books' guards let in no such row since. That holds for every rule
// whose guards the copy's version already had (some rules, real days among them, were
// first read long after their guards came). A row breaking a rule newer than the copy's
// version is one its books could hold, as older books do: the migrations that just ran
// named it. What is taken is written to the log.
Hecho solo_las_nombradas(sqlite3* db, sqlite3_int64 version, const std::set<Heredada>& nombradas) {
  std::vector<Migracion> suyas, mas_nuevas;
  for (const Migracion& m : migraciones()) {
    const std::uint32_t desde = m.guardas_desde != 0 ? m.guardas_desde : m.version;
    (std::int64_t{desde} <= version ? suyas : mas_nuevas).push_back(m);
  }
  auto halladas = rotas(db, suyas);
  if (!halladas) return halladas.fallo();
  for (const Heredada& h : *halladas) {
    if (nombradas.contains(h)) continue;
    anotar_bitacora("copias",
                    "la copia trae una fila que las reglas no aceptan y que su "
                    "registro no nombra: " +
                        h.tabla + " " + h.fila + ": " + h.regla);
    return fallo("copia_invalida");
  }
  anotar_nombradas("la copia trae filas que sus libros ya tenían", *halladas);
  auto de_antes = rotas(db, mas_nuevas);
  if (!de_antes) return de_antes.fallo();
  anotar_nombradas("la copia, de la versión " + std::to_string(version) +
                       ", trae filas que reglas más nuevas no aceptan, como libros de su versión",
                   *de_antes);
  return hecho();
}

// A copy's key, worked out once from its password as the engine works it out for a new
// file (its default derivation over a fresh salt): the copy is written under it and read
// back under it, so the password's slow derivation runs once a backup. In the engine's
// raw-key form, key and salt, which writes that salt into the copy: a restore derives
// the same key from the password and the copy's own salt.
class ClaveDeCopia {
 public:
  ClaveDeCopia() = default;
  ClaveDeCopia(const ClaveDeCopia&) = delete;
  ClaveDeCopia& operator=(const ClaveDeCopia&) = delete;
  ClaveDeCopia(ClaveDeCopia&& otra) noexcept : texto_(std::move(otra.texto_)), bytes_(otra.bytes_) {
    OPENSSL_cleanse(otra.bytes_.data(), otra.bytes_.size());
  }
  ~ClaveDeCopia() {
    OPENSSL_cleanse(texto_.data(), texto_.size());
    OPENSSL_cleanse(bytes_.data(), bytes_.size());
  }
  std::string_view texto() const { return texto_; }
  // The same key as bytes: the encryption key, then the salt.
  std::span<const unsigned char, 48> bytes() const { return bytes_; }

  static Resultado<ClaveDeCopia> derivar(sqlite3* db, std::string_view contrasena) {
    // The engine answers both settings as texts.
    auto iteraciones = textos_consulta(db, "PRAGMA cipher_default_kdf_iter");
    auto algoritmo = textos_consulta(db, "PRAGMA cipher_default_kdf_algorithm");
    int veces = 0;
    if (iteraciones && iteraciones->size() == 1) {
      const std::string& t = (*iteraciones)[0];
      auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), veces);
      if (ec != std::errc() || fin != t.data() + t.size()) veces = 0;
    }
    const EVP_MD* resumen = nullptr;
    if (algoritmo && algoritmo->size() == 1) {
      const std::string& a = (*algoritmo)[0];
      resumen = a == "PBKDF2_HMAC_SHA512"   ? EVP_sha512()
                : a == "PBKDF2_HMAC_SHA256" ? EVP_sha256()
                : a == "PBKDF2_HMAC_SHA1"   ? EVP_sha1()
                                            : nullptr;
    }
    if (!resumen || veces < 1) return fallo("no se pudo crear la copia: la derivación de su clave");
    // An AES-256 key, and the engine's salt of the file's first 16 bytes.
    ClaveDeCopia c;
    auto& bytes = c.bytes_;
    if (RAND_bytes(bytes.data() + 32, 16) != 1)
      return fallo("no se pudo crear la copia: el generador del sistema falló");
    if (PKCS5_PBKDF2_HMAC(contrasena.data(), static_cast<int>(contrasena.size()), bytes.data() + 32,
                          16, veces, resumen, 32, bytes.data()) != 1) {
      return fallo("no se pudo crear la copia: la derivación de su clave");
    }
    // Written in place, so that no other copy of the key is left in freed memory.
    c.texto_.reserve(3 + 2 * bytes.size());
    c.texto_ = "x'";
    constexpr char kDigitos[] = "0123456789abcdef";
    for (unsigned char b : bytes) {
      c.texto_ += kDigitos[b >> 4];
      c.texto_ += kDigitos[b & 0xf];
    }
    c.texto_ += '\'';
    return c;
  }

 private:
  std::string texto_;
  std::array<unsigned char, 48> bytes_{};
};

// What one table holds, told apart from any other content by chance alone: its rows, and
// two sums over them of a hash of each row (its values with their kinds), which do not
// depend on the order the rows are read in, nor on how the rows are shared out in parts.
struct Huella {
  std::int64_t filas = 0;
  std::uint64_t suma = 0;
  std::uint64_t otra = 0;
  bool operator==(const Huella&) const = default;
  Huella& operator+=(const Huella& h) {
    filas += h.filas;
    suma += h.suma;
    otra += h.otra;
    return *this;
  }
};

using Huellas = std::map<std::string, Huella>;

constexpr std::uint64_t mezclar(std::uint64_t h, std::uint64_t v) {
  h ^= v;
  h *= 0xbf58476d1ce4e5b9ULL;
  return h ^ (h >> 31);
}

constexpr std::uint64_t acabar(std::uint64_t h, std::uint64_t k) {
  h ^= h >> 33;
  h *= k;
  h ^= h >> 29;
  h *= 0x94d049bb133111ebULL;
  return h ^ (h >> 32);
}

std::uint64_t hash_de_fila(sqlite3_stmt* s, int columnas) {
  std::uint64_t h = 0x9e3779b97f4a7c15ULL;
  for (int c = 0; c < columnas; ++c) {
    sqlite3_value* v = sqlite3_column_value(s, c);
    const int tipo = sqlite3_value_type(v);
    switch (tipo) {
      case SQLITE_INTEGER:
        h = mezclar(mezclar(h, 1), static_cast<std::uint64_t>(sqlite3_value_int64(v)));
        break;
      case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        h = mezclar(mezclar(h, 2), bits);
        break;
      }
      case SQLITE_TEXT:
      case SQLITE_BLOB: {
        const auto* p = static_cast<const unsigned char*>(
            tipo == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v))
                                : sqlite3_value_blob(v));
        const auto n = static_cast<std::size_t>(sqlite3_value_bytes(v));
        h = mezclar(h, static_cast<std::uint64_t>(tipo) | (std::uint64_t{n} << 8));
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
          std::uint64_t w = 0;
          std::memcpy(&w, p + i, 8);
          h = mezclar(h, w);
        }
        if (i < n) {
          std::uint64_t w = 0;
          std::memcpy(&w, p + i, n - i);
          h = mezclar(h, w);
        }
        break;
      }
      default:
        h = mezclar(h, 5);
    }
  }
  return h;
}

// One part of a table to read: the whole table, or its rows whose rowid lies in
// [desde, hasta].
struct Tramo {
  std::string tabla;
  bool entera = true;
  sqlite3_int64 desde = 0;
  sqlite3_int64 hasta = 0;
};

// Rowids a part of a large table spans: enough parts to share a large table among threads,
// each long enough that finding where it starts costs nothing beside reading it.
constexpr sqlite3_int64 kFilasPorTramo = 65536;

// The books' tables, those a restore takes, cut in parts: a table keyed by rowid in spans of
// kFilasPorTramo rowids, largest tables first; any other whole. Every table has at least one
// part, so an empty one is still told.
Resultado<std::vector<Tramo>> tramos(sqlite3* db) {
  auto s = preparar_una(db,
                        "SELECT name, wr FROM pragma_table_list WHERE schema = 'main' AND "
                        "type = 'table' AND name LIKE 'zelto_%' ORDER BY name");
  if (!s) return s.fallo();
  std::vector<std::pair<std::string, bool>> tablas;
  for (;;) {
    const int rc = sqlite3_step(s->get());
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return fallo(mensaje_motor(db));
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s->get(), 0));
    tablas.emplace_back(t ? t : "", sqlite3_column_int(s->get(), 1) == 0);
  }
  std::vector<std::pair<sqlite3_int64, Tramo>> partes;  // each with its span, to sort them
  for (const auto& [tabla, con_rowid] : tablas) {
    sqlite3_int64 menor = 0, mayor = -1;
    if (con_rowid) {
      // Each alone, so that the engine finds them at the ends of the table instead of reading
      // it through.
      const std::string t = "main." + identificador(tabla);
      auto l = preparar_una(
          db, "SELECT (SELECT min(rowid) FROM " + t + "), (SELECT max(rowid) FROM " + t + ")");
      if (!l) return l.fallo();
      if (sqlite3_step(l->get()) != SQLITE_ROW) return fallo(mensaje_motor(db));
      if (sqlite3_column_type(l->get(), 0) == SQLITE_INTEGER) {
        menor = sqlite3_column_int64(l->get(), 0);
        mayor = sqlite3_column_int64(l->get(), 1);
      }
    }
    // A span too wide to cut in parts without overflow is read whole.
    if (!con_rowid || mayor < menor || mayor - menor > (sqlite3_int64{1} << 40)) {
      partes.push_back({0, Tramo{tabla}});
      continue;
    }
    for (sqlite3_int64 desde = menor; desde <= mayor; desde += kFilasPorTramo) {
      const sqlite3_int64 hasta = std::min(mayor, desde + kFilasPorTramo - 1);
      partes.push_back({hasta - desde + 1, Tramo{tabla, false, desde, hasta}});
    }
  }
  std::stable_sort(partes.begin(), partes.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<Tramo> r;
  r.reserve(partes.size());
  for (auto& p : partes) r.push_back(std::move(p.second));
  return r;
}

// Reads one part and adds its rows to `h`.
Hecho sumar(sqlite3* db, const Tramo& t, Huella& h) {
  std::string sql = "SELECT * FROM main." + identificador(t.tabla);
  if (!t.entera) sql += " WHERE rowid BETWEEN ?1 AND ?2";
  auto s = preparar_una(db, sql);
  if (!s) return s.fallo();
  if (!t.entera) {
    sqlite3_bind_int64(s->get(), 1, t.desde);
    sqlite3_bind_int64(s->get(), 2, t.hasta);
  }
  const int columnas = sqlite3_column_count(s->get());
  for (;;) {
    const int rc = sqlite3_step(s->get());
    if (rc == SQLITE_DONE) return hecho();
    if (rc != SQLITE_ROW) return fallo(mensaje_motor(db));
    const std::uint64_t f = hash_de_fila(s->get(), columnas);
    ++h.filas;
    h.suma += acabar(f, 0xff51afd7ed558ccdULL);
    h.otra += acabar(f, 0xc4ceb9fe1a85ec53ULL);
  }
}

// The digest of every table held by the connection, as its reads see them.
Resultado<Huellas> huellas(sqlite3* db) {
  auto partes = tramos(db);
  if (!partes) return partes.fallo();
  Huellas r;
  for (const Tramo& t : *partes) {
    if (auto h = sumar(db, t, r[t.tabla]); !h) return h.fallo();
  }
  return r;
}

// The books' digest, read beside the export on a read connection of its own. No batch
// commits while the writing connection's lock is held, so these reads see what the export
// copies.
Resultado<Huellas> huellas_de_los_libros(Base& base) {
  auto db = base.lectoras.aparte();
  if (!db) return db.fallo();
  return huellas(db->get());
}

// Threads a backup's proof runs on for each of its two halves (pages, rows).
unsigned hilos_de_la_prueba() {
  return std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
}

// The digest of every table of the copy, read on `hilos` connections of its own, each
// taking the next part until none is left; `primera` is one of them, already open.
Resultado<Huellas> huellas_de_la_copia(const fs::path& archivo, std::string_view clave,
                                       ConexionPropia& primera, unsigned hilos) {
  auto partes = tramos(primera.get());
  if (!partes) return partes.fallo();
  std::atomic<std::size_t> siguiente{0};
  std::atomic<bool> fallida{false};
  const auto leer = [&](sqlite3* db) -> Resultado<Huellas> {
    Huellas r;
    for (std::size_t i; !fallida && (i = siguiente++) < partes->size();) {
      const Tramo& t = (*partes)[i];
      if (auto h = sumar(db, t, r[t.tabla]); !h) {
        fallida = true;
        return h.fallo();
      }
    }
    return r;
  };
  const unsigned n =
      static_cast<unsigned>(std::clamp<std::size_t>(partes->size(), 1, std::max(1u, hilos)));
  std::vector<std::future<Resultado<Huellas>>> otras;
  for (unsigned k = 1; k < n; ++k) {
    otras.push_back(std::async(std::launch::async, [&]() -> Resultado<Huellas> {
      ConexionPropia db;
      if (auto v = abrir_copia_aparte(archivo, clave, db); !v) {
        fallida = true;
        return v.fallo();
      }
      return leer(db.get());
    }));
  }
  auto r = leer(primera.get());
  for (auto& o : otras) {
    auto h = o.get();
    if (!h) {
      if (r) r = h.fallo();
      continue;
    }
    if (!r) continue;
    for (const auto& [tabla, parte] : *h) (*r)[tabla] += parte;
  }
  return r;
}

// What a backup proves of its finished copy before saying it saved: read back from its
// file under its key, every page of it authenticates, its schema is this program's at its
// version, and every table holds the rows the books hold (their digest, read beside the
// export, comes in `de_los_libros`). The books passed every guard and rule at the end of
// every batch that wrote them, but for the rows their record names, and the copy holds
// their rows and that record: a restore takes it. The rows named are written to the log.
// The pages, the schema and the rows are read on threads and connections of their own.
Hecho copia_fiel(std::future<Resultado<Huellas>>& de_los_libros, const fs::path& archivo,
                 const ClaveDeCopia& clave) {
  const unsigned hilos = hilos_de_la_prueba();
  ConexionPropia paginas, esquema, filas;
  auto version = abrir_copia_aparte(archivo, clave.texto(), paginas);
  if (!version) return version.fallo();
  auto integras = std::async(std::launch::async, [&] {
    return paginas_autenticadas(paginas.get(), archivo, clave.bytes(), hilos);
  });
  auto propio = std::async(std::launch::async, [&]() -> Hecho {
    if (auto v = abrir_copia_aparte(archivo, clave.texto(), esquema); !v) return v.fallo();
    return esquema_de_la_copia_es_propio(esquema.get(), "main", *version);
  });
  Resultado<Huellas> de_la_copia = fallo("");
  Resultado<std::set<Heredada>> nombradas = std::set<Heredada>{};
  if (auto v = abrir_copia_aparte(archivo, clave.texto(), filas); !v) {
    de_la_copia = v.fallo();
  } else {
    de_la_copia = huellas_de_la_copia(archivo, clave.texto(), filas, hilos);
    if (*version >= kVersionDeLasHeredadasConNombre) nombradas = nombradas_en(filas.get(), "main");
  }
  Hecho paginas_bien = integras.get();
  Hecho esquema_bien = propio.get();
  auto libros = de_los_libros.get();
  if (!paginas_bien) return fallo("sus páginas no se autentican: " + paginas_bien.error());
  if (!esquema_bien) return fallo("su esquema no es el de su versión");
  if (!de_la_copia) return fallo("no se pudieron leer sus filas: " + de_la_copia.error());
  if (!libros) return fallo("no se pudieron leer los libros: " + libros.error());
  if (!nombradas) return fallo("no se pudo leer su registro de filas heredadas");
  if (*de_la_copia == *libros) {
    // What a restore of it will take of the rules' breaks, and nothing else.
    anotar_nombradas("la copia lleva filas que sus libros ya tenían", *nombradas);
    return hecho();
  }
  for (const auto& [tabla, h] : *libros) {
    auto c = de_la_copia->find(tabla);
    if (c == de_la_copia->end()) return fallo("le falta la tabla " + tabla);
    if (c->second.filas != h.filas)
      return fallo(tabla + " tiene " + std::to_string(c->second.filas) + " filas y los libros " +
                   std::to_string(h.filas));
    if (c->second != h) return fallo(tabla + " no tiene las filas de los libros");
  }
  return fallo("tiene tablas que los libros no tienen");
}

// Replaces the books' tables with the attached copy's, in one transaction.
Hecho reemplazar(sqlite3* db) {
  auto tablas = textos_consulta(
      db, "SELECT name FROM copia.sqlite_master WHERE type='table' AND name LIKE 'zelto_%'");
  if (!tablas) return tablas.fallo();
  if (std::find(tablas->begin(), tablas->end(), "zelto_migraciones") == tablas->end()) {
    return fallo("copia_invalida");
  }
  if (auto r = ejecutar_tanda(db, "PRAGMA foreign_keys = OFF;"); !r) return r;
  if (auto r = ejecutar_tanda(db, "BEGIN DEFERRED"); !r) return r;
  Transaccion transaccion(db);
  // Read inside the transaction, so that what is checked is what is copied: the file may
  // have changed since it was checked alone.
  auto version =
      entero_consulta(db, "SELECT max(version) FROM copia.zelto_migraciones", "copia_invalida");
  if (auto v = revisar_version(version); !v) return v;
  if (auto e = esquema_de_la_copia_es_propio(db, "copia", *version); !e) return e;

  auto propias = textos_consulta(
      db, "SELECT name FROM main.sqlite_master WHERE type='table' AND name LIKE 'zelto_%'");
  if (!propias) return propias.fallo();
  for (const std::string& t : *propias) {
    if (auto r = ejecutar_tanda(db, "DROP TABLE IF EXISTS main." + identificador(t) + ";"); !r) {
      return r;
    }
  }

  for (const std::string& t : *tablas) {
    auto sql = definicion_de_tabla(db, t);
    if (!sql) return sql.fallo();
    if (auto r = correr_definicion(db, Definicion{Definicion::Tipo::tabla, t, t}, *sql); !r) {
      return r;
    }
    if (derivada(t)) continue;
    std::string copiar =
        "INSERT INTO main." + identificador(t) + " SELECT * FROM copia." + identificador(t) + ";";
    if (auto r = ejecutar_tanda(db, copiar); !r) return r;
  }

  // Made anew once every line is in, and before the copy's triggers are made, so that none
  // of them fires on these rows. Only the totals the copy's version has: an older copy gets
  // the others from the migrations after it. They are read from and written to the books'
  // own tables, never the attached copy's.
  const auto tiene = [&](std::string_view t) {
    return std::find(tablas->begin(), tablas->end(), t) != tablas->end();
  };
  if (auto r = rehacer_sumas(db, {tiene(kSumasDiarias), tiene(kSumasPorOrigen)}); !r) return r;

  std::vector<std::string> textos;
  auto anexas = definiciones_anexas(db, *tablas, textos);
  if (!anexas) return anexas.fallo();
  for (std::size_t i = 0; i < anexas->size(); ++i) {
    if (auto r = correr_definicion(db, (*anexas)[i], textos[i]); !r) return r;
  }

  auto nombradas = nombradas_en_la_copia(db, *version);
  if (!nombradas) return nombradas.fallo();
  // Up to this build's version in the same transaction, so that the rows are judged by every
  // rule of it, and a copy refused leaves the books as they were.
  if (auto m = migrar(db); !m) return m;
  // Rows were copied with enforcement off; books with broken references are no books.
  if (auto r = sin_referencias_rotas(db); !r) return r;
  if (auto r = solo_las_nombradas(db, *version, *nombradas); !r) return r;
  return ejecutar_tanda(db, "COMMIT");
}

}  // namespace

std::string nombre_copia_propuesto(std::string_view nombre) {
  std::string r(nombre);
  if (!r.ends_with(kExtension)) r += kExtension;
  return r;
}

fs::path ruta_de_copia(const fs::path& elegida) {
  if (elegida.filename().empty() || elegida.filename().has_extension()) return elegida;
  fs::path r = elegida;
  r += kExtension;
  return r;
}

Hecho guardar_copia(Base& base, const fs::path& destino, std::string_view contrasena,
                    PruebaDeCopia prueba) {
  if (utf8::puntos(contrasena) < 8) return fallo("copia_clave_corta");
  // The engine would read the passphrase only up to a NUL; the copy would open with less.
  if (contrasena.find('\0') != std::string_view::npos) {
    return fallo("la contraseña de la copia no puede tener el carácter nulo");
  }
  if (es_de_la_base(base.ruta, destino)) {
    return fallo("la copia no puede guardarse sobre los archivos de la base abierta");
  }
  auto parcial = ruta_parcial(destino);
  if (!parcial) return parcial.fallo();

  auto uso = base.conexion.tomar();
  // Under the lock no other backup of this program is writing beside its target.
  borrar_parciales(destino);
  borrar_con_companeros(*parcial);
  auto clave = ClaveDeCopia::derivar(uso.db(), contrasena);
  if (!clave) return clave.fallo();
  // Listed before its first byte: if this run dies, the next backup or start removes it.
  CopiaEnCurso en_curso(base.ruta.parent_path());
  if (auto r = en_curso.anotar(*parcial); !r) {
    return dicho_por_el_disco(uso.db(), fallo("no se pudo anotar la copia en curso: " + r.error()));
  }
  std::future<Resultado<Huellas>> de_los_libros;
  std::future<void> esquema_a_mano;
  if (prueba == PruebaDeCopia::completa) {
    de_los_libros = std::async(std::launch::async, [&base] { return huellas_de_los_libros(base); });
    // The schema the copy is held to, made while the export runs: the books are at this
    // build's version, and so is their copy.
    esquema_a_mano =
        std::async(std::launch::async, [] { (void)esquema_propio(version_conocida()); });
  }
  if (auto r = exportar(uso.db(), *parcial, clave->texto()); !r) {
    if (de_los_libros.valid()) de_los_libros.wait();
    borrar_con_companeros(*parcial);
    return dicho_por_el_disco(uso.db(), r.fallo());
  }
  // Read back whole before its name is given: a copy that is not what the books hold is
  // never said saved.
  if (prueba == PruebaDeCopia::completa) {
    if (auto r = copia_fiel(de_los_libros, *parcial, *clave); !r) {
      borrar_con_companeros(*parcial);
      anotar_bitacora("copias", "la copia no es lo que tienen los libros: " + r.error());
      return fallo("copia_no_restaurable");
    }
  }
  // "Copia guardada" is said only once the copy and its name are on disk: a person may
  // pull the stick out, or the laptop die, right after.
  if (auto instalada = instalar_archivo(*parcial, destino); !instalada) {
    borrar_con_companeros(*parcial);
    return dicho_por_el_disco(uso.db(), fallo("no se pudo guardar la copia: " + instalada.error()));
  }
  return hecho();
}

Hecho restaurar_copia(Base& base, const fs::path& origen, std::string_view contrasena) {
  // No copy this program writes has such a password, and the books are no copy of
  // themselves: attaching the live file beside itself would copy it onto itself.
  if (contrasena.find('\0') != std::string_view::npos) return fallo("copia_invalida");
  // Only a regular file is a copy; the engine would wait on a FIFO until someone writes.
  std::error_code ec;
  if (!fs::is_regular_file(origen, ec)) return fallo("copia_invalida");
  if (es_de_la_base(base.ruta, origen)) return fallo("copia_invalida");
  // A backup that never finished is no copy, whatever it holds so far.
  if (es_parcial(origen.filename().native())) return fallo("copia_invalida");
  if (auto r = revisar_copia_aparte(origen, contrasena); !r) return r;

  auto uso = base.conexion.tomar();
  sqlite3* db = uso.db();
  if (auto a = adjuntar(db, origen, contrasena); !a) {
    return dicho_por_el_disco(db, fallo("no se pudo leer la copia: " + a.error()));
  }
  // Checked again now that it is attached: the file may have changed since it was read
  // alone, and a damaged page must be found before anything reads it.
  Hecho r = paginas_integras(db, "copia");
  if (r) r = reemplazar(db);
  uso.reponer_guardia();
  (void)ejecutar_tanda(db, "PRAGMA foreign_keys = ON;");
  if (auto soltada = soltar_copia(db); !soltada && r) r = soltada;
  // The replacement is one transaction: one the disk refused was rolled back whole.
  if (!r) return dicho_por_el_disco(db, r.fallo());
  // The replaced tables came without the planner's statistics.
  revisar_estadisticas(db, true);
  return r;
}

}  // namespace zelto
