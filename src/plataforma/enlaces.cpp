// Opens links with xdg-open, started by argument vector and reaped in the background.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "src/comun/texto.h"
#include "src/plataforma/escritorio.h"

extern char** environ;

namespace zelto::plataforma {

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
  std::thread([hijo] {
    int estado = 0;
    while (waitpid(hijo, &estado, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return hecho();
}

}  // namespace zelto::plataforma
