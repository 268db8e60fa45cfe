// Estado: the three things the commands share (data folder, open books, their key),
// each behind its own lock; no code holds two of them at once. Apart from them, the turn
// that opening and erasing the books take, held around those locks, never inside one.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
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
  // The same handle for a command that writes the books or their files (a batch, a
  // backup, a restore, a receipt): none ("base_no_abierta") from the moment an erase is
  // announced until it has ended, so that nothing sent after an erase is answered as kept
  // and then deleted with the old books. After it, the new books once they are open.
  Resultado<std::shared_ptr<Base>> base_para_escribir();
  // Only the announcement's check of the above, for a writer that needs no handle.
  Hecho sin_borrado_anunciado();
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

  // Opening and erasing the books take turns, and an open sent after an erase comes
  // after it: an erase is announced the moment its call arrives, before it waits for a
  // worker, and an open waits until every announced erase has ended, then opens the new
  // books, never the old file the erase is about to delete.
  class Turno {
   public:
    ~Turno();
    Turno(const Turno&) = delete;
    Turno& operator=(const Turno&) = delete;

   private:
    friend class Estado;
    Turno(Estado& estado, bool borrado);
    Estado& estado_;
    bool borrado_;
    std::unique_lock<std::mutex> guarda_;
  };
  void anunciar_borrado();
  // An open's turn, for its whole run: once no announced erase is pending.
  Turno turno_de_apertura();
  // An erase's turn, for its whole run; when it ends, so does the erase's announcement.
  Turno turno_de_borrado();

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

  std::mutex turno_;     // held by one open or one erase at a time, for its whole run
  std::mutex anuncios_;  // only for the count below: an announcement never waits for a turn
  std::condition_variable borrados_terminados_;
  unsigned borrados_pendientes_ = 0;  // guarded by anuncios_
};

}  // namespace zelto
