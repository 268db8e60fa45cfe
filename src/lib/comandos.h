// The bodies of the commands the dispatcher offers, one per command.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "src/lib/despacho.h"

namespace zelto {

// Refuses ("destino_en_los_libros") a file the person chose to save to when it is one of
// the books' own files ("zelto.db", its "-wal" and "-shm", by name or by identity) or
// lies anywhere in the data folder, by its path or by any path to it (its folder or one
// above it is the data folder's device and inode); asked before anything is written.
Hecho destino_permitido(Contexto& contexto, const std::filesystem::path& destino);

// Saves a file the person chooses for `nombre` through the native save dialog (one
// filter, named by the extension, that lists it alone): false when cancelled. `contenido`
// gives the file's bytes (held by the caller until this returns), only once the
// destination is chosen and allowed, beginning with the `marca` it is given: the
// byte-order mark for a ".csv" name (a name without a full stop counts as one), nothing
// for another. Its failure, or the writer's, is the answer.
Respuesta exportar_con_dialogo(
    Contexto& contexto, const std::string& nombre,
    const std::function<Resultado<std::string_view>(std::string_view marca)>& contenido);

// Refusals of zelto_ia_instalar that the page words in the person's language.
inline constexpr char kSinHuellaCodex[] = "sin_huella_codex";
inline constexpr char kOtraInstalacion[] = "otra_instalacion";
// Whether this build can install ChatGPT's agent: only with the pinned digest.
bool instala_codex(const Contexto& contexto);

Respuesta comando_abrir_base(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_consultar(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_ejecutar(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_copia_guardar(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_copia_restaurar(Contexto& contexto, const Argumentos& argumentos);

Respuesta comando_bitacora_anotar(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_diagnostico(Contexto& contexto, const Argumentos& argumentos);

Respuesta comando_adjunto_elegir(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_adjunto_ver(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_adjunto_descargar(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_adjunto_borrar(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_exportar(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_libro_diario(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_exportar_libro_diario(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_leer_texto(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_abrir_enlace(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_sistema(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_actualizacion_aptitud(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_borrar_todo(Contexto& contexto, const Argumentos& argumentos);
// What the erase's call marks the moment it arrives, before it waits for a worker.
void anunciar_borrado(Contexto& contexto);
Respuesta comando_prueba(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_prueba_resultado(Contexto& contexto, const Argumentos& argumentos);

Respuesta comando_ia_estado(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_ia_preguntar(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_ia_cancelar(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_ia_instalar(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_ia_instalacion(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_ia_ingresar(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_ia_ingreso(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_ia_ingreso_codigo(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_ia_ingreso_cancelar(Contexto& contexto, const Argumentos& argumentos);

}  // namespace zelto
