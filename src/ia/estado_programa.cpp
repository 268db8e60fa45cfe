// The status check of one provider.
#include "src/ia/estado_programa.h"

#include "src/comun/utf8.h"
#include "src/ia/agente.h"
#include "src/ia/carpeta_temporal.h"
#include "src/ia/clasificacion.h"
#include "src/ia/entorno.h"
#include "src/ia/json_acotado.h"
#include "src/ia/programas.h"

namespace zelto::ia {

namespace {
// Last argument of ejecutar_agente, for the status run and for the version run respectively.
constexpr std::uint64_t kLimiteEstado = 20000;
constexpr std::uint64_t kLimiteVersion = 8000;
// Counted in characters, not bytes: primera_linea steps through the line with utf8::siguiente.
constexpr std::size_t kLargoVersion = 60;
}  // namespace

Sesion leer_sesion_iniciada(std::string_view salida) {
  // Trimming first lets blank lines or trailing space around the object still give a verdict.
  auto valor = leer_documento(utf8::recortado(salida));
  if (!valor || !valor->is_object()) return Sesion::sin_veredicto;
  auto it = valor->find("loggedIn");
  if (it == valor->end() || !it->is_boolean()) return Sesion::sin_veredicto;
  return it->get<bool>() ? Sesion::iniciada : Sesion::sin_iniciar;
}

std::string primera_linea(std::string_view salida) {
  // With no line feed, find gives npos and the whole output counts as the first line.
  std::string_view linea = salida.substr(0, salida.find('\n'));
  if (linea.ends_with('\r')) linea.remove_suffix(1);
  linea = utf8::recortado(linea);
  std::size_t pos = 0;
  // Each step advances pos by one whole character, so the cut never splits a multi-byte one; a
  // line of two-byte 'ñ' stops after 60 characters, which is 120 bytes.
  for (std::size_t n = 0; n < kLargoVersion && pos < linea.size(); ++n) utf8::siguiente(linea, pos);
  return std::string(linea.substr(0, pos));
}

Resultado<EstadoPrograma> consultar_estado(Procesos& procesos, std::string_view programa) {
  ZELTO_TOMAR(valido, validar_proveedor(programa));
  (void)valido;
  // Starts as "ausente" with no version, and is returned that way when the program is not found.
  EstadoPrograma estado{std::string(programa), "ausente", ""};
  const auto ruta = buscar_programa(programa);
  if (!ruta) return estado;
  ZELTO_TOMAR(carpeta, crear_carpeta_temporal());
  const Entorno entorno = entorno_agente(programa, *ruta, carpeta.ruta());
  const bool es_claude = programa == "claude";

  const SalidaAgente s = ejecutar_agente(procesos, *ruta,
                                         es_claude ? std::vector<std::string>{"auth", "status"}
                                                   : std::vector<std::string>{"login", "status"},
                                         carpeta.ruta(), entorno, std::nullopt, kLimiteEstado);
  // A timeout is checked before a process error, and both are checked before the report is read at
  // all.
  if (s.agotado) {
    estado.estado = "sin_respuesta";
  } else if (s.error_proceso) {
    estado.estado = "inservible";
  } else if (es_claude) {
    switch (leer_sesion_iniciada(s.salida)) {
      case Sesion::iniciada:
        // Even a report saying signed in counts as no session when the status command exits
        // non-zero.
        estado.estado = s.codigo_salida == 0 ? "disponible" : "sin_sesion";
        break;
      case Sesion::sin_iniciar:
        estado.estado = "sin_sesion";
        break;
      case Sesion::sin_veredicto:
        estado.estado = clasificar_fallo(s, "");
        break;
    }
  } else {
    const std::string texto = minusculas(s.salida + "\n" + s.errores);
    // "not logged in" must be tested first: it contains "logged in", which would otherwise mark a
    // signed-out agent as available.
    if (texto.find("not logged in") != std::string::npos)
      estado.estado = "sin_sesion";
    else if (s.codigo_salida == 0 && texto.find("logged in") != std::string::npos)
      estado.estado = "disponible";
    else
      estado.estado = clasificar_fallo(s, "");
  }

  // Asked whatever the status run gave; only what it printed counts.
  const SalidaAgente v = ejecutar_agente(procesos, *ruta, {"--version"}, carpeta.ruta(), entorno,
                                         std::nullopt, kLimiteVersion);
  estado.version = primera_linea(v.salida);
  return estado;
}

}  // namespace zelto::ia
