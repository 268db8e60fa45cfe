// A commit that fails is never answered as a rollback: the engine's file layer, wrapped
// for the test, fails the sync of the write-ahead log that the commit asks for, and the
// batch answers that it may or may not be in the books. A batch that found no room for
// the log is said as a full disk, and nothing of it is in the books, then or later.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "base/pasarela.h"
#include "base/pruebas/libros.h"
#include "sqlite3.h"

namespace zelto {
namespace {

// The engine's own file layer with faults on demand: the next sync of a write-ahead log
// fails as a disk would, after the commit's frames were written; the next write to it
// finds no room, as on a full disk, before any byte is written.
std::atomic<bool> fallar_sincronia{false};
std::atomic<bool> fallar_escritura{false};
sqlite3_vfs* vfs_real = nullptr;

struct Archivo {
  sqlite3_file base;  // its methods: those below
  sqlite3_file* real;
  bool registro;  // a write-ahead log
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<Archivo*>(f)->real; }

int cerrar(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int leer(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  return real(f)->pMethods->xRead(real(f), b, n, o);
}
int escribir(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  if (reinterpret_cast<Archivo*>(f)->registro && fallar_escritura.exchange(false))
    return SQLITE_FULL;
  return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int truncar(sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); }
int sincronizar(sqlite3_file* f, int banderas) {
  if (reinterpret_cast<Archivo*>(f)->registro && fallar_sincronia.exchange(false))
    return SQLITE_IOERR_FSYNC;
  return real(f)->pMethods->xSync(real(f), banderas);
}
int tamano(sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); }
int bloquear(sqlite3_file* f, int n) { return real(f)->pMethods->xLock(real(f), n); }
int desbloquear(sqlite3_file* f, int n) { return real(f)->pMethods->xUnlock(real(f), n); }
int reservado(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int control(sqlite3_file* f, int op, void* a) {
  return real(f)->pMethods->xFileControl(real(f), op, a);
}
int sector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int caracteristicas(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int shm_mapa(sqlite3_file* f, int i, int n, int e, void volatile** p) {
  return real(f)->pMethods->xShmMap(real(f), i, n, e, p);
}
int shm_bloqueo(sqlite3_file* f, int o, int n, int b) {
  return real(f)->pMethods->xShmLock(real(f), o, n, b);
}
void shm_barrera(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shm_soltar(sqlite3_file* f, int borrar) {
  return real(f)->pMethods->xShmUnmap(real(f), borrar);
}
int traer(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
  return real(f)->pMethods->xFetch(real(f), o, n, p);
}
int soltar(sqlite3_file* f, sqlite3_int64 o, void* p) {
  return real(f)->pMethods->xUnfetch(real(f), o, p);
}

const sqlite3_io_methods kMetodos = {
    3,           cerrar,      leer,       escribir, truncar, sincronizar,     tamano,
    bloquear,    desbloquear, reservado,  control,  sector,  caracteristicas, shm_mapa,
    shm_bloqueo, shm_barrera, shm_soltar, traer,    soltar,
};

int abrir_archivo(sqlite3_vfs*, sqlite3_filename nombre, sqlite3_file* f, int banderas,
                  int* salida) {
  auto* a = reinterpret_cast<Archivo*>(f);
  a->real = reinterpret_cast<sqlite3_file*>(a + 1);
  a->registro = (banderas & SQLITE_OPEN_WAL) != 0;
  const int rc = vfs_real->xOpen(vfs_real, nombre, a->real, banderas, salida);
  a->base.pMethods = a->real->pMethods ? &kMetodos : nullptr;
  return rc;
}

// Registered as the default once, before any books open in this program.
void poner_capa_con_fallas() {
  static sqlite3_vfs capa = [] {
    vfs_real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs c = *vfs_real;
    c.zName = "zelto-con-fallas";
    c.szOsFile = static_cast<int>(sizeof(Archivo)) + vfs_real->szOsFile;
    c.xOpen = abrir_archivo;
    return c;
  }();
  static const int registrada = sqlite3_vfs_register(&capa, 1);
  ASSERT_EQ(registrada, SQLITE_OK);
}

class GuardadoIncierto : public testing::Test {
 protected:
  void SetUp() override {
    poner_capa_con_fallas();
    base_ = prueba::abrir(carpeta_ / "zelto.db");
    prueba::sembrar(*base_);
  }
  void TearDown() override {
    EXPECT_FALSE(fallar_sincronia.load()) << "la falla pedida no llegó a ocurrir";
    EXPECT_FALSE(fallar_escritura.load()) << "la falla pedida no llegó a ocurrir";
    EXPECT_TRUE(prueba::sin_transaccion(*base_));
    EXPECT_TRUE(prueba::invariantes(*base_));
  }
  Resultado<Json> nota(const std::string& texto) {
    return ejecutar_lote(*base_, {{"UPDATE zelto_clientes SET notas = ?1", {Json(texto)}}});
  }

  prueba::Carpeta carpeta_;
  std::shared_ptr<Base> base_;
};

// The answer is its own code, not the text of a batch rolled back; the log keeps the
// engine's words beside it; the writer goes on with the next batch.
TEST_F(GuardadoIncierto, UnCommitQueFallaNoSeRespondeComoDeshecho) {
  prueba::Bitacora bitacora;
  ASSERT_TRUE(nota("antes").ok());
  fallar_sincronia = true;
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

// With no room for the log, the engine rolls the batch back, at its commit (a batch that
// fits in the writer's page cache of 16 MiB) or in the statement that spills pages (a
// larger one): the answer says so, the log keeps where, and the batch is not in the books
// once they open again.
TEST_F(GuardadoIncierto, UnLoteSinLugarEnElDiscoNoSeGuardaYLoDice) {
  const std::string larga(24u * 1024u * 1024u, 'x');
  struct Caso {
    const char* que;
    std::string nota;
    const char* bitacora;
  } casos[] = {
      {"at the commit", "sin lugar", "[escritura] disco_lleno: database or disk is full\n"},
      {"in the statement", larga, "[escritura] disco_lleno: sentencia 1\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    prueba::Bitacora bitacora;
    ASSERT_TRUE(nota("antes").ok());
    fallar_escritura = true;
    auto r = nota(c.nota);
    ASSERT_FALSE(r.ok()) << "el lote debía fallar";
    EXPECT_EQ(r.error(), "disco_lleno");
    EXPECT_NE(bitacora.nuevas().find(c.bitacora), std::string::npos) << bitacora.nuevas();
    EXPECT_EQ(prueba::valor(*base_, "SELECT DISTINCT notas FROM zelto_clientes"), "antes");
  }
  // What the next start finds: nothing of either batch.
  base_.reset();
  base_ = prueba::abrir(carpeta_ / "zelto.db");
  EXPECT_EQ(prueba::valor(*base_, "SELECT DISTINCT notas FROM zelto_clientes"), "antes");
  auto despues = nota("después");
  ASSERT_TRUE(despues.ok()) << despues.error();
}

}  // namespace
}  // namespace zelto
