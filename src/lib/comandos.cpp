// The command table: every name the page may call, how it runs and its body.
#include "src/lib/comandos.h"

#include <array>

namespace zelto {

namespace {
constexpr auto kEnLinea = Ejecucion::en_linea;
constexpr auto kTarea = Ejecucion::tarea;
constexpr auto kLectura = Ejecucion::lectura;
constexpr auto kAgente = Ejecucion::agente;

constexpr std::array kComandos{
    // A task: it may wait for an erase sent before it, and asks the keyring meanwhile.
    Comando{"zelto_abrir_base", kTarea, &comando_abrir_base},
    Comando{"zelto_consultar", kLectura, &comando_consultar},
    Comando{"zelto_ejecutar", kTarea, &comando_ejecutar},
    Comando{"zelto_copia_guardar", kTarea, &comando_copia_guardar},
    Comando{"zelto_copia_restaurar", kTarea, &comando_copia_restaurar},
    Comando{"zelto_bitacora_anotar", kEnLinea, &comando_bitacora_anotar},
    Comando{"zelto_diagnostico", kEnLinea, &comando_diagnostico},
    Comando{"zelto_adjunto_elegir", kTarea, &comando_adjunto_elegir},
    Comando{"zelto_adjunto_ver", kTarea, &comando_adjunto_ver},
    Comando{"zelto_adjunto_descargar", kTarea, &comando_adjunto_descargar},
    Comando{"zelto_adjunto_borrar", kEnLinea, &comando_adjunto_borrar},
    Comando{"zelto_exportar", kTarea, &comando_exportar},
    Comando{"zelto_libro_diario", kLectura, &comando_libro_diario},
    // A task, as zelto_exportar: the dialog holds its worker while the person chooses.
    Comando{"zelto_exportar_libro_diario", kTarea, &comando_exportar_libro_diario},
    Comando{"zelto_leer_texto", kTarea, &comando_leer_texto},
    Comando{"zelto_abrir_enlace", kTarea, &comando_abrir_enlace},
    Comando{"zelto_sistema", kEnLinea, &comando_sistema},
    Comando{"zelto_actualizacion_aptitud", kEnLinea, &comando_actualizacion_aptitud},
    // A task: the erase waits for every command still using the books, which must not
    // hold the window's thread. It is announced as it arrives, so that an open sent
    // after it waits for it.
    Comando{"zelto_borrar_todo", kTarea, &comando_borrar_todo, &anunciar_borrado},
    Comando{"zelto_prueba", kEnLinea, &comando_prueba},
    Comando{"zelto_prueba_resultado", kEnLinea, &comando_prueba_resultado},
    Comando{"zelto_ia_estado", kAgente, &comando_ia_estado},
    Comando{"zelto_ia_preguntar", kAgente, &comando_ia_preguntar},
    Comando{"zelto_ia_cancelar", kEnLinea, &comando_ia_cancelar},
    Comando{"zelto_ia_instalar", kEnLinea, &comando_ia_instalar},
    Comando{"zelto_ia_instalacion", kEnLinea, &comando_ia_instalacion},
    Comando{"zelto_ia_ingresar", kAgente, &comando_ia_ingresar},
    Comando{"zelto_ia_ingreso", kEnLinea, &comando_ia_ingreso},
    Comando{"zelto_ia_ingreso_codigo", kEnLinea, &comando_ia_ingreso_codigo},
    Comando{"zelto_ia_ingreso_cancelar", kAgente, &comando_ia_ingreso_cancelar},
};
}  // namespace

std::span<const Comando> tabla_de_comandos() { return kComandos; }

}  // namespace zelto
