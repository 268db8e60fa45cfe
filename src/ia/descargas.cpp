// Downloads through curl and the SHA-256 of a file.
#include "src/ia/descargas.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>
#include <vector>

#include "src/comun/codificacion.h"
#include "src/comun/texto.h"
#include "src/comun/utf8.h"
#include "src/ia/archivos.h"
#include "src/ia/avance.h"

namespace zelto::ia {

namespace fs = std::filesystem;
using std::chrono::seconds;

namespace {

// Fetches files and small texts over HTTPS by running curl through Procesos, and computes a file's
// SHA-256. descargar_con_curl is the one downloader: curl writes the body to its standard output
// and the process watcher writes it to the destination, holding it to the byte cap.
// descargar_con_avance first sends a HEAD probe to learn the announced size for the install
// progress record, then downloads with the large-file cap; traer_texto downloads into a hidden
// file of the given folder, reads it back and requires UTF-8.
constexpr int kSegundosTransferencia = 900;
constexpr int kSegundosSondeo = 60;
// curl ends itself at its own limits; this only makes sure nothing waits for it
// longer, whatever happens to it.
constexpr seconds kMargen{30};
constexpr std::size_t kBloqueHuella = 1048576;

// Every curl starts like this: the first argument makes it read no configuration
// file, so nothing in the user's ~/.curlrc can turn verification off.
std::vector<std::string> argumentos_curl(const Ajustes& ajustes) {
  std::vector<std::string> a{"--disable"};
  // A CA bundle from the settings replaces curl's default trust store.
  if (ajustes.autoridades) {
    a.emplace_back("--cacert");
    a.push_back(ajustes.autoridades->native());
  }
  return a;
}

}  // namespace

Hecho descargar_con_curl(Procesos& procesos, const Ajustes& ajustes, std::string_view url,
                         const fs::path& destino, std::uint64_t tope) {
  std::vector<std::string> a = argumentos_curl(ajustes);
  // --fail turns HTTP errors into a non-zero exit, and --proto and --proto-redir with =https allow
  // only HTTPS for the request and every redirect.
  for (const char* fijo : {"--silent", "--show-error", "--fail", "--location", "--proto", "=https",
                           "--proto-redir", "=https", "--tlsv1.2", "--max-time"})
    a.emplace_back(fijo);
  a.push_back(std::to_string(kSegundosTransferencia));
  a.emplace_back("--max-filesize");
  a.push_back(std::to_string(tope));
  // The body comes to this program, not straight to the file: curl's own size limit
  // does not hold for a body sent without a length.
  a.emplace_back("--output");
  a.emplace_back("-");
  a.emplace_back(url);

  Vigilancia v;
  // The watcher allows curl's own limit plus kMargen, so curl normally ends first and reports its
  // own error.
  v.limite = seconds(kSegundosTransferencia) + kMargen;
  v.salida_a = destino;
  v.tope_archivo = tope;
  const Corrida c = procesos.correr(OrdenProceso{ajustes.curl, std::move(a), std::nullopt, {}}, v);
  // Start and write failures come before size and time, and curl's exit code is read only when the
  // watcher saw none of these.
  if (c.error_proceso) return fallo("la descarga no arrancó: " + *c.error_proceso);
  if (c.error_archivo) return fallo("la descarga falló: " + *c.error_archivo);
  if (c.excedido)
    return fallo("la descarga falló: la respuesta pasa de " + std::to_string(tope) + " bytes");
  if (c.agotado)
    return fallo("la descarga falló: no terminó en " + std::to_string(kSegundosTransferencia) +
                 " segundos");
  // curl's stderr, repaired to valid UTF-8 and trimmed, becomes the reason.
  if (c.codigo != 0)
    return fallo("la descarga falló: " + std::string(utf8::recortado(utf8_reparado(c.errores))));
  return hecho();
}

// Scans header lines for Content-Length in any letter case; each valid value replaces the one
// before, so with --location the last response's length is kept.
std::optional<std::uint64_t> largo_anunciado(std::string_view cabeceras) {
  const std::string texto = utf8_reparado(cabeceras);
  std::optional<std::uint64_t> largo;
  std::string_view resto(texto);
  while (!resto.empty()) {
    const std::size_t fin = resto.find('\n');
    std::string_view linea = resto.substr(0, fin);
    resto = fin == std::string_view::npos ? std::string_view() : resto.substr(fin + 1);
    if (fin != std::string_view::npos && linea.ends_with('\r')) linea.remove_suffix(1);
    const std::size_t dos_puntos = linea.find(':');
    // The name must be exactly the 14 characters before the first colon, so a space before the
    // colon or a longer name is skipped.
    if (dos_puntos != 14) continue;
    bool nombre = true;
    for (std::size_t i = 0; i < 14; ++i) {
      char c = linea[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      nombre = nombre && c == "content-length"[i];
    }
    if (!nombre) continue;
    // The value after the colon, trimmed, with one optional leading +; "Content-Length: +1234\r"
    // gives 1234.
    std::string_view valor = utf8::recortado(linea.substr(15));
    if (valor.starts_with('+')) valor.remove_prefix(1);
    if (valor.empty()) continue;
    std::uint64_t n = 0;
    bool valido = true;
    for (char c : valor) {
      // A non-digit or a value past UINT64_MAX is caught before multiplying, and the whole line is
      // then ignored, leaving any earlier length in place.
      if (c < '0' || c > '9' || n > (UINT64_MAX - static_cast<std::uint64_t>(c - '0')) / 10) {
        valido = false;
        break;
      }
      n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (valido) largo = n;
  }
  return largo;
}

Hecho descargar_con_avance(Procesos& procesos, const Ajustes& ajustes, std::string_view url,
                           const fs::path& destino) {
  std::vector<std::string> a = argumentos_curl(ajustes);
  for (const char* fijo : {"--silent", "--head", "--location", "--proto", "=https", "--max-time"})
    a.emplace_back(fijo);
  a.push_back(std::to_string(kSegundosSondeo));
  a.emplace_back(url);
  Vigilancia v;
  v.limite = seconds(kSegundosSondeo) + kMargen;
  // Whatever the probe printed is read, also after a failure: no size is no failure.
  const Corrida sondeo =
      procesos.correr(OrdenProceso{ajustes.curl, std::move(a), std::nullopt, {}}, v);
  // Recorded before the download starts, so a poll can set the growing file against this total
  // from the first moment.
  anotar_descarga(destino, largo_anunciado(sondeo.salida).value_or(0));
  std::error_code ignorado;
  // Any old file at destino goes first, so the size a poll reads comes only from the new body.
  fs::remove(destino, ignorado);
  return descargar_con_curl(procesos, ajustes, url, destino, kTopeArchivoGrande);
}

Resultado<std::string> traer_texto(Procesos& procesos, const Ajustes& ajustes, std::string_view url,
                                   const fs::path& carpeta) {
  const fs::path temporal = carpeta / ".texto-remoto";
  if (auto bajado = descargar_con_curl(procesos, ajustes, url, temporal, kTopeTexto); !bajado)
    return bajado.fallo();
  auto leido = leer_archivo(temporal);
  std::error_code ignorado;
  // The temporary file is removed whether the read succeeded or not, before either result is
  // returned.
  fs::remove(temporal, ignorado);
  if (!leido) return leido.fallo();
  if (!es_utf8(*leido)) return fallo("stream did not contain valid UTF-8");
  return std::move(*leido);
}

Resultado<std::string> huella_archivo(const fs::path& archivo) {
  const int fd = ::open(archivo.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fallo(texto_error_sistema(errno));
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr);
  std::vector<char> bloque(kBloqueHuella);
  for (;;) {
    const ssize_t n = ::read(fd, bloque.data(), bloque.size());
    // A read interrupted by a signal is retried; any other error closes the file and returns the
    // system's text.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      ::close(fd);
      return fallo(texto_error_sistema(e));
    }
    if (n == 0) break;
    EVP_DigestUpdate(ctx.get(), bloque.data(), static_cast<std::size_t>(n));
  }
  ::close(fd);
  unsigned char resumen[EVP_MAX_MD_SIZE];
  unsigned int largo = 0;
  EVP_DigestFinal_ex(ctx.get(), resumen, &largo);
  // SHA-256 yields 32 bytes, which a_hex turns into the returned text.
  return a_hex(std::string_view(reinterpret_cast<const char*>(resumen), largo));
}

}  // namespace zelto::ia
