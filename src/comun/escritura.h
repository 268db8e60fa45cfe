// The one way every file the program says it wrote reaches the disk: a temporary beside
// the target, written and synced, renamed over the target, then the folder synced, so
// that neither a power cut nor a disk error right after the answer takes it back.
#pragma once

#include <filesystem>
#include <string_view>

#include "src/comun/resultado.h"

namespace zelto {

// Forces the entries of `carpeta` to disk: what was created, renamed or removed in it
// survives a power cut once this answers. A file system that cannot sync a folder at all
// counts as done; any other failure answers the operating system's text.
Hecho sincronizar_carpeta(const std::filesystem::path& carpeta);

// Makes the folders missing on the way to `carpeta`, each one synced into the folder
// above it, so a file later kept inside is not lost with a folder that never reached
// the disk. A failure answers the operating system's text.
Hecho crear_carpetas(const std::filesystem::path& carpeta);

// Gives `temporal`, a finished file in the same folder as `destino`, the name `destino`
// for good: the file's bytes are synced, it is renamed over the target, and the folder is
// synced. A failure answers the operating system's text; the temporary is left to the
// caller.
Hecho instalar_archivo(const std::filesystem::path& temporal, const std::filesystem::path& destino);

// Unlinks the file `ruta`, leaving its folder's sync to the caller: until then a power cut
// may bring the name back. A name already gone counts as removed. A failure answers the
// operating system's text, and then the file is still there.
Hecho quitar_nombre(const std::filesystem::path& ruta);

// Removes the file `ruta` for good: its name is unlinked and its folder synced, so that
// neither a power cut nor a disk error right after the answer brings it back. A name
// already gone counts as removed. A failure answers the operating system's text.
Hecho borrar_archivo(const std::filesystem::path& ruta);

// Removes the folder `carpeta` with all it holds (a link inside is removed, never what
// it names), then syncs the folder above, so it does not come back. A folder already gone
// counts as removed. A failure answers the operating system's text: what could be removed
// is gone, the rest is still there.
Hecho borrar_carpeta(const std::filesystem::path& carpeta);

// Writes `bytes` to `ruta`, creating the file or replacing it: they go to a temporary
// file in the same folder, which takes the target's name through `instalar_archivo`
// only once complete, so a failure never leaves half a file under that name. A file
// already there keeps its permissions; a symbolic link is followed to the file it names.
// A failure answers the operating system's text and leaves no temporary file behind.
Hecho escribir_entero(const std::filesystem::path& ruta, std::string_view bytes);

// The steps at which the writer reaches the disk, each of which a disk may refuse.
enum class PasoDeDisco {
  crear,                // a new file or folder
  escribir,             // a file's bytes
  sincronizar,          // a file's bytes to the disk
  renombrar,            // a finished file over its target
  borrar,               // a name unlinked, a file's or an empty folder's
  sincronizar_carpeta,  // a folder's entries to the disk
};

// A disk that refuses, for tests only: asked before every step with the path the step
// touches, an answer other than 0 is the error number the step fails with, as if the
// system had answered it. Nothing sets one in the program, where it costs one load a step.
using FallaDeDisco = int (*)(PasoDeDisco paso, const std::filesystem::path& ruta);
void poner_falla_de_disco(FallaDeDisco falla);

}  // namespace zelto
