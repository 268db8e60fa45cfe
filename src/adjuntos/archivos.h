// Whole-file reads bounded by a size limit, for the commands that take in a file the
// person chose or an attachment file, and where a chosen path lies.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "src/comun/resultado.h"

namespace zelto {

struct LecturaAcotada {
  enum class Desenlace {
    leida,             // `bytes` holds the whole file
    no_regular,        // a folder, FIFO, device or socket: nothing was read
    demasiado_grande,  // more than the limit: at most limit + 1 bytes were read
  };
  Desenlace desenlace = Desenlace::leida;
  std::string bytes;
};

// Reads a regular file of at most `limite` bytes. The file is opened without waiting
// (a FIFO with no writer never blocks), its kind and size are checked before anything
// is read, and never more than `limite` + 1 bytes are read, so a file that grows while
// it is read is still caught. An open or read failure answers the operating system's
// text.
Resultado<LecturaAcotada> leer_acotado(const std::filesystem::path& ruta, std::uint64_t limite);

// Whether `ruta`, with its symbolic links resolved, is `carpeta` itself or lies inside it.
bool esta_dentro_de(const std::filesystem::path& carpeta, const std::filesystem::path& ruta);

// Whether `ruta` itself or any folder above it, as written and with its symbolic links
// resolved, is `carpeta` by identity (the same device and inode): what a second path to
// the same folder reaches that no comparison of path text sees, such as a bind mount or
// another mount of the same file system.
bool alcanza_la_carpeta(const std::filesystem::path& carpeta, const std::filesystem::path& ruta);

}  // namespace zelto
