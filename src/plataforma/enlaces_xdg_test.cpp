// Links reach xdg-open as one untouched argument, never through a shell, a missing
// opener is reported with the system's own message, and a mail link no program takes
// says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "src/plataforma/escritorio.h"

namespace zelto::plataforma {
namespace {

namespace fs = std::filesystem;

class EnlacesXdgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string plantilla = (fs::temp_directory_path() / "zelto-enlaces.XXXXXX").string();
    ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
    carpeta_ = plantilla;
    const char* anterior = std::getenv("PATH");
    path_anterior_ = anterior ? anterior : "";
  }
  void TearDown() override {
    setenv("PATH", path_anterior_.c_str(), 1);
    fs::remove_all(carpeta_);
  }

  // An xdg-open of our own that writes each argument on a line of its own.
  void poner_abridor() {
    const fs::path abridor = carpeta_ / "xdg-open";
    std::ofstream(abridor)
        << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
           "printf '%s\\n' \"$#\" >> \"$0.args.tmp\"\nmv \"$0.args.tmp\" \"$0.args\"\n";
    fs::permissions(abridor, fs::perms::owner_all);
    // The system's programs stay reachable, so a shell, if one were used, could run
    // what the link smuggles in.
    setenv("PATH", (carpeta_.string() + ":/usr/bin:/bin").c_str(), 1);
  }

  // What the opener received, once it has run (it runs on its own, unwaited).
  std::string recibido() {
    const fs::path salida = carpeta_ / "xdg-open.args";
    for (int i = 0; i < 500 && !fs::exists(salida); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream archivo(salida);
    std::stringstream texto;
    texto << archivo.rdbuf();
    return texto.str();
  }

  fs::path carpeta_;
  std::string path_anterior_;
};

TEST_F(EnlacesXdgTest, ElEnlaceLlegaComoUnSoloArgumentoSinPasarPorUnaShell) {
  poner_abridor();
  const std::string enlaces[] = {
      "https://velmar.cr/ayuda?q=a b&x=$(touch pwned);`id`|cat>f",
      "mailto:ana@example.com?subject=Hola%20\"a\" 'b' ñ",
  };
  for (const auto& enlace : enlaces) {
    fs::remove(carpeta_ / "xdg-open.args");
    ASSERT_TRUE(EnlacesXdg{}.abrir(enlace).ok());
    EXPECT_EQ(recibido(), enlace + "\n1\n");
  }
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
  EXPECT_FALSE(fs::exists(carpeta_ / "pwned"));
}

TEST_F(EnlacesXdgTest, SinAbridorElErrorEsElDelSistema) {
  setenv("PATH", carpeta_.c_str(), 1);  // an empty folder: no xdg-open anywhere
  auto r = EnlacesXdg{}.abrir("https://velmar.cr/");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "No such file or directory (os error 2)");
}

TEST_F(EnlacesXdgTest, UnCorreoQueNingunProgramaAbreLoDice) {
  struct Caso {
    const char* que;
    const char* fin;  // how the opener ends
    const char* enlace;
    bool abre;
  } casos[] = {
      {"sin programa de correo", "exit 4", "mailto:ana@example.com", false},
      {"sin herramienta del escritorio", "exit 3", "mailto:?subject=Factura", false},
      {"con programa de correo", "exit 0", "mailto:ana@example.com", true},
      {"uno que sigue abierto", "sleep 2", "mailto:ana@example.com", true},
      {"un enlace web no espera", "exit 4", "https://velmar.cr/", true},
  };
  for (const auto& c : casos) {
    const fs::path abridor = carpeta_ / "xdg-open";
    std::ofstream(abridor, std::ios::trunc) << "#!/bin/sh\n" << c.fin << "\n";
    fs::permissions(abridor, fs::perms::owner_all);
    setenv("PATH", (carpeta_.string() + ":/usr/bin:/bin").c_str(), 1);
    const auto antes = std::chrono::steady_clock::now();
    auto r = EnlacesXdg{}.abrir(c.enlace);
    EXPECT_EQ(r.ok(), c.abre) << c.que;
    if (!c.abre) {
      EXPECT_EQ(r.error(), "sin_programa") << c.que;
    }
    // Never held much past the short wait, whatever the opener does.
    EXPECT_LT(std::chrono::steady_clock::now() - antes, std::chrono::seconds(4)) << c.que;
  }
}

}  // namespace
}  // namespace zelto::plataforma
