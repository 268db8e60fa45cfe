// What the rule book writes for a migration: its texts over the schema before it, so that
// each migration written from the book is held, by one test, to what the book says.
#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace zelto::libro {

// A migration's up text, its way back and the read of what older books already break
// (empty when it refuses nothing more).
struct Textos {
  std::string ida;
  std::string vuelta;
  std::string revision;
};

// Writes the texts of the migration of `version` over `db`, the books' schema before it.
using Escritor = Textos (*)(sqlite3* db, std::uint32_t version);

}  // namespace zelto::libro
