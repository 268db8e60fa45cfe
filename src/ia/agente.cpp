// Agent runs through the process runner the platform hands in.
#include "src/ia/agente.h"

#include <chrono>
#include <limits>

#include "src/comun/texto.h"
#include "src/ia/corridas.h"
#include "src/ia/respuesta.h"

namespace zelto::ia {

OrdenProceso preparar_lanzador(const std::filesystem::path& programa,
                               std::vector<std::string> argumentos) {
  return OrdenProceso{programa, std::move(argumentos), std::nullopt, {}};
}

SalidaAgente ejecutar_agente(Procesos& procesos, const std::filesystem::path& programa,
                             const std::vector<std::string>& argumentos,
                             const std::filesystem::path& carpeta, const Entorno& entorno,
                             std::optional<std::string> entrada, std::uint64_t limite_ms,
                             BanderaCancelar cancelar) {
  OrdenProceso orden = preparar_lanzador(programa, argumentos);
  orden.entorno = entorno;
  orden.carpeta = carpeta;
  Vigilancia vigilancia;
  vigilancia.entrada = std::move(entrada);
  constexpr auto kMaximo =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 1000000);
  vigilancia.limite =
      std::chrono::milliseconds(static_cast<std::int64_t>(std::min(limite_ms, kMaximo)));
  // Registered while it goes on, so that closing the program cancels it too.
  const CorridaEnCurso en_curso(std::move(cancelar));
  vigilancia.cancelar = en_curso.bandera();
  Corrida corrida = procesos.correr(orden, vigilancia);

  SalidaAgente salida;
  // A cut that fell inside a character drops it, rather than showing it as U+FFFD.
  salida.salida = utf8_reparado(corrida.salida_cortada ? sin_caracter_partido(corrida.salida)
                                                       : std::string_view(corrida.salida));
  salida.salida_cortada = corrida.salida_cortada;
  salida.errores = utf8_reparado(corrida.errores);
  salida.error_proceso = std::move(corrida.error_proceso);
  if (corrida.codigo) salida.codigo_salida = static_cast<std::int32_t>(*corrida.codigo);
  salida.agotado = corrida.agotado;
  salida.cancelado = corrida.cancelado;
  return salida;
}

}  // namespace zelto::ia
