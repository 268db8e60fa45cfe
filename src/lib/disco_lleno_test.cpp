// A full disk is said as such: on a small ext4 filled to its last block, a batch, a
// backup, a restore, a receipt and an export each answer "disco_lleno" and leave nothing
// of themselves; what was answered before is all still there, and once room is made the
// books open again and take the next batch. Where no loop device can be had (no root), the
// same through the engine's file layer and the file writer, refusing as a full disk does;
// the open of the books on a full disk with them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/copias.h"
#include "base/pruebas/libros.h"
#include "base/pruebas/motor_que_falla.h"
#include "sqlite3.h"
#include "src/comun/disco_que_falla.h"
#include "src/lib/banco_con_llave.h"
#include "src/lib/comandos_dobles.h"
#include "src/lib/disco_de_prueba.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;
constexpr char kContrasena[] = "una contraseña de la copia";
constexpr int kAntes = 10;

Json lote_de(const std::string& sql, Json params = Json::array()) {
  return Json{{"lote", Json::array({Json{{"sql", sql}, {"params", std::move(params)}}})}};
}

// Takes every block the file system will still give: large pieces first, then small ones.
bool llenar(const fs::path& ruta) {
  const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool lleno = false;
  for (std::size_t pieza : {std::size_t{1} << 20, std::size_t{4096}, std::size_t{512}}) {
    const std::string ceros(pieza, '\0');
    for (;;) {
      const ssize_t n = ::write(fd, ceros.data(), ceros.size());
      if (n > 0) continue;
      lleno = n < 0 && errno == ENOSPC;
      break;
    }
  }
  ::fsync(fd);
  ::close(fd);
  return lleno;
}

// Each command that writes, meeting a disk with no room left.
class SinLugar : public dobles::BancoConLlave {
 protected:
  Json contar(const std::string& donde) {
    auto r = llamar("zelto_consultar",
                    {{"sql", "SELECT count(*) AS n FROM zelto_clientes WHERE " + donde},
                     {"params", Json::array()}});
    return r ? (*r)[0]["n"] : Json(r.error());
  }

  // Opens the books and writes a few clients; then, once `llenar` took the room of the
  // disk that holds the books and `punto` (where the person's files go), a batch, a backup,
  // a restore of a copy of `filas` rows, a receipt and an export of `bytes` each answer
  // "disco_lleno" and leave nothing of themselves. Answers the batch, to be sent again.
  Json cada_guardado_sin_lugar(const fs::path& punto, int filas, std::size_t bytes,
                               const std::function<void()>& llenar) {
    auto abierta = llamar("zelto_abrir_base");
    EXPECT_TRUE(abierta && (*abierta)["ok"] == true) << abierta->dump();
    for (int i = 0; i < kAntes; ++i) {
      auto r = llamar("zelto_ejecutar",
                      lote_de("INSERT INTO zelto_clientes (id, nombre) VALUES (?1, 'Cliente')",
                              Json::array({"cli-antes-" + std::to_string(i)})));
      EXPECT_TRUE(r) << r.error();
    }
    // A copy of larger books, on the test's own disk, for the restore.
    const fs::path grande = raiz / "grande.velmarzelto";
    {
      auto otros = prueba::abrir(raiz / "otros" / "zelto.db");
      prueba::ejecutar(*otros,
                       "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " +
                           std::to_string(filas) +
                           ") INSERT INTO zelto_clientes (id, nombre) SELECT 'cli-copia-' || x, "
                           "printf('%.200c', 'n') FROM c");
      EXPECT_TRUE(guardar_copia(*otros, grande, kContrasena));
    }
    const fs::path recibo = escribir(raiz / "recibo.pdf", "%PDF-1.4 " + std::string(bytes, 'r'));
    const fs::path copias = punto / "copias";
    fs::create_directories(copias);
    fs::create_directories(datos / "adjuntos");
    llenar();

    struct Caso {
      const char* que;
      const char* comando;
      Json args;
      std::optional<fs::path> dialogo;
    } casos[] = {
        {"a batch", "zelto_ejecutar",
         lote_de("INSERT INTO zelto_clientes (id, nombre, notas) VALUES ('cli-lleno', 'C', ?1)",
                 Json::array({std::string(3 * bytes, 'x')})),
         std::nullopt},
        {"a backup",
         "zelto_copia_guardar",
         {{"contrasena", kContrasena}, {"nombre", "libros"}},
         copias / "libros.velmarzelto"},
        {"a restore", "zelto_copia_restaurar", {{"contrasena", kContrasena}}, grande},
        {"a receipt", "zelto_adjunto_elegir", Json::object(), recibo},
        {"an export",
         "zelto_exportar",
         {{"nombre", "informe.csv"}, {"contenido", std::string(bytes, 'c')}},
         punto / "informe.csv"},
    };
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.que);
      if (c.dialogo) dialogos.responder(*c.dialogo);
      auto r = llamar(c.comando, c.args);
      EXPECT_EQ(r ? r->dump() : r.error(), "disco_lleno");
    }
    // Nothing of them is left behind: no row, no copy or its part, no receipt, no export.
    EXPECT_EQ(contar("id = 'cli-lleno' OR id LIKE 'cli-copia-%'"), 0);
    EXPECT_EQ(contar("id LIKE 'cli-antes-%'"), kAntes);
    for (const fs::path& vacia : {copias, datos / "adjuntos"})
      EXPECT_TRUE(fs::is_empty(vacia)) << vacia;
    EXPECT_FALSE(fs::exists(punto / "informe.csv"));
    return casos[0].args;
  }

  // With room again: the books open anew from their files, whole, and take `lote`.
  void se_abren_enteros_y_escriben(const Json& lote) {
    estado.quitar_base();
    auto otra_vez = llamar("zelto_abrir_base");
    ASSERT_TRUE(otra_vez && (*otra_vez)["ok"] == true) << otra_vez->dump();
    EXPECT_EQ((*otra_vez)["nueva"], false);
    EXPECT_EQ(contar("id LIKE 'cli-antes-%'"), kAntes);
    EXPECT_TRUE(prueba::invariantes(**estado.conexion_base()));
    auto r = llamar("zelto_ejecutar", lote);
    EXPECT_TRUE(r) << r.error();
    EXPECT_EQ(contar("id = 'cli-lleno'"), 1);
  }
};

class DiscoLleno : public SinLugar {
 protected:
  void SetUp() override {
    BancoConLlave::SetUp();
    if (auto sin = prueba::sin_disco_de_prueba()) GTEST_SKIP() << *sin;
    disco.emplace(raiz, 32);
    if (!disco->listo()) GTEST_SKIP() << "no loop device could be attached and mounted here";
    datos = disco->punto() / "datos";
    estado.poner_carpeta(datos);
  }
  void TearDown() override {
    estado.quitar_base();
    disco.reset();
    BancoConLlave::TearDown();
  }
  std::optional<prueba::Disco> disco;
};

TEST_F(DiscoLleno, CadaGuardadoDiceQueElDiscoEstaLlenoYNoPierdeNada) {
  const Json lote = cada_guardado_sin_lugar(disco->punto(), 20000, 1 << 20, [&] {
    ASSERT_TRUE(llenar(disco->punto() / "relleno")) << "the disk could not be filled";
  });
  fs::remove(disco->punto() / "relleno");
  se_abren_enteros_y_escriben(lote);
}

using prueba::ArchivoDelMotor;
using prueba::OperacionDelMotor;

// The same behaviour without a real disk: each command meets a full disk where it writes,
// through the engine's file layer (the books' log, a copy's pages) or the file writer (a
// receipt, an export).
class DiscoLlenoPorLasCapas : public SinLugar {
 protected:
  prueba::MotorQueFalla motor;
};

TEST_F(DiscoLlenoPorLasCapas, CadaGuardadoDiceQueElDiscoEstaLlenoYNoPierdeNada) {
  prueba::DiscoQueFalla disco;
  const Json lote = cada_guardado_sin_lugar(raiz, 2000, 1 << 16, [&] {
    // Every write of the engine and of the file writer finds no room from here on.
    motor.fallar(OperacionDelMotor::escribir, ArchivoDelMotor::cualquiera, SQLITE_FULL, ENOSPC);
    disco.fallar(PasoDeDisco::escribir, ENOSPC);
    disco.fallar(PasoDeDisco::crear, ENOSPC);
  });
  motor.sanar();
  disco.sanar();
  // The next start, on a disk still full: no room for the shared memory the books' log
  // needs, said as a full disk (it used to be said as books that do not open).
  estado.quitar_base();
  motor.fallar(OperacionDelMotor::mapear, ArchivoDelMotor::libros, SQLITE_IOERR_SHMSIZE, ENOSPC);
  auto llena = llamar("zelto_abrir_base");
  ASSERT_TRUE(llena);
  EXPECT_EQ((*llena)["error"], "disco_lleno") << llena->dump();
  motor.sanar();
  se_abren_enteros_y_escriben(lote);
}

}  // namespace
}  // namespace zelto
