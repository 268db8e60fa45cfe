// Bounded whole-file reads over POSIX descriptors, and where a path lies.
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

bool esta_dentro_de(const std::filesystem::path& carpeta, const std::filesystem::path& ruta) {
  namespace fs = std::filesystem;
  // No folder holds nothing (an empty path would otherwise stand for the working folder).
  if (carpeta.empty()) return false;
  std::error_code ec;
  fs::path c = fs::weakly_canonical(fs::absolute(carpeta, ec), ec);
  if (ec || c.empty()) return false;
  fs::path r = fs::weakly_canonical(fs::absolute(ruta, ec), ec);
  if (ec) return false;
  auto ic = c.begin(), ir = r.begin();
  for (; ic != c.end(); ++ic, ++ir) {
    if (ic->empty()) continue;  // the empty last part of a folder written with a slash
    if (ir == r.end() || *ic != *ir) return false;
  }
  return true;
}

bool alcanza_la_carpeta(const std::filesystem::path& carpeta, const std::filesystem::path& ruta) {
  namespace fs = std::filesystem;
  if (carpeta.empty()) return false;
  // Each step is asked of the system (equivalent compares device and inode), so a folder
  // that does not exist or cannot be looked at simply is not the books' one.
  auto arriba = [&](fs::path p) {
    for (;;) {
      std::error_code ec;
      if (fs::equivalent(p, carpeta, ec) && !ec) return true;
      fs::path padre = p.parent_path();
      if (padre.empty() || padre == p) return false;
      p = std::move(padre);
    }
  };
  std::error_code ec;
  const fs::path absoluta = fs::absolute(ruta, ec);
  if (ec) return false;
  // The folders written above a link or a ".." are not the ones the file lands in, and
  // the resolved ones do not show a mount: both are walked.
  if (arriba(absoluta)) return true;
  const fs::path resuelta = fs::weakly_canonical(absoluta, ec);
  return !ec && arriba(resuelta);
}

}  // namespace zelto
