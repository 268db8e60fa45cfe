// Whether an agent is on this computer, signed in and usable, and which version it
// says it is: the agent's own status report read per provider, with the outcome
// classification behind it.
#pragma once

#include <string>
#include <string_view>

#include "src/comun/procesos.h"
#include "src/comun/resultado.h"

namespace zelto::ia {

struct EstadoPrograma {
  std::string programa;  // as received
  std::string estado;    // a status word, never "cancelado"
  std::string version;   // the version report's first line, trimmed, at most 60 characters
};

enum class Sesion { iniciada, sin_iniciar, sin_veredicto };

// Claude's status report: the whole output, trimmed of white space, must be one JSON
// object whose "loggedIn" is a boolean; anything else gives no verdict.
Sesion leer_sesion_iniciada(std::string_view salida);

// The first line of a version report (before the first line feed, without the carriage
// return that ends it), trimmed of white space and cut to its first 60 characters.
std::string primera_linea(std::string_view salida);

// Finds the program and runs it twice in one run folder: its status command (20 s),
// then its version option (8 s). Fails only for an unknown provider or a run folder
// that cannot be made; an absent program is "ausente" without running anything.
Resultado<EstadoPrograma> consultar_estado(Procesos& procesos, std::string_view programa);

}  // namespace zelto::ia
