// The test host: the program's dispatcher without a window, one JSON object per line
// on standard input and output, for the interface's tests and end-to-end checks.
//
//   in:  {"id":N,"cmd":"zelto_…","args":{…}}   out: {"id":N,"ok":<reply>} |
//   {"id":N,"error":"<text>"} in:  {"id":N,"dialogo":"<path>"|null}      out: {"id":N,"ok":null}
//
// A "dialogo" line queues the answer of the next native file dialog (null: the person
// cancelled). Replies of task commands may come out of order. Diagnostics go to stderr.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "config/configuracion.h"
#include "src/bitacora/bitacora.h"
#include "src/comun/llavero_memoria.h"
#include "src/ia/corridas.h"
#include "src/lib/arranque.h"
#include "src/lib/despacho.h"
#include "src/plataforma/escritorio.h"
#include "src/plataforma/hijos.h"

namespace zelto {
namespace {

std::mutex salida_mutex;

// The lines of standard input, read in blocks straight from the descriptor: a request
// may be large (a batch of a few hundred statements), and a character at a time through
// the synchronised stream cost a good part of the host's own time. A read answers as soon
// as anything is there, so a single request waiting for its reply is never held back.
class LineasDeEntrada {
 public:
  explicit LineasDeEntrada(int fd) : fd_(fd) {}

  // The next line without its newline; false at the end of input. A last line without a
  // newline still counts.
  bool siguiente(std::string& linea) {
    for (;;) {
      std::size_t fin = bufer_.find('\n', inicio_);
      if (fin != std::string::npos) {
        linea.assign(bufer_, inicio_, fin - inicio_);
        inicio_ = fin + 1;
        return true;
      }
      if (cerrada_) {
        if (inicio_ >= bufer_.size()) return false;
        linea.assign(bufer_, inicio_);
        inicio_ = bufer_.size();
        return true;
      }
      bufer_.erase(0, inicio_);
      inicio_ = 0;
      const std::size_t antes = bufer_.size();
      bufer_.resize(antes + kBloque);
      ssize_t n;
      do {
        n = ::read(fd_, bufer_.data() + antes, kBloque);
      } while (n < 0 && errno == EINTR);
      bufer_.resize(antes + static_cast<std::size_t>(n > 0 ? n : 0));
      if (n <= 0) cerrada_ = true;
    }
  }

 private:
  static constexpr std::size_t kBloque = 64 * 1024;
  int fd_;
  std::string bufer_;
  std::size_t inicio_ = 0;
  bool cerrada_ = false;
};

// `valor` is already JSON text: a reply goes out exactly as the command wrote it.
void escribir_linea(const Json& id, bool ok, std::string_view valor) {
  std::string texto = "{\"id\":" + a_texto_json(id) + (ok ? ",\"ok\":" : ",\"error\":");
  texto.append(valor);
  texto.push_back('}');
  std::lock_guard<std::mutex> l(salida_mutex);
  std::fwrite(texto.data(), 1, texto.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The person at the dialog: answers queued by the test, in order.
class DialogosEnCola final : public plataforma::Dialogos {
 public:
  void encolar(std::optional<std::filesystem::path> respuesta) {
    std::lock_guard<std::mutex> l(mutex_);
    cola_.push_back(std::move(respuesta));
  }
  std::optional<std::filesystem::path> elegir_archivo(
      const plataforma::FiltroArchivos& filtro) override {
    return siguiente("abrir (" + filtro.nombre + ")");
  }
  std::optional<std::filesystem::path> elegir_destino(
      const std::string& sugerido, const std::optional<plataforma::FiltroArchivos>&) override {
    return siguiente("guardar (" + sugerido + ")");
  }

 private:
  std::optional<std::filesystem::path> siguiente(const std::string& que) {
    std::lock_guard<std::mutex> l(mutex_);
    if (cola_.empty()) {
      std::cerr << "pasarela: diálogo " << que << " sin respuesta en cola: cancelado\n";
      return std::nullopt;
    }
    auto r = std::move(cola_.front());
    cola_.pop_front();
    return r;
  }
  std::mutex mutex_;
  std::deque<std::optional<std::filesystem::path>> cola_;
};

// Links are only reported: a test must never open a browser.
class EnlacesAnotados final : public plataforma::Enlaces {
 public:
  Hecho abrir(const std::string& url) override {
    std::cerr << "pasarela: enlace " << url << "\n";
    return hecho();
  }
};

class ProcesoPasarela final : public plataforma::Proceso {
 public:
  void terminar(int codigo) override {
    std::lock_guard<std::mutex> l(salida_mutex);
    std::fflush(stdout);
    std::_Exit(codigo);
  }
  void reiniciar() override { std::cerr << "pasarela: reinicio pedido (sin efecto)\n"; }
};

int uso() {
  std::cerr << "uso: zelto-pasarela [--carpeta DIR] [--llavero memoria|sistema]\n"
               "                      [--ia-claude URL] [--ia-codex URL] [--ia-huella-codex HEX]\n"
               "                      [--ia-autoridades ARCHIVO]\n";
  return 2;
}

}  // namespace

int principal(int argc, char** argv) {
  plataforma::ignorar_sigpipe();
  std::optional<std::filesystem::path> carpeta;
  std::string llavero_pedido = "memoria";
  // The assistant's download services: tests point them at a loopback stand-in and
  // trust its certificate.
  ia::Ajustes ajustes_ia = ajustes_ia_incorporados();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--carpeta" && i + 1 < argc)
      carpeta = argv[++i];
    else if (a == "--llavero" && i + 1 < argc)
      llavero_pedido = argv[++i];
    else if (a == "--ia-claude" && i + 1 < argc)
      ajustes_ia.descargas_claude = argv[++i];
    else if (a == "--ia-codex" && i + 1 < argc)
      ajustes_ia.descargas_codex = argv[++i];
    else if (a == "--ia-huella-codex" && i + 1 < argc)
      ajustes_ia.huella_codex = argv[++i];
    else if (a == "--ia-autoridades" && i + 1 < argc)
      ajustes_ia.autoridades = argv[++i];
    else
      return uso();
  }
  if (llavero_pedido != "memoria" && llavero_pedido != "sistema") return uso();

  const auto& paquete = config::paquete();
  if (!carpeta) {
    auto c = carpeta_de_datos(paquete.identificador);
    if (!c) {
      std::cerr << "pasarela: " << c.error() << "\n";
      return 1;
    }
    carpeta = *c;
  }
  std::error_code error;
  std::filesystem::create_directories(*carpeta, error);
  if (error) {
    std::cerr << "pasarela: no se pudo crear " << *carpeta << ": " << error.message() << "\n";
    return 1;
  }

  // As the program does at start: folders a killed earlier run of ours left behind.
  ia::barrer_carpetas_viejas();
  Estado estado;
  poner_carpeta_bitacora(*carpeta);
  estado.poner_carpeta(*carpeta);

  DialogosEnCola dialogos;
  plataforma::LlaveroMemoria en_memoria;
  std::unique_ptr<plataforma::Llavero> del_sistema;
  if (llavero_pedido == "sistema")
    del_sistema = std::make_unique<plataforma::LlaveroSecretService>();
  plataforma::Llavero& llavero = del_sistema ? *del_sistema : en_memoria;
  EnlacesAnotados enlaces;
  ProcesoPasarela proceso;
  {
    Tareas tareas(std::max(4u, std::thread::hardware_concurrency()));
    Contexto contexto{
        estado,  {dialogos, llavero, enlaces, proceso, plataforma::procesos_del_sistema()},
        tareas,  std::string(paquete.version),
        nullptr, ajustes_ia};

    std::string linea;
    LineasDeEntrada entrada_estandar(STDIN_FILENO);
    while (entrada_estandar.siguiente(linea)) {
      if (linea.find_first_not_of(" \t\r") == std::string::npos) continue;
      // The arguments sit one level inside the line: they may nest as deep as through the
      // window's bridge, and no deeper.
      JsonLeido leido = leer_json(linea, kProfundidadMaxima + 1);
      Json& entrada = leido.valor;
      if (!leido.demasiado_hondo && (entrada.is_discarded() || !entrada.is_object())) {
        escribir_linea(nullptr, false, a_texto_json("línea no válida: se espera un objeto JSON"));
        continue;
      }
      const bool con_id = entrada.is_object() && entrada.contains("id");
      Json id = con_id ? entrada["id"] : Json(nullptr);
      if (leido.demasiado_hondo) {
        // An id that was itself cut short is no id the test sent.
        if (id.is_structured()) id = nullptr;
        escribir_linea(id, false, a_texto_json("invalid args: the request is nested too deeply"));
        continue;
      }
      if (entrada.contains("dialogo")) {
        const Json& d = entrada["dialogo"];
        if (d.is_null())
          dialogos.encolar(std::nullopt);
        else if (d.is_string())
          dialogos.encolar(std::filesystem::path(d.get<std::string>()));
        else {
          escribir_linea(id, false, a_texto_json("dialogo: se espera una ruta o null"));
          continue;
        }
        escribir_linea(id, true, "null");
        continue;
      }
      if (!entrada.contains("cmd") || !entrada["cmd"].is_string()) {
        escribir_linea(id, false, a_texto_json("línea no válida: falta cmd"));
        continue;
      }
      Json args = entrada.contains("args") ? entrada["args"] : Json::object();
      invocar(contexto, entrada["cmd"].get<std::string>(), std::move(args), false,
              [id](Respuesta r) {
                if (r)
                  escribir_linea(id, true, r.texto());
                else
                  escribir_linea(id, false, a_texto_json(r.error()));
              });
    }
    // As the program does when its window closes: no agent runs on and no run folder
    // stays; then leaving this block waits for the task commands still running.
    ia::cerrar_corridas(std::chrono::seconds(5));
    tareas_de_agentes().esperar_sin_trabajo(std::chrono::seconds(5));
  }
  return 0;
}

}  // namespace zelto

int main(int argc, char** argv) { return zelto::principal(argc, argv); }
