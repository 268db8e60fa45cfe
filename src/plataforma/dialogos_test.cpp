// The file dialogs as a person meets them: opened from a worker while the worker waits,
// without title or parent, with their one filter (any letter case), the suggested name
// and the overwrite question; an accepted dialog gives the path, a cancelled one nothing.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "src/plataforma/escritorio.h"
#include "src/plataforma/ventana.h"

namespace zelto::plataforma {
namespace {

namespace fs = std::filesystem;

// WebKit's own processes may still be writing in a folder as it is removed.
void borrar_carpeta(const fs::path& carpeta) {
  // The error_code overload makes remove_all report failure instead of throwing, so a folder that
  // cannot be fully removed never fails or aborts a test; the error is dropped.
  std::error_code ignorado;
  fs::remove_all(carpeta, ignorado);
}

// Scans every toplevel window for a visible file chooser and returns the last one found, or
// nullptr when none is on screen yet. Only the list is freed, not the windows in it.
GtkFileChooserDialog* dialogo_abierto() {
  GList* ventanas = gtk_window_list_toplevels();
  GtkFileChooserDialog* hallado = nullptr;
  for (GList* n = ventanas; n; n = n->next)
    if (GTK_IS_FILE_CHOOSER_DIALOG(n->data) && gtk_widget_get_visible(GTK_WIDGET(n->data)))
      hallado = GTK_FILE_CHOOSER_DIALOG(n->data);
  g_list_free(ventanas);
  return hallado;
}

// Asks the filter about a display name alone, so a name can be checked without any file on disk;
// with the CSV filter, "foto.png" gives false.
bool filtro_acepta(GtkFileFilter* filtro, const char* nombre) {
  GtkFileFilterInfo info{};
  info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
  info.display_name = nombre;
  return gtk_file_filter_filter(filtro, &info) != FALSE;
}

// Runs `pedir` on a worker inside the window's loop; `responder` plays the person once
// the dialog is on screen, called again until it says it answered. Returns what the
// worker got.
std::optional<fs::path> con_persona(std::function<std::optional<fs::path>()> pedir,
                                    std::function<bool(GtkFileChooserDialog*)> responder) {
  // Shared state between the setup callback and the 20 ms timer, which gets it by address, so it
  // must stay alive for as long as the loop runs. `respondido` switches the timer from playing the
  // person to waiting for the worker.
  struct Escena {
    std::function<std::optional<fs::path>()> pedir;
    std::function<bool(GtkFileChooserDialog*)> responder;
    std::future<std::optional<fs::path>> resultado;
    bool respondido = false;
  } escena{std::move(pedir), std::move(responder), {}, false};

  // mkdtemp rewrites the XXXXXX in place, hence the mutable buffer; if it fails, no window is
  // started and the result is empty.
  std::string plantilla = (fs::temp_directory_path() / "zelto-dialogos.XXXXXX").string();
  if (!mkdtemp(plantilla.data())) return std::nullopt;
  OpcionesVentana op;
  op.titulo = "Velmar Zelto";
  // The window's web data goes into the fresh temporary folder, which is removed once the loop has
  // ended.
  op.carpeta_web = plantilla;
  char nombre[] = "dialogos_test";
  char* argv[] = {nombre, nullptr};
  // The two handlers find no asset for any path and answer every request with true and "null"; the
  // dialogs need neither.
  auto codigo = ejecutar(
      1, argv, op, [](std::string_view) { return std::optional<Activo>(); },
      [](std::string, std::string, bool, Responder r) { r(true, "null"); },
      [&escena](Ventana&) {
        // The dialog call blocks this worker thread, not the main loop, so the timers below keep
        // running while it waits.
        escena.resultado = std::async(std::launch::async, escena.pedir);
        // Every 20 ms: until `responder` says it answered, it is retried on each visible dialog;
        // after that, it waits for the worker's result, then ends the loop with 0. The worker can
        // only return once the dialog has been answered.
        g_timeout_add(
            20,
            [](gpointer datos) -> gboolean {
              auto* e = static_cast<Escena*>(datos);
              if (!e->respondido) {
                if (GtkFileChooserDialog* d = dialogo_abierto()) e->respondido = e->responder(d);
                return G_SOURCE_CONTINUE;
              }
              // A zero wait only checks. Blocking here would stall the main loop, and with it the
              // dialog the worker is waiting on.
              if (e->resultado.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return G_SOURCE_CONTINUE;
              terminar_programa(0);
              return G_SOURCE_REMOVE;
            },
            &escena);
        // After 60 seconds the visible dialog is cancelled, so the worker's blocked call returns,
        // and the loop ends with 99.
        g_timeout_add_seconds(
            60,
            [](gpointer) -> gboolean {
              // Let the waiting worker go before giving up.
              if (GtkFileChooserDialog* d = dialogo_abierto())
                gtk_dialog_response(GTK_DIALOG(d), GTK_RESPONSE_CANCEL);
              terminar_programa(99);
              return G_SOURCE_REMOVE;
            },
            nullptr);
      });
  borrar_carpeta(plantilla);
  // Any code but 0, including the 99 from the 60-second guard, is reported as a failure with no
  // path.
  if (!codigo.ok() || *codigo != 0) {
    ADD_FAILURE() << "the dialog never answered";
    return std::nullopt;
  }
  // The timer ends the loop with 0 only once the future is ready, so get does not block here.
  return escena.resultado.get();
}

TEST(Dialogos, AbrirUnArchivoConSuFiltroYSinTituloNiPadre) {
  std::string plantilla = (fs::temp_directory_path() / "zelto-abrir.XXXXXX").string();
  ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
  const fs::path archivo = fs::path(plantilla) / "EXTRACTO.CSV";
  std::ofstream(archivo) << "fecha,monto\n";

  // Each starting value is the opposite of what the test expects, so the checks fail if the dialog
  // was never inspected.
  std::string titulo = "?";
  bool con_padre = true, varios = true;
  GtkFileChooserAction accion = GTK_FILE_CHOOSER_ACTION_SAVE;
  std::vector<std::string> filtros;
  std::map<std::string, bool> acepta;
  bool visto = false;
  auto elegido = con_persona(
      [] {
        return DialogosGtk{}.elegir_archivo({"CSV", {"csv", "txt"}});
      },
      [&](GtkFileChooserDialog* d) {
        // The first call inspects the dialog, asks for the file and returns false. Later calls
        // accept only once the chooser reports that exact path.
        if (visto) {
          // The selection lands once the folder has been read.
          gchar* actual = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(d));
          const bool listo = actual && archivo == actual;
          g_free(actual);
          if (listo) gtk_dialog_response(GTK_DIALOG(d), GTK_RESPONSE_ACCEPT);
          return listo;
        }
        visto = true;
        const char* t = gtk_window_get_title(GTK_WINDOW(d));
        titulo = t ? t : "";
        con_padre = gtk_window_get_transient_for(GTK_WINDOW(d)) != nullptr;
        accion = gtk_file_chooser_get_action(GTK_FILE_CHOOSER(d));
        varios = gtk_file_chooser_get_select_multiple(GTK_FILE_CHOOSER(d));
        GSList* lista = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(d));
        for (GSList* n = lista; n; n = n->next) {
          auto* f = GTK_FILE_FILTER(n->data);
          filtros.push_back(gtk_file_filter_get_name(f));
          // The expected table shows the case handling: "EXTRACTO.CSV" and "notas.Txt" pass, while
          // a bare "csv" with no dot and "foto.png" do not.
          for (const char* nombre :
               {"extracto.csv", "EXTRACTO.CSV", "notas.Txt", "foto.png", "csv"})
            acepta[nombre] = filtro_acepta(f, nombre);
        }
        g_slist_free(lista);
        gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(d), archivo.c_str());
        return false;
      });

  EXPECT_EQ(titulo, "");
  EXPECT_FALSE(con_padre);
  EXPECT_EQ(accion, GTK_FILE_CHOOSER_ACTION_OPEN);
  EXPECT_FALSE(varios);
  // Only the one filter given is listed; no catch-all filter is added beside it.
  EXPECT_EQ(filtros, std::vector<std::string>{"CSV"});
  EXPECT_EQ(acepta, (std::map<std::string, bool>{{"extracto.csv", true},
                                                 {"EXTRACTO.CSV", true},
                                                 {"notas.Txt", true},
                                                 {"foto.png", false},
                                                 {"csv", false}}));
  EXPECT_EQ(elegido, archivo);
  borrar_carpeta(plantilla);
}

TEST(Dialogos, GuardarSugiereElNombrePreguntaAntesDeSobrescribirYCancelarNoEsError) {
  std::string nombre;
  bool confirma = false;
  GtkFileChooserAction accion = GTK_FILE_CHOOSER_ACTION_OPEN;
  std::vector<std::string> filtros;
  auto elegido = con_persona(
      [] {
        // The suggested name, space included, must reach the dialog unchanged (checked at 182).
        return DialogosGtk{}.elegir_destino("diario 2026.csv", FiltroArchivos{"CSV", {"csv"}});
      },
      [&](GtkFileChooserDialog* d) {
        gchar* actual = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(d));
        nombre = actual ? actual : "";
        g_free(actual);
        confirma = gtk_file_chooser_get_do_overwrite_confirmation(GTK_FILE_CHOOSER(d));
        accion = gtk_file_chooser_get_action(GTK_FILE_CHOOSER(d));
        GSList* lista = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(d));
        for (GSList* n = lista; n; n = n->next)
          filtros.push_back(gtk_file_filter_get_name(GTK_FILE_FILTER(n->data)));
        g_slist_free(lista);
        // Cancelling straight away and returning true ends the scene; the worker must then get no
        // path rather than an error.
        gtk_dialog_response(GTK_DIALOG(d), GTK_RESPONSE_CANCEL);
        return true;
      });
  EXPECT_EQ(nombre, "diario 2026.csv");
  EXPECT_TRUE(confirma);
  EXPECT_EQ(accion, GTK_FILE_CHOOSER_ACTION_SAVE);
  EXPECT_EQ(filtros, std::vector<std::string>{"CSV"});
  EXPECT_EQ(elegido, std::nullopt);
}

TEST(Dialogos, GuardarSinFiltroDevuelveLaRutaElegida) {
  std::string plantilla = (fs::temp_directory_path() / "zelto-guardar.XXXXXX").string();
  ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
  // A name with a space and a non-ASCII letter checks that the chosen path comes back byte for
  // byte.
  const fs::path destino = fs::path(plantilla) / "copia ñ.velmarzelto";
  // 99 is a sentinel: a 0 afterwards proves the filters were actually counted.
  std::size_t cuantos_filtros = 99;
  bool visto = false;
  auto elegido =
      con_persona([] { return DialogosGtk{}.elegir_destino("copia.velmarzelto", std::nullopt); },
                  [&](GtkFileChooserDialog* d) {
                    if (visto) {
                      gchar* actual = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(d));
                      const bool listo = actual && destino == actual;
                      g_free(actual);
                      if (listo) gtk_dialog_response(GTK_DIALOG(d), GTK_RESPONSE_ACCEPT);
                      return listo;
                    }
                    visto = true;
                    GSList* lista = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(d));
                    cuantos_filtros = g_slist_length(lista);
                    g_slist_free(lista);
                    // The folder is set before the name, so the name is placed in it; the second
                    // phase compares the full filename against `destino`.
                    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(d), plantilla.c_str());
                    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(d), "copia ñ.velmarzelto");
                    return false;
                  });
  // Without a filter, the save dialog lists none at all.
  EXPECT_EQ(cuantos_filtros, 0u);
  EXPECT_EQ(elegido, destino);
  borrar_carpeta(plantilla);
}

}  // namespace
}  // namespace zelto::plataforma
