// Provider names and discovery: which folders are searched in which order, what counts
// as a program, what is never searched (relative folders), and no cache.
#include "src/ia/programas.h"

#include <gtest/gtest.h>

#include "src/ia/prueba_ia.h"

namespace zelto::ia {
namespace {

using namespace prueba;

TEST(Proveedor, SoloLosDosNombresExactos) {
  for (const char* bueno : {"claude", "codex"}) EXPECT_TRUE(validar_proveedor(bueno)) << bueno;
  for (const char* malo :
       {"Claude", "CODEX", " claude", "codex ", "", "claude\n", "gemini", "claud"}) {
    const Hecho h = validar_proveedor(malo);
    ASSERT_FALSE(h) << malo;
    EXPECT_EQ(h.error(), "Ese proveedor no está disponible");
  }
}

TEST(CarpetaUsuario, EsHomeOPuntoSinElla) {
  Variables v;
  v.poner("HOME", "/home/ana");
  EXPECT_EQ(carpeta_usuario(), "/home/ana");
  v.poner("HOME", "");
  EXPECT_EQ(carpeta_usuario(), "");
  v.poner("HOME", std::nullopt);
  EXPECT_EQ(carpeta_usuario(), ".");
  v.poner("HOME", "/home/jos\xE9");
  EXPECT_EQ(texto_usuario(), "/home/jos\xEF\xBF\xBD");
}

class Busqueda : public ::testing::Test {
 protected:
  void SetUp() override {
    v.poner("HOME", (raiz / "casa").string());
    v.poner("PATH", std::nullopt);
  }
  Carpeta raiz;
  Variables v;
};

TEST_F(Busqueda, LasCarpetasFijasSiempreYEnSuOrden) {
  EXPECT_EQ(carpetas_de_busqueda("/home/ana"),
            (std::vector<std::string>{"/home/ana/.npm-global/bin", "/home/ana/.local/bin",
                                      "/home/ana/bin", "/home/ana/.codex/bin", "/usr/local/bin"}));
  // A home that is not an absolute path names nothing of the user's.
  for (const char* casa : {".", "", "casa"})
    EXPECT_EQ(carpetas_de_busqueda(casa), (std::vector<std::string>{"/usr/local/bin"})) << casa;

  EXPECT_FALSE(buscar_programa("codex"));
  const auto en_codex = programa(raiz / "casa/.codex/bin/codex");
  EXPECT_EQ(buscar_programa("codex"), en_codex);
  const auto en_local = programa(raiz / "casa/.local/bin/codex");
  EXPECT_EQ(buscar_programa("codex"), en_local);  // an earlier folder wins
}

TEST_F(Busqueda, PathVaPrimeroPiezaPorPieza) {
  const auto fijo = programa(raiz / "casa/.local/bin/claude");
  const auto segunda = programa(raiz / "dos/claude");
  v.poner("PATH", ":" + (raiz / "uno").string() + "::" + (raiz / "dos").string() + "/:");
  EXPECT_EQ(buscar_programa("claude"), segunda);
  const auto primera = programa(raiz / "uno/claude");
  EXPECT_EQ(buscar_programa("claude"), primera);
  // Removed outside the program: the next search no longer finds it.
  fs::remove(primera);
  fs::remove(segunda);
  EXPECT_EQ(buscar_programa("claude"), fijo);
}

TEST_F(Busqueda, UnaCarpetaRelativaNuncaNombraUnPrograma) {
  const fs::path actual = fs::current_path();
  programa(raiz / "aqui/claude");
  programa(raiz / "aqui/.local/bin/claude");
  fs::current_path(raiz / "aqui");
  v.poner("PATH", ".:aqui:bin");
  EXPECT_FALSE(buscar_programa("claude"));
  v.poner("HOME", ".");  // "./.local/bin" is relative too
  EXPECT_FALSE(buscar_programa("claude"));
  fs::current_path(actual);
}

TEST_F(Busqueda, SoloCuentaUnArchivoEjecutable) {
  const fs::path uno = raiz / "uno", dos = raiz / "dos", tres = raiz / "tres";
  v.poner("PATH", uno.string() + ":" + dos.string() + ":" + tres.string());
  fs::create_directories(uno / "codex");   // a folder of that name
  escribir(dos / "codex", "#!/bin/sh\n");  // no execute bit
  const auto destino = programa(raiz / "real/codex-1.0");
  fs::create_directories(tres);
  fs::create_symlink(destino, tres / "codex");  // a link to a program
  EXPECT_EQ(buscar_programa("codex"), tres / "codex");
  fs::create_symlink(raiz / "no-existe", dos / "roto");
  fs::remove(dos / "codex");
  fs::create_symlink(raiz / "no-existe", dos / "codex");  // a broken link
  EXPECT_EQ(buscar_programa("codex"), tres / "codex");
}

TEST_F(Busqueda, LaRaizComoPiezaEsLaRaiz) {
  // "/" stays the root: "/codex" is asked (and absent), never "codex" in the current
  // folder, which holds one.
  const fs::path actual = fs::current_path();
  programa(raiz / "aqui/codex");
  fs::current_path(raiz / "aqui");
  v.poner("PATH", "/:" + (raiz / "uno").string());
  const auto esperado = programa(raiz / "uno/codex");
  EXPECT_EQ(buscar_programa("codex"), esperado);
  fs::current_path(actual);
}

}  // namespace
}  // namespace zelto::ia
