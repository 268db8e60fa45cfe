// Whole files put on disk through a synced temporary, a rename and a synced folder.
#include "src/comun/escritura.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

std::atomic<FallaDeDisco> falla_pedida{nullptr};

// A step's system call, unless the test's disk refuses it first: then it fails as the
// call would have, -1 with the error number in errno.
template <class Llamada>
int paso(PasoDeDisco cual, const fs::path& ruta, Llamada&& llamada) {
  if (FallaDeDisco f = falla_pedida.load(std::memory_order_relaxed)) {
    if (int numero = f(cual, ruta)) {
      errno = numero;
      return -1;
    }
  }
  return llamada();
}

int sincronizar(int fd, const fs::path& ruta) {
  return paso(PasoDeDisco::sincronizar, ruta, [fd] { return ::fsync(fd); });
}

int renombrar(const fs::path& de, const fs::path& a) {
  return paso(PasoDeDisco::renombrar, a, [&] { return ::rename(de.c_str(), a.c_str()); });
}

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
    r = paso(PasoDeDisco::sincronizar_carpeta, carpeta, [&d] { return ::fsync(d.fd()); });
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
    if (paso(PasoDeDisco::crear, *it, [&] { return ::mkdir(it->c_str(), 0777); }) != 0 &&
        errno != EEXIST)
      return fallo_sistema();
    if (auto s = sincronizar_carpeta(carpeta_de(*it)); !s) return s;
  }
  return hecho();
}

Hecho instalar_archivo(const fs::path& temporal, const fs::path& destino) {
  // A read-only descriptor syncs the file as well as the one that wrote it.
  Descriptor d(::open(temporal.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
  if (d.fd() < 0) return fallo_sistema();
  if (sincronizar(d.fd(), temporal) != 0 || d.cerrar() != 0) return fallo_sistema();
  if (renombrar(temporal, destino) != 0) return fallo_sistema();
  // A name only reaches the disk with its folder: until the folder is synced a power cut
  // may take the rename back and leave the temporary (or nothing) where the file was
  // said to be.
  return sincronizar_carpeta(carpeta_de(destino));
}

Hecho quitar_nombre(const fs::path& ruta) {
  if (paso(PasoDeDisco::borrar, ruta, [&] { return ::unlink(ruta.c_str()); }) != 0 &&
      errno != ENOENT)
    return fallo_sistema();
  return hecho();
}

Hecho borrar_archivo(const fs::path& ruta) {
  if (auto quitado = quitar_nombre(ruta); !quitado) return quitado;
  // Gone already, perhaps by an earlier call whose sync failed: the folder is synced all
  // the same, when there is one.
  struct stat datos {};
  if (::stat(carpeta_de(ruta).c_str(), &datos) != 0) return hecho();
  // Unlinked, the file is gone only from memory: until the folder is synced a power cut
  // may bring it back.
  return sincronizar_carpeta(carpeta_de(ruta));
}

namespace {

// Unlinks all `carpeta` holds, depth first, and then the folder itself; the folder above
// is left to the caller. It goes on past a failure, so that as little as can be is left;
// the answer is the first one.
Hecho quitar_arbol(const fs::path& carpeta) {
  std::error_code ec;
  std::vector<fs::directory_entry> dentro;
  for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec))
    dentro.push_back(*it);
  if (ec)
    return ec == std::errc::no_such_file_or_directory ? hecho()
                                                      : fallo(texto_error_sistema(ec.value()));
  Hecho r = hecho();
  for (const fs::directory_entry& e : dentro) {
    std::error_code ignorado;
    Hecho este = e.is_directory(ignorado) && !e.is_symlink(ignorado) ? quitar_arbol(e.path())
                                                                     : quitar_nombre(e.path());
    if (!este && r) r = este;
  }
  if (!r) return r;
  if (paso(PasoDeDisco::borrar, carpeta, [&] { return ::rmdir(carpeta.c_str()); }) != 0 &&
      errno != ENOENT)
    return fallo_sistema();
  return hecho();
}

}  // namespace

Hecho borrar_carpeta(const fs::path& carpeta) {
  const fs::path ruta = carpeta.has_filename() ? carpeta : carpeta.parent_path();
  Hecho quitada = quitar_arbol(ruta);
  struct stat datos {};
  if (::stat(carpeta_de(ruta).c_str(), &datos) != 0) return quitada;
  // Whatever went is made to stay gone, even when something could not go.
  Hecho sincronizada = sincronizar_carpeta(carpeta_de(ruta));
  return quitada ? sincronizada : quitada;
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
    fd = paso(PasoDeDisco::crear, temporal, [&temporal] {
      return ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    });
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
  if (paso(PasoDeDisco::escribir, temporal, [] { return 0; }) != 0)
    return descartar(fallo_sistema());
  if (auto escrito = escribir_todo(d.fd(), bytes); !escrito) return descartar(escrito.fallo());
  if (sincronizar(d.fd(), temporal) != 0 || d.cerrar() != 0) return descartar(fallo_sistema());
  if (renombrar(temporal, destino) != 0) return descartar(fallo_sistema());
  // Renamed: the temporary is gone, and the target is the new file whatever comes next;
  // only its folder's entry is still to reach the disk.
  return sincronizar_carpeta(carpeta_de(destino));
}

void poner_falla_de_disco(FallaDeDisco falla) { falla_pedida.store(falla); }

}  // namespace zelto
