// The small commands around the books: export and import of text files, opening
// allowed links, the facts the updater needs, and erasing the books.
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <system_error>
#include <thread>

#include "base/base.h"
#include "config/configuracion.h"
#include "src/adjuntos/archivos.h"
#include "src/bitacora/bitacora.h"
#include "src/comun/decodificacion.h"
#include "src/comun/escritura.h"
#include "src/comun/programa.h"
#include "src/comun/tenencia.h"
#include "src/comun/texto.h"
#include "src/comun/utf8.h"
#include "src/lib/comandos.h"
#include "src/lib/enlaces.h"

namespace zelto {

namespace {

constexpr std::uint64_t kMaximoTexto = 5u * 1024u * 1024u;

#if defined(__x86_64__)
constexpr char kArquitectura[] = "x86_64";
#elif defined(__aarch64__)
constexpr char kArquitectura[] = "aarch64";
#else
#error "this build does not know the name of its architecture"
#endif

std::string nombre_elegido(const std::filesystem::path& ruta) {
  return utf8_reparado(ruta.filename().native());
}

// --- Erase ---------------------------------------------------------------------------

// Unicode white space around the word does not count; anything else does.
bool confirma_borrado(std::string_view confirmacion) {
  return utf8::recortado(confirmacion) == "BORRAR";
}

// The books' handle once every command still using them has let go: then nothing runs on
// their connections. Estado no longer hands out this handle, so the count can only go
// down. Runs on a worker: a long read may keep its handle for a while.
std::shared_ptr<Base> cuando_quede_solo(std::shared_ptr<Base> base) {
  while (base.use_count() > 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Pairs with the other holders' release of their handles: their last use of the
  // connection happens before this one's.
  std::atomic_thread_fence(std::memory_order_acquire);
  return base;
}

// Removes what the erase leaves after the books' file: the engine's log and shared memory
// and the receipts, the folder synced. The first failure, or nothing.
Hecho quitar_lo_demas(const std::filesystem::path& datos) {
  Hecho r = hecho();
  for (const char* nombre : {"zelto.db-wal", "zelto.db-shm"})
    if (auto quitado = quitar_nombre(datos / nombre); !quitado && r) r = quitado;
  // Removing the receipts syncs the data folder too: what went above goes for good with it.
  if (auto quitada = borrar_carpeta(datos / "adjuntos"); !quitada && r) r = quitada;
  return r;
}

}  // namespace

Hecho destino_permitido(Contexto& contexto, const std::filesystem::path& destino) {
  const std::filesystem::path carpeta = contexto.estado.carpeta_datos();
  // By path, and by identity for a second path to the same folder (a bind mount, say).
  if (esta_dentro_de(carpeta, destino) || alcanza_la_carpeta(carpeta, destino))
    return fallo("destino_en_los_libros");
  // A hard link elsewhere still is the books' file.
  for (const char* nombre : {"zelto.db", "zelto.db-wal", "zelto.db-shm"}) {
    std::error_code ec;
    if (std::filesystem::equivalent(destino, carpeta / nombre, ec) && !ec)
      return fallo("destino_en_los_libros");
  }
  return hecho();
}

Respuesta exportar_con_dialogo(
    Contexto& contexto, const std::string& nombre,
    const std::function<Resultado<std::string_view>(std::string_view marca)>& contenido) {
  auto punto = nombre.rfind('.');
  std::string extension = punto == std::string::npos ? "csv" : nombre.substr(punto + 1);
  std::string mayusculas = extension;
  for (char& c : mayusculas)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  auto destino = contexto.servicios.dialogos.elegir_destino(
      nombre, plataforma::FiltroArchivos{mayusculas, {extension}});
  if (!destino || destino->empty()) return Json(false);
  if (auto permitido = destino_permitido(contexto, *destino); !permitido) return permitido.fallo();
  // Spreadsheet programs read a comma-separated file as UTF-8 only with the mark.
  ZELTO_TOMAR(bytes, contenido(extension == "csv" ? "\xEF\xBB\xBF" : ""));
  auto escrito = escribir_entero(*destino, bytes);
  if (!escrito) return escrito.fallo();
  return Json(true);
}

Respuesta comando_exportar(Contexto& contexto, const Argumentos& a) {
  ZELTO_TOMAR(nombre, a.texto("nombre"));
  ZELTO_TOMAR(contenido, a.texto("contenido"));
  std::string bytes;
  return exportar_con_dialogo(contexto, nombre,
                              [&](std::string_view marca) -> Resultado<std::string_view> {
                                bytes.append(marca).append(contenido);
                                return std::string_view(bytes);
                              });
}

Respuesta comando_leer_texto(Contexto& contexto, const Argumentos&) {
  auto elegido = contexto.servicios.dialogos.elegir_archivo({"CSV", {"csv", "txt"}});
  if (!elegido || elegido->empty()) return Json(nullptr);
  ZELTO_TOMAR(lectura, leer_acotado(*elegido, kMaximoTexto));
  if (lectura.desenlace == LecturaAcotada::Desenlace::no_regular) return fallo("archivo_no_valido");
  if (lectura.desenlace == LecturaAcotada::Desenlace::demasiado_grande)
    return fallo("archivo_grande");
  return Json::array({nombre_elegido(*elegido), decodificar_texto(lectura.bytes)});
}

Respuesta comando_abrir_enlace(Contexto& contexto, const Argumentos& a) {
  ZELTO_TOMAR(url, a.texto("url"));
  if (!enlace_permitido(url)) return fallo("enlace_no_permitido");
  auto abierto = contexto.servicios.enlaces.abrir(url);
  if (!abierto) return abierto.fallo();
  return Json(nullptr);
}

Respuesta comando_sistema(Contexto& contexto, const Argumentos&) {
  Json r = Json::object();
  r["plataforma"] = "linux";
  r["arquitectura"] = kArquitectura;
  r["version"] = contexto.version;
  r["tienda"] = false;
  r["iaInstala"] = Json{{"claude", true}, {"codex", instala_codex(contexto)}};
  return r;
}

Respuesta comando_actualizacion_aptitud(Contexto&, const Argumentos&) {
  auto aptitud = [](bool posible, const char* motivo) {
    Json r = Json::object();
    r["integradaPosible"] = posible;
    r["motivo"] = motivo;
    return r;
  };
  auto programa = programa_en_curso();
  if (!programa) return aptitud(true, "desconocida");
  if (utf8_reparado(programa->native()).find("/AppTranslocation/") != std::string::npos)
    return aptitud(false, "traslocada");
  // Updating in place replaces the program's files: the person must be able to
  // write the folder it was installed in (not so for a packaged system install).
  if (::access(programa->parent_path().c_str(), W_OK) != 0) return aptitud(false, "traslocada");
  return aptitud(true, "ok");
}

void anunciar_borrado(Contexto& contexto) { contexto.estado.anunciar_borrado(); }

Respuesta comando_borrar_todo(Contexto& contexto, const Argumentos& a) {
  Estado& estado = contexto.estado;
  // Taken first, so that whatever this call answers ends its announcement.
  const Estado::Turno turno = estado.turno_de_borrado();
  ZELTO_TOMAR(confirmacion, a.texto("confirmacion"));
  if (!confirma_borrado(confirmacion)) return fallo("confirmacion");
  std::filesystem::path datos = estado.carpeta_datos();
  // Only the program that holds the data folder may erase what is in it: another one's
  // books would go from under it while it goes on answering into deleted files. Books
  // that were never opened here are taken now, as an open would.
  if (!datos.empty()) {
    auto tenida = tomar_carpeta(datos);
    if (!tenida) return tenida.fallo();
    if (!*tenida) return fallo("base_en_uso");
  }
  // The books and their key leave Estado, so nothing new reaches them, but the books stay
  // open until their file is gone: an erase the disk refuses gives them back as they were.
  // An unusable lock answers "candado" here and the step is skipped.
  std::shared_ptr<Base> libros;
  if (auto base = estado.conexion_base()) {
    // A read that runs on would hold the books' handle, and the erase with it.
    (*base)->lectoras.cerrar();
    estado.quitar_base();
    libros = cuando_quede_solo(std::move(*base));
  }
  auto clave = estado.clave_base();
  estado.quitar_clave();
  // Without a known folder every name below would be relative to the working folder.
  if (!datos.empty()) {
    // The books' file decides: while it is there nothing was erased.
    if (auto quitado = quitar_nombre(datos / "zelto.db"); !quitado) {
      if (libros) {
        libros->lectoras.reabrir();
        estado.poner_base(std::move(libros));
      }
      if (clave) estado.poner_clave(std::move(*clave));
      anotar_bitacora("datos", "no se pudo borrar los libros: " + quitado.error());
      return fallo("borrado_fallido");
    }
    // Closed once their file is gone, the books leave their log and shared memory in
    // place, as the engine does for a file moved away: nothing of them is folded back.
    libros.reset();
    // Until all of it is gone and the folder synced, a power cut or a disk error may bring
    // the books back: that is not answered as erased, and asked again the erase goes on
    // from where it stopped.
    if (auto resto = quitar_lo_demas(datos); !resto) {
      anotar_bitacora("datos", "el borrado quedó a medias: " + resto.error());
      return fallo("borrado_incompleto");
    }
  }
  anotar_bitacora("datos", "la persona borró sus datos de esta computadora");
  return Json(nullptr);
}

}  // namespace zelto
