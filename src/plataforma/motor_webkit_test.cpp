// The program's SQLCipher engine and WebKitGTK's own system SQLite live in one
// process without taking each other's place: the cipher answers while a page that uses
// local storage and IndexedDB loads and works.
#include <dlfcn.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "sqlite3.h"
#include "src/comun/json.h"
#include "src/plataforma/ventana.h"

namespace zelto::plataforma {
namespace {

namespace fs = std::filesystem;

// WebKit's own processes may still be writing in a folder as it is removed.
void borrar_carpeta(const fs::path& carpeta) {
  std::error_code ignorado;
  fs::remove_all(carpeta, ignorado);
}

std::string version_del_cifrado(sqlite3* db) {
  sqlite3_stmt* sentencia = nullptr;
  std::string version;
  if (sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &sentencia, nullptr) == SQLITE_OK &&
      sqlite3_step(sentencia) == SQLITE_ROW)
    version = reinterpret_cast<const char*>(sqlite3_column_text(sentencia, 0));
  sqlite3_finalize(sentencia);
  return version;
}

const char* const kPagina =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Almacenes</title>"
    "<script type=\"module\" src=\"/almacenes.js\"></script></head><body></body></html>";

// Local storage and an IndexedDB round trip, both kept by WebKit in SQLite files.
const char* const kGuion = R"JS(
const r = {};
try {
  localStorage.setItem("velmar_zelto_idioma", "es-CR");
  r.local = localStorage.getItem("velmar_zelto_idioma");
  const db = await new Promise((listo, falla) => {
    const pedido = indexedDB.open("prueba", 1);
    pedido.onupgradeneeded = () => pedido.result.createObjectStore("cosas");
    pedido.onsuccess = () => listo(pedido.result);
    pedido.onerror = () => falla(pedido.error);
  });
  await new Promise((listo, falla) => {
    const tx = db.transaction("cosas", "readwrite");
    tx.objectStore("cosas").put({monto_c: 125000, nota: "ñ"}, "a");
    tx.oncomplete = listo;
    tx.onerror = () => falla(tx.error);
  });
  r.indexada = await new Promise((listo, falla) => {
    const pedido = db.transaction("cosas").objectStore("cosas").get("a");
    pedido.onsuccess = () => listo(pedido.result);
    pedido.onerror = () => falla(pedido.error);
  });
} catch (e) { r.excepcion = String(e); }
await window.__ZELTO__.invocar("fin", r);
)JS";

TEST(MotorYWebKit, ElCifradoRespondeMientrasUnaPaginaUsaSusAlmacenes) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  EXPECT_EQ(version_del_cifrado(db).rfind("4.", 0), 0u) << version_del_cifrado(db);

  std::string plantilla = (fs::temp_directory_path() / "zelto-motor.XXXXXX").string();
  ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
  OpcionesVentana op;
  op.titulo = "Velmar Zelto";
  op.carpeta_web = fs::path(plantilla) / "web";
  Json informe;
  std::string cifrado_durante;
  char nombre[] = "motor_webkit_test";
  char* argv[] = {nombre, nullptr};
  auto codigo = ejecutar(
      1, argv, op,
      [](std::string_view ruta) -> std::optional<Activo> {
        if (ruta == "/index.html") return Activo{"text/html", kPagina};
        if (ruta == "/almacenes.js") return Activo{"text/javascript", kGuion};
        return std::nullopt;
      },
      [&](std::string comando, std::string args, bool, Responder responder) {
        if (comando == "fin") {
          informe = Json::parse(args);
          cifrado_durante = version_del_cifrado(db);
        }
        responder(true, "null");
        terminar_programa(0);
      },
      [](Ventana&) {
        g_timeout_add_seconds(
            60,
            [](gpointer) -> gboolean {
              terminar_programa(99);
              return G_SOURCE_REMOVE;
            },
            nullptr);
      });
  ASSERT_TRUE(codigo.ok()) << codigo.error();
  EXPECT_EQ(*codigo, 0);
  ASSERT_FALSE(informe.contains("excepcion")) << informe.dump();
  EXPECT_EQ(informe["local"], "es-CR");
  EXPECT_EQ(informe["indexada"], Json({{"monto_c", 125000}, {"nota", "ñ"}}));
  EXPECT_EQ(cifrado_durante.rfind("4.", 0), 0u) << cifrado_durante;

  // WebKit's library loaded the system SQLite into this process, and every lookup by
  // name (how WebKit's calls are bound) finds that one, never the program's engine.
  ASSERT_NE(dlopen("libsqlite3.so.0", RTLD_LAZY | RTLD_NOLOAD), nullptr);
  using Version = const char* (*)();
  auto version_sistema = reinterpret_cast<Version>(dlsym(RTLD_DEFAULT, "sqlite3_libversion"));
  ASSERT_NE(version_sistema, nullptr);
  EXPECT_STRNE(version_sistema(), sqlite3_libversion());
  EXPECT_EQ(dlsym(RTLD_DEFAULT, "sqlite3_key"), nullptr) << "the cipher's symbols must stay hidden";

  EXPECT_EQ(version_del_cifrado(db).rfind("4.", 0), 0u);
  sqlite3_close(db);
  borrar_carpeta(plantilla);
}

}  // namespace
}  // namespace zelto::plataforma
