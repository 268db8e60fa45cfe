// Bounded whole-file reads and whole-file writes over POSIX descriptors.
#include "src/adjuntos/archivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "src/comun/descriptor.h"
#include "src/comun/texto.h"

namespace zelto {

namespace {

Fallo fallo_sistema() { return fallo(texto_error_sistema(errno)); }

}  // namespace

Resultado<LecturaAcotada> leer_acotado(const std::filesystem::path& ruta, std::uint64_t limite) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
  Descriptor d(::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (d.fd() < 0) return fallo_sistema();
  struct stat datos {};
  if (::fstat(d.fd(), &datos) != 0) return fallo_sistema();
  LecturaAcotada lectura;
  if (!S_ISREG(datos.st_mode)) {
    lectura.desenlace = LecturaAcotada::Desenlace::no_regular;
    return lectura;
  }
  if (static_cast<std::uint64_t>(datos.st_size) > limite) {
    lectura.desenlace = LecturaAcotada::Desenlace::demasiado_grande;
    return lectura;
  }
  // Regular files ignore O_NONBLOCK; the size only sizes the buffer, the bound is
  // enforced on what is actually read.
  lectura.bytes.reserve(static_cast<std::size_t>(datos.st_size));
  const std::uint64_t tope = limite + 1;
  char bloque[65536];
  while (lectura.bytes.size() < tope) {
    std::uint64_t falta = tope - lectura.bytes.size();
    std::size_t pedir = falta < sizeof bloque ? static_cast<std::size_t>(falta) : sizeof bloque;
    ssize_t n = ::read(d.fd(), bloque, pedir);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fallo_sistema();
    }
    if (n == 0) break;
    lectura.bytes.append(bloque, static_cast<std::size_t>(n));
  }
  if (lectura.bytes.size() > limite)
    lectura.desenlace = LecturaAcotada::Desenlace::demasiado_grande;
  return lectura;
}

Hecho escribir_entero(const std::filesystem::path& ruta, std::string_view bytes) {
  Descriptor d(::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
  if (d.fd() < 0) return fallo_sistema();
  if (auto escrito = escribir_todo(d.fd(), bytes); !escrito) return escrito;
  if (d.cerrar() != 0) return fallo_sistema();
  return hecho();
}

}  // namespace zelto
