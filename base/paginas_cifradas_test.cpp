// The check that every page of an encrypted file authenticates says what the engine's own
// check says, of an intact file and of one damaged in each part of its pages, under the
// engine's settings and under others; and it refuses a file whose salt is not its key's.
#include "base/paginas_cifradas.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/pruebas/libros.h"
#include "base/sentencia.h"
#include "sqlite3.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;

constexpr std::array<unsigned char, 48> kClave = {
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10,
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f, 0x20,
    0xa1, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xab, 0xac, 0xad, 0xae, 0xaf, 0xb0};
// The key and then the salt, in the engine's raw-key form.
const std::string kClaveCruda =
    "PRAGMA key = \"x'0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20"
    "a1a2a3a4a5a6a7a8a9aaabacadaeafb0'\";";

// Settings a file is written and read with, and where its pages keep their vector: the
// reserve at each page's end holds the vector, then the code.
struct Ajustes {
  const char* que;
  std::string pragmas;
  std::size_t pagina;
  std::size_t reserva;
  bool sal_en_el_archivo;
};

const Ajustes kAjustes[] = {
    {"los del motor", "", 4096, 80, true},
    {"páginas de 1024 bytes, códigos SHA256, número de página al revés",
     "PRAGMA cipher_page_size = 1024; PRAGMA cipher_hmac_algorithm = HMAC_SHA256; "
     "PRAGMA cipher_hmac_pgno = be;",
     1024, 48, true},
    {"una cabecera en claro", "PRAGMA cipher_plaintext_header_size = 32;", 4096, 80, false},
};

ConexionPropia abrir(const fs::path& archivo, const Ajustes& a, int banderas) {
  sqlite3* crudo = nullptr;
  const int rc = sqlite3_open_v2(archivo.c_str(), &crudo, banderas, nullptr);
  ConexionPropia db(crudo);
  EXPECT_EQ(rc, SQLITE_OK);
  EXPECT_TRUE(ejecutar_tanda(db.get(), kClaveCruda + a.pragmas));
  return db;
}

// A file of some two thousand pages or more: enough for the check to share it out.
void escribir(const fs::path& archivo, const Ajustes& a) {
  auto db = abrir(archivo, a, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  ASSERT_TRUE(ejecutar_tanda(
      db.get(),
      "CREATE TABLE t (id INTEGER PRIMARY KEY, texto TEXT); CREATE INDEX t_texto ON t (texto);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 18000) "
      "INSERT INTO t SELECT i, printf('%06d%.200c', i, 'x') FROM n;"));
}

using Bytes = std::string;

// A damage to a file's bytes, given its settings and its number of pages.
struct Dano {
  const char* que;
  std::function<void(Bytes&, const Ajustes&)> hacer;
};

std::size_t paginas(const Bytes& b, const Ajustes& a) { return b.size() / a.pagina; }
// The byte `en` of page `p` (from 1).
char& byte(Bytes& b, const Ajustes& a, std::size_t p, std::size_t en) {
  return b[(p - 1) * a.pagina + en];
}

const Dano kDanos[] = {
    {"ninguno", [](Bytes&, const Ajustes&) {}},
    {"un byte de la sal", [](Bytes& b, const Ajustes& a) { byte(b, a, 1, 0) ^= 1; }},
    {"el primer byte tras la sal", [](Bytes& b, const Ajustes& a) { byte(b, a, 1, 16) ^= 1; }},
    {"un byte en medio de la tercera página",
     [](Bytes& b, const Ajustes& a) { byte(b, a, 3, a.pagina / 2) ^= 0x40; }},
    {"un byte del vector de la penúltima página",
     [](Bytes& b, const Ajustes& a) {
       byte(b, a, paginas(b, a) - 1, a.pagina - a.reserva + 3) ^= 1;
     }},
    {"un byte del código de la última página",
     [](Bytes& b, const Ajustes& a) {
       byte(b, a, paginas(b, a), a.pagina - a.reserva + 16 + 5) ^= 1;
     }},
    {"dos páginas cambiadas de lugar",
     [](Bytes& b, const Ajustes& a) {
       const Bytes quinta = b.substr(4 * a.pagina, a.pagina);
       b.replace(4 * a.pagina, a.pagina, b.substr(5 * a.pagina, a.pagina));
       b.replace(5 * a.pagina, a.pagina, quinta);
     }},
    {"media última página perdida",
     [](Bytes& b, const Ajustes& a) { b.resize(b.size() - a.pagina / 2); }},
};

// What the engine's own check says of the file.
bool segun_el_motor(const fs::path& archivo, const Ajustes& a) {
  auto db = abrir(archivo, a, SQLITE_OPEN_READONLY);
  auto s = preparar_una(db.get(), "PRAGMA cipher_integrity_check");
  EXPECT_TRUE(s);
  return s && sqlite3_step(s->get()) == SQLITE_DONE;
}

bool segun_la_revision(const fs::path& archivo, const Ajustes& a) {
  auto db = abrir(archivo, a, SQLITE_OPEN_READONLY);
  return static_cast<bool>(paginas_autenticadas(db.get(), archivo, kClave, 4));
}

TEST(PaginasCifradas, DiceLoQueDiceElMotor) {
  prueba::Carpeta carpeta;
  for (const Ajustes& a : kAjustes) {
    SCOPED_TRACE(a.que);
    const fs::path sano = carpeta / "sano.db";
    fs::remove(sano);
    escribir(sano, a);
    const Bytes original = prueba::leer_archivo(sano);
    ASSERT_GT(paginas(original, a), 2000u);
    for (const Dano& d : kDanos) {
      SCOPED_TRACE(d.que);
      const fs::path archivo = carpeta / "danado.db";
      Bytes b = original;
      d.hacer(b, a);
      prueba::escribir_archivo(archivo, b);
      // The engine, given the salt with the key, reads past the file's own; the check holds
      // the file to it.
      const bool misma_sal = !a.sal_en_el_archivo || b.substr(0, 16) == original.substr(0, 16);
      const bool revision = segun_la_revision(archivo, a);
      EXPECT_EQ(revision, segun_el_motor(archivo, a) && misma_sal);
      // Under the settings the program writes with, every damage here is one.
      if (a.pragmas.empty()) {
        EXPECT_EQ(revision, b == original);
      }
    }
  }
}

}  // namespace
}  // namespace zelto
