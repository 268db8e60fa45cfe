// For tests that start children: ending, by the number a test wrote down, a process
// the test left running, without ever hitting a process that got that number later
// (the machine is shared, and tests may run as root).
#pragma once

#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace zelto::prueba {

// Seconds since 1970 at which `pid` started, to about a hundredth; nothing when there
// is no such process.
inline std::optional<double> inicio_del_proceso(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string todo;
  // A read fails once the process is collected; getline reports it instead of throwing.
  if (!std::getline(f, todo, '\0')) return std::nullopt;
  // The command name sits in parentheses and may hold anything, parentheses included.
  const auto cierre = todo.rfind(')');
  if (cierre == std::string::npos) return std::nullopt;
  std::istringstream campos(todo.substr(cierre + 1));
  std::string campo;
  for (int n = 3; n <= 22; ++n)  // field 22: clock ticks after boot
    if (!(campos >> campo)) return std::nullopt;
  char* fin = nullptr;
  const unsigned long long ticks = std::strtoull(campo.c_str(), &fin, 10);
  if (fin == campo.c_str() || *fin != '\0') return std::nullopt;
  timespec real{}, arranque{};
  clock_gettime(CLOCK_REALTIME, &real);
  clock_gettime(CLOCK_BOOTTIME, &arranque);
  const double boot = static_cast<double>(real.tv_sec - arranque.tv_sec) +
                      static_cast<double>(real.tv_nsec - arranque.tv_nsec) / 1e9;
  return boot + static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Kills the process whose number `archivo` holds while it is still the one that was
// there when the number was written down: a process that started afterwards only
// inherited the number. (The margin covers the coarse clocks of both times.)
inline void matar_registrado(const std::filesystem::path& archivo) {
  std::ifstream f(archivo);
  long pid = 0;
  if (!(f >> pid) || pid <= 1) return;
  struct stat datos {};
  if (::stat(archivo.c_str(), &datos) != 0) return;
  const double escrito =
      static_cast<double>(datos.st_mtim.tv_sec) + static_cast<double>(datos.st_mtim.tv_nsec) / 1e9;
  const auto inicio = inicio_del_proceso(static_cast<pid_t>(pid));
  if (inicio && *inicio <= escrito + 0.05) ::kill(static_cast<pid_t>(pid), SIGKILL);
}

}  // namespace zelto::prueba
