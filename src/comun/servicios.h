// What the commands need of the operating system and the window toolkit, as small
// interfaces: the desktop program gives GTK and Secret Service versions, the test
// host gives stand-ins, and every command body stays testable without a display.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "src/comun/procesos.h"
#include "src/comun/resultado.h"

namespace zelto::plataforma {

// One named filter of a file dialog, e.g. {"Copias de Velmar Zelto", {"velmarzelto"}}.
struct FiltroArchivos {
  std::string nombre;
  std::vector<std::string> extensiones;  // without the dot
  // An open dialog also offers every file, under "Todos los archivos", as a second
  // filter: a file saved under another name is still found.
  bool y_todos = false;
};

inline constexpr char kFiltroTodos[] = "Todos los archivos";

// Native open and save dialogs. A cancelled dialog answers nothing (never an error).
// Called from worker threads; the implementation brings the dialog to the window's
// own thread and waits for the person.
class Dialogos {
 public:
  virtual ~Dialogos() = default;
  virtual std::optional<std::filesystem::path> elegir_archivo(const FiltroArchivos& filtro) = 0;
  virtual std::optional<std::filesystem::path> elegir_destino(
      const std::string& nombre_sugerido, const std::optional<FiltroArchivos>& filtro) = 0;
};

// The credential store: one secret per (service, user). An absent entry is no error.
class Llavero {
 public:
  virtual ~Llavero() = default;
  virtual Resultado<std::optional<std::string>> leer(const std::string& servicio,
                                                     const std::string& usuario) = 0;
  virtual Hecho escribir(const std::string& servicio, const std::string& usuario,
                         const std::string& secreto) = 0;
  virtual Hecho borrar(const std::string& servicio, const std::string& usuario) = 0;
};

// Hands a link to the system's link handler.
class Enlaces {
 public:
  virtual ~Enlaces() = default;
  virtual Hecho abrir(const std::string& url) = 0;
};

// The running program itself: ending it, starting it again, or handing the system back
// the memory its allocator holds free.
class Proceso {
 public:
  virtual ~Proceso() = default;
  virtual void terminar(int codigo) = 0;
  virtual void reiniciar() = 0;
  virtual void devolver_memoria_libre() = 0;
};

struct Servicios {
  Dialogos& dialogos;
  Llavero& llavero;
  Enlaces& enlaces;
  Proceso& proceso;
  Procesos& procesos;  // child processes (src/comun/procesos.h)
};

}  // namespace zelto::plataforma
