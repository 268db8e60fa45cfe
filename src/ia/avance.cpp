// The install progress slot.
#include "src/ia/avance.h"

#include <sys/stat.h>

#include "src/ia/romper.h"

namespace zelto::ia {

std::string_view texto_fase(Fase fase) {
  switch (fase) {
    case Fase::descargando:
      return "descargando";
    case Fase::preparando:
      return "preparando";
    case Fase::listo:
      return "listo";
    case Fase::fallo:
      return "fallo";
  }
  // Reached only for a value outside the enum's four phases, which is then shown as a failure.
  return "fallo";
}

RanuraAvance& avance_instalacion() {
  // Never destroyed: an installation or sign-in thread may still use it while the
  // process ends.
  static auto* ranura = new RanuraAvance();
  return *ranura;
}

Inicio empezar_instalacion(std::string_view programa) {
  auto guarda = bloquear_avance();
  // When the guard is not usable, nothing is read or changed.
  if (!guarda.usable()) return Inicio::candado;
  auto& avance = avance_instalacion().avance;
  // While a run is downloading or preparing, a second start is refused, as ya_corre for the same
  // program or otro_corre for another. Once the run is listo or fallo, a new record replaces it.
  if (avance && (avance->fase == Fase::descargando || avance->fase == Fase::preparando))
    return avance->programa == programa ? Inicio::ya_corre : Inicio::otro_corre;
  // A new record carries no reason: a poll must never show the previous installation's
  // failure beside this one's phase.
  avance = AvanceInstalacion{.programa = std::string(programa),
                             .archivo = {},
                             .fase = Fase::descargando,
                             .total = 0,
                             .motivo = {}};
  return Inicio::iniciada;
}

void anotar_descarga(const std::filesystem::path& archivo, std::uint64_t total) {
  auto guarda = bloquear_avance();
  auto& avance = avance_instalacion().avance;
  // Without a record from empty_instalacion there is nothing to update, so a late call changes
  // nothing.
  if (!guarda.usable() || !avance) return;
  avance->total = total;
  avance->archivo = archivo;
}

void marcar_preparando() {
  auto guarda = bloquear_avance();
  auto& avance = avance_instalacion().avance;
  // Only the phase moves here, and the current phase is not checked first.
  if (guarda.usable() && avance) avance->fase = Fase::preparando;
}

void terminar_instalacion(bool exito, std::string motivo) {
  auto guarda = bloquear_avance();
  auto& avance = avance_instalacion().avance;
  if (!guarda.usable() || !avance) return;
  avance->fase = exito ? Fase::listo : Fase::fallo;
  // Success clears the reason, so a listo snapshot never carries text.
  avance->motivo = exito ? std::string() : std::move(motivo);
}

std::optional<FotoAvance> foto_avance() {
  auto guarda = bloquear_avance();
  const auto& avance = avance_instalacion().avance;
  if (!guarda.usable() || !avance) return std::nullopt;
  // hechos starts equal to total, so every phase but descargando shows the transfer as complete.
  FotoAvance foto{avance->programa, avance->fase, avance->total, avance->total, avance->motivo};
  if (avance->fase == Fase::descargando) {
    struct stat datos {};
    // While downloading, the bytes done are the file's current size on disk. For example, total
    // 1000 with a file of 400 bytes gives 400. No file noted yet, or a failed stat, gives 0.
    foto.hechos = !avance->archivo.empty() && ::stat(avance->archivo.c_str(), &datos) == 0
                      ? static_cast<std::uint64_t>(datos.st_size)
                      : 0;
  }
  return foto;
}

void romper_avance_para_pruebas() { romper_candado(avance_instalacion().candado); }

}  // namespace zelto::ia
