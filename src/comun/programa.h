// The file of the running program.
#pragma once

#include <filesystem>

#include "src/comun/resultado.h"

namespace zelto {

// Where the running program's file lives. Once an update has replaced that file, the
// kernel names the old one "<path> (deleted)": the answer is then <path> itself, which
// holds the new program, as a restart needs. Fails when the name cannot be read or no
// program file lies there.
Resultado<std::filesystem::path> programa_en_curso();

}  // namespace zelto
