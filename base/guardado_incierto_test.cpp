// A commit that fails is never answered as a rollback: the engine's file layer, wrapped
// for the test, fails the sync of the write-ahead log that the commit asks for, and the
// batch answers that it may or may not be in the books. A batch whose log the disk refused
// to write (no room, a file system turned read-only, a failed write) is said as that
// refusal, and nothing of it is in the books, then or later; a read the disk fails says
// so too. No engine words reach the answer; the log keeps them.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "base/pasarela.h"
#include "base/pruebas/libros.h"
#include "base/pruebas/motor_que_falla.h"
#include "sqlite3.h"

namespace zelto {
namespace {

class GuardadoIncierto : public testing::Test {
 protected:
  void SetUp() override {
    base_ = prueba::abrir(carpeta_ / "zelto.db");
    prueba::sembrar(*base_);
  }
  void TearDown() override {
    EXPECT_TRUE(motor_.agotadas()) << "la falla pedida no llegó a ocurrir";
    EXPECT_TRUE(prueba::sin_transaccion(*base_));
    EXPECT_TRUE(prueba::invariantes(*base_));
  }
  Resultado<Json> nota(const std::string& texto) {
    return ejecutar_lote(*base_, {{"UPDATE zelto_clientes SET notas = ?1", {Json(texto)}}});
  }

  prueba::MotorQueFalla motor_;
  prueba::Carpeta carpeta_;
  std::shared_ptr<Base> base_;
};

using prueba::ArchivoDelMotor;
using prueba::OperacionDelMotor;

// The answer is its own code, not the text of a batch rolled back; the log keeps the
// engine's words beside it; the writer goes on with the next batch.
TEST_F(GuardadoIncierto, UnCommitQueFallaNoSeRespondeComoDeshecho) {
  prueba::Bitacora bitacora;
  ASSERT_TRUE(nota("antes").ok());
  motor_.fallar(OperacionDelMotor::sincronizar, ArchivoDelMotor::registro, SQLITE_IOERR_FSYNC, EIO,
                "", 1);
  auto r = nota("incierta");
  ASSERT_FALSE(r.ok()) << "el commit debía fallar";
  EXPECT_EQ(r.error(), "guardado_incierto");
  EXPECT_NE(bitacora.nuevas().find("[escritura] guardado_incierto: disk I/O error\n"),
            std::string::npos)
      << bitacora.nuevas();
  auto despues = nota("después");
  ASSERT_TRUE(despues.ok()) << despues.error();
  EXPECT_EQ(prueba::valor(*base_, "SELECT DISTINCT notas FROM zelto_clientes"), "después");
}

// With no room for the log, with the file system turned read-only under it or with a
// write that failed, the engine rolls the batch back, at its commit (a batch that fits in
// the writer's page cache of 16 MiB) or in the statement that spills pages (a larger one):
// the answer says which refusal it was, the log keeps where and the engine's words, and
// the batch is not in the books once they open again.
TEST_F(GuardadoIncierto, UnLoteQueElDiscoRechazaNoSeGuardaYLoDice) {
  const std::string larga(24u * 1024u * 1024u, 'x');
  struct Caso {
    const char* que;
    int codigo;
    int numero;
    bool en_la_sentencia;
    const char* respuesta;
    const char* bitacora;
  } casos[] = {
      {"no room, at the commit", SQLITE_FULL, ENOSPC, false, "disco_lleno",
       "[escritura] disco_lleno: database or disk is full\n"},
      {"no room, in the statement", SQLITE_FULL, ENOSPC, true, "disco_lleno",
       "[escritura] disco_lleno: sentencia 1: database or disk is full\n"},
      {"read-only, at the commit", SQLITE_IOERR_WRITE, EROFS, false, "disco_solo_lectura",
       "[escritura] disco_solo_lectura: disk I/O error\n"},
      {"read-only, in the statement", SQLITE_IOERR_WRITE, EROFS, true, "disco_solo_lectura",
       "[escritura] disco_solo_lectura: sentencia 1: disk I/O error\n"},
      {"a failed write, at the commit", SQLITE_IOERR_WRITE, EIO, false, "disco_con_fallas",
       "[escritura] disco_con_fallas: disk I/O error\n"},
      {"a failed write, in the statement", SQLITE_IOERR_WRITE, EIO, true, "disco_con_fallas",
       "[escritura] disco_con_fallas: sentencia 1: disk I/O error\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    prueba::Bitacora bitacora;
    ASSERT_TRUE(nota("antes").ok());
    motor_.fallar(OperacionDelMotor::escribir, ArchivoDelMotor::registro, c.codigo, c.numero, "",
                  1);
    auto r = nota(c.en_la_sentencia ? larga : "rechazada");
    ASSERT_FALSE(r.ok()) << "el lote debía fallar";
    EXPECT_EQ(r.error(), c.respuesta);
    EXPECT_NE(bitacora.nuevas().find(c.bitacora), std::string::npos) << bitacora.nuevas();
    EXPECT_EQ(prueba::valor(*base_, "SELECT DISTINCT notas FROM zelto_clientes"), "antes");
  }
  // What the next start finds: nothing of any of them.
  base_.reset();
  base_ = prueba::abrir(carpeta_ / "zelto.db");
  EXPECT_EQ(prueba::valor(*base_, "SELECT DISTINCT notas FROM zelto_clientes"), "antes");
  auto despues = nota("después");
  ASSERT_TRUE(despues.ok()) << despues.error();
}

// A read whose pages the disk fails to give: its own code, the engine's words in the log;
// the next read, with the disk well again, is answered.
TEST_F(GuardadoIncierto, UnaLecturaQueElDiscoFallaLoDice) {
  // The read connection is open already, and has read none of the clients' pages.
  ASSERT_TRUE(ejecutar_consulta(*base_, "SELECT 1 AS n", {}).ok());
  prueba::Bitacora bitacora;
  motor_.fallar(OperacionDelMotor::leer, ArchivoDelMotor::cualquiera, SQLITE_IOERR_READ, EIO, "",
                1);
  auto r = ejecutar_consulta(*base_, "SELECT count(*) AS n FROM zelto_clientes", {});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "disco_con_fallas");
  EXPECT_NE(bitacora.nuevas().find("[lectura] disco_con_fallas: disk I/O error\n"),
            std::string::npos)
      << bitacora.nuevas();
  auto otra = ejecutar_consulta(*base_, "SELECT count(*) AS n FROM zelto_clientes", {});
  ASSERT_TRUE(otra.ok()) << otra.error();
}

// A page of the batch the disk fails to give back leaves the writer unable to read any
// page after it (the engine's cipher then answers "out of memory" for each): every batch
// says the disk failed, never the engine's words, until the books are opened again.
TEST_F(GuardadoIncierto, UnLoteCuyaPaginaElDiscoNoDevuelveLoDice) {
  ASSERT_TRUE(nota("antes").ok());
  // The writer lets go of the pages it holds, so the batch reads them from the disk.
  prueba::ejecutar(*base_, "PRAGMA shrink_memory");
  prueba::Bitacora bitacora;
  motor_.fallar(OperacionDelMotor::leer, ArchivoDelMotor::cualquiera, SQLITE_IOERR_READ, EIO, "",
                1);
  for (const char* que : {"the batch that met the failed read", "the next one"}) {
    SCOPED_TRACE(que);
    auto r = nota("rechazada");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "disco_con_fallas");
  }
  EXPECT_NE(bitacora.nuevas().find("[escritura] disco_con_fallas: sentencia 1: "),
            std::string::npos)
      << bitacora.nuevas();
  base_.reset();
  base_ = prueba::abrir(carpeta_ / "zelto.db");
  EXPECT_EQ(prueba::valor(*base_, "SELECT DISTINCT notas FROM zelto_clientes"), "antes");
  auto despues = nota("después");
  ASSERT_TRUE(despues.ok()) << despues.error();
}

}  // namespace
}  // namespace zelto
