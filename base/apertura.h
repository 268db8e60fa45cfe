// The open of the books at start-up: the key from the credential store, the database file
// of the data folder, and the reply AperturaBase {ok, version, nueva, error}.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/clave.h"
#include "src/comun/json.h"

namespace zelto {

struct Base;

struct AperturaBase {
  bool ok = false;
  std::int64_t version = 0;
  bool nueva = false;
  // null when ok; else "llavero", "base_mas_nueva", "base_en_uso" (another process holds
  // the data folder), what the disk refused ("disco_lleno", "disco_solo_lectura",
  // "disco_con_fallas") or "base"
  std::optional<std::string> error;

  // Always the keys ok, version, nueva, error, in this order.
  Json json() const;
};

// What an open produced: on success the books and their key, for the caller to keep.
struct Apertura {
  AperturaBase respuesta;
  std::shared_ptr<Base> base;
  std::string clave;
};

// Opens "zelto.db" in `carpeta` with the key of the entry for `usuario`, making the key
// when neither it nor the books exist yet. Writes the log entries of the open ("llavero"
// or "base" with the failure, or "base" with "abierta, esquema N, clave Creada|Recuperada").
// A data folder that is empty or relative is refused: the books are never created
// relative to the working directory. The process takes the data folder's hold first and
// keeps it for life; when another process holds it, nothing is read or opened.
Apertura abrir_con_llavero(plataforma::Llavero& llavero, const std::filesystem::path& carpeta,
                           std::string_view usuario = kUsuarioClave);

// The reply when the books are open already: their schema version (0 if unreadable).
AperturaBase apertura_ya_abierta(Base& base);

}  // namespace zelto
