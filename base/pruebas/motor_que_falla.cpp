// A file layer over the engine's own that fails on demand.
#include "base/pruebas/motor_que_falla.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "sqlite3.h"

namespace zelto::prueba {

namespace {

// One fault rule. falla checks the rules in the order they were added, and the first one that
// matches and is not used up decides the result.
struct Regla {
  OperacionDelMotor operacion;
  ArchivoDelMotor archivo;
  int codigo;
  int numero;
  std::string donde;
  int veces;  // 0: always; -1: used up
};

// Guards the rules, the read-only paths and both hands. It is never held while a hand runs, so a
// hand may call the engine, which takes this lock again.
std::mutex candado;
std::vector<Regla> reglas;
std::vector<std::string> solo_lectura_en;
MotorQueFalla::Mano al_abrir_archivo, al_sincronizar_archivo;  // guarded by candado
// A test's functions run one at a time under this one, which they may take again when they
// open a file through the engine themselves.
std::recursive_mutex candado_de_la_mano;
// The layer that was the default when ours was built. Every open, and every method not replaced
// here, goes to it.
sqlite3_vfs* vfs_real = nullptr;

// Lives in the szOsFile bytes the engine gives each open file. base must come first so the
// sqlite3_file* the engine passes can be cast back to an Archivo.
struct Archivo {
  sqlite3_file base;  // its methods: those below
  sqlite3_file* real;
  ArchivoDelMotor tipo;
  int banderas;
  std::string ruta;
};

// Copies the hand under candado so that sanar or al_abrir can replace it during the call. It then
// runs the copy under the recursive lock, so only one hand runs at a time. An empty hand returns
// at once.
void llamar(const MotorQueFalla::Mano& elegida, const std::string& ruta, int banderas) {
  MotorQueFalla::Mano mano;
  {
    std::lock_guard<std::mutex> l(candado);
    mano = elegida;
  }
  if (!mano) return;
  std::lock_guard<std::recursive_mutex> l(candado_de_la_mano);
  mano(ruta, banderas);
}

Archivo* de(sqlite3_file* f) { return reinterpret_cast<Archivo*>(f); }
sqlite3_file* real(sqlite3_file* f) { return de(f)->real; }

// The result code a rule gives this operation, 0 when none does; the rule's error number
// goes to errno, where the engine's own layer leaves a failed call's.
int falla(sqlite3_file* f, OperacionDelMotor operacion) {
  std::lock_guard<std::mutex> l(candado);
  for (Regla& r : reglas) {
    if (r.operacion != operacion || r.veces < 0) continue;
    if (r.archivo != ArchivoDelMotor::cualquiera && r.archivo != de(f)->tipo) continue;
    if (de(f)->ruta.find(r.donde) == std::string::npos) continue;
    // Example: veces 2 fails the first call (2→1) and the second (1→0, then set to -1); later
    // calls skip the rule. A rule with veces 0 is never counted down.
    if (r.veces > 0 && --r.veces == 0) r.veces = -1;
    errno = r.numero;
    return r.codigo;
  }
  return 0;
}

int cerrar(sqlite3_file* f) {
  int rc = real(f)->pMethods->xClose(real(f));
  // The path was built with placement new in abrir_archivo, and the engine frees the block itself.
  // So the string's destructor is called by hand, after the real close.
  de(f)->ruta.~basic_string();
  return rc;
}
int leer(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  if (int rc = falla(f, OperacionDelMotor::leer)) {
    // The buffer is zeroed because the engine reads whatever a short read leaves in it.
    if (rc == SQLITE_IOERR_SHORT_READ) std::memset(b, 0, static_cast<std::size_t>(n));
    return rc;
  }
  return real(f)->pMethods->xRead(real(f), b, n, o);
}
int escribir(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  if (int rc = falla(f, OperacionDelMotor::escribir)) return rc;
  return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int truncar(sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); }
int sincronizar(sqlite3_file* f, int banderas) {
  if (int rc = falla(f, OperacionDelMotor::sincronizar)) return rc;
  llamar(al_sincronizar_archivo, de(f)->ruta, de(f)->banderas);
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
  if (int rc = falla(f, OperacionDelMotor::mapear)) return rc;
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

// Only read, write, sync and shared-memory map consult the rules; every other method passes
// straight to the real file.
const sqlite3_io_methods kMetodos = {
    3,           cerrar,      leer,       escribir, truncar, sincronizar,     tamano,
    bloquear,    desbloquear, reservado,  control,  sector,  caracteristicas, shm_mapa,
    shm_bloqueo, shm_barrera, shm_soltar, traer,    soltar,
};

// Any other kind of file, such as a temporary one, is matched only by rules on cualquiera.
ArchivoDelMotor tipo_de(int banderas) {
  if (banderas & SQLITE_OPEN_WAL) return ArchivoDelMotor::registro;
  if (banderas & SQLITE_OPEN_MAIN_JOURNAL) return ArchivoDelMotor::diario;
  if (banderas & SQLITE_OPEN_MAIN_DB) return ArchivoDelMotor::libros;
  return ArchivoDelMotor::cualquiera;
}

int abrir_archivo(sqlite3_vfs*, sqlite3_filename nombre, sqlite3_file* f, int banderas,
                  int* salida) {
  auto* a = de(f);
  // The real layer's file sits right after the Archivo in the same block, since szOsFile was grown
  // by sizeof(Archivo).
  a->real = reinterpret_cast<sqlite3_file*>(a + 1);
  a->tipo = tipo_de(banderas);
  a->banderas = banderas;
  new (&a->ruta) std::string(nombre ? nombre : "");
  // The hand runs before the real open, so a change it makes to the file is what the engine then
  // reads.
  llamar(al_abrir_archivo, a->ruta, banderas);
  {
    std::lock_guard<std::mutex> l(candado);
    for (const std::string& donde : solo_lectura_en) {
      // What the engine's own layer does when the file cannot be opened for writing.
      if (a->tipo == ArchivoDelMotor::libros && (banderas & SQLITE_OPEN_READWRITE) &&
          a->ruta.find(donde) != std::string::npos)
        banderas =
            (banderas & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
  }
  const int rc = vfs_real->xOpen(vfs_real, nombre, a->real, banderas, salida);
  // With no methods set, the engine will not call xClose. So a failed open destroys the path here,
  // or its memory would leak.
  a->base.pMethods = a->real->pMethods ? &kMetodos : nullptr;
  if (!a->base.pMethods) a->ruta.~basic_string();
  return rc;
}

// Registered as the default once, before any books open in this program.
void registrar() {
  // A copy of the default layer with only xOpen replaced and room for an Archivo added. Delete,
  // access and the other calls stay the real layer's.
  static sqlite3_vfs capa = [] {
    vfs_real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs c = *vfs_real;
    c.zName = "zelto-que-falla";
    c.szOsFile = static_cast<int>(sizeof(Archivo)) + vfs_real->szOsFile;
    c.xOpen = abrir_archivo;
    return c;
  }();
  // The second argument makes this layer the default. The static means it is registered only once,
  // however many instances are made.
  static const int registrada = sqlite3_vfs_register(&capa, 1);
  (void)registrada;
}

}  // namespace

// The rules are global, so clearing them here drops anything an earlier instance left behind.
MotorQueFalla::MotorQueFalla() {
  registrar();
  sanar();
}

MotorQueFalla::~MotorQueFalla() { sanar(); }

void MotorQueFalla::fallar(OperacionDelMotor operacion, ArchivoDelMotor archivo, int codigo,
                           int numero, std::string donde, int veces) {
  std::lock_guard<std::mutex> l(candado);
  reglas.push_back({operacion, archivo, codigo, numero, std::move(donde), veces});
}

void MotorQueFalla::solo_lectura(std::string donde) {
  std::lock_guard<std::mutex> l(candado);
  solo_lectura_en.push_back(std::move(donde));
}

void MotorQueFalla::al_abrir(Mano mano) {
  std::lock_guard<std::mutex> l(candado);
  al_abrir_archivo = std::move(mano);
}

void MotorQueFalla::al_sincronizar(Mano mano) {
  std::lock_guard<std::mutex> l(candado);
  al_sincronizar_archivo = std::move(mano);
}

// Clears the rules but leaves files already open in place; those files simply find no rule to
// match from now on.
void MotorQueFalla::sanar() {
  std::lock_guard<std::mutex> l(candado);
  reglas.clear();
  solo_lectura_en.clear();
  al_abrir_archivo = nullptr;
  al_sincronizar_archivo = nullptr;
}

// Rules set to always (0) or already used up (-1) do not count, so with no counted rules the
// result is true.
bool MotorQueFalla::agotadas() const {
  std::lock_guard<std::mutex> l(candado);
  for (const Regla& r : reglas)
    if (r.veces > 0) return false;
  return true;
}

}  // namespace zelto::prueba
