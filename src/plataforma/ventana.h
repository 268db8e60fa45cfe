// The program's one window with its web view, the bridge that carries the page's
// commands to a native handler, and the event loop that runs them (GTK 3 and
// WebKitGTK behind a plain C++ face).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/comun/resultado.h"

namespace zelto::plataforma {

// One embedded file as the page receives it: its content type (e.g. "text/html",
// "text/javascript") and its bytes.
struct Activo {
  std::string tipo;
  std::string bytes;
};

// Gives the file for an exact asset path ("/index.html", "/assets/x.js"; query and
// fragment already removed, nothing decoded), or nothing, which the page sees as 404.
// Called on the main thread.
using ProveedorActivos = std::function<std::optional<Activo>(std::string_view ruta)>;

// Settles one page call. `json` is JSON text: the reply value when `ok`, else the
// rejection value (the error text written as a JSON string). May be called from any
// thread; only the first call counts. Dropping it uncalled rejects the page's call.
using Responder = std::function<void(bool ok, std::string json)>;

// Receives each command the app's own page sends: its name as sent, its arguments as
// the JSON text the page wrote (or, when `bytes`, the raw bytes the page passed), and
// the Responder. Called on the main thread; it may answer at once or later from a
// worker.
using ManejadorComando =
    std::function<void(std::string nombre, std::string args, bool bytes, Responder)>;

struct OpcionesVentana {
  std::string etiqueta = "main";
  std::string titulo;
  int ancho = 1240;
  int alto = 820;
  int ancho_minimo = 900;
  int alto_minimo = 600;
  std::string icono_png;           // PNG bytes of the window icon; empty: none
  std::string politica_contenido;  // Content-Security-Policy sent with every asset
  std::string pagina = "/index.html";
  // The web view's own storage (local storage, caches); kept beside the data folder.
  std::filesystem::path carpeta_web;
  // Let WebKitWebDriver drive the window. Also turned on by "--automation" among the
  // program's arguments (the end-to-end harness asks the driver to pass it).
  bool automatizacion = false;
  // The remote origins the page calls ("https://host[:port]"). Only under automation,
  // and only for their hosts, may a test run route the web view through its stand-in
  // of those services (see ventana.cpp).
  std::vector<std::string> origenes_remotos;
  // For the driver's session; the window title when empty.
  std::string nombre_aplicacion;
  std::string version;
};

// The main window as the start-up code sees it. Lives until `ejecutar` returns.
class Ventana {
 public:
  virtual ~Ventana() = default;
  virtual const std::string& etiqueta() const = 0;
  // Main thread only (the start-up hook runs there).
  virtual void mostrar_y_enfocar() = 0;
  // Sends a native event to the page's `alEvento` listeners; `json` is the value's
  // JSON text. Any thread.
  virtual void emitir(std::string nombre, std::string json) = 0;
};

// Creates the window hidden and runs the event loop on the calling thread (which must
// be the process's main thread) until the window is closed or `terminar_programa`
// is called. `al_arrancar` runs once when the loop starts, before the page loads.
// Returns the exit code (0 when the window was closed), or the reason the window
// system could not be started.
Resultado<int> ejecutar(int argc, char** argv, const OpcionesVentana& opciones,
                        ProveedorActivos activos, ManejadorComando manejador,
                        std::function<void(Ventana&)> al_arrancar);

// Ends the running event loop, making `ejecutar` return `codigo`. Any thread. With no
// loop running the process exits with `codigo`.
void terminar_programa(int codigo);

}  // namespace zelto::plataforma
