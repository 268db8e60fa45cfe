// Checking a file against a minisign signature: the public key and the signature as
// minisign writes them, and the verification with libsodium.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "src/comun/resultado.h"

namespace zelto::plataforma::actualizacion {

using IdLlave = std::array<std::uint8_t, 8>;

struct LlavePublica {
  IdLlave id{};
  std::array<std::uint8_t, 32> ed25519{};
};

struct Firma {
  IdLlave id{};
  std::array<std::uint8_t, 64> del_archivo{};  // over the BLAKE2b-512 of the file
  std::string comentario_confiable;            // the text after "trusted comment: "
  std::array<std::uint8_t, 64> global{};       // over del_archivo followed by the comment
};

// `base64` is the base64 text of a whole minisign public-key file (its untrusted
// comment line and its key line).
Resultado<LlavePublica> leer_llave_publica(std::string_view base64);

// `base64` is the base64 text of a whole .minisig file. Only the prehashed form ("ED")
// is taken: the legacy form signs the file itself, so checking it would need the whole
// package in memory, and minisign and the usual update signers no longer write it.
Resultado<Firma> leer_firma(std::string_view base64);

// Checks the signature of a file whose BLAKE2b-512 digest is `resumen`: the key id
// must be the key's, and both the file signature and the global signature over the
// trusted comment must hold.
Hecho verificar(const LlavePublica& llave, const Firma& firma,
                const std::array<std::uint8_t, 64>& resumen);

// The BLAKE2b-512 digest of everything readable from `fd`, from its current offset.
Resultado<std::array<std::uint8_t, 64>> resumen_blake2b(int fd);

}  // namespace zelto::plataforma::actualizacion
