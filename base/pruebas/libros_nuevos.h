// The text new books are made from, written from what this build's migrations make one by
// one, and books in memory whose engine clock stands still, so that books made apart can be
// compared to the millisecond of every stamp.
#pragma once

#include <cstdint>
#include <string>

#include "base/sentencia.h"
#include "src/comun/resultado.h"

namespace zelto::prueba {

// An empty database in memory whose clock reads `ms_unix` (milliseconds since 1970) for as
// long as it lives, whatever the hour; one at a time.
ConexionPropia en_memoria_a_las(std::int64_t ms_unix);

// The newest schema and its rows as one text: each object the whole list of migrations
// makes, in the order they leave them, and each table's rows right after it. A value the
// migrations took from the clock is left to the column's default, which takes it again.
Resultado<std::string> escribir_libros_nuevos();

}  // namespace zelto::prueba
