// The sign-in slot and its four operations.
#include "src/ia/ingreso.h"

#include <thread>

#include "src/bitacora/bitacora.h"
#include "src/comun/texto.h"
#include "src/comun/utf8.h"
#include "src/ia/agente.h"
#include "src/ia/programas.h"
#include "src/ia/romper.h"

namespace zelto::ia {

namespace {

constexpr std::size_t kBloque = 8192;
// A line is kept up to this many bytes and the address sought in what is kept; the
// rest of an endless line is read and dropped.
constexpr std::size_t kMaximoLinea = 65536;

void guardar_enlace(Enlace& enlace, std::string_view linea) {
  auto url = enlace_de_linea(linea);
  if (!url) return;
  auto guarda = enlace.candado.tomar();
  if (guarda.usable() && enlace.texto.empty()) enlace.texto = std::move(*url);
}

}  // namespace

RanuraIngreso& sesion_ingreso() {
  // Never destroyed: an installation or sign-in thread may still use it while the
  // process ends.
  static auto* ranura = new RanuraIngreso();
  return *ranura;
}

std::optional<std::string> enlace_de_linea(std::string_view linea) {
  const std::size_t inicio = linea.find("https://");
  if (inicio == std::string_view::npos) return std::nullopt;
  std::size_t pos = inicio + 8, fin = pos;
  while (pos < linea.size()) {
    const char32_t c = utf8::siguiente(linea, pos);
    if (utf8::es_espacio(c)) break;
    fin = pos;
  }
  if (fin == inicio + 8) return std::nullopt;  // "https://" alone is no address
  std::string url(linea.substr(inicio, fin - inicio));
  while (!url.empty() && (url.back() == '.' || url.back() == ')' || url.back() == ','))
    url.pop_back();
  return url;
}

namespace {

void leer_enlace(Enlace& enlace, LectorTubo& tubo) {
  std::string linea;
  bool desbordada = false;
  // False when the line ends this stream's reading: one that is not UTF-8 (the other
  // stream goes on). Of an overlong line only the part kept is looked at.
  auto examinar = [&]() -> bool {
    if (desbordada) {
      guardar_enlace(enlace, utf8_reparado(linea));
    } else {
      if (linea.ends_with('\r')) linea.pop_back();
      if (!es_utf8(linea)) return false;
      guardar_enlace(enlace, linea);
    }
    linea.clear();
    desbordada = false;
    return true;
  };
  char bloque[kBloque];
  for (;;) {
    const std::ptrdiff_t n = tubo.leer(bloque, sizeof bloque);
    if (n <= 0) break;
    std::string_view trozo(bloque, static_cast<std::size_t>(n));
    for (;;) {
      const std::size_t salto = trozo.find('\n');
      const std::string_view parte = trozo.substr(0, salto);
      const std::size_t cabe = kMaximoLinea - linea.size();
      linea.append(parte.substr(0, cabe));
      desbordada = desbordada || parte.size() > cabe;
      if (salto == std::string_view::npos) break;
      trozo.remove_prefix(salto + 1);
      if (!examinar()) return;
    }
  }
  if (!linea.empty() || desbordada) examinar();
}

}  // namespace

void lector_enlace_ingreso(std::shared_ptr<Enlace> enlace, std::unique_ptr<LectorTubo> tubo) {
  try {
    leer_enlace(*enlace, *tubo);
  } catch (const std::exception&) {
    // A reader that fails only stops reading; the sign-in goes on.
  }
}

Hecho iniciar_ingreso(Procesos& procesos, std::string_view programa) {
  ZELTO_TOMAR(valido, validar_proveedor(programa));
  (void)valido;
  const auto ruta = buscar_programa(programa);
  if (!ruta) return fallo(kPrimeroInstalar);
  const bool es_claude = programa == "claude";
  const OrdenProceso orden =
      preparar_lanzador(*ruta, es_claude ? std::vector<std::string>{"auth", "login"}
                                         : std::vector<std::string>{"login"});

  auto guarda = bloquear_sesion_ingreso();
  if (!guarda.usable()) return fallo("candado");
  auto& ranura = sesion_ingreso();
  // A sign-in that cannot start leaves the one running as it was: the old tree is only
  // ended once the new child exists with its readers. It is ended before this returns
  // and long before the new agent is up far enough to wait on the fixed callback port
  // both would use.
  auto hijo = procesos.lanzar(orden, es_claude);
  if (!hijo) {
    anotar_bitacora("ia",
                    "ingresar " + std::string(programa) + ": no se pudo iniciar: " + hijo.error());
    return fallo(kNoAbrioIngreso);
  }
  auto enlace = std::make_shared<Enlace>();
  try {
    std::thread(lector_enlace_ingreso, enlace, (*hijo)->tomar_salida()).detach();
    std::thread(lector_enlace_ingreso, enlace, (*hijo)->tomar_errores()).detach();
  } catch (const std::system_error& e) {
    // Without its readers the sign-in could never show its address.
    (*hijo)->matar_arbol();
    anotar_bitacora(
        "ia", "ingresar " + std::string(programa) + ": no se pudo leer su salida: " + e.what());
    return fallo(kNoAbrioIngreso);
  }
  if (ranura.sesion) {
    ranura.sesion->proceso->matar_arbol();
    ranura.sesion.reset();
  }
  ranura.sesion = SesionIngreso{std::move(*hijo), std::string(programa), std::move(enlace)};
  return hecho();
}

EstadoIngreso consultar_ingreso() {
  // An unusable lock is no reason to refuse a poll: the slot is read all the same.
  auto guarda = bloquear_sesion_ingreso();
  EstadoIngreso e;
  const auto& sesion = sesion_ingreso().sesion;
  if (!sesion) return e;
  const Hijo::Consulta c = sesion->proceso->consultar();
  e.terminado = c.estado != Hijo::Estado::corriendo;
  e.exito = c.estado == Hijo::Estado::terminado && c.codigo == 0;
  e.activo = !e.terminado;
  e.programa = sesion->programa;
  e.pide_codigo = sesion->programa == "claude";
  {
    auto guarda_enlace = sesion->enlace->candado.tomar();
    if (guarda_enlace.usable()) e.url = sesion->enlace->texto;
  }
  return e;
}

Hecho entregar_codigo(std::string_view codigo) {
  const std::string_view limpio = utf8::recortado(codigo);
  if (limpio.empty() || limpio.size() > kMaximoCodigo ||
      limpio.find('\n') != std::string_view::npos)
    return fallo(kCodigoIncorrecto);
  auto guarda = bloquear_sesion_ingreso();
  if (!guarda.usable()) return fallo("candado");
  auto& sesion = sesion_ingreso().sesion;
  if (!sesion) return fallo(kSinIngreso);
  if (!sesion->proceso->tiene_entrada()) return fallo(kSinCodigo);
  if (!sesion->proceso->escribir(std::string(limpio) + "\n")) return fallo(kCodigoNoEntregado);
  return hecho();
}

void cancelar_ingreso() {
  auto guarda = bloquear_sesion_ingreso();
  if (!guarda.usable()) return;
  auto& sesion = sesion_ingreso().sesion;
  if (!sesion) return;
  sesion->proceso->matar_arbol();
  sesion.reset();
}

void cancelar_ingreso_de(std::string_view programa) {
  auto guarda = bloquear_sesion_ingreso();
  if (!guarda.usable()) return;
  auto& sesion = sesion_ingreso().sesion;
  if (!sesion || sesion->programa != programa) return;
  sesion->proceso->matar_arbol();
  sesion.reset();
}

void romper_sesion_ingreso_para_pruebas() { romper_candado(sesion_ingreso().candado); }
void romper_enlace_para_pruebas(Enlace& enlace) { romper_candado(enlace.candado); }

}  // namespace zelto::ia
