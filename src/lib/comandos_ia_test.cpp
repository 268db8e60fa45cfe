// The assistant's commands through the command table, with fake agents run by the real
// child runner: how each command runs and checks its arguments, the status check, a
// question from start to end (and its cancellation), and the sign-in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <future>

#include "src/bitacora/bitacora.h"
#include "src/ia/carpeta_temporal.h"
#include "src/ia/ingreso.h"
#include "src/ia/preguntar.h"
#include "src/ia/respuesta.h"
#include "src/lib/agentes_de_prueba.h"
#include "src/lib/comandos_dobles.h"
#include "src/plataforma/hijos.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using prueba::AgenteFalso;
using prueba::leer_todo;

// The log of this test process, in one folder for all its tests (the log's folder is
// fixed once per process).
fs::path carpeta_bitacora() {
  // Never destroyed, so the removal at exit still knows where it is.
  static const fs::path* const carpeta = [] {
    // The process id in the name keeps test processes that run at the same time from sharing a
    // folder.
    auto* c = new fs::path(fs::temp_directory_path() /
                           ("zelto-ia-bitacora-" + std::to_string(::getpid())));
    fs::create_directories(*c);
    // Must run before SetUp moves TMPDIR, because temp_directory_path reads it.
    poner_carpeta_bitacora(*c);
    // Gone with the process, so runs leave nothing behind in the shared /tmp.
    std::atexit([] {
      std::error_code ignorado;
      // The error_code overload keeps a failed removal at exit from throwing. Calling
      // carpeta_bitacora() here only returns the pointer made earlier.
      fs::remove_all(carpeta_bitacora(), ignorado);
    });
    return c;
  }();
  return *carpeta;
}

// Fake agents are scripts placed in bin, which comes first in PATH. Each test runs them through
// the real child runner, with its own home and TMPDIR under raiz.
class Asistente : public dobles::Banco {
 public:
  Asistente() : Banco(&plataforma::procesos_del_sistema()) {}

 protected:
  void SetUp() override {
    carpeta_bitacora();  // before TMPDIR moves
    Banco::SetUp();
    casa = raiz / "casa";
    temporal = raiz / "tmp";
    bin = raiz / "bin";
    fs::create_directories(casa);
    fs::create_directories(temporal);
    // USER is set so the run environment's USER and LOGNAME can be checked, and the XDG config and
    // data folders are unset. ZELTO_MARCA marks this process's environment: question runs leave it
    // out, while the sign-in keeps it.
    variables.poner("HOME", casa.string())
        .poner("PATH", bin.string() + ":/usr/bin:/bin")
        .poner("XDG_RUNTIME_DIR", std::nullopt)
        .poner("TMPDIR", temporal.string())
        .poner("USER", "ana")
        .poner("XDG_CONFIG_HOME", std::nullopt)
        .poner("XDG_DATA_HOME", std::nullopt)
        .poner("ZELTO_MARCA", "del programa");
    // The log is shared by the process's tests, so its current size marks where this test's lines
    // begin.
    bitacora_inicio = fs::exists(bitacora()) ? fs::file_size(bitacora()) : 0;
  }
  void TearDown() override {
    // Any sign-in still open is ended before the fake agents are dropped, so its process does not
    // outlive the test.
    ia::cancelar_ingreso();
    claude.reset();
    codex.reset();
    Banco::TearDown();
  }
  AgenteFalso& agente(const std::string& nombre) {
    // Any name other than "claude" selects codex. The fake is made on first use and kept for the
    // rest of the test.
    auto& a = nombre == "claude" ? claude : codex;
    if (!a) a.emplace(bin, nombre);
    return *a;
  }
  fs::path bitacora() { return carpeta_bitacora() / "bitacora.log"; }
  // The log's messages in area "ia" written during this test.
  std::vector<std::string> anotado() {
    std::vector<std::string> mensajes;
    // Only the part written after bitacora_inicio is read. Each line keeps the text after the
    // 6-character " [ia] " marker.
    const std::string todo = leer_todo(bitacora()).substr(bitacora_inicio);
    std::istringstream lineas(todo);
    for (std::string l; std::getline(lineas, l);)
      if (auto p = l.find(" [ia] "); p != std::string::npos) mensajes.push_back(l.substr(p + 6));
    return mensajes;
  }
  std::vector<fs::path> carpetas_de_corrida() {
    std::vector<fs::path> c;
    // Lists every entry of TMPDIR. An empty list means each run folder was removed.
    for (const auto& e : fs::directory_iterator(temporal)) c.push_back(e.path());
    return c;
  }
  // A task command called without waiting.
  std::future<Respuesta> lanzar(std::string_view nombre, Json args) {
    // The promise is shared with the callback, so it lives until the command answers, after lanzar
    // has returned. Meanwhile the test can cancel or release the run, and then wait on the future.
    auto p = std::make_shared<std::promise<Respuesta>>();
    auto f = p->get_future();
    despachar_comando(contexto, nombre, std::move(args), false,
                      [p](Respuesta r) { p->set_value(std::move(r)); });
    return f;
  }
  Json esperar_ingreso(const std::function<bool(const Json&)>& listo) {
    Json e;
    // Polls the sign-in state up to 1000 times with 10 ms pauses, about 10 seconds. It returns the
    // last state whether or not listo accepted it.
    for (int i = 0; i < 1000; ++i) {
      e = *llamar("zelto_ia_ingreso");
      if (listo(e)) break;
      std::this_thread::sleep_for(10ms);
    }
    return e;
  }

  fs::path casa, temporal, bin;
  prueba::VariablesDePrueba variables;
  std::optional<AgenteFalso> claude, codex;
  std::uintmax_t bitacora_inicio = 0;
};

TEST_F(Asistente, ComoCorreCadaComando) {
  const std::pair<std::string_view, Ejecucion> esperado[] = {
      {"zelto_ia_estado", Ejecucion::agente},
      {"zelto_ia_preguntar", Ejecucion::agente},
      {"zelto_ia_cancelar", Ejecucion::en_linea},
      {"zelto_ia_instalar", Ejecucion::en_linea},
      {"zelto_ia_instalacion", Ejecucion::en_linea},
      {"zelto_ia_ingresar", Ejecucion::agente},
      {"zelto_ia_ingreso", Ejecucion::en_linea},
      {"zelto_ia_ingreso_codigo", Ejecucion::en_linea},
      {"zelto_ia_ingreso_cancelar", Ejecucion::agente},
  };
  for (const auto& [nombre, ejecucion] : esperado) {
    const Comando* c = nullptr;
    // The table is searched by name. A missing command fails the case, and the command's ejecucion
    // must match the expected one.
    for (const Comando& k : tabla_de_comandos())
      if (k.nombre == nombre) c = &k;
    ASSERT_TRUE(c) << nombre;
    EXPECT_EQ(c->ejecucion, ejecucion) << nombre;
  }
}

// Each case must fail with exactly the given text. The cases show the order of the checks: the
// arguments are decoded first, then the provider is checked, then the question's length, then
// whether the program is found.
TEST_F(Asistente, ArgumentosYProveedorAntesQueNada) {
  struct Caso {
    std::string comando;
    Json args;
    std::string error;
  } casos[] = {
      {"zelto_ia_estado", Json::object(),
       "invalid args `programa` for command `zelto_ia_estado`: command zelto_ia_estado missing "
       "required key programa"},
      {"zelto_ia_preguntar",
       {{"texto", 5}},  // `programa` is decoded first
       "invalid args `programa` for command `zelto_ia_preguntar`: command zelto_ia_preguntar "
       "missing required key "
       "programa"},
      {"zelto_ia_preguntar",
       {{"programa", "claude"}, {"texto", 5}},
       "invalid args `texto` for command `zelto_ia_preguntar`: invalid type: integer `5`, expected "
       "a string"},
      {"zelto_ia_ingreso_codigo",
       {{"codigo", nullptr}},
       "invalid args `codigo` for command `zelto_ia_ingreso_codigo`: invalid type: null, expected "
       "a string"},
      {"zelto_ia_estado", {{"programa", "Claude"}}, "Ese proveedor no está disponible"},
      {"zelto_ia_preguntar",
       {{"programa", "codex "}, {"texto", std::string(300000, 'x')}},
       "Ese proveedor no está disponible"},  // before the length
      {"zelto_ia_preguntar",
       {{"programa", "codex"}, {"texto", std::string(200001, 'x')}},
       "La pregunta es demasiado larga"},  // before the program is sought
      {"zelto_ia_preguntar",
       {{"programa", "codex"},
        {"texto",
         [] {
           // "é" is two bytes in UTF-8, so 100001 of them make 200002 bytes. That is over the
           // 200000-byte bound, though it is only 100001 characters.
           std::string s;
           for (int i = 0; i < 100001; ++i) s += "é";
           return s;
         }()}},
       "La pregunta es demasiado larga"},  // bytes, not characters
      {"zelto_ia_instalar", {{"programa", "CODEX"}}, "Ese proveedor no está disponible"},
      {"zelto_ia_ingresar", {{"programa", ""}}, "Ese proveedor no está disponible"},
      {"zelto_ia_ingresar", {{"programa", "claude"}}, "Primero instalá el programa"},
  };
  for (const auto& c : casos) {
    const Respuesta r = llamar(c.comando, c.args);
    // The arguments are cut to 80 characters in the message, so the long texts do not flood the
    // output.
    ASSERT_FALSE(r) << c.comando << " " << c.args.dump().substr(0, 80);
    EXPECT_EQ(r.error(), c.error) << c.comando;
  }
  EXPECT_TRUE(anotado().empty()) << "rejections are never logged";
  // Commands without arguments ignore any that are sent.
  EXPECT_EQ(*llamar("zelto_ia_cancelar", {{"x", 1}}), nullptr);
  EXPECT_EQ(*llamar("zelto_ia_instalacion", {{"x", 1}}), nullptr);
  EXPECT_EQ(*llamar("zelto_ia_ingreso_cancelar", {{"x", 1}}), nullptr);
}

TEST_F(Asistente, SinProgramaAusenteSinCorrerNada) {
  // No agent is in PATH, so the status is "ausente" with an empty version. A question also gets
  // "ausente", without starting anything or making a run folder.
  EXPECT_EQ(*llamar("zelto_ia_estado", {{"programa", "codex"}}),
            (Json{{"programa", "codex"}, {"estado", "ausente"}, {"version", ""}}));
  // Exactly 200,000 bytes pass the length test.
  EXPECT_EQ(
      *llamar("zelto_ia_preguntar", {{"programa", "claude"}, {"texto", std::string(200000, 'x')}}),
      (Json{{"estado", "ausente"}, {"texto", ""}}));
  EXPECT_TRUE(carpetas_de_corrida().empty());
  // The question's outcome is logged; the status check is not.
  EXPECT_EQ(anotado(), (std::vector<std::string>{"respuesta: ausente"}));
}

TEST_F(Asistente, EstadoDeClaudeSegunSuInforme) {
  auto& a = agente("claude");
  struct Caso {
    std::string informe;  // what "auth status" does
    std::string estado;
  } casos[] = {
      {R"sh(printf '{"loggedIn":true,"authMethod":"claude.ai"}'; exit 0)sh", "disponible"},
      {R"sh(printf '{"loggedIn":true}'; exit 1)sh", "sin_sesion"},
      {R"sh(printf '{"loggedIn":false}'; exit 0)sh", "sin_sesion"},
      {R"sh(printf '\n\n  {"loggedIn": true}  \n\n'; exit 0)sh", "disponible"},
      {R"sh(printf '{"loggedIn":true} extra'; exit 0)sh", "inservible"},
      {R"sh(printf '[{"loggedIn":true}]'; echo 'Invalid API key' >&2; exit 1)sh", "sin_sesion"},
      {R"sh(printf '{"loggedIn":"true"}'; exit 0)sh", "inservible"},
      {R"sh(echo 'Rate limit reached' >&2; exit 1)sh", "ocupado"},
      {"exit 0", "inservible"},
  };
  // The outcome comes from the auth report. "disponible" needs loggedIn as the JSON boolean true
  // and exit 0, and blank space around the JSON is allowed. Trailing text or a string value gives
  // "inservible", exit 1 with loggedIn true gives "sin_sesion", and a rate-limit message on error
  // output gives "ocupado".
  for (const auto& c : casos) {
    // Only the version's first line is kept, and it is trimmed: "  2.1.3 (Claude Code)  " followed
    // by "otra" gives "2.1.3 (Claude Code)".
    a.controlar("case \"$1\" in auth) " + c.informe +
                ";; --version) echo '  2.1.3 (Claude Code)  '; echo otra;; esac");
    const Respuesta r = llamar("zelto_ia_estado", {{"programa", "claude"}});
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(
        *r,
        (Json{{"programa", "claude"}, {"estado", c.estado}, {"version", "2.1.3 (Claude Code)"}}))
        << c.informe;
  }
  EXPECT_TRUE(carpetas_de_corrida().empty()) << "the run folder goes with the check";
  EXPECT_TRUE(anotado().empty()) << "the status check writes no log";
}

TEST_F(Asistente, EstadoDeCodexSegunSuInforme) {
  auto& a = agente("codex");
  struct Caso {
    std::string informe;
    std::string estado;
  } casos[] = {
      {"echo 'Not logged in'; exit 0", "sin_sesion"},
      {"echo 'Logged in using ChatGPT' >&2; exit 0", "disponible"},
      {"echo 'LOGGED IN'; exit 0", "disponible"},
      {"echo 'Logged in'; exit 1", "inservible"},
      {"echo 'Error: token expired' >&2; exit 1", "vencido"},
  };
  for (const auto& c : casos) {
    // The version output starts with a line feed, so its first line is empty and every case
    // expects an empty version. The report may come on either stream: "LOGGED IN" still counts as
    // logged in, exit 1 gives "inservible", and an expired token gives "vencido".
    a.controlar("case \"$1\" in login) " + c.informe +
                ";; --version) printf '\\ncodex-cli 0.128.0';; esac");
    const Respuesta r = llamar("zelto_ia_estado", {{"programa", "codex"}});
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ((*r)["estado"], c.estado) << c.informe;
    EXPECT_EQ((*r)["version"], "") << "a report that begins with a line feed gives no version";
  }
}

TEST_F(Asistente, LasDosCorridasDelEstadoEnUnaCarpetaYConElEntornoLimpio) {
  auto& a = agente("codex");
  a.controlar("case \"$1\" in login) echo 'Logged in';; --version) echo 'codex-cli 1.0';; esac");
  ASSERT_TRUE(llamar("zelto_ia_estado", {{"programa", "codex"}}));
  ASSERT_EQ(a.corridas(), 2);
  // corrida(1) is the status report and corrida(2) is the version query, and both ran in the same
  // run folder under TMPDIR.
  auto informe = a.corrida(1);
  const auto version = a.corrida(2);
  EXPECT_EQ(informe.argumentos, (std::vector<std::string>{"login", "status"}));
  EXPECT_EQ(version.argumentos, (std::vector<std::string>{"--version"}));
  EXPECT_EQ(informe.carpeta, version.carpeta);
  EXPECT_EQ(informe.carpeta.parent_path(), temporal);
  // Run folders are named "velmar-zelto-ia-<pid>-" followed by a number.
  EXPECT_EQ(informe.carpeta.filename().string().rfind(
                "velmar-zelto-ia-" + std::to_string(getpid()) + "-", 0),
            0u);
  // The shell sets PWD and OLDPWD itself, so they are left out of the comparison.
  informe.entorno.erase("PWD");
  informe.entorno.erase("OLDPWD");
  // The run's own mark, by which the runner finds every process of the run.
  EXPECT_EQ(informe.entorno["ZELTO_CORRIDA"].rfind(std::to_string(getpid()) + "-", 0), 0u);
  informe.entorno.erase("ZELTO_CORRIDA");
  // The environment is exactly this map, so nothing else from the test's environment is passed on.
  // PATH is the test's bin, then npm-global, .local/bin and .codex/bin under the real home, then
  // /usr/bin:/bin and /usr/local/bin. HOME and the three temporary variables are the run folder,
  // and CODEX_HOME stays in the real home.
  EXPECT_EQ(
      informe.entorno,
      (std::map<std::string, std::string>{
          {"PATH", bin.string() + ":" + casa.string() + "/.npm-global/bin:" + casa.string() +
                       "/.local/bin:" + casa.string() + "/.codex/bin:/usr/bin:/bin:/usr/local/bin"},
          {"USER", "ana"},
          {"LOGNAME", "ana"},
          {"LANG", "en_US.UTF-8"},
          {"TMPDIR", informe.carpeta.string()},
          {"TEMP", informe.carpeta.string()},
          {"TMP", informe.carpeta.string()},
          {"HOME", informe.carpeta.string()},
          {"CODEX_HOME", casa.string() + "/.codex"},
      }));
}

TEST_F(Asistente, PreguntaAClaude) {
  auto& a = agente("claude");
  // The fake saves its standard input and a copy of the file named by its eleventh argument. It
  // then prints an answer wrapped in blank lines and spaces, and the answer comes back trimmed.
  a.controlar(
      R"sh(cat > "$r.entrada"; cp "${11}" "$r.ajustes"; printf '\n  Sus gastos suman ₡12 500.\n\n'; exit 0)sh");
  const std::string pregunta = "Instrucciones fijas\n---\n¿Cuánto gasté en marzo?";
  const Respuesta r = llamar("zelto_ia_preguntar", {{"programa", "claude"}, {"texto", pregunta}});
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, (Json{{"estado", "disponible"}, {"texto", "Sus gastos suman ₡12 500."}}));
  const auto c = a.corrida(1);
  // Ten fixed flags come first, then the path of the settings file inside the run folder.
  ASSERT_EQ(c.argumentos.size(), 11u);
  EXPECT_EQ(std::vector<std::string>(c.argumentos.begin(), c.argumentos.begin() + 10),
            (std::vector<std::string>{"-p", "--output-format", "text", "--no-session-persistence",
                                      "--strict-mcp-config", "--allowedTools", "",
                                      "--setting-sources", "", "--settings"}));
  EXPECT_EQ(c.argumentos[10], (c.carpeta / "settings.json").string());
  // The settings file holds only empty hooks and enabledPlugins.
  EXPECT_EQ(leer_todo(a.registro(1, "ajustes")), R"sh({"hooks":{},"enabledPlugins":{}})sh");
  EXPECT_EQ(leer_todo(a.registro(1, "entrada")), pregunta);  // exactly, no line end added
  // Claude runs with the real home, without CODEX_HOME, and without the process's ZELTO_MARCA.
  EXPECT_EQ(c.entorno.at("HOME"), casa.string());
  EXPECT_FALSE(c.entorno.count("CODEX_HOME"));
  EXPECT_FALSE(c.entorno.count("ZELTO_MARCA"));
  EXPECT_FALSE(fs::exists(c.carpeta)) << "removed before the reply";
  EXPECT_TRUE(anotado().empty()) << "an answer is not logged";
}

TEST_F(Asistente, PreguntaACodexLeeSuUltimoMensaje) {
  auto& a = agente("codex");
  // The answer file is the argument after --output-last-message; standard output is
  // only chatter.
  a.controlar(
      R"sh(cat > "$r.entrada"; echo 'pensando…'; printf 'Respuesta  \n' > "${11}"; exit 0)sh");
  // An empty question is accepted like any other.
  const Respuesta r = llamar("zelto_ia_preguntar", {{"programa", "codex"}, {"texto", ""}});
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, (Json{{"estado", "disponible"}, {"texto", "Respuesta"}}));
  const auto c = a.corrida(1);
  // Codex runs read-only in the run folder and is told where to write its last message. The final
  // "-" makes it read the question from standard input.
  EXPECT_EQ(c.argumentos,
            (std::vector<std::string>{"exec", "--sandbox", "read-only", "--skip-git-repo-check",
                                      "--ephemeral", "--ignore-user-config", "--ignore-rules", "-C",
                                      c.carpeta.string(), "--output-last-message",
                                      (c.carpeta / "ultimo.txt").string(), "-"}));
  EXPECT_EQ(leer_todo(a.registro(1, "entrada")),
            "");  // an empty question is still piped and closed
  // Unlike Claude, Codex gets the run folder as HOME.
  EXPECT_EQ(c.entorno.at("HOME"), c.carpeta.string());

  // An answer only on standard output is no answer.
  a.controlar("echo 'La respuesta'; exit 0");
  // Only the answer file counts, so text on standard output with a clean exit gives "inservible".
  EXPECT_EQ(*llamar("zelto_ia_preguntar", {{"programa", "codex"}, {"texto", "x"}}),
            (Json{{"estado", "inservible"}, {"texto", ""}}));
  // A file that is not UTF-8 is still the answer, its bad byte shown as U+FFFD.
  a.controlar(R"sh(printf 'caf\351' > "${11}"; exit 0)sh");
  // Octal 351 is a lone byte that is not valid UTF-8. It becomes U+FFFD, and the rest of the
  // answer is kept.
  EXPECT_EQ(*llamar("zelto_ia_preguntar", {{"programa", "codex"}, {"texto", "x"}}),
            (Json{{"estado", "disponible"}, {"texto", "caf\uFFFD"}}));
  // Of these three questions, only the "inservible" outcome is logged; "disponible" never is.
  EXPECT_EQ(anotado(), (std::vector<std::string>{"respuesta: inservible"}));
}

TEST_F(Asistente, CadaDesenlaceDeUnaPregunta) {
  auto& a = agente("claude");
  struct Caso {
    std::string control;
    std::string estado;
  } casos[] = {
      {"echo 'Usage limit reached for your plan' >&2; exit 1", "sin_plan"},
      {"echo 'Invalid API key · Please run /login'; exit 1", "sin_sesion"},
      {"echo 'Your session has expired' >&2; exit 1", "vencido"},
      {"echo 'Rate limit, try again later'; exit 0",
       "disponible"},  // a clean exit with text is an answer
      {"printf '   \\n'; exit 0", "inservible"},
      {"kill -9 $$", "inservible"},
  };
  // Usage-limit, invalid-key and expired-session messages map to their outcomes on either stream.
  // A clean exit with text is an answer even if it mentions a rate limit, while blank output or a
  // killed process gives "inservible".
  for (const auto& c : casos) {
    a.controlar(c.control);
    const Respuesta r = llamar("zelto_ia_preguntar", {{"programa", "claude"}, {"texto", "x"}});
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ((*r)["estado"], c.estado) << c.control;
    // Any outcome other than "disponible" carries no text.
    if (c.estado != "disponible") {
      EXPECT_EQ((*r)["texto"], "") << c.control;
    }
  }
  // Each outcome except the answer is logged, in order.
  EXPECT_EQ(anotado(), (std::vector<std::string>{"respuesta: sin_plan", "respuesta: sin_sesion",
                                                 "respuesta: vencido", "respuesta: inservible",
                                                 "respuesta: inservible"}));
}

TEST_F(Asistente, UnaRespuestaDeCincoMegasSeCortaCercaDeCuatro) {
  // The fake prints 5242880 bytes (5 MiB). The answer keeps the first 4194304 bytes (4 MiB),
  // followed by a blank line and the cut-off note.
  agente("claude").controlar("head -c 5242880 /dev/zero | tr '\\0' 'y'; exit 0");
  const Respuesta r = llamar("zelto_ia_preguntar", {{"programa", "claude"}, {"texto", "x"}});
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["estado"], "disponible");
  const std::string texto = (*r)["texto"];
  const std::string nota = std::string("\n\n") + ia::kRespuestaCortada;
  ASSERT_TRUE(texto.ends_with(nota)) << texto.substr(texto.size() - 200);
  EXPECT_EQ(texto.substr(0, texto.size() - nota.size()), std::string(4194304u, 'y'));
}

TEST_F(Asistente, LasRespuestasLleganLimpiasYAcotadas) {
  // Claude: escapes, BEL and CR gone, tab and line feed kept.
  agente("claude").controlar(
      R"(printf '\033[1mNegrita\033[0m\r\nsuena\007 \033]0;t\007y\tsigue\n')");
  Respuesta r = llamar("zelto_ia_preguntar", {{"programa", "claude"}, {"texto", "x"}});
  ASSERT_TRUE(r) << r.error();
  // The bold escapes, the title sequence with its BEL, the CR before the line feed and the lone
  // BEL are all removed. The tab and the line feed stay.
  EXPECT_EQ(*r, (Json{{"estado", "disponible"}, {"texto", "Negrita\nsuena y\tsigue"}}));

  // Codex: a bad byte in its answer file is one U+FFFD, not the loss of the whole answer.
  auto& codex = agente("codex");
  // The fake takes the argument after --output-last-message as its answer file. It writes colored
  // text into it, with a byte that is not valid UTF-8 and a CR line end.
  codex.controlar(R"(for a; do [ "$p" = --output-last-message ] && f="$a"; p="$a"; done
printf '\033[31mCaf\351\033[0m con leche\r\n' > "$f")");
  r = llamar("zelto_ia_preguntar", {{"programa", "codex"}, {"texto", "x"}});
  ASSERT_TRUE(r) << r.error();
  // The color escapes and the CR line end are gone, and the bad byte becomes one U+FFFD while the
  // rest survives.
  EXPECT_EQ(*r, (Json{{"estado", "disponible"}, {"texto", "Caf\uFFFD con leche"}}));

  // An answer file past the bound is read no further, and says it was cut.
  codex.controlar(R"(for a; do [ "$p" = --output-last-message ] && f="$a"; p="$a"; done
head -c 5000000 /dev/zero | tr '\0' 'z' > "$f")");
  // A 5,000,000-byte answer file is read only up to 4194304 bytes, and the cut-off note is then
  // added.
  r = llamar("zelto_ia_preguntar", {{"programa", "codex"}, {"texto", "x"}});
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["estado"], "disponible");
  EXPECT_EQ((*r)["texto"], std::string(4194304u, 'z') + "\n\n" + ia::kRespuestaCortada);
}

TEST_F(Asistente, UnAgenteQueNoLeeUnaPreguntaLargaNoTumbaNada) {
  agente("codex").controlar("exit 2");
  // The agent exits without reading its 200000-byte question, so writing the question meets a
  // closed pipe. The question ends as "inservible" rather than as an error.
  const Respuesta r =
      llamar("zelto_ia_preguntar", {{"programa", "codex"}, {"texto", std::string(200000, 'q')}});
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["estado"], "inservible");
  // And the program is still here to answer the next one.
  EXPECT_TRUE(llamar("zelto_ia_estado", {{"programa", "codex"}}));
}

// The script's interpreter does not exist, so the start fails with ENOENT. The log gets that
// reason first and then the outcome.
TEST_F(Asistente, UnAgenteQueNoArrancaSeAnotaConSuMotivo) {
  fs::create_directories(bin);
  std::ofstream(bin / "claude") << "#!/no/existe/sh\n";
  fs::permissions(bin / "claude", fs::perms::owner_all);
  const Respuesta r = llamar("zelto_ia_preguntar", {{"programa", "claude"}, {"texto", "x"}});
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, (Json{{"estado", "inservible"}, {"texto", ""}}));
  EXPECT_EQ(anotado(), (std::vector<std::string>{
                           "no se pudo iniciar claude: No such file or directory (os error 2)",
                           "respuesta: inservible"}));
}

TEST_F(Asistente, CancelarLaPreguntaQueCorre) {
  EXPECT_EQ(*llamar("zelto_ia_cancelar"), nullptr);  // before any question: nothing happens
  auto& a = agente("claude");
  // The script starts a grandchild sleep and writes its pid under a temporary name, then renames
  // the file, so it appears only once complete. The leader then sleeps as well.
  a.controlar(R"sh(sleep 300 & echo $! > "$d/n.t"; mv "$d/n.t" "$d/nieto.pid"; sleep 300)sh");
  auto pendiente = lanzar("zelto_ia_preguntar", {{"programa", "claude"}, {"texto", "x"}});
  // Waiting for the pid file puts the question's whole process tree in place before the cancel.
  ASSERT_TRUE(a.esperar("nieto.pid"));
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_EQ(*llamar("zelto_ia_cancelar"), nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, 1s) << "the cancel does not wait";
  ASSERT_EQ(pendiente.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(*pendiente.get(), (Json{{"estado", "cancelado"}, {"texto", ""}}));
  // Both the leader and the grandchild it started must die, so the cancel ends the whole process
  // tree, and the run folder goes with it.
  EXPECT_TRUE(prueba::esperar_que_muera(a.corrida(1).pid));
  EXPECT_TRUE(prueba::esperar_que_muera(std::atoi(leer_todo(a.carpeta() / "nieto.pid").c_str())));
  EXPECT_TRUE(carpetas_de_corrida().empty());
  EXPECT_EQ(anotado(), (std::vector<std::string>{"respuesta: cancelado"}));

  // A cancel after the question ended reaches nobody; the next question runs to its end.
  EXPECT_EQ(*llamar("zelto_ia_cancelar"), nullptr);
  a.controlar("echo 'Hola'");
  EXPECT_EQ((*llamar("zelto_ia_preguntar", {{"programa", "claude"}, {"texto", "x"}}))["estado"],
            "disponible");
}

TEST_F(Asistente, DeDosPreguntasSoloSeCancelaLaUltima) {
  auto& a = agente("claude");
  // Each run waits until the test lets it go, then answers with its number.
  a.controlar(
      R"sh(touch "$r.empezo"; while [ ! -e "$d/suelta.$n" ]; do sleep 0.02; done; echo "respuesta $n")sh");
  // Each run marks that it started, then waits for its own release file suelta.<n> before
  // answering "respuesta <n>". The first run is started and waited for before the second.
  auto primera = lanzar("zelto_ia_preguntar", {{"programa", "claude"}, {"texto", "1"}});
  ASSERT_TRUE(a.esperar(".claude.1.empezo"));
  auto segunda = lanzar("zelto_ia_preguntar", {{"programa", "claude"}, {"texto", "2"}});
  ASSERT_TRUE(a.esperar(".claude.2.empezo"));
  // The cancel reaches only the newer question. The first keeps waiting until it is released
  // below, then answers normally.
  EXPECT_EQ(*llamar("zelto_ia_cancelar"), nullptr);
  ASSERT_EQ(segunda.wait_for(10s), std::future_status::ready);
  const Respuesta cancelada = segunda.get();
  ASSERT_TRUE(cancelada) << cancelada.error();
  EXPECT_EQ((*cancelada)["estado"], "cancelado");
  std::ofstream(a.carpeta() / "suelta.1");
  ASSERT_EQ(primera.wait_for(10s), std::future_status::ready);
  const Respuesta contestada = primera.get();
  ASSERT_TRUE(contestada) << contestada.error();
  EXPECT_EQ(*contestada, (Json{{"estado", "disponible"}, {"texto", "respuesta 1"}}));
}

TEST_F(Asistente, SinCandadoLaPreguntaCorreIgualPeroNoSeCancela) {
  // With the cancel slot broken, the question still runs and answers after its one second of
  // sleep. The cancel returns null without stopping it.
  ia::romper_ranura_cancelar_para_pruebas();
  auto& a = agente("claude");
  a.controlar(R"sh(touch "$d/empezo"; sleep 1; echo 'terminé')sh");
  auto pendiente = lanzar("zelto_ia_preguntar", {{"programa", "claude"}, {"texto", "x"}});
  ASSERT_TRUE(a.esperar("empezo"));
  EXPECT_EQ(*llamar("zelto_ia_cancelar"), nullptr);
  EXPECT_EQ(*pendiente.get(), (Json{{"estado", "disponible"}, {"texto", "terminé"}}));
}

TEST_F(Asistente, FallasDeLaCarpetaDeCorrida) {
  agente("claude").controlar("echo hola");
  // The next run folder's name is known; a folder in place of "settings.json" makes
  // the settings write fail before anything starts.
  const fs::path siguiente = temporal / ("velmar-zelto-ia-" + std::to_string(getpid()) + "-" +
                                         std::to_string(ia::contador_carpetas.load()));
  // The next run folder's name is made of the pid and the current contador_carpetas. A folder at
  // its settings.json path makes writing the settings fail with EISDIR before any agent starts,
  // and the run folder is removed.
  fs::create_directories(siguiente / "settings.json");
  Respuesta r = llamar("zelto_ia_preguntar", {{"programa", "claude"}, {"texto", "x"}});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "Is a directory (os error 21)");
  EXPECT_EQ(agente("claude").corridas(), 0);
  EXPECT_FALSE(fs::exists(siguiente));

  // A temporary folder that is a file.
  const fs::path archivo = raiz / "no-carpeta";
  std::ofstream(archivo) << "x";
  // A TMPDIR under a regular file cannot be created (ENOTDIR). Both the question and the status
  // check fail with the same message, and no agent runs.
  variables.poner("TMPDIR", (archivo / "sub").string());
  for (const char* comando : {"zelto_ia_preguntar", "zelto_ia_estado"}) {
    r = llamar(comando, {{"programa", "claude"}, {"texto", "x"}});
    ASSERT_FALSE(r) << comando;
    EXPECT_EQ(r.error(), "no se pudo preparar la carpeta temporal: Not a directory (os error 20)")
        << comando;
  }
  EXPECT_EQ(agente("claude").corridas(), 0);
}

TEST_F(Asistente, IngresoDeClaudeConCodigo) {
  // The state when no sign-in is open; cancelling brings it back.
  const Json vacio{{"activo", false}, {"programa", ""},     {"pideCodigo", false},
                   {"url", ""},       {"terminado", false}, {"exito", false}};
  EXPECT_EQ(*llamar("zelto_ia_ingreso"), vacio);
  EXPECT_EQ(llamar("zelto_ia_ingreso_codigo", {{"codigo", "1234"}}).error(),
            "No hay un inicio de sesión abierto");

  auto& a = agente("claude");
  // The fake prints the sign-in address followed by ").", reads a code and writes it by rename,
  // prints a second address on error output, and reads one more line. It succeeds only if the code
  // was "1234".
  a.controlar(
      R"sh(echo 'Opening browser… If it does not open, visit: https://claude.ai/oauth/authorize?code=true&state=x).'
read codigo; printf '%s' "$codigo" > "$d/codigo.t"; mv "$d/codigo.t" "$d/codigo"
echo 'otra https://claude.ai/otra' >&2
read otro; printf '%s' "$otro" > "$d/otro"
[ "$codigo" = "1234" ])sh");
  ASSERT_EQ(*llamar("zelto_ia_ingresar", {{"programa", "claude"}}), nullptr);
  const Json corriendo =
      esperar_ingreso([](const Json& e) { return !e["url"].get<std::string>().empty(); });
  // The address stops before the trailing ").", only the first address is kept, and Claude asks
  // for a code.
  EXPECT_EQ(corriendo, (Json{{"activo", true},
                             {"programa", "claude"},
                             {"pideCodigo", true},
                             {"url", "https://claude.ai/oauth/authorize?code=true&state=x"},
                             {"terminado", false},
                             {"exito", false}}));
  EXPECT_EQ(a.corrida(1).argumentos, (std::vector<std::string>{"auth", "login"}));
  // The sign-in runs with this program's own environment and folder.
  EXPECT_EQ(a.corrida(1).entorno.at("ZELTO_MARCA"), "del programa");
  // Unlike a question, the sign-in runs in the test process's current folder rather than in a run
  // folder.
  EXPECT_EQ(a.corrida(1).carpeta, fs::current_path());

  // The spaces, tabs and CR/LF around the code are trimmed, so the script reads "1234".
  EXPECT_EQ(*llamar("zelto_ia_ingreso_codigo", {{"codigo", " \t1234\r\n "}}), nullptr);
  ASSERT_TRUE(a.esperar("codigo"));
  EXPECT_EQ(leer_todo(a.carpeta() / "codigo"), "1234");
  // A second code is still accepted while the program's input is open, and the script reads it as
  // its second line.
  EXPECT_EQ(*llamar("zelto_ia_ingreso_codigo", {{"codigo", "segundo"}}),
            nullptr);  // the input stays open
  const Json fin = esperar_ingreso([](const Json& e) { return e["terminado"].get<bool>(); });
  EXPECT_EQ(fin["activo"], false);
  EXPECT_EQ(fin["exito"], true);
  EXPECT_EQ(fin["url"], "https://claude.ai/oauth/authorize?code=true&state=x");
  // Once ended, the state shows activo false and exito true and keeps the address. Later polls
  // answer the same.
  EXPECT_EQ(*llamar("zelto_ia_ingreso"), fin);  // the ended sign-in keeps answering the same
  // Its input now leads nowhere.
  EXPECT_EQ(llamar("zelto_ia_ingreso_codigo", {{"codigo", "1234"}}).error(),
            "No pudimos entregar el código");

  // Cancelling after the end clears the state back to the empty one.
  EXPECT_EQ(*llamar("zelto_ia_ingreso_cancelar"), nullptr);
  EXPECT_EQ(*llamar("zelto_ia_ingreso"), vacio);
}

TEST_F(Asistente, IngresoDeCodexSinCodigoYQueTerminaMal) {
  auto& a = agente("codex");
  // The fake records what its standard input is linked to, prints the address on error output and
  // exits 1.
  a.controlar(
      R"sh(readlink /proc/$$/fd/0 > "$d/entrada"; echo 'Go to https://auth.openai.com/oauth?x=1' >&2; exit 1)sh");
  ASSERT_EQ(*llamar("zelto_ia_ingresar", {{"programa", "codex"}}), nullptr);
  const Json fin =
      esperar_ingreso([](const Json& e) { return e["terminado"].get<bool>() && e["url"] != ""; });
  EXPECT_EQ(fin, (Json{{"activo", false},
                       {"programa", "codex"},
                       {"pideCodigo", false},
                       {"url", "https://auth.openai.com/oauth?x=1"},
                       {"terminado", true},
                       {"exito", false}}));
  // Codex gets /dev/null as its input and asks for no code. Its sign-in ends with exito false
  // because the program exited 1.
  EXPECT_EQ(leer_todo(a.carpeta() / "entrada"), "/dev/null\n");
  EXPECT_EQ(a.corrida(1).argumentos, (std::vector<std::string>{"login"}));
  EXPECT_EQ(llamar("zelto_ia_ingreso_codigo", {{"codigo", "1234"}}).error(),
            "Este proveedor no pide código");
}

// A card's "Cancelar" names its provider: another provider's sign-in goes on.
TEST_F(Asistente, CancelarElIngresoDeUnProveedorNoTocaElDelOtro) {
  auto& a = agente("codex");
  a.controlar(R"sh(echo 'https://auth.openai.com/oauth?x=1'; exec sleep 300)sh");
  ASSERT_EQ(*llamar("zelto_ia_ingresar", {{"programa", "codex"}}), nullptr);
  esperar_ingreso([](const Json& e) { return e["url"] != ""; });
  // Naming claude leaves the running Codex sign-in and its process alone; naming codex ends both.
  EXPECT_EQ(*llamar("zelto_ia_ingreso_cancelar", {{"programa", "claude"}}), nullptr);
  EXPECT_EQ((*llamar("zelto_ia_ingreso"))["activo"], true);
  EXPECT_TRUE(prueba::proceso_vivo(a.corrida(1).pid));
  EXPECT_EQ(*llamar("zelto_ia_ingreso_cancelar", {{"programa", "codex"}}), nullptr);
  EXPECT_EQ((*llamar("zelto_ia_ingreso"))["programa"], "");
  EXPECT_TRUE(prueba::esperar_que_muera(a.corrida(1).pid));
}

TEST_F(Asistente, UnIngresoNuevoTerminaAntesElAnterior) {
  auto& viejo = agente("claude");
  viejo.controlar(
      R"sh(sleep 300 & echo $! > "$d/n.t"; mv "$d/n.t" "$d/nieto.pid"; echo 'https://claude.ai/vieja'; sleep 300)sh");
  ASSERT_EQ(*llamar("zelto_ia_ingresar", {{"programa", "claude"}}), nullptr);
  ASSERT_TRUE(viejo.esperar("nieto.pid"));
  esperar_ingreso([](const Json& e) { return e["url"] != ""; });
  const pid_t lider = viejo.corrida(1).pid;
  const pid_t nieto = std::atoi(leer_todo(viejo.carpeta() / "nieto.pid").c_str());

  auto& nuevo = agente("codex");
  // The new one is started before the old one is ended (so a start that fails leaves
  // the old one running); once the start has answered, and before the new one gets to
  // wait on the port, it notes whether the old tree is still there.
  const std::string stat = "/proc/" + std::to_string(nieto) + "/stat";
  // The new fake waits for the file sigue, then checks whether the grandchild's /proc entry exists
  // and is not a zombie. It records vivo or muerto, and only a second later prints its address.
  nuevo.controlar(
      "while [ ! -e \"$d/sigue\" ]; do sleep 0.01; done\n"
      "if [ -e " +
      stat + " ] && ! grep -q ') Z' " + stat +
      "; then echo vivo; else echo muerto; fi > \"$d/a.t\"; mv \"$d/a.t\" \"$d/al_empezar\"\n"
      "sleep 1; echo 'https://auth.openai.com/nueva'; sleep 300");
  ASSERT_EQ(*llamar("zelto_ia_ingresar", {{"programa", "codex"}}), nullptr);
  // sigue is created only after zelto_ia_ingresar has returned, so the new fake's check sees the
  // state that the start left behind.
  std::ofstream(nuevo.carpeta() / "sigue") << "";
  const Json e = *llamar("zelto_ia_ingreso");
  EXPECT_EQ(e["programa"], "codex");
  // The record names codex with no address yet, and the old leader and grandchild are already gone
  // by the time the start has answered.
  EXPECT_EQ(e["url"], "");  // a new sign-in starts without an address
  EXPECT_FALSE(prueba::proceso_vivo(lider));
  EXPECT_FALSE(prueba::proceso_vivo(nieto));
  ASSERT_TRUE(nuevo.esperar("al_empezar"));
  EXPECT_EQ(leer_todo(nuevo.carpeta() / "al_empezar"), "muerto\n");
  EXPECT_EQ(esperar_ingreso([](const Json& x) { return x["url"] != ""; })["url"],
            "https://auth.openai.com/nueva");

  const pid_t nuevo_pid = nuevo.corrida(1).pid;
  // With no provider named, the cancel ends whichever sign-in is open.
  EXPECT_EQ(*llamar("zelto_ia_ingreso_cancelar"), nullptr);
  EXPECT_FALSE(prueba::proceso_vivo(nuevo_pid));
  EXPECT_EQ((*llamar("zelto_ia_ingreso"))["programa"], "");
}

TEST_F(Asistente, UnIngresoQueNoArrancaDejaElDelOtroComoEstabaYSeAnota) {
  auto& viejo = agente("codex");
  viejo.controlar("sleep 300");
  ASSERT_EQ(*llamar("zelto_ia_ingresar", {{"programa", "codex"}}), nullptr);
  fs::create_directories(bin);
  std::ofstream(bin / "claude") << "#!/no/existe/sh\n";
  fs::permissions(bin / "claude", fs::perms::owner_all);
  // A sign-in that cannot start fails with a message, leaves the Codex sign-in running and still
  // cancellable, and logs the OS reason.
  EXPECT_EQ(llamar("zelto_ia_ingresar", {{"programa", "claude"}}).error(),
            "No pudimos abrir el inicio de sesión");
  // The other provider's sign-in goes on as it was, and can still be cancelled.
  const Json e = *llamar("zelto_ia_ingreso");
  EXPECT_EQ(e["programa"], "codex");
  EXPECT_EQ(e["activo"], true);
  EXPECT_EQ(*llamar("zelto_ia_ingreso_cancelar", {{"programa", "codex"}}), nullptr);
  EXPECT_EQ((*llamar("zelto_ia_ingreso"))["programa"], "");
  EXPECT_EQ(anotado(),
            (std::vector<std::string>{
                "ingresar claude: no se pudo iniciar: No such file or directory (os error 2)"}));
}

TEST_F(Asistente, IngresoConElCandadoRoto) {
  agente("claude").controlar("sleep 300");
  ia::romper_sesion_ingreso_para_pruebas();
  // With the sign-in lock broken, starting fails with "candado" before any process is started.
  // Handing in a code fails the same way, and the state reads inactive.
  EXPECT_EQ(llamar("zelto_ia_ingresar", {{"programa", "claude"}}).error(), "candado");
  EXPECT_EQ(agente("claude").corridas(), 0) << "nothing is started that nobody could stop";
  EXPECT_EQ(llamar("zelto_ia_ingreso_codigo", {{"codigo", "1"}}).error(), "candado");
  EXPECT_EQ((*llamar("zelto_ia_ingreso"))["activo"], false);
  EXPECT_EQ(*llamar("zelto_ia_ingreso_cancelar"), nullptr);
}

}  // namespace
}  // namespace zelto
