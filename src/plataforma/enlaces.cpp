// Opens links with xdg-open, started by argument vector and reaped in the background.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "src/comun/texto.h"
#include "src/plataforma/escritorio.h"

extern char** environ;

namespace zelto::plataforma {

namespace {

// xdg-open hands a link to the desktop's handler and returns; with no program for it
// (no mail program for a mail link) it ends at once with a failure status. A mail link
// waits this long for that answer; an opener still running then is taken as having
// opened it. Other links are not waited for: a browser always exists to be asked.
constexpr auto kEsperaCorreo = std::chrono::milliseconds(1500);

struct Fin {
  std::mutex mutex;
  std::condition_variable listo;
  bool terminado = false;
  int estado = 0;
};

}  // namespace

Hecho EnlacesXdg::abrir(const std::string& url) {
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  // The opener reads nothing and must not write into our standard output, which
  // may carry a protocol; its messages go to the standard error stream.
  posix_spawn_file_actions_addopen(&acciones, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&acciones, STDERR_FILENO, STDOUT_FILENO);

  std::string programa = "xdg-open";
  std::string enlace = url;
  char* argumentos[] = {programa.data(), enlace.data(), nullptr};
  pid_t hijo = 0;
  const int error = posix_spawnp(&hijo, programa.c_str(), &acciones, nullptr, argumentos, environ);
  posix_spawn_file_actions_destroy(&acciones);
  if (error != 0) return fallo(texto_error_sistema(error));

  // Nobody waits for the browser; a thread of its own collects the opener's exit so
  // it does not linger as a zombie.
  auto fin = std::make_shared<Fin>();
  std::thread([hijo, fin] {
    int estado = 0;
    pid_t r;
    while ((r = waitpid(hijo, &estado, 0)) < 0 && errno == EINTR) {
    }
    {
      std::lock_guard<std::mutex> cierre(fin->mutex);
      // A status nobody could collect counts as a success, as before.
      fin->estado = r == hijo ? estado : 0;
      fin->terminado = true;
    }
    fin->listo.notify_all();
  }).detach();
  if (url.rfind("mailto:", 0) != 0) return hecho();
  std::unique_lock<std::mutex> cierre(fin->mutex);
  if (!fin->listo.wait_for(cierre, kEsperaCorreo, [&] { return fin->terminado; })) return hecho();
  if (WIFEXITED(fin->estado) && WEXITSTATUS(fin->estado) == 0) return hecho();
  return fallo("sin_programa");
}

}  // namespace zelto::plataforma
