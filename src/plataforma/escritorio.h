// The Linux desktop's versions of the services the commands use: GTK file dialogs,
// the Secret Service keyring, xdg-open for links, and the running process itself.
#pragma once

#include <string>

#include "src/comun/servicios.h"
#include "src/plataforma/hijos.h"

namespace zelto::plataforma {

// GtkFileChooserNative dialogs without title or parent. Call from a worker thread: the
// dialog runs on the main thread while the caller waits for the person (called on the
// main thread itself, it runs there in a nested loop). Needs the window's event loop
// (`ejecutar`) running.
class DialogosGtk final : public Dialogos {
 public:
  std::optional<std::filesystem::path> elegir_archivo(const FiltroArchivos& filtro) override;
  std::optional<std::filesystem::path> elegir_destino(
      const std::string& nombre_sugerido, const std::optional<FiltroArchivos>& filtro) override;
};

// Secrets in the Secret Service (gnome-keyring, KWallet), one item per (service,
// user) with those two attributes, stored as text. An absent item is no error; a
// keyring that cannot be reached or stays locked is an error, never "absent", so a
// caller never mistakes it for a first start. Any thread; each call blocks until the
// keyring answers (an unlock prompt included).
class LlaveroSecretService final : public Llavero {
 public:
  explicit LlaveroSecretService(std::string etiqueta = "Velmar Zelto")
      : etiqueta_(std::move(etiqueta)) {}
  Resultado<std::optional<std::string>> leer(const std::string& servicio,
                                             const std::string& usuario) override;
  Hecho escribir(const std::string& servicio, const std::string& usuario,
                 const std::string& secreto) override;
  Hecho borrar(const std::string& servicio, const std::string& usuario) override;

 private:
  std::string etiqueta_;
};

// Hands the link to `xdg-open`, started directly with the link as its one argument
// (never through a shell) and reaped in the background. Fails when the opener cannot
// be started, with the system's message and error number, and for a mail link when the
// opener ends at once with a failure ("sin_programa": no program took the mail). Any
// thread.
class EnlacesXdg final : public Enlaces {
 public:
  Hecho abrir(const std::string& url) override;
};

// The running program. `terminar` ends the window's event loop with the code (with no
// loop running, the process exits with it). `reiniciar` replaces the process with a
// fresh start of the same program file, arguments and environment; it returns only
// when that cannot be done (the reason goes to the standard error stream).
// `devolver_memoria_libre` is memoria.h's. Any thread.
class ProcesoLinux final : public Proceso {
 public:
  void terminar(int codigo) override;
  void reiniciar() override;
  void devolver_memoria_libre() override;
};

// All of them together, for the program's start-up.
struct ServiciosEscritorio {
  DialogosGtk dialogos;
  LlaveroSecretService llavero;
  EnlacesXdg enlaces;
  ProcesoLinux proceso;
  Servicios servicios() {
    return Servicios{dialogos, llavero, enlaces, proceso, procesos_del_sistema()};
  }
};

}  // namespace zelto::plataforma
