// One HTTPS GET with libcurl, its body handed over piece by piece, within the limits
// an updater needs: HTTPS only (redirects included), a size cap and time limits.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "src/comun/resultado.h"

namespace zelto::plataforma::actualizacion {

struct Peticion {
  std::string url;
  std::optional<std::filesystem::path> autoridades;  // CA file; the system's when absent
  std::optional<std::chrono::milliseconds> limite_total;
  std::chrono::seconds sin_datos{60};  // give up when nothing arrives for this long
  std::uint64_t tope = 0;              // most body bytes accepted
};

struct Respuesta {
  long estado = 0;  // HTTP status of the final response
};

// `recibir` gets the announced body length (when the server gave one) and each piece
// as it arrives; returning false stops the transfer with an error. Only a 200 answer
// has its body handed over; any other final status ends with nothing received and is
// for the caller to judge. Failures are Spanish sentences with libcurl's reason.
Resultado<Respuesta> obtener(
    const Peticion& peticion,
    const std::function<bool(std::optional<std::uint64_t> total, std::string_view trozo)>& recibir);

}  // namespace zelto::plataforma::actualizacion
