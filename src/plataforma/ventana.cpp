// The main window: a GTK window holding a WebKitGTK web view that serves the embedded
// page from the app's own scheme, keeps it there, carries the page's commands through the
// bridge (puente_web.cpp) and lets WebKitWebDriver drive it.
#include "src/plataforma/ventana.h"

#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "src/plataforma/hilo_principal.h"
#include "src/plataforma/puente.h"
#include "src/plataforma/puente_web.h"

namespace zelto::plataforma {

namespace {

struct Aplicacion;

// The running window, touched on the main thread only; null when no loop runs.
Aplicacion* aplicacion_activa = nullptr;
std::atomic<bool> bucle_activo{false};
std::atomic<int> codigo_salida{0};

class VentanaGtk final : public Ventana {
 public:
  VentanaGtk(std::string etiqueta, GtkWindow* ventana, WebKitWebView* vista)
      : etiqueta_(std::move(etiqueta)), ventana_(ventana), vista_(vista) {}

  const std::string& etiqueta() const override { return etiqueta_; }

  void mostrar_y_enfocar() override {
    if (!ventana_) return;
    gtk_widget_show(GTK_WIDGET(ventana_));
    gtk_window_present(ventana_);
  }

  void emitir(std::string nombre, std::string json) override;

  WebKitWebView* vista() const { return vista_; }

  // The window is going away: queued work must not touch it any more.
  void soltar() {
    ventana_ = nullptr;
    vista_ = nullptr;
  }

 private:
  std::string etiqueta_;
  GtkWindow* ventana_;
  WebKitWebView* vista_;
};

struct Aplicacion {
  const OpcionesVentana& opciones;
  ProveedorActivos activos;
  PuenteWeb puente;
  std::function<void(Ventana&)> al_arrancar;
  std::unique_ptr<VentanaGtk> fachada;
  WebKitWebContext* contexto = nullptr;
  WebKitUserContentManager* contenido = nullptr;
  WebKitWebView* vista = nullptr;
  GtkWidget* ventana = nullptr;
};

void VentanaGtk::emitir(std::string nombre, std::string json) {
  // The window is looked up when the work runs, not kept: it may be gone by then.
  en_hilo_principal([nombre = std::move(nombre), json = std::move(json)] {
    if (!aplicacion_activa || !aplicacion_activa->fachada) return;
    if (WebKitWebView* vista = aplicacion_activa->fachada->vista())
      entregar_evento(vista, nombre, json);
  });
}

void servir_activo(WebKitURISchemeRequest* pedido, gpointer datos) {
  auto* app = static_cast<Aplicacion*>(datos);
  const char* uri = webkit_uri_scheme_request_get_uri(pedido);
  std::optional<Activo> activo;
  GBytes* cuerpo = nullptr;
  if (auto ruta = ruta_de_activo(uri ? uri : "")) {
    if (ruta->starts_with(kRutaRespuestaLarga)) {
      // A long reply of the bridge, handed over without another copy.
      if (auto larga = parte_de_respuesta_larga(ruta->substr(kRutaRespuestaLarga.size()))) {
        auto* dueno = new std::string(std::move(*larga));
        cuerpo = g_bytes_new_with_free_func(
            dueno->data(), dueno->size(), [](gpointer d) { delete static_cast<std::string*>(d); },
            dueno);
        activo = Activo{"text/plain; charset=utf-8", {}};
      }
    } else {
      activo = app->activos(*ruta);
    }
  }
  if (!cuerpo)
    cuerpo =
        activo ? g_bytes_new(activo->bytes.data(), activo->bytes.size()) : g_bytes_new(nullptr, 0);
  const auto largo = static_cast<gint64>(g_bytes_get_size(cuerpo));
  GInputStream* flujo = g_memory_input_stream_new_from_bytes(cuerpo);
  WebKitURISchemeResponse* respuesta = webkit_uri_scheme_response_new(flujo, largo);
  SoupMessageHeaders* cabeceras = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  if (activo) {
    webkit_uri_scheme_response_set_status(respuesta, 200, "OK");
    webkit_uri_scheme_response_set_content_type(respuesta, activo->tipo.c_str());
    soup_message_headers_append(cabeceras, "Content-Type", activo->tipo.c_str());
  } else {
    webkit_uri_scheme_response_set_status(respuesta, 404, "Not Found");
    webkit_uri_scheme_response_set_content_type(respuesta, "text/plain");
    soup_message_headers_append(cabeceras, "Content-Type", "text/plain");
  }
  if (!app->opciones.politica_contenido.empty())
    soup_message_headers_append(cabeceras, "Content-Security-Policy",
                                app->opciones.politica_contenido.c_str());
  webkit_uri_scheme_response_set_http_headers(respuesta, cabeceras);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(pedido, respuesta);
  g_object_unref(respuesta);
  g_object_unref(flujo);
  g_bytes_unref(cuerpo);
}

gboolean decidir_politica(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType tipo, gpointer) {
  switch (tipo) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
      auto* accion = webkit_navigation_policy_decision_get_navigation_action(
          WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(accion));
      if (uri && navegacion_permitida(uri)) return FALSE;  // WebKit goes on as usual
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      // Links leave the app only through the link command.
      webkit_policy_decision_ignore(decision);
      return TRUE;
    default:
      return FALSE;
  }
}

// Same-document navigations do not come here, so a route change inside the page keeps
// what it is fetching.
void carga_cambiada(WebKitWebView*, WebKitLoadEvent evento, gpointer) {
  if (evento == WEBKIT_LOAD_COMMITTED) pagina_cargada();
}

GtkWidget* sin_ventanas_nuevas(WebKitWebView*, WebKitNavigationAction*, gpointer) {
  return nullptr;
}

// A download would write what the page holds in the clear into the person's folders
// without asking: a decrypted receipt saved from the web view's own PDF viewer, say.
// The page saves files only through the native commands and their save dialog.
void sin_descargas(WebKitWebContext*, WebKitDownload* descarga, gpointer) {
  webkit_download_cancel(descarga);
}

WebKitWebView* vista_para_automatizacion(WebKitAutomationSession*, gpointer datos) {
  return static_cast<Aplicacion*>(datos)->vista;
}

void automatizacion_iniciada(WebKitWebContext*, WebKitAutomationSession* sesion, gpointer datos) {
  auto* app = static_cast<Aplicacion*>(datos);
  WebKitApplicationInfo* info = webkit_application_info_new();
  const std::string& nombre = app->opciones.nombre_aplicacion.empty()
                                  ? app->opciones.titulo
                                  : app->opciones.nombre_aplicacion;
  webkit_application_info_set_name(info, nombre.c_str());
  guint64 partes[3] = {0, 0, 0};
  const char* cursor = app->opciones.version.c_str();
  for (auto& parte : partes) {
    char* fin = nullptr;
    parte = g_ascii_strtoull(cursor, &fin, 10);
    if (fin == cursor || *fin != '.') break;
    cursor = fin + 1;
  }
  webkit_application_info_set_version(info, static_cast<guint64>(partes[0]),
                                      static_cast<guint64>(partes[1]),
                                      static_cast<guint64>(partes[2]));
  webkit_automation_session_set_application_info(sesion, info);
  webkit_application_info_unref(info);
  g_signal_connect(sesion, "create-web-view", G_CALLBACK(vista_para_automatizacion), app);
}

void poner_icono(GtkWindow* ventana, const std::string& png) {
  if (png.empty()) return;
  GdkPixbufLoader* cargador = gdk_pixbuf_loader_new();
  if (gdk_pixbuf_loader_write(cargador, reinterpret_cast<const guchar*>(png.data()), png.size(),
                              nullptr) &&
      gdk_pixbuf_loader_close(cargador, nullptr)) {
    if (GdkPixbuf* icono = gdk_pixbuf_loader_get_pixbuf(cargador))
      gtk_window_set_icon(ventana, icono);
  } else {
    gdk_pixbuf_loader_close(cargador, nullptr);
  }
  g_object_unref(cargador);
}

// The host of "https://host[:port]", or "" for anything else.
std::string host_de_origen(const std::string& origen) {
  constexpr std::string_view esquema = "https://";
  if (!std::string_view(origen).starts_with(esquema)) return "";
  std::string resto = origen.substr(esquema.size());
  const auto fin = resto.find_first_of(":/");
  return fin == std::string::npos ? resto : resto.substr(0, fin);
}

// Only a WebDriver run (the automation flag) reads these two variables: the test's
// stand-in of the two remote services, reached through its tunnel (an HTTP CONNECT
// proxy), and the stand-in's certificate (a PEM file), trusted for the hosts of the
// build's own two origins and for nothing else. A normal start never looks at them,
// and the page has no way to set either.
void usar_servicios_de_prueba(WebKitWebContext* contexto, const OpcionesVentana& op) {
  const char* tunel = std::getenv("ZELTO_PRUEBA_TUNEL");
  const char* certificado = std::getenv("ZELTO_PRUEBA_CERTIFICADO");
  if (!tunel || !*tunel || !certificado || !*certificado) return;
  GError* error = nullptr;
  GTlsCertificate* confiable = g_tls_certificate_new_from_file(certificado, &error);
  if (!confiable) {
    std::fprintf(stderr, "no se pudo leer el certificado de prueba: %s\n", error->message);
    g_error_free(error);
    return;
  }
  WebKitNetworkProxySettings* ajustes = webkit_network_proxy_settings_new(tunel, nullptr);
  webkit_website_data_manager_set_network_proxy_settings(
      webkit_web_context_get_website_data_manager(contexto), WEBKIT_NETWORK_PROXY_MODE_CUSTOM,
      ajustes);
  webkit_network_proxy_settings_free(ajustes);
  for (const auto& origen : op.origenes_remotos) {
    const std::string host = host_de_origen(origen);
    if (!host.empty())
      webkit_web_context_allow_tls_certificate_for_host(contexto, confiable, host.c_str());
  }
  g_object_unref(confiable);
}

bool pide_automatizacion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] && std::strcmp(argv[i], "--automation") == 0) return true;
  return false;
}

void crear(Aplicacion& app, bool automatizacion) {
  const auto& op = app.opciones;
  const std::string datos = (op.carpeta_web / "datos").string();
  const std::string cache = (op.carpeta_web / "cache").string();
  WebKitWebsiteDataManager* almacen = webkit_website_data_manager_new(
      "base-data-directory", datos.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  app.contexto = webkit_web_context_new_with_website_data_manager(almacen);
  g_object_unref(almacen);
  // One page that never navigates away: no back-forward cache and no memory cache sized
  // for browsing the web, whose entries would only duplicate what the page already holds.
  webkit_web_context_set_cache_model(app.contexto, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);

  const std::string esquema(kEsquemaPropio);
  webkit_web_context_register_uri_scheme(app.contexto, esquema.c_str(), servir_activo, &app,
                                         nullptr);
  // Secure, so the page gets crypto.randomUUID and the clipboard; CORS-enabled, so
  // module scripts and fetch work between the app's own addresses.
  WebKitSecurityManager* seguridad = webkit_web_context_get_security_manager(app.contexto);
  webkit_security_manager_register_uri_scheme_as_secure(seguridad, esquema.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(seguridad, esquema.c_str());

  g_signal_connect(app.contexto, "download-started", G_CALLBACK(sin_descargas), nullptr);

  if (automatizacion) {
    webkit_web_context_set_automation_allowed(app.contexto, TRUE);
    g_signal_connect(app.contexto, "automation-started", G_CALLBACK(automatizacion_iniciada), &app);
    usar_servicios_de_prueba(app.contexto, op);
  }

  app.contenido = webkit_user_content_manager_new();
  instalar_puente(app.contenido, app.puente);

  // Forms and tables drawn straight into the window's backing store. The compositing mode
  // keeps a GL context, a layer tree with its tiles and their pools in the web process: on
  // a desktop without a GPU (the software renderer) that was 100 to 220 MB more for this
  // page, and it went on growing section after section, for nothing a person would see.
  WebKitSettings* ajustes = webkit_settings_new_with_settings(
      "hardware-acceleration-policy", WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER, nullptr);
  app.vista = WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", app.contexto, "user-content-manager", app.contenido,
      "settings", ajustes, "is-controlled-by-automation", automatizacion ? TRUE : FALSE, nullptr));
  g_object_unref(ajustes);
  app.puente.vista = app.vista;
  g_signal_connect(app.vista, "decide-policy", G_CALLBACK(decidir_politica), &app);
  g_signal_connect(app.vista, "create", G_CALLBACK(sin_ventanas_nuevas), &app);
  g_signal_connect(app.vista, "load-changed", G_CALLBACK(carga_cambiada), nullptr);
  // Dropped files must never make the view navigate to them.
  gtk_drag_dest_unset(GTK_WIDGET(app.vista));

  app.ventana = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* ventana = GTK_WINDOW(app.ventana);
  gtk_window_set_title(ventana, op.titulo.c_str());
  // Both sizes are of the content, the page's area, without the window frame.
  gtk_window_set_default_size(ventana, op.ancho, op.alto);
  gtk_widget_set_size_request(GTK_WIDGET(app.vista), op.ancho_minimo, op.alto_minimo);
  poner_icono(ventana, op.icono_png);
  gtk_container_add(GTK_CONTAINER(app.ventana), GTK_WIDGET(app.vista));
  gtk_widget_show(GTK_WIDGET(app.vista));  // the window itself stays hidden
  // The driver closes its browsing context through the view.
  g_signal_connect_swapped(app.vista, "close", G_CALLBACK(gtk_widget_destroy), app.ventana);
  g_signal_connect(app.ventana, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer propia) {
                     auto* a = static_cast<Aplicacion*>(propia);
                     a->fachada->soltar();
                     a->ventana = nullptr;
                     a->vista = nullptr;
                     a->puente.vista = nullptr;
                     if (bucle_activo && gtk_main_level() > 0) gtk_main_quit();
                   }),
                   &app);

  app.fachada = std::make_unique<VentanaGtk>(op.etiqueta, ventana, app.vista);
}

}  // namespace

Resultado<int> ejecutar(int argc, char** argv, const OpcionesVentana& opciones,
                        ProveedorActivos activos, ManejadorComando manejador,
                        std::function<void(Ventana&)> al_arrancar) {
  if (!gtk_init_check(&argc, &argv)) return fallo("no se pudo abrir la pantalla");

  Aplicacion app{
      opciones, std::move(activos), PuenteWeb{std::move(manejador)}, std::move(al_arrancar), {}};
  crear(app, opciones.automatizacion || pide_automatizacion(argc, argv));
  aplicacion_activa = &app;
  codigo_salida = 0;

  // The start-up hook runs first, so the page never sees a half-prepared program.
  g_idle_add_full(
      G_PRIORITY_HIGH,
      [](gpointer datos) -> gboolean {
        auto* a = static_cast<Aplicacion*>(datos);
        if (a->al_arrancar) a->al_arrancar(*a->fachada);
        if (a->vista) {
          const std::string uri = std::string(kOrigenPropio) + a->opciones.pagina;
          webkit_web_view_load_uri(a->vista, uri.c_str());
        }
        return G_SOURCE_REMOVE;
      },
      &app, nullptr);

  bucle_activo = true;
  gtk_main();
  bucle_activo = false;

  aplicacion_activa = nullptr;
  app.fachada->soltar();
  if (app.ventana) gtk_widget_destroy(app.ventana);
  g_object_unref(app.contenido);
  g_object_unref(app.contexto);
  return codigo_salida.load();
}

void terminar_programa(int codigo) {
  if (!bucle_activo) std::exit(codigo);
  codigo_salida = codigo;
  en_hilo_principal([] {
    if (aplicacion_activa && gtk_main_level() > 0) gtk_main_quit();
  });
}

}  // namespace zelto::plataforma
