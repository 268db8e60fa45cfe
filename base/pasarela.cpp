// Read queries and all-or-nothing batches.
#include "base/pasarela.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "base/base.h"
#include "base/guardadas.h"
#include "base/politica.h"
#include "base/reglas.h"
#include "base/sentencia.h"
#include "base/valores.h"
#include "src/bitacora/bitacora.h"
#include "src/comun/texto.h"

namespace zelto {

namespace {

// Binds by position; the list may hold at most the statement's own parameter count.
Hecho enlazar_parametros(sqlite3* db, sqlite3_stmt* s, const std::vector<Json>& params) {
  std::size_t cuenta = static_cast<std::size_t>(sqlite3_bind_parameter_count(s));
  std::size_t manejados = 0;
  for (const Json& p : params) {
    ++manejados;
    if (manejados > cuenta) break;
    if (enlazar(s, static_cast<int>(manejados), valor_sql(p)) != SQLITE_OK) {
      return fallo(mensaje_motor(db));
    }
  }
  if (manejados != cuenta) {
    return fallo("Wrong number of parameters passed to query. Got " + std::to_string(manejados) +
                 ", needed " + std::to_string(cuenta));
  }
  return hecho();
}

// The members of a row object: each distinct column name once, in ascending byte order,
// with the index of the rightmost column of that name.
using Miembros = std::vector<std::pair<std::string, int>>;

Miembros miembros(sqlite3_stmt* s) {
  int n = sqlite3_column_count(s);
  std::vector<std::pair<std::string, int>> m;
  m.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const char* nombre = sqlite3_column_name(s, i);
    m.emplace_back(utf8_reparado(nombre ? nombre : ""), i);
  }
  std::stable_sort(m.begin(), m.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::pair<std::string, int>> unicos;
  for (auto& par : m) {
    if (!unicos.empty() && unicos.back().first == par.first) {
      unicos.back().second = par.second;  // stable sort keeps left-to-right order
    } else {
      unicos.push_back(std::move(par));
    }
  }
  return unicos;
}

// Takes (from the kept ones, or prepares), checks and binds a read, then hands each row
// to `fila` with the statement and its members, until `fila` fails; the first engine
// failure while stepping is the answer. A statement that failed is not kept.
template <class Fila>
Hecho consultar(Lectora& lectora, std::string_view sql, const std::vector<Json>& params,
                Fila&& fila) {
  sqlite3* db = lectora.db();
  GuardiaInterfaz::Turno turno(lectora.guardia());
  auto tomada = lectora.guardadas().tomar(db, sql);
  if (!tomada) return lectora.motivo(tomada.error());
  Hecho r = [&]() -> Hecho {
    Prestada s(*tomada);
    if (!sqlite3_stmt_readonly(s.get())) return fallo("una lectura no puede escribir");
    auto nombres = miembros(s.get());
    if (auto b = enlazar_parametros(db, s.get(), params); !b) return b.fallo();
    for (;;) {
      int rc = sqlite3_step(s.get());
      if (rc == SQLITE_DONE) return hecho();
      if (rc != SQLITE_ROW) return lectora.motivo(mensaje_motor(db));
      if (auto f = fila(s.get(), nombres); !f) return f;
    }
  }();
  if (!r) lectora.guardadas().olvidar(sql);
  return r;
}

template <class Lectura>
auto consultar_en(Base& base, std::string_view sql, Lectoras::Reloj::time_point desde,
                  Lectura&& lectura) -> decltype(lectura(std::declval<Lectora&>())) {
  if (auto p = revisar_sentencia(sql); !p) return p.fallo();
  auto uso = base.lectoras.tomar(desde + limites_de_lectura().tiempo);
  if (!uso) return uso.fallo();
  // A read holds no transaction of its own; nothing may stay open after it.
  Transaccion ninguna((*uso)->db());
  return lectura(**uso);
}

// The statement's own transaction control is denied by the engine guard; should a
// statement end the batch's transaction anyway, its later statements would run outside it.
// A statement the disk refused answers the refusal's code, and `motor` keeps the engine's
// words for the log.
Resultado<ResultadoSentencia> correr(Conexion::Uso& uso, const SentenciaIn& sentencia,
                                     std::string& motor) {
  sqlite3* db = uso.db();
  auto turno = uso.turno_interfaz();
  auto tomada = uso.guardadas().tomar(db, sentencia.sql);
  if (!tomada) return tomada.fallo();
  auto r = [&]() -> Resultado<ResultadoSentencia> {
    Prestada s(*tomada);
    if (auto b = enlazar_parametros(db, s.get(), sentencia.params); !b) return b.fallo();
    int rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW) return fallo("Execute returned results - did you mean to call query?");
    if (rc == SQLITE_DONE) rc = sqlite3_reset(s.get());
    // Read here, while the code is still the statement's: what the disk refused is said
    // as such; the engine's words go to the log alone.
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
      motor = mensaje_motor(db);
      if (auto disco = falla_de_disco_en_uso(db)) return fallo(*disco);
      return fallo(motor);
    }
    if (sqlite3_get_autocommit(db)) return fallo("la sentencia terminó la transacción del lote");
    return ResultadoSentencia{static_cast<std::uint64_t>(sqlite3_changes64(db)),
                              static_cast<std::int64_t>(sqlite3_last_insert_rowid(db))};
  }();
  if (!r) uso.guardadas().olvidar(sentencia.sql);
  return r;
}

std::atomic<std::int64_t> limite_lote_ms{kLimiteDeLote.count()};
std::atomic<bool> con_reglas{true};

// Stops the batch's statements once the batch has run past its limit: the engine looks
// every so many steps of a statement's program, so a statement that would never end (an
// insert fed by an endless recursive query) fails at the next look and the whole batch is
// rolled back. It stands from the batch's start until its commit, which it never stops.
class PlazoDelLote {
 public:
  PlazoDelLote(sqlite3* db, std::chrono::milliseconds limite)
      : db_(db), fin_(Reloj::now() + limite) {
    sqlite3_progress_handler(db_, kPasosPorVistazo, &PlazoDelLote::vigilar, this);
  }
  ~PlazoDelLote() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
  PlazoDelLote(const PlazoDelLote&) = delete;
  PlazoDelLote& operator=(const PlazoDelLote&) = delete;
  bool vencido() const { return vencido_; }

 private:
  using Reloj = std::chrono::steady_clock;
  static constexpr int kPasosPorVistazo = 1000;
  static int vigilar(void* dato) {
    auto* yo = static_cast<PlazoDelLote*>(dato);
    if (Reloj::now() > yo->fin_) yo->vencido_ = true;
    return yo->vencido_ ? 1 : 0;
  }
  sqlite3* db_;
  Reloj::time_point fin_;
  bool vencido_ = false;
};

// The batch on the writer; a failure is the answer, `detalle` what the log adds to it.
// The keys `sql` names among `lista`, read on a read connection: the books as last
// committed, before the batch being checked.
Resultado<std::set<std::string>> leer_antes(Base& base, const std::string& sql,
                                            const std::string& lista) {
  auto uso = base.lectoras.tomar(Lectoras::Reloj::now() + limites_de_lectura().tiempo);
  if (!uso) return uso.fallo();
  sqlite3* db = (*uso)->db();
  Transaccion ninguna(db);
  auto s = preparar_una(db, sql);
  if (!s) return s.fallo();
  sqlite3_bind_text64(s->get(), 1, lista.data(), lista.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  std::set<std::string> r;
  for (;;) {
    const int rc = sqlite3_step(s->get());
    if (rc == SQLITE_DONE) return r;
    if (rc != SQLITE_ROW) return fallo(mensaje_motor(db));
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s->get(), 0));
    r.emplace(t ? t : "");
  }
}

Resultado<Json> lote_en(Base& base, Conexion::Uso& uso, const std::vector<SentenciaIn>& lote,
                        std::string& detalle) {
  sqlite3* db = uso.db();
  if (auto r = ejecutar_tanda(db, "BEGIN DEFERRED"); !r) {
    return fallo("no se pudo empezar: " + r.error());
  }
  Transaccion transaccion(db);
  Json resultados = Json::array();
  {
    PlazoDelLote plazo(db, std::chrono::milliseconds(limite_lote_ms.load()));
    // Every row the statements change, their triggers' and a REPLACE's deletes included.
    std::optional<reglas::Tocadas> tocadas;
    if (con_reglas.load())
      tocadas.emplace(db, uso.guardadas_de_reglas(), uso.disposicion_de_reglas());
    std::size_t n = 0;
    for (const SentenciaIn& s : lote) {
      ++n;
      std::string motor;
      auto r = correr(uso, s, motor);
      if (!r) {
        transaccion.deshacer();
        const std::string donde = "sentencia " + std::to_string(n);
        if (plazo.vencido()) {
          detalle = donde;
          return fallo("lote_demasiado_largo");
        }
        // A statement the disk refused rolled the whole batch back: nothing was kept.
        if (es_codigo_de_disco(r.error())) {
          detalle = donde + ": " + motor;
          return r.fallo();
        }
        return fallo(donde + ": " + r.error());
      }
      Json uno = Json::object();
      uno["filas"] = r->filas;
      uno["ultimoId"] = r->ultimo_id;
      resultados.push_back(std::move(uno));
    }
    // The rules between records hold at the batch's end, over the rows it touched: the
    // builders write a record and its pair in one batch, in whatever order.
    if (auto r = tocadas ? tocadas->revisar([&](const std::string& sql, const std::string& lista) {
          return leer_antes(base, sql, lista);
        })
                         : hecho();
        !r) {
      transaccion.deshacer();
      if (plazo.vencido()) {
        detalle = "reglas";
        return fallo("lote_demasiado_largo");
      }
      return r.fallo();
    }
  }
  if (auto c = ejecutar_tanda(db, "COMMIT"); !c) {
    // A commit whose write of the log's frames the disk refused (no room, a file system
    // turned read-only, a failed write) never wrote its last frame, which alone makes a
    // batch part of the books, and the engine has rolled it back: nothing of it was kept.
    const int extendido = sqlite3_extended_errcode(db);
    const bool sin_escribir = (extendido & 0xff) == SQLITE_FULL || extendido == SQLITE_IOERR_WRITE;
    std::optional<std::string> disco = falla_de_disco(db);
    const bool no_guardado = sin_escribir && disco && sqlite3_get_autocommit(db);
    // Otherwise not a rollback: a commit that failed while syncing the log, or after its
    // last frame, may have put the whole batch on disk, where the books find it at their
    // next open. The person must look before entering it again, or it may be there twice.
    transaccion.deshacer();
    detalle = c.error();
    return fallo(no_guardado ? *disco : std::string("guardado_incierto"));
  }
  return resultados;
}

std::atomic<std::int64_t> limite_tiempo_ms{LimitesLectura{}.tiempo.count()};
std::atomic<std::size_t> limite_bytes{LimitesLectura{}.bytes};

}  // namespace

LimitesLectura limites_de_lectura() {
  return LimitesLectura{std::chrono::milliseconds(limite_tiempo_ms.load()), limite_bytes.load()};
}

void poner_limites_de_lectura(const LimitesLectura& limites) {
  limite_tiempo_ms.store(limites.tiempo.count());
  limite_bytes.store(limites.bytes);
}

std::chrono::milliseconds limite_de_lote() {
  return std::chrono::milliseconds(limite_lote_ms.load());
}

void poner_limite_de_lote(std::chrono::milliseconds limite) {
  limite_lote_ms.store(limite.count());
}

bool reglas_en_los_lotes() { return con_reglas.load(); }

void poner_reglas_en_los_lotes(bool si) { con_reglas.store(si); }

Resultado<Json> ejecutar_consulta(Base& base, std::string_view sql, const std::vector<Json>& params,
                                  std::chrono::steady_clock::time_point desde) {
  return consultar_en(base, sql, desde, [&](Lectora& lectora) -> Resultado<Json> {
    Json filas = Json::array();
    auto& lista = filas.get_ref<Json::array_t&>();
    auto r = consultar(lectora, sql, params, [&](sqlite3_stmt* s, const Miembros& nombres) {
      Json fila = Json::object();
      // The names are distinct and already in order: append, no lookup per member.
      auto& miembros_fila = fila.get_ref<Json::object_t&>();
      miembros_fila.reserve(nombres.size());
      for (const auto& [nombre, columna] : nombres) {
        miembros_fila.emplace_back(nombre, valor_json(s, columna));
      }
      lista.push_back(std::move(fila));
      return hecho();
    });
    if (!r) return r.fallo();
    return filas;
  });
}

Resultado<std::string> ejecutar_consulta_texto(Base& base, std::string_view sql,
                                               const std::vector<Json>& params,
                                               std::chrono::steady_clock::time_point desde) {
  const std::size_t limite = limites_de_lectura().bytes;
  return consultar_en(base, sql, desde, [&](Lectora& lectora) -> Resultado<std::string> {
    std::string texto = "[";
    // What goes before each member's value, written once per query: the brace or comma,
    // the quoted name and its colon.
    std::vector<std::string> antes;
    auto r =
        consultar(lectora, sql, params, [&](sqlite3_stmt* s, const Miembros& nombres) -> Hecho {
          if (antes.empty()) {
            for (const auto& [nombre, columna] : nombres) {
              std::string a(antes.empty() ? "{" : ",");
              escribir_texto_json(a, nombre);
              a.push_back(':');
              antes.push_back(std::move(a));
            }
            // A reply of many rows grows by doubling; start it at a size that skips the first
            // few steps.
            texto.reserve(64 * 1024);
          }
          if (texto.size() > 1) texto.push_back(',');
          if (nombres.empty()) texto.push_back('{');
          for (std::size_t i = 0; i < nombres.size(); ++i) {
            texto.append(antes[i]);
            escribir_valor_json(texto, s, nombres[i].second);
          }
          texto.push_back('}');
          // Counted with the closing bracket still to come; the reply is given up here, long
          // before a text the page could not take (or memory could not hold) is built whole.
          if (texto.size() + 1 > limite) return fallo("respuesta_demasiado_grande");
          return hecho();
        });
    if (!r) return r.fallo();
    texto.push_back(']');
    return texto;
  });
}

Resultado<Json> ejecutar_lote(Base& base, const std::vector<SentenciaIn>& lote) {
  std::string detalle;
  Resultado<Json> r = [&]() -> Resultado<Json> {
    for (const SentenciaIn& s : lote) {
      if (auto p = revisar_sentencia(s.sql); !p) return p.fallo();
    }
    auto uso = base.conexion.tomar();
    auto hecho_el_lote = lote_en(base, uso, lote, detalle);
    if (hecho_el_lote && uso.lote_hecho()) revisar_estadisticas(uso.db(), true);
    return hecho_el_lote;
  }();
  if (!r) anotar_bitacora("escritura", detalle.empty() ? r.error() : r.error() + ": " + detalle);
  return r;
}

}  // namespace zelto
