// Self-test mode as the environment declares it: the test folder, the step name and
// the credential user of a test run. Decided anew at every call.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zelto {

inline constexpr const char* kMarcaPrueba = ".velmar-zelto-prueba";

// The test folder, exactly as VELMAR_ZELTO_PRUEBA gives it, when the variable holds an
// absolute path and the marker file in it is a regular file; nothing otherwise.
std::optional<std::filesystem::path> carpeta_prueba();

// The step: "primer-uso" when VELMAR_ZELTO_PRUEBA_PASO is unset or not UTF-8; else its
// hyphens, ASCII digits and letters, at most 40 of them (possibly none).
std::string paso_prueba();

// "clave-prueba-" and the first 6 bytes of SHA-256 of the folder text, in hexadecimal.
std::optional<std::string> usuario_prueba();

}  // namespace zelto
