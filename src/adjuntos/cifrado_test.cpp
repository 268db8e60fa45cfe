// Attachment files: the key derivation, the file format, and every way a stored file
// or an id can be wrong, each with its own text and never with garbage as content.
#include "src/adjuntos/adjuntos.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace zelto {
namespace {

namespace fs = std::filesystem;

const std::string kClave = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
const std::string kOtraClave = "ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100";
const std::string kId = "0123456789abcdef0123456789abcdef";

std::string hex(const unsigned char* b, std::size_t n) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    s += kHex[b[i] >> 4];
    s += kHex[b[i] & 0xF];
  }
  return s;
}

std::string desde_hex(const std::string& h) {
  std::string b;
  for (std::size_t i = 0; i < h.size(); i += 2)
    b += static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16));
  return b;
}

// HKDF-SHA256 written out from RFC 5869 with plain HMAC, to check the derivation
// against something other than itself.
std::string hkdf_a_mano(const std::string& ikm) {
  unsigned char prk[32];
  unsigned int n = 0;
  HMAC(EVP_sha256(), kSalAdjuntos.data(), static_cast<int>(kSalAdjuntos.size()),
       reinterpret_cast<const unsigned char*>(ikm.data()), ikm.size(), prk, &n);
  std::string t1 = std::string(kInfoAdjuntos) + '\x01';
  unsigned char okm[32];
  HMAC(EVP_sha256(), prk, 32, reinterpret_cast<const unsigned char*>(t1.data()), t1.size(), okm,
       &n);
  return std::string(reinterpret_cast<char*>(okm), 32);
}

class Cifrado : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta =
        fs::temp_directory_path() / ("zelto-cifrado-" + std::to_string(::getpid())) / "adjuntos";
    fs::remove_all(carpeta.parent_path());
  }
  void TearDown() override { fs::remove_all(carpeta.parent_path()); }
  fs::path archivo(const std::string& id = kId) { return carpeta / (id + ".bin"); }
  std::string leer_bytes(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  void escribir_bytes(const fs::path& ruta, const std::string& bytes) {
    fs::create_directories(ruta.parent_path());
    std::ofstream(ruta, std::ios::binary | std::ios::trunc) << bytes;
  }
  fs::path carpeta;
};

TEST_F(Cifrado, LaClaveEsHkdfSha256DeLaClaveDeLaBase) {
  auto clave = clave_adjuntos(kClave);
  ASSERT_TRUE(clave) << clave.error();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(clave->data()), 32),
            hkdf_a_mano(desde_hex(kClave)));
  // Pinned: the salt and the derivation must never change, or stored files are lost.
  EXPECT_EQ(hex(clave->data(), 32),
            "9e935ea8d0771f798e3fb8d43d1d86da643266454b7ea6c52445442de9e51e15");
  auto mayusculas =
      clave_adjuntos("00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF");
  ASSERT_TRUE(mayusculas);
  EXPECT_EQ(*mayusculas, *clave);
  EXPECT_NE(*clave_adjuntos(kOtraClave), *clave);
  for (std::string mala :
       {kClave.substr(1), kClave.substr(0, 63) + "g", std::string("0x"), std::string(" 0")})
    EXPECT_EQ(clave_adjuntos(mala).error(), "clave inválida") << mala;
}

TEST_F(Cifrado, IdsNuevosYAceptados) {
  auto a = nuevo_id_adjunto();
  auto b = nuevo_id_adjunto();
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  EXPECT_TRUE(ruta_adjunto(carpeta, *a)) << *a;
  EXPECT_EQ(*ruta_adjunto(carpeta, kId), carpeta / (kId + ".bin"));
  const std::string malos[] = {
      "",
      kId.substr(1),                       // 31
      kId + "0",                           // 33
      "0123456789abcdeg0123456789abcdef",  // g
      "0123456789ABCDEF0123456789ABCDEF",  // upper case is not an id
      "../../../../../../../../etc/pass",  // 32 bytes of path
      "0123456789abcdef/123456789abcdef",
      "0123456789abcdef\\123456789abcdef",
      std::string("0123456789abcdef\0"
                  "123456789abcde",
                  32),
      "0123456789abcdef 123456789abcdef",
  };
  for (const auto& id : malos) {
    EXPECT_EQ(ruta_adjunto(carpeta, id).error(), "identificador de adjunto inválido") << id;
    EXPECT_EQ(leer_adjunto(carpeta, kClave, id).error(), "identificador de adjunto inválido") << id;
  }
}

TEST_F(Cifrado, IdaYVuelta) {
  std::string binario;
  for (int i = 0; i < 70000; ++i) binario += static_cast<char>((i * 7919) & 0xFF);
  for (const std::string& contenido :
       {std::string(), std::string("a"), std::string("\0\0\xff", 3), binario}) {
    ASSERT_TRUE(cifrar_adjunto(carpeta, kClave, kId, contenido));
    EXPECT_EQ(fs::file_size(archivo()), contenido.size() + 28);
    auto leido = leer_adjunto(carpeta, kClave, kId);
    ASSERT_TRUE(leido) << leido.error();
    EXPECT_EQ(*leido, contenido);
  }
  // A fresh nonce every time: the same content never gives the same file.
  ASSERT_TRUE(cifrar_adjunto(carpeta, kClave, kId, "igual"));
  std::string primero = leer_bytes(archivo());
  ASSERT_TRUE(cifrar_adjunto(carpeta, kClave, kId, "igual"));
  EXPECT_NE(leer_bytes(archivo()).substr(0, 12), primero.substr(0, 12));
}

TEST_F(Cifrado, LeeElFormatoHechoAparte) {
  // nonce, AES-256-GCM without associated data, tag: built here with the raw cipher.
  std::string clave = hkdf_a_mano(desde_hex(kClave));
  std::string nonce = "doce bytes!!";
  std::string claro = "recibo de prueba";
  std::string cifrado(claro.size(), '\0');
  unsigned char etiqueta[16];
  EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
  int n = 0;
  EVP_EncryptInit_ex(c, EVP_aes_256_gcm(), nullptr,
                     reinterpret_cast<const unsigned char*>(clave.data()),
                     reinterpret_cast<const unsigned char*>(nonce.data()));
  EVP_EncryptUpdate(c, reinterpret_cast<unsigned char*>(cifrado.data()), &n,
                    reinterpret_cast<const unsigned char*>(claro.data()),
                    static_cast<int>(claro.size()));
  EVP_EncryptFinal_ex(c, etiqueta, &n);
  EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, 16, etiqueta);
  EVP_CIPHER_CTX_free(c);
  escribir_bytes(archivo(), nonce + cifrado + std::string(reinterpret_cast<char*>(etiqueta), 16));
  auto leido = leer_adjunto(carpeta, kClave, kId);
  ASSERT_TRUE(leido) << leido.error();
  EXPECT_EQ(*leido, claro);
}

TEST_F(Cifrado, ArchivosDanadosAlteradosOAjenos) {
  const std::string contenido = "contenido del recibo";  // 20 bytes: file of 48
  ASSERT_TRUE(cifrar_adjunto(carpeta, kClave, kId, contenido));
  const std::string bueno = leer_bytes(archivo());
  ASSERT_EQ(bueno.size(), 48u);
  auto cambiado = [&](std::size_t i) {
    std::string b = bueno;
    b[i] = static_cast<char>(b[i] ^ 0x01);
    return b;
  };
  const std::string alterado = "el adjunto está dañado o fue alterado";
  struct Caso {
    const char* que;
    std::string bytes;
    std::string clave;
    std::string error;
  } casos[] = {
      {"vacío", "", kClave, "el adjunto está dañado"},
      {"solo el nonce", bueno.substr(0, 12), kClave, "el adjunto está dañado"},
      {"nonce y un byte", bueno.substr(0, 13), kClave, alterado},
      {"27 bytes", bueno.substr(0, 27), kClave, alterado},
      {"sin el último byte", bueno.substr(0, 47), kClave, alterado},
      {"un byte de más", bueno + "x", kClave, alterado},
      {"nonce cambiado", cambiado(0), kClave, alterado},
      {"cifrado cambiado", cambiado(20), kClave, alterado},
      {"etiqueta cambiada", cambiado(47), kClave, alterado},
      {"otra clave de base", bueno, kOtraClave, alterado},
      {"ajeno", std::string(48, 'z'), kClave, alterado},
      // The order of the checks: a file too short is reported before the key is looked at.
      {"corto con clave mala", bueno.substr(0, 12), "xyz", "el adjunto está dañado"},
      {"clave mala", bueno, "xyz", "clave inválida"},
      {"clave mala y 13 bytes", bueno.substr(0, 13), "0g", "clave inválida"},
  };
  for (const auto& c : casos) {
    escribir_bytes(archivo(), c.bytes);
    auto r = leer_adjunto(carpeta, c.clave, kId);
    ASSERT_FALSE(r) << c.que << " dio contenido";
    EXPECT_EQ(r.error(), c.error) << c.que;
  }
  escribir_bytes(archivo(), bueno);
  EXPECT_EQ(*leer_adjunto(carpeta, kClave, kId), contenido);
}

TEST_F(Cifrado, AdjuntoQueNoEsUnArchivoComun) {
  const std::string ausente = "el adjunto no está en esta computadora";
  EXPECT_EQ(leer_adjunto(carpeta, kClave, kId).error(), ausente);
  fs::create_directories(archivo());
  EXPECT_EQ(leer_adjunto(carpeta, kClave, kId).error(), ausente) << "una carpeta";
  fs::remove(archivo());
  ASSERT_EQ(::mkfifo(archivo().c_str(), 0600), 0);
  EXPECT_EQ(leer_adjunto(carpeta, kClave, kId).error(), ausente) << "un FIFO no debe bloquear";
  fs::remove(archivo());
  fs::create_symlink("/dev/zero", archivo());
  EXPECT_EQ(leer_adjunto(carpeta, kClave, kId).error(), ausente) << "un dispositivo sin fin";
}

TEST_F(Cifrado, ArchivoMasLargoQueElFormatoNoSeLee) {
  fs::create_directories(carpeta);
  // A sparse file one byte past the longest valid one: refused from its size alone.
  std::uint64_t largo = kLargoNonce + kMaximoCifrado + kLargoEtiqueta + 1;
  { std::ofstream(archivo(), std::ios::binary) << ""; }
  if (::truncate(archivo().c_str(), static_cast<off_t>(largo)) != 0)
    GTEST_SKIP() << "sin archivos dispersos";
  EXPECT_EQ(leer_adjunto(carpeta, kClave, kId).error(), "el adjunto está dañado o fue alterado");
  EXPECT_EQ(leer_adjunto(carpeta, "0", kId).error(), "clave inválida");
}

TEST_F(Cifrado, ElLargoDelMayorAdjuntoEsElLimiteDeLectura) {
  // The largest receipt a person may attach reads back; a file one byte longer was not
  // written by this program, even when it is a valid ciphertext under the right key.
  const std::string mayor(kMaximoAdjunto, 'r');
  ASSERT_TRUE(cifrar_adjunto(carpeta, kClave, kId, mayor));
  ASSERT_EQ(fs::file_size(archivo()), kMaximoArchivoAdjunto);
  auto leido = leer_adjunto(carpeta, kClave, kId);
  ASSERT_TRUE(leido) << leido.error();
  EXPECT_EQ(leido->size(), mayor.size());
  ASSERT_TRUE(cifrar_adjunto(carpeta, kClave, kId, mayor + "r"));
  EXPECT_EQ(leer_adjunto(carpeta, kClave, kId).error(), "el adjunto está dañado o fue alterado");
  // A stored file that grew to 2 GiB (sparse: no disk is used) is refused from its
  // size: nothing of it is read.
  ASSERT_TRUE(cifrar_adjunto(carpeta, kClave, kId, "recibo"));
  if (::truncate(archivo().c_str(), off_t{2} << 30) != 0) GTEST_SKIP() << "sin archivos dispersos";
  EXPECT_EQ(leer_adjunto(carpeta, kClave, kId).error(), "el adjunto está dañado o fue alterado");
}

TEST_F(Cifrado, FallasAlGuardar) {
  EXPECT_EQ(cifrar_adjunto(carpeta, kClave, "no-es-un-id", "x").error(),
            "identificador de adjunto inválido");
  EXPECT_TRUE(fs::is_empty(carpeta)) << "nada escrito";
  EXPECT_EQ(cifrar_adjunto(carpeta, "abc", kId, "x").error(), "clave inválida");
  EXPECT_FALSE(fs::exists(archivo()));
  // The folder's place is taken by a file: the system's own text.
  fs::remove_all(carpeta);
  escribir_bytes(carpeta, "");
  EXPECT_EQ(cifrar_adjunto(carpeta, kClave, kId, "x").error(), "Not a directory (os error 20)");
}

}  // namespace
}  // namespace zelto
