// Whether every page of an encrypted file is the page its key wrote there.
#pragma once

#include <filesystem>
#include <span>

#include "sqlite3.h"
#include "src/comun/resultado.h"

namespace zelto {

// Every page of the file `archivo` carries the authentication code its key gives that page
// at that place, the file ends at the end of a page, and it begins with the salt it was
// written with. `db` has the file open as main under `clave`: the engine's raw-key form as
// bytes, the 32 of the encryption key and the 16 of the salt. Given the salt with the key,
// the engine reads past the one the file begins with; but whoever opens the file with its
// password gets the key from the file's salt, and a file whose salt changed opens for
// nobody.
//
// The engine's own check works the code out of a freshly looked-up implementation for each
// page, which makes it slower than reading the whole file through the engine, and runs on
// one thread. This one works out the same code, from the settings the engine reports for
// the file, with one prepared implementation on up to `hilos` threads over parts of the
// file. Settings it does not reproduce (another cipher, no codes, a header left plain) go
// to the engine's check.
Hecho paginas_autenticadas(sqlite3* db, const std::filesystem::path& archivo,
                           std::span<const unsigned char, 48> clave, unsigned hilos);

}  // namespace zelto
