// The size a response head announces, and SHA-256 of files on the standard's vectors
// and around the reading block.
#include "src/ia/descargas.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>

#include "src/ia/prueba_ia.h"

namespace zelto::ia {
namespace {

using namespace prueba;

TEST(LargoAnunciado, LaUltimaLineaValidaGana) {
  struct Caso {
    std::string cabeceras;
    std::optional<std::uint64_t> largo;
  } casos[] = {
      {"HTTP/2 200\r\ncontent-length: 123\r\n\r\n", 123},
      {"Content-Length:123\n", 123},
      {"CONTENT-LENGTH:   +123  \r\n", 123},
      {"content-length : 123\r\n", std::nullopt},  // a blank before the colon
      {" content-length: 123\r\n", std::nullopt},  // a blank before the name
      {"content-length: -5\r\n", std::nullopt},
      {"content-length: 1 2\r\n", std::nullopt},
      {"content-length: +\r\n", std::nullopt},
      {"content-length:\r\n", std::nullopt},
      {"content-length: 18446744073709551615\r\n", 18446744073709551615ull},
      {"content-length: 18446744073709551616\r\n", std::nullopt},
      {"content-lengths: 9\r\n", std::nullopt},
      // A redirect chain: the redirect's length stays unless the final answer has one.
      {"HTTP/1.1 302 Found\r\nContent-Length: 50\r\n\r\nHTTP/1.1 200 OK\r\n\r\n", 50},
      {"HTTP/1.1 302 Found\r\nContent-Length: 50\r\n\r\nHTTP/1.1 200 OK\r\ncontent-length: "
       "7000\r\n\r\n",
       7000},
      {"content-length: 10\r\ncontent-length: x\r\n", 10},  // an invalid line changes nothing
      {"", std::nullopt},
  };
  for (const auto& c : casos) EXPECT_EQ(largo_anunciado(c.cabeceras), c.largo) << c.cabeceras;
}

std::string sha256(const std::string& bytes) {
  unsigned char r[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), r);
  std::string hex;
  for (unsigned char b : r) {
    hex += "0123456789abcdef"[b >> 4];
    hex += "0123456789abcdef"[b & 15];
  }
  return hex;
}

TEST(Huella, VectoresDelEstandarYBordesDelBloque) {
  Carpeta c;
  struct Caso {
    std::string contenido, huella;
  } vectores[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& v : vectores) {
    auto h = huella_archivo(escribir(c / "v", v.contenido));
    ASSERT_TRUE(h) << h.error();
    EXPECT_EQ(*h, v.huella) << v.contenido.size();
  }
  // Around the 1 MiB reading block: the digest of the whole, however it was read.
  for (std::size_t largo : {1048575u, 1048576u, 1048577u, 2u * 1048576u, 3u * 1048576u + 17u}) {
    std::string contenido(largo, '\0');
    for (std::size_t i = 0; i < largo; ++i) contenido[i] = static_cast<char>((i * 131) ^ (i >> 11));
    auto h = huella_archivo(escribir(c / "b", contenido));
    ASSERT_TRUE(h);
    EXPECT_EQ(*h, sha256(contenido)) << largo;
  }
  auto falta = huella_archivo(c / "no-existe");
  ASSERT_FALSE(falta);
  EXPECT_EQ(falta.error(), "No such file or directory (os error 2)");
  auto carpeta = huella_archivo(c.ruta());
  ASSERT_FALSE(carpeta);
  EXPECT_EQ(carpeta.error(), "Is a directory (os error 21)");
}

}  // namespace
}  // namespace zelto::ia
