// Opening the books with the real Secret Service keyring (gnome-keyring in a private
// session): the key is made once for new books, found again, and never replaced while
// books exist.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "base/apertura.h"
#include "base/base.h"
#include "base/clave.h"
#include "base/pruebas/libros.h"
#include "src/plataforma/escritorio.h"

namespace zelto {
namespace {

TEST(AperturaConLlaveroReal, PrimerUsoReaperturaYEntradaPerdida) {
  plataforma::LlaveroSecretService llavero;
  prueba::Carpeta carpeta;
  // A user of this test's own, so that no real entry is ever read or touched.
  std::string usuario = "clave-prueba-" + std::to_string(::getpid()) + "abcdef";
  ASSERT_TRUE(llavero.borrar(std::string(kServicioClave), usuario));

  Apertura primera = abrir_con_llavero(llavero, carpeta.ruta(), usuario);
  ASSERT_TRUE(primera.respuesta.ok) << primera.respuesta.json().dump();
  EXPECT_TRUE(primera.respuesta.nueva);
  auto guardada = llavero.leer(std::string(kServicioClave), usuario);
  ASSERT_TRUE(guardada && *guardada);
  EXPECT_EQ(**guardada, primera.clave);
  EXPECT_EQ(primera.clave.size(), 64u);
  primera.base.reset();

  Apertura segunda = abrir_con_llavero(llavero, carpeta.ruta(), usuario);
  ASSERT_TRUE(segunda.respuesta.ok);
  EXPECT_FALSE(segunda.respuesta.nueva);
  EXPECT_EQ(segunda.clave, primera.clave);
  segunda.base.reset();

  // The entry is gone while the books exist: no new key, the books stay as they were.
  ASSERT_TRUE(llavero.borrar(std::string(kServicioClave), usuario));
  std::string antes = prueba::leer_archivo(carpeta / "zelto.db");
  Apertura tercera = abrir_con_llavero(llavero, carpeta.ruta(), usuario);
  EXPECT_FALSE(tercera.respuesta.ok);
  EXPECT_EQ(tercera.respuesta.json().dump(),
            R"({"ok":false,"version":0,"nueva":false,"error":"llavero"})");
  auto despues = llavero.leer(std::string(kServicioClave), usuario);
  ASSERT_TRUE(despues);
  EXPECT_FALSE(*despues) << "nothing may be written to the keyring while books exist";
  EXPECT_EQ(prueba::leer_archivo(carpeta / "zelto.db"), antes);
}

}  // namespace
}  // namespace zelto
