// The four attachment commands: choose and store, show, save a plain copy, delete.

#include <array>

#include "src/adjuntos/adjuntos.h"
#include "src/adjuntos/archivos.h"
#include "src/comun/codificacion.h"
#include "src/comun/escritura.h"
#include "src/comun/tenencia.h"
#include "src/comun/texto.h"
#include "src/lib/comandos.h"

namespace zelto {

namespace {

constexpr char kSinCarpetaDatos[] = "no se conoce la carpeta de datos";

struct TipoAdjunto {
  std::string_view extension;
  std::string_view tipo;
};
constexpr std::array<TipoAdjunto, 6> kTipos{{
    {"pdf", "application/pdf"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"heic", "image/heic"},
    {"webp", "image/webp"},
}};

// Commands that write or delete under the data folder refuse to run before the folder
// is known: an empty path would make every file relative to wherever the process runs.
// Receipts are written and deleted only by the program that holds the data folder: one
// refused with base_en_uso would otherwise take away a receipt the holder's books name.
Resultado<std::filesystem::path> carpeta_para_escribir(Estado& estado) {
  std::filesystem::path datos = estado.carpeta_datos();
  if (datos.empty()) return fallo(kSinCarpetaDatos);
  auto tenida = tomar_carpeta(datos);
  if (!tenida) return tenida.fallo();
  if (!*tenida) return fallo("base_en_uso");
  return datos / "adjuntos";
}

std::string_view tipo_de(std::string_view nombre) {
  auto punto = nombre.rfind('.');
  std::string extension(punto == std::string_view::npos ? nombre : nombre.substr(punto + 1));
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const auto& t : kTipos)
    if (t.extension == extension) return t.tipo;
  return {};
}

// The chosen file's last component as text; the empty text when there is none.
std::string nombre_elegido(const std::filesystem::path& ruta) {
  return utf8_reparado(ruta.filename().native());
}

}  // namespace

Respuesta comando_adjunto_elegir(Contexto& contexto, const Argumentos&) {
  // Before any dialog: without open books there is nothing to attach to, nor while an
  // erase is about to delete them.
  if (auto libre = contexto.estado.sin_borrado_anunciado(); !libre) return libre.fallo();
  ZELTO_TOMAR(clave, contexto.estado.clave_base());
  ZELTO_TOMAR(carpeta, carpeta_para_escribir(contexto.estado));
  auto elegido = contexto.servicios.dialogos.elegir_archivo(
      {"PDF o foto", {"pdf", "png", "jpg", "jpeg", "heic", "webp"}});
  if (!elegido || elegido->empty()) return Json(nullptr);
  std::string nombre = nombre_elegido(*elegido);
  std::string_view tipo = tipo_de(nombre);
  if (tipo.empty()) return fallo("archivo_no_valido");
  ZELTO_TOMAR(lectura, leer_acotado(*elegido, kMaximoAdjunto));
  if (lectura.desenlace == LecturaAcotada::Desenlace::no_regular) return fallo("archivo_no_valido");
  if (lectura.desenlace == LecturaAcotada::Desenlace::demasiado_grande)
    return fallo("archivo_grande");
  ZELTO_TOMAR(id, nuevo_id_adjunto());
  // The dialog may have stayed open across an erase sent meanwhile: the receipt goes only
  // beside books still open.
  if (auto libre = contexto.estado.sin_borrado_anunciado(); !libre) return libre.fallo();
  if (auto abierta = contexto.estado.clave_base(); !abierta) return abierta.fallo();
  auto guardado = cifrar_adjunto(carpeta, clave, id, lectura.bytes);
  if (!guardado) return guardado.fallo();
  Json respuesta = Json::object();
  respuesta["id"] = id;
  respuesta["nombre"] = nombre;
  respuesta["tipo"] = std::string(tipo);
  respuesta["tamano"] = static_cast<std::uint64_t>(lectura.bytes.size());
  return respuesta;
}

// A task, like the store and the saved copy: reading, decrypting and encoding a receipt
// of the largest size takes long enough to hold up every other command behind it.
Respuesta comando_adjunto_ver(Contexto& contexto, const Argumentos& a) {
  ZELTO_TOMAR(id, a.texto("id"));
  std::filesystem::path carpeta = contexto.estado.carpeta_datos() / "adjuntos";
  ZELTO_TOMAR(clave, contexto.estado.clave_base());
  ZELTO_TOMAR(contenido, leer_adjunto(carpeta, clave, id));
  return Json(a_base64(contenido));
}

Respuesta comando_adjunto_descargar(Contexto& contexto, const Argumentos& a) {
  ZELTO_TOMAR(id, a.texto("id"));
  ZELTO_TOMAR(nombre, a.texto("nombre"));
  std::filesystem::path carpeta = contexto.estado.carpeta_datos() / "adjuntos";
  ZELTO_TOMAR(clave, contexto.estado.clave_base());
  // Every failure of the stored file is answered before the person is asked anything.
  ZELTO_TOMAR(contenido, leer_adjunto(carpeta, clave, id));
  auto destino = contexto.servicios.dialogos.elegir_destino(nombre, std::nullopt);
  if (!destino || destino->empty()) return Json(false);
  if (auto permitido = destino_permitido(contexto, *destino); !permitido) return permitido.fallo();
  auto escrito = escribir_entero(*destino, contenido);
  if (!escrito) return escrito.fallo();
  return Json(true);
}

Respuesta comando_adjunto_borrar(Contexto& contexto, const Argumentos& a) {
  ZELTO_TOMAR(id, a.texto("id"));
  ZELTO_TOMAR(carpeta, carpeta_para_escribir(contexto.estado));
  ZELTO_TOMAR(ruta, ruta_adjunto(carpeta, id));
  // Answered deleted, it stays deleted: the folder is synced before the answer, a file
  // already gone included (an earlier delete whose sync failed is made good by a retry).
  if (auto borrado = borrar_archivo(ruta); !borrado) return borrado.fallo();
  return Json(nullptr);
}

}  // namespace zelto
