// The agent runs this process has going, and the run folders it holds, so that closing
// the program ends them all and leaves no folder behind; and, at start, the sweep of
// run folders that an earlier process of ours left when it was killed.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "src/ia/agente.h"

namespace zelto::ia {

// Holds a run's cancel flag in the register for as long as the run goes on. Once the
// program is closing, a new run is cancelled at its first pass.
class CorridaEnCurso {
 public:
  explicit CorridaEnCurso(BanderaCancelar bandera);
  ~CorridaEnCurso();
  CorridaEnCurso(const CorridaEnCurso&) = delete;
  CorridaEnCurso& operator=(const CorridaEnCurso&) = delete;
  const BanderaCancelar& bandera() const { return bandera_; }

 private:
  BanderaCancelar bandera_;
};

// Called by every run folder as it is made and removed.
void anotar_carpeta(const std::filesystem::path& ruta);
void borrar_carpeta_anotada(const std::filesystem::path& ruta);

// Cancels every run going on (and every one that starts from now on) and the sign-in,
// waits up to `espera` for their folders to go, then removes those still there.
void cerrar_corridas(std::chrono::milliseconds espera);

// Removes the run folders under base_temporal() that a process of this user whose
// number is no longer alive left behind; anything else there is left alone.
void barrer_carpetas_viejas();

// For tests: the register as the program starts it.
void reabrir_corridas_para_pruebas();

}  // namespace zelto::ia
