// The engine's own file layer with a test's hand on it: put in place as the engine's
// default, it passes every call on to the real layer, and a test may step in when a file is
// opened, written or synced, to answer as a failing disk would or to change a file just
// before the program reads it.
#pragma once

#include <functional>
#include <string>

namespace zelto::prueba {

// A file the engine opened through the layer: its name and the engine's open flags
// (SQLITE_OPEN_MAIN_DB, SQLITE_OPEN_WAL, SQLITE_OPEN_READONLY, ...).
struct ArchivoDelMotor {
  std::string nombre;
  int banderas = 0;
};

// What a test does at each call; any of them may be left empty. An answer other than
// SQLITE_OK is what the engine gets instead of the real call, which then never happens.
struct ManoEnElDisco {
  std::function<void(const ArchivoDelMotor&)> al_abrir = {};
  std::function<int(const ArchivoDelMotor&)> al_escribir = {};
  std::function<int(const ArchivoDelMotor&)> al_sincronizar = {};
};

// Puts the layer in place as the engine's default, once in the program (before the first
// books are opened, so that every connection goes through it), and `mano` on it for as
// long as this value lives. The calls may come from several threads at once; the hand's
// functions are called one at a time.
class EnElDisco {
 public:
  explicit EnElDisco(ManoEnElDisco mano);
  ~EnElDisco();
  EnElDisco(const EnElDisco&) = delete;
  EnElDisco& operator=(const EnElDisco&) = delete;

  // Puts the layer in place alone, with no hand on it: the connections opened from now on
  // go through it, so a hand put later reaches them too.
  static void poner_capa();
};

}  // namespace zelto::prueba
