// The self-test commands: whether a test runs, the result file of its step, removing
// only the test run's own key, and ending with code 0.
#include <stdlib.h>

#include "src/lib/comandos_dobles.h"
#include "src/lib/prueba.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;

// The credential service name the key tests write under; the test run's user and a second user are
// both stored beneath it.
constexpr char kServicio[] = "com.trelix.velmarZelto";

class ComandosPrueba : public dobles::Banco {
 protected:
  // Clears both environment variables, so the next test starts with no active test run and the
  // default step. It also gives raiz back its owner permissions, which EscrituraFallidaNoTermina
  // drops to read and execute, before the base teardown runs.
  void TearDown() override {
    unsetenv("VELMAR_ZELTO_PRUEBA");
    unsetenv("VELMAR_ZELTO_PRUEBA_PASO");
    fs::permissions(raiz, fs::perms::owner_all);
    Banco::TearDown();
  }
  // A test run counts as active only with both the marker file in raiz and the environment
  // variable naming raiz; SiHayPruebaYSuPaso shows that removing the marker alone turns it off.
  void activar() {
    escribir(raiz / kMarcaPrueba, "");
    setenv("VELMAR_ZELTO_PRUEBA", raiz.c_str(), 1);
  }
  Respuesta resultado(const std::string& json, bool terminar = false, bool limpiar = false) {
    return llamar("zelto_prueba_resultado",
                  {{"json", json}, {"terminar", terminar}, {"limpiarLlavero", limpiar}});
  }
};

TEST_F(ComandosPrueba, SiHayPruebaYSuPaso) {
  // With no step variable set, the step reads "primer-uso".
  EXPECT_EQ(llamar("zelto_prueba")->dump(), R"({"activa":false,"paso":"primer-uso"})");
  setenv("VELMAR_ZELTO_PRUEBA_PASO", "reabrir otra vez!", 1);
  // The step keeps only some characters: the spaces and "!" are dropped, so "reabrir otra vez!"
  // becomes "reabrirotravez".
  EXPECT_EQ(llamar("zelto_prueba")->dump(), R"({"activa":false,"paso":"reabrirotravez"})");
  activar();
  EXPECT_EQ(llamar("zelto_prueba")->dump(), R"({"activa":true,"paso":"reabrirotravez"})");
  fs::remove(raiz / kMarcaPrueba);
  // The marker is looked for again at each call, so removing it turns the test run off.
  EXPECT_EQ((*llamar("zelto_prueba"))["activa"], false) << "decided anew at every call";
}

TEST_F(ComandosPrueba, ArchivoDeResultado) {
  // Before activation the command refuses with "sin_prueba" and writes nothing.
  EXPECT_EQ(resultado("{}").error(), "sin_prueba");
  activar();
  ASSERT_TRUE(resultado("{\"ok\":true}"));
  EXPECT_EQ(leer(raiz / "resultado-primer-uso.json"), "{\"ok\":true}");
  EXPECT_FALSE(fs::exists(raiz / "datos" / "resultado-primer-uso.json"))
      << "in the test folder itself";
  // Written byte for byte, never parsed; a later write replaces the whole file.
  ASSERT_TRUE(resultado("no es json \xC3\xB1"));
  EXPECT_EQ(leer(raiz / "resultado-primer-uso.json"), "no es json \xC3\xB1");

  // An empty step still names a file, "resultado-.json", in the test folder.
  setenv("VELMAR_ZELTO_PRUEBA_PASO", "", 1);
  ASSERT_TRUE(resultado("x"));
  EXPECT_EQ(leer(raiz / "resultado-.json"), "x");
  // Dots and slashes are dropped from the step, so "../../fuera" lands as "resultado-fuera.json"
  // inside raiz rather than above it.
  setenv("VELMAR_ZELTO_PRUEBA_PASO", "../../fuera", 1);
  ASSERT_TRUE(resultado("y"));
  EXPECT_EQ(leer(raiz / "resultado-fuera.json"), "y");
  EXPECT_TRUE(proceso.terminado.empty());
}

TEST_F(ComandosPrueba, LimiteDelResultado) {
  activar();
  // Exactly 512 KiB passes, because the check is strictly larger than kMaximoResultado; one byte
  // more is refused.
  ASSERT_TRUE(resultado(std::string(512 * 1024, 'a')));
  EXPECT_EQ(fs::file_size(raiz / "resultado-primer-uso.json"), 512u * 1024u);
  fs::remove(raiz / "resultado-primer-uso.json");
  // This oversized call also asks to end, yet the size check comes before both the write and the
  // ending.
  EXPECT_EQ(resultado(std::string(512 * 1024 + 1, 'a'), true).error(),
            "resultado demasiado grande");
  EXPECT_FALSE(fs::exists(raiz / "resultado-primer-uso.json"));
  EXPECT_TRUE(proceso.terminado.empty()) << "the process goes on";
}

TEST_F(ComandosPrueba, TerminarYLimpiarElLlavero) {
  activar();
  auto usuario = usuario_prueba();
  ASSERT_TRUE(usuario);
  // A 64-byte key for the test run's own user and one for another user under the same service;
  // only the first may ever be removed.
  ASSERT_TRUE(llavero.escribir(kServicio, *usuario, std::string(64, 'a')));
  ASSERT_TRUE(llavero.escribir(kServicio, "clave-base-v1", std::string(64, 'b')));

  // limpiarLlavero is read only inside the terminar branch, so on its own it removes nothing.
  ASSERT_TRUE(resultado("{}", /*terminar=*/false, /*limpiar=*/true));
  EXPECT_TRUE(proceso.terminado.empty());
  EXPECT_TRUE(*llavero.leer(kServicio, *usuario)) << "cleaning without ending does nothing";

  ASSERT_TRUE(resultado("{}", true, false));
  EXPECT_EQ(proceso.terminado, std::vector<int>{0});
  EXPECT_TRUE(*llavero.leer(kServicio, *usuario));

  ASSERT_TRUE(resultado("{}", true, true));
  EXPECT_EQ(proceso.terminado, (std::vector<int>{0, 0}));
  EXPECT_FALSE(*llavero.leer(kServicio, *usuario)) << "the test run's key is gone";
  EXPECT_TRUE(*llavero.leer(kServicio, "clave-base-v1")) << "the real key is never touched";

  // A credential store that fails does not keep the process alive.
  llavero.fallar_con("sin servicio");
  ASSERT_TRUE(resultado("{}", true, true));
  EXPECT_EQ(proceso.terminado.size(), 3u);
}

TEST_F(ComandosPrueba, EscrituraFallidaNoTermina) {
  // Permission bits do not stop root, so the write could not be made to fail.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  activar();
  auto usuario = usuario_prueba();
  ASSERT_TRUE(llavero.escribir(kServicio, *usuario, std::string(64, 'a')));
  // With raiz lacking write permission, writing the result file fails.
  fs::permissions(raiz, fs::perms::owner_read | fs::perms::owner_exec);
  // The write failure returns before the terminar branch, so neither the ending nor the key
  // removal happens.
  EXPECT_EQ(resultado("{}", true, true).error(), "Permission denied (os error 13)");
  EXPECT_TRUE(proceso.terminado.empty());
  EXPECT_TRUE(*llavero.leer(kServicio, *usuario)) << "no key removal";
}

TEST_F(ComandosPrueba, Argumentos) {
  activar();
  const std::string pre = "invalid args `";
  // Arguments are decoded in the fixed order json, terminar, limpiarLlavero, and the first problem
  // is the one reported, so each call below fails on a different key.
  EXPECT_EQ(llamar("zelto_prueba_resultado", {{"terminar", "true"}}).error(),
            pre +
                "json` for command `zelto_prueba_resultado`: command zelto_prueba_resultado "
                "missing required key json");
  EXPECT_EQ(llamar("zelto_prueba_resultado",
                   {{"json", "{}"}, {"terminar", "true"}, {"limpiarLlavero", false}})
                .error(),
            pre +
                "terminar` for command `zelto_prueba_resultado`: invalid type: string \"true\", "
                "expected a boolean");
  EXPECT_EQ(llamar("zelto_prueba_resultado", {{"json", "{}"}, {"terminar", false}}).error(),
            pre +
                "limpiarLlavero` for command `zelto_prueba_resultado`: command "
                "zelto_prueba_resultado missing "
                "required key limpiarLlavero");
  // None of the rejected calls got as far as writing the result.
  EXPECT_FALSE(fs::exists(raiz / "resultado-primer-uso.json"));
  // Both self-test commands run inline, on the delivering thread.
  for (const Comando& c : tabla_de_comandos()) {
    if (c.nombre == "zelto_prueba" || c.nombre == "zelto_prueba_resultado") {
      EXPECT_EQ(c.ejecucion, Ejecucion::en_linea) << c.nombre;
    }
  }
}

}  // namespace
}  // namespace zelto
