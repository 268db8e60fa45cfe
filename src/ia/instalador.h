// Installing an agent on request and leaving it where discovery finds it: Codex from
// its pinned release archive, Claude from its download service's latest version, each
// checked by its SHA-256 before anything is unpacked or run.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "src/comun/procesos.h"
#include "src/comun/resultado.h"
#include "src/ia/ajustes.h"

namespace zelto::ia {

inline constexpr char kActivoCodex[] = "codex-x86_64-unknown-linux-musl.tar.gz";
inline constexpr char kProgramaCodex[] = "codex-x86_64-unknown-linux-musl";
inline constexpr char kPlataformaClaude[] = "linux-x64";

// The version text of Claude's "latest": at least "digits.digits.digit…", split at its
// first two dots; no slash or backslash (it becomes part of a file name and of
// addresses), no control character, blank, "#", "?" or "%".
bool version_valida(std::string_view version);

// The expected SHA-256 of Claude's program from a version's manifest, in lower case.
Resultado<std::string> huella_de_manifiesto(std::string_view manifiesto);

// The whole installation on the calling thread; it reports only through the progress
// record's final phase and one log line "instalar <programa>: <result>".
void instalar_agente(Procesos& procesos, const Ajustes& ajustes,
                     const std::filesystem::path& carpeta, const std::string& programa);

}  // namespace zelto::ia
