// The test host build/zelto-pasarela driven as the interface's tests drive it: one
// command line at a time, replies gathered by id from their own thread, a long reply's
// pieces joined as they come.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "src/comun/json.h"
#include "src/comun/procesos.h"
#include "src/plataforma/hijos.h"

namespace zelto::prueba {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A folder of the test's own for a test host: its data folder "datos", and the home and
// temporary folder it is given, removed with the whole folder when the test ends.
struct CarpetaDeAnfitrion {
  explicit CarpetaDeAnfitrion(const std::string& nombre) {
    std::string plantilla = (fs::temp_directory_path() / (nombre + ".XXXXXX")).string();
    if (mkdtemp(plantilla.data()) == nullptr) throw std::runtime_error("mkdtemp: " + plantilla);
    raiz = plantilla;
    for (const char* c : {"datos", "casa", "tmp"}) fs::create_directories(raiz / c);
  }
  ~CarpetaDeAnfitrion() {
    std::error_code e;
    fs::remove_all(raiz, e);
  }
  CarpetaDeAnfitrion(const CarpetaDeAnfitrion&) = delete;
  CarpetaDeAnfitrion& operator=(const CarpetaDeAnfitrion&) = delete;
  Entorno entorno() const {
    return Entorno{{"HOME", (raiz / "casa").string()},
                   {"PATH", "/usr/bin:/bin"},
                   {"TMPDIR", (raiz / "tmp").string()}};
  }
  fs::path raiz;
};

// One test host on its own data folder, with the environment the test gives it.
class Anfitrion {
 public:
  Anfitrion(const fs::path& datos, Entorno entorno, std::vector<std::string> opciones) {
    std::vector<std::string> argumentos{"--carpeta", datos.string()};
    argumentos.insert(argumentos.end(), opciones.begin(), opciones.end());
    auto hijo =
        procesos_.lanzar(OrdenProceso{ZELTO_PASARELA, argumentos, std::move(entorno), {}}, true);
    if (!hijo) throw std::runtime_error(hijo.error());
    hijo_ = std::move(*hijo);
    lector_ = std::thread([this, salida = hijo_->tomar_salida()] { leer(*salida); });
  }
  ~Anfitrion() {
    hijo_->matar_arbol();
    lector_.join();
  }

  // Sends one command and waits for its line: {"ok": …} or {"error": …}.
  Json llamar(const std::string& comando, Json args = Json::object(),
              std::chrono::seconds espera = 30s) {
    const int id = ++siguiente_;
    Json linea{{"id", id}, {"cmd", comando}, {"args", std::move(args)}};
    EXPECT_TRUE(hijo_->escribir(linea.dump() + "\n"));
    std::unique_lock<std::mutex> l(mutex_);
    if (!llegada_.wait_for(l, espera, [&] { return respuestas_.count(id) > 0; }))
      return Json{{"error", "(sin respuesta)"}};
    Json r = respuestas_[id];
    r.erase("id");
    return r;
  }
  // The host's process among this test's descendants, 0 when it is not found.
  pid_t proceso() const {
    std::error_code ignorado;
    const fs::path programa = fs::canonical(ZELTO_PASARELA, ignorado);
    for (pid_t p : plataforma::descendientes(::getpid()))
      if (fs::read_symlink("/proc/" + std::to_string(p) + "/exe", ignorado) == programa) return p;
    return 0;
  }
  // The end of the host's input: it closes as the program does when its window closes.
  void cerrar() { hijo_->cerrar_entrada(); }
  // Whether the host has ended, waiting up to `espera`.
  bool termino(std::chrono::milliseconds espera) {
    const auto fin = std::chrono::steady_clock::now() + espera;
    while (hijo_->consultar().estado == Hijo::Estado::corriendo)
      if (std::chrono::steady_clock::now() > fin)
        return false;
      else
        std::this_thread::sleep_for(10ms);
    return true;
  }
  // Sends a command without waiting; its id.
  int enviar(const std::string& comando, Json args) {
    const int id = ++siguiente_;
    EXPECT_TRUE(hijo_->escribir(
        Json{{"id", id}, {"cmd", comando}, {"args", std::move(args)}}.dump() + "\n"));
    return id;
  }
  // Queues the answer of the next native file dialog and waits for the host to take it.
  Json dialogo(const std::string& ruta) {
    const int id = ++siguiente_;
    EXPECT_TRUE(hijo_->escribir(Json{{"id", id}, {"dialogo", ruta}}.dump() + "\n"));
    return esperar(id);
  }
  // The id of every line the host wrote so far, in order, each piece of a long reply
  // included.
  std::vector<int> lineas() {
    std::lock_guard<std::mutex> l(mutex_);
    return lineas_;
  }
  // The kind of each piece of the reply of `id` ("bytes", "latin1" or "utf8"), in order.
  std::vector<std::string> piezas_de(int id) {
    std::lock_guard<std::mutex> l(mutex_);
    return piezas_[id];
  }
  // How many bytes from 0x80 up the pieces of long replies held so far.
  std::size_t bytes_no_ascii_en_piezas() {
    std::lock_guard<std::mutex> l(mutex_);
    return no_ascii_;
  }
  // Whether the whole reply of `id` has come.
  bool llego(int id) {
    std::lock_guard<std::mutex> l(mutex_);
    return respuestas_.count(id) > 0;
  }
  Json esperar(int id, std::chrono::seconds espera = 30s) {
    std::unique_lock<std::mutex> l(mutex_);
    if (!llegada_.wait_for(l, espera, [&] { return respuestas_.count(id) > 0; }))
      return Json{{"error", "(sin respuesta)"}};
    Json r = respuestas_[id];
    r.erase("id");
    return r;
  }

 private:
  void leer(LectorTubo& salida) {
    std::string pendiente;
    // A long reply so far, by id: its JSON text, or the text itself when it came as it is.
    struct Larga {
      std::string bytes;
      bool texto = false;
    };
    std::map<int, Larga> en_trozos;
    // The piece whose bytes are coming: its reply, how many bytes it still has, and whether
    // each of them is a character of its own (below U+0100).
    int de = 0;
    std::size_t quedan = 0;
    bool latin1 = false;
    char bloque[8192];
    for (std::ptrdiff_t n; (n = salida.leer(bloque, sizeof bloque)) > 0;) {
      pendiente.append(bloque, static_cast<std::size_t>(n));
      for (;;) {
        if (quedan > 0) {
          const std::size_t tomados = std::min(quedan, pendiente.size());
          {
            std::lock_guard<std::mutex> l(mutex_);
            no_ascii_ += std::count_if(pendiente.begin(), pendiente.begin() + tomados, [](char c) {
              return static_cast<unsigned char>(c) >= 0x80;
            });
          }
          std::string& a = en_trozos[de].bytes;
          if (!latin1) {
            a.append(pendiente, 0, tomados);
          } else {
            for (std::size_t i = 0; i < tomados; ++i) {
              const auto c = static_cast<unsigned char>(pendiente[i]);
              if (c < 0x80) {
                a.push_back(static_cast<char>(c));
              } else {
                a.push_back(static_cast<char>(0xC0 | (c >> 6)));
                a.push_back(static_cast<char>(0x80 | (c & 0x3F)));
              }
            }
          }
          pendiente.erase(0, tomados);
          quedan -= tomados;
          if (quedan > 0) break;
          continue;
        }
        const std::size_t fin = pendiente.find('\n');
        if (fin == std::string::npos) break;
        Json r = Json::parse(pendiente.substr(0, fin), nullptr, false);
        pendiente.erase(0, fin + 1);
        if (!r.is_object() || !r.contains("id") || !r["id"].is_number()) continue;
        const int id = r["id"].get<int>();
        {
          std::lock_guard<std::mutex> l(mutex_);
          lineas_.push_back(id);
        }
        if (r.contains("bytes") || r.contains("latin1") || r.contains("utf8")) {
          de = id;
          latin1 = r.contains("latin1");
          {
            std::lock_guard<std::mutex> l(mutex_);
            piezas_[id].push_back(r.contains("bytes") ? "bytes" : latin1 ? "latin1" : "utf8");
          }
          en_trozos[id].texto = !r.contains("bytes");
          quedan = r[r.contains("bytes") ? "bytes" : latin1 ? "latin1" : "utf8"].get<std::size_t>();
          continue;
        }
        if (r.contains("fin")) {
          const Larga& l = en_trozos[id];
          Json unido = l.texto ? Json(l.bytes) : Json::parse(l.bytes, nullptr, false);
          en_trozos.erase(id);
          r = Json{{"id", id}, {r["fin"] == "ok" ? "ok" : "error", std::move(unido)}};
        }
        std::lock_guard<std::mutex> l(mutex_);
        respuestas_[id] = r;
        llegada_.notify_all();
      }
    }
  }

  plataforma::ProcesosLinux procesos_;
  std::unique_ptr<Hijo> hijo_;
  std::thread lector_;
  std::atomic<int> siguiente_{0};
  std::mutex mutex_;
  std::condition_variable llegada_;
  std::map<int, Json> respuestas_;
  std::vector<int> lineas_;
  std::size_t no_ascii_ = 0;
  std::map<int, std::vector<std::string>> piezas_;
};

}  // namespace zelto::prueba
