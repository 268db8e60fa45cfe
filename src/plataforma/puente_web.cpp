// The page bridge over WebKitGTK: each message the page script posts is checked (the
// app's own page, the [comando, args, bytes] shape), handed to the command handler, and
// answered once on the main thread; native events go to the page as call arguments.
#include "src/plataforma/puente_web.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "src/comun/codificacion.h"
#include "src/comun/json.h"
#include "src/plataforma/hilo_principal.h"
#include "src/plataforma/puente.h"
#include "src/plataforma/respuestas_largas.h"

namespace zelto::plataforma {

namespace {

// An error text as the JSON string the page is rejected with.
std::string texto_json(std::string_view texto) {
  return Json(std::string(texto)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// One page call waiting for its reply. The reply object and the script context belong
// to the main thread, so they are answered and released there.
class Pendiente {
 public:
  Pendiente(WebKitScriptMessageReply* respuesta, JSCContext* contexto)
      : respuesta_(webkit_script_message_reply_ref(respuesta)),
        contexto_(JSC_CONTEXT(g_object_ref(contexto))) {}

  ~Pendiente() {
    WebKitScriptMessageReply* respuesta = respuesta_;
    JSCContext* contexto = contexto_;
    // Released without a reply, WebKit answers the page with undefined, which the page
    // script turns into a rejection.
    en_hilo_principal([respuesta, contexto] {
      webkit_script_message_reply_unref(respuesta);
      g_object_unref(contexto);
    });
  }
  Pendiente(const Pendiente&) = delete;
  Pendiente& operator=(const Pendiente&) = delete;

  // First call wins; later ones are dropped.
  bool tomar() { return !dada_.exchange(true); }

  void contestar(bool ok, const std::string& json) {
    JSCValue* valor = jsc_value_new_array(contexto_, G_TYPE_BOOLEAN, ok ? TRUE : FALSE,
                                          G_TYPE_STRING, json.c_str(), G_TYPE_NONE);
    webkit_script_message_reply_return_value(respuesta_, valor);
    g_object_unref(valor);
  }
  // A long reply: only where the page fetches it, and how to read it.
  void contestar_larga(bool ok, const char* forma, const std::string& token, guint partes) {
    JSCValue* valor =
        jsc_value_new_array(contexto_, G_TYPE_BOOLEAN, ok ? TRUE : FALSE, G_TYPE_STRING, forma,
                            G_TYPE_STRING, token.c_str(), G_TYPE_UINT, partes, G_TYPE_NONE);
    webkit_script_message_reply_return_value(respuesta_, valor);
    g_object_unref(valor);
  }

 private:
  WebKitScriptMessageReply* respuesta_;
  JSCContext* contexto_;
  std::atomic<bool> dada_{false};
};

// Above this a reply does not go through the message channel: turning 20 MB into one
// script value and sending it held the main thread, and every other reply behind it, for
// 100 to 160 ms, and the page's thread as long again to take it in. The page fetches it
// from the app's own address instead, a part at a time, each part short work on either
// side.
constexpr std::size_t kRespuestaLarga = 1024 * 1024;
constexpr std::size_t kParte = 1024 * 1024;

// What the page may still fetch: past this many bytes the oldest replies it never began
// to fetch go, and a receipt (at most 20 MB) or a long read it is fetching stays.
constexpr std::size_t kBytesGuardados = 256u * 1024 * 1024;

RespuestasLargas& respuestas_largas() {
  static auto* guardadas = new RespuestasLargas(kBytesGuardados, kParte);
  return *guardadas;
}

// `pagina` is the page that made the call: a long reply is kept only while it is there.
Responder responder_para(std::shared_ptr<Pendiente> pendiente, std::uint64_t pagina) {
  return [pendiente = std::move(pendiente), pagina](bool ok, std::string json) {
    if (!pendiente->tomar()) return;
    if (json.size() > kRespuestaLarga) {
      // Made ready here, off the main thread. Compact JSON text that opens with a quote
      // and holds no escape is a text whose inside is the value itself: the page then
      // has nothing to parse.
      const bool texto = json.front() == '"' && json.find('\\') == std::string::npos;
      if (texto) {
        json.pop_back();
        json.erase(0, 1);
      }
      const auto partes = static_cast<guint>(respuestas_largas().partes_de(json.size()));
      auto token = respuestas_largas().guardar(std::move(json), pagina);
      if (!token) {
        en_hilo_principal(
            [pendiente] { pendiente->contestar(false, texto_json("respuesta_demasiado_grande")); });
        return;
      }
      en_hilo_principal([pendiente, ok, texto, partes, token = std::move(*token)] {
        pendiente->contestar_larga(ok, texto ? "texto" : "json", token, partes);
      });
      return;
    }
    en_hilo_principal([pendiente, ok, json = std::move(json)] { pendiente->contestar(ok, json); });
  };
}

// A JS string value as bytes: the whole string, embedded NULs included, so a name
// like "zelto_consultar\0x" never passes for "zelto_consultar".
std::string texto_de(JSCValue* valor) {
  GBytes* bytes = jsc_value_to_string_as_bytes(valor);
  gsize largo = 0;
  const auto* datos = static_cast<const char*>(g_bytes_get_data(bytes, &largo));
  std::string texto(datos ? datos : "", largo);
  g_bytes_unref(bytes);
  return texto;
}

struct MensajePagina {
  std::string comando;
  std::string args;
  bool bytes = false;
};

// The page script posts [comando, args, bytes]; anything else was not posted by it.
std::optional<MensajePagina> leer_mensaje(JSCValue* valor) {
  if (!jsc_value_is_array(valor)) return std::nullopt;
  JSCValue* partes[3];
  for (guint i = 0; i < 3; ++i) partes[i] = jsc_value_object_get_property_at_index(valor, i);
  std::optional<MensajePagina> mensaje;
  if (jsc_value_is_string(partes[0]) && jsc_value_is_string(partes[1]) &&
      jsc_value_is_boolean(partes[2])) {
    MensajePagina m;
    m.comando = texto_de(partes[0]);
    m.bytes = jsc_value_to_boolean(partes[2]) != FALSE;
    if (m.bytes) {
      auto crudo = desde_base64(texto_de(partes[1]));
      if (crudo) {
        m.args = std::move(*crudo);
        mensaje = std::move(m);
      }
    } else {
      m.args = texto_de(partes[1]);
      mensaje = std::move(m);
    }
  }
  for (auto* parte : partes) g_object_unref(parte);
  return mensaje;
}

gboolean recibir_mensaje(WebKitUserContentManager*, JSCValue* valor,
                         WebKitScriptMessageReply* respuesta, gpointer datos) {
  auto* puente = static_cast<PuenteWeb*>(datos);
  auto pendiente = std::make_shared<Pendiente>(respuesta, jsc_value_get_context(valor));
  Responder responder = responder_para(pendiente, respuestas_largas().pagina());

  // Only the app's own page may reach the native side; the navigation lock keeps the
  // view there, and this check stands if something slips past it.
  const char* uri = puente->vista ? webkit_web_view_get_uri(puente->vista) : nullptr;
  if (!uri || !es_pagina_propia(uri)) {
    responder(false, texto_json(kErrorOrigen));
    return TRUE;
  }
  auto mensaje = leer_mensaje(valor);
  if (!mensaje) {
    responder(false, texto_json(kErrorMensaje));
    return TRUE;
  }
  try {
    puente->manejador(std::move(mensaje->comando), std::move(mensaje->args), mensaje->bytes,
                      responder);
  } catch (const std::exception& e) {
    // An exception must not unwind through WebKit's C frames.
    responder(false, texto_json(e.what()));
  }
  return TRUE;
}

}  // namespace

void instalar_puente(WebKitUserContentManager* contenido, PuenteWeb& puente) {
  WebKitUserScript* guion =
      webkit_user_script_new(kGuionPuente, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(contenido, guion);
  webkit_user_script_unref(guion);
  const std::string canal(kCanalPuente);
  webkit_user_content_manager_register_script_message_handler_with_reply(contenido, canal.c_str(),
                                                                         nullptr);
  const std::string senal = "script-message-with-reply-received::" + canal;
  g_signal_connect(contenido, senal.c_str(), G_CALLBACK(recibir_mensaje), &puente);
  // A reply left mid-fetch by a page that is still there (its fetch failed, say) lets go
  // of its memory without waiting for the next long reply.
  static const guint barrido = g_timeout_add_seconds(
      15,
      [](gpointer) -> gboolean {
        respuestas_largas().olvidar_inactivas();
        return G_SOURCE_CONTINUE;
      },
      nullptr);
  (void)barrido;
}

void pagina_cargada() { respuestas_largas().nueva_pagina(); }

std::optional<std::string> parte_de_respuesta_larga(std::string_view token_y_parte) {
  return respuestas_largas().parte(token_y_parte);
}

void entregar_evento(WebKitWebView* vista, const std::string& nombre, const std::string& json) {
  GVariantDict argumentos;
  g_variant_dict_init(&argumentos, nullptr);
  g_variant_dict_insert(&argumentos, "nombre", "s", nombre.c_str());
  g_variant_dict_insert(&argumentos, "texto", "s", json.c_str());
  // The values travel as arguments, never spliced into the script's text.
  static constexpr char kCuerpo[] =
      "const entregar = window.__ZELTO_EVENTO__;"
      "if (typeof entregar === 'function') entregar(nombre, texto);";
  webkit_web_view_call_async_javascript_function(vista, kCuerpo, -1,
                                                 g_variant_dict_end(&argumentos), nullptr, nullptr,
                                                 nullptr, nullptr, nullptr);
}

}  // namespace zelto::plataforma
