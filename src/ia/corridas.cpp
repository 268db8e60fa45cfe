// The register of running agent runs and their folders.
#include "src/ia/corridas.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

#include "src/ia/carpeta_temporal.h"
#include "src/ia/ingreso.h"

namespace zelto::ia {

namespace fs = std::filesystem;

namespace {

struct Registro {
  std::mutex mutex;
  std::condition_variable cambio;
  std::set<std::shared_ptr<std::atomic<bool>>> banderas;
  std::set<fs::path> carpetas;
  bool cerrando = false;
};

Registro& registro() {
  // Never destroyed: a run may still end while the process itself ends.
  static auto* r = new Registro();
  return *r;
}

constexpr char kPrefijo[] = "velmar-zelto-ia-";

}  // namespace

CorridaEnCurso::CorridaEnCurso(BanderaCancelar bandera)
    : bandera_(bandera ? std::move(bandera) : std::make_shared<std::atomic<bool>>(false)) {
  Registro& r = registro();
  std::lock_guard<std::mutex> l(r.mutex);
  r.banderas.insert(bandera_);
  if (r.cerrando) bandera_->store(true);
}

CorridaEnCurso::~CorridaEnCurso() {
  Registro& r = registro();
  {
    std::lock_guard<std::mutex> l(r.mutex);
    r.banderas.erase(bandera_);
  }
  r.cambio.notify_all();
}

void anotar_carpeta(const fs::path& ruta) {
  Registro& r = registro();
  std::lock_guard<std::mutex> l(r.mutex);
  r.carpetas.insert(ruta);
}

void borrar_carpeta_anotada(const fs::path& ruta) {
  Registro& r = registro();
  {
    std::lock_guard<std::mutex> l(r.mutex);
    r.carpetas.erase(ruta);
  }
  r.cambio.notify_all();
}

void cerrar_corridas(std::chrono::milliseconds espera) {
  Registro& r = registro();
  {
    std::lock_guard<std::mutex> l(r.mutex);
    r.cerrando = true;
    for (const auto& b : r.banderas) b->store(true);
  }
  cancelar_ingreso();
  std::set<fs::path> quedan;
  {
    std::unique_lock<std::mutex> l(r.mutex);
    r.cambio.wait_for(l, espera, [&] { return r.banderas.empty() && r.carpetas.empty(); });
    quedan = r.carpetas;
  }
  // A run that did not end in time (its process stuck in the kernel): its folder goes
  // anyway, since the program will not be here to remove it.
  for (const auto& c : quedan) {
    std::error_code ignorado;
    fs::remove_all(c, ignorado);
  }
}

void reabrir_corridas_para_pruebas() {
  Registro& r = registro();
  std::lock_guard<std::mutex> l(r.mutex);
  r.cerrando = false;
}

void barrer_carpetas_viejas() {
  std::error_code error;
  fs::directory_iterator it(base_temporal(), error);
  if (error) return;
  const std::string propio = std::to_string(::getpid());
  for (const auto& entrada : it) {
    const std::string nombre = entrada.path().filename();
    if (nombre.rfind(kPrefijo, 0) != 0) continue;
    // "<pid>-<n>", digits only on both sides.
    const std::string resto = nombre.substr(sizeof kPrefijo - 1);
    const auto guion = resto.find('-');
    if (guion == std::string::npos || guion == 0 || guion + 1 == resto.size() ||
        resto.find_first_not_of("0123456789-") != std::string::npos ||
        resto.find('-', guion + 1) != std::string::npos)
      continue;
    const std::string pid = resto.substr(0, guion);
    if (pid == propio || pid.size() > 9) continue;
    // Still alive (or someone else's, which we may not even ask about): not ours to
    // take away.
    if (::kill(static_cast<pid_t>(std::stol(pid)), 0) == 0 || errno != ESRCH) continue;
    // Only a real folder of this user, never through a link.
    struct stat datos {};
    if (::lstat(entrada.path().c_str(), &datos) != 0 || !S_ISDIR(datos.st_mode) ||
        datos.st_uid != ::geteuid())
      continue;
    std::error_code ignorado;
    fs::remove_all(entrada.path(), ignorado);
  }
}

}  // namespace zelto::ia
