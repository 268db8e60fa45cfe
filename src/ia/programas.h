// The two agent programs the assistant works with, the home folder as it sees it, and
// discovery: the search that turns a provider's name into the program file to run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/comun/resultado.h"

namespace zelto::ia {

inline constexpr char kProveedorNoDisponible[] = "Ese proveedor no está disponible";

// Succeeds for exactly "claude" or "codex", byte for byte.
Hecho validar_proveedor(std::string_view programa);

// HOME as the process received it; "." when it is absent (an empty HOME stays empty).
std::filesystem::path carpeta_usuario();
// The home folder as text, each ill-formed UTF-8 sequence replaced by U+FFFD.
std::string texto_usuario();

// The folders searched after PATH, in order: under the home text (only when it is an
// absolute path, so that nothing relative ever names a program) ".npm-global/bin",
// ".local/bin", "bin", ".codex/bin", then "/usr/local/bin".
std::vector<std::string> carpetas_de_busqueda(std::string_view casa);

// The first candidate, folder by folder (the absolute pieces of PATH, then the fixed
// folders), that is a regular file with an execute bit, links followed; nothing when
// none is. Never cached: a program installed or removed meanwhile is seen by the next
// search. `programa` has passed validar_proveedor.
std::optional<std::filesystem::path> buscar_programa(std::string_view programa);

}  // namespace zelto::ia
