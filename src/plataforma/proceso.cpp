// The running program: ending its event loop, or starting it again in place.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "src/comun/programa.h"
#include "src/comun/texto.h"
#include "src/plataforma/escritorio.h"
#include "src/plataforma/memoria.h"
#include "src/plataforma/ventana.h"

namespace zelto::plataforma {

namespace {

// The arguments the process was started with, as the kernel keeps them: each one
// ends with a NUL, so empty arguments survive.
std::vector<std::string> argumentos_de_inicio() {
  std::ifstream archivo("/proc/self/cmdline", std::ios::binary);
  const std::string todo((std::istreambuf_iterator<char>(archivo)),
                         std::istreambuf_iterator<char>());
  std::vector<std::string> argumentos;
  std::string actual;
  for (char c : todo) {
    if (c == '\0') {
      argumentos.push_back(std::move(actual));
      actual.clear();
    } else {
      actual.push_back(c);
    }
  }
  if (!actual.empty()) argumentos.push_back(std::move(actual));
  return argumentos;
}

}  // namespace

void ProcesoLinux::terminar(int codigo) { terminar_programa(codigo); }

void ProcesoLinux::devolver_memoria_libre() { plataforma::devolver_memoria_libre(); }

void ProcesoLinux::reiniciar() {
  // /proc/self/cmdline, not the argv main received: the toolkit removes its own
  // options from that one.
  std::vector<std::string> argumentos = argumentos_de_inicio();
  if (argumentos.empty()) {
    std::fprintf(stderr, "no se pudo reiniciar: faltan los argumentos del proceso\n");
    return;
  }
  std::vector<char*> argv;
  for (auto& a : argumentos) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  // The program file by its path, not /proc/self/exe itself: after an update has
  // replaced the file, that link still names the old, deleted one, and the restart
  // would bring the old version back.
  if (const auto ruta = programa_en_curso()) execv(ruta->c_str(), argv.data());
  execv("/proc/self/exe", argv.data());
  std::fprintf(stderr, "no se pudo reiniciar: %s\n", texto_error_sistema(errno).c_str());
}

}  // namespace zelto::plataforma
