// Encrypted attachment files: their ids, their key (derived from the books' key) and
// their format, a 12-byte nonce, the AES-256-GCM ciphertext and the 16-byte tag.
// The command bodies hand in the attachments folder and the key text; nothing is kept.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "src/comun/resultado.h"

namespace zelto {

inline constexpr std::size_t kLargoNonce = 12;
inline constexpr std::size_t kLargoEtiqueta = 16;
// Largest content the cipher takes, and largest ciphertext (tag excluded) it reads.
inline constexpr std::uint64_t kMaximoContenido = std::uint64_t{1} << 36;
inline constexpr std::uint64_t kMaximoCifrado = kMaximoContenido + 16;
// Largest file a person may attach, and so the longest attachment file ever stored:
// one longer was not written by this program and is refused before it is read.
inline constexpr std::uint64_t kMaximoAdjunto = 15u * 1024u * 1024u;
inline constexpr std::uint64_t kMaximoArchivoAdjunto =
    kLargoNonce + kMaximoAdjunto + kLargoEtiqueta;

// The HKDF salt. Every file ever stored was keyed with it: changing it makes every
// existing attachment unreadable.
inline constexpr std::string_view kSalAdjuntos = "velmar-zelto/adjuntos/1";
static_assert(kSalAdjuntos.size() == 23);
inline constexpr std::string_view kInfoAdjuntos = "adjuntos";

using ClaveAdjuntos = std::array<unsigned char, 32>;

// 16 random bytes as 32 lower-case hexadecimal digits.
Resultado<std::string> nuevo_id_adjunto();

// The file of an id: "<id>.bin" in the folder. Only exactly 32 lower-case
// hexadecimal digits are ids, so no other text ever reaches a path.
Resultado<std::filesystem::path> ruta_adjunto(const std::filesystem::path& carpeta,
                                              std::string_view id);

// HKDF-SHA256 over the decoded key bytes; "clave inválida" for a text that is not
// hexadecimal pairs.
Resultado<ClaveAdjuntos> clave_adjuntos(std::string_view clave_base);

// Encrypts the content under a fresh nonce and writes it as the id's file (created or
// replaced), creating the folder first.
Hecho cifrar_adjunto(const std::filesystem::path& carpeta, std::string_view clave_base,
                     std::string_view id, std::string_view contenido);

// Reads, authenticates and decrypts the id's file; a file longer than
// kMaximoArchivoAdjunto, or one that is not a regular file, is never read.
Resultado<std::string> leer_adjunto(const std::filesystem::path& carpeta,
                                    std::string_view clave_base, std::string_view id);

// Sweeps the folder in one walk: the half-written attachment files a killed run left (an
// id's file name followed by ".<16 hex digits>.parcial") and, with `nombrados`, the
// receipts that no row of the books names: each id's file ("<id>.bin") whose id is not in
// it (ids in lower case), as a store whose row was never written leaves (the program died
// between the two, or the row's batch failed and so did the delete after it). Nothing else
// is touched, any failure is ignored, and the folder is synced once after receipts were
// removed. Only for the process that holds the data folder, before it hands the books to
// any command: nobody else writes there, and no receipt of its own can be on the way yet.
void barrer_adjuntos(const std::filesystem::path& carpeta, const std::set<std::string>* nombrados);

}  // namespace zelto
