// Whether every page of an encrypted file is the page its key wrote there.
#include "base/paginas_cifradas.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/sentencia.h"

namespace zelto {

namespace {

namespace fs = std::filesystem;

// What the engine answers for one of its settings of the file open as main.
std::optional<std::string> ajuste(sqlite3* db, std::string_view nombre) {
  auto s = preparar_una(db, "PRAGMA main." + std::string(nombre));
  if (!s || sqlite3_step(s->get()) != SQLITE_ROW) return std::nullopt;
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s->get(), 0));
  if (!t) return std::nullopt;
  return std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s->get(), 0)));
}

std::optional<long> numero(const std::optional<std::string>& texto, int base = 10) {
  if (!texto || texto->empty()) return std::nullopt;
  long n = 0;
  auto [fin, ec] = std::from_chars(texto->data(), texto->data() + texto->size(), n, base);
  if (ec != std::errc() || fin != texto->data() + texto->size()) return std::nullopt;
  return n;
}

const EVP_MD* resumen(std::string_view nombre) {
  return nombre == "SHA1"     ? EVP_sha1()
         : nombre == "SHA256" ? EVP_sha256()
         : nombre == "SHA512" ? EVP_sha512()
                              : nullptr;
}

// How the engine lays out and authenticates each page of one file: AES-256 in CBC mode,
// each page's initialization vector and then its code in the reserve at the page's end;
// the code covers the page up to the end of the vector, followed by its number, under a key
// worked out from the encryption key and the file's salt with a mask.
struct Ajustes {
  std::size_t pagina = 0;
  std::string codigo;                  // the digest of the pages' codes
  const EVP_MD* derivacion = nullptr;  // the digest that works out the codes' key
  enum class Orden { menor, mayor } orden = Orden::menor;  // of the page number's bytes
  unsigned char mascara = 0;
  int iteraciones = 0;
};

constexpr std::size_t kSal = 16;
constexpr std::size_t kVector = 16;
constexpr std::size_t kBloque = 16;

// The file's settings when they are ones this check works out as the engine does.
std::optional<Ajustes> reproducibles(sqlite3* db) {
  if (ajuste(db, "cipher") != "AES-256-CBC") return std::nullopt;
  if (ajuste(db, "cipher_use_hmac") != "1") return std::nullopt;
  if (ajuste(db, "cipher_plaintext_header_size") != "0") return std::nullopt;
  Ajustes a;
  auto pagina = numero(ajuste(db, "cipher_page_size"));
  if (!pagina || *pagina < 512 || *pagina > 65536 || (*pagina & (*pagina - 1)) != 0)
    return std::nullopt;
  a.pagina = static_cast<std::size_t>(*pagina);
  auto codigo = ajuste(db, "cipher_hmac_algorithm");
  if (!codigo || !codigo->starts_with("HMAC_") || !resumen(codigo->substr(5))) return std::nullopt;
  a.codigo = codigo->substr(5);
  auto derivacion = ajuste(db, "cipher_kdf_algorithm");
  if (!derivacion || !derivacion->starts_with("PBKDF2_HMAC_")) return std::nullopt;
  a.derivacion = resumen(derivacion->substr(12));
  if (!a.derivacion) return std::nullopt;
  auto orden = ajuste(db, "cipher_hmac_pgno");
  if (orden == "le" || (orden == "native" && std::endian::native == std::endian::little))
    a.orden = Ajustes::Orden::menor;
  else if (orden == "be" || (orden == "native" && std::endian::native == std::endian::big))
    a.orden = Ajustes::Orden::mayor;
  else
    return std::nullopt;
  auto mascara = numero(ajuste(db, "cipher_hmac_salt_mask"), 16);
  if (!mascara || *mascara < 0 || *mascara > 255) return std::nullopt;
  a.mascara = static_cast<unsigned char>(*mascara);
  auto iteraciones = numero(ajuste(db, "fast_kdf_iter"));
  if (!iteraciones || *iteraciones < 1 || *iteraciones > 1'000'000) return std::nullopt;
  a.iteraciones = static_cast<int>(*iteraciones);
  return a;
}

Hecho por_el_motor(sqlite3* db) {
  auto s = preparar_una(db, "PRAGMA main.cipher_integrity_check");
  if (!s) return s.fallo();
  const int rc = sqlite3_step(s->get());
  if (rc == SQLITE_DONE) return hecho();
  if (rc != SQLITE_ROW) return fallo(mensaje_motor(db));
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s->get(), 0));
  return fallo(t ? t : "una página no se autentica");
}

// All `n` bytes at `desde`, or false.
bool leer(int fd, unsigned char* destino, std::size_t n, off_t desde) {
  while (n > 0) {
    const ssize_t r = pread(fd, destino, n, desde);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    destino += r;
    n -= static_cast<std::size_t>(r);
    desde += r;
  }
  return true;
}

struct Archivo {
  int fd = -1;
  ~Archivo() {
    if (fd >= 0) close(fd);
  }
};

struct Secreto {
  std::array<unsigned char, 32> bytes{};
  ~Secreto() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// The engine never writes the page that holds the byte its locks use, and its own check
// passes over it too.
constexpr std::uint64_t kByteDeLosCerrojos = 0x40000000;

}  // namespace

Hecho paginas_autenticadas(sqlite3* db, const fs::path& archivo,
                           std::span<const unsigned char, 48> clave, unsigned hilos) {
  Archivo f;
  f.fd = open(archivo.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat estado {};
  if (f.fd < 0 || fstat(f.fd, &estado) != 0) return fallo("no se pudo leer el archivo");
  // A header left plain keeps the salt out of the file.
  if (ajuste(db, "cipher_plaintext_header_size") == "0") {
    std::array<unsigned char, kSal> inicio{};
    if (!leer(f.fd, inicio.data(), inicio.size(), 0) ||
        std::memcmp(inicio.data(), clave.data() + 32, kSal) != 0) {
      return fallo("no empieza con la sal de su clave");
    }
  }
  auto ajustes = reproducibles(db);
  if (!ajustes) return por_el_motor(db);
  const Ajustes& a = *ajustes;

  const auto tamano = static_cast<std::uint64_t>(estado.st_size);
  if (tamano == 0 || tamano % a.pagina != 0) return fallo("no termina al final de una página");
  const std::uint64_t paginas = tamano / a.pagina;

  std::array<unsigned char, kSal> sal{};
  std::memcpy(sal.data(), clave.data() + 32, kSal);
  for (unsigned char& b : sal) b ^= a.mascara;
  Secreto llave;
  if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(clave.data()), 32, sal.data(),
                        static_cast<int>(sal.size()), a.iteraciones, a.derivacion,
                        static_cast<int>(llave.bytes.size()), llave.bytes.data()) != 1) {
    return fallo("no se pudo derivar la clave de los códigos");
  }

  const EVP_MD* md = resumen(a.codigo);
  const auto largo_codigo = static_cast<std::size_t>(EVP_MD_get_size(md));
  std::size_t reserva = kVector + largo_codigo;
  reserva = (reserva + kBloque - 1) / kBloque * kBloque;
  if (reserva >= a.pagina) return por_el_motor(db);
  // The code covers the page up to the end of its vector; it is written right after it.
  const std::size_t cubierto = a.pagina - reserva + kVector;
  const std::uint64_t de_los_cerrojos = kByteDeLosCerrojos / a.pagina + 1;

  std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr),
                                                        EVP_MAC_free);
  if (!mac) return fallo("no se pudo preparar el código de las páginas");

  // The first page found wrong, or 0; and whether any part could not be read.
  std::atomic<std::uint64_t> mala{0};
  std::atomic<bool> ilegible{false};
  const auto revisar = [&](std::uint64_t desde, std::uint64_t hasta) {
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> ctx(EVP_MAC_CTX_new(mac.get()),
                                                                  EVP_MAC_CTX_free);
    std::string nombre = a.codigo;
    const OSSL_PARAM parametros[] = {OSSL_PARAM_construct_utf8_string("digest", nombre.data(), 0),
                                     OSSL_PARAM_construct_end()};
    if (!ctx || EVP_MAC_init(ctx.get(), llave.bytes.data(), llave.bytes.size(), parametros) != 1) {
      ilegible = true;
      return;
    }
    constexpr std::uint64_t kDeUnaVez = 64;
    std::vector<unsigned char> lectura(kDeUnaVez * a.pagina);
    std::array<unsigned char, EVP_MAX_MD_SIZE> calculado{};
    for (std::uint64_t p = desde; p <= hasta && mala == 0 && !ilegible;) {
      const std::uint64_t n = std::min(kDeUnaVez, hasta - p + 1);
      if (!leer(f.fd, lectura.data(), n * a.pagina, static_cast<off_t>((p - 1) * a.pagina))) {
        ilegible = true;
        return;
      }
      for (std::uint64_t i = 0; i < n; ++i, ++p) {
        if (p == de_los_cerrojos) continue;
        const unsigned char* pagina = lectura.data() + i * a.pagina;
        // The first page begins with the salt, outside the code.
        const std::size_t desde_byte = p == 1 ? kSal : 0;
        const auto numero_pagina = static_cast<std::uint32_t>(p);
        std::array<unsigned char, 4> en_bytes{};
        for (int b = 0; b < 4; ++b) {
          const int corrimiento = a.orden == Ajustes::Orden::menor ? 8 * b : 8 * (3 - b);
          en_bytes[static_cast<std::size_t>(b)] =
              static_cast<unsigned char>(numero_pagina >> corrimiento);
        }
        std::size_t largo = 0;
        // A null key starts the code again under the key already given.
        if (EVP_MAC_init(ctx.get(), nullptr, 0, nullptr) != 1 ||
            EVP_MAC_update(ctx.get(), pagina + desde_byte, cubierto - desde_byte) != 1 ||
            EVP_MAC_update(ctx.get(), en_bytes.data(), en_bytes.size()) != 1 ||
            EVP_MAC_final(ctx.get(), calculado.data(), &largo, calculado.size()) != 1 ||
            largo != largo_codigo) {
          ilegible = true;
          return;
        }
        if (CRYPTO_memcmp(calculado.data(), pagina + cubierto, largo_codigo) != 0) {
          std::uint64_t ninguna = 0;
          mala.compare_exchange_strong(ninguna, p);
          return;
        }
      }
    }
  };

  // Parts of at least some thousand pages, so a small file is checked where it is.
  constexpr std::uint64_t kPorHilo = 1024;
  const auto partes =
      static_cast<unsigned>(std::clamp<std::uint64_t>(paginas / kPorHilo, 1, std::max(1u, hilos)));
  std::vector<std::future<void>> otras;
  for (unsigned k = 1; k < partes; ++k) {
    otras.push_back(std::async(std::launch::async, revisar, 1 + paginas * k / partes,
                               paginas * (k + 1) / partes));
  }
  revisar(1, paginas / partes);
  for (auto& o : otras) o.get();
  if (ilegible) return fallo("no se pudo leer el archivo");
  if (const std::uint64_t p = mala; p != 0)
    return fallo("la página " + std::to_string(p) + " no se autentica");
  return hecho();
}

}  // namespace zelto
