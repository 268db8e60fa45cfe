// What the books answer when the disk refuses them, through the engine's file layer and
// the file writer failing as a disk would (no root, no real disk): opening the books, a
// backup and a restore each say which refusal it was (full, read-only, failing), never
// the engine's or the system's words, which the log keeps; nothing of them is left, and
// the books are as they were once the disk answers again.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "base/apertura.h"
#include "base/base.h"
#include "base/copias.h"
#include "base/copias_en_curso.h"
#include "base/pruebas/libros.h"
#include "base/pruebas/motor_que_falla.h"
#include "sqlite3.h"
#include "src/comun/disco_que_falla.h"
#include "src/comun/llavero_memoria.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;
using prueba::ArchivoDelMotor;
using prueba::OperacionDelMotor;

constexpr char kContrasena[] = "una contraseña de la copia";

// Each refusal as the engine's own layer reports it: its result code and the system's
// error number, and the code the person is told.
struct Rechazo {
  const char* que;
  int codigo;
  int numero;
  const char* respuesta;
};
constexpr Rechazo kRechazos[] = {
    {"no room", SQLITE_FULL, ENOSPC, "disco_lleno"},
    {"read-only", SQLITE_IOERR_WRITE, EROFS, "disco_solo_lectura"},
    {"a failed write", SQLITE_IOERR_WRITE, EIO, "disco_con_fallas"},
};

class RechazosDelDisco : public ::testing::Test {
 protected:
  void SetUp() override {
    // Books with their clients, as a start finds them.
    auto a = abrir_con_llavero(llavero, carpeta.ruta());
    ASSERT_TRUE(a.base) << a.respuesta.json().dump();
    base = std::move(a.base);
    prueba::sembrar(*base);
    ASSERT_EQ(prueba::lote(*base,
                           {"INSERT INTO zelto_clientes (id, nombre) VALUES ('cli-disco-1', 'A')",
                            "INSERT INTO zelto_clientes (id, nombre) VALUES ('cli-disco-2', 'B')"}),
              "");
    clientes = prueba::valor(*base, "SELECT count(*) FROM zelto_clientes");
  }
  // Books whose clients are still the ones written at the start.
  void como_estaban() {
    if (!base) base = prueba::abrir(carpeta / "zelto.db", llavero_clave());
    EXPECT_EQ(prueba::valor(*base, "SELECT count(*) FROM zelto_clientes"), clientes);
    EXPECT_TRUE(prueba::invariantes(*base));
  }
  std::string llavero_clave() {
    return llavero.leer("com.trelix.velmarZelto", "clave-base-v1")->value_or("");
  }

  prueba::MotorQueFalla motor;
  prueba::Carpeta carpeta;
  plataforma::LlaveroMemoria llavero;
  std::shared_ptr<Base> base;
  Json clientes;
};

// A refused open is said as what the disk refused: the shared memory a logged file needs
// finds no room (on a full disk the key check used to fail, and the person was told the
// books did not open), the file system turned read-only, a read that failed. The books
// open, as they were, once the disk answers again.
TEST_F(RechazosDelDisco, AbrirLosLibros) {
  base.reset();
  struct Caso {
    const char* que;
    std::function<void()> fallar;
    const char* error;
    const char* motor;
  } casos[] = {
      {"no room for the shared memory",
       [&] {
         motor.fallar(OperacionDelMotor::mapear, ArchivoDelMotor::libros, SQLITE_IOERR_SHMSIZE,
                      ENOSPC);
       },
       "disco_lleno", "no se pudo leer la base con la clave: disk I/O error\n"},
      {"a file system turned read-only", [&] { motor.solo_lectura(); }, "disco_solo_lectura",
       "los libros solo se dejan leer\n"},
      {"a failed read",
       [&] {
         motor.fallar(OperacionDelMotor::leer, ArchivoDelMotor::cualquiera, SQLITE_IOERR_READ, EIO);
       },
       "disco_con_fallas", "no se pudo abrir la base: disk I/O error\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    prueba::Bitacora bitacora;
    c.fallar();
    auto a = abrir_con_llavero(llavero, carpeta.ruta());
    motor.sanar();
    EXPECT_FALSE(a.base);
    EXPECT_EQ(a.respuesta.json().dump(), R"({"ok":false,"version":0,"nueva":false,"error":")" +
                                             std::string(c.error) + R"("})");
    // The log says what the engine said, and what the person was told.
    EXPECT_NE(bitacora.nuevas().find("[base] " + std::string(c.motor)), std::string::npos)
        << bitacora.nuevas();
    EXPECT_NE(bitacora.nuevas().find("[base] " + std::string(c.error) + "\n"), std::string::npos)
        << bitacora.nuevas();
    auto otra_vez = abrir_con_llavero(llavero, carpeta.ruta());
    ASSERT_TRUE(otra_vez.base) << otra_vez.respuesta.json().dump();
    EXPECT_FALSE(otra_vez.respuesta.nueva);
    base = std::move(otra_vez.base);
    como_estaban();
    base.reset();
  }
}

// New books on a full disk: no room for their first pages.
TEST_F(RechazosDelDisco, AbrirLibrosNuevosSinLugar) {
  prueba::Carpeta otra;
  motor.fallar(OperacionDelMotor::escribir, ArchivoDelMotor::cualquiera, SQLITE_FULL, ENOSPC);
  auto a = abrir_con_llavero(llavero, otra.ruta());
  EXPECT_EQ(a.respuesta.error, std::optional<std::string>("disco_lleno"))
      << a.respuesta.json().dump();
}

// A backup whose target refuses its pages, or its name, says which refusal it was and
// leaves nothing of itself beside the target; the log keeps the engine's words.
TEST_F(RechazosDelDisco, GuardarUnaCopia) {
  const fs::path copias = carpeta / "copias";
  fs::create_directories(copias);
  for (const Rechazo& r : kRechazos) {
    SCOPED_TRACE(r.que);
    prueba::Bitacora bitacora;
    motor.fallar(OperacionDelMotor::escribir, ArchivoDelMotor::cualquiera, r.codigo, r.numero,
                 ".parcial");
    Hecho h = guardar_copia(*base, copias / "libros.velmarzelto", kContrasena);
    motor.sanar();
    ASSERT_FALSE(h);
    EXPECT_EQ(h.error(), r.respuesta);
    EXPECT_NE(bitacora.nuevas().find("[copias] " + std::string(r.respuesta) +
                                     ": no se pudo copiar la base: "),
              std::string::npos)
        << bitacora.nuevas();
    EXPECT_TRUE(fs::is_empty(copias)) << "something of the copy was left";
  }
  // The finished copy's name refused by the file system.
  struct Paso {
    PasoDeDisco paso;
    int numero;
    const char* respuesta;
  } pasos[] = {
      {PasoDeDisco::sincronizar, EIO, "disco_con_fallas"},
      {PasoDeDisco::renombrar, EROFS, "disco_solo_lectura"},
  };
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.respuesta);
    prueba::DiscoQueFalla disco;
    disco.fallar(p.paso, p.numero);
    Hecho h = guardar_copia(*base, copias / "libros.velmarzelto", kContrasena);
    ASSERT_FALSE(h);
    EXPECT_EQ(h.error(), p.respuesta);
    EXPECT_TRUE(fs::is_empty(copias)) << "something of the copy was left";
  }
  ASSERT_TRUE(guardar_copia(*base, copias / "libros.velmarzelto", kContrasena));
  como_estaban();
}

// A restore whose writes to the books the disk refuses rolls back whole and says so.
TEST_F(RechazosDelDisco, RestaurarUnaCopia) {
  const fs::path copia = carpeta / "libros.velmarzelto";
  {
    auto otros = prueba::abrir(carpeta / "otros" / "zelto.db");
    prueba::ejecutar(*otros,
                     "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < "
                     "5000) INSERT INTO zelto_clientes (id, nombre) SELECT 'cli-copia-' || x, "
                     "printf('%.200c', 'n') FROM c");
    ASSERT_TRUE(guardar_copia(*otros, copia, kContrasena));
  }
  for (const Rechazo& r : kRechazos) {
    SCOPED_TRACE(r.que);
    prueba::Bitacora bitacora;
    motor.fallar(OperacionDelMotor::escribir, ArchivoDelMotor::registro, r.codigo, r.numero,
                 (carpeta / "zelto.db").string());
    Hecho h = restaurar_copia(*base, copia, kContrasena);
    motor.sanar();
    ASSERT_FALSE(h);
    EXPECT_EQ(h.error(), r.respuesta);
    EXPECT_NE(bitacora.nuevas().find("[copias] " + std::string(r.respuesta) + ": "),
              std::string::npos)
        << bitacora.nuevas();
    como_estaban();
  }
}

// A backup whose target turned read-only midway, so that not even its file could be
// removed (a stick that went read-only keeps "….parcial" and its journal): once the disk
// answers again, the next backup to any folder, or the next start, removes what it left.
// While that folder is not there (the stick unplugged), the file stays known, and is removed
// once it is back.
TEST_F(RechazosDelDisco, LoQueUnaCopiaNoPudoQuitarSeQuitaDespues) {
  const fs::path memoria = carpeta / "memoria";
  const fs::path otra = carpeta / "otra";
  fs::create_directories(memoria);
  fs::create_directories(otra);
  auto dejar_una = [&] {
    prueba::DiscoQueFalla disco;
    disco.fallar(PasoDeDisco::borrar, EROFS, ".parcial");
    motor.fallar(OperacionDelMotor::escribir, ArchivoDelMotor::cualquiera, SQLITE_IOERR_WRITE,
                 EROFS, ".parcial");
    Hecho h = guardar_copia(*base, memoria / "libros.velmarzelto", kContrasena);
    motor.sanar();
    ASSERT_FALSE(h);
    EXPECT_EQ(h.error(), "disco_solo_lectura");
    ASSERT_FALSE(fs::is_empty(memoria)) << "the disk let the copy's file go";
  };
  struct Caso {
    const char* que;
    std::function<void()> luego;
  } casos[] = {
      {"a backup to another folder",
       [&] { ASSERT_TRUE(guardar_copia(*base, otra / "libros.velmarzelto", kContrasena)); }},
      {"the next start", [&] { barrer_copias_en_curso(carpeta.ruta()); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    dejar_una();
    c.luego();
    EXPECT_TRUE(fs::is_empty(memoria)) << "the copy's file is still there";
    EXPECT_FALSE(fs::exists(carpeta / "copias-en-curso")) << "an empty list was kept";
  }

  dejar_una();
  fs::rename(memoria, carpeta / "fuera");
  barrer_copias_en_curso(carpeta.ruta());
  ASSERT_TRUE(guardar_copia(*base, otra / "libros.velmarzelto", kContrasena));
  fs::rename(carpeta / "fuera", memoria);
  EXPECT_FALSE(fs::is_empty(memoria));
  barrer_copias_en_curso(carpeta.ruta());
  EXPECT_TRUE(fs::is_empty(memoria)) << "the copy's file is still there";
  como_estaban();
}

}  // namespace
}  // namespace zelto
