// Whole files put on disk through a synced temporary, a rename and a synced folder.
#include "src/comun/escritura.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>
#include <vector>

#include "src/comun/descriptor.h"
#include "src/comun/texto.h"

namespace zelto {

namespace {

namespace fs = std::filesystem;

Fallo fallo_sistema() { return fallo(texto_error_sistema(errno)); }

// The folder a name lives in; a bare name lives in the working folder.
fs::path carpeta_de(const fs::path& ruta) {
  fs::path carpeta = ruta.parent_path();
  return carpeta.empty() ? fs::path(".") : carpeta;
}

}  // namespace

Hecho sincronizar_carpeta(const fs::path& carpeta) {
  Descriptor d(::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY));
  if (d.fd() < 0) return fallo_sistema();
  int r;
  do {
    r = ::fsync(d.fd());
  } while (r != 0 && errno == EINTR);
  // Some network and FUSE file systems cannot sync a folder: there is nothing more this
  // side can do for the name, and the file itself is already on their disk.
  if (r != 0 && errno != EINVAL && errno != ENOTSUP) return fallo_sistema();
  return hecho();
}

Hecho crear_carpetas(const fs::path& carpeta) {
  fs::path p = carpeta.has_filename() ? carpeta : carpeta.parent_path();
  // From the folder asked for up to the first one that exists.
  std::vector<fs::path> faltan;
  while (!p.empty()) {
    struct stat datos {};
    if (::stat(p.c_str(), &datos) == 0) {
      if (!S_ISDIR(datos.st_mode)) return fallo(texto_error_sistema(ENOTDIR));
      break;
    }
    if (errno != ENOENT) return fallo_sistema();
    faltan.push_back(p);
    fs::path padre = p.parent_path();
    if (padre == p) break;
    p = std::move(padre);
  }
  for (auto it = faltan.rbegin(); it != faltan.rend(); ++it) {
    // Made meanwhile by someone else is as good; its entry is synced all the same.
    if (::mkdir(it->c_str(), 0777) != 0 && errno != EEXIST) return fallo_sistema();
    if (auto s = sincronizar_carpeta(carpeta_de(*it)); !s) return s;
  }
  return hecho();
}

Hecho instalar_archivo(const fs::path& temporal, const fs::path& destino) {
  // A read-only descriptor syncs the file as well as the one that wrote it.
  Descriptor d(::open(temporal.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
  if (d.fd() < 0) return fallo_sistema();
  if (::fsync(d.fd()) != 0 || d.cerrar() != 0) return fallo_sistema();
  if (::rename(temporal.c_str(), destino.c_str()) != 0) return fallo_sistema();
  // A name only reaches the disk with its folder: until the folder is synced a power cut
  // may take the rename back and leave the temporary (or nothing) where the file was
  // said to be.
  return sincronizar_carpeta(carpeta_de(destino));
}

Hecho borrar_archivo(const fs::path& ruta) {
  if (::unlink(ruta.c_str()) != 0) {
    if (errno != ENOENT) return fallo_sistema();
    // Gone already, perhaps by an earlier call whose sync failed: the folder is synced all
    // the same, when there is one.
    struct stat datos {};
    if (::stat(carpeta_de(ruta).c_str(), &datos) != 0) return hecho();
  }
  // Unlinked, the file is gone only from memory: until the folder is synced a power cut
  // may bring it back.
  return sincronizar_carpeta(carpeta_de(ruta));
}

Hecho escribir_entero(const fs::path& ruta, std::string_view bytes) {
  // A link the person chose stands for the file it points to: that file is replaced,
  // the link stays.
  fs::path destino = ruta;
  std::error_code ec;
  if (fs::is_symlink(ruta, ec)) {
    fs::path real = fs::weakly_canonical(ruta, ec);
    if (!ec) destino = real;
  }
  struct stat antes {};
  const bool existia = ::stat(destino.c_str(), &antes) == 0;
  if (existia && S_ISDIR(antes.st_mode)) return fallo(texto_error_sistema(EISDIR));

  // The bytes go to a fresh file beside the target and take its name only once all of
  // them are on disk: a failed write leaves the person's file as it was.
  std::random_device azar;
  fs::path temporal;
  int fd = -1;
  for (int intento = 0; intento < 8 && fd < 0; ++intento) {
    char sufijo[32];
    std::snprintf(sufijo, sizeof sufijo, ".%08x%08x.parcial", azar(), azar());
    temporal = destino;
    temporal += sufijo;
    fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0 && errno != EEXIST) return fallo_sistema();
  }
  if (fd < 0) return fallo_sistema();
  Descriptor d(fd);
  auto descartar = [&temporal](Fallo f) -> Hecho {
    ::unlink(temporal.c_str());
    return f;
  };
  // A file that was already there keeps who may read it.
  if (existia && ::fchmod(d.fd(), antes.st_mode & 07777) != 0) return descartar(fallo_sistema());
  if (auto escrito = escribir_todo(d.fd(), bytes); !escrito) return descartar(escrito.fallo());
  if (::fsync(d.fd()) != 0 || d.cerrar() != 0) return descartar(fallo_sistema());
  if (::rename(temporal.c_str(), destino.c_str()) != 0) return descartar(fallo_sistema());
  // Renamed: the temporary is gone, and the target is the new file whatever comes next;
  // only its folder's entry is still to reach the disk.
  return sincronizar_carpeta(carpeta_de(destino));
}

}  // namespace zelto
