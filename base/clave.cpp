// The database key and its credential entry.
#include "base/clave.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include "src/comun/codificacion.h"
#include "src/comun/servicios.h"

namespace zelto {

namespace {

// Draws 32 bytes from OpenSSL's generator. Any return other than 1 is a failure, reported with the
// text of the first queued OpenSSL error, which the 256-byte buffer may truncate.
Resultado<std::array<unsigned char, 32>> bytes_al_azar() {
  std::array<unsigned char, 32> b{};
  if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1) {
    char texto[256];
    ERR_error_string_n(ERR_get_error(), texto, sizeof texto);
    return fallo(std::string("el generador del sistema falló: ") + texto);
  }
  return b;
}

}  // namespace

// Any value other than Creada is named "Recuperada".
std::string_view nombre_origen(OrigenClave origen) {
  return origen == OrigenClave::Creada ? "Creada" : "Recuperada";
}

// The service is always kServicioClave, and only the user varies. An empty user or one holding a
// NUL byte is refused before any entry is formed.
Resultado<EntradaClave> entrada_clave(std::string_view usuario) {
  if (usuario.empty()) return fallo("credencial: el usuario de la entrada está vacío");
  if (usuario.find('\0') != std::string_view::npos) {
    return fallo("credencial: el usuario de la entrada tiene un carácter nulo");
  }
  return EntradaClave{std::string(kServicioClave), std::string(usuario)};
}

Hecho revisar_clave_guardada(std::string_view clave) {
  // 64 digits are the 32 key bytes, at two lower-case digits a byte.
  if (!es_hex_minusculas(clave, 64))
    return fallo("la clave guardada en el llavero no tiene la forma esperada");
  return hecho();
}

std::string clave_nueva_hex(const std::array<unsigned char, 32>& bytes) {
  return a_hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Resultado<ClaveObtenida> obtener_clave(plataforma::Llavero& llavero, const EntradaClave& entrada,
                                       bool hay_libros) {
  // Two layers: a failed read means the store could not be asked, while an empty inner value means
  // the entry is absent.
  auto leida = llavero.leer(entrada.servicio, entrada.usuario);
  if (!leida) return fallo("no se pudo leer la clave: " + leida.error());
  if (leida->has_value()) {
    // A stored key is checked before it is handed out, so a malformed entry fails rather than
    // opening the books with it.
    if (auto r = revisar_clave_guardada(**leida); !r) return r.fallo();
    return ClaveObtenida{std::move(**leida), OrigenClave::Recuperada};
  }
  // Only a missing entry with no books reaches the code that makes a key.
  if (hay_libros) {
    return fallo(
        "el llavero no tiene la clave de la base y la base ya existe: no se crea una clave nueva");
  }

  auto bytes = bytes_al_azar();
  if (!bytes) return bytes.fallo();
  std::string nueva = clave_nueva_hex(*bytes);
  // The raw bytes are wiped once the hex text exists. The text itself still holds the key.
  bytes->fill(0);
  if (auto r = revisar_clave_guardada(nueva); !r) return r.fallo();
  if (auto e = llavero.escribir(entrada.servicio, entrada.usuario, nueva); !e) {
    return fallo("no se pudo guardar la clave: " + e.error());
  }
  // Read back after writing, so the key returned is the one the store actually keeps, not just the
  // one this call wrote.
  auto releida = llavero.leer(entrada.servicio, entrada.usuario);
  if (!releida) return fallo("no se pudo releer la clave: " + releida.error());
  if (!releida->has_value()) return fallo("no se pudo releer la clave: la entrada no está");
  if (auto r = revisar_clave_guardada(**releida); !r) return r.fallo();
  // Another writer may have stored first; its key is the one the store keeps.
  if (**releida == nueva) return ClaveObtenida{std::move(nueva), OrigenClave::Creada};
  return ClaveObtenida{std::move(**releida), OrigenClave::Recuperada};
}

}  // namespace zelto
