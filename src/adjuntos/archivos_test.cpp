// Bounded reads take only regular files up to the limit and never wait on a FIFO or
// drain a device; whole-file writes replace and report the system's text.
#include "src/adjuntos/archivos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace zelto {
namespace {

namespace fs = std::filesystem;
using D = LecturaAcotada::Desenlace;

class Archivos : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() / ("zelto-archivos-" + std::to_string(::getpid()));
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
  }
  void TearDown() override { fs::remove_all(carpeta); }
  fs::path con(const std::string& nombre, const std::string& bytes) {
    std::ofstream(carpeta / nombre, std::ios::binary) << bytes;
    return carpeta / nombre;
  }
  fs::path carpeta;
};

TEST_F(Archivos, LeeHastaElLimiteYNadaMas) {
  struct Caso {
    std::string bytes;
    std::uint64_t limite;
    D desenlace;
  } casos[] = {
      {"", 0, D::leida},
      {"abc", 3, D::leida},
      {"abcd", 3, D::demasiado_grande},
      {std::string(200000, 'x'), 200000, D::leida},
      {std::string(200001, 'x'), 200000, D::demasiado_grande},
  };
  for (const auto& c : casos) {
    auto r = leer_acotado(con("a", c.bytes), c.limite);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r->desenlace, c.desenlace) << c.bytes.size();
    if (c.desenlace == D::leida) {
      EXPECT_EQ(r->bytes, c.bytes);
    }
    EXPECT_LE(r->bytes.size(), c.limite + 1);
  }
}

TEST_F(Archivos, SoloArchivosRegulares) {
  ASSERT_EQ(::mkfifo((carpeta / "fifo").c_str(), 0600), 0);
  fs::create_directory(carpeta / "carpeta");
  // None of these may block or fill memory: a FIFO with no writer, an endless device.
  for (fs::path ruta :
       {carpeta / "fifo", carpeta / "carpeta", fs::path("/dev/zero"), fs::path("/dev/null")}) {
    auto r = leer_acotado(ruta, 10);
    ASSERT_TRUE(r) << ruta << ": " << r.error();
    EXPECT_EQ(r->desenlace, D::no_regular) << ruta;
    EXPECT_TRUE(r->bytes.empty());
  }
  // A link to a regular file is read through.
  fs::create_symlink(con("real", "hola"), carpeta / "enlace");
  auto r = leer_acotado(carpeta / "enlace", 10);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->bytes, "hola");
}

TEST_F(Archivos, ErroresDelSistema) {
  EXPECT_EQ(leer_acotado(carpeta / "no-existe", 10).error(),
            "No such file or directory (os error 2)");
  EXPECT_EQ(escribir_entero(carpeta / "no" / "existe", "x").error(),
            "No such file or directory (os error 2)");
  EXPECT_EQ(escribir_entero(carpeta, "x").error(), "Is a directory (os error 21)");
}

TEST_F(Archivos, EscribirReemplazaTodo) {
  fs::path ruta = con("a", "un contenido largo");
  ASSERT_TRUE(escribir_entero(ruta, std::string("c\0d", 3)));
  auto r = leer_acotado(ruta, 100);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->bytes, std::string("c\0d", 3));
  ASSERT_TRUE(escribir_entero(ruta, ""));
  EXPECT_EQ(fs::file_size(ruta), 0u);
}

}  // namespace
}  // namespace zelto
