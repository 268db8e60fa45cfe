// The engine's own file layer with faults on demand, for tests of what the books answer
// when the disk refuses them, without root or a disk that really fails: while one lives,
// the engine's reads, writes, syncs and shared-memory maps of the files that match one of
// its rules fail with that rule's result code, and report the rule's error number as the
// system's, as the engine's own layer does for a real disk; and the books' main files
// open read-only, as on a file system that turned read-only; and a test may step in when a
// file is opened or synced. The layer is the engine's default from the first one made on,
// so make one before opening the books it shall reach.
#pragma once

#include <functional>
#include <string>

namespace zelto::prueba {

// Which file an operation reaches: the books' file (or an attached copy's), the
// write-ahead log, the rollback journal (an attached copy's), or any of them.
enum class ArchivoDelMotor { libros, registro, diario, cualquiera };
enum class OperacionDelMotor { leer, escribir, sincronizar, mapear };

class MotorQueFalla {
 public:
  MotorQueFalla();
  ~MotorQueFalla();
  MotorQueFalla(const MotorQueFalla&) = delete;
  MotorQueFalla& operator=(const MotorQueFalla&) = delete;

  // From now on `operacion` on `archivo`, when its path holds `donde` (any path when it is
  // empty), fails with the result code `codigo` and the error number `numero`: the next
  // `veces` times, or always when `veces` is 0. A read that fails with
  // SQLITE_IOERR_SHORT_READ hands the engine zeros, as a disk that gave back nothing.
  void fallar(OperacionDelMotor operacion, ArchivoDelMotor archivo, int codigo, int numero,
              std::string donde = "", int veces = 0);
  // The books' files whose path holds `donde` open read-only from now on, as the engine's
  // layer opens them on a file system that turned read-only.
  void solo_lectura(std::string donde = "");
  // Called with a file's path and the engine's open flags (SQLITE_OPEN_MAIN_DB,
  // SQLITE_OPEN_WAL, SQLITE_OPEN_READONLY, ...): `al_abrir` right before the engine's layer
  // opens it, so a test may change the file just before the program reads it;
  // `al_sincronizar` at each sync no rule fails. The engine may call from several threads;
  // the functions are called one at a time, and may open files through the engine.
  using Mano = std::function<void(const std::string& ruta, int banderas)>;
  void al_abrir(Mano mano);
  void al_sincronizar(Mano mano);
  // The disk answers again as it always does, and no test steps in.
  void sanar();
  // Whether every rule of a number of times was used up.
  bool agotadas() const;
};

}  // namespace zelto::prueba
