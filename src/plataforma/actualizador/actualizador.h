// The program's self-update: looking for a newer version on the maker's update site,
// and downloading, verifying and installing it in place of the running install.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "src/comun/resultado.h"

namespace zelto::plataforma::actualizacion {

struct Ajustes {
  std::string endpoint;       // HTTPS address of the update manifest
  std::string clave_publica;  // base64 of the minisign public-key file that signs packages
  std::optional<std::filesystem::path> autoridades;  // CA file; the system's when absent
  // A download that receives nothing for this long is given up.
  std::chrono::seconds espera_sin_datos{60};
};

// What the manifest offers for this platform.
struct Actualizacion {
  std::string version;
  std::optional<std::string> notas;
  std::optional<std::string> fecha;
  std::string url;    // of the package, HTTPS
  std::string firma;  // base64 of the package's .minisig file
};

// Download progress, in the order Started, one Progress per piece, Finished.
struct Evento {
  enum class Tipo { comienzo, avance, fin };
  Tipo tipo = Tipo::comienzo;
  std::optional<std::uint64_t> largo_total;  // comienzo: the announced size, when known
  std::uint64_t largo_trozo = 0;             // avance: bytes of this piece
};

// The manifest's key for packages of this program's platform.
inline constexpr std::string_view kPlataformaPaquete = "linux-x86_64";
// The program file every install folder holds.
inline constexpr std::string_view kProgramaPorOmision = "velmar-zelto";
inline constexpr std::uint64_t kTopeManifiesto = 1u << 20;
inline constexpr std::uint64_t kTopePaquete = 1ull << 30;

// Reads the manifest at the endpoint within `limite` (the whole transfer) and answers
// the update when its version is strictly newer than `version_actual`, nothing when it
// is not (or the site answers 204). The manifest has the framework's shape: `version`,
// `notes`, `pub_date` and `platforms` → "linux-x86_64" → `url`, `signature`. Fails on
// any network, HTTP, manifest or version problem, and when the public key is unusable,
// since an update that cannot be verified can never be installed.
Resultado<std::optional<Actualizacion>> comprobar(const Ajustes& ajustes,
                                                  std::string_view version_actual,
                                                  std::chrono::milliseconds limite);

// Downloads the package into a temporary file beside `carpeta_instalacion`, reporting
// progress, checks its signature against the public key, unpacks it into a new folder
// beside the install, makes sure it holds `programa`, and swaps the two folders; the
// former install is then removed. Unverified bytes are never unpacked, and on any
// failure the install stays as it was and the temporary files are gone.
Hecho descargar_e_instalar(const Ajustes& ajustes, const Actualizacion& actualizacion,
                           std::function<void(Evento)> progreso,
                           const std::filesystem::path& carpeta_instalacion,
                           std::string_view programa = kProgramaPorOmision);

// The event as the page receives it: {"event":"Started","data":{"contentLength":n|null}},
// {"event":"Progress","data":{"chunkLength":n}}, {"event":"Finished"}.
nlohmann::ordered_json a_json(const Evento& evento);

// The update as the page's check receives it: `available`, `currentVersion`,
// `version`, `date`, `body`.
nlohmann::ordered_json a_json(const Actualizacion& actualizacion, std::string_view version_actual);

// The two updater commands of the page over one install: the update the latest check
// found is kept, and only that one is installed, chosen by its version (the page never
// supplies an address). Any thread.
class Actualizador {
 public:
  // `programa` is the program file whose folder is the install; by default the
  // running program's.
  Actualizador(Ajustes ajustes, std::string version_actual,
               std::optional<std::filesystem::path> programa = std::nullopt);

  // "plugin:updater|check": null, or the update (see `a_json`).
  Resultado<nlohmann::ordered_json> comprobar(std::chrono::milliseconds limite);

  // "plugin:updater|download_and_install": one install at a time; `progreso` gets
  // every event before this returns.
  Hecho descargar_e_instalar(std::string_view version, std::function<void(Evento)> progreso);

  // The program file as it was named at construction: after an install, where the
  // restart must start the new program from.
  const Resultado<std::filesystem::path>& programa() const { return programa_; }

 private:
  const Ajustes ajustes_;
  const std::string version_actual_;
  // Taken at start-up: once an update has replaced the install, /proc/self/exe no
  // longer names it.
  Resultado<std::filesystem::path> programa_;
  std::mutex candado_encontrada_;  // guards encontrada_
  std::optional<Actualizacion> encontrada_;
  std::mutex candado_instalacion_;  // held for a whole install
};

}  // namespace zelto::plataforma::actualizacion
