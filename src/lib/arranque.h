// Start-up: where the data folder is, and the hook that prepares it when the event
// loop starts.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "src/comun/resultado.h"
#include "src/lib/estado.h"

namespace zelto {

// In self-test mode the test folder's "datos"; otherwise $XDG_DATA_HOME (when it is an
// absolute path), else ~/.local/share, joined with the bundle identifier. Fails with
// "unknown path" when neither can be found.
Resultado<std::filesystem::path> carpeta_de_datos(std::string_view identificador);

// The web view's own storage (local storage, caches): a folder beside the data folder.
std::filesystem::path carpeta_web(const std::filesystem::path& datos);

// The start-up hook: creates the data folder, points the log at it, writes the first
// entry, stores the folder in Estado and, outside self-test mode, shows the window.
Hecho preparar_app(Estado& estado, std::string_view identificador, std::string_view version,
                   const std::function<void()>& mostrar_y_enfocar);

}  // namespace zelto
