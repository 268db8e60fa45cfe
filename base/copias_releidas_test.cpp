// A backup reads its copy back from the file before it says saved: a copy whose bytes
// changed on the way, or that holds other rows than the books, is refused and nothing of it
// is left, where the same backup without that proof says saved.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "base/base.h"
#include "base/copias.h"
#include "base/pruebas/libros.h"
#include "base/pruebas/motor_que_falla.h"
#include "sqlite3.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;

const std::string kContrasena = "contraseña segura";
const std::string kClaveCopia = "PRAGMA key = 'contraseña segura';";

std::vector<std::string> nombres_en(const fs::path& carpeta) {
  std::vector<std::string> r;
  for (const auto& e : fs::directory_iterator(carpeta)) r.push_back(e.path().filename());
  std::sort(r.begin(), r.end());
  return r;
}

// What happened to the finished copy between its export and the backup's reading it back:
// its bytes, or its rows changed with its password by someone else.
struct Caso {
  const char* que;
  std::function<void(const fs::path&)> cambio;
  // Whether the changed copy still opens and restores, taking rows the books never held.
  bool se_restauraria;
};

void en_bytes(const fs::path& archivo, const std::function<void(std::string&)>& f) {
  std::string b = prueba::leer_archivo(archivo);
  f(b);
  prueba::escribir_archivo(archivo, b);
}

std::function<void(const fs::path&)> en_filas(std::string sql) {
  return [sql](const fs::path& archivo) { prueba::sin_guardas(archivo, kClaveCopia, sql); };
}

const Caso kCasos[] = {
    {"un byte cambiado en medio del archivo",
     [](const fs::path& a) { en_bytes(a, [](std::string& b) { b[b.size() / 2] ^= 0x01; }); },
     false},
    // The copy is written under its key and salt, but a restore works its key out of the
    // salt the file begins with.
    {"un byte de su sal",
     [](const fs::path& a) { en_bytes(a, [](std::string& b) { b[0] ^= 0x01; }); }, false},
    {"su última página perdida",
     [](const fs::path& a) { en_bytes(a, [](std::string& b) { b.resize(b.size() - 4096); }); },
     false},
    {"le falta una fila", en_filas("DELETE FROM zelto_clientes WHERE id = 'cx-700'"), true},
    {"una fila cambiada", en_filas("UPDATE zelto_clientes SET notas = 'otra' WHERE id = 'cx-700'"),
     true},
    {"una fila cambiada al final de una parte",
     en_filas("UPDATE zelto_clientes SET nombre = 'Otro' WHERE rowid = 65536"), true},
    {"una fila cambiada al comienzo de la parte siguiente",
     en_filas("UPDATE zelto_clientes SET nombre = 'Otro' WHERE rowid = 65537"), true},
    {"le falta la última fila", en_filas("DELETE FROM zelto_clientes WHERE rowid = 131073"), true},
    {"una fila de más",
     en_filas("INSERT INTO zelto_clientes (id, nombre) VALUES ('cx-intrusa', 'Intrusa')"), true},
};

class CopiasReleidas : public testing::Test {
 protected:
  void SetUp() override {
    base_ = prueba::abrir(carpeta_ / "datos" / "zelto.db");
    prueba::sembrar(*base_);
    // Enough rows for a copy of many pages.
    prueba::ejecutar(
        *base_,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
        "INSERT INTO zelto_clientes (id, nombre, notas) SELECT 'cx-' || i, 'Cliente ' || i, "
        "printf('%.100c', 'n') FROM n");
    // And rows at the edges of the parts the proof reads a table in, each on its own.
    prueba::ejecutar(*base_,
                     "INSERT INTO zelto_clientes (rowid, id, nombre) VALUES (65536, 'cx-borde-1', "
                     "'Borde'), (65537, 'cx-borde-2', 'Borde'), (131073, 'cx-ultimo', 'Último')");
    fs::create_directories(carpeta_ / "copias");
  }

  // A backup whose finished copy the disk hands back with `cambio` made to it, once: the
  // first time the copy in progress is opened to be read.
  Hecho guardar_con(const Caso& caso, PruebaDeCopia prueba) {
    std::atomic<bool> hecho{false};
    motor_.al_abrir([&](const std::string& ruta, int banderas) {
      if ((banderas & SQLITE_OPEN_MAIN_DB) && (banderas & SQLITE_OPEN_READONLY) &&
          ruta.find(".parcial") != std::string::npos && !hecho.exchange(true))
        caso.cambio(ruta);
    });
    auto r = guardar_copia(*base_, destino_, kContrasena, prueba);
    motor_.sanar();
    if (prueba == PruebaDeCopia::completa) {
      EXPECT_TRUE(hecho) << "la copia no se volvió a leer";
    }
    return r;
  }

  // Made before the books, so that their connections go through its layer.
  prueba::MotorQueFalla motor_;
  prueba::Carpeta carpeta_;
  std::shared_ptr<Base> base_;
  const fs::path destino_ = carpeta_ / "copias" / "mis-libros.velmarzelto";
};

TEST_F(CopiasReleidas, UnaCopiaQueNoEsLaDeLosLibrosNoSeGuarda) {
  for (const Caso& caso : kCasos) {
    SCOPED_TRACE(caso.que);
    prueba::Bitacora bitacora;
    auto r = guardar_con(caso, PruebaDeCopia::completa);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "copia_no_restaurable");
    EXPECT_NE(bitacora.nuevas().find("la copia no es lo que tienen los libros"), std::string::npos)
        << bitacora.nuevas();
    EXPECT_EQ(nombres_en(carpeta_ / "copias"), std::vector<std::string>{});
  }
  EXPECT_TRUE(prueba::invariantes(*base_));
  // The books' own copy, read back as written, is saved and restores.
  ASSERT_TRUE(guardar_copia(*base_, destino_, kContrasena).ok());
  EXPECT_TRUE(restaurar_copia(*base_, destino_, kContrasena).ok());
}

// The copy is written in one transaction, whatever the number of tables, indexes and
// triggers it makes: it waits for the disk a few times, not once for each of them.
TEST_F(CopiasReleidas, LaCopiaLlegaAlDiscoDeUnaVez) {
  std::atomic<int> sincronias{0};
  motor_.al_sincronizar([&](const std::string& ruta, int) {
    if (ruta.find(".parcial") != std::string::npos) ++sincronias;
  });
  ASSERT_TRUE(guardar_copia(*base_, destino_, kContrasena).ok());
  EXPECT_GE(sincronias.load(), 1);
  EXPECT_LE(sincronias.load(), 4);
}

// The proof is what refuses them: without it the same faults are said saved, and a copy
// with other rows than the books would even restore.
TEST_F(CopiasReleidas, SinLaPruebaLasMismasFallasSeDirianGuardadas) {
  for (const Caso& caso : kCasos) {
    SCOPED_TRACE(caso.que);
    ASSERT_TRUE(guardar_con(caso, PruebaDeCopia::ninguna).ok());
    // The backup without the proof never reads its copy; the fault is made on the saved file.
    caso.cambio(destino_);
    prueba::Carpeta otra;
    auto otros = prueba::abrir(otra / "zelto.db");
    EXPECT_EQ(restaurar_copia(*otros, destino_, kContrasena).ok(), caso.se_restauraria);
    fs::remove(destino_);
  }
}

}  // namespace
}  // namespace zelto
