// Installing the agents through the two install commands, against a loopback HTTPS
// stand-in for the download services (its certificate made here and trusted through
// curl's CA setting): both agents installed and answering, one installation at a time,
// and every bad download or package ending in "fallo" with nothing left to run.
#include <gtest/gtest.h>
#include <openssl/sha.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "src/bitacora/bitacora.h"
#include "src/ia/avance.h"
#include "src/ia/instalador.h"
#include "src/lib/agentes_de_prueba.h"
#include "src/lib/comandos_dobles.h"
#include "src/plataforma/actualizador/servidor_prueba.h"
#include "src/plataforma/hijos.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using plataforma::actualizacion::prueba::ServidorHttps;
using prueba::leer_todo;
using Servida = plataforma::actualizacion::prueba::Respuesta;
using Modo = Servida::Modo;

// What the stand-in answers for one path.
Servida con(int estado, std::string cuerpo, Modo modo = Modo::completa,
            std::string ubicacion = {}) {
  // Fields go in the order status, body, mode, location. Only the redirect case below sets a
  // location, and it pairs it with status 302.
  return Servida{estado, std::move(cuerpo), modo, std::move(ubicacion)};
}

// Creates the folder the log writes to once per process, and returns it on every call. The tests
// read the log file inside it to see what an installation wrote.
fs::path carpeta_bitacora() {
  // Never destroyed, so the removal at exit still knows where it is.
  static const fs::path* const carpeta = [] {
    // The process id in the name keeps test processes that run at the same time from sharing one
    // log folder.
    auto* c = new fs::path(fs::temp_directory_path() /
                           ("zelto-ia-instalar-bitacora-" + std::to_string(::getpid())));
    fs::create_directories(*c);
    // Points the log at this folder. This has to happen before SetUp changes TMPDIR, because
    // temp_directory_path reads that variable.
    poner_carpeta_bitacora(*c);
    // Gone with the process, so runs leave nothing behind in the shared /tmp.
    std::atexit([] {
      std::error_code ignorado;
      // The error_code overload keeps a removal that fails at exit from throwing. Calling
      // carpeta_bitacora() here only returns the pointer that was already made.
      fs::remove_all(carpeta_bitacora(), ignorado);
    });
    return c;
  }();
  return *carpeta;
}

// Hashes the bytes with OpenSSL's SHA-256 and writes each of the result bytes as two lowercase hex
// digits, high half first. A byte 0xAB gives "ab", and the whole digest is 64 characters. Both the
// Claude manifest checksum and the pinned Codex digest are made this way from exactly the bytes
// served.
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

// The downloaded Claude program: "install" puts a claude where discovery looks.
const std::string kClaudeBajado = R"sh(#!/bin/sh
[ "$1" = install ] || exit 9
mkdir -p "$HOME/.local/bin"
printf '#!/bin/sh\necho "2.0.0 (Claude Code)"\n' > "$HOME/.local/bin/claude"
chmod 755 "$HOME/.local/bin/claude"
pwd > "$HOME/preparado-en"
)sh";

// The Codex program that the packages carry prints a version line for --version and does nothing
// for any other argument. The case whose program fails instead ends in "no contestó".
const std::string kCodex = "#!/bin/sh\ncase \"$1\" in --version) echo 'codex-cli 9.9.9';; esac\n";

// Each test gets, under the bench's raiz, a home folder, a TMPDIR and an HTTPS server on loopback.
// The server's addresses and certificate replace the download services and authorities in
// contexto.ia, and processes run through the real system runner.
class Instalar : public dobles::Banco {
 public:
  Instalar() : Banco(&plataforma::procesos_del_sistema()) {}

 protected:
  void SetUp() override {
    carpeta_bitacora();  // before TMPDIR moves
    Banco::SetUp();
    casa = raiz / "casa";
    fs::create_directories(casa);
    fs::create_directories(raiz / "tmp");
    // HOME and TMPDIR point into raiz, so what an installation writes to the home and to its run
    // folders lands where ejecutables() and the checks below look.
    variables.poner("HOME", casa.string())
        .poner("PATH", "/usr/bin:/bin")
        .poner("XDG_RUNTIME_DIR", std::nullopt)
        .poner("TMPDIR", (raiz / "tmp").string());
    // A path given no response answers with an error status, which the "latest que no existe" case
    // relies on.
    servidor.emplace(raiz);
    contexto.ia.descargas_claude = servidor->url("/claude-code-releases");
    contexto.ia.descargas_codex = servidor->url("/openai/codex/releases/download/rust-v9.9.9");
    contexto.ia.autoridades = servidor->certificado();
    // The log is shared by every test of the process, so its size now marks where this test's
    // lines begin. anotado() reads only what comes after it.
    bitacora_inicio = fs::exists(bitacora()) ? fs::file_size(bitacora()) : 0;
  }
  void TearDown() override {
    servidor.reset();
    Banco::TearDown();
  }

  fs::path bitacora() { return carpeta_bitacora() / "bitacora.log"; }
  // Keeps only the lines that carry the 6-character " [ia] " marker, and only the text after it. A
  // line ending in "[ia] instalar claude: listo" gives "instalar claude: listo".
  std::vector<std::string> anotado() {
    std::vector<std::string> mensajes;
    std::istringstream lineas(leer_todo(bitacora()).substr(bitacora_inicio));
    for (std::string l; std::getline(lineas, l);)
      if (auto p = l.find(" [ia] "); p != std::string::npos) mensajes.push_back(l.substr(p + 6));
    return mensajes;
  }

  void servir(const std::string& ruta, Servida r) { servidor->responder(ruta, std::move(r)); }
  void servir_claude(const std::string& programa, std::string version = "1.2.3\n",
                     std::optional<std::string> manifiesto = std::nullopt) {
    // The first line of the version text names the folders: "1.2.3\n" gives v = "1.2.3". A bad one
    // such as "1.2.x\n" still gets its paths served, so only the installer's own check can refuse
    // it.
    const std::string v = std::string(version.substr(0, version.find('\n')));
    servir("/claude-code-releases/latest", con(200, version));
    // Unless a manifest is given, the generated one lists the program's SHA-256 and size under
    // linux-x64 only. The failure cases alter exactly these parts.
    servir("/claude-code-releases/" + v + "/manifest.json",
           con(200, manifiesto.value_or(R"sh({"version":")sh" + v +
                                        R"sh(","platforms":{"linux-x64":{"checksum":")sh" +
                                        sha256(programa) + R"sh(","size":)sh" +
                                        std::to_string(programa.size()) + "}}}")));
    servir("/claude-code-releases/" + v + "/linux-x64/claude", con(200, programa));
  }
  // A gzip-compressed tar made by the system's tar from the files of `arbol`.
  std::string paquete(const std::function<void(const fs::path&)>& arbol) {
    const fs::path fuente = raiz / "fuente";
    // The source folder is emptied first because each case builds its tree in the same place, and
    // leftovers would end up in the next package.
    fs::remove_all(fuente);
    fs::create_directories(fuente);
    arbol(fuente);
    const fs::path salida = raiz / "paquete.tar.gz";
    Vigilancia v;
    v.limite = 30s;
    // With -C and ".", the entries are stored relative to the source folder, and tar gets a
    // 30-second limit. A failing tar is reported through EXPECT, and the output file is still read
    // and returned.
    const Corrida c = plataforma::correr_hijo(
        OrdenProceso{
            "/bin/tar", {"-czf", salida.string(), "-C", fuente.string(), "."}, std::nullopt, {}},
        v);
    EXPECT_EQ(c.codigo, 0) << c.errores;
    return leer_todo(salida);
  }
  static void programa_en(const fs::path& ruta, const std::string& contenido) {
    // The temporary stream is closed at the end of this statement, so the permissions below apply
    // to the finished file. owner_all gives read, write and execute to the owner alone.
    std::ofstream(ruta) << contenido;
    fs::permissions(ruta, fs::perms::owner_all);
  }
  // Serves the archive at the one path Codex is fetched from. With con_huella, the pinned digest
  // becomes the archive's own SHA-256, so a case that wants a mismatch overwrites huella_codex
  // after this call.
  void servir_codex(const std::string& archivo, bool con_huella = true) {
    servir("/openai/codex/releases/download/rust-v9.9.9/codex-x86_64-unknown-linux-musl.tar.gz",
           con(200, archivo));
    if (con_huella) contexto.ia.huella_codex = sha256(archivo);
  }

  // Starts an installation and polls until it ends; the last poll.
  Json instalar(const std::string& programa) {
    // The request only starts the work. The loop then polls zelto_ia_instalacion up to 3000 times
    // with 10 ms pauses, about 30 seconds, and stops at "listo" or "fallo". If neither comes, the
    // last poll is returned and the test's fase check fails.
    const Respuesta r = llamar("zelto_ia_instalar", {{"programa", programa}});
    EXPECT_TRUE(r) << r.error();
    Json ultimo;
    for (int i = 0; i < 3000; ++i) {
      ultimo = *llamar("zelto_ia_instalacion");
      if (ultimo.is_object() && (ultimo["fase"] == "listo" || ultimo["fase"] == "fallo")) break;
      std::this_thread::sleep_for(10ms);
    }
    return ultimo;
  }
  // What is left that could be started: every file with an execute bit under the data
  // folder and the home folder.
  std::vector<std::string> ejecutables() {
    std::vector<std::string> lista;
    // Walks the data folder and the home. symlink_status lists a link itself, whatever it points
    // to, and a regular file counts only with the owner's execute bit. Paths are relative to raiz
    // and sorted, such as "casa/.local/bin/claude".
    for (const fs::path& base : {datos, casa})
      for (const auto& e : fs::recursive_directory_iterator(base))
        if (fs::is_symlink(e.symlink_status()) ||
            (e.is_regular_file() &&
             (fs::status(e.path()).permissions() & fs::perms::owner_exec) != fs::perms::none))
          lista.push_back(fs::relative(e.path(), raiz).string());
    std::sort(lista.begin(), lista.end());
    return lista;
  }

  fs::path casa;
  prueba::VariablesDePrueba variables;
  // Optional so each case of the failure tables can start a fresh server with emplace, which drops
  // the responses the previous case set.
  std::optional<ServidorHttps> servidor;
  // Byte offset into the shared log where this test, or the current case, begins.
  std::uintmax_t bitacora_inicio = 0;
};

TEST_F(Instalar, ClaudeDesdeSuServicioHastaContestar) {
  EXPECT_EQ(*llamar("zelto_ia_instalacion"), nullptr);  // nothing before the first request
  servir_claude(kClaudeBajado, "1.2.3\n");
  const Json fin = instalar("claude");
  // hechos and total both equal the program's size, so the progress counts the downloaded
  // program's bytes and ends full.
  EXPECT_EQ(fin, (Json{{"programa", "claude"},
                       {"fase", "listo"},
                       {"hechos", kClaudeBajado.size()},
                       {"total", kClaudeBajado.size()}}));
  EXPECT_EQ(anotado(), (std::vector<std::string>{"instalar claude: listo"}));
  // Only the claude that the downloaded script wrote is left executable. The downloaded program
  // itself is not kept.
  EXPECT_EQ(ejecutables(), (std::vector<std::string>{"casa/.local/bin/claude"}));
  // Nothing of the work stays in the install folder.
  EXPECT_TRUE(fs::is_empty(datos / "programas"));
  // The program prepared itself in a run folder of its own, which is gone again.
  const fs::path preparado =
      leer_todo(casa / "preparado-en").substr(0, leer_todo(casa / "preparado-en").size() - 1);
  // The substr drops the line feed that pwd wrote. The folder's parent is the TMPDIR set in SetUp,
  // and the folder is gone once the installation ends.
  EXPECT_EQ(preparado.parent_path(), raiz / "tmp");
  EXPECT_FALSE(fs::exists(preparado));
  // The trimmed version named the files and addresses.
  const auto pedidos = servidor->pedidos();
  // The program is fetched under the trimmed version "1.2.3", not under the raw "1.2.3\n" that
  // latest answered.
  EXPECT_NE(std::find(pedidos.begin(), pedidos.end(),
                      "GET /claude-code-releases/1.2.3/linux-x64/claude HTTP/1.1"),
            pedidos.end());
  const Respuesta informe = llamar("zelto_ia_estado", {{"programa", "claude"}});
  ASSERT_TRUE(informe);
  // The status command runs the installed claude, whose script prints "2.0.0 (Claude Code)"
  // whatever it is asked.
  EXPECT_EQ((*informe)["version"], "2.0.0 (Claude Code)");
}

TEST_F(Instalar, CodexDesdeSuVersionFijadaHastaContestar) {
  // An older program in place is replaced.
  fs::create_directories(casa / ".codex/bin");
  // An older codex that exits 1 is in place. The check of the file's content below shows that it
  // was overwritten with kCodex.
  programa_en(casa / ".codex/bin/codex", "#!/bin/sh\nexit 1\n");
  servir_codex(paquete(
      [](const fs::path& f) { programa_en(f / "codex-x86_64-unknown-linux-musl", kCodex); }));
  contexto.ia.huella_codex = [&] {  // given in capitals, compared in lower case
    std::string h = contexto.ia.huella_codex;
    for (char& c : h) c = static_cast<char>(std::toupper(c));
    return h;
  }();
  const Json fin = instalar("codex");
  // If the phase is wrong, the last log line says why.
  EXPECT_EQ(fin["fase"], "listo") << anotado().back();
  EXPECT_EQ(anotado(), (std::vector<std::string>{"instalar codex: listo"}));
  EXPECT_EQ(leer_todo(casa / ".codex/bin/codex"), kCodex);
  EXPECT_EQ(ejecutables(), (std::vector<std::string>{"casa/.codex/bin/codex"}));
  EXPECT_TRUE(fs::is_empty(datos / "programas"));
}

TEST_F(Instalar, UnaInstalacionALaVez) {
  servir_claude(kClaudeBajado);
  // retener(true) holds the server's answers, so the installation stays in "descargando" with 0 of
  // 0 bytes while the other requests are made.
  servidor->retener(true);
  ASSERT_EQ(*llamar("zelto_ia_instalar", {{"programa", "claude"}}), nullptr);
  EXPECT_EQ(*llamar("zelto_ia_instalacion"),
            (Json{{"programa", "claude"}, {"fase", "descargando"}, {"hechos", 0}, {"total", 0}}));
  // The other provider's request is refused in words (its card would otherwise show a
  // download that never moves); the same provider's joins the running one.
  contexto.ia.huella_codex = std::string(64, '0');
  // The Codex digest is set first, so this request is refused because an installation is running,
  // not because the digest is missing; SinHuellaChatGPTNoSeInstala shows that a missing digest is
  // refused too.
  EXPECT_EQ(llamar("zelto_ia_instalar", {{"programa", "codex"}}).error(), kOtraInstalacion);
  // A second Claude request returns null, and the record still names claude. It joins the running
  // installation instead of starting another.
  EXPECT_EQ(*llamar("zelto_ia_instalar", {{"programa", "claude"}}), nullptr);
  EXPECT_EQ((*llamar("zelto_ia_instalacion"))["programa"], "claude");
  servidor->retener(false);
  Json fin;
  // Waits through "descargando" and then "preparando", each for at most 3000 polls of 10 ms, so
  // fin holds the first phase that follows both.
  for (int i = 0; i < 3000 && (fin = *llamar("zelto_ia_instalacion"))["fase"] == "descargando"; ++i)
    std::this_thread::sleep_for(10ms);
  for (int i = 0; i < 3000 && (fin = *llamar("zelto_ia_instalacion"))["fase"] == "preparando"; ++i)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(fin["fase"], "listo");
  // After the end, a request for either provider starts again from nothing.
  contexto.ia.huella_codex = std::string(64, '0');
  // No Codex archive is ever served here, so this installation ends in "fallo". What matters is
  // that it starts over, with codex named, "descargando" and zero counts.
  servidor->retener(true);
  ASSERT_EQ(*llamar("zelto_ia_instalar", {{"programa", "codex"}}), nullptr);
  EXPECT_EQ(*llamar("zelto_ia_instalacion"),
            (Json{{"programa", "codex"}, {"fase", "descargando"}, {"hechos", 0}, {"total", 0}}));
  servidor->retener(false);
  for (int i = 0; i < 3000 && (fin = *llamar("zelto_ia_instalacion"))["fase"] == "descargando"; ++i)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(fin["programa"], "codex");
  EXPECT_EQ(fin["fase"], "fallo");
}

TEST_F(Instalar, LoQueElServicioDeClaudeContestaMal) {
  const std::string h = sha256(kClaudeBajado);
  // Each case prepares the server or the home. It then expects a Claude installation that ends in
  // "fallo", with a single log line that begins with fallo and nothing executable left behind.
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
    std::string fallo;  // the start of the log line's result
  } casos[] = {
      {"latest que no es una versión", [&] { servir_claude(kClaudeBajado, "1.2.x\n"); },
       "el servicio de descargas de Claude no contestó una versión"},
      {"latest que sube de carpeta",
       [&] { servir("/claude-code-releases/latest", con(200, "1.2.3/../../x")); },
       "el servicio de descargas de Claude no contestó una versión"},
      {"latest que no existe", [&] {}, "la descarga falló: curl: (22)"},
      {"latest que no es UTF-8",
       [&] { servir("/claude-code-releases/latest", con(200, "1.2.3\xFF")); },
       "stream did not contain valid UTF-8"},
      {"latest demasiado grande",
       [&] { servir("/claude-code-releases/latest", con(200, std::string(1048577, '1'))); },
       "la descarga falló: curl: (63)"},
      {"latest sin largo que no termina de crecer",
       [&] {
         // Three times the 1048576-byte bound is sent without a length, so the installer's own
         // count of the arriving bytes has to stop it, as the expected message says. The case
         // before declares a length one byte over the bound (1048577) and is refused by curl.
         servir("/claude-code-releases/latest",
                con(200, std::string(3u << 20, '1'), Modo::sin_largo));
       },
       "la descarga falló: la respuesta pasa de 1048576 bytes"},
      {"manifiesto que no es JSON", [&] { servir_claude(kClaudeBajado, "1.2.3", "{no es json"); },
       "el manifiesto no se pudo leer: "},
      {"manifiesto sin esta plataforma",
       [&] {
         // The manifest lists only a win32-x64 entry, so there is no checksum for linux-x64.
         servir_claude(kClaudeBajado, "1.2.3",
                       R"sh({"platforms":{"win32-x64":{"checksum":")sh" + h + R"sh("}}})sh");
       },
       "el manifiesto no trae la huella de esta computadora"},
      {"huella de largo equivocado",
       [&] {
         // h.substr(1) leaves 63 hex characters, and a checksum of the wrong length counts as no
         // checksum at all.
         servir_claude(
             kClaudeBajado, "1.2.3",
             R"sh({"platforms":{"linux-x64":{"checksum":")sh" + h.substr(1) + R"sh("}}})sh");
       },
       "el manifiesto no trae la huella de esta computadora"},
      {"programa cortado",
       [&] {
         servir_claude(kClaudeBajado);
         // A later servir for the same path replaces the earlier response. The manifest stays
         // correct while the program arrives cut short.
         servir("/claude-code-releases/1.2.3/linux-x64/claude",
                con(200, kClaudeBajado, Modo::cortada));
       },
       "la descarga falló: curl: (18)"},
      {"programa redirigido a http",
       [&] {
         servir_claude(kClaudeBajado);
         // The program path answers with a redirect to plain http, and that ends the download
         // instead of being followed.
         servir("/claude-code-releases/1.2.3/linux-x64/claude",
                con(302, "", Modo::completa, "http://127.0.0.1:9/claude"));
       },
       "la descarga falló: curl: (1)"},
      {"un ~/.curlrc que pide no verificar",
       [&] {
         // Were curl to read it, the stand-in's certificate would pass without being
         // trusted; it is never read, so TLS is verified and refused.
         servir_claude(kClaudeBajado);
         std::ofstream(casa / ".curlrc") << "insecure\n";
         contexto.ia.autoridades.reset();
       },
       "la descarga falló: curl: (60)"},
      {"programa con otra huella",
       [&] {
         servir_claude(kClaudeBajado);
         // One extra line changes the bytes, so their SHA-256 no longer matches the manifest's
         // checksum.
         servir("/claude-code-releases/1.2.3/linux-x64/claude",
                con(200, kClaudeBajado + "# cambiado\n"));
       },
       "la descarga de Claude no coincide con la huella publicada"},
      {"preparación que falla",
       [&] { servir_claude("#!/bin/sh\nprintf '%0500d' 0 | tr 0 E >&2\nexit 1\n"); },
       "la preparación de Claude no terminó bien: " + std::string(200, 'E')},
      {"preparación que no deja el programa", [&] { servir_claude("#!/bin/sh\nexit 0\n"); },
       "terminó sin dejar el programa donde la app lo busca"},
  };
  for (const auto& caso : casos) {
    // Every case gets a new server, with the addresses and certificate that go with it. Any
    // .curlrc from the previous case is removed, so no setting carries over.
    servidor.emplace(raiz);
    contexto.ia.descargas_claude = servidor->url("/claude-code-releases");
    contexto.ia.autoridades = servidor->certificado();
    fs::remove(casa / ".curlrc");
    caso.preparar();
    // The mark is taken after preparar and right before the installation, so only that
    // installation's lines are counted.
    bitacora_inicio = fs::exists(bitacora()) ? fs::file_size(bitacora()) : 0;
    const Json fin = instalar("claude");
    EXPECT_EQ(fin["fase"], "fallo") << caso.nombre;
    EXPECT_EQ(fin["programa"], "claude") << caso.nombre;
    const auto lineas = anotado();
    ASSERT_EQ(lineas.size(), 1u) << caso.nombre;
    // rfind with position 0 is a starts-with test, so a message may go on past fallo. The failing
    // preparation, for example, writes 500 E's to its error output, and the line must begin with
    // at least 200 of them.
    EXPECT_EQ(lineas[0].rfind("instalar claude: " + caso.fallo, 0), 0u)
        << caso.nombre << ": " << lineas[0];
    // After every kind of failure, nothing in the data folder or the home may be left that could
    // be run.
    EXPECT_TRUE(ejecutables().empty())
        << caso.nombre << ": " << ::testing::PrintToString(ejecutables());
  }
}

TEST_F(Instalar, LoQueElPaqueteDeCodexTraeMal) {
  // Only forwards to paquete, to give the case lambdas a shorter name.
  auto solo = [&](const std::function<void(const fs::path&)>& arbol) { return paquete(arbol); };
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
    std::string fallo;
  } casos[] = {
      {"huella configurada rota",
       [&] {
         servir_codex(solo([](const fs::path& f) {
           programa_en(f / "codex-x86_64-unknown-linux-musl", kCodex);
         }));
         // Drops the first two characters and adds "zz". The digest is still 64 characters long
         // but no longer all hex, so the configured digest itself is rejected.
         contexto.ia.huella_codex = contexto.ia.huella_codex.substr(2) + "zz";
       },
       "la huella configurada del paquete de ChatGPT no es válida"},
      {"paquete con otra huella",
       [&] {
         servir_codex(solo([](const fs::path& f) {
           programa_en(f / "codex-x86_64-unknown-linux-musl", kCodex);
         }));
         // A well-formed digest that matches no archive gives the same message as an archive that
         // lacks the program.
         contexto.ia.huella_codex = std::string(64, '0');
       },
       "el paquete de ChatGPT no traía el programa esperado"},
      {"paquete sin el programa",
       [&] { servir_codex(solo([](const fs::path& f) { programa_en(f / "otro", kCodex); })); },
       "el paquete de ChatGPT no traía el programa esperado"},
      {"paquete con un enlace en su lugar",
       [&] {
         servir_codex(solo([](const fs::path& f) {
           // A symlink with the program's name, pointing at /bin/sh, is refused like a missing
           // program.
           fs::create_symlink("/bin/sh", f / "codex-x86_64-unknown-linux-musl");
         }));
       },
       "el paquete de ChatGPT no traía el programa esperado"},
      {"paquete con una carpeta en su lugar",
       [&] {
         servir_codex(solo([](const fs::path& f) {
           // A folder with the program's name, holding a file inside, is refused as well.
           fs::create_directories(f / "codex-x86_64-unknown-linux-musl");
           programa_en(f / "codex-x86_64-unknown-linux-musl/codex", kCodex);
         }));
       },
       "el paquete de ChatGPT no traía el programa esperado"},
      {"algo que no es un paquete", [&] { servir_codex("#!/bin/sh\necho no soy un tar\n"); },
       "el paquete de ChatGPT no traía el programa esperado"},
      {"descarga cortada",
       [&] {
         // A valid package is built and pinned first, then its response is replaced by one that is
         // cut short, so only the transfer is at fault.
         const std::string p = solo(
             [](const fs::path& f) { programa_en(f / "codex-x86_64-unknown-linux-musl", kCodex); });
         servir_codex(p);
         servir(
             "/openai/codex/releases/download/rust-v9.9.9/codex-x86_64-unknown-linux-musl.tar.gz",
             con(200, p, Modo::cortada));
       },
       "la descarga falló: curl: (18)"},
      {"programa que no contesta",
       [&] {
         servir_codex(solo([](const fs::path& f) {
           // The program is in place but fails when run, so the check after installing gets no
           // answer from it.
           programa_en(f / "codex-x86_64-unknown-linux-musl", "#!/bin/sh\necho roto >&2\nexit 1\n");
         }));
       },
       "el programa de ChatGPT instalado no contestó"},
  };
  for (const auto& caso : casos) {
    servidor.emplace(raiz);
    contexto.ia.descargas_codex = servidor->url("/openai/codex/releases/download/rust-v9.9.9");
    contexto.ia.autoridades = servidor->certificado();
    caso.preparar();
    bitacora_inicio = fs::exists(bitacora()) ? fs::file_size(bitacora()) : 0;
    const Json fin = instalar("codex");
    EXPECT_EQ(fin["fase"], "fallo") << caso.nombre;
    // The poll tells the reason too, as the log line does.
    EXPECT_EQ(fin.value("motivo", std::string()).rfind(caso.fallo, 0), 0u)
        << caso.nombre << ": " << fin.dump();
    const auto lineas = anotado();
    ASSERT_EQ(lineas.size(), 1u) << caso.nombre;
    EXPECT_EQ(lineas[0].rfind("instalar codex: " + caso.fallo, 0), 0u)
        << caso.nombre << ": " << lineas[0];
    EXPECT_TRUE(ejecutables().empty()) << caso.nombre;
    // At most a partial download stays, for the next download to replace.
    if (fs::exists(datos / "programas")) {
      // Only files ending in .parcial may remain in the install folder. Any other leftover fails
      // the case.
      for (const auto& e : fs::directory_iterator(datos / "programas"))
        EXPECT_EQ(e.path().extension(), ".parcial") << caso.nombre << ": " << e.path();
    }
  }
}

// A build without the pinned digest says so before anything starts: the request is
// refused, no record says an installation began, nothing is asked of the release, and
// the system's reply tells the page not to offer it. The installer itself still
// refuses, should it ever be reached.
TEST_F(Instalar, SinHuellaChatGPTNoSeInstala) {
  servidor.emplace(raiz);
  contexto.ia.descargas_codex = servidor->url("/x");
  // With no pinned digest, the system report offers Codex as false, the request is refused, and no
  // record is made.
  contexto.ia.huella_codex.clear();
  EXPECT_EQ((*llamar("zelto_sistema"))["iaInstala"], (Json{{"claude", true}, {"codex", false}}));
  EXPECT_EQ(llamar("zelto_ia_instalar", {{"programa", "codex"}}).error(), kSinHuellaCodex);
  EXPECT_EQ(*llamar("zelto_ia_instalacion"), nullptr);
  // Calling the installer directly, after a start has been recorded, shows that it refuses as
  // well. The record gets the reason, and the server receives no request.
  ia::empezar_instalacion("codex");
  ia::instalar_agente(contexto.servicios.procesos, contexto.ia, datos / "programas", "codex");
  EXPECT_EQ((*llamar("zelto_ia_instalacion"))["motivo"],
            "esta versión no trae la huella del paquete de ChatGPT");
  EXPECT_TRUE(servidor->pedidos().empty());
  // A digest of 64 hex characters turns the Codex offer on again.
  contexto.ia.huella_codex = std::string(64, 'a');
  EXPECT_EQ((*llamar("zelto_sistema"))["iaInstala"], (Json{{"claude", true}, {"codex", true}}));
}

// A failed installation's record carries its reason, and only a failed one does.
TEST_F(Instalar, ElFalloDiceSuMotivo) {
  // The record starts without a motivo. terminar_instalacion(false, ...) moves it to "fallo" with
  // the reason and leaves the counts at 0.
  ASSERT_EQ(ia::empezar_instalacion("claude"), ia::Inicio::iniciada);
  EXPECT_FALSE((*llamar("zelto_ia_instalacion")).contains("motivo"));
  ia::terminar_instalacion(false, "la descarga falló");
  EXPECT_EQ(*llamar("zelto_ia_instalacion"), (Json{{"programa", "claude"},
                                                   {"fase", "fallo"},
                                                   {"hechos", 0},
                                                   {"total", 0},
                                                   {"motivo", "la descarga falló"}}));
}

TEST_F(Instalar, RechazosDeLaOrdenDeInstalar) {
  // Provider names are matched exactly, so "Codex" is refused and nothing is stored.
  EXPECT_EQ(llamar("zelto_ia_instalar", {{"programa", "Codex"}}).error(),
            "Ese proveedor no está disponible");
  EXPECT_EQ(*llamar("zelto_ia_instalacion"), nullptr);  // nothing stored
  // With the progress lock broken, "codex " with a trailing space is still refused as a provider.
  // A valid "claude" reaches the lock and fails with "candado", and neither request stores a
  // record.
  ia::romper_avance_para_pruebas();
  // The provider is checked before the lock.
  EXPECT_EQ(llamar("zelto_ia_instalar", {{"programa", "codex "}}).error(),
            "Ese proveedor no está disponible");
  EXPECT_EQ(llamar("zelto_ia_instalar", {{"programa", "claude"}}).error(), "candado");
  EXPECT_EQ(*llamar("zelto_ia_instalacion"), nullptr);
}

TEST_F(Instalar, SinCarpetaDeDatosNoSeDescargaNada) {
  // An empty data folder is refused before anything is downloaded or recorded.
  estado.poner_carpeta({});
  EXPECT_EQ(llamar("zelto_ia_instalar", {{"programa", "claude"}}).error(),
            "no se conoce la carpeta de datos");
  EXPECT_EQ(*llamar("zelto_ia_instalacion"), nullptr);
}

}  // namespace
}  // namespace zelto
