// The hold one process keeps on a data folder for as long as it lives, so that two
// programs never write the same books.
#pragma once

#include <filesystem>

#include "src/comun/resultado.h"

namespace zelto {

// The name of the file in the data folder that carries the hold.
inline constexpr char kArchivoTenencia[] = "zelto.tenencia";

// Takes the hold on `carpeta` for the rest of this process's life: true when this process
// holds it (now, or from an earlier call), false when another process does. The system
// frees it when the process ends, however it ends (a kill included), and never before:
// the books may be closed, erased and opened again meanwhile. A lock file that cannot be
// made or locked answers the system's text.
Resultado<bool> tomar_carpeta(const std::filesystem::path& carpeta);

}  // namespace zelto
