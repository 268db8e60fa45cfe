// The engine's file layer with a test's hand on it.
#include "base/pruebas/capa_de_archivos.h"

#include <gtest/gtest.h>

#include <mutex>
#include <new>
#include <optional>

#include "sqlite3.h"

namespace zelto::prueba {

namespace {

// The engine's default layer as found before this one registered itself as the default. Every
// forwarded call ends in it.
sqlite3_vfs* vfs_real = nullptr;

// A hand's function may open the engine's files itself (to change one before the program
// reads it): the same thread takes the lock again.
std::recursive_mutex candado;
// Set by the constructor and cleared by the destructor; empty while no test has a hand on the
// disk.
std::optional<ManoEnElDisco> mano;  // guarded by candado

// The engine gives each open file szOsFile bytes. base comes first so that the engine's
// sqlite3_file* is this Archivo*, and the real layer's own file object lies directly after the
// struct (see abrir_archivo).
struct Archivo {
  sqlite3_file base;  // its methods: those below
  sqlite3_file* real;
  // Built by placement new in abrir_archivo and destroyed by hand, since the engine owns only the
  // raw bytes.
  ArchivoDelMotor datos;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<Archivo*>(f)->real; }

// The member pointer selects which hook to ask. With no hand, or that hook left empty, the answer
// is SQLITE_OK and the real call goes ahead. The lock is held while the hook runs, which keeps
// hooks one at a time across threads.
int preguntar(sqlite3_file* f, std::function<int(const ArchivoDelMotor&)> ManoEnElDisco::*cual) {
  std::lock_guard<std::recursive_mutex> l(candado);
  if (!mano || !((*mano).*cual)) return SQLITE_OK;
  return ((*mano).*cual)(reinterpret_cast<Archivo*>(f)->datos);
}

int cerrar(sqlite3_file* f) {
  // The real file closes first, then the name and flags are destroyed; the storage itself goes
  // back to the engine.
  const int rc = real(f)->pMethods->xClose(real(f));
  reinterpret_cast<Archivo*>(f)->datos.~ArchivoDelMotor();
  return rc;
}
int leer(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  return real(f)->pMethods->xRead(real(f), b, n, o);
}
int escribir(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  // The hook sees the write before it happens; any other answer is returned in place of the real
  // write.
  if (int rc = preguntar(f, &ManoEnElDisco::al_escribir); rc != SQLITE_OK) return rc;
  return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int truncar(sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); }
int sincronizar(sqlite3_file* f, int banderas) {
  if (int rc = preguntar(f, &ManoEnElDisco::al_sincronizar); rc != SQLITE_OK) return rc;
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

// Version 3 of the method table, so the shared-memory and fetch slots are filled as well. Only
// writes and syncs are hooked; every other slot forwards unchanged.
const sqlite3_io_methods kMetodos = {
    3,           cerrar,      leer,       escribir, truncar, sincronizar,     tamano,
    bloquear,    desbloquear, reservado,  control,  sector,  caracteristicas, shm_mapa,
    shm_bloqueo, shm_barrera, shm_soltar, traer,    soltar,
};

int abrir_archivo(sqlite3_vfs*, sqlite3_filename nombre, sqlite3_file* f, int banderas,
                  int* salida) {
  auto* a = reinterpret_cast<Archivo*>(f);
  // a + 1 is the first byte past the Archivo, where szOsFile left room for the real layer's file.
  a->real = reinterpret_cast<sqlite3_file*>(a + 1);
  new (&a->datos) ArchivoDelMotor{nombre ? nombre : "", banderas};
  {
    std::lock_guard<std::recursive_mutex> l(candado);
    // This runs before the real open, so a hand can rewrite the file before the engine reads a
    // byte. The recursive lock lets that hand open the engine's files on the same thread.
    if (mano && mano->al_abrir) mano->al_abrir(a->datos);
  }
  const int rc = vfs_real->xOpen(vfs_real, nombre, a->real, banderas, salida);
  // The wrapper takes methods exactly when the real layer set its own, so a close reaches the real
  // file only when it was really opened.
  if (a->real->pMethods) {
    a->base.pMethods = &kMetodos;
  } else {
    // The engine calls no method of a file it failed to open, xClose included.
    a->datos.~ArchivoDelMotor();
    a->base.pMethods = nullptr;
  }
  return rc;
}

}  // namespace

void EnElDisco::poner_capa() {
  // The static lambda runs once per process: a copy of the default layer with its own name and
  // open, and room for both file objects.
  static sqlite3_vfs capa = [] {
    vfs_real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs c = *vfs_real;
    c.zName = "zelto-con-mano";
    c.szOsFile = static_cast<int>(sizeof(Archivo)) + vfs_real->szOsFile;
    c.xOpen = abrir_archivo;
    return c;
  }();
  // Registered once as the new default (the 1). Only connections opened after this point use the
  // layer.
  static const int registrada = sqlite3_vfs_register(&capa, 1);
  ASSERT_EQ(registrada, SQLITE_OK);
}

EnElDisco::EnElDisco(ManoEnElDisco m) {
  poner_capa();
  std::lock_guard<std::recursive_mutex> l(candado);
  // poner_capa comes first, so the hand is never set on a layer that is not yet in place.
  mano = std::move(m);
}

EnElDisco::~EnElDisco() {
  // The lock waits for a hook running on another thread to finish before the hand is dropped.
  std::lock_guard<std::recursive_mutex> l(candado);
  mano.reset();
}

}  // namespace zelto::prueba
