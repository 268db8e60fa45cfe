// The desktop program's entry: builds the application in its fixed order (desktop
// services, Estado, start-up hook, command handler, built-in configuration on a
// thread of its own) and runs the window's event loop.
#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

#include "base/lectoras.h"
#include "config/configuracion.h"
#include "src/ia/corridas.h"
#include "src/lib/arranque.h"
#include "src/lib/complementos.h"
#include "src/lib/despacho.h"
#include "src/plataforma/actualizador/actualizador.h"
#include "src/plataforma/escritorio.h"
#include "src/plataforma/memoria.h"
#include "src/plataforma/ventana.h"

namespace zelto {
namespace {

constexpr std::size_t kPilaConfiguracion = 8u * 1024u * 1024u;

// The built-in configuration as the window layer takes it.
plataforma::OpcionesVentana contexto_aplicacion() {
  const auto& paquete = config::paquete();
  const auto& ventana = config::ventana_principal();
  plataforma::OpcionesVentana o;
  o.etiqueta = ventana.etiqueta;
  o.titulo = ventana.titulo;
  o.ancho = ventana.ancho;
  o.alto = ventana.alto;
  o.ancho_minimo = ventana.ancho_minimo;
  o.alto_minimo = ventana.alto_minimo;
  o.icono_png = config::icono_ventana();
  o.politica_contenido = config::politica_contenido();
  o.origenes_remotos = config::origenes_remotos();
  o.pagina = "/" + std::string(ventana.pagina);
  o.nombre_aplicacion = paquete.nombre_producto;
  o.version = paquete.version;
  if (auto datos = carpeta_de_datos(paquete.identificador)) o.carpeta_web = carpeta_web(*datos);
  return o;
}

struct Construccion {
  plataforma::OpcionesVentana opciones;
  bool fallo = false;
};

void* construir(void* dato) {
  auto* c = static_cast<Construccion*>(dato);
  try {
    c->opciones = contexto_aplicacion();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "no se pudo crear la configuración de la aplicación: %s\n", e.what());
    c->fallo = true;
  }
  return nullptr;
}

// The configuration is built on a thread with an 8 MiB stack, which exists only for
// this step.
plataforma::OpcionesVentana configuracion_en_hilo_propio() {
  Construccion c;
  pthread_attr_t atributos;
  pthread_t hilo;
  if (pthread_attr_init(&atributos) != 0 ||
      pthread_attr_setstacksize(&atributos, kPilaConfiguracion) != 0 ||
      pthread_create(&hilo, &atributos, &construir, &c) != 0) {
    std::fputs("unable to create thread with 8MiB stack\n", stderr);
    std::exit(101);
  }
  pthread_attr_destroy(&atributos);
  pthread_join(hilo, nullptr);
  if (c.fallo) std::exit(101);
  return std::move(c.opciones);
}

int arrancar_app(int argc, char** argv) {
  plataforma::devolver_bloques_grandes();
  plataforma::ignorar_sigpipe();
  const auto& paquete = config::paquete();
  // Live for the whole process: task commands may still be running when the loop
  // ends, and the process ends without waiting for them.
  auto* servicios = new plataforma::ServiciosEscritorio();
  auto* estado = new Estado();
  auto* tareas = new Tareas(std::max(4u, std::thread::hardware_concurrency()));
  // One thread for each read connection: more could only wait for one.
  auto* lecturas = new Tareas(Lectoras::kMaximo);

  // The updater plug-in, with the settings built in; the restart releases the books
  // Estado holds before the program starts again.
  namespace actualizacion = plataforma::actualizacion;
  const auto& incorporado = config::actualizador();
  actualizacion::Ajustes ajustes;
  ajustes.endpoint = incorporado.endpoints.empty() ? std::string() : incorporado.endpoints.front();
  ajustes.clave_publica = incorporado.clave_publica;
  auto* actualizador = new actualizacion::Actualizador(ajustes, std::string(paquete.version));
  auto* ventana_activa = new std::atomic<plataforma::Ventana*>(nullptr);
  auto* complementos = new Complementos{
      [actualizador](std::chrono::milliseconds limite) { return actualizador->comprobar(limite); },
      [actualizador](std::string_view version, std::function<void(Json)> progreso) {
        return actualizador->descargar_e_instalar(
            version, [progreso](actualizacion::Evento e) { progreso(actualizacion::a_json(e)); });
      },
      [ventana_activa](std::string nombre, std::string json) {
        if (auto* v = ventana_activa->load()) v->emitir(std::move(nombre), std::move(json));
      },
      [estado, servicios] {
        estado->quitar_base();
        std::fflush(nullptr);
        servicios->proceso.reiniciar();
      }};
  auto* contexto = new Contexto{*estado,   servicios->servicios(),       *tareas,
                                *lecturas, std::string(paquete.version), complementos};

  auto al_arrancar = [estado, &paquete, ventana_activa](plataforma::Ventana& ventana) {
    ventana_activa->store(&ventana);
    auto r = preparar_app(*estado, paquete.identificador, paquete.version,
                          [&ventana] { ventana.mostrar_y_enfocar(); });
    if (!r) {
      std::fprintf(stderr, "Failed to setup app: error encountered during setup hook: %s\n",
                   r.error().c_str());
      plataforma::terminar_programa(101);
    }
  };
  auto manejador = [contexto](std::string nombre, std::string args, bool bytes,
                              plataforma::Responder responder) {
    invocar_texto(*contexto, nombre, args, bytes,
                  [responder = std::move(responder)](RespuestaTexto r) {
                    responder(r.ok, std::move(r.json));
                  });
  };
  auto activos = [](std::string_view ruta) -> std::optional<plataforma::Activo> {
    auto a = config::activo(ruta);
    if (!a) return std::nullopt;
    return plataforma::Activo{std::move(a->tipo), std::move(a->bytes)};
  };

  // Folders a killed earlier run of ours left behind: nobody else removes them.
  ia::barrer_carpetas_viejas();
  plataforma::OpcionesVentana opciones = configuracion_en_hilo_propio();
  auto codigo = plataforma::ejecutar(argc, argv, opciones, activos, manejador, al_arrancar);
  if (!codigo) {
    std::fprintf(stderr, "no se pudo abrir Velmar Zelto: %s\n", codigo.error().c_str());
    return 101;
  }
  // The window is closed: no agent may run on, and no run folder stay behind.
  ia::cerrar_corridas(std::chrono::seconds(5));
  // Releasing Estado's handle closes the books unless a running command still holds them.
  estado->quitar_base();
  std::fflush(nullptr);
  std::_Exit(*codigo);
}

}  // namespace
}  // namespace zelto

int main(int argc, char** argv) { return zelto::arrancar_app(argc, argv); }
