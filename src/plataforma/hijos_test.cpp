// The child runner: what a child gets (arguments, environment, folder, input, no stray
// descriptors), how each run ends, what is captured, the whole-tree kill, and children
// that stop reading or leave descendants behind.
#include "src/plataforma/hijos.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "src/comun/procesos_de_prueba.h"

namespace zelto::plataforma {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Reloj = std::chrono::steady_clock;

fs::path yo;  // this test program, which also serves as a helper child

std::string leer(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// A process that is gone, or left only as a zombie nobody has collected yet.
bool vivo(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string todo;
  // A read fails once the process is collected; getline reports it instead of throwing.
  if (!std::getline(f, todo, '\0')) return false;
  const auto cierre = todo.rfind(')');
  return cierre != std::string::npos && cierre + 2 < todo.size() && todo[cierre + 2] != 'Z';
}

class Hijos : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string plantilla = (fs::temp_directory_path() / "zelto-hijos.XXXXXX").string();
    ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
    carpeta = plantilla;
  }
  void TearDown() override {
    // Fakes that a test left running (a descendant that outlived its run) go by the
    // number they wrote down.
    for (const auto& e : fs::directory_iterator(carpeta))
      if (e.path().extension() == ".pid") prueba::matar_registrado(e.path());
    fs::remove_all(carpeta);
  }
  // A POSIX shell script in the test folder.
  fs::path guion(const std::string& nombre, const std::string& cuerpo) {
    const fs::path ruta = carpeta / nombre;
    std::ofstream(ruta) << "#!/bin/sh\n" << cuerpo << "\n";
    fs::permissions(ruta, fs::perms::owner_all);
    return ruta;
  }
  // The number a script wrote with `echo $! > file`: the file exists from the moment
  // the shell opens it, so only its closing newline says the number is all there.
  pid_t pid_de(const std::string& nombre) {
    std::string texto;
    for (int i = 0; i < 500; ++i) {
      texto = leer(carpeta / (nombre + ".pid"));
      if (texto.ends_with('\n')) break;
      std::this_thread::sleep_for(10ms);
    }
    return std::atoi(texto.c_str());
  }
  static Vigilancia limite(std::chrono::milliseconds l) {
    Vigilancia v;
    v.limite = l;
    return v;
  }

  fs::path carpeta;
};

TEST_F(Hijos, ElHijoRecibeExactamenteSusArgumentosEntornoCarpetaYEntrada) {
  const fs::path programa = guion("registra", R"(
for a in "$@"; do printf '[%s]' "$a"; done > "$0.args"
env > "$0.env"
pwd > "$0.cwd"
cat > "$0.entrada"
printf salida; printf errores >&2
exit 7)");
  fs::create_directories(carpeta / "trabajo");
  OrdenProceso orden{programa,
                     {"", "dos palabras", "ñ\"$HOME'", "-"},
                     Entorno{{"A", "1"}, {"B", ""}, {"A", "2"}, {"PATH", "/usr/bin:/bin"}},
                     carpeta / "trabajo"};
  Vigilancia v = limite(10s);
  v.entrada = std::string("pregunta\n\xE9 sin fin");
  const Corrida c = correr_hijo(orden, v);
  ASSERT_EQ(c.codigo, 7) << c.errores;
  EXPECT_EQ(c.salida, "salida");
  EXPECT_EQ(c.errores, "errores");
  EXPECT_EQ(leer(programa.string() + ".args"), "[][dos palabras][ñ\"$HOME'][-]");
  EXPECT_EQ(leer(programa.string() + ".cwd"), (carpeta / "trabajo").string() + "\n");
  EXPECT_EQ(leer(programa.string() + ".entrada"), "pregunta\n\xE9 sin fin");
  // Exactly the list, a later name replacing the earlier value (the shell adds PWD and
  // nothing else of ours gets through).
  std::istringstream env(leer(programa.string() + ".env"));
  std::vector<std::string> lineas;
  for (std::string l; std::getline(env, l);)
    if (!l.starts_with("PWD=") && !l.starts_with("OLDPWD=")) lineas.push_back(l);
  std::sort(lineas.begin(), lineas.end());
  // Besides the list, only the run's own mark, by which its processes are found.
  ASSERT_EQ(lineas.size(), 4u);
  EXPECT_EQ(lineas[0], "A=2");
  EXPECT_EQ(lineas[1], "B=");
  EXPECT_EQ(lineas[2], "PATH=/usr/bin:/bin");
  EXPECT_EQ(lineas[3].rfind("ZELTO_CORRIDA=" + std::to_string(getpid()) + "-", 0), 0u) << lineas[3];
}

TEST_F(Hijos, SinEntradaElHijoLeeElDispositivoNulo) {
  const fs::path programa = guion("nulo", "readlink /proc/$$/fd/0");
  const Corrida c = correr_hijo(OrdenProceso{programa, {}, std::nullopt, {}}, limite(10s));
  ASSERT_EQ(c.codigo, 0);
  EXPECT_EQ(c.salida, "/dev/null\n");

  // Present but empty: a pipe that ends at once.
  const fs::path lector = guion("vacia", "cat; echo fin");
  Vigilancia v = limite(10s);
  v.entrada = std::string();
  const Corrida vacia = correr_hijo(OrdenProceso{lector, {}, std::nullopt, {}}, v);
  EXPECT_EQ(vacia.codigo, 0);
  EXPECT_EQ(vacia.salida, "fin\n");
}

TEST_F(Hijos, LoQueNoArrancaDiceElMotivoDelSistema) {
  const fs::path programa = guion("bien", "exit 0");
  struct Caso {
    const char* nombre;
    OrdenProceso orden;
    std::string error;
  } casos[] = {
      {"programa que no existe",
       {carpeta / "no-existe", {}, std::nullopt, {}},
       "No such file or directory (os error 2)"},
      {"carpeta que no existe",
       {programa, {}, std::nullopt, carpeta / "no-existe"},
       "No such file or directory (os error 2)"},
      {"argumento con NUL",
       {programa, {std::string("a\0b", 3)}, std::nullopt, {}},
       "Invalid argument (os error 22)"},
      {"valor con NUL",
       {programa, {}, Entorno{{"A", std::string("a\0b", 3)}}, {}},
       "Invalid argument (os error 22)"},
      {"nombre con =", {programa, {}, Entorno{{"A=B", "c"}}, {}}, "Invalid argument (os error 22)"},
      {"archivo que no es programa",
       {carpeta, {}, std::nullopt, {}},
       "Permission denied (os error 13)"},
  };
  for (const auto& caso : casos) {
    const Corrida c = correr_hijo(caso.orden, limite(10s));
    EXPECT_EQ(c.error_proceso, caso.error) << caso.nombre;
    EXPECT_FALSE(c.codigo) << caso.nombre;
    EXPECT_TRUE(c.salida.empty() && c.errores.empty()) << caso.nombre;
  }
}

// A child a signal ended reports 128 plus the signal, as a shell does; the package
// check tells a child killed from outside from one that failed by that code.
TEST_F(Hijos, UnHijoQueMuerePorUnaSenalDa128MasLaSenal) {
  struct Caso {
    const char* cuerpo;
    int codigo;
  } casos[] = {
      {"kill -TERM $$; sleep 5", 128 + SIGTERM},  // 143
      {"kill -KILL $$; sleep 5", 128 + SIGKILL},
      {"kill -INT $$; sleep 5", 128 + SIGINT},
      {"exit 143", 143},  // the same number as an exit code stays itself
      {"exit 0", 0},
  };
  ProcesosLinux procesos;
  for (const auto& caso : casos) {
    const fs::path programa = guion("senal", caso.cuerpo);
    const Corrida c = correr_hijo(OrdenProceso{programa, {}, std::nullopt, {}}, limite(10s));
    EXPECT_EQ(c.codigo, caso.codigo) << caso.cuerpo << ": " << c.error_proceso.value_or("");
    auto suelto = procesos.lanzar(OrdenProceso{programa, {}, std::nullopt, {}}, false);
    ASSERT_TRUE(suelto) << suelto.error();
    Hijo::Consulta q;
    for (int i = 0; i < 500 && (q = (*suelto)->consultar()).estado == Hijo::Estado::corriendo; ++i)
      std::this_thread::sleep_for(10ms);
    EXPECT_EQ(q.estado, Hijo::Estado::terminado) << caso.cuerpo;
    EXPECT_EQ(q.codigo, caso.codigo) << caso.cuerpo;
  }
}

TEST_F(Hijos, ElLimiteTerminaElArbolEnteroTambienLoQueSeEscapoDelGrupo) {
  const fs::path programa = guion("cuelga", R"(
sleep 300 & echo $! > "$0.nieto.pid"
setsid sleep 300 & echo $! > "$0.escapado.pid"
echo listo
sleep 300)");
  const auto antes = Reloj::now();
  const Corrida c = correr_hijo(OrdenProceso{programa, {}, std::nullopt, {}}, limite(1500ms));
  EXPECT_TRUE(c.agotado);
  EXPECT_FALSE(c.codigo);
  EXPECT_EQ(c.salida, "listo\n");  // what came before the end is kept
  EXPECT_LT(Reloj::now() - antes, 6s);
  for (const char* quien : {"cuelga.nieto", "cuelga.escapado"}) {
    const pid_t pid = pid_de(quien);
    ASSERT_GT(pid, 1) << quien;
    for (int i = 0; i < 100 && vivo(pid); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(vivo(pid)) << quien;
  }
}

TEST_F(Hijos, LaCancelacionTerminaElArbolAlPasoSiguiente) {
  const fs::path programa = guion("espera", "sleep 300 & echo $! > \"$0.nieto.pid\"\nsleep 300");
  auto bandera = std::make_shared<std::atomic<bool>>(false);
  Vigilancia v = limite(60s);
  v.cancelar = bandera;
  std::thread cancelador([&] {
    pid_de("espera.nieto");
    bandera->store(true);
  });
  const auto antes = Reloj::now();
  const Corrida c = correr_hijo(OrdenProceso{programa, {}, std::nullopt, {}}, v);
  cancelador.join();
  EXPECT_TRUE(c.cancelado);
  EXPECT_FALSE(c.agotado || c.codigo || c.error_proceso);
  EXPECT_LT(Reloj::now() - antes, 6s);
  const pid_t nieto = pid_de("espera.nieto");
  for (int i = 0; i < 100 && vivo(nieto); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(vivo(nieto));
}

TEST_F(Hijos, UnaBanderaYaAlzadaGanaAlLimiteVencido) {
  // Both hold at the first pass; the flag is tested first. (A child that has already
  // ended by then is reported by its exit, which is tested before both.)
  auto bandera = std::make_shared<std::atomic<bool>>(true);
  const fs::path programa = guion("dormido", "sleep 300");
  for (int i = 0; i < 10; ++i) {
    Vigilancia v = limite(0ms);
    v.cancelar = bandera;
    const Corrida c = correr_hijo(OrdenProceso{programa, {}, std::nullopt, {}}, v);
    EXPECT_TRUE(c.cancelado);
    EXPECT_FALSE(c.agotado);
  }
  const Corrida sin_bandera =
      correr_hijo(OrdenProceso{programa, {}, std::nullopt, {}}, limite(0ms));
  EXPECT_TRUE(sin_bandera.agotado);
}

TEST_F(Hijos, LaCapturaSeQuedaConLosTrozosHastaCuatroMegas) {
  // 5 MiB of a known pattern on standard output, then a clean exit.
  const fs::path programa =
      guion("mucho", "head -c 5242880 /dev/zero | tr '\\0' 'x'; echo fin >&2");
  const Corrida c = correr_hijo(OrdenProceso{programa, {}, std::nullopt, {}}, limite(30s));
  ASSERT_EQ(c.codigo, 0);
  EXPECT_GE(c.salida.size(), std::size_t{4194304});
  EXPECT_LT(c.salida.size(), std::size_t{4194304 + 8192});
  EXPECT_EQ(c.salida.find_first_not_of('x'), std::string::npos);
  EXPECT_EQ(c.errores, "fin\n");
}

TEST_F(Hijos, UnHijoQueNoLeeSuEntradaNoTumbaAlPrograma) {
  const fs::path programa = guion("sordo", "exit 3");
  Vigilancia v = limite(30s);
  v.entrada = std::string(8u << 20, 'p');  // far more than a pipe holds
  const Corrida c = correr_hijo(OrdenProceso{programa, {}, std::nullopt, {}}, v);
  EXPECT_EQ(c.codigo, 3);
}

TEST_F(Hijos, UnDescendienteQueGuardaLosTubosNoRetieneLaCorrida) {
  const fs::path programa =
      guion("deja", "sleep 300 & echo $! > \"$0.nieto.pid\"\necho adios\nexit 0");
  const auto antes = Reloj::now();
  const Corrida c = correr_hijo(OrdenProceso{programa, {}, std::nullopt, {}}, limite(60s));
  EXPECT_EQ(c.codigo, 0);
  EXPECT_EQ(c.salida, "adios\n");
  EXPECT_LT(Reloj::now() - antes, 8s);
}

// However a run ends, nothing it started outlives it: children left running, a child
// that left the group and the session through a double fork, and one that was running
// on when the run was cancelled or timed out.
TEST_F(Hijos, NingunProcesoDeLaCorridaLaSobrevive) {
  const std::string deja = R"(
for i in $(seq 50); do sleep 300 & echo $! >> "$0.hijos"; done
(setsid sh -c 'sleep 300 & echo $! > "$1.doble.t"; mv "$1.doble.t" "$1.doble.pid"' x "$0" &)
while [ ! -e "$0.doble.pid" ]; do sleep 0.01; done
echo listo
)";
  struct Caso {
    const char* nombre;
    std::string final_del_guion;
    std::chrono::milliseconds limite;
    bool cancelar;
  } casos[] = {
      {"sale", "exit 0", 60s, false},
      {"falla", "exit 3", 60s, false},
      {"agota", "sleep 300", 1500ms, false},
      {"cancela", "touch \"$0.listo\"; sleep 300", 60s, true},
  };
  for (const auto& caso : casos) {
    const fs::path programa = guion(caso.nombre, deja + caso.final_del_guion);
    Vigilancia v = limite(caso.limite);
    auto bandera = std::make_shared<std::atomic<bool>>(false);
    v.cancelar = bandera;
    std::thread cancelador([&] {
      if (!caso.cancelar) return;
      for (int i = 0; i < 1000 && !fs::exists(programa.string() + ".listo"); ++i)
        std::this_thread::sleep_for(10ms);
      bandera->store(true);
    });
    const auto antes = Reloj::now();
    const Corrida c = correr_hijo(OrdenProceso{programa, {}, std::nullopt, {}}, v);
    cancelador.join();
    EXPECT_EQ(c.salida, "listo\n") << caso.nombre;
    EXPECT_LT(Reloj::now() - antes, 10s) << caso.nombre;
    std::vector<pid_t> suyos;
    std::istringstream hijos(leer(programa.string() + ".hijos"));
    for (pid_t p; hijos >> p;) suyos.push_back(p);
    EXPECT_EQ(suyos.size(), 50u) << caso.nombre;
    suyos.push_back(pid_de(std::string(caso.nombre) + ".doble"));
    // Gone at once: the run ended them before it returned.
    for (pid_t p : suyos) EXPECT_FALSE(vivo(p)) << caso.nombre << " " << p;
    for (pid_t p : suyos) kill(p, SIGKILL);
  }
}

// A process of this user that is not of the run, started the way the link opener starts
// a browser, is left alone by the end of a run going on at the same time.
TEST_F(Hijos, LoQueNoEsDeLaCorridaSigueVivo) {
  const fs::path navegador = guion("navegador", "sleep 300 & echo $! > \"$0.pid\"");
  const fs::path programa = guion("corre", R"(
while [ ! -e "$0.suelta" ]; do sleep 0.01; done
exit 0)");
  std::thread suelta([&] {
    const pid_t otro = fork();
    if (otro == 0) {
      execl(navegador.c_str(), navegador.c_str(), nullptr);
      _exit(127);
    }
    waitpid(otro, nullptr, 0);
    std::ofstream(programa.string() + ".suelta");
  });
  const Corrida c = correr_hijo(OrdenProceso{programa, {}, std::nullopt, {}}, limite(30s));
  suelta.join();
  EXPECT_EQ(c.codigo, 0);
  const pid_t ajeno = pid_de("navegador");
  ASSERT_GT(ajeno, 1);
  EXPECT_TRUE(vivo(ajeno));
}

// The child goes with the thread that started it, as it goes when the program is
// killed: nobody is left to watch or end it otherwise.
TEST_F(Hijos, ElHijoMuereConQuienLoInicio) {
  const fs::path programa =
      guion("huerfano", "echo $$ > \"$0.t\"; mv \"$0.t\" \"$0.pid\"; exec sleep 300");
  std::unique_ptr<Hijo> suelto;
  std::thread([&] {
    auto hijo = procesos_del_sistema().lanzar(OrdenProceso{programa, {}, std::nullopt, {}}, false);
    ASSERT_TRUE(hijo) << hijo.error();
    suelto = std::move(*hijo);
    pid_de("huerfano");
  }).join();
  const pid_t pid = pid_de("huerfano");
  ASSERT_GT(pid, 1);
  for (int i = 0; i < 300 && vivo(pid); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(vivo(pid));
}

TEST_F(Hijos, NingunDescriptorDelProgramaLlegaAlHijo) {
  // Descriptors this program holds without close-on-exec, as a library might leave
  // them, must not reach the child either.
  const int suelto = ::open("/dev/null", O_RDONLY);
  int tubo[2];
  ASSERT_EQ(::pipe(tubo), 0);
  const Corrida c =
      correr_hijo(OrdenProceso{yo, {"--ayudante-descriptores"}, std::nullopt, {}}, limite(10s));
  ::close(suelto);
  ::close(tubo[0]);
  ::close(tubo[1]);
  ASSERT_EQ(c.codigo, 0) << c.errores;
  EXPECT_EQ(c.salida, "0 1 2 ");
}

TEST_F(Hijos, LaSalidaAUnArchivoSeDetieneEnSuTope) {
  const fs::path programa = guion("cuerpo", "head -c 5000 /dev/zero | tr '\\0' 'b'");
  Vigilancia v = limite(10s);
  v.salida_a = carpeta / "cuerpo.bin";
  v.tope_archivo = 5000;
  const Corrida entera = correr_hijo(OrdenProceso{programa, {}, std::nullopt, {}}, v);
  EXPECT_EQ(entera.codigo, 0);
  EXPECT_EQ(leer(carpeta / "cuerpo.bin"), std::string(5000, 'b'));

  v.tope_archivo = 4999;
  const Corrida pasada = correr_hijo(OrdenProceso{programa, {}, std::nullopt, {}}, v);
  EXPECT_TRUE(pasada.excedido);
  EXPECT_FALSE(pasada.codigo);
  EXPECT_LE(fs::file_size(carpeta / "cuerpo.bin"), 4999u);

  v.salida_a = carpeta / "no-existe" / "cuerpo.bin";
  const Corrida sin_archivo = correr_hijo(OrdenProceso{programa, {}, std::nullopt, {}}, v);
  EXPECT_EQ(sin_archivo.error_archivo, "No such file or directory (os error 2)");
  EXPECT_FALSE(sin_archivo.codigo || sin_archivo.error_proceso);
}

TEST_F(Hijos, UnHijoSueltoConversaTerminaYSeLeSigue) {
  ProcesosLinux procesos;
  const fs::path programa = guion(
      "eco", "read linea; echo \"dijo $linea\"; sleep 300 & echo $! > \"$0.nieto.pid\"; exit 4");
  auto hijo = procesos.lanzar(OrdenProceso{programa, {}, std::nullopt, {}}, true);
  ASSERT_TRUE(hijo) << hijo.error();
  EXPECT_EQ((*hijo)->consultar().estado, Hijo::Estado::corriendo);
  ASSERT_TRUE((*hijo)->escribir("hola\n"));
  auto salida = (*hijo)->tomar_salida();
  ASSERT_TRUE(salida);
  EXPECT_FALSE((*hijo)->tomar_salida());  // only once
  char espacio[64];
  const auto n = salida->leer(espacio, sizeof espacio);
  EXPECT_EQ(std::string(espacio, static_cast<std::size_t>(std::max<std::ptrdiff_t>(n, 0))),
            "dijo hola\n");
  Hijo::Consulta c;
  for (int i = 0; i < 500 && (c = (*hijo)->consultar()).estado == Hijo::Estado::corriendo; ++i)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(c.estado, Hijo::Estado::terminado);
  EXPECT_EQ(c.codigo, 4);
  EXPECT_EQ((*hijo)->consultar().codigo, 4);  // the same end, asked again
  // Its input now leads nowhere: an ordinary error, not the end of this program.
  EXPECT_FALSE((*hijo)->escribir(std::string(1u << 20, 'x')));
}

TEST_F(Hijos, MatarUnHijoSueltoSeLlevaASusDescendientes) {
  ProcesosLinux procesos;
  // A grandchild, and an orphan whose parent has already ended (it hangs from init
  // now, but stays in the group).
  const fs::path programa = guion("sesion", R"(sleep 300 & echo $! > "$0.nieto.pid"
(sleep 300 & echo $! > "$0.huerfano.pid")
sleep 300)");
  auto hijo = procesos.lanzar(OrdenProceso{programa, {}, std::nullopt, {}}, false);
  ASSERT_TRUE(hijo) << hijo.error();
  EXPECT_FALSE((*hijo)->tiene_entrada());
  const pid_t nieto = pid_de("sesion.nieto"), huerfano = pid_de("sesion.huerfano");
  ASSERT_TRUE(vivo(nieto) && vivo(huerfano));
  (*hijo)->matar_arbol();
  EXPECT_EQ((*hijo)->consultar().estado, Hijo::Estado::terminado);
  // Gone by the time it returns: what they held (a listening port) is free again.
  EXPECT_FALSE(vivo(nieto));
  EXPECT_FALSE(vivo(huerfano));
  (*hijo)->matar_arbol();  // a second time changes nothing
}

TEST_F(Hijos, LaFichaDeUnProcesoRecogidoTrasAbrirlaNoSeLee) {
  const pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    pause();
    _exit(0);
  }
  std::ifstream viva("/proc/" + std::to_string(hijo) + "/stat");
  const auto datos = leer_datos_proceso(viva);
  ASSERT_TRUE(datos);
  EXPECT_EQ(datos->padre, getpid());
  EXPECT_EQ(datos->grupo, getpgrp());
  EXPECT_NE(datos->estado, 'Z');
  // Found, then ended and collected before its file is read: what a scan of /proc
  // meets whenever some process on the machine ends meanwhile.
  std::ifstream recogida("/proc/" + std::to_string(hijo) + "/stat");
  ASSERT_TRUE(recogida);
  kill(hijo, SIGKILL);
  ASSERT_EQ(waitpid(hijo, nullptr, 0), hijo);
  EXPECT_FALSE(leer_datos_proceso(recogida).has_value());
}

}  // namespace
}  // namespace zelto::plataforma

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--ayudante-descriptores") {
    // The descriptors this process was born with; the listing's own is closed again
    // by the time they are checked.
    std::vector<int> fds;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
      fds.push_back(std::stoi(e.path().filename()));
    std::sort(fds.begin(), fds.end());
    std::string lista;
    for (int fd : fds)
      if (fcntl(fd, F_GETFD) != -1) lista += std::to_string(fd) + " ";
    std::fputs(lista.c_str(), stdout);
    return 0;
  }
  zelto::plataforma::yo = std::filesystem::read_symlink("/proc/self/exe");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
