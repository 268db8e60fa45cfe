// The process-wide log folder: silent before it is fixed, then fixed once for the whole process.
#include <gtest/gtest.h>

#include <filesystem>

#include "src/bitacora/bitacora.h"
#include "src/bitacora/carpeta_prueba.h"

namespace zelto {
namespace {

using prueba::CarpetaPrueba;
using prueba::leer;

// One test on purpose: the folder can be fixed only once per process, so the
// whole sequence must run in the same process.
TEST(CarpetaBitacora, SeFijaUnaSolaVezPorProceso) {
  CarpetaPrueba primera;
  CarpetaPrueba segunda;

  EXPECT_FALSE(ruta_bitacora().has_value());
  anotar_bitacora("arranque", "antes de la carpeta");
  EXPECT_EQ(informe_diagnostico(), "");

  poner_carpeta_bitacora(primera.ruta());
  poner_carpeta_bitacora(segunda.ruta());
  ASSERT_TRUE(ruta_bitacora().has_value());
  EXPECT_EQ(*ruta_bitacora(), primera / "bitacora.log");

  // The entry written before the folder was fixed left nothing behind.
  EXPECT_FALSE(std::filesystem::exists(primera / "bitacora.log"));
  EXPECT_EQ(informe_diagnostico(), "");

  anotar_bitacora("arranque", "versión 0.1.6");
  const std::string texto = leer(primera / "bitacora.log");
  EXPECT_NE(texto.find(" [arranque] versión 0.1.6\n"), std::string::npos) << texto;
  EXPECT_TRUE(std::filesystem::is_empty(segunda.ruta()));
  EXPECT_EQ(informe_diagnostico(), "[número] [arranque] versión 0.1.6");
}

}  // namespace
}  // namespace zelto
