// Update packages: their listing checked, unpacked by the system's tar started
// directly (never through a shell), and swapped in with renameat2.
#include "src/plataforma/actualizador/paquete.h"
#include "src/comun/texto.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace zelto::plataforma::actualizacion {

namespace fs = std::filesystem;

namespace {

struct Salida {
  int estado = -1;  // exit status, or -1 when tar did not end normally
  std::string normal;
  std::string errores;
};

// The environment tar runs in: ours, without what could change its options or its
// gzip's (TAR_OPTIONS, GZIP) or the listing's format (locale, POSIX mode).
std::vector<std::string> entorno_para_tar() {
  std::vector<std::string> entorno;
  for (char** e = environ; e && *e; ++e) {
    const std::string_view v(*e);
    const std::string_view nombre = v.substr(0, v.find('='));
    if (nombre == "TAR_OPTIONS" || nombre == "GZIP" || nombre == "POSIXLY_CORRECT" ||
        nombre == "LANG" || nombre == "LANGUAGE" || nombre.substr(0, 3) == "LC_")
      continue;
    entorno.emplace_back(v);
  }
  entorno.emplace_back("LC_ALL=C");
  return entorno;
}

// Runs tar with `argumentos`, the package at `fd` (from its start) as its input, and
// collects both of its output streams.
Resultado<Salida> correr_tar(int fd, const std::vector<std::string>& argumentos) {
  if (lseek(fd, 0, SEEK_SET) != 0) return fallo(texto_error_sistema(errno));
  int normal[2], errores[2];
  if (pipe2(normal, O_CLOEXEC) != 0) return fallo(texto_error_sistema(errno));
  if (pipe2(errores, O_CLOEXEC) != 0) {
    const int e = errno;
    close(normal[0]);
    close(normal[1]);
    return fallo(texto_error_sistema(e));
  }
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_adddup2(&acciones, fd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&acciones, normal[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&acciones, errores[1], STDERR_FILENO);
  // The program's other descriptors (the database, the window's sockets) are none
  // of tar's business.
  posix_spawn_file_actions_addclosefrom_np(&acciones, 3);

  std::vector<std::string> argv_texto{"tar"};
  argv_texto.insert(argv_texto.end(), argumentos.begin(), argumentos.end());
  std::vector<char*> argv;
  for (auto& a : argv_texto) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> entorno = entorno_para_tar();
  std::vector<char*> envp;
  for (auto& e : entorno) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t hijo = -1;
  const int error_inicio = posix_spawnp(&hijo, "tar", &acciones, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&acciones);
  close(normal[1]);
  close(errores[1]);
  if (error_inicio != 0) {
    close(normal[0]);
    close(errores[0]);
    return fallo("no se pudo iniciar tar: " + texto_error_sistema(error_inicio));
  }

  // Both streams at once: a long listing must not block tar while we wait on the other.
  Salida salida;
  pollfd vigilados[2] = {{normal[0], POLLIN, 0}, {errores[0], POLLIN, 0}};
  std::string* destinos[2] = {&salida.normal, &salida.errores};
  int abiertos = 2;
  char espacio[1 << 14];
  while (abiertos > 0) {
    if (poll(vigilados, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (vigilados[i].fd < 0 || vigilados[i].revents == 0) continue;
      const ssize_t leidos = read(vigilados[i].fd, espacio, sizeof espacio);
      if (leidos > 0) {
        destinos[i]->append(espacio, static_cast<std::size_t>(leidos));
      } else if (leidos == 0 || errno != EINTR) {
        close(vigilados[i].fd);
        vigilados[i].fd = -1;
        --abiertos;
      }
    }
  }
  for (const pollfd& p : vigilados)
    if (p.fd >= 0) close(p.fd);
  int estado = 0;
  while (waitpid(hijo, &estado, 0) < 0 && errno == EINTR) {
  }
  salida.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  return salida;
}

// What tar said, on one line.
std::string motivo_tar(const Salida& s) {
  std::string texto = s.errores.substr(0, 400);
  while (!texto.empty() && (texto.back() == '\n' || texto.back() == ' ')) texto.pop_back();
  for (std::size_t i = 0; (i = texto.find('\n', i)) != std::string::npos;)
    texto.replace(i, 1, "; ");
  return texto.empty() ? "tar terminó con el estado " + std::to_string(s.estado) : texto;
}

// A name as tar lists it with --quoting-style=c: the quoted text starting at `pos`,
// unescaped; `pos` ends just after the closing quote.
bool leer_citado(std::string_view linea, std::size_t& pos, std::string& nombre) {
  if (pos >= linea.size() || linea[pos] != '"') return false;
  ++pos;
  nombre.clear();
  while (pos < linea.size()) {
    const char c = linea[pos++];
    if (c == '"') return true;
    if (c != '\\') {
      nombre.push_back(c);
      continue;
    }
    if (pos >= linea.size()) return false;
    const char e = linea[pos++];
    if (e >= '0' && e <= '7') {
      int valor = e - '0';
      for (int i = 0; i < 2 && pos < linea.size() && linea[pos] >= '0' && linea[pos] <= '7'; ++i)
        valor = valor * 8 + (linea[pos++] - '0');
      nombre.push_back(static_cast<char>(valor));
      continue;
    }
    switch (e) {
      case 'n':
        nombre.push_back('\n');
        break;
      case 't':
        nombre.push_back('\t');
        break;
      case 'r':
        nombre.push_back('\r');
        break;
      case 'a':
        nombre.push_back('\a');
        break;
      case 'b':
        nombre.push_back('\b');
        break;
      case 'f':
        nombre.push_back('\f');
        break;
      case 'v':
        nombre.push_back('\v');
        break;
      default:
        nombre.push_back(e);
        break;  // \\ \" \?
    }
  }
  return false;
}

// Relative, and no part climbs up: whatever it names stays under the folder.
bool queda_adentro(std::string_view ruta) {
  if (ruta.empty() || ruta[0] == '/') return false;
  std::size_t inicio = 0;
  while (inicio <= ruta.size()) {
    std::size_t fin = ruta.find('/', inicio);
    if (fin == std::string_view::npos) fin = ruta.size();
    if (ruta.substr(inicio, fin - inicio) == "..") return false;
    inicio = fin + 1;
  }
  return true;
}

Hecho revisar_linea(std::string_view linea) {
  const Fallo mala = fallo("el paquete de actualización trae un miembro no admitido: " +
                           std::string(linea.substr(0, 300)));
  const char tipo = linea.empty() ? '?' : linea[0];
  if (tipo != '-' && tipo != 'd' && tipo != 'l' && tipo != 'h') return mala;
  // The fields before the name (mode, numeric owner, size, date, time) hold no quote.
  std::size_t pos = linea.find('"');
  std::string nombre;
  if (pos == std::string_view::npos || !leer_citado(linea, pos, nombre) || !queda_adentro(nombre))
    return mala;
  if (tipo == 'l' || tipo == 'h') {
    const std::string_view flecha = tipo == 'l' ? " -> " : " link to ";
    if (linea.substr(pos, flecha.size()) != flecha) return mala;
    pos += flecha.size();
    std::string destino;
    if (!leer_citado(linea, pos, destino) || !queda_adentro(destino)) return mala;
  }
  if (pos != linea.size()) return mala;
  return hecho();
}

bool es_programa(const fs::path& ruta) {
  struct stat datos;
  return stat(ruta.c_str(), &datos) == 0 && S_ISREG(datos.st_mode) && (datos.st_mode & S_IXUSR);
}

}  // namespace

Hecho revisar_contenido(int fd) {
  ZELTO_TOMAR(salida, correr_tar(fd, {"-t", "-v", "-z", "-f", "-", "--quoting-style=c",
                                      "--numeric-owner"}));
  if (salida.estado != 0)
    return fallo("el paquete de actualización no se pudo leer: " + motivo_tar(salida));
  std::size_t inicio = 0;
  bool alguno = false;
  while (inicio < salida.normal.size()) {
    std::size_t fin = salida.normal.find('\n', inicio);
    if (fin == std::string::npos) fin = salida.normal.size();
    ZELTO_TOMAR(linea_ok,
                revisar_linea(std::string_view(salida.normal).substr(inicio, fin - inicio)));
    (void)linea_ok;
    alguno = true;
    inicio = fin + 1;
  }
  // tar shows some names already cleaned (a hard link's target loses its leading
  // "../") and only says so here: any remark about the listing is a refusal.
  if (!salida.errores.empty())
    return fallo("el paquete de actualización trae un miembro no admitido: " + motivo_tar(salida));
  if (!alguno) return fallo("el paquete de actualización está vacío");
  return hecho();
}

Resultado<fs::path> desempacar(int fd, const fs::path& destino, std::string_view programa) {
  ZELTO_TOMAR(salida, correr_tar(fd, {"-x", "-z", "-f", "-", "-C", destino.string(),
                                      "--no-same-owner", "--no-same-permissions",
                                      "--no-overwrite-dir", "--warning=no-timestamp"}));
  if (salida.estado != 0)
    return fallo("el paquete de actualización no se pudo desempacar: " + motivo_tar(salida));
  if (es_programa(destino / programa)) return destino;
  std::error_code error;
  std::vector<fs::path> entradas;
  for (const auto& entrada : fs::directory_iterator(destino, error))
    entradas.push_back(entrada.path());
  if (!error && entradas.size() == 1 && fs::is_directory(fs::symlink_status(entradas[0], error)) &&
      es_programa(entradas[0] / programa))
    return entradas[0];
  return fallo("el paquete de actualización no trae el programa " + std::string(programa));
}

Resultado<fs::path> intercambiar(const fs::path& instalacion, const fs::path& nueva) {
  if (renameat2(AT_FDCWD, instalacion.c_str(), AT_FDCWD, nueva.c_str(), RENAME_EXCHANGE) == 0)
    return nueva;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
    return fallo(texto_error_sistema(errno));
  // A file system without exchange: move the install aside, then the new one in.
  fs::path aparte = instalacion;
  aparte += ".anterior";
  for (int i = 1; fs::exists(fs::symlink_status(aparte)); ++i) {
    aparte = instalacion;
    aparte += ".anterior-" + std::to_string(i);
  }
  if (rename(instalacion.c_str(), aparte.c_str()) != 0) return fallo(texto_error_sistema(errno));
  if (rename(nueva.c_str(), instalacion.c_str()) != 0) {
    const int e = errno;
    rename(aparte.c_str(), instalacion.c_str());
    return fallo(texto_error_sistema(e));
  }
  return aparte;
}

}  // namespace zelto::plataforma::actualizacion
