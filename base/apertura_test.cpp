// The open of the books at start-up: the reply, the key's life in the credential store,
// the log entries, and the refusals that keep existing books safe.
#include "base/apertura.h"

#include <gtest/gtest.h>

#include "base/base.h"
#include "base/migraciones.h"
#include "base/pruebas/libros.h"
#include "src/comun/llavero_memoria.h"

namespace zelto {
namespace {

using prueba::Carpeta;
using prueba::LlaveroGuion;

// This pair is the service and account under which the default user's key is kept. LlaveroGuion's
// entradas map is keyed by such a pair.
const std::pair<std::string, std::string> kEntrada{"com.trelix.velmarZelto", "clave-base-v1"};

int version() { return static_cast<int>(version_conocida()); }

// Builds the expected reply with the same four keys as AperturaBase::json, so a whole reply
// compares in one equality.
Json respuesta(bool ok, int version, bool nueva, const char* error) {
  Json j = Json::object();
  j["ok"] = ok;
  j["version"] = version;
  j["nueva"] = nueva;
  j["error"] = error ? Json(error) : Json(nullptr);
  return j;
}

TEST(Apertura, PrimerUsoReaperturaYBorradoDeLosLibros) {
  Carpeta c;
  plataforma::LlaveroMemoria llavero;
  {
    prueba::Bitacora bitacora;
    auto a = abrir_con_llavero(llavero, c.ruta());
    // This first check compares the dumped text rather than the value, which also pins the key
    // order ok, version, nueva, error.
    EXPECT_EQ(a.respuesta.json().dump(), R"({"ok":true,"version":)" +
                                             std::to_string(version_conocida()) +
                                             R"(,"nueva":true,"error":null})");
    ASSERT_TRUE(a.base);
    EXPECT_EQ(a.base->ruta, c / "zelto.db");
    // The key created for the new books is the one stored under the default entry and the one
    // handed back in a.clave.
    EXPECT_EQ(*llavero.leer("com.trelix.velmarZelto", "clave-base-v1"), a.clave);
    EXPECT_NE(bitacora.nuevas().find("[base] abierta, esquema " +
                                     std::to_string(version_conocida()) + ", clave Creada\n"),
              std::string::npos)
        << bitacora.nuevas();
    EXPECT_TRUE(prueba::invariantes(*a.base));
  }
  // leer answers a value whose contents are an optional text. The stored key is kept to show that
  // the later opens reuse it.
  std::string clave = llavero.leer("com.trelix.velmarZelto", "clave-base-v1")->value_or("");
  {
    prueba::Bitacora bitacora;
    auto a = abrir_con_llavero(llavero, c.ruta());
    EXPECT_EQ(a.respuesta.json(), respuesta(true, version(), false, nullptr));
    EXPECT_EQ(a.clave, clave);
    EXPECT_NE(bitacora.nuevas().find("[base] abierta, esquema " + std::to_string(version()) +
                                     ", clave Recuperada\n"),
              std::string::npos);
    EXPECT_EQ(apertura_ya_abierta(*a.base).json(), respuesta(true, version(), false, nullptr));
  }
  // The books erased, the entry kept: new empty books under the same key.
  for (const char* f : {"zelto.db", "zelto.db-wal", "zelto.db-shm"}) std::filesystem::remove(c / f);
  auto a = abrir_con_llavero(llavero, c.ruta());
  EXPECT_EQ(a.respuesta.json(), respuesta(true, version(), true, nullptr));
  EXPECT_EQ(a.clave, clave);
}

TEST(Apertura, FallosDelLlaveroNoTocanLosLibros) {
  struct Caso {
    const char* nombre;
    std::function<void(LlaveroGuion&)> preparar;
    std::string bitacora;
  };
  // Each case first opens successfully, so the books exist, then damages the store. With the books
  // present and no entry, obtener_clave is told hay_libros and refuses to make a key.
  const std::vector<Caso> casos = {
      {"entrada borrada con los libros en su lugar", [](auto& l) { l.entradas.clear(); },
       "[llavero] el llavero no tiene la clave de la base y la base ya existe: no se crea una "
       "clave nueva\n"},
      {"llavero ilegible", [](auto& l) { l.falla_lectura = "el servicio no responde"; },
       "[llavero] no se pudo leer la clave: el servicio no responde\n"},
      {"clave guardada de otra forma", [](auto& l) { l.entradas[kEntrada] = std::string(64, 'F'); },
       "[llavero] la clave guardada en el llavero no tiene la forma esperada\n"},
  };
  for (const auto& caso : casos) {
    Carpeta c;
    LlaveroGuion llavero;
    { ASSERT_TRUE(abrir_con_llavero(llavero, c.ruta()).respuesta.ok); }
    const std::string libros = prueba::leer_archivo(c / "zelto.db");
    caso.preparar(llavero);
    // Snapshots of the entries and of the write count show that the failed open wrote nothing into
    // the store.
    const auto entradas = llavero.entradas;
    const int escrituras = llavero.escrituras;
    prueba::Bitacora bitacora;
    auto a = abrir_con_llavero(llavero, c.ruta());
    EXPECT_EQ(a.respuesta.json(), respuesta(false, 0, false, "llavero")) << caso.nombre;
    EXPECT_FALSE(a.base) << caso.nombre;
    EXPECT_EQ(llavero.entradas, entradas) << caso.nombre;
    EXPECT_EQ(llavero.escrituras, escrituras) << caso.nombre;
    // The books' bytes are unchanged, because a key failure returns before abrir_base is called.
    EXPECT_EQ(prueba::leer_archivo(c / "zelto.db"), libros) << caso.nombre;
    EXPECT_NE(bitacora.nuevas().find(caso.bitacora), std::string::npos)
        << caso.nombre << bitacora.nuevas();
  }
}

TEST(Apertura, FallosDeLaBase) {
  Carpeta c;
  LlaveroGuion llavero;
  {
    auto a = abrir_con_llavero(llavero, c.ruta());
    ASSERT_TRUE(a.respuesta.ok);
    prueba::ejecutar(*a.base,
                     "INSERT INTO zelto_migraciones (version, nombre) VALUES (99, 'futura')");
  }
  {
    prueba::Bitacora bitacora;
    auto a = abrir_con_llavero(llavero, c.ruta());
    // abrir_con_llavero maps the "más nueva" words of abrir_base's refusal to base_mas_nueva.
    // version stays 0 because a failure reply keeps the default.
    EXPECT_EQ(a.respuesta.json(), respuesta(false, 0, false, "base_mas_nueva"));
    EXPECT_NE(bitacora.nuevas().find(
                  "[base] la base es de una versión más nueva de Velmar Zelto (esquema 99)"),
              std::string::npos);
  }
  // Another key in the entry than the one the books were made with.
  llavero.entradas[kEntrada] = std::string(prueba::kOtraClave);
  prueba::Bitacora bitacora;
  auto a = abrir_con_llavero(llavero, c.ruta());
  // A wrong key is neither a disk failure nor a newer schema, so it falls to the plain "base"
  // code.
  EXPECT_EQ(a.respuesta.json(), respuesta(false, 0, false, "base"));
  EXPECT_NE(bitacora.nuevas().find("[base] la base no abre con esta clave\n"), std::string::npos);
  // The failed open leaves the stored key exactly as it found it.
  EXPECT_EQ(llavero.entradas[kEntrada], prueba::kOtraClave);
}

TEST(Apertura, SinCarpetaDeDatosNoSeAbreNada) {
  LlaveroGuion llavero;
  const auto antes = std::filesystem::current_path();
  for (const char* carpeta : {"", "relativa"}) {
    prueba::Bitacora bitacora;
    auto a = abrir_con_llavero(llavero, carpeta);
    EXPECT_EQ(a.respuesta.json(), respuesta(false, 0, false, "base")) << carpeta;
    // Zero store calls shows that the empty or relative folder was refused before the store was
    // touched. No file or folder appears in the working directory either.
    EXPECT_EQ(llavero.lecturas + llavero.escrituras, 0) << carpeta;
    EXPECT_FALSE(std::filesystem::exists(antes / "zelto.db"));
    EXPECT_FALSE(std::filesystem::exists(antes / "relativa"));
    EXPECT_NE(bitacora.nuevas().find("[base] "), std::string::npos);
  }
}

TEST(Apertura, UsuarioDePrueba) {
  Carpeta c;
  plataforma::LlaveroMemoria llavero;
  auto a = abrir_con_llavero(llavero, c.ruta(), "prueba-1234");
  ASSERT_TRUE(a.respuesta.ok);
  EXPECT_EQ(*llavero.leer("com.trelix.velmarZelto", "prueba-1234"), a.clave);
  // Another user name keeps its key under its own account, and the default entry stays empty.
  EXPECT_FALSE(llavero.leer("com.trelix.velmarZelto", "clave-base-v1")->has_value());
}

}  // namespace
}  // namespace zelto
