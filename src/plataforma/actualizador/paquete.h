// The update package, a gzip-compressed tar of the program's install folder: checking
// its members, unpacking it with the system's tar, and putting it in place of the
// current install in one step.
#pragma once

#include <filesystem>
#include <string_view>

#include "src/comun/resultado.h"

namespace zelto::plataforma::actualizacion {

// Reads the listing of the package open at `fd` (read from its start) and refuses it
// when any member could land outside the folder it is unpacked into: an absolute name,
// a ".." part in a name or in a link's target, an absolute link target, or a member
// that is neither a file, a folder nor a link. With relative, downward-only targets,
// no chain of links can lead out either.
Hecho revisar_contenido(int fd);

// Unpacks the package open at `fd` into the empty folder `destino` and answers the
// folder that holds `programa` as an executable file: `destino` itself, or the one
// folder the package has at its top. Call `revisar_contenido` first.
Resultado<std::filesystem::path> desempacar(int fd, const std::filesystem::path& destino,
                                            std::string_view programa);

// Puts `nueva` where `instalacion` is, atomically where the file system can exchange
// two names (otherwise by two renames, undone when the second fails), and answers
// where the former install now lies.
Resultado<std::filesystem::path> intercambiar(const std::filesystem::path& instalacion,
                                              const std::filesystem::path& nueva);

}  // namespace zelto::plataforma::actualizacion
