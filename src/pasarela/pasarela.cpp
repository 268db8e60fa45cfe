// The test host: the program's dispatcher without a window, one JSON object per line
// on standard input and output, for the interface's tests and end-to-end checks.
//
//   in:  {"id":N,"cmd":"zelto_…","args":{…}}   out: {"id":N,"ok":<reply>} |
//   {"id":N,"error":"<text>"} in:  {"id":N,"dialogo":"<path>"|null}      out: {"id":N,"ok":null}
//
// A "dialogo" line queues the answer of the next native file dialog (null: the person
// cancelled). The commands "zelto_prueba_sembrar" and "zelto_prueba_libro_diario" are this
// host's alone (see `sembrar` and `medir_libro_diario`). Replies of
// task commands may come out of order. Diagnostics go to stderr.
//
// A reply whose JSON text is longer than a piece comes in pieces, so that it holds up no
// other reply, and other replies may come between them: each piece is a line
// {"id":N,"bytes":L} followed by L bytes of the reply's JSON text and a line feed, in
// order, then {"id":N,"fin":"ok"|"error"}: the value (or the error) is the JSON text the
// pieces make. The pieces are ASCII, every character from U+0080 on written as its JSON
// escape, so a reader takes each byte for a character and decodes nothing. A long text
// that a command gave as it is (a journal's) comes as the text itself, with nothing to
// unescape or parse: pieces {"id":N,"latin1":L} of L bytes, each one character (those of
// a piece whose characters all lie below U+0100), or {"id":N,"utf8":L} of L bytes of
// UTF-8; the value is the text the pieces make.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "base/base.h"
#include "base/lectoras.h"
#include "base/libro_diario.h"
#include "base/pasarela.h"
#include "base/sentencia.h"
#include "base/sentencia_in.h"
#include "base/valores.h"
#include "config/configuracion.h"
#include "sqlite3.h"
#include "src/bitacora/bitacora.h"
#include "src/comun/llavero_memoria.h"
#include "src/comun/utf8.h"
#include "src/ia/corridas.h"
#include "src/lib/arranque.h"
#include "src/lib/despacho.h"
#include "src/plataforma/escritorio.h"
#include "src/plataforma/hijos.h"
#include "src/plataforma/memoria.h"

namespace zelto {
namespace {

// Standard output, written by one thread of its own: each reply is queued whole and goes
// out piece by piece, one piece of each waiting reply in turn, so a read's reply of a few
// bytes is never stuck behind all of a receipt's 20 MB (and the reader's pace on them).
class Salida {
 public:
  static constexpr std::size_t kTrozo = 256 * 1024;

  Salida() : hilo_([this] { escribir(); }) {
    // A pipe of the system's largest size, or a socket's largest buffer, when the output is
    // one (node's child processes write to a socket): with the usual 64 KiB of a pipe, or
    // 208 KiB of a socket, the host waits on the reader at every few blocks of a long reply.
    (void)::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
    const int envio = 4 << 20;
    (void)::setsockopt(STDOUT_FILENO, SOL_SOCKET, SO_SNDBUF, &envio, sizeof envio);
  }
  ~Salida() { cerrar(); }

  // `valor` is already JSON text: a reply goes out exactly as the command wrote it.
  void poner(const Json& id, bool ok, std::string valor) {
    encolar(std::make_shared<Envio>(Envio{a_texto_json(id), ok, std::move(valor)}));
  }
  // A text value that came as it is: a long one goes out as it is, a short one as JSON.
  void poner(const Json& id, Respuesta texto) {
    const std::string_view tal_cual = *texto.texto_tal_cual();
    if (tal_cual.size() <= kTrozo) return poner(id, true, std::move(texto).texto());
    auto envio = std::make_shared<Envio>(Envio{a_texto_json(id), true, {}});
    envio->tal_cual = tal_cual;
    envio->dueno.emplace(std::move(texto));
    encolar(std::move(envio));
  }
  // Waits until every queued reply is written.
  void vaciar() {
    std::unique_lock<std::mutex> l(mutex_);
    vacia_.wait(l, [&] { return cola_.empty() && !escribiendo_; });
  }
  void cerrar() {
    {
      std::lock_guard<std::mutex> l(mutex_);
      if (cerrando_) return;
      cerrando_ = true;
      hay_.notify_one();
    }
    hilo_.join();
  }

 private:
  struct Envio {
    std::string id;
    bool ok;
    std::string valor;
    std::size_t hecho = 0;  // bytes of `valor` (or of `tal_cual`) already sent
    // A text sent as it is, and the reply that holds its bytes.
    std::optional<std::string_view> tal_cual = std::nullopt;
    std::optional<Respuesta> dueno = std::nullopt;
  };

  void encolar(std::shared_ptr<Envio> envio) {
    std::lock_guard<std::mutex> l(mutex_);
    cola_.push_back(std::move(envio));
    hay_.notify_one();
  }

  // Where the piece of `v` from `desde` ends: at most a piece long, and never inside a
  // UTF-8 sequence, since each piece's characters are escaped whole.
  static std::size_t fin_del_trozo(std::string_view v, std::size_t desde, std::size_t hasta) {
    std::size_t fin = std::min(hasta, desde + kTrozo);
    if (fin == hasta) return fin;
    while (fin > desde + 1 && (static_cast<unsigned char>(v[fin]) & 0xC0) == 0x80) --fin;
    return fin;
  }

  // Where the first byte of `trozo` from 0x80 up lies (its size when none does), eight bytes
  // at a time while none is: most of a reply is ASCII.
  static std::size_t fin_ascii(std::string_view trozo, std::size_t i) {
    for (std::uint64_t x; i + 8 <= trozo.size(); i += 8) {
      std::memcpy(&x, trozo.data() + i, sizeof x);
      if (x & 0x8080808080808080ULL) break;
    }
    while (i < trozo.size() && static_cast<unsigned char>(trozo[i]) < 0x80) ++i;
    return i;
  }

  // `trozo` with each character from U+0080 on as its JSON escape (two of them, a
  // surrogate pair, past U+FFFF): such characters stand only inside the JSON text's
  // strings, where the escape means the same. The reply is valid UTF-8.
  static void en_ascii(std::string& salida, std::string_view trozo) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto escape = [&](char32_t u) {
      const char e[] = {
          '\\',         'u', kHex[(u >> 12) & 0xF], kHex[(u >> 8) & 0xF], kHex[(u >> 4) & 0xF],
          kHex[u & 0xF]};
      salida.append(e, sizeof e);
    };
    salida.reserve(salida.size() + trozo.size());
    std::size_t i = 0;
    while (i < trozo.size()) {
      const std::size_t desde = i;
      i = fin_ascii(trozo, i);
      salida.append(trozo.substr(desde, i - desde));
      if (i == trozo.size()) break;
      const char32_t c = utf8::siguiente(trozo, i);
      if (c >= 0x10000) {
        escape(0xD800 + ((c - 0x10000) >> 10));
        escape(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        escape(c);
      }
    }
  }

  // `trozo` (valid UTF-8) as one byte for each character, when every one of them lies below
  // U+0100: itself when it is ASCII, or else written in `salida`; nothing otherwise.
  static std::optional<std::string_view> en_latin1(std::string& salida, std::string_view trozo) {
    std::size_t i = fin_ascii(trozo, 0);
    if (i == trozo.size()) return trozo;
    salida.assign(trozo.substr(0, i));
    while (i < trozo.size()) {
      // U+0080 to U+00FF are the two-byte sequences that open with C2 or C3.
      const auto b = static_cast<unsigned char>(trozo[i]);
      if ((b != 0xC2 && b != 0xC3) || i + 1 >= trozo.size()) return std::nullopt;
      salida.push_back(
          static_cast<char>(((b & 0x03) << 6) | (static_cast<unsigned char>(trozo[i + 1]) & 0x3F)));
      i += 2;
      const std::size_t desde = i;
      i = fin_ascii(trozo, i);
      salida.append(trozo.substr(desde, i - desde));
    }
    return salida;
  }

  // A line to write: its own bytes, then those of a piece (`cuerpo`, in `propio` or in the
  // reply) and a line feed after them when it heads one.
  struct Linea {
    std::string texto;
    std::string_view cuerpo;
    std::string propio;
  };

  // The next piece of a text sent as it is, and whether the reply ended. A piece of ASCII
  // goes out from the reply's own bytes.
  static bool siguiente_de_texto(Envio& e, const std::string& cabeza, Linea& linea) {
    const std::string_view v = *e.tal_cual;
    if (e.hecho >= v.size()) {
      linea.texto = cabeza + ",\"fin\":\"ok\"}\n";
      return true;
    }
    const std::size_t fin = fin_del_trozo(v, e.hecho, v.size());
    const std::string_view trozo = v.substr(e.hecho, fin - e.hecho);
    const std::optional<std::string_view> latin1 = en_latin1(linea.propio, trozo);
    linea.cuerpo = latin1.value_or(trozo);
    linea.texto = cabeza + (latin1 ? ",\"latin1\":" : ",\"utf8\":") +
                  std::to_string(linea.cuerpo.size()) + "}\n";
    e.hecho = fin;
    return false;
  }

  // The next line of `e`, and whether it was its last.
  static bool siguiente_linea(Envio& e, Linea& linea) {
    linea.cuerpo = {};
    const std::string cabeza = "{\"id\":" + e.id;
    if (e.tal_cual) return siguiente_de_texto(e, cabeza, linea);
    const std::string_view v = e.valor;
    if (e.hecho == 0 && v.size() <= kTrozo) {
      linea.texto = cabeza + (e.ok ? ",\"ok\":" : ",\"error\":") + e.valor + "}\n";
      return true;
    }
    if (e.hecho >= v.size()) {
      linea.texto = cabeza + (e.ok ? ",\"fin\":\"ok\"}\n" : ",\"fin\":\"error\"}\n");
      return true;
    }
    const std::size_t fin = fin_del_trozo(v, e.hecho, v.size());
    linea.propio.clear();
    en_ascii(linea.propio, v.substr(e.hecho, fin - e.hecho));
    linea.cuerpo = linea.propio;
    linea.texto = cabeza + ",\"bytes\":" + std::to_string(linea.cuerpo.size()) + "}\n";
    e.hecho = fin;
    return false;
  }

  // The line and the piece it heads in one call, so the piece's bytes are copied only into
  // the pipe.
  static bool escribir_todo(const Linea& linea) {
    std::string_view partes[] = {linea.texto, linea.cuerpo, linea.cuerpo.empty() ? "" : "\n"};
    for (std::size_t primera = 0; primera < std::size(partes);) {
      iovec v[std::size(partes)];
      int cuantas = 0;
      for (std::size_t i = primera; i < std::size(partes); ++i)
        v[cuantas++] = {const_cast<char*>(partes[i].data()), partes[i].size()};
      ssize_t n = ::writev(STDOUT_FILENO, v, cuantas);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      for (auto hecho = static_cast<std::size_t>(n); primera < std::size(partes); ++primera) {
        const std::size_t de_esta = std::min(hecho, partes[primera].size());
        partes[primera].remove_prefix(de_esta);
        hecho -= de_esta;
        if (!partes[primera].empty()) break;
      }
    }
    return true;
  }

  void escribir() {
    Linea linea;
    bool abierta = true;
    for (;;) {
      std::shared_ptr<Envio> e;
      {
        std::unique_lock<std::mutex> l(mutex_);
        escribiendo_ = false;
        if (cola_.empty()) vacia_.notify_all();
        hay_.wait(l, [&] { return !cola_.empty() || cerrando_; });
        if (cola_.empty()) return;
        e = std::move(cola_.front());
        cola_.pop_front();
        escribiendo_ = true;
      }
      const bool ultima = siguiente_linea(*e, linea);
      // Once the reader is gone nothing more can reach it; the queue still drains.
      if (abierta) abierta = escribir_todo(linea);
      if (!ultima) {
        std::lock_guard<std::mutex> l(mutex_);
        cola_.push_back(std::move(e));
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable hay_;
  std::condition_variable vacia_;
  std::deque<std::shared_ptr<Envio>> cola_;
  bool escribiendo_ = false;
  bool cerrando_ = false;
  std::thread hilo_;
};

Salida& salida() {
  static Salida s;
  return s;
}

void escribir_linea(const Json& id, bool ok, std::string valor) {
  salida().poner(id, ok, std::move(valor));
}

// A command's reply, a text given as it is sent so.
void responder(const Json& id, Respuesta r) {
  if (!r) {
    escribir_linea(id, false, a_texto_json(r.error()));
  } else if (r.texto_tal_cual()) {
    salida().poner(id, std::move(r));
  } else {
    escribir_linea(id, true, std::move(r).texto());
  }
}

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
    salida().vaciar();
    std::_Exit(codigo);
  }
  void reiniciar() override { std::cerr << "pasarela: reinicio pedido (sin efecto)\n"; }
  void devolver_memoria_libre() override { plataforma::devolver_memoria_libre(); }
};

// A whole positive decimal number, as the limits are given.
std::optional<std::int64_t> numero_de_opcion(std::string_view texto) {
  std::int64_t n = 0;
  auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (error != std::errc() || fin != texto.data() + texto.size() || n <= 0) return std::nullopt;
  return n;
}

// {"cmd":"zelto_prueba_sembrar","args":{"lote":[…]}}: the batch run with the guards that
// hold a record to its first state set aside, as a restore or older books bring rows in a
// later state, so an interface test can start from a record its builders would take
// several steps to reach. Only this host answers it: the program's dispatcher has no such
// command, and no page reaches a later state but by the moves of its life cycle.
Resultado<Json> sembrar(Estado& estado, const Json& args) {
  auto base = estado.conexion_base();
  if (!base) return base.fallo();
  auto lote = decodificar_lote(args.is_object() && args.contains("lote") ? args["lote"] : Json());
  if (!lote) return fallo("invalid args: " + lote.error());
  std::string apartadas, devueltas;
  {
    auto uso = (*base)->conexion.tomar();
    ZELTO_TOMAR(s, preparar_una(uso.db(),
                                "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND "
                                "name GLOB 'zelto_ciclo_*_alta'"));
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
      apartadas += "DROP TRIGGER " +
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0))) +
                   ";";
      devueltas +=
          std::string(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1))) + ";";
    }
    if (auto r = ejecutar_tanda(uso.db(), apartadas); !r) return r.fallo();
  }
  auto r = ejecutar_lote(**base, *lote);
  auto uso = (*base)->conexion.tomar();
  if (auto d = ejecutar_tanda(uso.db(), devueltas); !d) return d.fallo();
  return r;
}

// {"cmd":"zelto_prueba_libro_diario","args":{"moneda":…,"desde":…,"hasta":…}}: the journal's
// text written as zelto_libro_diario writes it, answered with its length alone, so that the
// benchmark of long replies sets what carrying the text costs beside what the writer does.
Resultado<Json> medir_libro_diario(Estado& estado, const Json& args) {
  ZELTO_TOMAR(base, estado.conexion_base());
  PeriodoDiario periodo;
  for (auto [clave, valor] :
       {std::pair{"moneda", &periodo.moneda}, std::pair{"desde", &periodo.desde},
        std::pair{"hasta", &periodo.hasta}}) {
    if (!args.is_object() || !args.contains(clave) || !args[clave].is_string())
      return fallo(std::string("invalid args: falta ") + clave);
    *valor = args[clave].get<std::string>();
  }
  ZELTO_TOMAR(texto, escribir_libro_diario(*base, periodo, limites_de_lectura().bytes,
                                           std::chrono::steady_clock::now()));
  return Json{{"bytes", texto.vista().size()}};
}

int uso() {
  std::cerr << "uso: zelto-pasarela [--carpeta DIR] [--llavero memoria|sistema]\n"
               "                      [--ia-claude URL] [--ia-codex URL] [--ia-huella-codex HEX]\n"
               "                      [--ia-autoridades ARCHIVO]\n"
               "                      [--limite-lectura MS] [--limite-respuesta BYTES]\n"
               "                      [--limite-lote MS] [--hilos N]\n";
  return 2;
}

}  // namespace

int principal(int argc, char** argv) {
  plataforma::devolver_bloques_grandes();
  plataforma::ignorar_sigpipe();
  std::optional<std::filesystem::path> carpeta;
  std::string llavero_pedido = "memoria";
  // The assistant's download services: tests point them at a loopback stand-in and
  // trust its certificate.
  ia::Ajustes ajustes_ia = ajustes_ia_incorporados();
  // Tests stop an endless read or batch, or refuse a large reply, without waiting a
  // minute or building hundreds of megabytes.
  LimitesLectura limites = limites_de_lectura();
  std::chrono::milliseconds limite_lote = limite_de_lote();
  // The worker pool as the program sizes it; tests give it the size of a small machine.
  unsigned hilos = std::max(4u, std::thread::hardware_concurrency());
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
    else if (a == "--limite-lectura" && i + 1 < argc) {
      auto n = numero_de_opcion(argv[++i]);
      if (!n) return uso();
      limites.tiempo = std::chrono::milliseconds(*n);
    } else if (a == "--limite-respuesta" && i + 1 < argc) {
      auto n = numero_de_opcion(argv[++i]);
      if (!n) return uso();
      limites.bytes = static_cast<std::size_t>(*n);
    } else if (a == "--limite-lote" && i + 1 < argc) {
      auto n = numero_de_opcion(argv[++i]);
      if (!n) return uso();
      limite_lote = std::chrono::milliseconds(*n);
    } else if (a == "--hilos" && i + 1 < argc) {
      auto n = numero_de_opcion(argv[++i]);
      if (!n || *n > 256) return uso();
      hilos = static_cast<unsigned>(*n);
    } else
      return uso();
  }
  poner_limites_de_lectura(limites);
  poner_limite_de_lote(limite_lote);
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
    Tareas tareas(hilos);
    Tareas lecturas(Lectoras::kMaximo);
    Contexto contexto{estado,
                      {dialogos, llavero, enlaces, proceso, plataforma::procesos_del_sistema()},
                      tareas,
                      lecturas,
                      std::string(paquete.version),
                      nullptr,
                      ajustes_ia};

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
      if (entrada["cmd"] == "zelto_prueba_sembrar" ||
          entrada["cmd"] == "zelto_prueba_libro_diario") {
        auto r = entrada["cmd"] == "zelto_prueba_sembrar" ? sembrar(estado, args)
                                                          : medir_libro_diario(estado, args);
        escribir_linea(id, r.ok(), r ? r->dump() : a_texto_json(r.error()));
        continue;
      }
      invocar(contexto, entrada["cmd"].get<std::string>(), std::move(args), false,
              [id](Respuesta r) { responder(id, std::move(r)); });
    }
    // As the program does when its window closes: no agent runs on and no run folder
    // stays; then leaving this block waits for the task commands still running.
    ia::cerrar_corridas(std::chrono::seconds(5));
    tareas_de_agentes().esperar_sin_trabajo(std::chrono::seconds(5));
  }
  salida().cerrar();
  return 0;
}

}  // namespace zelto

int main(int argc, char** argv) { return zelto::principal(argc, argv); }
