// Estado: the three things the commands share (data folder, open books, their key),
// each behind its own lock; no code holds two of them at once.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "src/comun/candado.h"
#include "src/comun/resultado.h"

namespace zelto {

struct Base;  // the open encrypted database (base/)

class Estado {
 public:
  // A new handle of the open books: "candado" or "base_no_abierta" otherwise.
  Resultado<std::shared_ptr<Base>> conexion_base();
  // A copy of the database key (64 lower-case hexadecimal digits).
  Resultado<std::string> clave_base();
  // A copy of the data folder; the empty path before it is stored or when its lock
  // is unusable. Never fails.
  std::filesystem::path carpeta_datos();

  // Writers skip their write when the member's lock is unusable.
  void poner_carpeta(const std::filesystem::path& carpeta);
  void poner_base(std::shared_ptr<Base> base);
  void poner_clave(std::string clave);
  // Releases only Estado's handle: commands still holding one keep the books open.
  void quitar_base();
  void quitar_clave();

  // For tests of the unusable-lock behaviour: marks a member's lock as a thread that
  // died holding it would.
  enum class Miembro { clave, base, carpeta };
  void romper_candado_para_pruebas(Miembro miembro);

 private:
  Candado candado_clave_;
  std::optional<std::string> clave_;
  Candado candado_base_;
  std::shared_ptr<Base> base_;
  Candado candado_carpeta_;
  std::filesystem::path carpeta_;
};

}  // namespace zelto
