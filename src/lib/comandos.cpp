// The command table: every name the page may call, how it runs and its body.
#include "src/lib/comandos.h"

#include <array>

namespace zelto {

namespace {
constexpr auto en_linea = Ejecucion::en_linea;
constexpr auto tarea = Ejecucion::tarea;

constexpr std::array kComandos{
    Comando{"zelto_abrir_base", en_linea, &comando_abrir_base},
    Comando{"zelto_consultar", tarea, &comando_consultar},
    Comando{"zelto_ejecutar", tarea, &comando_ejecutar},
    Comando{"zelto_copia_guardar", tarea, &comando_copia_guardar},
    Comando{"zelto_copia_restaurar", tarea, &comando_copia_restaurar},
    Comando{"zelto_bitacora_anotar", en_linea, &comando_bitacora_anotar},
    Comando{"zelto_diagnostico", en_linea, &comando_diagnostico},
    Comando{"zelto_adjunto_elegir", tarea, &comando_adjunto_elegir},
    Comando{"zelto_adjunto_ver", en_linea, &comando_adjunto_ver},
    Comando{"zelto_adjunto_descargar", tarea, &comando_adjunto_descargar},
    Comando{"zelto_adjunto_borrar", en_linea, &comando_adjunto_borrar},
    Comando{"zelto_exportar", tarea, &comando_exportar},
    Comando{"zelto_leer_texto", tarea, &comando_leer_texto},
    Comando{"zelto_abrir_enlace", en_linea, &comando_abrir_enlace},
    Comando{"zelto_sistema", en_linea, &comando_sistema},
    Comando{"zelto_actualizacion_aptitud", en_linea, &comando_actualizacion_aptitud},
    Comando{"zelto_borrar_todo", en_linea, &comando_borrar_todo},
    Comando{"zelto_prueba", en_linea, &comando_prueba},
    Comando{"zelto_prueba_resultado", en_linea, &comando_prueba_resultado},
    Comando{"zelto_ia_estado", tarea, &comando_ia_estado},
    Comando{"zelto_ia_preguntar", tarea, &comando_ia_preguntar},
    Comando{"zelto_ia_cancelar", en_linea, &comando_ia_cancelar},
    Comando{"zelto_ia_instalar", en_linea, &comando_ia_instalar},
    Comando{"zelto_ia_instalacion", en_linea, &comando_ia_instalacion},
    Comando{"zelto_ia_ingresar", en_linea, &comando_ia_ingresar},
    Comando{"zelto_ia_ingreso", en_linea, &comando_ia_ingreso},
    Comando{"zelto_ia_ingreso_codigo", en_linea, &comando_ia_ingreso_codigo},
    Comando{"zelto_ia_ingreso_cancelar", en_linea, &comando_ia_ingreso_cancelar},
};
}  // namespace

std::span<const Comando> tabla_de_comandos() { return kComandos; }

}  // namespace zelto
