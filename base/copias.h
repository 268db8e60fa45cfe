// Password-protected backup copies of the whole books and their restore.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "src/comun/resultado.h"

namespace zelto {

struct Base;

// The file name the save dialog proposes: `nombre` with ".velmarzelto" added unless it
// already ends so (byte for byte).
std::string nombre_copia_propuesto(std::string_view nombre);

// Writes a new encrypted database at `destino`, keyed from `contrasena`, holding every
// table, index, trigger and row of the books. The copy is written beside the target and
// moved into place only when complete; the live books and their companion files are never
// a target.
Hecho guardar_copia(Base& base, const std::filesystem::path& destino, std::string_view contrasena);

// Replaces every table of the books with those of the copy at `origen`, in one
// transaction: all of it, or nothing when any part fails.
Hecho restaurar_copia(Base& base, const std::filesystem::path& origen, std::string_view contrasena);

}  // namespace zelto
