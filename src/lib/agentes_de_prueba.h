// Fake agent programs for the assistant's tests: small POSIX shell scripts named
// "claude" or "codex" that write down each run (arguments, environment, working
// folder, process number) and then do what the control file beside them says.
#pragma once

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "src/comun/procesos_de_prueba.h"
#include "src/plataforma/hijos.h"

namespace zelto::prueba {

namespace fs = std::filesystem;

inline std::string leer_todo(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Sets variables for the length of a test; each goes back to its former value.
class VariablesDePrueba {
 public:
  ~VariablesDePrueba() {
    for (const auto& [nombre, valor] : antes_)
      if (valor)
        ::setenv(nombre.c_str(), valor->c_str(), 1);
      else
        ::unsetenv(nombre.c_str());
  }
  VariablesDePrueba& poner(const std::string& nombre, std::optional<std::string> valor) {
    if (!antes_.count(nombre)) {
      const char* v = ::getenv(nombre.c_str());
      antes_[nombre] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    if (valor)
      ::setenv(nombre.c_str(), valor->c_str(), 1);
    else
      ::unsetenv(nombre.c_str());
    return *this;
  }

 private:
  std::map<std::string, std::optional<std::string>> antes_;
};

// What one run of a fake wrote down about itself.
struct CorridaFalsa {
  std::vector<std::string> argumentos;
  std::map<std::string, std::string> entorno;
  fs::path carpeta;
  pid_t pid = 0;
};

// A fake agent in `carpeta`. The control file is shell code run after the run is
// written down, with the arguments in "$@", the run's record prefix in "$r" and the
// fake's own folder in "$d".
class AgenteFalso {
 public:
  AgenteFalso(fs::path carpeta, std::string nombre)
      : carpeta_(std::move(carpeta)), nombre_(std::move(nombre)) {
    fs::create_directories(carpeta_);
    const fs::path programa = ruta();
    std::ofstream(programa) << R"sh(#!/bin/sh
d=$(cd "$(dirname "$0")" && pwd)
b=$(basename "$0")
n=$(cat "$d/.$b.cuenta" 2>/dev/null || echo 0); n=$((n+1)); echo $n > "$d/.$b.cuenta"
r="$d/.$b.$n"
echo $$ > "$r.pid"
: > "$r.args"; for a in "$@"; do printf '%s\000' "$a" >> "$r.args"; done
env -0 > "$r.env"
pwd > "$r.cwd"
. "$d/)sh" << nombre_ << R"sh(.control"
)sh";
    fs::permissions(programa, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    controlar("exit 0");
  }
  ~AgenteFalso() {
    // Whatever a test left running goes by the numbers it wrote down.
    for (const auto& e : fs::directory_iterator(carpeta_)) {
      const std::string nombre = e.path().filename();
      if (nombre.size() > 4 && nombre.ends_with(".pid")) matar_registrado(e.path());
    }
  }

  fs::path ruta() const { return carpeta_ / nombre_; }
  const fs::path& carpeta() const { return carpeta_; }
  void controlar(const std::string& codigo) const {
    std::ofstream(carpeta_ / (nombre_ + ".control")) << codigo << "\n";
  }
  int corridas() const {
    return std::atoi(leer_todo(carpeta_ / ("." + nombre_ + ".cuenta")).c_str());
  }
  // A file the control wrote with the run's prefix: "$r.<extension>".
  fs::path registro(int n, const std::string& extension) const {
    return carpeta_ / ("." + nombre_ + "." + std::to_string(n) + "." + extension);
  }

  CorridaFalsa corrida(int n) const {
    const std::string base = (carpeta_ / ("." + nombre_ + "." + std::to_string(n))).string();
    CorridaFalsa c;
    std::string argumentos = leer_todo(base + ".args");
    for (std::size_t i = 0, fin; (fin = argumentos.find('\0', i)) != std::string::npos; i = fin + 1)
      c.argumentos.push_back(argumentos.substr(i, fin - i));
    std::string entorno = leer_todo(base + ".env");
    for (std::size_t i = 0, fin; (fin = entorno.find('\0', i)) != std::string::npos; i = fin + 1) {
      const std::string par = entorno.substr(i, fin - i);
      const auto igual = par.find('=');
      c.entorno[par.substr(0, igual)] = par.substr(igual + 1);
    }
    std::string carpeta = leer_todo(base + ".cwd");
    if (!carpeta.empty()) carpeta.pop_back();
    c.carpeta = carpeta;
    c.pid = std::atoi(leer_todo(base + ".pid").c_str());
    return c;
  }

  // Waits until the fake has created `nombre` in its folder.
  bool esperar(const std::string& nombre,
               std::chrono::milliseconds maximo = std::chrono::seconds(20)) const {
    const auto fin = std::chrono::steady_clock::now() + maximo;
    while (!fs::exists(carpeta_ / nombre))
      if (std::chrono::steady_clock::now() > fin)
        return false;
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return true;
  }

 private:
  fs::path carpeta_;
  std::string nombre_;
};

// A process that is gone, or only a zombie nobody has collected yet.
inline bool proceso_vivo(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  const auto datos = plataforma::leer_datos_proceso(f);
  return datos && datos->estado != 'Z';
}

inline bool esperar_que_muera(pid_t pid) {
  for (int i = 0; i < 300 && proceso_vivo(pid); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return !proceso_vivo(pid);
}

}  // namespace zelto::prueba
