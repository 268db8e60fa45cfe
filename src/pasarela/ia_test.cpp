// The assistant's nine commands through the test host build/zelto-pasarela and its
// line protocol, the way tests outside the window reach the native side: a status
// check, a question and its cancellation, an installation from a loopback stand-in of
// the download service, and a sign-in with its code.
#include <gtest/gtest.h>
#include <openssl/sha.h>
#include <signal.h>

#include <condition_variable>
#include <list>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "src/comun/json.h"
#include "src/ia/respuesta.h"
#include "src/lib/agentes_de_prueba.h"
#include "src/pasarela/anfitrion_de_prueba.h"
#include "src/plataforma/actualizador/servidor_prueba.h"
#include "src/plataforma/hijos.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using prueba::AgenteFalso;
using prueba::Anfitrion;
using prueba::leer_todo;

// Each test gets its own mkdtemp folder with data, home, temp and bin subfolders. abrir puts bin
// first on the host's PATH, so agents written there by agente are the ones the host finds.
class PasarelaIa : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string plantilla = (fs::temp_directory_path() / "zelto-pasarela-ia.XXXXXX").string();
    ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
    raiz = plantilla;
    for (const char* c : {"datos", "casa", "tmp", "bin"}) fs::create_directories(raiz / c);
  }
  void TearDown() override {
    // The host goes first: destroying it kills its process tree and joins its reader, so no agent
    // run still uses the folder being removed.
    anfitrion.reset();
    agentes.clear();
    fs::remove_all(raiz);
  }
  // emplace destroys a host already held before starting the new one, so each call leaves exactly
  // one host.
  void abrir(std::vector<std::string> opciones = {}) {
    anfitrion.emplace(raiz / "datos",
                      Entorno{{"HOME", (raiz / "casa").string()},
                              {"PATH", (raiz / "bin").string() + ":/usr/bin:/bin"},
                              {"TMPDIR", (raiz / "tmp").string()},
                              {"USER", "ana"}},
                      std::move(opciones));
  }
  // A std::list keeps the returned references valid as more agents are added.
  AgenteFalso& agente(const std::string& nombre) {
    return agentes.emplace_back(raiz / "bin", nombre);
  }
  std::string bitacora() { return leer_todo(raiz / "datos" / "bitacora.log"); }

  fs::path raiz;
  std::optional<Anfitrion> anfitrion;
  std::list<AgenteFalso> agentes;
};

TEST_F(PasarelaIa, EstadoPreguntaYCancelacion) {
  abrir();
  // With no agent script in bin, the status is "ausente" with an empty version. A capitalised name
  // is refused, so names match exactly.
  EXPECT_EQ(anfitrion->llamar("zelto_ia_estado", {{"programa", "codex"}}),
            (Json{{"ok", {{"programa", "codex"}, {"estado", "ausente"}, {"version", ""}}}}));
  EXPECT_EQ(anfitrion->llamar("zelto_ia_estado", {{"programa", "Codex"}}),
            (Json{{"error", "Ese proveedor no está disponible"}}));
  EXPECT_EQ(anfitrion->llamar("zelto_ia_preguntar", {{"programa", "claude"}}),
            (Json{{"error",
                   "invalid args `texto` for command `zelto_ia_preguntar`: command "
                   "zelto_ia_preguntar missing "
                   "required key texto"}}));

  auto& claude = agente("claude");
  // On -p the script stores its input beside the run's records. It starts a background sleep and
  // records its pid with a temporary file plus mv, so the pid file appears complete. Then it
  // sleeps itself.
  claude.controlar(R"sh(case "$1" in
  auth) printf '{"loggedIn":true}';;
  --version) echo '2.1.3 (Claude Code)';;
  -p) cat > "$r.entrada"; sleep 300 & echo $! > "$d/n.t"; mv "$d/n.t" "$d/nieto.pid"; sleep 300;;
esac)sh");
  EXPECT_EQ(anfitrion->llamar("zelto_ia_estado", {{"programa", "claude"}}),
            (Json{{"ok",
                   {{"programa", "claude"},
                    {"estado", "disponible"},
                    {"version", "2.1.3 (Claude Code)"}}}}));

  const int pregunta =
      anfitrion->enviar("zelto_ia_preguntar", {{"programa", "claude"}, {"texto", "¿Cuánto?"}});
  // The grandchild's pid file proves a two-level process tree exists before cancelling.
  ASSERT_TRUE(claude.esperar("nieto.pid"));
  EXPECT_EQ(anfitrion->llamar("zelto_ia_cancelar"), (Json{{"ok", nullptr}}));
  EXPECT_EQ(anfitrion->esperar(pregunta), (Json{{"ok", {{"estado", "cancelado"}, {"texto", ""}}}}));
  // The question is the agent's third run; the status check made the first two (auth and
  // --version).
  EXPECT_EQ(leer_todo(claude.registro(3, "entrada")), "¿Cuánto?");
  // The grandchild must die too, so cancellation reaches beyond the direct child.
  EXPECT_TRUE(
      prueba::esperar_que_muera(std::atoi(leer_todo(claude.carpeta() / "nieto.pid").c_str())));
  EXPECT_NE(bitacora().find("[ia] respuesta: cancelado\n"), std::string::npos) << bitacora();
  EXPECT_TRUE(fs::is_empty(raiz / "tmp")) << "every run folder is gone";
}

// Agents that hang for their whole time limit hold the assistant's own threads, never
// the ones a read of the books needs: with more hung checks than the books' pool has
// threads, and a question running beside them, a read still answers at once.
TEST_F(PasarelaIa, LosLibrosNoEsperanDetrasDeLosAgentes) {
  abrir();
  ASSERT_TRUE(anfitrion->llamar("zelto_abrir_base").contains("ok"));
  auto leer_libros = [&] {
    const auto inicio = std::chrono::steady_clock::now();
    const Json r = anfitrion->llamar(
        "zelto_consultar",
        {{"sql", "SELECT count(*) AS n FROM sqlite_schema"}, {"params", Json::array()}});
    EXPECT_TRUE(r.contains("ok")) << r.dump();
    return std::chrono::steady_clock::now() - inicio;
  };
  // This is the baseline read time, taken before any agent exists.
  const auto de_costumbre = leer_libros();

  auto& claude = agente("claude");
  // Each run marks its start with a file named by its pid. It then blocks until "suelta" exists,
  // and only then answers.
  claude.controlar(R"sh(touch "$d/empezo.$$"; while [ ! -e "$d/suelta" ]; do sleep 0.05; done
case "$1" in auth) printf '{"loggedIn":true}';; -p) echo 'Hola';; esac)sh");
  // At least 10 checks are hung, or one per hardware thread on larger machines.
  const unsigned colgados = std::max(10u, std::thread::hardware_concurrency());
  std::vector<int> pendientes;
  for (unsigned i = 0; i < colgados; ++i)
    pendientes.push_back(anfitrion->enviar("zelto_ia_estado", {{"programa", "claude"}}));
  const int pregunta =
      anfitrion->enviar("zelto_ia_preguntar", {{"programa", "claude"}, {"texto", "¿Cuánto?"}});
  // As many as the executor runs at once have started (each run writes its number).
  auto empezadas = [&] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(claude.carpeta()))
      n += e.path().filename().string().starts_with("empezo.");
    return n;
  };
  // This polls up to 2000 × 10 ms = 20 s for 4 starts, the agents' pool size kHilosAgentes.
  for (int i = 0; i < 2000 && empezadas() < 4; ++i) std::this_thread::sleep_for(10ms);
  ASSERT_GE(empezadas(), 4);

  const auto con_agentes = leer_libros();
  // A 2 s margin over the baseline absorbs ordinary noise while still catching a read queued
  // behind 20 s-long agents.
  EXPECT_LT(con_agentes, de_costumbre + 2s) << "the read waited behind the agents";

  // The ones beyond the executor's size waited their turn, and each gets its answer.
  std::ofstream(claude.carpeta() / "suelta");
  // The checks that waited in the queue run only after the release, hence the 60 s wait.
  for (int id : pendientes) EXPECT_EQ(anfitrion->esperar(id, 60s)["ok"]["estado"], "disponible");
  EXPECT_EQ(anfitrion->esperar(pregunta, 60s),
            (Json{{"ok", {{"estado", "disponible"}, {"texto", "Hola"}}}}));
}

// The most memory the host has held, from its status file (0 when it cannot be read).
std::size_t pico_de_memoria(pid_t pid) {
  // VmHWM is given in kB. stoull skips the spaces after the label, and the result times 1024 is
  // bytes.
  std::istringstream lineas(leer_todo("/proc/" + std::to_string(pid) + "/status"));
  for (std::string l; std::getline(lineas, l);)
    if (l.rfind("VmHWM:", 0) == 0) return std::stoull(l.substr(6)) * 1024;
  return 0;
}

TEST_F(PasarelaIa, UnaRespuestaEnormeNoLlenaLaMemoria) {
  abrir();
  auto& codex = agente("codex");
  // The script takes the argument after --output-last-message as the answer file and fills it with
  // 50 MiB (52428800 bytes) of 'z'. It records its parent's pid, which the test reads as the
  // host's.
  codex.controlar(R"sh(for a; do [ "$p" = --output-last-message ] && f="$a"; p="$a"; done
head -c 52428800 /dev/zero | tr '\0' 'z' > "$f"; echo $PPID > "$r.padre")sh");
  const Json r = anfitrion->llamar("zelto_ia_preguntar", {{"programa", "codex"}, {"texto", "x"}});
  ASSERT_EQ(r["ok"]["estado"], "disponible") << r.dump().substr(0, 300);
  const std::string texto = r["ok"]["texto"];
  // The kept answer is 4 MiB (4 << 20 = 4194304 bytes), then 2 more bytes and the text of
  // ia::kRespuestaCortada.
  EXPECT_EQ(texto.size(), (std::size_t{4} << 20) + 2 + std::string(ia::kRespuestaCortada).size());
  const pid_t anfitrion_pid = std::atoi(leer_todo(codex.registro(1, "padre")).c_str());
  const std::size_t pico = pico_de_memoria(anfitrion_pid);
  ASSERT_GT(pico, 0u);
  // The peak must stay under 150 MiB while the answer file holds 50 MiB.
  EXPECT_LT(pico, std::size_t{150} << 20) << "the answer file was read whole";
}

// No agent outlives the program: closing it cancels the question and removes its run
// folder; a killed program takes its agent with it; and the next start removes the
// folders a killed one left.
TEST_F(PasarelaIa, NadaDelAsistenteSobreviveAlPrograma) {
  abrir();
  auto& claude = agente("claude");
  // exec makes the recorded agent pid the sleep's own, so killing the agent is observable through
  // that pid.
  claude.controlar(
      R"sh(echo $PPID > "$r.padre"; echo $$ > "$r.t"; mv "$r.t" "$r.agente"; exec sleep 300)sh");

  // Closed while a question runs.
  anfitrion->enviar("zelto_ia_preguntar", {{"programa", "claude"}, {"texto", "x"}});
  // Run numbers count across hosts in the same test, so the question after the restart is run 2.
  ASSERT_TRUE(claude.esperar(".claude.1.agente"));
  const pid_t primero = std::atoi(leer_todo(claude.registro(1, "agente")).c_str());
  // This closes the host's input, as the program does when its window closes.
  anfitrion->cerrar();
  EXPECT_TRUE(anfitrion->termino(10s));
  EXPECT_TRUE(prueba::esperar_que_muera(primero));
  EXPECT_TRUE(fs::is_empty(raiz / "tmp")) << "the run folder went with the program";

  // Killed while a question runs: the agent goes with it, its folder stays.
  abrir();
  anfitrion->enviar("zelto_ia_preguntar", {{"programa", "claude"}, {"texto", "x"}});
  ASSERT_TRUE(claude.esperar(".claude.2.agente"));
  const pid_t segundo = std::atoi(leer_todo(claude.registro(2, "agente")).c_str());
  const pid_t programa = std::atoi(leer_todo(claude.registro(2, "padre")).c_str());
  ASSERT_GT(programa, 1);
  // SIGKILL gives the host no chance to clean up, so its run folder stays while the agent must
  // still die.
  ASSERT_EQ(kill(programa, SIGKILL), 0);
  EXPECT_TRUE(prueba::esperar_que_muera(segundo));
  const fs::path dejada = raiz / "tmp" / ("velmar-zelto-ia-" + std::to_string(programa) + "-0");
  EXPECT_TRUE(fs::is_directory(dejada));

  // The next start sweeps it, and leaves alone what is not a left-over of ours.
  const std::string propio = "velmar-zelto-ia-" + std::to_string(getpid()) + "-0";
  fs::create_directories(raiz / "tmp" / propio);
  fs::create_directories(raiz / "tmp" / "velmar-zelto-ia-otra-cosa");
  std::ofstream(raiz / "tmp" / ("velmar-zelto-ia-" + std::to_string(programa) + "-1"));
  abrir();
  // A round trip ensures the host is up before the folders are checked.
  EXPECT_EQ(anfitrion->llamar("zelto_ia_cancelar"), (Json{{"ok", nullptr}}));
  EXPECT_FALSE(fs::exists(dejada));
  EXPECT_TRUE(fs::is_directory(raiz / "tmp" / propio)) << "a live process's folder stays";
  EXPECT_TRUE(fs::is_directory(raiz / "tmp" / "velmar-zelto-ia-otra-cosa"));
  EXPECT_TRUE(fs::exists(raiz / "tmp" / ("velmar-zelto-ia-" + std::to_string(programa) + "-1")));
}

// This returns the lowercase hex of the 32-byte digest, 64 characters with the high nibble first.
// It matches the form of the checksum in the served manifest.
std::string sha256(std::string_view bytes) {
  unsigned char r[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), r);
  std::string hex;
  for (unsigned char b : r) {
    hex += "0123456789abcdef"[b >> 4];
    hex += "0123456789abcdef"[b & 15];
  }
  return hex;
}

TEST_F(PasarelaIa, InstalarClaudeYSeguirSuAvance) {
  // The server answers three paths: the latest version, a manifest holding the program's checksum,
  // and the program. Run with "install", the program writes an executable into $HOME/.local/bin
  // that prints 3.0.0.
  plataforma::actualizacion::prueba::ServidorHttps servidor(raiz);
  const std::string programa =
      "#!/bin/sh\n[ \"$1\" = install ] || exit 9\nmkdir -p \"$HOME/.local/bin\"\n"
      "printf '#!/bin/sh\\necho 3.0.0\\n' > \"$HOME/.local/bin/claude\"\nchmod 755 "
      "\"$HOME/.local/bin/claude\"\n";
  using Servida = plataforma::actualizacion::prueba::Respuesta;
  servidor.responder("/claude-code-releases/latest",
                     Servida{200, "3.0.0\n", Servida::Modo::completa, {}});
  servidor.responder(
      "/claude-code-releases/3.0.0/manifest.json",
      Servida{200,
              R"({"platforms":{"linux-x64":{"checksum":")" + sha256(programa) + R"("}}})",
              Servida::Modo::completa,
              {}});
  servidor.responder("/claude-code-releases/3.0.0/linux-x64/claude",
                     Servida{200, programa, Servida::Modo::completa, {}});
  // The host downloads from the local server and trusts its certificate through --ia-autoridades.
  abrir({"--ia-claude", servidor.url("/claude-code-releases"), "--ia-autoridades",
         servidor.certificado().string()});

  // Before any install, the progress query answers null.
  EXPECT_EQ(anfitrion->llamar("zelto_ia_instalacion"), (Json{{"ok", nullptr}}));
  EXPECT_EQ(anfitrion->llamar("zelto_ia_instalar", {{"programa", "claude"}}),
            (Json{{"ok", nullptr}}));
  Json avance;
  // This polls up to 3000 × 10 ms = 30 s until the phase reaches "listo" or "fallo".
  for (int i = 0; i < 3000; ++i) {
    avance = anfitrion->llamar("zelto_ia_instalacion");
    if (avance["ok"].is_object() &&
        (avance["ok"]["fase"] == "listo" || avance["ok"]["fase"] == "fallo"))
      break;
    std::this_thread::sleep_for(10ms);
  }
  // Both done and total equal the program's size, so the whole download is reported.
  EXPECT_EQ(avance, (Json{{"ok",
                           {{"programa", "claude"},
                            {"fase", "listo"},
                            {"hechos", programa.size()},
                            {"total", programa.size()}}}}));
  EXPECT_NE(bitacora().find("[ia] instalar claude: listo\n"), std::string::npos) << bitacora();
  // The version 3.0.0 comes from the installed file in the home folder, now found by the status
  // check.
  EXPECT_EQ(anfitrion->llamar("zelto_ia_estado", {{"programa", "claude"}})["ok"]["version"],
            "3.0.0");
}

TEST_F(PasarelaIa, IngresoConCodigoYCancelacion) {
  abrir();
  EXPECT_EQ(anfitrion->llamar("zelto_ia_ingresar", {{"programa", "claude"}}),
            (Json{{"error", "Primero instalá el programa"}}));
  auto& claude = agente("claude");
  // The script prints a sign-in line with a URL and reads one code line. It writes the code with a
  // temporary file plus mv.
  claude.controlar(
      R"sh(echo 'Visit https://claude.ai/oauth/authorize?x=1 to sign in.'; read c; printf '%s' "$c" > "$d/c.t"; mv "$d/c.t" "$d/codigo"; sleep 300)sh");
  EXPECT_EQ(anfitrion->llamar("zelto_ia_ingresar", {{"programa", "claude"}}),
            (Json{{"ok", nullptr}}));
  Json ingreso;
  for (int i = 0; i < 1000; ++i) {
    ingreso = anfitrion->llamar("zelto_ia_ingreso");
    // The URL stays empty until the agent's line is parsed, so this polls up to 10 s.
    if (ingreso["ok"]["url"] != "") break;
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(ingreso, (Json{{"ok",
                            {{"activo", true},
                             {"programa", "claude"},
                             {"pideCodigo", true},
                             {"url", "https://claude.ai/oauth/authorize?x=1"},
                             {"terminado", false},
                             {"exito", false}}}}));
  // An empty code is refused. A padded one is accepted and reaches the agent trimmed, as "ab-12".
  EXPECT_EQ(anfitrion->llamar("zelto_ia_ingreso_codigo", {{"codigo", ""}}),
            (Json{{"error", "Ese código no parece correcto"}}));
  EXPECT_EQ(anfitrion->llamar("zelto_ia_ingreso_codigo", {{"codigo", " ab-12 "}}),
            (Json{{"ok", nullptr}}));
  ASSERT_TRUE(claude.esperar("codigo"));
  EXPECT_EQ(leer_todo(claude.carpeta() / "codigo"), "ab-12");
  // The sign-in is this agent's first run in the test.
  const pid_t pid = claude.corrida(1).pid;
  EXPECT_EQ(anfitrion->llamar("zelto_ia_ingreso_cancelar"), (Json{{"ok", nullptr}}));
  // This is checked right after the cancel returns, so cancelling must end the process before
  // answering.
  EXPECT_FALSE(prueba::proceso_vivo(pid));
  EXPECT_EQ(anfitrion->llamar("zelto_ia_ingreso")["ok"]["activo"], false);
}

}  // namespace
}  // namespace zelto
