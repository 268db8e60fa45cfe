// Recognising self-test mode from the environment.
#include "src/lib/prueba.h"

#include <openssl/sha.h>
#include <sys/stat.h>

#include <cstdlib>

#include "src/comun/codificacion.h"
#include "src/comun/texto.h"

namespace zelto {

// Self-test mode needs VELMAR_ZELTO_PRUEBA to name an absolute folder holding the marker as a
// regular file; anything else gives nullopt.
std::optional<std::filesystem::path> carpeta_prueba() {
  const char* valor = std::getenv("VELMAR_ZELTO_PRUEBA");
  if (!valor || valor[0] != '/') return std::nullopt;
  std::filesystem::path carpeta(valor);
  struct stat datos {};
  // stat follows links; only a regular file counts as the marker.
  if (::stat((carpeta / kMarcaPrueba).c_str(), &datos) != 0 || !S_ISREG(datos.st_mode))
    return std::nullopt;
  return carpeta;
}

// Keeps at most 40 ASCII letters, digits and hyphens, dropping the rest: "paso 2!" becomes
// "paso2". Unset or non-UTF-8 gives "primer-uso"; a value with no kept character gives "".
std::string paso_prueba() {
  const char* valor = std::getenv("VELMAR_ZELTO_PRUEBA_PASO");
  if (!valor || !es_utf8(valor)) return "primer-uso";
  std::string paso;
  for (const char* p = valor; *p && paso.size() < 40; ++p) {
    char c = *p;
    bool vale =
        c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (vale) paso += c;
  }
  return paso;
}

std::optional<std::string> usuario_prueba() {
  auto carpeta = carpeta_prueba();
  if (!carpeta) return std::nullopt;
  std::string texto = utf8_reparado(carpeta->native());
  unsigned char resumen[SHA256_DIGEST_LENGTH];
  // The same test folder always yields the same name: the first 6 bytes of the SHA-256 of its
  // UTF-8 path, in hex.
  SHA256(reinterpret_cast<const unsigned char*>(texto.data()), texto.size(), resumen);
  return "clave-prueba-" + a_hex(std::string_view(reinterpret_cast<char*>(resumen), 6));
}

}  // namespace zelto
