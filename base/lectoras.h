// The interface's reads on connections of their own: a few read-only connections to the
// books, opened when first needed, so that a long read holds up neither the other reads nor
// the batches of the writing connection (the write-ahead log lets readers run beside the
// writer, each on the snapshot its statement began with).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/guardadas.h"
#include "base/guardia.h"
#include "base/sentencia.h"
#include "src/comun/resultado.h"

namespace zelto {

// One read connection: the guard for the interface's text and kept statements of its own,
// and a watch that stops the read running on it once its time is up or the books close.
class Lectora {
 public:
  Lectora(sqlite3* db, const std::atomic<bool>& cerrando);
  ~Lectora();
  Lectora(const Lectora&) = delete;
  Lectora& operator=(const Lectora&) = delete;

  sqlite3* db() const { return db_.get(); }
  GuardiaInterfaz& guardia() { return guardia_; }
  SentenciasGuardadas& guardadas() { return guardadas_; }

  // Why the engine stopped the latest read, if the watch stopped it.
  enum class Corte { ninguno, plazo, cierre };
  Corte corte() const { return corte_; }
  // Why a read on this connection failed with the engine's `mensaje`: the watch's own
  // reason ("lectura_demasiado_larga", "base_no_abierta") when the watch stopped it, or
  // what the disk refused (then the engine's words go to the log alone, and the
  // connection is closed once its read ends).
  Fallo motivo(std::string mensaje);
  // Closes the connection once its read ends, rather than keeping it for the next read.
  void descartar() { descartada_ = true; }

 private:
  friend class Lectoras;
  using Reloj = std::chrono::steady_clock;
  // Called by the engine every so many steps of the read's program; a non-zero answer
  // makes the statement fail with SQLITE_INTERRUPT.
  static int vigilar(void* lectora);

  // Declared in this order so that they go in the reverse one: the kept statements are
  // finalized, then the guard removed, then the connection closed.
  ConexionPropia db_;
  GuardiaInterfaz guardia_;
  SentenciasGuardadas guardadas_;
  const std::atomic<bool>& cerrando_;
  Reloj::time_point fin_ = Reloj::time_point::max();
  Corte corte_ = Corte::ninguno;
  bool descartada_ = false;
};

class Lectoras {
 public:
  // `clave` as abrir_base takes it; empty for books without a key (benchmarks only).
  Lectoras(std::filesystem::path ruta, std::string clave);
  // Every read has given its connection back by now: the books outlive their users.
  ~Lectoras();
  Lectoras(const Lectoras&) = delete;
  Lectoras& operator=(const Lectoras&) = delete;

  // A read connection for one read, given back when this value goes.
  class Uso {
   public:
    Uso(Uso&& otro) noexcept : lectoras_(otro.lectoras_), lectora_(std::move(otro.lectora_)) {}
    Uso& operator=(Uso&&) = delete;
    ~Uso();
    Lectora& operator*() const { return *lectora_; }
    Lectora* operator->() const { return lectora_.get(); }

   private:
    friend class Lectoras;
    Uso(Lectoras& l, std::unique_ptr<Lectora> c) : lectoras_(l), lectora_(std::move(c)) {}
    Lectoras& lectoras_;
    std::unique_ptr<Lectora> lectora_;
  };

  using Reloj = std::chrono::steady_clock;

  // A connection whose read stops at `fin`: an idle one, one opened now while fewer than
  // kMaximo are open, or else the first given back before `fin`. The wait is the read's
  // own time: none given back by then is "lectura_demasiado_larga". "base_no_abierta"
  // once the books are closing.
  Resultado<Uso> tomar(Reloj::time_point fin);

  // A read connection of its own beside the pool's, for a read that splits its work over
  // several connections (a long export), under the same watch and stopping at `fin`; not
  // counted among the pool's kMaximo. "base_no_abierta" once the books are closing.
  Resultado<std::unique_ptr<Lectora>> abrir_aparte(Reloj::time_point fin);
  // Gives back one from abrir_aparte, its read ended. Up to kApartes are kept for the next
  // such read, each without its pages: opening one costs reading the books' schema, a few
  // milliseconds of such a read's tens, and a kept one holds that schema alone (about a
  // megabyte). Any other is closed, and so is one a failure of the disk marked.
  void devolver_aparte(std::unique_ptr<Lectora> lectora);

  // A read connection of the native side's own, outside those the interface's reads take
  // turns on, for one long read beside the writer (a backup reads the books on one while it
  // exports them): it never waits behind the interface's reads, nor they behind it. Closed
  // by its holder, before the books.
  Resultado<ConexionPropia> aparte();

  // The books are closing: the reads running now stop at the engine's next look, and no
  // new one starts.
  void cerrar();
  // Reads start again after `cerrar`, for books an erase that could not go on gave back.
  void reabrir();

  // Calls `f` with each idle connection (tests look at their kept statements).
  void cada_libre(const std::function<void(sqlite3*)>& f);
  // How many connections reads hold now (tests wait for a read to be under way).
  unsigned ocupadas();

  static constexpr unsigned kMaximo = 4;
  static constexpr unsigned kApartes = 7;

 private:
  void devolver(std::unique_ptr<Lectora> lectora);
  Resultado<std::unique_ptr<Lectora>> abrir();

  const std::filesystem::path ruta_;
  std::string clave_;
  std::atomic<bool> cerrando_{false};
  std::mutex mutex_;
  std::condition_variable devuelta_;
  std::vector<std::unique_ptr<Lectora>> libres_;   // guarded by mutex_
  std::vector<std::unique_ptr<Lectora>> apartes_;  // guarded by mutex_, idle
  unsigned abiertas_ = 0;                          // guarded by mutex_, the idle ones included
};

}  // namespace zelto
