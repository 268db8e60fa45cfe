// The read connections of the interface's reads.
#include "base/lectoras.h"

#include <algorithm>
#include <utility>

#include "base/base.h"
#include "base/sentencia.h"
#include "sqlite3.h"
#include "src/bitacora/bitacora.h"

namespace zelto {

namespace {

// How many steps of a statement's program go between two looks of the watch: often
// enough to stop within a moment, rare enough to cost nothing a read would notice.
constexpr int kPasosPorVistazo = 1000;

}  // namespace

Lectora::Lectora(sqlite3* db, const std::atomic<bool>& cerrando)
    : db_(db), guardia_(db), cerrando_(cerrando) {
  sqlite3_progress_handler(db, kPasosPorVistazo, &Lectora::vigilar, this);
}

Lectora::~Lectora() { sqlite3_progress_handler(db_.get(), 0, nullptr, nullptr); }

int Lectora::vigilar(void* dato) {
  auto* yo = static_cast<Lectora*>(dato);
  if (yo->cerrando_.load(std::memory_order_relaxed)) {
    yo->corte_ = Corte::cierre;
    return 1;
  }
  if (Reloj::now() > yo->fin_) {
    yo->corte_ = Corte::plazo;
    return 1;
  }
  return 0;
}

Fallo Lectora::motivo(std::string mensaje) {
  switch (corte_) {
    case Corte::plazo:
      return fallo("lectura_demasiado_larga");
    case Corte::cierre:
      return fallo("base_no_abierta");
    case Corte::ninguno:
      break;
  }
  if (auto disco = falla_de_disco_en_uso(db())) {
    anotar_bitacora("lectura", *disco + ": " + mensaje);
    // The engine's cipher refuses every page after one the disk gave back wrong: the
    // connection goes, and the next read opens another.
    descartar();
    return fallo(*disco);
  }
  return fallo(std::move(mensaje));
}

Lectoras::Lectoras(std::filesystem::path ruta, std::string clave)
    : ruta_(std::move(ruta)), clave_(std::move(clave)) {}

Lectoras::~Lectoras() {
  libres_.clear();
  apartes_.clear();
  // The key should not linger in freed memory longer than needed.
  std::fill(clave_.begin(), clave_.end(), '\0');
}

Lectoras::Uso::~Uso() {
  if (lectora_) lectoras_.devolver(std::move(lectora_));
}

Resultado<std::unique_ptr<Lectora>> Lectoras::abrir() {
  // Each connection is used by one read at a time, handed over under the pool's lock.
  auto abierta = abrir_conexion(ruta_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, clave_);
  if (!abierta) return abierta.fallo();
  ConexionPropia db = std::move(*abierta);
  // The writer's settings, so a statement means the same on either connection. Each of
  // the four holds its own decrypted pages: at the writer's 16 MiB each, the books of a
  // busy decade kept 70 MiB more in memory than small ones after a round of the sections.
  // What the screens read on every visit comes from indexes that hold it whole, so 4 MiB
  // keeps those pages. A whole list read in the order its rows were written passes each
  // page about once whatever the cache; one whose order differs much from it (a decade
  // of expenses entered out of date order) reads some pages again, a few tenths of a
  // second more for 40,000 rows.
  if (auto r = ejecutar_tanda(db.get(),
                              "PRAGMA foreign_keys = ON; PRAGMA busy_timeout = 5000; "
                              "PRAGMA cache_size = -4096; PRAGMA recursive_triggers = ON;");
      !r) {
    return fallo("no se pudo preparar la base: " + r.error());
  }
  return std::make_unique<Lectora>(db.release(), cerrando_);
}

Resultado<ConexionPropia> Lectoras::aparte() {
  if (cerrando_.load()) return fallo("base_no_abierta");
  return abrir_conexion(ruta_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, clave_);
}

Resultado<Lectoras::Uso> Lectoras::tomar(Reloj::time_point fin) {
  std::unique_ptr<Lectora> lectora;
  {
    std::unique_lock<std::mutex> l(mutex_);
    const bool libre = devuelta_.wait_until(
        l, fin, [&] { return cerrando_.load() || !libres_.empty() || abiertas_ < kMaximo; });
    if (cerrando_.load()) return fallo("base_no_abierta");
    if (!libre) return fallo("lectura_demasiado_larga");
    if (!libres_.empty()) {
      lectora = std::move(libres_.back());
      libres_.pop_back();
    } else {
      ++abiertas_;
    }
  }
  if (!lectora) {
    // Opened outside the lock: the key check reads the file, and other reads go on.
    auto abierta = abrir();
    if (!abierta) {
      {
        std::lock_guard<std::mutex> l(mutex_);
        --abiertas_;
      }
      devuelta_.notify_one();
      return abierta.fallo();
    }
    lectora = std::move(*abierta);
  }
  lectora->corte_ = Lectora::Corte::ninguno;
  lectora->fin_ = fin;
  return Uso(*this, std::move(lectora));
}

Resultado<std::unique_ptr<Lectora>> Lectoras::abrir_aparte(Reloj::time_point fin) {
  std::unique_ptr<Lectora> lectora;
  {
    std::lock_guard<std::mutex> l(mutex_);
    if (cerrando_.load()) return fallo("base_no_abierta");
    if (!apartes_.empty()) {
      lectora = std::move(apartes_.back());
      apartes_.pop_back();
    }
  }
  if (!lectora) {
    auto abierta = abrir();
    if (!abierta) return abierta.fallo();
    lectora = std::move(*abierta);
  }
  lectora->corte_ = Lectora::Corte::ninguno;
  lectora->fin_ = fin;
  return lectora;
}

void Lectoras::devolver_aparte(std::unique_ptr<Lectora> lectora) {
  lectora->fin_ = Lectora::Reloj::time_point::max();
  if (!lectora->descartada_) {
    // Its pages go now, outside the lock: what another read of the books needs is read
    // again, from the system's cache, at the price of decrypting it.
    sqlite3_db_release_memory(lectora->db());
    std::lock_guard<std::mutex> l(mutex_);
    if (apartes_.size() < kApartes) apartes_.push_back(std::move(lectora));
  }
  lectora.reset();
}

void Lectoras::devolver(std::unique_ptr<Lectora> lectora) {
  lectora->fin_ = Lectora::Reloj::time_point::max();
  {
    std::lock_guard<std::mutex> l(mutex_);
    if (lectora->descartada_)
      --abiertas_;
    else
      libres_.push_back(std::move(lectora));
  }
  // Closed here, outside the pool's lock; a read waiting for a connection may open one.
  lectora.reset();
  devuelta_.notify_one();
}

void Lectoras::cerrar() {
  {
    std::lock_guard<std::mutex> l(mutex_);
    cerrando_.store(true);
  }
  devuelta_.notify_all();
}

void Lectoras::reabrir() {
  std::lock_guard<std::mutex> l(mutex_);
  cerrando_.store(false);
}

unsigned Lectoras::ocupadas() {
  std::lock_guard<std::mutex> l(mutex_);
  return abiertas_ - static_cast<unsigned>(libres_.size());
}

void Lectoras::cada_libre(const std::function<void(sqlite3*)>& f) {
  std::lock_guard<std::mutex> l(mutex_);
  for (const auto& lectora : libres_) f(lectora->db());
}

}  // namespace zelto
