// Asking an agent, and cancelling the latest question.
#include "src/ia/preguntar.h"

#include "src/bitacora/bitacora.h"
#include "src/comun/texto.h"
#include "src/ia/archivos.h"
#include "src/ia/carpeta_temporal.h"
#include "src/ia/clasificacion.h"
#include "src/ia/entorno.h"
#include "src/ia/programas.h"
#include "src/ia/respuesta.h"
#include "src/ia/romper.h"

namespace zelto::ia {

namespace fs = std::filesystem;

// A function-local static, so the slot is created once, on the first call, even when threads race
// to make it.
RanuraCancelar& ranura_cancelar() {
  // Never destroyed: an installation or sign-in thread may still use it while the
  // process ends.
  static auto* ranura = new RanuraCancelar();
  return *ranura;
}

// --allowedTools and --setting-sources each get an empty value; preguntar_agente appends
// --settings and the settings file's path after these nine.
std::vector<std::string> argumentos_claude() {
  return {"-p",
          "--output-format",
          "text",
          "--no-session-persistence",
          "--strict-mcp-config",
          "--allowedTools",
          "",
          "--setting-sources",
          ""};
}

Resultado<RespuestaIa> preguntar_agente(Procesos& procesos, std::string_view programa,
                                        std::string_view texto) {
  ZELTO_TOMAR(valido, validar_proveedor(programa));
  (void)valido;
  // The byte length is checked before the program search, so an over-long question fails even when
  // no agent is installed.
  if (texto.size() > kMaximoPregunta) return fallo(kPreguntaLarga);
  const auto ruta = buscar_programa(programa);
  // A missing program is an answer, not a failure: the state is "ausente" and the text is empty.
  if (!ruta) return RespuestaIa{"ausente", ""};
  ZELTO_TOMAR(carpeta, crear_carpeta_temporal());
  const Entorno entorno = entorno_agente(programa, *ruta, carpeta.ruta());
  const bool es_claude = programa == "claude";

  std::vector<std::string> argumentos;
  const fs::path ultimo = carpeta.ruta() / "ultimo.txt";
  if (es_claude) {
    argumentos = argumentos_claude();
    argumentos.emplace_back("--settings");
    const fs::path ajustes = carpeta.ruta() / "settings.json";
    // Claude reads a settings file written fresh in the run folder, with no hooks and no plugins.
    if (auto escrito = escribir_archivo(ajustes, kAjustesClaude); !escrito) return escrito.fallo();
    argumentos.push_back(utf8_reparado(ajustes.native()));
  } else {
    // Codex runs read-only in the run folder, ignores the user's config and rules, reads the
    // question from standard input ("-") and writes its last message to ultimo.txt.
    const std::string corrida = utf8_reparado(carpeta.ruta().native());
    argumentos = {"exec",
                  "--sandbox",
                  "read-only",
                  "--skip-git-repo-check",
                  "--ephemeral",
                  "--ignore-user-config",
                  "--ignore-rules",
                  "-C",
                  corrida,
                  "--output-last-message",
                  utf8_reparado(ultimo.native()),
                  "-"};
  }

  // Each question gets a new flag; storing it replaces the previous one, so cancelar_pregunta
  // reaches only the latest question.
  auto bandera = std::make_shared<std::atomic<bool>>(false);
  {
    auto guarda = bloquear_ranura_cancelar();
    // With an unusable lock the question still runs; it just cannot be cancelled.
    if (guarda.usable()) ranura_cancelar().bandera = bandera;
  }
  const SalidaAgente corrida = ejecutar_agente(procesos, *ruta, argumentos, carpeta.ruta(), entorno,
                                               std::string(texto), kLimitePregunta, bandera);
  if (corrida.error_proceso)
    anotar_bitacora("ia",
                    "no se pudo iniciar " + std::string(programa) + ": " + *corrida.error_proceso);

  // Both answers are held to the same bound, and cleaned before anything judges them:
  // an answer of nothing but terminal escapes is no answer.
  std::string respuesta;
  bool cortada = false;
  if (es_claude) {
    // Claude's answer is its standard output cut at kTopeRespuesta; it counts as cut when the
    // runner already cut it or when it ran longer than the bound.
    cortada = corrida.salida_cortada || corrida.salida.size() > kTopeRespuesta;
    respuesta =
        respuesta_para_el_chat(std::string_view(corrida.salida).substr(0, kTopeRespuesta), cortada);
  } else if (auto leida = leer_acotado(ultimo, kTopeRespuesta)) {
    cortada = leida->cortada;
    respuesta = respuesta_para_el_chat(leida->bytes, cortada);
  }
  // clasificar_fallo picks the state from the run and the cleaned answer; the text is returned
  // only when that state is "disponible".
  RespuestaIa r{std::string(clasificar_fallo(corrida, respuesta)), ""};
  if (r.estado == "disponible") r.texto = std::move(respuesta);
  return r;
}

void cancelar_pregunta() {
  auto guarda = bloquear_ranura_cancelar();
  // With an unusable lock, or before any question has stored a flag, nothing is raised.
  if (guarda.usable() && ranura_cancelar().bandera) ranura_cancelar().bandera->exchange(true);
}

void romper_ranura_cancelar_para_pruebas() { romper_candado(ranura_cancelar().candado); }

}  // namespace zelto::ia
