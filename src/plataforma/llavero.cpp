// The credential store over the Secret Service (libsecret): one text secret per
// service and user.
#include <libsecret/secret.h>

#include "src/plataforma/escritorio.h"

namespace zelto::plataforma {

namespace {

const SecretSchema* esquema() {
  static const SecretSchema valor = {"com.trelix.velmarZelto.Credencial",
                                     SECRET_SCHEMA_NONE,
                                     {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                      {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                      {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                     0,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};
  return &valor;
}

Fallo fallo_de(GError* error, const char* si_no) {
  std::string texto = error && error->message ? error->message : si_no;
  g_clear_error(&error);
  return fallo(std::move(texto));
}

// Owns a GList of SecretItem.
struct Elementos {
  GList* lista = nullptr;
  ~Elementos() { g_list_free_full(lista, g_object_unref); }
};

}  // namespace

namespace {

constexpr const char* kBloqueado = "el llavero del sistema está bloqueado";

// Looks the entry up in every collection. Locked items are found too and unlocked
// (the keyring may ask the person): a plain lookup answers "nothing" for them.
Resultado<std::optional<std::string>> buscar(SecretService* conexion, GHashTable* atributos) {
  GError* error = nullptr;
  Elementos elementos;
  elementos.lista = secret_service_search_sync(
      conexion, esquema(), atributos,
      static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK |
                                     SECRET_SEARCH_LOAD_SECRETS),
      nullptr, &error);
  if (error) return fallo_de(error, "");
  if (!elementos.lista) return std::optional<std::string>{};
  for (GList* nodo = elementos.lista; nodo; nodo = nodo->next) {
    auto* elemento = SECRET_ITEM(nodo->data);
    if (secret_item_get_locked(elemento)) continue;
    SecretValue* valor = secret_item_get_secret(elemento);
    if (!valor) continue;
    gsize largo = 0;
    const gchar* datos = secret_value_get(valor, &largo);
    std::string secreto(datos ? datos : "", largo);
    secret_value_unref(valor);
    if (!g_utf8_validate(secreto.data(), static_cast<gssize>(secreto.size()), nullptr))
      return fallo("el secreto guardado no es texto");
    return std::optional<std::string>(std::move(secreto));
  }
  return fallo(kBloqueado);
}

// Some keyrings hide the items of a locked collection. Where the entry would live is
// the default collection: while that stays locked, "not found" proves nothing.
Hecho coleccion_principal_abierta(SecretService* conexion) {
  GError* error = nullptr;
  SecretCollection* coleccion = secret_collection_for_alias_sync(
      conexion, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
  if (error) return fallo_de(error, "");
  if (!coleccion) return hecho();  // none yet: the first write creates it
  bool abierta = !secret_collection_get_locked(coleccion);
  if (!abierta) {
    GList* lista = g_list_append(nullptr, coleccion);
    secret_service_unlock_sync(conexion, lista, nullptr, nullptr, &error);
    g_list_free(lista);
    g_clear_error(&error);
    abierta = !secret_collection_get_locked(coleccion);
  }
  g_object_unref(coleccion);
  if (!abierta) return fallo(kBloqueado);
  return hecho();
}

}  // namespace

Resultado<std::optional<std::string>> LlaveroSecretService::leer(const std::string& servicio,
                                                                 const std::string& usuario) {
  GError* error = nullptr;
  SecretService* conexion = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
  if (!conexion) return fallo_de(error, "el llavero del sistema no responde");
  GHashTable* atributos = secret_attributes_build(esquema(), "service", servicio.c_str(), "user",
                                                  usuario.c_str(), nullptr);
  auto resultado = buscar(conexion, atributos);
  if (resultado.ok() && !resultado->has_value()) {
    auto abierta = coleccion_principal_abierta(conexion);
    if (!abierta.ok())
      resultado = abierta.fallo();
    else
      resultado = buscar(conexion, atributos);  // it may have been hidden until now
  }
  g_hash_table_unref(atributos);
  g_object_unref(conexion);
  return resultado;
}

Hecho LlaveroSecretService::escribir(const std::string& servicio, const std::string& usuario,
                                     const std::string& secreto) {
  GError* error = nullptr;
  // Replaces an item with the same attributes.
  const gboolean ok = secret_password_store_sync(
      esquema(), SECRET_COLLECTION_DEFAULT, etiqueta_.c_str(), secreto.c_str(), nullptr, &error,
      "service", servicio.c_str(), "user", usuario.c_str(), nullptr);
  if (!ok) return fallo_de(error, "el llavero del sistema no guardó el secreto");
  return hecho();
}

Hecho LlaveroSecretService::borrar(const std::string& servicio, const std::string& usuario) {
  GError* error = nullptr;
  // FALSE without an error means there was nothing to delete, which is fine.
  secret_password_clear_sync(esquema(), nullptr, &error, "service", servicio.c_str(), "user",
                             usuario.c_str(), nullptr);
  if (error) return fallo_de(error, "");
  return hecho();
}

}  // namespace zelto::plataforma
