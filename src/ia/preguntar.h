// One question to an agent: run once, hidden, in a fresh run folder with the cleaned
// environment, the question on its standard input and three minutes to answer; and the
// cancel flag of the latest question, which zelto_ia_cancelar raises.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "src/comun/candado.h"
#include "src/comun/procesos.h"
#include "src/comun/resultado.h"
#include "src/ia/agente.h"

namespace zelto::ia {

inline constexpr std::size_t kMaximoPregunta = 200000;    // bytes of UTF-8
inline constexpr std::uint64_t kLimitePregunta = 180000;  // ms
inline constexpr char kPreguntaLarga[] = "La pregunta es demasiado larga";
inline constexpr char kAjustesClaude[] = R"({"hooks":{},"enabledPlugins":{}})";

struct RespuestaIa {
  std::string estado;
  std::string texto;  // the trimmed answer when `estado` is "disponible", else empty
};

// The nine first arguments of a Claude question.
std::vector<std::string> argumentos_claude();

// Checks the provider, then the length, finds the program ("ausente" without running
// anything when there is none), and runs it. Fails only for its arguments, a run folder
// that cannot be made, or Claude's settings file that cannot be written.
Resultado<RespuestaIa> preguntar_agente(Procesos& procesos, std::string_view programa,
                                        std::string_view texto);

// Raises the flag of the latest question, if there is one.
void cancelar_pregunta();

// The slot of the latest question's flag, behind its own lock; never emptied.
struct RanuraCancelar {
  Candado candado;
  BanderaCancelar bandera;
};
RanuraCancelar& ranura_cancelar();
inline Candado::Guarda bloquear_ranura_cancelar() { return ranura_cancelar().candado.tomar(); }

// For tests of the unusable-lock behaviour.
void romper_ranura_cancelar_para_pruebas();

}  // namespace zelto::ia
