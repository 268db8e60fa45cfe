// Update packages: their listing checked, unpacked by the system's tar (by its fixed
// path, through the one child runner, never a shell), and swapped in with renameat2.
#include "src/plataforma/actualizador/paquete.h"
#include "src/comun/texto.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "src/plataforma/hijos.h"

extern char** environ;

namespace zelto::plataforma::actualizacion {

namespace fs = std::filesystem;

namespace {

struct Salida {
  int estado = -1;  // exit status, or -1 when tar did not end normally
  std::string normal;
  std::string errores;
};

// tar never gets longer than this: a package that takes more is not one we made.
constexpr std::chrono::minutes kLimiteTar{5};

// The environment tar runs in: ours, without what could change its options or its
// gzip's (TAR_OPTIONS, GZIP) or the listing's format (locale, POSIX mode).
Entorno entorno_para_tar() {
  Entorno entorno;
  for (char** e = environ; e && *e; ++e) {
    const std::string_view v(*e);
    const std::size_t igual = v.find('=');
    if (igual == std::string_view::npos) continue;
    const std::string_view nombre = v.substr(0, igual);
    if (nombre == "TAR_OPTIONS" || nombre == "GZIP" || nombre == "POSIXLY_CORRECT" ||
        nombre == "LANG" || nombre == "LANGUAGE" || nombre.substr(0, 3) == "LC_")
      continue;
    entorno.emplace_back(nombre, v.substr(igual + 1));
  }
  entorno.emplace_back("LC_ALL", "C");
  return entorno;
}

// Runs the system's tar with `argumentos`, the package at `fd` (from its start) as its
// input, and collects both of its output streams whole: a listing is checked line by
// line, so none of it may be dropped.
Resultado<Salida> correr_tar(int fd, const std::vector<std::string>& argumentos) {
  if (lseek(fd, 0, SEEK_SET) != 0) return fallo(texto_error_sistema(errno));
  const OrdenProceso orden{ZELTO_RUTA_TAR, argumentos, entorno_para_tar(), {}};
  Vigilancia vigilancia;
  vigilancia.limite = kLimiteTar;
  vigilancia.tope_captura = std::numeric_limits<std::size_t>::max();
  Corrida corrida = correr_hijo(orden, vigilancia, OpcionesPosix{fd});
  if (corrida.error_proceso) return fallo("no se pudo iniciar tar: " + *corrida.error_proceso);
  if (corrida.agotado)
    return fallo("tar no terminó en " + std::to_string(kLimiteTar.count()) + " minutos");
  Salida salida;
  salida.estado = corrida.codigo && *corrida.codigo < 128 ? *corrida.codigo : -1;
  salida.normal = std::move(corrida.salida);
  salida.errores = std::move(corrida.errores);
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
