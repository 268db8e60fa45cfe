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

// Removes the file `ruta` for good: its name is unlinked and its folder synced, so that
// neither a power cut nor a disk error right after the answer brings it back. A name
// already gone counts as removed. A failure answers the operating system's text.
Hecho borrar_archivo(const std::filesystem::path& ruta);

// Writes `bytes` to `ruta`, creating the file or replacing it: they go to a temporary
// file in the same folder, which takes the target's name through `instalar_archivo`
// only once complete, so a failure never leaves half a file under that name. A file
// already there keeps its permissions; a symbolic link is followed to the file it names.
// A failure answers the operating system's text and leaves no temporary file behind.
Hecho escribir_entero(const std::filesystem::path& ruta, std::string_view bytes);

}  // namespace zelto
