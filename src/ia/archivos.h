// Small whole-file reads and writes of the assistant's own files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "src/comun/resultado.h"

namespace zelto::ia {

// Creates the file (never through a link) or empties it, and writes all of `bytes`;
// the system's text on failure.
Hecho escribir_archivo(const std::filesystem::path& ruta, std::string_view bytes);

// The whole file; the system's text on failure.
Resultado<std::string> leer_archivo(const std::filesystem::path& ruta);

}  // namespace zelto::ia
