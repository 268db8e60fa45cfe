// Child processes as the components see them: started by path with an exact argument
// list, watched to their end under a time limit and a cancel flag, or left running with
// their pipes for a conversation. The platform layer implements it; the components get
// it handed in, so none of them knows how processes are made.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/comun/resultado.h"
#include "src/comun/texto.h"

namespace zelto {

// A child's whole environment, applied in order; a later pair replaces an earlier one
// of the same name.
using Entorno = std::vector<std::pair<std::string, std::string>>;

struct OrdenProceso {
  std::filesystem::path programa;       // started by this path, never looked up in PATH
  std::vector<std::string> argumentos;  // after the program's own name
  std::optional<Entorno> entorno;       // absent: this program's own environment
  std::filesystem::path carpeta;        // working folder; empty: this program's own
};

// How a run is watched until it ends.
struct Vigilancia {
  // Absent: the child reads the null device. Present, even empty: written to a pipe
  // that is then closed.
  std::optional<std::string> entrada;
  // Counted from the start; only a time strictly greater ends the run.
  std::chrono::milliseconds limite{0};
  // Raised by someone else; the run never writes it.
  std::shared_ptr<const std::atomic<bool>> cancelar;
  // Per output stream: a chunk read is kept whole while the capture holds fewer bytes.
  std::size_t tope_captura = std::size_t{4} << 20;
  // Standard output goes into this file (created or emptied) instead of the capture,
  // at most `tope_archivo` bytes of it.
  std::optional<std::filesystem::path> salida_a;
  std::uint64_t tope_archivo = 0;
};

// The end of a run: exactly one of `codigo`, `error_proceso`, `agotado`, `cancelado`,
// `excedido` or `error_archivo` tells how it ended.
struct Corrida {
  std::string salida;           // standard output's bytes as captured
  std::string errores;          // standard error's bytes as captured
  bool salida_cortada = false;  // standard output brought more than the capture kept
  // The child did not start, or asking whether it had ended failed: the system's text.
  std::optional<std::string> error_proceso;
  // The child ended by itself: its exit status, or 128 plus the signal that ended it.
  std::optional<int> codigo;
  bool agotado = false;    // the limit passed; the whole tree was ended
  bool cancelado = false;  // the cancel flag was seen raised; the whole tree was ended
  bool excedido = false;   // `salida_a` would have passed its limit; the tree was ended
  // `salida_a` could not be opened (nothing started) or written (the tree was ended).
  std::optional<std::string> error_archivo;
};

// The read end of one of a running child's output pipes.
class LectorTubo {
 public:
  virtual ~LectorTubo() = default;  // closes the pipe
  // Up to `maximo` bytes into `destino`, waiting for them: 0 at the end of the stream,
  // negative on a read error.
  virtual std::ptrdiff_t leer(char* destino, std::size_t maximo) = 0;
};

// A child left running, with both output streams piped and, when asked for, its input.
class Hijo {
 public:
  // Releases what the program holds of the child; never stops it.
  virtual ~Hijo() = default;

  enum class Estado { corriendo, terminado, desconocido };
  struct Consulta {
    Estado estado = Estado::desconocido;
    int codigo = 0;  // when terminado: as Corrida::codigo
  };
  // Whether it has ended, without waiting; asking again gives the same end.
  virtual Consulta consultar() = 0;
  // Ends the child and every process it started, and returns once they have ended.
  // Nothing happens to a child that has already ended.
  virtual void matar_arbol() = 0;
  virtual bool tiene_entrada() const = 0;
  // All of `bytes` into the child's input, or the system's text for the failure.
  virtual Hecho escribir(std::string_view bytes) = 0;
  // Gives the child the end of its input; later writes fail.
  virtual void cerrar_entrada() = 0;
  // Each can be taken once; afterwards nothing.
  virtual std::unique_ptr<LectorTubo> tomar_salida() = 0;
  virtual std::unique_ptr<LectorTubo> tomar_errores() = 0;
};

class Procesos {
 public:
  virtual ~Procesos() = default;
  // Starts the child without a terminal, in a session and process group of its own,
  // bound to the life of the calling thread, and watches it until it ends, the limit
  // passes or the flag is raised. However it ends, every process the run started ends
  // with it, also one that left its group and session. Never fails: every outcome is
  // in the result.
  virtual Corrida correr(const OrdenProceso& orden, const Vigilancia& vigilancia) = 0;
  // Starts the child as `correr` does (bound to the calling thread's life), and leaves
  // it running; fails with the system's text when it cannot start.
  virtual Resultado<std::unique_ptr<Hijo>> lanzar(const OrdenProceso& orden, bool con_entrada) = 0;
};

// For hosts and tests that start no children: nothing starts, with the system's text
// for an operation that is not available.
class ProcesosNulos final : public Procesos {
 public:
  Corrida correr(const OrdenProceso&, const Vigilancia&) override {
    Corrida c;
    c.error_proceso = texto_error_sistema(38);  // ENOSYS
    return c;
  }
  Resultado<std::unique_ptr<Hijo>> lanzar(const OrdenProceso&, bool) override {
    return fallo(texto_error_sistema(38));
  }
};

}  // namespace zelto
