// The open encrypted books: their one connection behind a lock, and how they are opened.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

#include "src/comun/resultado.h"

struct sqlite3;

namespace zelto {

// The only connection to the books. The engine runs without its own mutex, so this lock
// alone serialises use: nobody reaches the connection except through `tomar`.
class Conexion {
 public:
  explicit Conexion(sqlite3* db) noexcept : db_(db) {}
  ~Conexion();
  Conexion(const Conexion&) = delete;
  Conexion& operator=(const Conexion&) = delete;

  // Exclusive use of the connection for as long as this value lives.
  class Uso {
   public:
    sqlite3* db() const { return db_; }

   private:
    friend class Conexion;
    Uso(std::mutex& m, sqlite3* db) : cerrojo_(m), db_(db) {}
    std::unique_lock<std::mutex> cerrojo_;
    sqlite3* db_;
  };

  Uso tomar() { return Uso(candado_, db_); }

 private:
  std::mutex candado_;
  sqlite3* db_;
};

// The open books; shared by reference count, the connection closes with the last holder.
struct Base {
  Base(std::filesystem::path r, sqlite3* db) : ruta(std::move(r)), conexion(db) {}

  const std::filesystem::path ruta;
  Conexion conexion;
};

// Opens (creating when missing) the database file at `ruta` with the 64-hex-digit key,
// checks that the key fits, fixes the connection settings and applies pending migrations.
// A failure leaves no connection open and a file that fails the key check untouched.
Resultado<std::shared_ptr<Base>> abrir_base(const std::filesystem::path& ruta,
                                            std::string_view clave);

// Whether a key text has the form the engine's raw-key statement needs: 64 ASCII
// hexadecimal digits of either case.
bool clave_con_forma(std::string_view clave);

}  // namespace zelto
