// Everything the installer fetches comes down through the system's curl, over HTTPS
// only, with size and time limits; and a file's SHA-256, with which every download is
// checked before anything is unpacked or run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "src/comun/procesos.h"
#include "src/comun/resultado.h"
#include "src/ia/ajustes.h"

namespace zelto::ia {

inline constexpr std::uint64_t kTopeArchivoGrande = 524288000;  // 500 MiB
inline constexpr std::uint64_t kTopeTexto = 1048576;            // 1 MiB

// One transfer of `url` into `destino`, at most `tope` bytes: curl is told to read no
// configuration file, to speak HTTPS (TLS 1.2 or newer) only, also across redirects,
// and to give up after 900 s; the body reaches the file through this program, which
// stops it at the limit even when no length was announced. The file is left as it
// stands after a failure.
Hecho descargar_con_curl(Procesos& procesos, const Ajustes& ajustes, std::string_view url,
                         const std::filesystem::path& destino, std::uint64_t tope);

// The last valid "content-length" of a response head (across a redirect chain), or
// nothing.
std::optional<std::uint64_t> largo_anunciado(std::string_view cabeceras);

// Asks for the size first, records it and the file in the install progress, removes a
// stale file of that name, then downloads with the large-file limit.
Hecho descargar_con_avance(Procesos& procesos, const Ajustes& ajustes, std::string_view url,
                           const std::filesystem::path& destino);

// A small text document, through the file ".texto-remoto" in `carpeta`: its whole text
// exactly as sent, which must be UTF-8.
Resultado<std::string> traer_texto(Procesos& procesos, const Ajustes& ajustes, std::string_view url,
                                   const std::filesystem::path& carpeta);

// SHA-256 of the file, as 64 lower-case hexadecimal digits.
Resultado<std::string> huella_archivo(const std::filesystem::path& archivo);

}  // namespace zelto::ia
