// The open of the books at start-up.
#include "base/apertura.h"

#include <system_error>

#include "base/base.h"
#include "base/migraciones.h"
#include "base/sentencia.h"
#include "src/bitacora/bitacora.h"
#include "src/comun/tenencia.h"
#include "src/comun/texto.h"

namespace zelto {

namespace {

Apertura fracaso(std::string codigo) {
  Apertura a;
  a.respuesta.error = std::move(codigo);
  return a;
}

struct Archivo {
  bool nueva;       // its metadata cannot be read (in practice: it does not exist)
  bool hay_libros;  // it exists, or that cannot be ruled out
};

Archivo mirar(const std::filesystem::path& ruta) {
  std::error_code ec;
  auto estado = std::filesystem::symlink_status(ruta, ec);
  if (!ec) return {false, estado.type() != std::filesystem::file_type::not_found};
  bool ausente = ec == std::errc::no_such_file_or_directory;
  return {true, !ausente};
}

}  // namespace

Json AperturaBase::json() const {
  Json j = Json::object();
  j["ok"] = ok;
  j["version"] = version;
  j["nueva"] = nueva;
  j["error"] = error ? Json(*error) : Json(nullptr);
  return j;
}

Apertura abrir_con_llavero(plataforma::Llavero& llavero, const std::filesystem::path& carpeta,
                           std::string_view usuario) {
  if (carpeta.empty() || !carpeta.is_absolute()) {
    anotar_bitacora("base", "no hay carpeta de datos: los libros no se abren fuera de ella");
    return fracaso("base");
  }
  // Another program on these books would write into them beside this one, or on after
  // one of them erased them: the books are opened by one process only, or not at all.
  auto tenida = tomar_carpeta(carpeta);
  if (!tenida) {
    anotar_bitacora("base", "no se pudo reservar la carpeta de datos: " + tenida.error());
    return fracaso("base");
  }
  if (!*tenida) {
    anotar_bitacora("base", "los libros están abiertos en otro programa");
    return fracaso("base_en_uso");
  }
  const std::filesystem::path ruta = carpeta / "zelto.db";
  const Archivo archivo = mirar(ruta);

  auto entrada = entrada_clave(usuario);
  if (!entrada) {
    anotar_bitacora("llavero", entrada.error());
    return fracaso("llavero");
  }
  auto clave = obtener_clave(llavero, *entrada, archivo.hay_libros);
  if (!clave) {
    anotar_bitacora("llavero", clave.error());
    return fracaso("llavero");
  }

  auto base = abrir_base(ruta, clave->clave);
  if (!base) {
    anotar_bitacora("base", base.error());
    bool mas_nueva = base.error().find("más nueva") != std::string::npos;
    // What the disk refused is said as such: the person can make room or mend the disk.
    if (Fallo disco = por_falla_de_disco(nullptr, base.fallo()); es_codigo_de_disco(disco.texto))
      return fracaso(disco.texto);
    return fracaso(mas_nueva ? "base_mas_nueva" : "base");
  }
  auto version = version_esquema(**base);

  Apertura a;
  a.respuesta = AperturaBase{true, version ? *version : 0, archivo.nueva, std::nullopt};
  a.base = std::move(*base);
  a.clave = std::move(clave->clave);
  anotar_bitacora("base", "abierta, esquema " + std::to_string(a.respuesta.version) + ", clave " +
                              std::string(nombre_origen(clave->origen)));
  return a;
}

AperturaBase apertura_ya_abierta(Base& base) {
  auto version = version_esquema(base);
  return AperturaBase{true, version ? *version : 0, false, std::nullopt};
}

}  // namespace zelto
