// Agent runs through the process runner the platform hands in.
#include "src/ia/agente.h"

#include <chrono>
#include <limits>

#include "src/comun/texto.h"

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
  vigilancia.cancelar = std::move(cancelar);
  Corrida corrida = procesos.correr(orden, vigilancia);

  SalidaAgente salida;
  salida.salida = utf8_reparado(corrida.salida);
  salida.errores = utf8_reparado(corrida.errores);
  salida.error_proceso = std::move(corrida.error_proceso);
  if (corrida.codigo) salida.codigo_salida = static_cast<std::int32_t>(*corrida.codigo);
  salida.agotado = corrida.agotado;
  salida.cancelado = corrida.cancelado;
  return salida;
}

}  // namespace zelto::ia
