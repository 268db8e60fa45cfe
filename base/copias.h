// Password-protected backup copies of the whole books and their restore.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "src/comun/resultado.h"

namespace zelto {

struct Base;

// The file name the save dialog proposes: `nombre` with ".velmarzelto" added unless it
// already ends so (byte for byte).
std::string nombre_copia_propuesto(std::string_view nombre);

// Where a copy goes once the person has chosen: the chosen path, with ".velmarzelto"
// added when its file name has no extension at all, so the restore dialog's filter finds
// the copy again. A name with any extension of its own is kept as typed.
std::filesystem::path ruta_de_copia(const std::filesystem::path& elegida);

// What a backup proves of its copy before it says it saved. The program always proves it
// whole; only the benchmark times a backup without the proof, to show what it costs.
enum class PruebaDeCopia { completa, ninguna };

// Writes a new encrypted database at `destino`, keyed from `contrasena`, holding every
// table, index, trigger and row of the books. The copy is written beside the target, read
// back from its file, and moved into place only when every page of it authenticates, its
// schema is this program's and it holds the books' rows ("copia_no_restaurable"
// otherwise, and nothing of it is left); the live books and their companion files are
// never a target. Leftovers of earlier backups to the same target that never finished are
// removed. What the target's disk refuses (no room, turned read-only, failing) answers its
// code ("disco_lleno", "disco_solo_lectura", "disco_con_fallas"), and nothing of the copy is
// left that can still be removed.
Hecho guardar_copia(Base& base, const std::filesystem::path& destino, std::string_view contrasena,
                    PruebaDeCopia prueba = PruebaDeCopia::completa);

// Replaces every table of the books with those of the copy at `origen`, in one
// transaction: all of it, or nothing when any part fails. Only a regular file whose schema
// is exactly what this program's migrations make at the copy's version is a copy
// ("copia_invalida" otherwise, the books untouched); its rows, brought up to this build's
// version within the same transaction, break no rule but on the rows its record of what
// older books held names with that rule (see heredadas.h); a rule whose guards are newer
// than an older copy meets its rows as it meets older books'. What the books keep from the
// journal's lines (the daily totals and those by origin) is made anew from the copy's
// lines, not taken from the copy. What the books' disk refuses answers its code, the books
// as they were.
Hecho restaurar_copia(Base& base, const std::filesystem::path& origen, std::string_view contrasena);

}  // namespace zelto
