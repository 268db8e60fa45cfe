// The running program's file: the copy that now lies at its path after an update
// replaced it, and a failure once nothing lies there.
#include "src/comun/programa.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zelto {
namespace {

namespace fs = std::filesystem;

// Run from a copy of this test: does to its own file what `que` says, then writes what
// programa_en_curso answers to `registro`.
int ayudante(const std::string& que, const fs::path& registro) {
  const auto propio = programa_en_curso();
  if (!propio) return 3;
  if (que == "reemplazar") {
    // As an update does: a new file moved over the old name.
    fs::copy_file(*propio, propio->string() + ".nuevo");
    fs::rename(propio->string() + ".nuevo", *propio);
  } else if (que == "borrar") {
    fs::remove(*propio);
  }
  const auto r = programa_en_curso();
  std::ofstream(registro) << (r ? "ok " + r->string() : "fallo " + r.error());
  return 0;
}

std::string correr_copia(const std::string& que, const fs::path& carpeta) {
  const fs::path copia = carpeta / "programa";
  fs::copy_file(fs::read_symlink("/proc/self/exe"), copia, fs::copy_options::overwrite_existing);
  const fs::path registro = carpeta / "registro";
  const pid_t hijo = fork();
  if (hijo == 0) {
    execl(copia.c_str(), "programa", "--ayudante", que.c_str(), registro.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return "salida " + std::to_string(estado);
  std::stringstream texto;
  texto << std::ifstream(registro).rdbuf();
  return texto.str();
}

TEST(Programa, ElArchivoQueCorreAunTrasReemplazarlo) {
  std::string plantilla = (fs::temp_directory_path() / "zelto-programa.XXXXXX").string();
  ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
  const fs::path carpeta = plantilla;
  const std::string esperado = "ok " + (carpeta / "programa").string();
  EXPECT_EQ(correr_copia("nada", carpeta), esperado);
  EXPECT_EQ(correr_copia("reemplazar", carpeta), esperado);
  EXPECT_EQ(correr_copia("borrar", carpeta), "fallo No such file or directory (os error 2)");
  fs::remove_all(carpeta);
}

}  // namespace
}  // namespace zelto

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--ayudante") return zelto::ayudante(argv[2], argv[3]);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
