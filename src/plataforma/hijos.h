// Child processes on Linux: the one runner every caller uses (the assistant's agents,
// curl and tar), children left running for a conversation, and the whole-tree kill.
#pragma once

#include <sys/types.h>

#include <istream>
#include <optional>
#include <vector>

#include "src/comun/procesos.h"

namespace zelto::plataforma {

// What only callers inside the platform layer may ask of a run.
struct OpcionesPosix {
  int entrada_fd = -1;  // standard input from this open file (read from where it stands)
};

// A run as Procesos::correr describes it; with `opciones.entrada_fd` the child reads
// that file instead of `vigilancia.entrada`.
Corrida correr_hijo(const OrdenProceso& orden, const Vigilancia& vigilancia,
                    const OpcionesPosix& opciones = {});

// Ends `lider` (a child of ours, not yet reaped, leader of its own process group) and
// every process descending from it, collects its exit, and returns once every one of
// them has ended (or after a few seconds for one stuck in the kernel).
void matar_arbol(pid_t lider);

// The parent, start time, state and group of a process, from /proc/<pid>/stat.
struct DatosProceso {
  pid_t padre = 0;
  unsigned long long inicio = 0;
  char estado = '?';  // 'Z' once it has ended and only waits to be collected
  pid_t grupo = 0;
};

// Reads them from a process's stat file opened beforehand; nothing when the file cannot
// be read, as when the process was collected after the file was opened.
std::optional<DatosProceso> leer_datos_proceso(std::istream& stat);

// The processes descending from `raiz` now, as /proc shows them.
std::vector<pid_t> descendientes(pid_t raiz);

// A broken pipe must be an ordinary write error, never the end of the program: a child
// that stops reading would otherwise take the program down with it. Process-wide;
// every child gets the default disposition back.
void ignorar_sigpipe();

class ProcesosLinux final : public Procesos {
 public:
  ProcesosLinux();
  Corrida correr(const OrdenProceso& orden, const Vigilancia& vigilancia) override;
  Resultado<std::unique_ptr<Hijo>> lanzar(const OrdenProceso& orden, bool con_entrada) override;
};

// The program's one instance.
Procesos& procesos_del_sistema();

}  // namespace zelto::plataforma
