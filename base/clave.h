// The database key: a random 256-bit key made once and kept in the credential store as
// 64 lower-case hexadecimal digits, read back at every start.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "src/comun/resultado.h"

namespace zelto::plataforma {
class Llavero;
}

namespace zelto {

// The credential store's service: the bundle identifier.
inline constexpr std::string_view kServicioClave = "com.trelix.velmarZelto";
// The entry's user outside self-test mode.
inline constexpr std::string_view kUsuarioClave = "clave-base-v1";

struct EntradaClave {
  std::string servicio;
  std::string usuario;
};

enum class OrigenClave { Creada, Recuperada };

// "Creada" or "Recuperada", as the log names it.
std::string_view nombre_origen(OrigenClave origen);

struct ClaveObtenida {
  std::string clave;
  OrigenClave origen;
};

// The entry for the service and `usuario`, or "credencial: ..." when none can be formed.
Resultado<EntradaClave> entrada_clave(std::string_view usuario);

// Accepts exactly 64 characters 0-9 or a-f.
Hecho revisar_clave_guardada(std::string_view clave);

// The 32 bytes as 64 lower-case digits, high half of each byte first.
std::string clave_nueva_hex(const std::array<unsigned char, 32>& bytes);

// Reads the key from the entry, or makes, stores and reads back a new one when the entry
// is absent. `hay_libros` says the database file exists (or cannot be ruled out): then no
// key is ever made, because a new key would lock the books for good; a keyring that is
// locked or unreachable can look exactly like a missing entry.
Resultado<ClaveObtenida> obtener_clave(plataforma::Llavero& llavero, const EntradaClave& entrada,
                                       bool hay_libros);

}  // namespace zelto
