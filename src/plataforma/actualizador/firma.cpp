// minisign keys and signatures, verified with libsodium's Ed25519 and BLAKE2b.
#include "src/plataforma/actualizador/firma.h"
#include "src/comun/codificacion.h"
#include "src/comun/texto.h"

#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace zelto::plataforma::actualizacion {

namespace {

// libsodium must be set up once before any use; a static's initialisation is
// thread-safe.
bool sodium_listo() {
  // sodium_init returns 0 on first success, 1 when already initialised and -1 on failure, hence
  // the >= 0. A failure is kept for the whole process and never retried.
  static const bool listo = sodium_init() >= 0;
  return listo;
}

const char* const kSinSodium = "no se pudo iniciar libsodium";

// Blanks and line ends inside a minisign file's base64 are no part of it.
std::optional<std::string> base64_con_blancos(std::string_view texto) {
  std::string limpio;
  for (char c : texto)
    if (c != ' ' && c != '\r' && c != '\n' && c != '\t') limpio += c;
  return desde_base64(limpio);
}

// The lines of a minisign file; a trailing carriage return is not part of a line.
std::vector<std::string> lineas(const std::string& texto) {
  // Blank lines in the middle stay as empty strings, so callers can index lines by position. A
  // final '\n' adds no empty line: "a\r\nb\n" gives {"a", "b"}.
  std::vector<std::string> salida;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fin = texto.find('\n', inicio);
    if (fin == std::string::npos) fin = texto.size();
    std::string linea = texto.substr(inicio, fin - inicio);
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    salida.push_back(std::move(linea));
    inicio = fin + 1;
  }
  return salida;
}

bool empieza(std::string_view texto, std::string_view prefijo) {
  // substr clamps to the text's length, so a text shorter than the prefix simply compares unequal.
  return texto.substr(0, prefijo.size()) == prefijo;
}

// Reads N bytes from origen at desde unchecked; each caller has already checked the decoded size.
template <std::size_t N>
void copiar(std::array<std::uint8_t, N>& destino, const std::string& origen, std::size_t desde) {
  std::memcpy(destino.data(), origen.data() + desde, N);
}

}  // namespace

Resultado<LlavePublica> leer_llave_publica(std::string_view base64) {
  const Fallo mala = fallo("la llave pública de actualizaciones no es válida");
  const auto archivo = base64_con_blancos(base64);
  if (!archivo) return mala;
  const std::vector<std::string> l = lineas(*archivo);
  if (l.size() < 2 || !empieza(l[0], "untrusted comment:")) return mala;
  const auto bytes = base64_con_blancos(l[1]);
  // 42 bytes are the algorithm "Ed" (2), the key id (8) and the Ed25519 key (32), so the id starts
  // at 2 and the key at 10. Any lines after the key line are ignored.
  if (!bytes || bytes->size() != 42 || bytes->compare(0, 2, "Ed") != 0) return mala;
  LlavePublica llave;
  copiar(llave.id, *bytes, 2);
  copiar(llave.ed25519, *bytes, 10);
  return llave;
}

Resultado<Firma> leer_firma(std::string_view base64) {
  const Fallo mala = fallo("la firma de la actualización no es válida");
  const auto archivo = base64_con_blancos(base64);
  if (!archivo) return mala;
  const std::vector<std::string> l = lineas(*archivo);
  constexpr std::string_view confiable = "trusted comment: ";
  if (l.size() < 4 || !empieza(l[0], "untrusted comment:") || !empieza(l[2], confiable))
    return mala;
  const auto firma = base64_con_blancos(l[1]);
  const auto global = base64_con_blancos(l[3]);
  // The signature line holds 74 bytes: algorithm (2), key id (8) and signature (64). The global
  // signature is a bare 64 bytes.
  if (!firma || firma->size() != 74 || !global || global->size() != 64) return mala;
  // The legacy "Ed" form is told apart before the general check, so its refusal names the reason
  // instead of calling the signature invalid.
  if (firma->compare(0, 2, "Ed") == 0)
    return fallo("la firma de la actualización usa el formato antiguo, sin resumen previo");
  if (firma->compare(0, 2, "ED") != 0) return mala;
  Firma f;
  copiar(f.id, *firma, 2);
  copiar(f.del_archivo, *firma, 10);
  // lineas already stripped any carriage return, so the comment is exactly the bytes the global
  // signature covers.
  f.comentario_confiable = l[2].substr(confiable.size());
  copiar(f.global, *global, 0);
  return f;
}

Hecho verificar(const LlavePublica& llave, const Firma& firma,
                const std::array<std::uint8_t, 64>& resumen) {
  if (!sodium_listo()) return fallo(kSinSodium);
  if (firma.id != llave.id) return fallo("la actualización está firmada con otra llave");
  // The signed message is the 64-byte digest rather than the file, as the prehashed form requires.
  if (crypto_sign_verify_detached(firma.del_archivo.data(), resumen.data(), resumen.size(),
                                  llave.ed25519.data()) != 0)
    return fallo("la firma no corresponde al paquete descargado");
  // The trusted comment is covered too, so it cannot be swapped between signatures.
  std::vector<std::uint8_t> global(firma.del_archivo.begin(), firma.del_archivo.end());
  global.insert(global.end(), firma.comentario_confiable.begin(), firma.comentario_confiable.end());
  if (crypto_sign_verify_detached(firma.global.data(), global.data(), global.size(),
                                  llave.ed25519.data()) != 0)
    return fallo("la firma global de la actualización no es válida");
  return hecho();
}

Resultado<std::array<std::uint8_t, 64>> resumen_blake2b(int fd) {
  if (!sodium_listo()) return fallo(kSinSodium);
  crypto_generichash_state estado;
  // No key, and an output length of 64 selects BLAKE2b-512.
  crypto_generichash_init(&estado, nullptr, 0, 64);
  std::vector<unsigned char> espacio(1 << 16);
  while (true) {
    // Reads 64 KiB at a time until end of file, retrying on EINTR. Any other read error abandons
    // the partial digest and returns the system's message.
    const ssize_t leidos = read(fd, espacio.data(), espacio.size());
    if (leidos < 0) {
      if (errno == EINTR) continue;
      return fallo(texto_error_sistema(errno));
    }
    if (leidos == 0) break;
    crypto_generichash_update(&estado, espacio.data(), static_cast<unsigned long long>(leidos));
  }
  std::array<std::uint8_t, 64> resumen{};
  crypto_generichash_final(&estado, resumen.data(), resumen.size());
  return resumen;
}

}  // namespace zelto::plataforma::actualizacion
