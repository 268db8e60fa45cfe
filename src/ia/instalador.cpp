// The agent installer.
#include "src/ia/instalador.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

#include "src/bitacora/bitacora.h"
#include "src/comun/texto.h"
#include "src/comun/utf8.h"
#include "src/ia/agente.h"
#include "src/ia/avance.h"
#include "src/ia/carpeta_temporal.h"
#include "src/ia/descargas.h"
#include "src/ia/entorno.h"
#include "src/ia/json_acotado.h"
#include "src/ia/programas.h"

namespace zelto::ia {

namespace fs = std::filesystem;

namespace {

// The Codex --version check gets the first of these bounds and Claude's install step the second;
// both are handed to ejecutar_agente as its time limit.
constexpr std::uint64_t kLimiteComprobacionCodex = 30000;
constexpr std::uint64_t kLimitePreparacionClaude = 600000;
constexpr std::chrono::minutes kLimiteTar{5};
// How many characters of Claude's error output go into the failure text, counted in code points
// with utf8::siguiente rather than in bytes.
constexpr std::size_t kErroresClaude = 200;

constexpr char kPaqueteCodexMalo[] = "el paquete de ChatGPT no traía el programa esperado";
constexpr char kVersionMala[] = "el servicio de descargas de Claude no contestó una versión";
constexpr char kSinHuellaManifiesto[] = "el manifiesto no trae la huella de esta computadora";

// Removal where failure does not matter: the error_code overload of fs::remove reports through the
// code instead of throwing, and the code is dropped.
void quitar(const fs::path& ruta) {
  std::error_code ignorado;
  fs::remove(ruta, ignorado);
}

bool es_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Lowers only A–F, which is enough for a hex digest, so an expected digest written in upper case
// still compares equal as a plain string.
std::string en_minusculas_ascii(std::string texto) {
  for (char& c : texto)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  return texto;
}

// A regular file itself, not a link to one.
bool archivo_regular(const fs::path& ruta) {
  // lstat rather than stat: a symbolic link left by the archive is refused even when it points at
  // a regular file.
  struct stat datos {};
  return ::lstat(ruta.c_str(), &datos) == 0 && S_ISREG(datos.st_mode);
}

// Downloaded programs arrive without execute bits; they get them only once their
// digest has matched.
Hecho hacer_ejecutable(const fs::path& ruta) {
  // 0755 lets the owner write and everyone read and run; the errno set by chmod becomes the
  // failure text.
  if (::chmod(ruta.c_str(), 0755) != 0) return fallo(texto_error_sistema(errno));
  return hecho();
}

Hecho ruta_codex(Procesos& procesos, const Ajustes& ajustes, const fs::path& carpeta) {
  // Only a fixed digest can vouch for a fixed release: without one nothing is fetched.
  if (ajustes.huella_codex.empty())
    return fallo("esta versión no trae la huella del paquete de ChatGPT");
  // 64 hex characters is the length of a SHA-256 digest written in hex; upper case is accepted
  // here and lowered on the next line.
  if (ajustes.huella_codex.size() != 64 ||
      !std::all_of(ajustes.huella_codex.begin(), ajustes.huella_codex.end(), es_hex))
    return fallo("la huella configurada del paquete de ChatGPT no es válida");
  const std::string esperada = en_minusculas_ascii(ajustes.huella_codex);

  // The download lands under a hidden ".parcial" name inside carpeta, never at a place where
  // discovery searches for programs.
  const fs::path archivo = carpeta / ("." + std::string(kActivoCodex) + ".parcial");
  ZELTO_TOMAR(bajado, descargar_con_avance(procesos, ajustes,
                                           ajustes.descargas_codex + "/" + kActivoCodex, archivo));
  (void)bajado;
  ZELTO_TOMAR(huella, huella_archivo(archivo));
  // On a mismatch the download is removed at once, so no unchecked bytes stay on disk.
  if (huella != esperada) {
    quitar(archivo);
    return fallo(kPaqueteCodexMalo);
  }

  marcar_preparando();
  // Unpacked into a work folder of its own, from which only the expected program is
  // taken: whatever else the package holds is never left where it could be started.
  const fs::path trabajo = carpeta / ".desempaque";
  // Clearing the work folder first keeps leftovers of an earlier unpacking from being taken for
  // this package's program.
  std::error_code error;
  fs::remove_all(trabajo, error);
  fs::create_directory(trabajo, error);
  if (error) {
    quitar(archivo);
    return fallo("no se pudo abrir el paquete: " + texto_error_sistema(error.value()));
  }
  // Its destructor removes the work folder on every return from here on, failures included.
  struct Limpieza {
    fs::path ruta;
    ~Limpieza() {
      std::error_code ignorado;
      fs::remove_all(ruta, ignorado);
    }
  } limpieza{trabajo};
  Vigilancia v;
  v.limite = kLimiteTar;
  // tar runs with an explicit argument list: -xzf extracts the gzip archive, -C puts everything in
  // the work folder, and the run is bounded by kLimiteTar.
  const Corrida tar = procesos.correr(
      OrdenProceso{
          ajustes.tar, {"-xzf", archivo.native(), "-C", trabajo.native()}, std::nullopt, {}},
      v);
  // The archive is deleted whatever tar's outcome; only the one unpacked program goes forward.
  quitar(archivo);
  if (tar.error_proceso) return fallo("no se pudo abrir el paquete: " + *tar.error_proceso);
  if (tar.agotado)
    return fallo("no se pudo abrir el paquete: tar no terminó en " +
                 std::to_string(kLimiteTar.count()) + " minutos");
  const fs::path desempacado = trabajo / kProgramaCodex;
  // A non-zero exit, a missing program, or a program that is a link or a folder all count as a bad
  // package.
  if (tar.codigo != 0 || !archivo_regular(desempacado)) return fallo(kPaqueteCodexMalo);

  const fs::path bin = carpeta_usuario() / ".codex" / "bin";
  fs::create_directories(bin, error);
  if (error) return fallo(texto_error_sistema(error.value()));
  const fs::path instalado = bin / "codex";
  // rename is tried first; if it fails (for example across file systems), the program is copied
  // instead, replacing any existing codex.
  fs::rename(desempacado, instalado, error);
  if (error) {
    error.clear();
    fs::copy_file(desempacado, instalado, fs::copy_options::overwrite_existing, error);
    if (error) return fallo(texto_error_sistema(error.value()));
  }
  // Execute bits are given only now, after the digest check and the move.
  ZELTO_TOMAR(ejecutable, hacer_ejecutable(instalado));
  (void)ejecutable;

  ZELTO_TOMAR(corrida, crear_carpeta_temporal());
  const SalidaAgente prueba = ejecutar_agente(procesos, instalado, {"--version"}, corrida.ruta(),
                                              entorno_agente("codex", instalado, corrida.ruta()),
                                              std::nullopt, kLimiteComprobacionCodex);
  // A program that times out or exits non-zero is removed again, so discovery cannot find a broken
  // install.
  if (prueba.agotado || prueba.codigo_salida != 0) {
    quitar(instalado);
    return fallo("el programa de ChatGPT instalado no contestó");
  }
  return hecho();
}

Hecho ruta_claude(Procesos& procesos, const Ajustes& ajustes, const fs::path& carpeta) {
  ZELTO_TOMAR(ultima,
              traer_texto(procesos, ajustes, ajustes.descargas_claude + "/latest", carpeta));
  const std::string version(utf8::recortado(ultima));
  // Only a version that passes version_valida is put into the addresses and the file name below,
  // which keeps slashes and query characters out of both.
  if (!version_valida(version)) return fallo(kVersionMala);
  ZELTO_TOMAR(manifiesto,
              traer_texto(procesos, ajustes,
                          ajustes.descargas_claude + "/" + version + "/manifest.json", carpeta));
  // The expected digest comes from the same version's manifest and is known before the program
  // itself is downloaded.
  ZELTO_TOMAR(esperada, huella_de_manifiesto(manifiesto));

  const fs::path archivo = carpeta / (".claude-" + version + ".parcial");
  ZELTO_TOMAR(bajado, descargar_con_avance(procesos, ajustes,
                                           ajustes.descargas_claude + "/" + version + "/" +
                                               kPlataformaClaude + "/claude",
                                           archivo));
  (void)bajado;
  ZELTO_TOMAR(huella, huella_archivo(archivo));
  if (huella != esperada) {
    quitar(archivo);
    return fallo("la descarga de Claude no coincide con la huella publicada");
  }

  marcar_preparando();
  // From here on, every failure removes the download, since it may already carry execute bits.
  if (auto ejecutable = hacer_ejecutable(archivo); !ejecutable) {
    quitar(archivo);
    return ejecutable.fallo();
  }
  auto corrida = crear_carpeta_temporal();
  if (!corrida) {
    quitar(archivo);
    return corrida.fallo();
  }
  // The program installs itself under the real home, not the run folder.
  Entorno entorno = entorno_agente("claude", archivo, corrida->ruta());
  // erase_if removes every HOME entry the agent environment has, so after the emplace exactly one
  // HOME remains: the user's.
  std::erase_if(entorno, [](const auto& par) { return par.first == "HOME"; });
  entorno.emplace_back("HOME", texto_usuario());
  const SalidaAgente preparacion = ejecutar_agente(procesos, archivo, {"install"}, corrida->ruta(),
                                                   entorno, std::nullopt, kLimitePreparacionClaude);
  // The downloaded file is removed after the install step whether it succeeded or not;
  // instalar_agente then checks that discovery finds the program.
  quitar(archivo);
  if (preparacion.agotado || preparacion.codigo_salida != 0) {
    // pos advances one code point per step for at most 200 steps, so substr never splits a UTF-8
    // sequence; 300 bytes of "ñ" (150 characters) are kept whole.
    std::size_t pos = 0;
    for (std::size_t n = 0; n < kErroresClaude && pos < preparacion.errores.size(); ++n)
      utf8::siguiente(preparacion.errores, pos);
    return fallo("la preparación de Claude no terminó bien: " + preparacion.errores.substr(0, pos));
  }
  return hecho();
}

}  // namespace

// Characters are checked first: in "1.2.3\xC2\x85" the decoded U+0085 falls within 0x7F–0x9F and
// is refused.
bool version_valida(std::string_view version) {
  for (std::size_t pos = 0; pos < version.size();) {
    const char32_t c = utf8::siguiente(version, pos);
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || utf8::es_espacio(c) || c == '/' || c == '\\' ||
        c == '#' || c == '?' || c == '%')
      return false;
  }
  // Then the shape: "10.0.7-beta" splits at its first two dots into "10", "0" and "7-beta"; the
  // first two pieces must be all digits, and the third only has to start with one.
  const std::size_t primero = version.find('.');
  if (primero == std::string_view::npos) return false;
  const std::size_t segundo = version.find('.', primero + 1);
  if (segundo == std::string_view::npos) return false;
  auto digitos = [](std::string_view pieza) {
    return !pieza.empty() &&
           std::all_of(pieza.begin(), pieza.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::string_view tercero = version.substr(segundo + 1);
  return digitos(version.substr(0, primero)) &&
         digitos(version.substr(primero + 1, segundo - primero - 1)) && !tercero.empty() &&
         tercero[0] >= '0' && tercero[0] <= '9';
}

Resultado<std::string> huella_de_manifiesto(std::string_view manifiesto) {
  auto valor = leer_documento(manifiesto);
  if (!valor) return fallo("el manifiesto no se pudo leer: " + valor.error());
  const Json* nivel = &*valor;
  // Each level must be an object before find is used, so {"platforms":["linux-x64"]} fails with
  // kSinHuellaManifiesto instead of being searched as a list.
  for (const char* clave : {"platforms", kPlataformaClaude, "checksum"}) {
    if (!nivel->is_object()) return fallo(kSinHuellaManifiesto);
    auto it = nivel->find(clave);
    if (it == nivel->end()) return fallo(kSinHuellaManifiesto);
    nivel = &*it;
  }
  if (!nivel->is_string()) return fallo(kSinHuellaManifiesto);
  const std::string huella = nivel->get<std::string>();
  if (huella.size() != 64 || !std::all_of(huella.begin(), huella.end(), es_hex))
    return fallo(kSinHuellaManifiesto);
  // Returned in lower case, the form ruta_claude compares against the downloaded file's digest.
  return en_minusculas_ascii(huella);
}

void instalar_agente(Procesos& procesos, const Ajustes& ajustes, const fs::path& carpeta,
                     const std::string& programa) {
  Hecho resultado = hecho();
  std::error_code error;
  fs::create_directories(carpeta, error);
  // A folder that cannot be created stops the install before either path runs; any programa other
  // than "claude" takes the Codex path.
  if (error)
    resultado = fallo(texto_error_sistema(error.value()));
  else if (programa == "claude")
    resultado = ruta_claude(procesos, ajustes, carpeta);
  else
    resultado = ruta_codex(procesos, ajustes, carpeta);
  // A path's success is not enough on its own: the program must also be found by the same
  // discovery that preguntar_agente uses.
  if (resultado && !buscar_programa(programa))
    resultado = fallo("terminó sin dejar el programa donde la app lo busca");
  anotar_bitacora(
      "ia", "instalar " + programa + ": " + (resultado ? std::string("listo") : resultado.error()));
  // Exactly one final report is made, with an empty message on success.
  terminar_instalacion(resultado.ok(), resultado ? std::string() : resultado.error());
}

}  // namespace zelto::ia
