// The data folder's rules and the start-up hook's effects, in order.
#include "src/lib/arranque.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "src/bitacora/bitacora.h"
#include "src/lib/prueba.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;

class Arranque : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test runs in different processes apart.
    raiz = fs::temp_directory_path() / ("zelto-arranque-" + std::to_string(::getpid()));
    fs::remove_all(raiz);
    fs::create_directories(raiz);
    // With this variable cleared, carpeta_de_datos falls back to XDG_DATA_HOME and HOME.
    unsetenv("VELMAR_ZELTO_PRUEBA");
  }
  void TearDown() override {
    unsetenv("VELMAR_ZELTO_PRUEBA");
    fs::remove_all(raiz);
  }
  fs::path raiz;
};

TEST_F(Arranque, CarpetaDeDatos) {
  setenv("XDG_DATA_HOME", (raiz / "xdg").c_str(), 1);
  EXPECT_EQ(*carpeta_de_datos("com.trelix.velmarZelto"), raiz / "xdg" / "com.trelix.velmarZelto");
  setenv("XDG_DATA_HOME", "relativa", 1);
  setenv("HOME", (raiz / "casa").c_str(), 1);
  EXPECT_EQ(*carpeta_de_datos("id"), raiz / "casa" / ".local" / "share" / "id");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(*carpeta_de_datos("id"), raiz / "casa" / ".local" / "share" / "id");
  unsetenv("HOME");
  EXPECT_EQ(carpeta_de_datos("id").error(), "unknown path");

  fs::create_directories(raiz / "t");
  // The marker file together with the variable puts this process in self-test mode.
  std::ofstream(raiz / "t" / kMarcaPrueba) << "";
  setenv("VELMAR_ZELTO_PRUEBA", (raiz / "t").c_str(), 1);
  EXPECT_EQ(*carpeta_de_datos("id"), raiz / "t" / "datos");
  EXPECT_EQ(carpeta_web(raiz / "t" / "datos"), raiz / "t" / "datos-web");
  EXPECT_EQ(carpeta_web(raiz / "t" / "datos/"), raiz / "t" / "datos-web");
}

TEST_F(Arranque, UnArchivoEnElCaminoHaceFallarElArranque) {
  // A regular file named "id" stands where the data folder should be. The hook must fail with a
  // system error text, show nothing and leave Estado without a folder.
  std::ofstream(raiz / "id") << "estorbo";
  setenv("XDG_DATA_HOME", raiz.c_str(), 1);
  Estado e;
  bool mostrada = false;
  auto r = preparar_app(e, "id", "0.1.6", [&] { mostrada = true; });
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("(os error "), std::string::npos) << r.error();
  EXPECT_FALSE(mostrada);
  EXPECT_TRUE(e.carpeta_datos().empty());
}

// One process sets the log folder once, so the hook's whole effect is one test.
TEST_F(Arranque, ElGanchoPreparaTodoEnOrden) {
  fs::create_directories(raiz / "t");
  std::ofstream(raiz / "t" / kMarcaPrueba) << "";
  setenv("VELMAR_ZELTO_PRUEBA", (raiz / "t").c_str(), 1);
  Estado e;
  EXPECT_TRUE(e.carpeta_datos().empty());
  bool mostrada = false;
  ASSERT_TRUE(preparar_app(e, "id", "0.1.6", [&] { mostrada = true; }));
  EXPECT_FALSE(mostrada) << "in self-test mode the window stays hidden";
  fs::path datos = raiz / "t" / "datos";
  EXPECT_TRUE(fs::is_directory(datos));
  EXPECT_EQ(e.carpeta_datos(), datos);
  std::ifstream f(datos / "bitacora.log");
  std::string linea;
  std::getline(f, linea);
  // The first log line is a run of digits, a space, then the tag and the version.
  auto blanco = linea.find(' ');
  ASSERT_NE(blanco, std::string::npos);
  EXPECT_EQ(linea.substr(0, blanco).find_first_not_of("0123456789"), std::string::npos);
  EXPECT_EQ(linea.substr(blanco), " [arranque] versión 0.1.6");

  // A second run in the same process keeps the first log folder; outside self-test
  // mode the window is shown once the folder is stored.
  unsetenv("VELMAR_ZELTO_PRUEBA");
  setenv("XDG_DATA_HOME", (raiz / "otra").c_str(), 1);
  Estado e2;
  ASSERT_TRUE(preparar_app(e2, "id", "0.1.6", [&] {
    mostrada = true;
    // Runs inside the show hook, so it checks that the folder was stored before the window
    // appears.
    EXPECT_EQ(e2.carpeta_datos(), raiz / "otra" / "id");
  }));
  EXPECT_TRUE(mostrada);
  // The log still points at the first folder: in one process the log folder is set only once.
  EXPECT_EQ(*ruta_bitacora(), datos / "bitacora.log");
  EXPECT_FALSE(fs::exists(raiz / "otra" / "id" / "bitacora.log"));
}

}  // namespace
}  // namespace zelto
