// The built-in schema texts, embedded at build time from the SQL files beside this one.
#pragma once

#include <string_view>

namespace zelto::esquema {

// Brings an empty database to schema version 1: tables, indexes, guard triggers, seed rows.
extern const std::string_view inicial_ida;
// Drops every table that inicial_ida creates, in an order that respects the references.
extern const std::string_view inicial_vuelta;

// Brings schema 1 to 2: the daily totals of the counted entries, their triggers, and the
// totals of the entries already in the books.
extern const std::string_view sumas_diarias_ida;
// Drops the totals' triggers and table.
extern const std::string_view sumas_diarias_vuelta;

}  // namespace zelto::esquema
