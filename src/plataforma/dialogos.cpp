// Native open and save dialogs (GtkFileChooserNative), brought to the main thread for
// the worker that asks and waits.
#include <gtk/gtk.h>

#include <cctype>
#include <condition_variable>
#include <mutex>

#include "src/plataforma/escritorio.h"
#include "src/plataforma/hilo_principal.h"

namespace zelto::plataforma {

namespace {

using Eleccion = std::optional<std::filesystem::path>;

// "*.csv" matched in any letter case, as the person expects from file names written
// on other systems ("EXTRACTO.CSV").
std::string patron_sin_mayusculas(const std::string& extension) {
  // "csv" becomes "*.[cC][sS][vV]"; a glob character such as "*" in the extension becomes "[*]" so
  // it matches only itself.
  std::string patron = "*.";
  for (unsigned char c : extension) {
    if (std::isalpha(c)) {
      patron += '[';
      patron += static_cast<char>(std::tolower(c));
      patron += static_cast<char>(std::toupper(c));
      patron += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == ']') {
      patron += '[';
      patron += static_cast<char>(c);
      patron += ']';
    } else {
      patron += static_cast<char>(c);
    }
  }
  return patron;
}

void poner_filtro(GtkFileChooser* selector, const FiltroArchivos& filtro) {
  GtkFileFilter* gtk_filtro = gtk_file_filter_new();
  gtk_file_filter_set_name(gtk_filtro, filtro.nombre.c_str());
  for (const auto& extension : filtro.extensiones)
    gtk_file_filter_add_pattern(gtk_filtro, patron_sin_mayusculas(extension).c_str());
  // The "all files" filter, when asked for, is added after the extension filter.
  gtk_file_chooser_add_filter(selector, gtk_filtro);  // takes the filter
  if (filtro.y_todos) {
    GtkFileFilter* todos = gtk_file_filter_new();
    gtk_file_filter_set_name(todos, kFiltroTodos);
    gtk_file_filter_add_pattern(todos, "*");
    gtk_file_chooser_add_filter(selector, todos);
  }
}

Eleccion elegido(GtkFileChooserNative* dialogo, gint respuesta) {
  // Cancel or closing the dialog gives no choice.
  if (respuesta != GTK_RESPONSE_ACCEPT) return std::nullopt;
  gchar* nombre = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialogo));
  // A choice with no local path gives no file name, which is treated as no choice.
  if (!nombre) return std::nullopt;
  std::filesystem::path ruta(nombre);
  // The path keeps its own copy of the name, so the GTK string is freed here.
  g_free(nombre);
  return ruta;
}

// One dialog from creation to answer; lives on the heap until the person answers.
struct Espera {
  std::mutex mutex;
  std::condition_variable listo;
  bool terminado = false;
  Eleccion eleccion;
};

Eleccion mostrar(GtkFileChooserAction accion,
                 const std::function<void(GtkFileChooser*)>& preparar) {
  // preparar is captured by reference; the caller blocks until the dialog answers, so it stays
  // alive for as long as abrir can run.
  auto abrir = [accion, &preparar]() {
    // No title and no parent window, as the program's dialogs are meant to be.
    GtkFileChooserNative* dialogo =
        gtk_file_chooser_native_new(nullptr, nullptr, accion, nullptr, nullptr);
    preparar(GTK_FILE_CHOOSER(dialogo));
    return dialogo;
  };

  // On the main thread, gtk_native_dialog_run waits for the answer on the spot.
  if (es_hilo_principal()) {
    GtkFileChooserNative* dialogo = abrir();
    const gint respuesta = gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialogo));
    Eleccion eleccion = elegido(dialogo, respuesta);
    g_object_unref(dialogo);
    return eleccion;
  }

  auto espera = std::make_shared<Espera>();
  en_hilo_principal([espera, abrir] {
    GtkFileChooserNative* dialogo = abrir();
    // A heap copy of the shared pointer owned by the signal connection; the destroy notifier
    // deletes it when the handler is disconnected.
    auto* propia = new std::shared_ptr<Espera>(espera);
    g_signal_connect_data(
        dialogo, "response", G_CALLBACK(+[](GtkNativeDialog* d, gint respuesta, gpointer datos) {
          auto& e = *static_cast<std::shared_ptr<Espera>*>(datos);
          Eleccion eleccion = elegido(GTK_FILE_CHOOSER_NATIVE(d), respuesta);
          {
            std::lock_guard<std::mutex> cierre(e->mutex);
            e->eleccion = std::move(eleccion);
            e->terminado = true;
          }
          // Notified after the lock is released, so the woken worker can take it at once.
          e->listo.notify_all();
          g_object_unref(d);  // the reference taken when it was shown
        }),
        propia,
        [](gpointer datos, GClosure*) { delete static_cast<std::shared_ptr<Espera>*>(datos); },
        G_CONNECT_DEFAULT);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialogo));
  });
  std::unique_lock<std::mutex> cierre(espera->mutex);
  // The predicate also covers an answer that arrives before the worker starts waiting.
  espera->listo.wait(cierre, [&] { return espera->terminado; });
  return std::move(espera->eleccion);
}

}  // namespace

std::optional<std::filesystem::path> DialogosGtk::elegir_archivo(const FiltroArchivos& filtro) {
  return mostrar(GTK_FILE_CHOOSER_ACTION_OPEN, [&filtro](GtkFileChooser* selector) {
    // One file only: elegido reads a single name.
    gtk_file_chooser_set_select_multiple(selector, FALSE);
    poner_filtro(selector, filtro);
  });
}

std::optional<std::filesystem::path> DialogosGtk::elegir_destino(
    const std::string& nombre_sugerido, const std::optional<FiltroArchivos>& filtro) {
  return mostrar(GTK_FILE_CHOOSER_ACTION_SAVE, [&](GtkFileChooser* selector) {
    // GTK asks before replacing an existing file, so an accepted choice may name a file that
    // already exists.
    gtk_file_chooser_set_do_overwrite_confirmation(selector, TRUE);
    gtk_file_chooser_set_current_name(selector, nombre_sugerido.c_str());
    if (filtro) poner_filtro(selector, *filtro);
  });
}

}  // namespace zelto::plataforma
