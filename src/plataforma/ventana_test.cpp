// The window and its page bridge in the real WebKitGTK: a page served from the app's
// scheme sends commands and reports what it saw; replies, errors, refusals, assets,
// navigation, no downloads, events, the window itself and storage kept across a restart.
#include "src/plataforma/ventana.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/wait.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "src/comun/json.h"

namespace zelto::plataforma {
namespace {

namespace fs = std::filesystem;

// The content security policy given to the window. The asset test expects this exact string back
// in a served file's content-security-policy header, and it expects the inline script in kPagina
// to stay blocked.
const char* const kPolitica =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; font-src 'self' data:; object-src 'none'; "
    "frame-src 'self' blob:; base-uri 'self'; form-action 'none'; connect-src 'self'";

// The page: an inline script the policy must block, and the test's module.
const char* const kPagina =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Prueba del puente</title>"
    "<script>window.enLinea = true;</script>"
    "<script type=\"module\" src=\"/prueba.js\"></script></head>"
    "<body><p>hola</p></body></html>";

// Wraps a test body: `Z` is the bridge, `r` the report handed back with "fin".
std::string modulo(const std::string& cuerpo) {
  // The body runs inside a try, so a throw becomes r.excepcion instead of stopping the module.
  // "fin" is sent after the catch, so the page reports even when the body fails, and every test
  // asserts excepcion is absent. Top-level await works because the page loads this script as a
  // module.
  return "const Z = window.__ZELTO__; const r = {};\n"
         "try {\n" +
         cuerpo +
         "\n} catch (e) { r.excepcion = String(e); }\n"
         "await Z.invocar('fin', r);\n";
}

// Everything one run of the window leaves behind for the test to check once ejecutar has returned.
struct Corrida {
  std::vector<std::string> comandos;  // every name the handler received, in order
  Json informe;                       // what the page reported with "fin"
  std::string uri_al_final;           // where the view was when the page reported
  unsigned ventanas_al_final = 0;     // top-level windows at that moment
  // The run's outcome; when ok, it holds the exit code: 0 from "fin" or a closed window, 99 from
  // the 60-second timer, or a code a handler passed to terminar_programa, such as 7.
  Resultado<int> codigo = 0;
};

// Commands received by the running test, for checks made before any reached it.
int comandos_vistos = 0;

// Extra command handling for one test; true when it took the command.
using Extra = std::function<bool(const std::string& nombre, const std::string& args, bool bytes,
                                 const Responder& responder)>;

// Makes a fresh, uniquely named directory for the view's files and returns an empty path if
// mkdtemp fails. Nothing here removes it afterwards.
fs::path carpeta_temporal() {
  // mkdtemp replaces the six X's in place, which is why the template lives in a writable
  // std::string.
  std::string plantilla = (fs::temp_directory_path() / "zelto-ventana.XXXXXX").string();
  if (!mkdtemp(plantilla.data())) return {};
  return plantilla;
}

// Returns the first toplevel window whose single child is a WebKitWebView, or null when there is
// none yet.
WebKitWebView* vista_principal() {
  GList* ventanas = gtk_window_list_toplevels();
  WebKitWebView* vista = nullptr;
  for (GList* n = ventanas; n && !vista; n = n->next) {
    // Only GtkBin containers have a single child to test; any other toplevel is skipped.
    GtkWidget* hijo = GTK_IS_BIN(n->data) ? gtk_bin_get_child(GTK_BIN(n->data)) : nullptr;
    if (hijo && WEBKIT_IS_WEB_VIEW(hijo)) vista = WEBKIT_WEB_VIEW(hijo);
  }
  // Only the list is freed; the windows in it are not unreferenced here.
  g_list_free(ventanas);
  return vista;
}

// Options every test starts from: a fixed title, kPolitica and the given folder for the web view's
// data.
OpcionesVentana opciones_de_prueba(const fs::path& carpeta_web) {
  OpcionesVentana op;
  op.titulo = "Velmar Zelto";
  op.politica_contenido = kPolitica;
  op.carpeta_web = carpeta_web;
  return op;
}

Corrida correr(const std::string& guion, Extra extra = {}, OpcionesVentana op = {},
               std::function<void(Ventana&)> al_arrancar = {},
               std::map<std::string, Activo> mas_archivos = {}) {
  // Without a folder, the caller's options are replaced by the defaults in a fresh temporary
  // folder, keeping the caller's title if it set one. The storage helper passes its own folder so
  // that two processes share the same storage.
  if (op.carpeta_web.empty()) {
    const auto titulo = op.titulo;
    op = opciones_de_prueba(carpeta_temporal());
    if (!titulo.empty()) op.titulo = titulo;
  }
  // kPagina and the wrapped script are written after the extras, so they win over any extra file
  // with the same path.
  std::map<std::string, Activo> archivos = std::move(mas_archivos);
  archivos["/index.html"] = {"text/html", kPagina};
  archivos["/prueba.js"] = {"text/javascript", modulo(guion)};

  Corrida corrida;
  // The counter is a global shared by every run in this process, so it is reset here; the startup
  // test reads it to prove no command arrived before startup.
  comandos_vistos = 0;
  // Each name is recorded before dispatch, so comandos also lists commands that were refused or
  // unknown.
  auto manejador = [&](std::string nombre, std::string args, bool bytes, Responder responder) {
    corrida.comandos.push_back(nombre);
    ++comandos_vistos;
    // On "fin" the handler takes a snapshot of the view's address and the count of toplevel
    // windows. It then answers the page and ends the run with code 0.
    if (nombre == "fin") {
      corrida.informe = Json::parse(args);
      if (WebKitWebView* vista = vista_principal())
        corrida.uri_al_final = webkit_web_view_get_uri(vista);
      GList* ventanas = gtk_window_list_toplevels();
      corrida.ventanas_al_final = g_list_length(ventanas);
      g_list_free(ventanas);
      responder(true, "null");
      terminar_programa(0);
      return;
    }
    // extra returning true means it took the command and answers it itself, or deliberately never
    // does.
    if (extra && extra(nombre, args, bytes, responder)) return;
    // Any other command is refused with a JSON string; the first test expects the page's rejection
    // to be exactly "Command no_existe not found".
    responder(false, Json("Command " + nombre + " not found").dump());
  };
  auto arranque = [&](Ventana& ventana) {
    // A page that never reports must fail the test, not hang it.
    g_timeout_add_seconds(
        60,
        [](gpointer) -> gboolean {
          // 99 tells a timeout apart from a run that ended normally with 0.
          terminar_programa(99);
          // Returning G_SOURCE_REMOVE makes the timer fire at most once.
          return G_SOURCE_REMOVE;
        },
        nullptr);
    if (al_arrancar) al_arrancar(ventana);
  };
  // argv needs writable char storage, which a string literal would not give.
  char nombre[] = "ventana_test";
  char* argv[] = {nombre, nullptr};
  corrida.codigo = ejecutar(
      1, argv, op,
      [&](std::string_view ruta) -> std::optional<Activo> {
        // The lookup matches the exact path; a miss returns nullopt, which the asset test expects
        // the page to see as a 404.
        auto it = archivos.find(std::string(ruta));
        if (it == archivos.end()) return std::nullopt;
        return it->second;
      },
      manejador, arranque);
  return corrida;
}

TEST(Ventana, ElPuenteDevuelveRespuestasYErroresTalCual) {
  // Accents, quotes and an emoji check that the error text survives the trip through JSON in both
  // directions.
  const std::string error_nativo = "identificador de adjunto inválido: \"x\" ñ 😀";
  auto extra = [&](const std::string& nombre, const std::string& args, bool bytes,
                   const Responder& responder) {
    if (nombre == "eco")
      responder(true, args);
    else if (nombre == "falla")
      responder(false, Json(error_nativo).dump());
    else if (nombre == "desde_hilo")
      std::thread([responder] { responder(true, R"({"hilo":true})"); }).detach();
    else if (nombre == "bytes") {
      // Hex-encodes the raw argument bytes so the page can see exactly what arrived. For example,
      // [0, 1, 255, 10] gives "0001ff0a", and bytes is true for both a Uint8Array and an
      // ArrayBuffer.
      std::string hex;
      for (unsigned char c : args)
        hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15];
      responder(true, Json({{"bytes", bytes}, {"hex", hex}}).dump());
    } else if (nombre == "mudo") {
      // never answered: the page must still hear back
    } else if (nombre == "doble") {
      // Only the first reply may reach the page, which expects 1; the second must be ignored.
      responder(true, "1");
      responder(true, "2");
    } else
      return false;
    return true;
  };
  // Sends text with quotes, a backslash, an emoji and "</script>", binary arguments, missing and
  // null arguments, an unanswered and a doubly answered command, and then tries to replace the
  // bridge.
  auto corrida = correr(R"JS(
    const enviado = {a: 1, texto: "ñandú \"comillas\" \\ 😀 </script>", lista: [null, true, 2.5, {}]};
    r.eco = await Z.invocar("eco", enviado);
    r.ecoIgual = JSON.stringify(r.eco) === JSON.stringify(enviado);
    try { await Z.invocar("falla", {}); r.falla = "resuelta"; } catch (e) { r.falla = e; r.tipoFalla = typeof e; }
    r.hilo = await Z.invocar("desde_hilo", {});
    r.bytes = await Z.invocar("bytes", new Uint8Array([0, 1, 255, 10]));
    r.buffer = await Z.invocar("bytes", new Uint8Array([9, 8, 7]).buffer);
    r.sinArgs = await Z.invocar("eco");
    r.nulo = await Z.invocar("eco", null);
    try { await Z.invocar("mudo", {}); r.mudo = "resuelta"; } catch (e) { r.mudo = e; }
    r.doble = await Z.invocar("doble", {});
    try { await Z.invocar("no_existe", {x: 1}); } catch (e) { r.desconocido = e; }
    r.congelado = Object.isFrozen(Z);
    try { window.__ZELTO__ = null; } catch (e) {}
    try { Z.invocar = null; } catch (e) {}
    r.sigue = window.__ZELTO__ === Z && typeof Z.invocar === "function";
    r.propiedades = Object.keys(Z).sort();
  )JS",
                        extra);

  ASSERT_TRUE(corrida.codigo.ok());
  EXPECT_EQ(*corrida.codigo, 0);
  const Json& r = corrida.informe;
  ASSERT_FALSE(r.contains("excepcion")) << r.dump();
  EXPECT_EQ(r["ecoIgual"], true) << r["eco"].dump();
  EXPECT_EQ(r["eco"]["texto"], "ñandú \"comillas\" \\ 😀 </script>");
  EXPECT_EQ(r["falla"], error_nativo);
  EXPECT_EQ(r["tipoFalla"], "string");
  EXPECT_EQ(r["hilo"], Json({{"hilo", true}}));
  EXPECT_EQ(r["bytes"], Json({{"bytes", true}, {"hex", "0001ff0a"}}));
  EXPECT_EQ(r["buffer"], Json({{"bytes", true}, {"hex", "090807"}}));
  // A call with no arguments arrives as an empty object, while an explicit null stays null.
  EXPECT_EQ(r["sinArgs"], Json::object());
  EXPECT_EQ(r["nulo"], nullptr);
  // "mudo" never calls its responder, yet the page's promise is expected to reject with this fixed
  // text instead of hanging.
  EXPECT_EQ(r["mudo"], "el comando no respondió");
  EXPECT_EQ(r["doble"], 1);
  EXPECT_EQ(r["desconocido"], "Command no_existe not found");
  EXPECT_EQ(r["congelado"], true);
  EXPECT_EQ(r["sigue"], true);
  // The frozen bridge exposes exactly these two members.
  EXPECT_EQ(r["propiedades"], Json({"alEvento", "invocar"}));
}

TEST(Ventana, LoQueNoVieneDelGuionSeRechazaYLoEnormeLlegaEntero) {
  std::string grande_recibido;
  std::string nombre_con_nulo;
  auto extra = [&](const std::string& nombre, const std::string& args, bool,
                   const Responder& responder) {
    if (nombre == "grande") {
      grande_recibido = args;
      responder(true, std::to_string(args.size()));
      return true;
    }
    // Matches "eco\0x", which is five bytes starting with "eco". This proves a name with an
    // embedded NUL reaches the handler whole instead of being cut at the NUL.
    if (nombre.size() == 5 && nombre.compare(0, 3, "eco") == 0) {
      nombre_con_nulo = nombre;
      responder(true, "true");
      return true;
    }
    return false;
  };
  // Posts raw messages straight to the message handler, bypassing Z.invocar. The nine shapes
  // differ from the ["larga", "{}", false] form used later: some are not arrays, some lack the
  // flag, one has a non-boolean flag, and one sets the flag on text that isn't base64.
  auto corrida = correr(R"JS(
    const canal = window.webkit.messageHandlers.zelto;
    r.directos = [];
    for (const m of ["texto", 5, null, [1, 2, 3], ["x", 1, false], ["x", "{}"], ["x", "{}", "no"],
                     ["x", "no es base64!", true], {comando: "x"}]) {
      try { r.directos.push(await canal.postMessage(m)); } catch (e) { r.directos.push("rechazo: " + e); }
    }
    const ciclo = {}; ciclo.yo = ciclo;
    for (const [clave, args] of [["bigint", {n: 10n}], ["ciclo", ciclo]]) {
      try { await Z.invocar("x", args); r[clave] = "resuelta"; } catch (e) { r[clave] = typeof e; }
    }
    const texto = "a".repeat(16 * 1024 * 1024);
    r.grande = await Z.invocar("grande", {texto});
    r.nulo = await Z.invocar("eco\u0000x", {});
  )JS",
                        extra);

  ASSERT_TRUE(corrida.codigo.ok());
  const Json& r = corrida.informe;
  ASSERT_FALSE(r.contains("excepcion")) << r.dump();
  ASSERT_EQ(r["directos"].size(), 9u);
  // Malformed messages are answered, not thrown: postMessage resolves to a pair of an ok flag and
  // the error as JSON text.
  for (const auto& d : r["directos"]) EXPECT_EQ(d, Json::array({false, "\"mensaje_mal_formado\""}));
  // A BigInt or a cyclic object makes serialisation fail on the page, and the page sees a string
  // rejection.
  EXPECT_EQ(r["bigint"], "string");
  EXPECT_EQ(r["ciclo"], "string");
  // Malformed messages and unserialisable arguments never reach the handler.
  EXPECT_EQ(std::count(corrida.comandos.begin(), corrida.comandos.end(), "x"), 0);
  // 16 MiB of "a" plus the 12 bytes of {"texto":""}: 16777216 + 12 = 16777228 bytes, which the
  // page gets back as the reply and the handler must receive whole.
  const std::size_t esperado = 16u * 1024 * 1024 + std::string(R"({"texto":""})").size();
  EXPECT_EQ(r["grande"], esperado);
  EXPECT_EQ(grande_recibido.size(), esperado);
  EXPECT_EQ(nombre_con_nulo, std::string("eco\0x", 5));
}

// A long reply the page began to fetch and then left by reloading is gone from its address
// once the new page is there; a route change inside the page keeps one it is fetching.
TEST(Ventana, UnaRespuestaLargaDejadaAMediasSeOlvidaAlRecargar) {
  // Answers with a quoted 3 MiB string, large enough that the page receives it in parts.
  auto extra = [](const std::string& nombre, const std::string&, bool, const Responder& r) {
    if (nombre != "larga") return false;
    r(true, "\"" + std::string(3u * 1024 * 1024, 'a') + "\"");
    return true;
  };
  // The script runs twice. The first load fetches part 0, saves the token in sessionStorage and
  // reloads; the second load finds the saved entry and carries on.
  auto corrida = correr(R"JS(
    const canal = window.webkit.messageHandlers.zelto;
    const parte = async (token, n) => (await fetch("/__respuesta/" + token + "/" + n)).status;
    const antes = sessionStorage.getItem("dejada");
    if (antes === null) {
      const [, , token, partes] = await canal.postMessage(["larga", "{}", false]);
      const primera = await parte(token, 0);
      sessionStorage.setItem("dejada", JSON.stringify({token, partes, primera}));
      location.reload();
      await new Promise(() => {});
    }
    const dejada = JSON.parse(antes);
    r.partes = dejada.partes;
    r.primera = dejada.primera;
    r.segunda = await parte(dejada.token, 1);
    const [, , token] = await canal.postMessage(["larga", "{}", false]);
    r.nuevaPrimera = await parte(token, 0);
    location.hash = "#otra-ruta";
    await new Promise((listo) => setTimeout(listo, 200));
    r.nuevaSegunda = await parte(token, 1);
    r.entera = (await Z.invocar("larga", {})).length;
  )JS",
                        extra);

  ASSERT_TRUE(corrida.codigo.ok());
  const Json& r = corrida.informe;
  ASSERT_FALSE(r.contains("excepcion")) << r.dump();
  // The 3 MiB reply plus its two quotes is expected to come in three parts.
  EXPECT_EQ(r["partes"], 3);
  EXPECT_EQ(r["primera"], 200);
  EXPECT_EQ(r["segunda"], 404) << "the reply the old page left must be forgotten";
  EXPECT_EQ(r["nuevaPrimera"], 200);
  EXPECT_EQ(r["nuevaSegunda"], 200);
  // Through Z.invocar the parts are joined back together: 3145728 characters once the JSON string
  // is parsed.
  EXPECT_EQ(r["entera"], 3 * 1024 * 1024);
}

TEST(Ventana, LosActivosLleganConSuTipoYLaPoliticaY404SiNoExisten) {
  // The arguments are no extra handler, default options, no startup callback, and one extra JSON
  // file with a non-ASCII value.
  auto corrida = correr(R"JS(
    r.enLinea = window.enLinea === true;
    const datos = await fetch("/datos.json?v=1#f");
    r.estado = datos.status;
    r.tipo = datos.headers.get("content-type");
    r.politica = datos.headers.get("content-security-policy");
    r.cuerpo = await datos.json();
    const no = await fetch("/no-existe.js");
    r.estado404 = no.status;
    r.seguro = window.isSecureContext;
    r.uuid = crypto.randomUUID();
    r.portapapeles = typeof (navigator.clipboard && navigator.clipboard.writeText);
    r.origen = location.origin;
    r.titulo = document.title;
  )JS",
                        {}, {}, {}, {{"/datos.json", {"application/json", R"({"n":1,"t":"ñ"})"}}});

  ASSERT_TRUE(corrida.codigo.ok());
  const Json& r = corrida.informe;
  ASSERT_FALSE(r.contains("excepcion")) << r.dump();
  // The inline script in kPagina would have set enLinea; false shows the policy stopped it.
  EXPECT_EQ(r["enLinea"], false) << "the content policy must block inline scripts";
  EXPECT_EQ(r["estado"], 200);
  EXPECT_EQ(r["tipo"], "application/json");
  EXPECT_EQ(r["politica"], kPolitica);
  EXPECT_EQ(r["cuerpo"], Json({{"n", 1}, {"t", "ñ"}}));
  EXPECT_EQ(r["estado404"], 404);
  // The app's scheme is expected to count as a secure context, which is what makes
  // crypto.randomUUID and the clipboard API available.
  EXPECT_EQ(r["seguro"], true);
  ASSERT_TRUE(r["uuid"].is_string());
  // 36 is the length of a UUID in its canonical hyphenated form.
  EXPECT_EQ(r["uuid"].get<std::string>().size(), 36u);
  EXPECT_EQ(r["portapapeles"], "function");
  EXPECT_EQ(r["origen"], "zelto://app");
  EXPECT_EQ(r["titulo"], "Prueba del puente");
}

TEST(Ventana, LaNavegacionNoSaleDeLaApp) {
  // Tries every way out: a plain link, a link to a new tab, window.open, and three location
  // changes to another scheme, another host on the app's scheme, and the web.
  auto corrida = correr(R"JS(
    const enlace = document.createElement("a");
    enlace.href = "https://example.com/";
    document.body.append(enlace);
    enlace.click();
    const nueva = document.createElement("a");
    nueva.href = "https://example.com/nueva"; nueva.target = "_blank";
    document.body.append(nueva);
    nueva.click();
    r.abierta = window.open("https://example.com/") === null;
    location.href = "file:///etc/passwd";
    location.href = "zelto://otra/index.html";
    location.href = "https://example.com/";
    // Give refused navigations the time to take over the page if they were allowed.
    await new Promise((listo) => setTimeout(listo, 1000));
    r.direccion = location.href;
  )JS");

  ASSERT_TRUE(corrida.codigo.ok());
  const Json& r = corrida.informe;
  ASSERT_FALSE(r.contains("excepcion")) << r.dump();
  EXPECT_EQ(r["abierta"], true);
  // The page and the native view must both still be at the app's index page.
  EXPECT_EQ(r["direccion"], "zelto://app/index.html");
  EXPECT_EQ(corrida.uri_al_final, "zelto://app/index.html");
  EXPECT_EQ(corrida.ventanas_al_final, 1u) << "no window may open besides the main one";
}

TEST(Ventana, LaVistaNoDescargaNada) {
  // The test's own home (the private desktop gives one) and its downloads folder.
  const fs::path casa = std::getenv("HOME") ? fs::path(std::getenv("HOME")) : fs::path();
  const char* bajadas = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  auto corrida = correr(R"JS(
    const bytes = new TextEncoder().encode("%PDF-1.4 contenido descifrado");
    const enlace = document.createElement("a");
    enlace.href = URL.createObjectURL(new Blob([bytes], { type: "application/pdf" }));
    enlace.download = "recibo-descargado.pdf";
    document.body.append(enlace);
    enlace.click();
    // Time enough for a download the view let through to land on disk.
    await new Promise((listo) => setTimeout(listo, 1500));
    r.hecho = true;
  )JS");

  ASSERT_TRUE(corrida.codigo.ok());
  ASSERT_EQ(corrida.informe["hecho"], true) << corrida.informe.dump();
  ASSERT_FALSE(casa.empty());
  EXPECT_FALSE(fs::exists(casa / "recibo-descargado.pdf"));
  // The downloads folder is checked only when GLib knows of one.
  if (bajadas) EXPECT_FALSE(fs::exists(fs::path(bajadas) / "recibo-descargado.pdf"));
}

TEST(Ventana, LosEventosNativosLleganALaPagina) {
  // Filled in by the startup callback, before any command can arrive, so the worker thread below
  // finds it set.
  Ventana* ventana = nullptr;
  auto extra = [&](const std::string& nombre, const std::string&, bool,
                   const Responder& responder) {
    if (nombre != "emitir") return false;
    // From a worker, as the updater will.
    std::thread([&ventana, responder] {
      ventana->emitir("avance", R"({"hechos":1,"nota":"ñ \"x\""})");
      ventana->emitir("otro", "2");
      responder(true, "null");
    }).detach();
    return true;
  };
  // After quitar the "avance" listener is gone, so the second emitir adds nothing to recibidos.
  // Waiting for the second "otro" keeps "fin" from racing the worker's events.
  auto corrida = correr(R"JS(
    r.recibidos = [];
    const quitar = Z.alEvento("avance", (v) => r.recibidos.push(v));
    const llegaOtro = new Promise((listo) => Z.alEvento("otro", listo));
    await Z.invocar("emitir", {});
    r.otro = await llegaOtro;
    quitar();
    const otraVez = new Promise((listo) => Z.alEvento("otro", listo));
    await Z.invocar("emitir", {});
    await otraVez;
  )JS",
                        extra, {}, [&](Ventana& v) { ventana = &v; });

  ASSERT_TRUE(corrida.codigo.ok());
  const Json& r = corrida.informe;
  ASSERT_FALSE(r.contains("excepcion")) << r.dump();
  EXPECT_EQ(r["recibidos"], Json::array({{{"hechos", 1}, {"nota", "ñ \"x\""}}}));
  EXPECT_EQ(r["otro"], 2);
}

GtkWindow* ventana_principal() {
  WebKitWebView* vista = vista_principal();
  // The window is found as the toplevel that contains the main view.
  return vista ? GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(vista))) : nullptr;
}

// Builds a 32x32 PNG with an alpha channel, filled with a single colour, so the icon option gets a
// real image.
std::string icono_png() {
  GdkPixbuf* imagen = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 32, 32);
  gdk_pixbuf_fill(imagen, 0x3366ccff);
  gchar* datos = nullptr;
  gsize largo = 0;
  gdk_pixbuf_save_to_buffer(imagen, &datos, &largo, "png", nullptr, nullptr);
  std::string png(datos, largo);
  g_free(datos);
  g_object_unref(imagen);
  return png;
}

TEST(Ventana, SeCreaOcultaConSuTamanoIconoYSinArrastreYElArranqueVaPrimero) {
  OpcionesVentana op = opciones_de_prueba(carpeta_temporal());
  op.icono_png = icono_png();
  bool visible_al_arrancar = true;
  // Both flags start true, so they fail unless the startup callback runs and records the real
  // state.
  bool comandos_antes_del_arranque = true;
  std::string etiqueta;
  Json medidas;
  auto extra = [&](const std::string& nombre, const std::string&, bool,
                   const Responder& responder) {
    if (nombre != "medir") return false;
    GtkWindow* w = ventana_principal();
    WebKitWebView* vista = vista_principal();
    gint ancho = 0, alto = 0;
    gtk_window_get_size(w, &ancho, &alto);
    // Visible here because the startup callback called mostrar_y_enfocar; before that call, the
    // window is expected to be hidden.
    medidas["visible"] = gtk_widget_get_visible(GTK_WIDGET(w)) != FALSE;
    medidas["titulo"] = gtk_window_get_title(w);
    medidas["tamano"] = {ancho, alto};
    medidas["icono"] = gtk_window_get_icon(w) != nullptr;
    // A null target list means the view accepts no dropped data.
    medidas["arrastre"] = gtk_drag_dest_get_target_list(GTK_WIDGET(vista)) != nullptr;
    medidas["sin_capas"] =
        webkit_settings_get_hardware_acceleration_policy(webkit_web_view_get_settings(vista)) ==
        WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER;
    medidas["cache_de_documento"] =
        webkit_web_context_get_cache_model(webkit_web_view_get_context(vista)) ==
        WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER;
    // The window may not shrink below its minimum.
    gtk_window_resize(w, 100, 100);
    while (gtk_events_pending()) gtk_main_iteration();
    // The size is read again after the events have been processed, so it is the size the window
    // actually took.
    gtk_window_get_size(w, &ancho, &alto);
    medidas["reducida"] = {ancho, alto};
    responder(true, "null");
    return true;
  };
  Corrida corrida = correr(R"JS(
    await Z.invocar("medir", {});
  )JS",
                           extra, op, [&](Ventana& v) {
                             // Runs during startup: the window should exist but be hidden, and no
                             // page command should have arrived yet.
                             etiqueta = v.etiqueta();
                             GtkWindow* w = ventana_principal();
                             visible_al_arrancar = w && gtk_widget_get_visible(GTK_WIDGET(w));
                             comandos_antes_del_arranque = comandos_vistos > 0;
                             v.mostrar_y_enfocar();
                           });

  ASSERT_TRUE(corrida.codigo.ok());
  EXPECT_EQ(etiqueta, "main");
  EXPECT_FALSE(visible_al_arrancar) << "the window is created hidden";
  EXPECT_FALSE(comandos_antes_del_arranque);
  EXPECT_EQ(medidas["visible"], true);
  EXPECT_EQ(medidas["titulo"], "Velmar Zelto");
  // 1240x820 is the size the window is expected to open with.
  EXPECT_EQ(medidas["tamano"], Json::array({1240, 820}));
  EXPECT_EQ(medidas["icono"], true);
  EXPECT_EQ(medidas["arrastre"], false) << "dropped files must find no drop target";
  EXPECT_EQ(medidas["sin_capas"], true) << "the page is drawn without the compositing mode";
  EXPECT_EQ(medidas["cache_de_documento"], true) << "no caches sized for browsing";
  // Asking for 100x100 must still leave at least 900x600.
  EXPECT_GE(medidas["reducida"][0].get<int>(), 900);
  EXPECT_GE(medidas["reducida"][1].get<int>(), 600);
}

TEST(Ventana, TerminarDaSuCodigoYCerrarLaVentanaTerminaConCero) {
  auto con_terminar = [](const std::string& nombre, const std::string&, bool, const Responder& r) {
    if (nombre != "salir") return false;
    r(true, "null");
    // The page gets its reply first; then the run ends with 7 instead of going through "fin".
    terminar_programa(7);
    return true;
  };
  auto corrida = correr(R"JS( await Z.invocar("salir", {}); )JS", con_terminar);
  ASSERT_TRUE(corrida.codigo.ok());
  EXPECT_EQ(*corrida.codigo, 7);

  auto con_cerrar = [](const std::string& nombre, const std::string&, bool, const Responder& r) {
    if (nombre != "cerrar") return false;
    r(true, "null");
    // Closes the window through GTK rather than terminar_programa, to show that a closed window
    // alone ends the run.
    gtk_window_close(ventana_principal());
    return true;
  };
  // The page waits forever: only the closed window can end the loop.
  auto cerrada = correr(R"JS( await Z.invocar("cerrar", {}); await new Promise(() => {}); )JS",
                        con_cerrar, {}, [](Ventana& v) { v.mostrar_y_enfocar(); });
  ASSERT_TRUE(cerrada.codigo.ok());
  EXPECT_EQ(*cerrada.codigo, 0);
  // The page never reached "fin"; the closed window ended the loop with code 0.
  EXPECT_EQ(cerrada.comandos, std::vector<std::string>{"cerrar"});
}

// A separate run of this program that writes or reads the page's storage, so the
// check below spans a real restart of the process.
int ayudante_almacen(const fs::path& carpeta_web, const std::string& valor) {
  // The page first reads the stored value into r.antes; when valor is not empty, it then stores
  // valor, quoted as JSON so that any text becomes a valid JavaScript string.
  OpcionesVentana op = opciones_de_prueba(carpeta_web);
  auto corrida = correr(R"JS(
    r.antes = localStorage.getItem("velmar_zelto_tema");
  )JS" + std::string(valor.empty() ? ""
                                   : "localStorage.setItem('velmar_zelto_tema', " +
                                         Json(valor).dump() + ");"),
                        {}, op);
  // 2 tells the parent the run failed.
  if (!corrida.codigo.ok() || *corrida.codigo != 0) return 2;
  // The value read before any write goes to stdout as JSON, where the parent reads it through the
  // pipe.
  std::printf("%s\n", corrida.informe["antes"].dump().c_str());
  return 0;
}

// Runs this same binary again as a new process with the helper flag, captures everything it writes
// to stdout, and puts its exit status in codigo.
std::string correr_ayudante(const fs::path& carpeta_web, const std::string& valor, int& codigo) {
  int tubo[2];
  if (pipe(tubo) != 0) return {};
  const pid_t hijo = fork();
  if (hijo == 0) {
    // The child's stdout becomes the pipe's write end, so the helper's printf reaches the parent.
    dup2(tubo[1], STDOUT_FILENO);
    close(tubo[0]);
    close(tubo[1]);
    execl("/proc/self/exe", "ventana_test", "--ayudante-almacen", carpeta_web.c_str(),
          valor.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails; 127 is the usual code for a command that could not run.
    _exit(127);
  }
  // The parent must close its own write end, or read would never see end of file after the child
  // exits.
  close(tubo[1]);
  std::string salida;
  char espacio[4096];
  ssize_t n;
  while ((n = read(tubo[0], espacio, sizeof espacio)) > 0)
    salida.append(espacio, static_cast<std::size_t>(n));
  close(tubo[0]);
  int estado = 0;
  waitpid(hijo, &estado, 0);
  // -1 when the child did not exit normally, for example when a signal killed it.
  codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  return salida;
}

TEST(Ventana, ElAlmacenLocalDeLaPaginaSobreviveAlReinicio) {
  const fs::path carpeta = carpeta_temporal() / "web";
  int codigo = -1;
  // The first run finds nothing stored and prints "null". The second passes an empty valor, so it
  // only reads, and it must find "oscuro" saved by the first process.
  EXPECT_EQ(correr_ayudante(carpeta, "oscuro", codigo), "null\n");
  ASSERT_EQ(codigo, 0);
  EXPECT_EQ(correr_ayudante(carpeta, "", codigo), "\"oscuro\"\n");
  ASSERT_EQ(codigo, 0);
  // The view keeps its storage under "datos" inside the folder given in the options.
  EXPECT_TRUE(fs::exists(carpeta / "datos")) << "the storage lives in the folder given";
}

}  // namespace
}  // namespace zelto::plataforma

int main(int argc, char** argv) {
  // An empty valor is still passed as its own argument, so the helper always arrives with argc
  // equal to 4; any other command line runs the test suite.
  if (argc == 4 && std::string(argv[1]) == "--ayudante-almacen")
    return zelto::plataforma::ayudante_almacen(argv[2], argv[3]);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
