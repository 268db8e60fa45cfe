// The attachment cipher over OpenSSL 3: HKDF-SHA256 for the key, AES-256-GCM for the files.
#include "src/adjuntos/adjuntos.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <system_error>
#include <vector>

#include "src/adjuntos/archivos.h"
#include "src/comun/codificacion.h"
#include "src/comun/escritura.h"
#include "src/comun/texto.h"

namespace zelto {

namespace {

constexpr char kInvalido[] = "identificador de adjunto inválido";
constexpr char kClaveInvalida[] = "clave inválida";
constexpr char kNoCifra[] = "no se pudo cifrar";
constexpr char kAusente[] = "el adjunto no está en esta computadora";
constexpr char kDanado[] = "el adjunto está dañado";
constexpr char kAlterado[] = "el adjunto está dañado o fue alterado";

// The cipher takes lengths as int: long contents go through in pieces.
constexpr std::size_t kTrozo = std::size_t{1} << 30;

struct LiberarCifrador {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Cifrador = std::unique_ptr<EVP_CIPHER_CTX, LiberarCifrador>;

// Key bytes that are wiped when they go out of scope, so they never linger in freed memory.
struct Secreto {
  explicit Secreto(std::size_t n) : b(n) {}
  ~Secreto() { OPENSSL_cleanse(b.data(), b.size()); }
  std::vector<unsigned char> b;
};

std::string texto_azar() {
  unsigned long e = ERR_get_error();
  ERR_clear_error();
  if (e == 0) return "no se pudo obtener bytes al azar";
  char t[256];
  ERR_error_string_n(e, t, sizeof t);
  return t;
}

Resultado<std::string> bytes_al_azar(std::size_t n) {
  std::string b(n, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(b.data()), static_cast<int>(n)) != 1)
    return fallo(texto_azar());
  return b;
}

const unsigned char* sin_signo(const char* p) { return reinterpret_cast<const unsigned char*>(p); }
unsigned char* sin_signo(char* p) { return reinterpret_cast<unsigned char*>(p); }

// Runs the cipher over `entrada` into `salida` (same length), piece by piece.
bool pasar(EVP_CIPHER_CTX* c, bool cifrando, const char* entrada, std::size_t largo, char* salida) {
  for (std::size_t hecho_ya = 0; hecho_ya < largo;) {
    std::size_t pedazo = std::min(kTrozo, largo - hecho_ya);
    int salio = 0;
    int ok = cifrando ? EVP_EncryptUpdate(c, sin_signo(salida + hecho_ya), &salio,
                                          sin_signo(entrada + hecho_ya), static_cast<int>(pedazo))
                      : EVP_DecryptUpdate(c, sin_signo(salida + hecho_ya), &salio,
                                          sin_signo(entrada + hecho_ya), static_cast<int>(pedazo));
    // GCM is a stream mode: every byte in comes out at once.
    if (ok != 1 || static_cast<std::size_t>(salio) != pedazo) return false;
    hecho_ya += pedazo;
  }
  return true;
}

Resultado<std::string> cifrar(const ClaveAdjuntos& clave, const std::string& nonce,
                              std::string_view contenido) {
  Cifrador c(EVP_CIPHER_CTX_new());
  if (!c || EVP_EncryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kLargoNonce),
                          nullptr) != 1 ||
      EVP_EncryptInit_ex(c.get(), nullptr, nullptr, clave.data(), sin_signo(nonce.data())) != 1)
    return fallo(kNoCifra);
  std::string archivo;
  archivo.resize(kLargoNonce + contenido.size() + kLargoEtiqueta);
  archivo.replace(0, kLargoNonce, nonce);
  char* cifrado = archivo.data() + kLargoNonce;
  if (!pasar(c.get(), true, contenido.data(), contenido.size(), cifrado)) return fallo(kNoCifra);
  int resto = 0;
  if (EVP_EncryptFinal_ex(c.get(), sin_signo(cifrado + contenido.size()), &resto) != 1 ||
      resto != 0)
    return fallo(kNoCifra);
  if (EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kLargoEtiqueta),
                          archivo.data() + kLargoNonce + contenido.size()) != 1)
    return fallo(kNoCifra);
  return archivo;
}

// Decrypts and checks the tag in one pass: OpenSSL compares the tag in constant time
// at the end, and the plaintext is handed out only after it matched; on a mismatch
// it is wiped, so nothing unauthenticated ever leaves this function.
Resultado<std::string> descifrar(const ClaveAdjuntos& clave, std::string_view archivo) {
  std::string_view nonce = archivo.substr(0, kLargoNonce);
  std::string_view cifrado =
      archivo.substr(kLargoNonce, archivo.size() - kLargoNonce - kLargoEtiqueta);
  std::string etiqueta(archivo.substr(archivo.size() - kLargoEtiqueta));
  Cifrador c(EVP_CIPHER_CTX_new());
  if (!c || EVP_DecryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kLargoNonce),
                          nullptr) != 1 ||
      EVP_DecryptInit_ex(c.get(), nullptr, nullptr, clave.data(), sin_signo(nonce.data())) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kLargoEtiqueta),
                          etiqueta.data()) != 1)
    return fallo(kAlterado);
  std::string claro(cifrado.size(), '\0');
  bool ok = pasar(c.get(), false, cifrado.data(), cifrado.size(), claro.data());
  int resto = 0;
  unsigned char fin[16];
  ok = ok && EVP_DecryptFinal_ex(c.get(), fin, &resto) == 1 && resto == 0;
  if (!ok) {
    OPENSSL_cleanse(claro.data(), claro.size());
    return fallo(kAlterado);
  }
  return claro;
}

}  // namespace

Resultado<std::string> nuevo_id_adjunto() {
  ZELTO_TOMAR(azar, bytes_al_azar(16));
  return a_hex(azar);
}

Resultado<std::filesystem::path> ruta_adjunto(const std::filesystem::path& carpeta,
                                              std::string_view id) {
  if (!es_hex_minusculas(id, 32)) return fallo(kInvalido);
  return carpeta / (std::string(id) + ".bin");
}

Resultado<ClaveAdjuntos> clave_adjuntos(std::string_view clave_base) {
  auto bytes = desde_hex(clave_base);
  if (!bytes) return fallo(kClaveInvalida);
  const std::size_t largo = bytes->size();
  Secreto material(largo);
  std::copy(bytes->begin(), bytes->end(), material.b.begin());
  OPENSSL_cleanse(bytes->data(), bytes->size());
  EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
  EVP_KDF_CTX* ctx = kdf ? EVP_KDF_CTX_new(kdf) : nullptr;
  EVP_KDF_free(kdf);
  if (!ctx) return fallo(kClaveInvalida);
  char digesto[] = "SHA256";
  OSSL_PARAM parametros[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digesto, 0),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, material.b.data(), largo),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<char*>(kSalAdjuntos.data()),
                                        kSalAdjuntos.size()),
      OSSL_PARAM_construct_octet_string(
          OSSL_KDF_PARAM_INFO, const_cast<char*>(kInfoAdjuntos.data()), kInfoAdjuntos.size()),
      OSSL_PARAM_construct_end(),
  };
  ClaveAdjuntos clave{};
  int ok = EVP_KDF_derive(ctx, clave.data(), clave.size(), parametros);
  EVP_KDF_CTX_free(ctx);
  if (ok != 1) {
    ERR_clear_error();
    return fallo(kClaveInvalida);
  }
  return clave;
}

Hecho cifrar_adjunto(const std::filesystem::path& carpeta, std::string_view clave_base,
                     std::string_view id, std::string_view contenido) {
  // The folder made by the first receipt must reach the disk with it.
  if (auto creada = crear_carpetas(carpeta); !creada) return creada;
  auto clave = clave_adjuntos(clave_base);
  if (!clave) return fallo(kClaveInvalida);
  ZELTO_TOMAR(nonce, bytes_al_azar(kLargoNonce));
  if (contenido.size() > kMaximoContenido) return fallo(kNoCifra);
  auto archivo = cifrar(*clave, nonce, contenido);
  OPENSSL_cleanse(clave->data(), clave->size());
  if (!archivo) return archivo.fallo();
  // The id is tested only now, as the last step before the path is needed.
  ZELTO_TOMAR(ruta, ruta_adjunto(carpeta, id));
  return escribir_entero(ruta, *archivo);
}

Resultado<std::string> leer_adjunto(const std::filesystem::path& carpeta,
                                    std::string_view clave_base, std::string_view id) {
  ZELTO_TOMAR(ruta, ruta_adjunto(carpeta, id));
  // Nothing longer than the longest file ever stored is read, and nothing but a
  // regular file: a stored file that grew is refused below from its size alone,
  // without holding it in memory.
  auto lectura = leer_acotado(ruta, kMaximoArchivoAdjunto);
  if (!lectura || lectura->desenlace == LecturaAcotada::Desenlace::no_regular)
    return fallo(kAusente);
  bool largo_de_mas = lectura->desenlace == LecturaAcotada::Desenlace::demasiado_grande;
  const std::string& archivo = lectura->bytes;
  if (!largo_de_mas && archivo.size() <= kLargoNonce) return fallo(kDanado);
  auto clave = clave_adjuntos(clave_base);
  if (!clave) return fallo(kClaveInvalida);
  if (largo_de_mas || archivo.size() - kLargoNonce < kLargoEtiqueta) return fallo(kAlterado);
  auto claro = descifrar(*clave, archivo);
  OPENSSL_cleanse(clave->data(), clave->size());
  return claro;
}

void barrer_adjuntos(const std::filesystem::path& carpeta, const std::set<std::string>* nombrados) {
  namespace fs = std::filesystem;
  constexpr std::string_view bin = ".bin", parcial = ".bin.", final = ".parcial";
  // "<32 hex>.bin.<16 hex>.parcial": the temporary name beside an id's file.
  auto a_medias = [&](std::string_view n) {
    return n.size() == 32 + parcial.size() + 16 + final.size() &&
           es_hex_minusculas(n.substr(0, 32), 32) && n.substr(32, parcial.size()) == parcial &&
           es_hex_minusculas(n.substr(32 + parcial.size(), 16), 16) && n.ends_with(final);
  };
  auto sin_fila = [&](std::string_view n) {
    return nombrados && n.size() == 32 + bin.size() && n.ends_with(bin) &&
           es_hex_minusculas(n.substr(0, 32), 32) &&
           nombrados->count(std::string(n.substr(0, 32))) == 0;
  };
  bool alguno = false;
  std::error_code ec;
  for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string nombre = it->path().filename().native();
    std::error_code ignorado;
    if (a_medias(nombre)) {
      if (it->is_regular_file(ignorado)) fs::remove(it->path(), ignorado);
    } else if (sin_fila(nombre) && it->is_regular_file(ignorado)) {
      alguno = fs::remove(it->path(), ignorado) || alguno;
    }
  }
  // A receipt swept that came back after a power cut would only be swept again; the sync
  // keeps the folder as the answer of the next open found it.
  if (alguno) (void)sincronizar_carpeta(carpeta);
}

}  // namespace zelto
