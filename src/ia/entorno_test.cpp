// The child environment: the exact list per provider, what is copied and what falls
// back, and the child path.
#include "src/ia/entorno.h"

#include <gtest/gtest.h>

#include "src/ia/prueba_ia.h"

namespace zelto::ia {
namespace {

using namespace prueba;

class EntornoAgente : public ::testing::Test {
 protected:
  void SetUp() override {
    // USER and LOGNAME differ so the list shows which one wins; PATH and SECRETO are set so the
    // tests can see that neither reaches the child.
    v.poner("HOME", "/home/ana")
        .poner("USER", "ana")
        .poner("LOGNAME", "otra")
        .poner("XDG_CONFIG_HOME", "/home/ana/.config")
        .poner("XDG_DATA_HOME", "")
        .poner("PATH", "/opt/raro/bin:/usr/bin")
        .poner("SECRETO", "no debe pasar");
  }
  Variables v;
};

TEST_F(EntornoAgente, ListaExactaPorProveedor) {
  const fs::path corrida = "/run/user/0/velmar-zelto-ia-7-0";
  // The program's folder /home/ana/.local/bin comes first and its later repeat is dropped, which
  // is why .local/bin precedes .npm-global/bin here; LOGNAME is "ana", not "otra", because USER
  // wins.
  const Entorno comunes_inicio{
      {"PATH",
       "/home/ana/.local/bin:/home/ana/.npm-global/bin:/home/ana/.codex/bin:/usr/bin:/bin:/usr/"
       "local/bin"},
      {"USER", "ana"},
      {"LOGNAME", "ana"},
      {"LANG", "en_US.UTF-8"},
      {"TMPDIR", corrida},
      {"XDG_CONFIG_HOME", "/home/ana/.config"},
      {"XDG_DATA_HOME", ""},  // present but empty is copied as it is
      {"TEMP", corrida},
      {"TMP", corrida},
  };
  Entorno claude = comunes_inicio;
  claude.emplace_back("HOME", "/home/ana");
  EXPECT_EQ(entorno_agente("claude", "/home/ana/.local/bin/claude", corrida), claude);

  Entorno codex = comunes_inicio;
  // For codex the program's folder is /home/ana/.codex/bin, so that folder moves to the front
  // instead.
  codex[0].second =
      "/home/ana/.codex/bin:/home/ana/.npm-global/bin:/home/ana/.local/bin:/usr/bin:/bin:/usr/"
      "local/bin";
  // Codex gets the run folder as HOME and the real home only through CODEX_HOME, appended last.
  codex.emplace_back("HOME", corrida);
  codex.emplace_back("CODEX_HOME", "/home/ana/.codex");
  EXPECT_EQ(entorno_agente("codex", "/home/ana/.codex/bin/codex", corrida), codex);
}

TEST_F(EntornoAgente, UsuarioYCopiadasSegunLoQueHaya) {
  auto valor = [](const Entorno& e, const std::string& nombre) -> std::optional<std::string> {
    for (const auto& [n, val] : e)
      if (n == nombre) return val;
    return std::nullopt;
  };
  // With USER unset, LOGNAME's "otra" fills both entries.
  v.poner("USER", std::nullopt);
  auto e = entorno_agente("claude", "/usr/bin/claude", "/tmp/r");
  EXPECT_EQ(valor(e, "USER"), "otra");
  EXPECT_EQ(valor(e, "LOGNAME"), "otra");
  v.poner("LOGNAME", std::nullopt);
  e = entorno_agente("claude", "/usr/bin/claude", "/tmp/r");
  EXPECT_EQ(valor(e, "USER"), "");
  EXPECT_EQ(valor(e, "LOGNAME"), "");
  // LOGNAME is still unset here, so an invalid USER leaves both entries empty.
  v.poner("USER", "jos\xE9");  // not UTF-8: counts as absent
  e = entorno_agente("claude", "/usr/bin/claude", "/tmp/r");
  EXPECT_EQ(valor(e, "USER"), "");
  v.poner("XDG_CONFIG_HOME", std::nullopt).poner("XDG_DATA_HOME", "/x/\xFF");
  e = entorno_agente("codex", "/usr/bin/codex", "/tmp/r");
  EXPECT_FALSE(valor(e, "XDG_CONFIG_HOME"));
  EXPECT_FALSE(valor(e, "XDG_DATA_HOME"));
  // Nine entries: PATH, USER, LOGNAME, LANG, TMPDIR, TEMP, TMP, HOME and CODEX_HOME, with neither
  // XDG variable.
  EXPECT_EQ(e.size(), 9u);  // the fewest a codex list holds
  EXPECT_FALSE(valor(e, "SECRETO"));
}

TEST_F(EntornoAgente, SinHome) {
  // Without HOME the home text comes out as ".", which is not absolute, so no home folders join
  // the path and the program's /usr/local/bin leads; CODEX_HOME likewise becomes "./.codex".
  v.poner("HOME", std::nullopt);
  const auto claude = entorno_agente("claude", "/usr/local/bin/claude", "/tmp/r");
  EXPECT_EQ(claude.front().second, "/usr/local/bin:/usr/bin:/bin");
  EXPECT_EQ(claude.back(), (std::pair<std::string, std::string>{"HOME", "."}));
  const auto codex = entorno_agente("codex", "/usr/local/bin/codex", "/tmp/r");
  EXPECT_EQ(codex.back(), (std::pair<std::string, std::string>{"CODEX_HOME", "./.codex"}));
}

TEST(PathAgente, CarpetasQueSeDejanFuera) {
  // Home "/" is joined as plain text, giving "//.npm-global/bin"; a ":" in the program's folder or
  // in the home drops those folders; a bare program name has an empty parent folder, which is also
  // dropped; spaces and quotes pass unchanged.
  struct Caso {
    fs::path programa;
    std::string casa;
    std::string path;
  } casos[] = {
      {"/home/ana/.npm-global/bin/claude", "/home/ana",
       "/home/ana/.npm-global/bin:/home/ana/.local/bin:/home/ana/.codex/bin:/usr/bin:/bin:/usr/"
       "local/bin"},
      {"/usr/bin/codex", "/",
       "/usr/bin://.npm-global/bin://.local/bin://.codex/bin:/bin:/usr/local/bin"},
      {"/opt/a:b/codex", "/home/a:b", "/usr/bin:/bin:/usr/local/bin"},  // PATH cannot carry a ":"
      {"codex", ".", "/usr/bin:/bin:/usr/local/bin"},                   // nothing relative
      {"/o p/\"q\"/codex", "/home/ana",
       "/o "
       "p/\"q\":/home/ana/.npm-global/bin:/home/ana/.local/bin:/home/ana/.codex/bin:/usr/bin:/bin:/"
       "usr/local/bin"},
  };
  for (const auto& c : casos) EXPECT_EQ(path_agente(c.programa, c.casa), c.path) << c.programa;
}

}  // namespace
}  // namespace zelto::ia
