// Restarting replaces the process with the same program, arguments (empty ones and
// blanks included) and environment; ending without a window loop exits with the code.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "src/plataforma/escritorio.h"

namespace zelto::plataforma {
namespace {

namespace fs = std::filesystem;

// The run started by the test: records its arguments and environment mark, and
// restarts itself once.
int ayudante_reinicio(int argc, char** argv) {
  const fs::path registro = argv[2];
  const bool segunda = fs::exists(registro);
  std::ofstream salida(registro, std::ios::app);
  salida << (segunda ? "segunda" : "primera") << ':';
  for (int i = 1; i < argc; ++i) salida << '[' << argv[i] << ']';
  const char* marca = std::getenv("ZELTO_MARCA_REINICIO");
  salida << " marca=" << (marca ? marca : "-") << '\n';
  salida.close();
  if (!segunda) {
    ProcesoLinux{}.reiniciar();
    return 3;  // reached only when the restart failed
  }
  return 0;
}

TEST(Proceso, ReiniciarVuelveAEmpezarConLosMismosArgumentosYEntorno) {
  std::string plantilla = (fs::temp_directory_path() / "zelto-proceso.XXXXXX").string();
  ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
  const fs::path registro = fs::path(plantilla) / "registro";

  const pid_t hijo = fork();
  if (hijo == 0) {
    setenv("ZELTO_MARCA_REINICIO", "ñ x", 1);
    execl("/proc/self/exe", "proceso_test", "--ayudante-reinicio", registro.c_str(), "",
          "dos palabras", static_cast<char*>(nullptr));
    _exit(127);
  }
  int estado = 0;
  ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0);

  std::ifstream archivo(registro);
  std::stringstream texto;
  texto << archivo.rdbuf();
  const std::string argumentos = "[--ayudante-reinicio][" + registro.string() + "][][dos palabras]";
  EXPECT_EQ(texto.str(),
            "primera:" + argumentos + " marca=ñ x\n" + "segunda:" + argumentos + " marca=ñ x\n");
  fs::remove_all(plantilla);
}

TEST(Proceso, TerminarSinVentanaSaleConElCodigo) {
  EXPECT_EXIT(ProcesoLinux{}.terminar(5), ::testing::ExitedWithCode(5), "");
}

}  // namespace
}  // namespace zelto::plataforma

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--ayudante-reinicio")
    return zelto::plataforma::ayudante_reinicio(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
