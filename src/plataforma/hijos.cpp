// Children started by path (never through a shell or a PATH search), in a session of
// their own, bound to the life of the thread that started them, with close-on-exec
// pipes and every other descriptor closed in the child; one loop watches a run, and a
// run's processes are ended from snapshots of /proc.
#include "src/plataforma/hijos.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "src/comun/texto.h"

extern char** environ;

namespace zelto::plataforma {

namespace {

using Reloj = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::size_t kBloque = 8192;
constexpr milliseconds kPaso{30};
// Once the child has ended, the rest of its output gets this long to arrive: a
// descendant that keeps a pipe open must not hold the run (or the question) forever.
constexpr milliseconds kDrenaje{1500};
// A killed child that still has not gone after this long (stuck in the kernel) is
// collected by a thread of its own instead.
constexpr milliseconds kCosecha{5000};

// An owned descriptor.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { cerrar(); }
  Fd(Fd&& otro) noexcept : fd_(otro.fd_) { otro.fd_ = -1; }
  Fd& operator=(Fd&& otro) noexcept {
    if (this != &otro) {
      cerrar();
      fd_ = otro.fd_;
      otro.fd_ = -1;
    }
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int fd() const { return fd_; }
  bool abierto() const { return fd_ >= 0; }
  void cerrar() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

void sin_bloqueo(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

struct Iniciado {
  pid_t pid = -1;
  Fd entrada;  // write end of the child's input, when piped
  Fd salida;   // read ends of its output streams
  Fd errores;
};

bool con_nul(std::string_view texto) { return texto.find('\0') != std::string_view::npos; }

// "name=value" texts in list order, a later name replacing the earlier value.
Resultado<std::vector<std::string>> textos_de_entorno(const Entorno& entorno) {
  std::vector<std::string> textos;
  std::unordered_map<std::string, std::size_t> posicion;
  for (const auto& [nombre, valor] : entorno) {
    if (nombre.empty() || nombre.find('=') != std::string::npos || con_nul(nombre) ||
        con_nul(valor))
      return fallo(texto_error_sistema(EINVAL));
    std::string texto = nombre + "=" + valor;
    if (auto it = posicion.find(nombre); it != posicion.end()) {
      textos[it->second] = std::move(texto);
    } else {
      posicion.emplace(nombre, textos.size());
      textos.push_back(std::move(texto));
    }
  }
  return textos;
}

// A descriptor moved above the three standard ones, so that placing the child's
// streams never overwrites another of them.
void sobre_estandar(int& fd) {
  if (fd < 0 || fd > STDERR_FILENO) return;
  const int alto = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  ::close(fd);
  fd = alto;
}

// In the child, between fork and exec: only calls that are safe there. A failure goes
// back to the parent as its error number, through a pipe that closes at the exec.
[[noreturn]] void preparar_y_ejecutar(pid_t padre, int aviso, int entrada, int salida, int errores,
                                      const char* carpeta, const char* programa, char** argv,
                                      char** envp, int tope_fds) {
  auto fallar = [aviso](int e) {
    while (::write(aviso, &e, sizeof e) < 0 && errno == EINTR) {
    }
    _exit(127);
  };
  // A session of its own: no terminal, and a process group that can be ended whole.
  if (setsid() < 0) fallar(errno);
  // Killed with the thread that started it, so a program that is killed takes its
  // agent with it; one whose parent was gone before this line ends at once.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) fallar(errno);
  if (getppid() != padre) _exit(127);
  // Signals this program ignores (SIGPIPE) or blocks are the child's own again.
  struct sigaction por_omision {};
  por_omision.sa_handler = SIG_DFL;
  sigemptyset(&por_omision.sa_mask);
  for (int s = 1; s < NSIG; ++s)
    if (s != SIGKILL && s != SIGSTOP) sigaction(s, &por_omision, nullptr);
  if (entrada >= 0) {
    if (dup2(entrada, STDIN_FILENO) < 0) fallar(errno);
  } else {
    const int nulo = ::open("/dev/null", O_RDONLY);
    if (nulo < 0) fallar(errno);
    if (nulo != STDIN_FILENO && dup2(nulo, STDIN_FILENO) < 0) fallar(errno);
  }
  if (dup2(salida, STDOUT_FILENO) < 0 || dup2(errores, STDERR_FILENO) < 0) fallar(errno);
  if (carpeta && chdir(carpeta) != 0) fallar(errno);
  // The program's other descriptors (the books, the window's sockets, another child's
  // pipes) are none of the child's business: all of them close at the exec.
  if (syscall(SYS_close_range, STDERR_FILENO + 1, ~0U, 4 /* CLOSE_RANGE_CLOEXEC */) != 0)
    for (int fd = STDERR_FILENO + 1; fd < tope_fds; ++fd)
      if (fd != aviso) fcntl(fd, F_SETFD, FD_CLOEXEC);
  sigset_t vacia;
  sigemptyset(&vacia);
  pthread_sigmask(SIG_SETMASK, &vacia, nullptr);
  execve(programa, argv, envp);
  fallar(errno);
  _exit(127);
}

// Starts the child with fork and exec (posix_spawn cannot set the parent-death
// signal). With `ficha`, that "name=value" is put into its environment in place of any
// of the same name, so every process of the run can be found by it later.
Resultado<Iniciado> iniciar(const OrdenProceso& orden, bool entrada_tubo, int entrada_fd,
                            const std::string* ficha = nullptr) {
  // A NUL byte would silently cut the text the child sees: refused before anything
  // starts, with the text the system gives for such an argument.
  if (con_nul(orden.programa.native()) || con_nul(orden.carpeta.native()))
    return fallo(texto_error_sistema(EINVAL));
  for (const auto& a : orden.argumentos)
    if (con_nul(a)) return fallo(texto_error_sistema(EINVAL));
  std::vector<std::string> entorno;
  if (orden.entorno) {
    ZELTO_TOMAR(textos, textos_de_entorno(*orden.entorno));
    entorno = std::move(textos);
  } else {
    for (char** e = environ; e && *e; ++e) entorno.emplace_back(*e);
  }
  if (ficha) {
    const std::string prefijo = ficha->substr(0, ficha->find('=') + 1);
    std::erase_if(entorno, [&](const std::string& e) { return e.starts_with(prefijo); });
    entorno.push_back(*ficha);
  }

  std::vector<std::string> argv_textos{orden.programa.native()};
  argv_textos.insert(argv_textos.end(), orden.argumentos.begin(), orden.argumentos.end());
  std::vector<char*> argv;
  for (auto& a : argv_textos) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : entorno) envp.push_back(e.data());
  envp.push_back(nullptr);

  // Close-on-exec from birth, so a child started at the same moment on another thread
  // never inherits these ends.
  int entrada[2] = {-1, -1}, salida[2] = {-1, -1}, errores[2] = {-1, -1}, aviso[2] = {-1, -1};
  int entrada_propia = -1;
  auto cerrar_todo = [&] {
    for (int* par : {entrada, salida, errores, aviso})
      for (int i = 0; i < 2; ++i)
        if (par[i] >= 0) ::close(par[i]);
    if (entrada_propia >= 0) ::close(entrada_propia);
  };
  if ((entrada_tubo && pipe2(entrada, O_CLOEXEC) != 0) || pipe2(salida, O_CLOEXEC) != 0 ||
      pipe2(errores, O_CLOEXEC) != 0 || pipe2(aviso, O_CLOEXEC) != 0) {
    const int e = errno;
    cerrar_todo();
    return fallo(texto_error_sistema(e));
  }
  if (!entrada_tubo && entrada_fd >= 0) {
    entrada_propia = fcntl(entrada_fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (entrada_propia < 0) {
      const int e = errno;
      cerrar_todo();
      return fallo(texto_error_sistema(e));
    }
  }
  for (int* fd : {&entrada[0], &entrada[1], &salida[0], &salida[1], &errores[0], &errores[1],
                  &aviso[0], &aviso[1]})
    sobre_estandar(*fd);
  rlimit limite{};
  const int tope_fds = getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY
                           ? static_cast<int>(std::min<rlim_t>(limite.rlim_cur, 1 << 20))
                           : 1 << 16;

  // Every signal held back until the child has put its own handling in place, so none
  // of this program's handlers ever runs in it.
  sigset_t todas, antes;
  sigfillset(&todas);
  pthread_sigmask(SIG_SETMASK, &todas, &antes);
  const pid_t padre = ::getpid();
  const pid_t pid = fork();
  if (pid == 0)
    preparar_y_ejecutar(padre, aviso[1], entrada_tubo ? entrada[0] : entrada_propia, salida[1],
                        errores[1], orden.carpeta.empty() ? nullptr : orden.carpeta.c_str(),
                        orden.programa.c_str(), argv.data(), envp.data(), tope_fds);
  const int error_fork = errno;
  pthread_sigmask(SIG_SETMASK, &antes, nullptr);
  for (int* lado : {&entrada[0], &salida[1], &errores[1], &aviso[1], &entrada_propia}) {
    if (*lado >= 0) ::close(*lado);
    *lado = -1;
  }
  if (pid < 0) {
    cerrar_todo();
    return fallo(texto_error_sistema(error_fork));
  }
  // The exec closes the pipe: nothing read means the program is running.
  int error = 0;
  ssize_t n;
  while ((n = ::read(aviso[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  if (n == static_cast<ssize_t>(sizeof error)) {
    int estado = 0;
    while (waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
    }
    cerrar_todo();
    return fallo(texto_error_sistema(error));
  }
  ::close(aviso[0]);
  aviso[0] = -1;
  Iniciado hijo;
  hijo.pid = pid;
  hijo.entrada = Fd(entrada[1]);
  hijo.salida = Fd(salida[0]);
  hijo.errores = Fd(errores[0]);
  return hijo;
}

// The end as a status: the exit code, or 128 plus the signal, as shells report it.
int codigo_de(const siginfo_t& info) {
  if (info.si_code == CLD_EXITED) return info.si_status;
  return 128 + info.si_status;
}

// Collects the exit of a child that has ended or is about to; one stuck in the kernel
// is left to a thread of its own rather than holding the caller.
void cosechar(pid_t pid) {
  const auto fin = Reloj::now() + kCosecha;
  for (;;) {
    int estado = 0;
    const pid_t r = waitpid(pid, &estado, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) return;
    if (Reloj::now() >= fin) break;
    std::this_thread::sleep_for(milliseconds(5));
  }
  std::thread([pid] {
    int estado = 0;
    while (waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

std::optional<DatosProceso> leer_stat(pid_t pid) {
  std::ifstream archivo("/proc/" + std::to_string(pid) + "/stat");
  if (!archivo) return std::nullopt;
  return leer_datos_proceso(archivo);
}

struct Identidad {
  pid_t pid;
  unsigned long long inicio;
};

// The processes descending from `raiz` and, with `con_grupo`, also those in its process
// group (a descendant whose parent has ended hangs from init, but stays in the group).
std::vector<Identidad> arbol_de(pid_t raiz, bool con_grupo = false) {
  std::multimap<pid_t, Identidad> hijos;
  std::vector<Identidad> arbol;
  std::vector<pid_t> pendientes{raiz};
  if (DIR* proc = opendir("/proc")) {
    while (dirent* e = readdir(proc)) {
      char* fin = nullptr;
      const long pid = std::strtol(e->d_name, &fin, 10);
      if (pid <= 0 || *fin != '\0') continue;
      auto d = leer_stat(static_cast<pid_t>(pid));
      if (!d) continue;
      const Identidad quien{static_cast<pid_t>(pid), d->inicio};
      hijos.emplace(d->padre, quien);
      if (con_grupo && d->grupo == raiz && quien.pid != raiz) {
        arbol.push_back(quien);
        pendientes.push_back(quien.pid);
      }
    }
    closedir(proc);
  }
  while (!pendientes.empty()) {
    const pid_t padre = pendientes.back();
    pendientes.pop_back();
    auto [desde, hasta] = hijos.equal_range(padre);
    for (auto it = desde; it != hasta; ++it) {
      arbol.push_back(it->second);
      pendientes.push_back(it->second.pid);
    }
  }
  return arbol;
}

// Signals the process only while it is still the one the snapshot saw: through a
// pidfd, a process that died and whose number went to someone else is never hit.
void senalar(const Identidad& quien, int senal) {
#ifdef SYS_pidfd_open
  const int pfd = static_cast<int>(syscall(SYS_pidfd_open, quien.pid, 0));
  if (pfd >= 0) {
    auto d = leer_stat(quien.pid);
    if (d && d->inicio == quien.inicio) syscall(SYS_pidfd_send_signal, pfd, senal, nullptr, 0);
    ::close(pfd);
    return;
  }
  if (errno != ENOSYS) return;
#endif
  auto d = leer_stat(quien.pid);
  if (d && d->inicio == quien.inicio) kill(quien.pid, senal);
}

}  // namespace

std::optional<DatosProceso> leer_datos_proceso(std::istream& stat) {
  // A process found in /proc may end and be collected before its file is read; the read
  // then fails (ESRCH), which an istream operation turns into a failed state where the
  // raw buffer would throw. No field holds a NUL, so this reads the whole file.
  std::string texto;
  if (!std::getline(stat, texto, '\0')) return std::nullopt;
  // The command name sits in parentheses and may hold anything, parentheses included.
  const std::size_t cierre = texto.rfind(')');
  if (cierre == std::string::npos) return std::nullopt;
  std::istringstream campos(texto.substr(cierre + 1));
  std::vector<std::string> valores{std::istream_iterator<std::string>(campos),
                                   std::istream_iterator<std::string>()};
  // After the name: state (field 3), parent (4), ..., start time (22).
  if (valores.size() < 20) return std::nullopt;
  try {
    return DatosProceso{static_cast<pid_t>(std::stol(valores[1])), std::stoull(valores[19]),
                        valores[0].empty() ? '?' : valores[0][0],
                        static_cast<pid_t>(std::stol(valores[2]))};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void ignorar_sigpipe() {
  static std::once_flag una_vez;
  std::call_once(una_vez, [] { signal(SIGPIPE, SIG_IGN); });
}

std::vector<pid_t> descendientes(pid_t raiz) {
  std::vector<pid_t> pids;
  for (const auto& d : arbol_de(raiz)) pids.push_back(d.pid);
  return pids;
}

namespace {
void terminar_corrida(pid_t lider, std::string_view ficha);
}  // namespace

void matar_arbol(pid_t lider) {
  terminar_corrida(lider, {});
  cosechar(lider);
}

namespace {

// The variable by which a run marks its processes: every descendant inherits it, also
// one that left the group and the session and was taken in by init, and nothing
// outside the run has it (the link opener starts its programs with this program's own
// environment, which never carries a run's mark).
constexpr char kNombreFicha[] = "ZELTO_CORRIDA";

std::atomic<std::uint64_t> contador_fichas{0};

// "ZELTO_CORRIDA=<pid>-<n>-<random>": unique to this run of this process.
std::string nueva_ficha() {
  std::uint64_t azar = 0;
  if (getrandom(&azar, sizeof azar, 0) != static_cast<ssize_t>(sizeof azar))
    azar = static_cast<std::uint64_t>(Reloj::now().time_since_epoch().count());
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(azar));
  return std::string(kNombreFicha) + "=" + std::to_string(::getpid()) + "-" +
         std::to_string(contador_fichas.fetch_add(1)) + "-" + hex;
}

// Whether the process's environment holds exactly `ficha` as one of its entries. Only
// processes of this user are looked at; one whose environment cannot be read (it
// belongs to someone else, or has just ended) is not of the run.
bool lleva_ficha(pid_t pid, std::string_view ficha) {
  const std::string base = "/proc/" + std::to_string(pid);
  struct stat datos {};
  if (::stat(base.c_str(), &datos) != 0 || datos.st_uid != ::geteuid()) return false;
  std::ifstream archivo(base + "/environ", std::ios::binary);
  if (!archivo) return false;
  std::string entrada;
  while (std::getline(archivo, entrada, '\0'))
    if (entrada == ficha) return true;
  return false;
}

std::vector<Identidad> con_ficha(std::string_view ficha) {
  std::vector<Identidad> marcados;
  const pid_t yo = ::getpid();
  if (DIR* proc = opendir("/proc")) {
    while (dirent* e = readdir(proc)) {
      char* fin = nullptr;
      const long pid = std::strtol(e->d_name, &fin, 10);
      if (pid <= 1 || *fin != '\0' || pid == yo) continue;
      if (!lleva_ficha(static_cast<pid_t>(pid), ficha)) continue;
      if (auto d = leer_stat(static_cast<pid_t>(pid)); d && d->estado != 'Z')
        marcados.push_back({static_cast<pid_t>(pid), d->inicio});
    }
    closedir(proc);
  }
  return marcados;
}

// Ends every process of a run: the leader's group and tree (descendants that left the
// group are found by parentage), then, with a mark, every process that carries it. Each
// is frozen as it is found, so none can start another or slip away between the
// snapshots and the kill. The leader (ended or not) is not collected here, so neither
// its number nor its group's can be reused meanwhile.
void terminar_corrida(pid_t lider, std::string_view ficha) {
  kill(-lider, SIGSTOP);
  std::map<pid_t, Identidad> vistos;
  for (int vuelta = 0; vuelta < 32; ++vuelta) {
    bool nuevos = false;
    std::vector<Identidad> hallados = arbol_de(lider, /*con_grupo=*/true);
    if (!ficha.empty())
      for (const auto& d : con_ficha(ficha)) hallados.push_back(d);
    for (const auto& d : hallados) {
      auto [it, nuevo] = vistos.emplace(d.pid, d);
      if (!nuevo && it->second.inicio != d.inicio) {
        it->second = d;
        nuevo = true;
      }
      if (nuevo) {
        nuevos = true;
        senalar(d, SIGSTOP);
      }
    }
    if (!nuevos) break;
  }
  kill(-lider, SIGKILL);
  for (const auto& [pid, d] : vistos) senalar(d, SIGKILL);
  kill(lider, SIGKILL);
  // A killed process is gone only once the kernel has run its end: until then it still
  // holds its files and sockets (a sign-in's callback port, which the next sign-in
  // needs). Ended means absent, only waiting to be collected, or a number reused.
  const auto fin = Reloj::now() + kCosecha;
  for (const auto& [pid, d] : vistos) {
    for (;;) {
      const auto ahora = leer_stat(pid);
      if (!ahora || ahora->inicio != d.inicio || ahora->estado == 'Z' || Reloj::now() >= fin) break;
      std::this_thread::sleep_for(milliseconds(2));
    }
  }
}

}  // namespace

namespace {

// Reads, writes and feeds one run's pipes; all descriptors are non-blocking.
class Bomba {
 public:
  Bomba(Iniciado& hijo, const Vigilancia& v, Corrida& corrida, Fd& archivo)
      : hijo_(hijo), v_(v), corrida_(corrida), archivo_(archivo) {
    if (v.entrada) pendiente_ = *v.entrada;
    for (Fd* fd : {&hijo.entrada, &hijo.salida, &hijo.errores})
      if (fd->abierto()) sin_bloqueo(fd->fd());
    if (hijo_.entrada.abierto() && pendiente_.empty()) hijo_.entrada.cerrar();
  }

  bool abiertas() const { return hijo_.salida.abierto() || hijo_.errores.abierto(); }
  bool exceso() const { return exceso_; }
  const std::optional<std::string>& error_archivo() const { return error_archivo_; }
  void cerrar_entrada() { hijo_.entrada.cerrar(); }

  // Waits at most `espera` for something to do, and does it.
  void una_vez(milliseconds espera) {
    pollfd fds[3];
    int n = 0;
    int cual[3];
    auto agregar = [&](Fd& fd, short eventos, int quien) {
      if (!fd.abierto()) return;
      fds[n] = {fd.fd(), eventos, 0};
      cual[n++] = quien;
    };
    agregar(hijo_.salida, POLLIN, 1);
    agregar(hijo_.errores, POLLIN, 2);
    agregar(hijo_.entrada, POLLOUT, 0);
    if (n == 0) {
      std::this_thread::sleep_for(espera);
      return;
    }
    const int listos = poll(fds, static_cast<nfds_t>(n), static_cast<int>(espera.count()));
    if (listos <= 0) return;
    for (int i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (cual[i] == 0)
        escribir();
      else
        leer(cual[i] == 1 ? hijo_.salida : hijo_.errores, cual[i] == 1);
    }
  }

 private:
  void escribir() {
    while (!pendiente_.empty()) {
      const ssize_t n = ::write(hijo_.entrada.fd(), pendiente_.data(),
                                std::min<std::size_t>(pendiente_.size(), 65536));
      if (n > 0) {
        pendiente_.remove_prefix(static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN) return;
      // A child that ended or closed its input without reading everything: nothing
      // more to give it, and no failure of the run.
      break;
    }
    hijo_.entrada.cerrar();
  }

  void leer(Fd& fd, bool es_salida) {
    char bloque[kBloque];
    const ssize_t n = ::read(fd.fd(), bloque, sizeof bloque);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
      fd.cerrar();
      return;
    }
    const auto largo = static_cast<std::size_t>(n);
    if (es_salida && v_.salida_a) {
      al_archivo(bloque, largo);
      return;
    }
    std::string& captura = es_salida ? corrida_.salida : corrida_.errores;
    // Kept whole or not at all; reading goes on, so a child that writes more never
    // blocks on a full pipe.
    if (captura.size() < v_.tope_captura)
      captura.append(bloque, largo);
    else if (es_salida)
      corrida_.salida_cortada = true;
  }

  void al_archivo(const char* bloque, std::size_t largo) {
    if (exceso_ || error_archivo_) return;
    if (escritos_ + largo > v_.tope_archivo) {
      exceso_ = true;
      return;
    }
    for (std::size_t hecho = 0; hecho < largo;) {
      const ssize_t n = ::write(archivo_.fd(), bloque + hecho, largo - hecho);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error_archivo_ = texto_error_sistema(n < 0 ? errno : EIO);
        return;
      }
      hecho += static_cast<std::size_t>(n);
    }
    escritos_ += largo;
  }

  Iniciado& hijo_;
  const Vigilancia& v_;
  Corrida& corrida_;
  Fd& archivo_;
  std::string_view pendiente_;
  std::uint64_t escritos_ = 0;
  bool exceso_ = false;
  std::optional<std::string> error_archivo_;
};

}  // namespace

Corrida correr_hijo(const OrdenProceso& orden, const Vigilancia& v, const OpcionesPosix& opciones) {
  ignorar_sigpipe();
  Corrida corrida;
  Fd archivo;
  if (v.salida_a) {
    archivo = Fd(
        ::open(v.salida_a->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!archivo.abierto()) {
      corrida.error_archivo = texto_error_sistema(errno);
      return corrida;
    }
  }
  const std::string ficha = nueva_ficha();
  auto iniciado = iniciar(orden, v.entrada.has_value(), opciones.entrada_fd, &ficha);
  if (!iniciado) {
    corrida.error_proceso = iniciado.error();
    return corrida;
  }
  Iniciado& hijo = *iniciado;
  Bomba bomba(hijo, v, corrida, archivo);
  const auto inicio = Reloj::now();

  // One pass: has it ended, then the cancel flag, then the limit; an exit seen in the
  // same pass wins over both, and a raised flag over a passed limit.
  bool por_si_mismo = false;
  for (;;) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(hijo.pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
      if (errno == EINTR) continue;
      corrida.error_proceso = texto_error_sistema(errno);
      terminar_corrida(hijo.pid, ficha);
      cosechar(hijo.pid);
      break;
    }
    if (info.si_pid == hijo.pid) {
      corrida.codigo = codigo_de(info);
      por_si_mismo = true;
      // A run's processes are its own: what the child left behind ends with it. The
      // output they wrote before stays in the pipes for the drain below.
      terminar_corrida(hijo.pid, ficha);
      break;
    }
    if (bomba.exceso() || bomba.error_archivo()) {
      corrida.excedido = bomba.exceso();
      corrida.error_archivo = bomba.error_archivo();
      terminar_corrida(hijo.pid, ficha);
      cosechar(hijo.pid);
      break;
    }
    if (v.cancelar && v.cancelar->load()) {
      corrida.cancelado = true;
      terminar_corrida(hijo.pid, ficha);
      cosechar(hijo.pid);
      break;
    }
    if (Reloj::now() - inicio > v.limite) {
      corrida.agotado = true;
      terminar_corrida(hijo.pid, ficha);
      cosechar(hijo.pid);
      break;
    }
    bomba.una_vez(kPaso);
  }

  bomba.cerrar_entrada();
  const auto fin_drenaje = Reloj::now() + kDrenaje;
  while (bomba.abiertas()) {
    const auto queda = std::chrono::duration_cast<milliseconds>(fin_drenaje - Reloj::now());
    if (queda.count() <= 0) break;
    bomba.una_vez(std::min(queda, kPaso));
  }
  if (por_si_mismo) {
    cosechar(hijo.pid);
    // What reached the file after the end still counts against its limit.
    if (bomba.exceso() || bomba.error_archivo()) {
      corrida.codigo.reset();
      corrida.excedido = bomba.exceso();
      corrida.error_archivo = bomba.error_archivo();
    }
  }
  return corrida;
}

namespace {

class LectorLinux final : public LectorTubo {
 public:
  explicit LectorLinux(Fd fd) : fd_(std::move(fd)) {}
  std::ptrdiff_t leer(char* destino, std::size_t maximo) override {
    for (;;) {
      const ssize_t n = ::read(fd_.fd(), destino, maximo);
      if (n < 0 && errno == EINTR) continue;
      return n;
    }
  }

 private:
  Fd fd_;
};

class HijoLinux final : public Hijo {
 public:
  explicit HijoLinux(Iniciado hijo) : hijo_(std::move(hijo)) {}

  ~HijoLinux() override {
    if (cosechado_) return;
    int estado = 0;
    if (waitpid(hijo_.pid, &estado, WNOHANG) == hijo_.pid) return;
    // Still running: whoever wants it stopped calls matar_arbol; its exit is still
    // collected, so it never lingers as a zombie.
    const pid_t pid = hijo_.pid;
    std::thread([pid] {
      int e = 0;
      while (waitpid(pid, &e, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  }

  Consulta consultar() override {
    std::lock_guard<std::mutex> guarda(mutex_);
    return consultar_sin_candado();
  }

  void matar_arbol() override {
    std::lock_guard<std::mutex> guarda(mutex_);
    if (cosechado_) return;
    const Consulta c = consultar_sin_candado();
    if (c.estado != Estado::terminado)
      plataforma::matar_arbol(hijo_.pid);
    else
      cosechar(hijo_.pid);
    hijo_.entrada.cerrar();
    cosechado_ = true;
    if (!fin_) fin_ = Consulta{Estado::terminado, 128 + SIGKILL};
  }

  bool tiene_entrada() const override { return hijo_.entrada.abierto(); }

  Hecho escribir(std::string_view bytes) override {
    if (!hijo_.entrada.abierto()) return fallo(texto_error_sistema(EBADF));
    while (!bytes.empty()) {
      const ssize_t n = ::write(hijo_.entrada.fd(), bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return fallo(texto_error_sistema(errno));
      if (n == 0) return fallo(texto_error_sistema(EIO));
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return hecho();
  }

  void cerrar_entrada() override { hijo_.entrada.cerrar(); }

  std::unique_ptr<LectorTubo> tomar_salida() override { return tomar(hijo_.salida); }
  std::unique_ptr<LectorTubo> tomar_errores() override { return tomar(hijo_.errores); }

 private:
  std::unique_ptr<LectorTubo> tomar(Fd& fd) {
    if (!fd.abierto()) return nullptr;
    return std::make_unique<LectorLinux>(std::move(fd));
  }

  // The end is read without collecting it, so the number stays ours until the record
  // lets the child go.
  Consulta consultar_sin_candado() {
    if (fin_) return *fin_;
    if (cosechado_) return {Estado::desconocido, 0};
    siginfo_t info{};
    int r;
    while ((r = waitid(P_PID, static_cast<id_t>(hijo_.pid), &info, WEXITED | WNOHANG | WNOWAIT)) !=
               0 &&
           errno == EINTR) {
    }
    if (r != 0) return {Estado::desconocido, 0};
    if (info.si_pid != hijo_.pid) return {Estado::corriendo, 0};
    fin_ = Consulta{Estado::terminado, codigo_de(info)};
    return *fin_;
  }

  std::mutex mutex_;
  Iniciado hijo_;
  std::optional<Consulta> fin_;
  bool cosechado_ = false;
};

}  // namespace

ProcesosLinux::ProcesosLinux() { ignorar_sigpipe(); }

Corrida ProcesosLinux::correr(const OrdenProceso& orden, const Vigilancia& vigilancia) {
  return correr_hijo(orden, vigilancia);
}

Resultado<std::unique_ptr<Hijo>> ProcesosLinux::lanzar(const OrdenProceso& orden,
                                                       bool con_entrada) {
  ignorar_sigpipe();
  ZELTO_TOMAR(hijo, iniciar(orden, con_entrada, -1));
  return std::unique_ptr<Hijo>(std::make_unique<HijoLinux>(std::move(hijo)));
}

Procesos& procesos_del_sistema() {
  static ProcesosLinux procesos;
  return procesos;
}

}  // namespace zelto::plataforma
