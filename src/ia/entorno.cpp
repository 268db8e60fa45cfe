// The child environment of agent runs.
#include "src/ia/entorno.h"

#include <cstdlib>
#include <vector>

#include "src/comun/texto.h"
#include "src/ia/programas.h"

namespace zelto::ia {

namespace fs = std::filesystem;

// The program's own folder goes first, so for /home/ana/.local/bin/claude with home /home/ana the
// result starts with /home/ana/.local/bin, and the later copy of that folder is dropped as a
// repeat.
std::string path_agente(const fs::path& ruta_programa, std::string_view casa) {
  std::vector<std::string> carpetas{utf8_reparado(ruta_programa.parent_path().native())};
  // A home text that is not absolute, such as ".", adds no home folders at all.
  if (casa.starts_with('/')) {
    for (std::string_view fin : {"/.npm-global/bin", "/.local/bin", "/.codex/bin"})
      carpetas.push_back(std::string(casa).append(fin));
  }
  for (const char* sistema : {"/usr/bin", "/bin", "/usr/local/bin"}) carpetas.emplace_back(sistema);
  std::vector<std::string> tomadas;
  std::string path;
  for (auto& c : carpetas) {
    // An empty entry, such as the parent folder of a bare "codex", fails the '/' test and is
    // skipped here.
    if (!c.starts_with('/') || c.find(':') != std::string::npos) continue;
    bool repetida = false;
    for (const auto& t : tomadas) repetida = repetida || t == c;
    if (repetida) continue;
    if (!path.empty()) path += ':';
    path += c;
    tomadas.push_back(std::move(c));
  }
  return path;
}

namespace {

// A variable of this program's, when present with a valid UTF-8 value.
std::optional<std::string> propia(const char* nombre) {
  const char* valor = std::getenv(nombre);
  // A variable set to bytes that are not UTF-8 is treated exactly like one that is unset.
  if (!valor || !es_utf8(valor)) return std::nullopt;
  return std::string(valor);
}

}  // namespace

Entorno entorno_agente(std::string_view programa, const fs::path& ruta_programa,
                       const fs::path& carpeta) {
  const std::string casa = texto_usuario();
  const std::string corrida = utf8_reparado(carpeta.native());
  const bool es_claude = programa == "claude";
  // USER and LOGNAME both get this one value, so the child never sees them differ; with neither
  // usable, both are present as empty strings.
  std::string usuario = propia("USER").value_or(propia("LOGNAME").value_or(""));

  Entorno entorno;
  entorno.emplace_back("PATH", path_agente(ruta_programa, casa));
  entorno.emplace_back("USER", usuario);
  entorno.emplace_back("LOGNAME", usuario);
  entorno.emplace_back("LANG", "en_US.UTF-8");
  // TMPDIR, TEMP and TMP all point into the run folder.
  entorno.emplace_back("TMPDIR", corrida);
  for (const char* copiada : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"})
    if (auto v = propia(copiada)) entorno.emplace_back(copiada, *v);
  entorno.emplace_back("TEMP", corrida);
  entorno.emplace_back("TMP", corrida);
  entorno.emplace_back("HOME", es_claude ? casa : corrida);
  if (!es_claude)
    entorno.emplace_back("CODEX_HOME", utf8_reparado((carpeta_usuario() / ".codex").native()));
  return entorno;
}

}  // namespace zelto::ia
