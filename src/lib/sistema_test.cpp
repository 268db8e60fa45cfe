// The facts the updater asks for: the system the program runs on, and whether it may
// update itself in place.
#include "src/lib/comandos_dobles.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;

class Sistema : public dobles::Banco {};

TEST_F(Sistema, LoQueSabeDeSiMismo) {
  auto s = llamar("zelto_sistema");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->dump(),
            R"({"plataforma":"linux","arquitectura":"x86_64","version":"0.1.6","tienda":false,)"
            R"("iaInstala":{"claude":true,"codex":false}})");
  EXPECT_EQ(llamar("zelto_sistema")->dump(), s->dump());

  for (const Comando& c : tabla_de_comandos()) {
    if (c.nombre == "zelto_sistema" || c.nombre == "zelto_actualizacion_aptitud") {
      EXPECT_EQ(c.ejecucion, Ejecucion::en_linea) << c.nombre;
    }
    // A mail link waits a moment for the opener's answer: never on the thread that
    // delivers the page's messages, which would freeze the window meanwhile.
    if (c.nombre == "zelto_abrir_enlace") {
      EXPECT_EQ(c.ejecucion, Ejecucion::tarea) << c.nombre;
    }
  }
}

// In-place updating needs a program folder the person can write: copies of this test
// program, run from a writable folder and from one without write permission, ask there.
TEST_F(Sistema, AptitudSegunLaCarpetaDelPrograma) {
  if (const char* esperada = std::getenv("ZELTO_APTITUD_ESPERADA")) {
    EXPECT_EQ(llamar("zelto_actualizacion_aptitud")->dump(), esperada);
    return;
  }
  auto correr_copia = [&](const std::string& nombre, fs::perms permisos,
                          const std::string& esperada) {
    fs::path carpeta = raiz / nombre;
    fs::create_directories(carpeta);
    fs::copy_file(fs::read_symlink("/proc/self/exe"), carpeta / "programa");
    fs::permissions(carpeta, permisos);
    std::string orden = "ZELTO_APTITUD_ESPERADA='" + esperada + "' '" +
                        (carpeta / "programa").string() +
                        "' --gtest_filter=Sistema.AptitudSegunLaCarpetaDelPrograma >/dev/null 2>&1";
    int salida = std::system(orden.c_str());
    fs::permissions(carpeta, fs::perms::owner_all);
    return salida;
  };
  EXPECT_EQ(
      correr_copia("propia", fs::perms::owner_all, R"({"integradaPosible":true,"motivo":"ok"})"),
      0);
  if (::geteuid() == 0) GTEST_SKIP() << "root can write every folder";
  EXPECT_EQ(correr_copia("ajena", fs::perms::owner_read | fs::perms::owner_exec,
                         R"({"integradaPosible":false,"motivo":"traslocada"})"),
            0);
}

}  // namespace
}  // namespace zelto
