// The totals the books keep from the journal's lines, made anew in one pass over them.
#pragma once

#include "src/comun/resultado.h"

struct sqlite3;

namespace zelto {

// Which totals to make: a copy of an older version has only some of the tables.
struct SumasARehacer {
  bool diarias = false;
  bool por_origen = false;
};

// Writes into the books' own tables, still empty, exactly the rows that the texts
// kSumasDiariasRehechas and kSumasPorOrigenRehechas write: the entries are read once, the
// lines once in the order they are stored, and their sums kept in hash tables, so the
// cost grows with the lines rather than with a sort of them. Books whose rows are not of
// the types their columns say (an edited copy) are made by those texts instead, which
// then answer for them.
Hecho rehacer_sumas(sqlite3* db, SumasARehacer que);

}  // namespace zelto
