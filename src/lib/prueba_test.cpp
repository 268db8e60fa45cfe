// Self-test mode from the environment: folder, step name and credential user.
#include "src/lib/prueba.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

namespace zelto {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder under the temporary directory, named by the process id so separate
// test processes never share it. TearDown unsets both variables so that one test's environment
// never reaches the next.
class Prueba : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() / ("zelto-prueba-" + std::to_string(::getpid()));
    // This clears a folder left by an earlier process with the same id, so each test starts with
    // an empty folder.
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
  }
  void TearDown() override {
    unsetenv("VELMAR_ZELTO_PRUEBA");
    unsetenv("VELMAR_ZELTO_PRUEBA_PASO");
    fs::remove_all(carpeta);
  }
  // The empty write only makes the stream create the file, which gives a regular, empty marker.
  void marcar() { std::ofstream(carpeta / kMarcaPrueba) << ""; }
  fs::path carpeta;
};

TEST_F(Prueba, ElModoPideRutaAbsolutaYMarcaRegular) {
  // With the variable unset, there is no test folder, whatever is on disk.
  EXPECT_FALSE(carpeta_prueba());
  setenv("VELMAR_ZELTO_PRUEBA", carpeta.c_str(), 1);
  EXPECT_FALSE(carpeta_prueba()) << "sin marca";
  // A directory under the marker's name must not count, because the rule asks for a regular file.
  // It is removed before marcar writes the real marker in the same place.
  fs::create_directory(carpeta / kMarcaPrueba);
  EXPECT_FALSE(carpeta_prueba()) << "una carpeta con el nombre de la marca no cuenta";
  fs::remove(carpeta / kMarcaPrueba);
  marcar();
  ASSERT_TRUE(carpeta_prueba());
  EXPECT_EQ(*carpeta_prueba(), carpeta);
  // This names the same folder without being absolute, so it is refused even though the marker is
  // there.
  std::string relativa = fs::relative(carpeta, fs::current_path()).string();
  setenv("VELMAR_ZELTO_PRUEBA", relativa.c_str(), 1);
  EXPECT_FALSE(carpeta_prueba()) << "ruta relativa";
  // Decided anew at every call: removing the marker ends the mode.
  setenv("VELMAR_ZELTO_PRUEBA", carpeta.c_str(), 1);
  fs::remove(carpeta / kMarcaPrueba);
  EXPECT_FALSE(carpeta_prueba());
}

// Here the marker is a symlink to a regular file. It is accepted, so the regular-file check
// follows the link.
TEST_F(Prueba, LaMarcaPuedeSerUnEnlace) {
  std::ofstream(carpeta / "real") << "";
  fs::create_symlink(carpeta / "real", carpeta / kMarcaPrueba);
  setenv("VELMAR_ZELTO_PRUEBA", carpeta.c_str(), 1);
  EXPECT_TRUE(carpeta_prueba());
}

// The cases are traced through the filter. In "Ñandú-1" the non-ASCII letters drop and "and-1" is
// left. An empty or all-symbol value gives an empty step, not the default. Invalid UTF-8 falls
// back to "primer-uso". Sixty letters are cut to the first 40.
TEST_F(Prueba, NombreDelPaso) {
  struct Caso {
    const char* valor;  // nullptr: unset
    std::string paso;
  } casos[] = {
      {nullptr, "primer-uso"},
      {"reabrir", "reabrir"},
      {"primer uso!", "primeruso"},
      {"Ñandú-1", "and-1"},
      {"", ""},
      {"!!!", ""},
      {"\xff\xfe", "primer-uso"},
      {"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij",
       "abcdefghijabcdefghijabcdefghijabcdefghij"},
  };
  for (const auto& c : casos) {
    if (c.valor)
      setenv("VELMAR_ZELTO_PRUEBA_PASO", c.valor, 1);
    else
      unsetenv("VELMAR_ZELTO_PRUEBA_PASO");
    // The streamed value names the failing case, since all cases share one EXPECT.
    EXPECT_EQ(paso_prueba(), c.paso) << (c.valor ? c.valor : "(sin variable)");
  }
}

TEST_F(Prueba, UsuarioDeLaClaveDePrueba) {
  EXPECT_FALSE(usuario_prueba());
  marcar();
  setenv("VELMAR_ZELTO_PRUEBA", carpeta.c_str(), 1);
  auto u = usuario_prueba();
  ASSERT_TRUE(u);
  // The expected 25 is the 13-character prefix plus 12 hex digits, which is 6 hash bytes.
  EXPECT_EQ(u->size(), 25u);
  EXPECT_EQ(u->rfind("clave-prueba-", 0), 0u);
  // Only the part after the 13-character prefix is checked to be lowercase hex.
  EXPECT_EQ(u->find_first_not_of("0123456789abcdef", 13), std::string::npos);
  EXPECT_EQ(usuario_prueba(), u) << "the same text always gives the same user";
  std::string con_barra = carpeta.string() + "/";
  setenv("VELMAR_ZELTO_PRUEBA", con_barra.c_str(), 1);
  ASSERT_TRUE(usuario_prueba());
  // The hash is taken over the text of the variable, not the folder's identity, so a trailing
  // slash changes the user.
  EXPECT_NE(usuario_prueba(), u) << "another spelling of the folder gives another user";
}

// A fixed path keeps the expected user independent of the process id. The variable and folder are
// cleaned up before the ASSERT, so a failure returning early leaves neither behind.
TEST(PruebaFija, UsuarioConocido) {
  // The first 12 hexadecimal digits of sha256sum of the folder text.
  fs::path carpeta = "/tmp/zelto-usuario-fijo";
  fs::create_directories(carpeta);
  std::ofstream(carpeta / kMarcaPrueba) << "";
  setenv("VELMAR_ZELTO_PRUEBA", carpeta.c_str(), 1);
  auto u = usuario_prueba();
  unsetenv("VELMAR_ZELTO_PRUEBA");
  fs::remove_all(carpeta);
  ASSERT_TRUE(u);
  EXPECT_EQ(*u, "clave-prueba-2051532757c2");
}

}  // namespace
}  // namespace zelto
