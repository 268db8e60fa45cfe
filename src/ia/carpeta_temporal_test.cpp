// Run folders: their names and numbering, where they go, privacy (never a folder or a
// link left by someone else), and removal with everything in them.
#include "src/ia/carpeta_temporal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "src/ia/prueba_ia.h"

namespace zelto::ia {
namespace {

using namespace prueba;

// Tests for run folders point base_temporal() at a folder of their own: each test clears
// XDG_RUNTIME_DIR and sets TMPDIR to raiz, so every folder made lands there. siguiente() predicts
// the name the next crear_carpeta_temporal() call will take from the pid and the counter's current
// value, which lets a test occupy that name beforehand. The counter is shared by the whole
// process, so tests read it rather than assume a starting number.
class RunFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    v.poner("XDG_RUNTIME_DIR", std::nullopt);
    v.poner("TMPDIR", raiz.ruta().string());
  }
  // Valid only until the next creation, since every call, failed or not, takes one number from
  // contador_carpetas.
  fs::path siguiente() const {
    return raiz / ("velmar-zelto-ia-" + std::to_string(getpid()) + "-" +
                   std::to_string(contador_carpetas.load()));
  }
  Carpeta raiz;
  Variables v;
};

TEST_F(RunFolder, NombreNumeradoPrivadoYBorradoAlSoltarla) {
  const auto primero = contador_carpetas.load();
  fs::path ruta;
  {
    auto c = crear_carpeta_temporal();
    ASSERT_TRUE(c) << c.error();
    ruta = c->ruta();
    EXPECT_EQ(ruta, raiz / ("velmar-zelto-ia-" + std::to_string(getpid()) + "-" +
                            std::to_string(primero)));
    struct stat datos {};
    ASSERT_EQ(lstat(ruta.c_str(), &datos), 0);
    EXPECT_TRUE(S_ISDIR(datos.st_mode));
    EXPECT_EQ(datos.st_mode & 0777, 0700u);
    escribir(ruta / "sub/archivo", "x");
    // A second folder made while the first is still held takes the next number; with primero at 4
    // its suffix is -5.
    auto otra = crear_carpeta_temporal();
    ASSERT_TRUE(otra);
    EXPECT_EQ(otra->ruta().filename().string(),
              "velmar-zelto-ia-" + std::to_string(getpid()) + "-" + std::to_string(primero + 1));
  }
  // Leaving the block destroys the CarpetaTemporal, which removes the folder together with
  // sub/archivo.
  EXPECT_FALSE(fs::exists(ruta));
}

TEST_F(RunFolder, DondeVa) {
  struct Caso {
    std::optional<std::string> runtime, tmpdir;
    fs::path base;
  } casos[] = {
      {"/run/user/1000", "/var/tmp", "/run/user/1000"},
      {std::nullopt, "/var/tmp", "/var/tmp"},
      {"", "/var/tmp", "/var/tmp"},
      {"relativo", std::nullopt, "/tmp"},
      {std::nullopt, std::nullopt, "/tmp"},
  };
  for (const auto& c : casos) {
    v.poner("XDG_RUNTIME_DIR", c.runtime).poner("TMPDIR", c.tmpdir);
    EXPECT_EQ(base_temporal(), c.base) << c.runtime.value_or("-") << " " << c.tmpdir.value_or("-");
  }
}

TEST_F(RunFolder, LoQueYaOcupaElNombreNoSeUsa) {
  // A folder of our own from an earlier process with this number: used, made private.
  fs::create_directory(siguiente());
  // Mode 0777 so the test can see that creation resets it to 0700.
  fs::permissions(siguiente(), fs::perms::all);
  {
    auto propia = crear_carpeta_temporal();
    ASSERT_TRUE(propia) << propia.error();
    struct stat datos {};
    stat(propia->ruta().c_str(), &datos);
    EXPECT_EQ(datos.st_mode & 0777, 0700u);
  }
  struct Caso {
    const char* nombre;
    std::function<void(const fs::path&)> ocupar;
    std::string error;
  } casos[] = {
      {"un archivo", [](const fs::path& r) { escribir(r, "x"); }, "Not a directory (os error 20)"},
      {"un enlace a una carpeta", [&](const fs::path& r) { fs::create_symlink(raiz.ruta(), r); },
       "Not a directory (os error 20)"},
      {"un enlace roto", [&](const fs::path& r) { fs::create_symlink(raiz / "no-existe", r); },
       "Not a directory (os error 20)"},
  };
  // Each case puts something other than a folder at the predicted name, so mkdir fails with EEXIST
  // and the no-follow directory open refuses it with ENOTDIR.
  for (const auto& caso : casos) {
    const fs::path ruta = siguiente();
    caso.ocupar(ruta);
    const auto numero = contador_carpetas.load();
    auto c = crear_carpeta_temporal();
    ASSERT_FALSE(c) << caso.nombre;
    EXPECT_EQ(c.error(), "no se pudo preparar la carpeta temporal: " + caso.error) << caso.nombre;
    EXPECT_EQ(contador_carpetas.load(), numero + 1) << "a failed creation still uses its number";
    // symlink_status looks at the link itself, so even the broken link counts as still present.
    EXPECT_TRUE(fs::exists(fs::symlink_status(ruta))) << "what was there is left alone";
  }
  if (geteuid() == 0) {
    // Someone else's folder (only root can make one here).
    const fs::path ajena = siguiente();
    fs::create_directory(ajena);
    // Handing the folder to another user id makes the owner check fail, which is reported as
    // EEXIST.
    ASSERT_EQ(chown(ajena.c_str(), 65534, 65534), 0);
    auto c = crear_carpeta_temporal();
    ASSERT_FALSE(c);
    EXPECT_EQ(c.error(), "no se pudo preparar la carpeta temporal: File exists (os error 17)");
  }
}

TEST_F(RunFolder, SinCarpetaTemporalUtilElTextoDelSistema) {
  // A regular file as TMPDIR makes create_directories fail; only the prefix and the shape of the
  // system text are checked, since the exact text depends on the system.
  v.poner("TMPDIR", escribir(raiz / "archivo", "x").string());
  auto c = crear_carpeta_temporal();
  ASSERT_FALSE(c);
  EXPECT_EQ(c.error().rfind("no se pudo preparar la carpeta temporal: ", 0), 0u) << c.error();
  EXPECT_NE(c.error().find("(os error "), std::string::npos) << c.error();
}

}  // namespace
}  // namespace zelto::ia
