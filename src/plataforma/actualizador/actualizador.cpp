// Checking the update site and installing a verified package over the running install.
#include "src/plataforma/actualizador/actualizador.h"
#include "src/comun/descriptor.h"
#include "src/comun/programa.h"
#include "src/comun/texto.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "src/plataforma/actualizador/descarga.h"
#include "src/plataforma/actualizador/firma.h"
#include "src/plataforma/actualizador/paquete.h"
#include "src/plataforma/actualizador/version.h"

namespace zelto::plataforma::actualizacion {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Answers a value only when the key exists and holds a JSON string, so a missing key and a
// non-string such as "version": 7 both give nullopt.
std::optional<std::string> texto_de(const json& objeto, const char* clave) {
  const auto it = objeto.find(clave);
  if (it == objeto.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// What an install attempt leaves beside the install: removed on every way out, so
// a failure leaves nothing behind.
struct Temporales {
  // Path of the downloaded package; it stays empty until mkostemp has created the file, so the
  // destructor never removes a path this attempt did not make.
  fs::path archivo;
  // Descriptor of that file, -1 until it is created; it is closed before the file is removed.
  int fd = -1;
  // Folder the package is unpacked into, set only after mkdtemp succeeds; a former install that an
  // exchange left inside it goes with it.
  fs::path carpeta;
  // Runs on every return, success included, so a finished install also leaves no download behind;
  // removal errors are ignored because the outcome is already decided.
  ~Temporales() {
    if (fd >= 0) close(fd);
    std::error_code ignorado;
    if (!archivo.empty()) fs::remove(archivo, ignorado);
    if (!carpeta.empty()) fs::remove_all(carpeta, ignorado);
  }
};

}  // namespace

Resultado<std::optional<Actualizacion>> comprobar(const Ajustes& ajustes,
                                                  std::string_view version_actual,
                                                  std::chrono::milliseconds limite) {
  // The key is read only so that an unusable key fails the check before any traffic; its value is
  // dropped, since a check verifies nothing.
  ZELTO_TOMAR(llave, leer_llave_publica(ajustes.clave_publica));
  (void)llave;
  ZELTO_TOMAR(actual, leer_version(version_actual));

  std::string texto;
  Peticion peticion{ajustes.endpoint, ajustes.autoridades, limite, ajustes.espera_sin_datos,
                    kTopeManifiesto};
  ZELTO_TOMAR(respuesta,
              obtener(peticion, [&](std::optional<std::uint64_t>, std::string_view trozo) {
                texto.append(trozo);
                return true;
              }));
  // 204 is the site's way of saying there is no update, so it is an empty answer rather than an
  // error.
  if (respuesta.estado == 204) return std::optional<Actualizacion>();
  if (respuesta.estado != 200)
    return fallo("el sitio de actualizaciones respondió " + std::to_string(respuesta.estado));

  // With exceptions off, malformed text yields a discarded value; "[]" parses but fails the object
  // test.
  const json manifiesto = json::parse(texto, nullptr, false);
  if (manifiesto.is_discarded() || !manifiesto.is_object())
    return fallo("el manifiesto de actualización no es un objeto JSON");
  const auto version_texto = texto_de(manifiesto, "version");
  if (!version_texto) return fallo("el manifiesto de actualización no dice la versión");
  ZELTO_TOMAR(ofrecida, leer_version(*version_texto));
  // Only a strictly newer offer counts: against 0.1.6, "0.1.6+otra" compares equal and
  // "0.1.6-rc.1" lower, so neither is an update, while "0.1.7-beta.1" is one.
  if (comparar(ofrecida, actual) <= 0) return std::optional<Actualizacion>();

  const auto plataformas = manifiesto.find("platforms");
  // find is only called on an object; otherwise paquete holds an end iterator that the
  // short-circuit below never compares.
  const auto paquete = plataformas != manifiesto.end() && plataformas->is_object()
                           ? plataformas->find(kPlataformaPaquete)
                           : manifiesto.end();
  if (plataformas == manifiesto.end() || !plataformas->is_object() ||
      paquete == plataformas->end() || !paquete->is_object())
    return fallo("el manifiesto de actualización no trae paquete para " +
                 std::string(kPlataformaPaquete));
  Actualizacion a;
  // Kept as the manifest wrote it, so "v0.2.0" keeps its prefix, and Actualizador later matches
  // this exact text.
  a.version = *version_texto;
  a.notas = texto_de(manifiesto, "notes");
  a.fecha = texto_de(manifiesto, "pub_date");
  const auto url = texto_de(*paquete, "url");
  const auto firma = texto_de(*paquete, "signature");
  if (!url || !firma)
    return fallo("el paquete del manifiesto de actualización no trae dirección y firma");
  if (url->rfind("https://", 0) != 0) return fallo("la dirección del paquete no es HTTPS: " + *url);
  a.url = *url;
  a.firma = *firma;
  return std::optional<Actualizacion>(std::move(a));
}

Hecho descargar_e_instalar(const Ajustes& ajustes, const Actualizacion& actualizacion,
                           std::function<void(Evento)> progreso,
                           const fs::path& carpeta_instalacion, std::string_view programa) {
  // An empty function becomes a no-op so the progress calls below need no check.
  if (!progreso) progreso = [](Evento) {};
  // Both read before any byte is fetched: without them nothing could be verified.
  ZELTO_TOMAR(llave, leer_llave_publica(ajustes.clave_publica));
  ZELTO_TOMAR(firma, leer_firma(actualizacion.firma));

  // A trailing slash leaves an empty filename: "/opt/velmar-zelto/" has filename "", so its parent
  // "/opt/velmar-zelto" is used, and the prefix becomes ".velmar-zelto".
  fs::path instalacion = carpeta_instalacion.lexically_normal();
  if (instalacion.filename().empty()) instalacion = instalacion.parent_path();
  std::error_code error;
  // symlink_status does not follow links, so a symbolic link at the install path is refused even
  // if it points to a folder.
  if (!fs::is_directory(fs::symlink_status(instalacion, error)))
    return fallo("la carpeta de instalación no existe: " + instalacion.string());
  const fs::path padre = instalacion.parent_path();
  const std::string prefijo = "." + instalacion.filename().string();

  // Beside the install, so the swap is a rename within one file system.
  Temporales temporales;
  std::string plantilla = (padre / (prefijo + ".descarga-XXXXXX")).string();
  // mkostemp writes the generated name into the buffer, so plantilla then holds the real path;
  // O_CLOEXEC closes the descriptor in programs this process executes.
  temporales.fd = mkostemp(plantilla.data(), O_CLOEXEC);
  if (temporales.fd < 0) return fallo(texto_error_sistema(errno));
  temporales.archivo = plantilla;

  // comenzo lets the first piece carry the announced total in Started; error_escritura carries a
  // write failure out of a callback that can only answer true or false.
  bool comenzo = false;
  std::optional<Fallo> error_escritura;
  // Unlike the check, no overall time limit is passed; the idle wait and kTopePaquete are.
  const Peticion peticion{actualizacion.url, ajustes.autoridades, std::nullopt,
                          ajustes.espera_sin_datos, kTopePaquete};
  auto respuesta =
      obtener(peticion, [&](std::optional<std::uint64_t> total, std::string_view trozo) {
        if (!comenzo) {
          comenzo = true;
          progreso(Evento{Evento::Tipo::comienzo, total, 0});
        }
        if (Hecho escrito = escribir_todo(temporales.fd, trozo); !escrito) {
          error_escritura = escrito.fallo();
          return false;
        }
        progreso(Evento{Evento::Tipo::avance, std::nullopt, trozo.size()});
        return true;
      });
  // Checked before the response, so a transfer the callback halted reports the write error itself.
  if (error_escritura) return *error_escritura;
  if (!respuesta) return respuesta.fallo();
  if (respuesta->estado != 200)
    return fallo("el sitio de actualizaciones respondió " + std::to_string(respuesta->estado));
  // A body with no pieces still yields Started with length 0, keeping the event order.
  if (!comenzo) progreso(Evento{Evento::Tipo::comienzo, 0, 0});
  progreso(Evento{Evento::Tipo::fin, std::nullopt, 0});

  // The digest is taken from the file as it lies on disk, and tar later reads the very
  // same open file, so what is unpacked is exactly what was verified.
  if (lseek(temporales.fd, 0, SEEK_SET) != 0) return fallo(texto_error_sistema(errno));
  ZELTO_TOMAR(resumen, resumen_blake2b(temporales.fd));
  // The signature is checked before revisar_contenido or desempacar read the bytes, so unverified
  // content never reaches them.
  ZELTO_TOMAR(verificado, verificar(llave, firma, resumen));
  (void)verificado;
  ZELTO_TOMAR(revisado, revisar_contenido(temporales.fd));
  (void)revisado;

  std::string plantilla_carpeta = (padre / (prefijo + ".nueva-XXXXXX")).string();
  if (!mkdtemp(plantilla_carpeta.data())) return fallo(texto_error_sistema(errno));
  temporales.carpeta = plantilla_carpeta;
  // The folder returned may lie inside the temporary one, for a package whose members sit under a
  // single top folder.
  ZELTO_TOMAR(nueva, desempacar(temporales.fd, temporales.carpeta, programa));

  // On disk before it takes the install's place, so a crash right after the swap
  // cannot leave a half-written program.
  if (const int carpeta = open(nueva.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); carpeta >= 0) {
    // Flushes the whole file system holding the new folder; if open fails, the install goes on
    // without it.
    syncfs(carpeta);
    close(carpeta);
  }
  ZELTO_TOMAR(anterior, intercambiar(instalacion, nueva));
  // The former install is only leftovers now: failing to remove it is no failure of
  // the update. Where the folders were exchanged it lies in the new folder's place,
  // which goes with the other temporary files.
  if (anterior != nueva) fs::remove_all(anterior, error);
  // Temporales is destroyed here too, removing the download and the temporary folder.
  return hecho();
}

// The return after the switch serves fin and any other value of tipo alike.
ordered_json a_json(const Evento& evento) {
  switch (evento.tipo) {
    case Evento::Tipo::comienzo:
      return {{"event", "Started"},
              {"data",
               {{"contentLength",
                 evento.largo_total ? ordered_json(*evento.largo_total) : ordered_json()}}}};
    case Evento::Tipo::avance:
      return {{"event", "Progress"}, {"data", {{"chunkLength", evento.largo_trozo}}}};
    case Evento::Tipo::fin:
      break;
  }
  return {{"event", "Finished"}};
}

ordered_json a_json(const Actualizacion& actualizacion, std::string_view version_actual) {
  // Absent text becomes JSON null, so date and body are always present as keys.
  const auto o_nulo = [](const std::optional<std::string>& t) {
    return t ? ordered_json(*t) : ordered_json();
  };
  return {{"available", true},
          {"currentVersion", version_actual},
          {"version", actualizacion.version},
          {"date", o_nulo(actualizacion.fecha)},
          {"body", o_nulo(actualizacion.notas)}};
}

// The program path is resolved once; a failure is stored, not thrown, and is reported when an
// install is asked for.
Actualizador::Actualizador(Ajustes ajustes, std::string version_actual,
                           std::optional<fs::path> programa)
    : ajustes_(std::move(ajustes)),
      version_actual_(std::move(version_actual)),
      programa_(programa ? Resultado<fs::path>(*programa) : programa_en_curso()) {}

Resultado<ordered_json> Actualizador::comprobar(std::chrono::milliseconds limite) {
  ZELTO_TOMAR(encontrada, actualizacion::comprobar(ajustes_, version_actual_, limite));
  std::lock_guard guarda(candado_encontrada_);
  // A successful check with nothing newer clears the kept update, so a later install request
  // fails.
  encontrada_ = encontrada;
  return encontrada ? a_json(*encontrada, version_actual_) : ordered_json();
}

Hecho Actualizador::descargar_e_instalar(std::string_view version,
                                         std::function<void(Evento)> progreso) {
  // Copied under the lock and released, so a long install does not block a concurrent check.
  std::optional<Actualizacion> elegida;
  {
    std::lock_guard guarda(candado_encontrada_);
    // Exact text match: "v0.1.7" does not select an update kept as "0.1.7".
    if (encontrada_ && encontrada_->version == version) elegida = encontrada_;
  }
  if (!elegida)
    return fallo("no hay una actualización comprobada con la versión " + std::string(version));
  if (!programa_) return programa_.fallo();
  // Held for the whole install, so installs through one Actualizador run one after another.
  std::lock_guard guarda(candado_instalacion_);
  return actualizacion::descargar_e_instalar(ajustes_, *elegida, std::move(progreso),
                                             programa_->parent_path(),
                                             programa_->filename().string());
}

}  // namespace zelto::plataforma::actualizacion
