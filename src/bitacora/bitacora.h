// The program's one text log, its masking of personal data and the diagnostic report built from it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelto {

// Fixes the log folder for the rest of the process; a later call keeps the first folder.
void poner_carpeta_bitacora(const std::filesystem::path& carpeta);

// The path of "bitacora.log" in the log folder, or nothing while the folder is unset.
std::optional<std::filesystem::path> ruta_bitacora();

// The text with e-mail addresses, long numbers and home-folder user names masked,
// cut to its first 2,000 characters. Invalid UTF-8 is first made valid: each
// ill-formed sequence becomes one U+FFFD, so the entry keeps everything else.
std::string ocultar_datos(std::string_view texto);

// Appends one masked entry to the log; every failure drops the entry silently.
void anotar_bitacora(std::string_view area, std::string_view mensaje);

// The last lines of the older and the current log, each masked again (possibly empty).
std::string informe_diagnostico();

namespace detail {

// The writer and the report for a given folder; the public functions pass the
// process-wide folder. Every writer, whatever its folder, shares the one lock.
void anotar_en(const std::filesystem::path& carpeta, std::string_view area,
               std::string_view mensaje);
std::string informe_de(const std::filesystem::path& carpeta);

}  // namespace detail

}  // namespace zelto
