// The assistant's nine commands: status, asking and cancelling, installing and its
// progress, and the four steps of a sign-in.
#include <exception>

#include "config/configuracion.h"
#include "src/bitacora/bitacora.h"
#include "src/ia/avance.h"
#include "src/ia/estado_programa.h"
#include "src/ia/ingreso.h"
#include "src/ia/instalador.h"
#include "src/ia/preguntar.h"
#include "src/ia/programas.h"
#include "src/lib/comandos.h"
#include "src/lib/tareas.h"

namespace zelto {

namespace {

// A fault inside the blocking work answers as a failed task would, never as a crash.
template <class F>
Respuesta protegido(F&& trabajo) {
  try {
    return trabajo();
  } catch (const std::exception& e) {
    return fallo(std::string("la tarea del asistente terminó de forma anormal: ") + e.what());
  }
}

}  // namespace

bool instala_codex(const Contexto& contexto) { return !contexto.ia.huella_codex.empty(); }

ia::Ajustes ajustes_ia_incorporados() {
  const auto& herramientas = config::herramientas();
  const auto& descargas = config::descargas_ia();
  return ia::Ajustes{std::filesystem::path(herramientas.curl),
                     std::filesystem::path(herramientas.tar),
                     std::string(descargas.claude),
                     std::string(descargas.codex),
                     std::string(descargas.huella_codex),
                     std::nullopt};
}

Respuesta comando_ia_estado(Contexto& contexto, const Argumentos& a) {
  ZELTO_TOMAR(programa, a.texto("programa"));
  return protegido([&]() -> Respuesta {
    ZELTO_TOMAR(estado, ia::consultar_estado(contexto.servicios.procesos, programa));
    Json r = Json::object();
    r["programa"] = estado.programa;
    r["estado"] = estado.estado;
    r["version"] = estado.version;
    return r;
  });
}

Respuesta comando_ia_preguntar(Contexto& contexto, const Argumentos& a) {
  ZELTO_TOMAR(programa, a.texto("programa"));
  ZELTO_TOMAR(texto, a.texto("texto"));
  return protegido([&]() -> Respuesta {
    ZELTO_TOMAR(respuesta, ia::preguntar_agente(contexto.servicios.procesos, programa, texto));
    if (respuesta.estado != "disponible") anotar_bitacora("ia", "respuesta: " + respuesta.estado);
    Json r = Json::object();
    r["estado"] = respuesta.estado;
    r["texto"] = respuesta.texto;
    return r;
  });
}

Respuesta comando_ia_cancelar(Contexto&, const Argumentos&) {
  ia::cancelar_pregunta();
  return Json(nullptr);
}

Respuesta comando_ia_instalar(Contexto& contexto, const Argumentos& a) {
  ZELTO_TOMAR(programa, a.texto("programa"));
  const std::filesystem::path datos = contexto.estado.carpeta_datos();
  ZELTO_TOMAR(valido, ia::validar_proveedor(programa));
  (void)valido;
  // Without the data folder the downloads would land wherever the program runs.
  if (datos.empty()) return fallo("no se conoce la carpeta de datos");
  // A build without the pinned digest cannot vouch for ChatGPT's package: refused
  // before any record says an installation began.
  if (programa == "codex" && contexto.ia.huella_codex.empty()) return fallo(kSinHuellaCodex);
  switch (ia::empezar_instalacion(programa)) {
    case ia::Inicio::candado:
      return fallo("candado");
    case ia::Inicio::ya_corre:
      return Json(nullptr);
    case ia::Inicio::otro_corre:
      // Its progress would never show on this provider's card.
      return fallo(kOtraInstalacion);
    case ia::Inicio::iniciada:
      break;
  }
  // On the agents' executor like every other agent run: the installation's downloads
  // and its agent runs never take a thread the books need.
  Procesos& procesos = contexto.servicios.procesos;
  tareas_de_agentes().lanzar(
      [&procesos, ajustes = contexto.ia, raiz = datos / "programas", programa] {
        try {
          ia::instalar_agente(procesos, ajustes, raiz, programa);
        } catch (const std::exception& e) {
          // A fault inside the installation ends it as failed, never the program.
          anotar_bitacora("ia", "instalar " + programa + ": " + e.what());
          ia::terminar_instalacion(false);
        }
      });
  return Json(nullptr);
}

Respuesta comando_ia_instalacion(Contexto&, const Argumentos&) {
  const auto foto = ia::foto_avance();
  if (!foto) return Json(nullptr);
  Json r = Json::object();
  r["programa"] = foto->programa;
  r["fase"] = std::string(ia::texto_fase(foto->fase));
  r["hechos"] = foto->hechos;
  r["total"] = foto->total;
  if (foto->fase == ia::Fase::fallo) r["motivo"] = foto->motivo;
  return r;
}

Respuesta comando_ia_ingresar(Contexto& contexto, const Argumentos& a) {
  ZELTO_TOMAR(programa, a.texto("programa"));
  ZELTO_TOMAR(iniciado, ia::iniciar_ingreso(contexto.servicios.procesos, programa));
  (void)iniciado;
  return Json(nullptr);
}

Respuesta comando_ia_ingreso(Contexto&, const Argumentos&) {
  const ia::EstadoIngreso e = ia::consultar_ingreso();
  Json r = Json::object();
  r["activo"] = e.activo;
  r["programa"] = e.programa;
  r["pideCodigo"] = e.pide_codigo;
  r["url"] = e.url;
  r["terminado"] = e.terminado;
  r["exito"] = e.exito;
  return r;
}

Respuesta comando_ia_ingreso_codigo(Contexto&, const Argumentos& a) {
  ZELTO_TOMAR(codigo, a.texto("codigo"));
  ZELTO_TOMAR(entregado, ia::entregar_codigo(codigo));
  (void)entregado;
  return Json(nullptr);
}

// With `programa` (a text), only that provider's sign-in is ended; without it, or with
// anything else there, whichever runs, as before.
Respuesta comando_ia_ingreso_cancelar(Contexto&, const Argumentos& a) {
  if (auto programa = a.texto("programa"))
    ia::cancelar_ingreso_de(*programa);
  else
    ia::cancelar_ingreso();
  return Json(nullptr);
}

}  // namespace zelto
