// Bounded reads take only regular files up to the limit and never wait on a FIFO or
// drain a device, and paths are placed inside or outside a folder by what they reach.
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
}

TEST_F(Archivos, DentroDeUnaCarpeta) {
  fs::create_directories(carpeta / "datos" / "adjuntos");
  fs::create_directories(carpeta / "afuera");
  fs::create_symlink(carpeta / "datos", carpeta / "afuera" / "atajo");
  struct Caso {
    fs::path ruta;
    bool dentro;
  } casos[] = {
      {carpeta / "datos", true},
      {carpeta / "datos" / "zelto.db", true},
      {carpeta / "datos" / "adjuntos" / "x", true},
      {carpeta / "datos" / "no-existe" / "x", true},
      {carpeta / "afuera" / ".." / "datos" / "zelto.db", true},
      {carpeta / "afuera" / "atajo" / "zelto.db", true},
      {carpeta / "datos-otros" / "x", false},
      {carpeta / "dato", false},
      {carpeta / "afuera" / "x", false},
      {carpeta, false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(esta_dentro_de(carpeta / "datos", c.ruta), c.dentro) << c.ruta;
  EXPECT_TRUE(esta_dentro_de(carpeta / "datos/", carpeta / "datos" / "zelto.db"));
  EXPECT_FALSE(esta_dentro_de("", fs::current_path() / "informe.csv"));
}

// Two paths to one folder are one folder: a link to it, and a bind mount of it, which no
// comparison of path text can see through.
TEST_F(Archivos, LaMismaCarpetaPorOtroCamino) {
  const fs::path datos = carpeta / "datos";
  fs::create_directories(datos / "adjuntos");
  fs::create_directories(carpeta / "afuera" / "hondo");
  fs::create_symlink(datos, carpeta / "afuera" / "atajo");
  fs::create_symlink(datos / "adjuntos", carpeta / "afuera" / "atajo-adjuntos");
  struct Caso {
    fs::path ruta;
    bool alcanza;
  } casos[] = {
      {datos, true},
      {datos / "zelto.db", true},
      {datos / "adjuntos" / "x.bin", true},
      {datos / "no-existe" / "x", true},
      {carpeta / "afuera" / "atajo" / "informe.csv", true},
      {carpeta / "afuera" / "atajo-adjuntos" / "x.bin", true},
      {carpeta / "afuera" / "hondo" / ".." / ".." / "datos" / "x", true},
      {carpeta / "afuera" / "x", false},
      {carpeta / "afuera" / "hondo" / "x", false},
      {carpeta / "datos-otros" / "x", false},
      {carpeta, false},
      {"relativa.csv", false},
  };
  for (const auto& c : casos) EXPECT_EQ(alcanza_la_carpeta(datos, c.ruta), c.alcanza) << c.ruta;
  EXPECT_FALSE(alcanza_la_carpeta("", datos / "x"));
  EXPECT_FALSE(alcanza_la_carpeta(carpeta / "no-existe", carpeta / "no-existe" / "x"));

  // A bind mount of the folder: the same device and inode under a path that shares no
  // text with it, so only the identity finds it.
  const fs::path montada = carpeta / "afuera" / "montada";
  fs::create_directories(montada);
  const std::string montar = "mount --bind '" + datos.string() + "' '" + montada.string() + "'";
  if (std::system((montar + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "this run cannot make a bind mount (" << montar
                 << " failed: it needs root and mount rights); the identity was checked "
                    "through links only";
  }
  struct Desmontar {
    fs::path punto;
    ~Desmontar() { (void)std::system(("umount '" + punto.string() + "'").c_str()); }
  } desmontar{montada};
  ASSERT_TRUE(fs::exists(montada / "adjuntos"));
  EXPECT_FALSE(esta_dentro_de(datos, montada / "adjuntos" / "x.bin"));
  EXPECT_TRUE(alcanza_la_carpeta(datos, montada / "adjuntos" / "x.bin"));
  EXPECT_TRUE(alcanza_la_carpeta(datos, montada / "informe.csv"));
  EXPECT_TRUE(alcanza_la_carpeta(datos / "adjuntos", montada / "adjuntos" / "x.bin"));
  EXPECT_FALSE(alcanza_la_carpeta(datos / "adjuntos", montada / "informe.csv"));
}

}  // namespace
}  // namespace zelto
