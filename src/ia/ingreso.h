// An agent's own sign-in, run from the assistant screen: started without a terminal,
// its output watched for the sign-in address, a confirmation code handed over (Claude
// only), and cancelled. At most one sign-in exists in the process.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "src/comun/candado.h"
#include "src/comun/procesos.h"
#include "src/comun/resultado.h"

namespace zelto::ia {

inline constexpr char kPrimeroInstalar[] = "Primero instalá el programa";
inline constexpr char kNoAbrioIngreso[] = "No pudimos abrir el inicio de sesión";
inline constexpr char kCodigoIncorrecto[] = "Ese código no parece correcto";
inline constexpr char kSinIngreso[] = "No hay un inicio de sesión abierto";
inline constexpr char kSinCodigo[] = "Este proveedor no pide código";
inline constexpr char kCodigoNoEntregado[] = "No pudimos entregar el código";
inline constexpr std::size_t kMaximoCodigo = 400;  // bytes, after trimming

// The first sign-in address found in a sign-in's output, shared with its readers.
struct Enlace {
  Candado candado;
  std::string texto;
};

struct SesionIngreso {
  std::unique_ptr<Hijo> proceso;  // its input, when it has one, stays open for several codes
  std::string programa;
  std::shared_ptr<Enlace> enlace;
};

struct RanuraIngreso {
  Candado candado;
  std::optional<SesionIngreso> sesion;
};
RanuraIngreso& sesion_ingreso();
inline Candado::Guarda bloquear_sesion_ingreso() { return sesion_ingreso().candado.tomar(); }

struct EstadoIngreso {
  bool activo = false;
  std::string programa;
  bool pide_codigo = false;
  std::string url;
  bool terminado = false;
  bool exito = false;
};

// Starts the agent's sign-in with this program's own environment and folder, then ends
// the one before (the agents' sign-in waits on a fixed local port); one that cannot
// start leaves the one before running.
Hecho iniciar_ingreso(Procesos& procesos, std::string_view programa);
EstadoIngreso consultar_ingreso();
Hecho entregar_codigo(std::string_view codigo);
void cancelar_ingreso();
// Only when the sign-in in the slot is `programa`'s: one card never ends another's.
void cancelar_ingreso_de(std::string_view programa);

// Reads one of a sign-in's output streams to its end, line by line, and keeps the first
// "https://" address found in either stream; a line that is not UTF-8 ends the reading.
void lector_enlace_ingreso(std::shared_ptr<Enlace> enlace, std::unique_ptr<LectorTubo> tubo);

// The address a line carries: its first "https://" up to the next white space, without
// the full stops, closing parentheses and commas that end it; nothing when it has none.
std::optional<std::string> enlace_de_linea(std::string_view linea);

// For tests of the unusable-lock behaviour.
void romper_sesion_ingreso_para_pruebas();
void romper_enlace_para_pruebas(Enlace& enlace);

}  // namespace zelto::ia
