// The built-in migration list and its runner.
#include "base/migraciones.h"

#include <string>
#include <vector>

#include "base/base.h"
#include "base/esquema/esquema.h"
#include "base/heredadas.h"
#include "base/reglas/ciclos.h"
#include "base/reglas/entre_registros.h"
#include "base/sentencia.h"
#include "sqlite3.h"
#include "src/bitacora/bitacora.h"
#include "src/comun/utf8.h"

namespace zelto {

namespace {

// The version whose guards hold every date of the books to a real day.
constexpr std::uint32_t kFechasEnTodas = 5;

const Migracion kLista[] = {
    {"inicial", esquema::kInicialIda, esquema::kInicialVuelta, 1},
    {"sumas_diarias", esquema::kSumasDiariasIda, esquema::kSumasDiariasVuelta, 2},
    {"fechas_reales", esquema::kFechasRealesIda, esquema::kFechasRealesVuelta, 3},
    {"sumas_por_origen", esquema::kSumasPorOrigenIda, esquema::kSumasPorOrigenVuelta, 4},
    {"fechas_todas", esquema::kFechasTodasIda, esquema::kFechasTodasVuelta, 5},
    {"guardas_completas", esquema::kGuardasCompletasIda, esquema::kGuardasCompletasVuelta, 6,
     esquema::kGuardasCompletasRevision},
    {"indices_de_orden", esquema::kIndicesDeOrdenIda, esquema::kIndicesDeOrdenVuelta, 7},
    {"indices_de_sumas", esquema::kIndicesDeSumasIda, esquema::kIndicesDeSumasVuelta, 8},
    {"ciclos_de_vida", esquema::kCiclosDeVidaIda, esquema::kCiclosDeVidaVuelta, 9,
     esquema::kCiclosDeVidaRevision, &ciclos::escribir_ciclos_de_vida},
    {"altas_y_valores", esquema::kAltasYValoresIda, esquema::kAltasYValoresVuelta, 10,
     esquema::kAltasYValoresRevision, &ciclos::escribir_altas_y_valores},
    {"reglas_entre_registros", esquema::kReglasEntreRegistrosIda,
     esquema::kReglasEntreRegistrosVuelta, reglas::kReglasEntreRegistros,
     esquema::kReglasEntreRegistrosRevision, &reglas::escribir},
    {"sumas_al_cierre",
     esquema::kSumasAlCierreIda,
     esquema::kSumasAlCierreVuelta,
     12,
     {},
     &ciclos::escribir_sumas_al_cierre},
    {"conciliacion_en_grupo", esquema::kConciliacionEnGrupoIda, esquema::kConciliacionEnGrupoVuelta,
     reglas::kConciliacionEnGrupo, esquema::kConciliacionEnGrupoRevision, &reglas::escribir},
    {"ataduras", esquema::kAtadurasIda, esquema::kAtadurasVuelta, reglas::kAtaduras,
     esquema::kAtadurasRevision, &reglas::escribir},
    {"heredadas_con_nombre", esquema::kHeredadasConNombreIda, esquema::kHeredadasConNombreVuelta,
     kVersionDeLasHeredadasConNombre, esquema::kHeredadasConNombreRevision, nullptr,
     kFechasEnTodas},
};

constexpr std::string_view kCrearRegistro =
    "CREATE TABLE IF NOT EXISTS zelto_migraciones ("
    "version INTEGER PRIMARY KEY, "
    "nombre TEXT NOT NULL, "
    "aplicada TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')))";

Hecho validar(std::span<const Migracion> lista) {
  std::uint32_t posicion = 1;
  for (const Migracion& m : lista) {
    if (m.version != posicion) {
      return fallo("la migración «" + std::string(m.nombre) + "» no tiene el número que le toca (" +
                   std::to_string(posicion) + ")");
    }
    if (utf8::en_blanco(m.ida) || utf8::en_blanco(m.vuelta)) {
      return fallo("la migración " + std::to_string(m.version) + " no tiene ida y vuelta");
    }
    ++posicion;
  }
  return hecho();
}

Hecho anotar_migracion(sqlite3* db, const Migracion& m) {
  auto s = preparar_una(db, "INSERT INTO zelto_migraciones (version, nombre) VALUES (?1, ?2)");
  if (!s) return s.fallo();
  sqlite3_bind_int64(s->get(), 1, m.version);
  sqlite3_bind_text(s->get(), 2, m.nombre.data(), static_cast<int>(m.nombre.size()),
                    SQLITE_TRANSIENT);
  if (sqlite3_step(s->get()) != SQLITE_DONE) return fallo(mensaje_motor(db));
  return hecho();
}

// The rows of older books that a migration's new rules refuse stay as they were; once the
// record names them, each migration writes there the rows its rules find, and the one that
// gives the record its names those of every rule until then.
Hecho nombrar(sqlite3* db, std::span<const Migracion> lista, std::size_t i, bool nuevos) {
  const Migracion& m = lista[i];
  if (nuevos || m.version < kVersionDeLasHeredadasConNombre) return hecho();
  if (m.version == kVersionDeLasHeredadasConNombre)
    return nombrar_heredadas(db, lista.first(i + 1));
  return nombrar_heredadas(db, lista.subspan(i, 1));
}

// One migration inside the transaction of the whole run: its tables, rows and record go
// together or not at all, and a failure leaves the migrations before it as they were.
Hecho aplicar(sqlite3* db, std::span<const Migracion> lista, std::size_t i, bool nuevos) {
  const Migracion& m = lista[i];
  if (auto r = ejecutar_tanda(db, "SAVEPOINT migracion"); !r) return r;
  Hecho hecha = ejecutar_tanda(db, m.ida);
  if (hecha) hecha = nombrar(db, lista, i, nuevos);
  if (!hecha) {
    hecha = fallo("la migración " + std::to_string(m.version) + " (" + std::string(m.nombre) +
                  ") falló: " + hecha.error());
  } else {
    hecha = anotar_migracion(db, m);
  }
  if (!hecha) (void)ejecutar_tanda(db, "ROLLBACK TO migracion");
  if (auto r = ejecutar_tanda(db, "RELEASE migracion"); !r && hecha) return r;
  return hecha;
}

// Older books keep every row a new guard would refuse; the person's log says which kinds
// there are and how many, so that nothing is changed behind anyone's back. Read right
// after the migration, in the run's transaction, and written once it is committed.
void revisar_filas(sqlite3* db, const Migracion& m, std::vector<std::string>& notas) {
  if (m.revision.empty()) return;
  const std::string cual =
      "la migración " + std::to_string(m.version) + " (" + std::string(m.nombre) + ")";
  auto s = preparar_una(db, m.revision);
  if (!s) {
    notas.push_back(cual + " no pudo revisar las filas anteriores: " + s.error());
    return;
  }
  for (;;) {
    int rc = sqlite3_step(s->get());
    if (rc == SQLITE_DONE) return;
    if (rc != SQLITE_ROW) {
      notas.push_back(cual + " no pudo revisar las filas anteriores: " + mensaje_motor(db));
      return;
    }
    const auto* que = reinterpret_cast<const char*>(sqlite3_column_text(s->get(), 0));
    notas.push_back(cual +
                    " deja como estaban filas que sus guardas no aceptarían: " + (que ? que : "") +
                    " (" + std::to_string(sqlite3_column_int64(s->get(), 1)) + ")");
  }
}

// Books with no migration yet, made from the one text of the newest schema and its rows,
// recorded as the migrations one by one would record them.
Hecho hacer_de_una_vez(sqlite3* db, std::span<const Migracion> lista) {
  if (auto r = ejecutar_tanda(db, esquema::kLibrosNuevos); !r)
    return fallo("los libros nuevos no se pudieron hacer: " + r.error());
  for (const Migracion& m : lista) {
    if (auto r = anotar_migracion(db, m); !r) return r;
  }
  return hecho();
}

// The run's own savepoint: outside a transaction it is one (committed when released); inside
// one (a restore's) it is part of it.
class Corrida {
 public:
  explicit Corrida(sqlite3* db) : db_(db) {}
  ~Corrida() {
    if (!abierta_) return;
    (void)ejecutar_tanda(db_, "ROLLBACK TO migraciones");
    (void)ejecutar_tanda(db_, "RELEASE migraciones");
  }
  Corrida(const Corrida&) = delete;
  Corrida& operator=(const Corrida&) = delete;
  Hecho abrir() {
    Hecho r = ejecutar_tanda(db_, "SAVEPOINT migraciones");
    abierta_ = static_cast<bool>(r);
    return r;
  }
  Hecho soltar() {
    Hecho r = ejecutar_tanda(db_, "RELEASE migraciones");
    if (r) abierta_ = false;
    return r;
  }

 private:
  sqlite3* db_;
  bool abierta_ = false;
};

}  // namespace

std::span<const Migracion> migraciones() { return kLista; }

std::int64_t version_conocida() { return kLista[std::size(kLista) - 1].version; }

Resultado<std::int64_t> version_actual(sqlite3* db) {
  if (auto r = ejecutar_tanda(db, kCrearRegistro); !r) return r.fallo();
  auto v = entero_consulta(db, "SELECT coalesce(max(version), 0) FROM zelto_migraciones",
                           "la versión del esquema no es un número entero");
  if (!v) return v.fallo();
  return std::int64_t{*v};
}

Hecho migrar(sqlite3* db, std::span<const Migracion> lista, LibrosNuevos como) {
  if (auto v = validar(lista); !v) return v;
  // Every pending migration in one transaction, each in a savepoint of its own: the books
  // reach the disk once, not once a migration (most of what making new books costs), and a
  // migration that fails still leaves those before it applied.
  Corrida corrida(db);
  if (auto r = corrida.abrir(); !r) return r;
  auto actual = version_actual(db);
  if (!actual) return actual.fallo();
  std::int64_t conocida = lista.empty() ? 0 : std::int64_t{lista.back().version};
  if (*actual > conocida) {
    return fallo("la base es de una versión más nueva de Velmar Zelto (esquema " +
                 std::to_string(*actual) + "); esta app conoce hasta el " +
                 std::to_string(conocida));
  }
  Hecho r = hecho();
  std::vector<std::string> notas;
  // Books this run makes held no row before it: nothing to look for, nor to name.
  const bool nuevos = *actual == 0;
  // The text is what this build's whole list makes, and nothing else: any other list, even
  // a part of this one, runs migration by migration.
  const bool propia = lista.data() == std::data(kLista) && lista.size() == std::size(kLista);
  if (nuevos && propia && como == LibrosNuevos::de_una_vez) {
    if (auto h = hacer_de_una_vez(db, lista); !h) return h;
    return corrida.soltar();
  }
  for (std::size_t i = 0; i < lista.size(); ++i) {
    if (std::int64_t{lista[i].version} <= *actual) continue;
    r = aplicar(db, lista, i, nuevos);
    if (!r) break;
    if (!nuevos) revisar_filas(db, lista[i], notas);
  }
  if (auto c = corrida.soltar(); !c) return c;
  for (const std::string& n : notas) anotar_bitacora("migraciones", n);
  return r;
}

Hecho migrar(sqlite3* db) { return migrar(db, migraciones()); }

Resultado<std::int64_t> version_esquema(Base& base) {
  auto uso = base.conexion.tomar();
  return version_actual(uso.db());
}

}  // namespace zelto
