// The environment an agent run gets: built from nothing, with a fixed set of
// variables, so the agent sees only what it needs and finds the programs it calls in a
// fixed list of folders.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "src/comun/procesos.h"

namespace zelto::ia {

// In order: PATH (the child path), USER and LOGNAME (this program's USER, else its
// LOGNAME, else empty), LANG, TMPDIR, XDG_CONFIG_HOME and XDG_DATA_HOME (only when this
// program has them, as valid UTF-8), TEMP, TMP, HOME (the home text for "claude", the
// run folder for any other provider) and, for any provider but "claude", CODEX_HOME.
// Never fails.
Entorno entorno_agente(std::string_view programa, const std::filesystem::path& ruta_programa,
                       const std::filesystem::path& carpeta);

// The child path: the program's folder, the home text's ".npm-global/bin",
// ".local/bin" and ".codex/bin", then "/usr/bin", "/bin" and "/usr/local/bin", joined
// with ":". A folder that is empty or relative, that repeats one already taken, or that
// holds a ":" (PATH cannot carry it) is left out.
std::string path_agente(const std::filesystem::path& ruta_programa, std::string_view casa);

}  // namespace zelto::ia
