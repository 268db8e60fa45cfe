// A stand-in for the desktop's file-chooser portal, for the end-to-end journeys: the
// program's native open and save dialogs go to the portal when GTK_USE_PORTAL=1, and
// this answers them on the test's private session bus as the test says, so a journey
// plays the person at the dialog without a window of its own (never installed).
//
// Protocol: it prints "listo" once it owns the portal's name. Each line it reads is
// the answer to the next dialog: an absolute path (chosen) or an empty line
// (cancelled); a dialog that comes before its answer waits for it. For each dialog it
// prints one JSON line {"metodo", "nombre", "filtros"}: the method ("OpenFile" or
// "SaveFile"), the proposed file name and the filters' names.
#include <gio/gio.h>
#include <glib-unix.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <optional>
#include <string>

#include "src/comun/json.h"

namespace {

constexpr char kNombre[] = "org.freedesktop.portal.Desktop";
constexpr char kRuta[] = "/org/freedesktop/portal/desktop";

constexpr char kInterfaz[] =
    "<node>"
    "  <interface name='org.freedesktop.portal.FileChooser'>"
    "    <method name='OpenFile'>"
    "      <arg type='s' name='parent_window' direction='in'/>"
    "      <arg type='s' name='title' direction='in'/>"
    "      <arg type='a{sv}' name='options' direction='in'/>"
    "      <arg type='o' name='handle' direction='out'/>"
    "    </method>"
    "    <method name='SaveFile'>"
    "      <arg type='s' name='parent_window' direction='in'/>"
    "      <arg type='s' name='title' direction='in'/>"
    "      <arg type='a{sv}' name='options' direction='in'/>"
    "      <arg type='o' name='handle' direction='out'/>"
    "    </method>"
    "    <property name='version' type='u' access='read'/>"
    "  </interface>"
    "</node>";

// A dialog waiting for its answer: where its response goes.
struct Pedido {
  std::string destino;
  std::string ruta;
};

struct Portal {
  GDBusConnection* conexion = nullptr;
  std::deque<std::optional<std::string>> respuestas;
  std::deque<Pedido> pedidos;
  std::string linea;
  GMainLoop* bucle = nullptr;
};

void decir(const std::string& texto) {
  std::fputs(texto.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The request object's path as the caller computes it: its unique name without the
// colon, points made underscores, and the token it chose.
std::string ruta_de_pedido(const char* remitente, GVariant* opciones) {
  std::string nombre = remitente[0] == ':' ? remitente + 1 : remitente;
  for (char& c : nombre)
    if (c == '.') c = '_';
  const char* ficha = nullptr;
  std::string token = g_variant_lookup(opciones, "handle_token", "&s", &ficha) ? ficha : "t";
  return std::string(kRuta) + "/request/" + nombre + "/" + token;
}

void responder_pendientes(Portal& p) {
  while (!p.pedidos.empty() && !p.respuestas.empty()) {
    Pedido pedido = std::move(p.pedidos.front());
    p.pedidos.pop_front();
    std::optional<std::string> respuesta = std::move(p.respuestas.front());
    p.respuestas.pop_front();

    GVariantBuilder resultados;
    g_variant_builder_init(&resultados, G_VARIANT_TYPE_VARDICT);
    guint32 codigo = 1;  // cancelled
    if (respuesta) {
      codigo = 0;
      gchar* uri = g_filename_to_uri(respuesta->c_str(), nullptr, nullptr);
      const gchar* uris[] = {uri ? uri : "", nullptr};
      g_variant_builder_add(&resultados, "{sv}", "uris", g_variant_new_strv(uris, 1));
      g_free(uri);
    }
    // Sent to the caller alone: it listens for its response without a match rule.
    g_dbus_connection_emit_signal(p.conexion, pedido.destino.c_str(), pedido.ruta.c_str(),
                                  "org.freedesktop.portal.Request", "Response",
                                  g_variant_new("(ua{sv})", codigo, &resultados), nullptr);
  }
}

void llamada(GDBusConnection*, const gchar* remitente, const gchar*, const gchar*,
             const gchar* metodo, GVariant* parametros, GDBusMethodInvocation* invocacion,
             gpointer datos) {
  auto& p = *static_cast<Portal*>(datos);
  const gchar* padre = nullptr;
  const gchar* titulo = nullptr;
  GVariant* opciones = nullptr;
  g_variant_get(parametros, "(&s&s@a{sv})", &padre, &titulo, &opciones);

  zelto::Json aviso = zelto::Json::object();
  aviso["metodo"] = metodo;
  const gchar* nombre = nullptr;
  aviso["nombre"] = g_variant_lookup(opciones, "current_name", "&s", &nombre) ? nombre : "";
  zelto::Json filtros = zelto::Json::array();
  if (GVariant* lista = g_variant_lookup_value(opciones, "filters", G_VARIANT_TYPE("a(sa(us))"))) {
    for (gsize i = 0; i < g_variant_n_children(lista); ++i) {
      const gchar* rotulo = nullptr;
      g_variant_get_child(lista, i, "(&s@a(us))", &rotulo, nullptr);
      filtros.push_back(rotulo);
    }
    g_variant_unref(lista);
  }
  aviso["filtros"] = filtros;
  decir(aviso.dump(-1, ' ', false, zelto::Json::error_handler_t::replace));

  std::string ruta = ruta_de_pedido(remitente, opciones);
  g_variant_unref(opciones);
  g_dbus_method_invocation_return_value(invocacion, g_variant_new("(o)", ruta.c_str()));
  p.pedidos.push_back({remitente, ruta});
  responder_pendientes(p);
}

GVariant* propiedad(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                    GError**, gpointer) {
  return g_variant_new_uint32(3);
}

gboolean leer_entrada(gint fd, GIOCondition condicion, gpointer datos) {
  auto& p = *static_cast<Portal*>(datos);
  char trozo[4096];
  const ssize_t leidos = (condicion & G_IO_IN) ? read(fd, trozo, sizeof trozo) : 0;
  if (leidos <= 0) {
    // The test closed its end: nothing more will be answered.
    g_main_loop_quit(p.bucle);
    return G_SOURCE_REMOVE;
  }
  p.linea.append(trozo, static_cast<std::size_t>(leidos));
  for (std::size_t fin; (fin = p.linea.find('\n')) != std::string::npos;) {
    std::string una = p.linea.substr(0, fin);
    p.linea.erase(0, fin + 1);
    if (una.empty())
      p.respuestas.emplace_back(std::nullopt);
    else
      p.respuestas.emplace_back(std::move(una));
  }
  responder_pendientes(p);
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main() {
  Portal p;
  GError* error = nullptr;
  p.conexion = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!p.conexion) {
    std::fprintf(stderr, "sin bus de sesión: %s\n", error->message);
    return 1;
  }
  GDBusNodeInfo* nodo = g_dbus_node_info_new_for_xml(kInterfaz, nullptr);
  const GDBusInterfaceVTable tabla = {llamada, propiedad, nullptr, {}};
  if (!g_dbus_connection_register_object(p.conexion, kRuta, nodo->interfaces[0], &tabla, &p,
                                         nullptr, &error)) {
    std::fprintf(stderr, "no se pudo publicar el portal: %s\n", error->message);
    return 1;
  }
  p.bucle = g_main_loop_new(nullptr, FALSE);
  g_bus_own_name_on_connection(
      p.conexion, kNombre, G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
      [](GDBusConnection*, const gchar*, gpointer) { decir("listo"); },
      [](GDBusConnection*, const gchar*, gpointer datos) {
        std::fputs("otro proceso tiene el nombre del portal\n", stderr);
        g_main_loop_quit(static_cast<Portal*>(datos)->bucle);
      },
      &p, nullptr);
  g_unix_fd_add(0, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), leer_entrada, &p);
  g_main_loop_run(p.bucle);
  g_dbus_node_info_unref(nodo);
  g_object_unref(p.conexion);
  return 0;
}
