// The backups in progress, known to the program before their first byte is written: a run
// killed midway, or a target disk that refused the cleanup, leaves the copy's file beside
// its target, and the list says where to find it again.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "src/comun/resultado.h"

namespace zelto {

// The target's file name of a copy in progress ("<target>.<16 hex digits>.parcial", with or
// without an engine companion suffix), or nothing for any other name. Exports and saved
// receipts in progress use names of the same form for their own targets.
std::optional<std::string_view> objetivo_de_parcial(std::string_view nombre);

// A backup's place on the list kept in the data folder `carpeta`. Whoever holds one is the
// only backup of the program running: what else is listed was left by earlier ones.
class CopiaEnCurso {
 public:
  explicit CopiaEnCurso(std::filesystem::path carpeta) : carpeta_(std::move(carpeta)) {}
  // Sweeps: the file is gone by now, given its target's name or removed.
  ~CopiaEnCurso();
  CopiaEnCurso(const CopiaEnCurso&) = delete;
  CopiaEnCurso& operator=(const CopiaEnCurso&) = delete;

  // Sweeps what earlier backups left, then puts `parcial` on the list, on disk before this
  // answers; a failure answers the system's text or the disk's code, and then the copy must
  // not be started.
  Hecho anotar(const std::filesystem::path& parcial);

 private:
  std::filesystem::path carpeta_;
};

// Removes each listed file still beside its target, with its engine companions, and takes
// it off the list. One whose folder cannot be reached now (a stick not plugged in) or whose
// disk refuses stays listed for the next sweep. Failures are logged alone: nothing depends
// on the leftovers.
void barrer_copias_en_curso(const std::filesystem::path& carpeta);

}  // namespace zelto
