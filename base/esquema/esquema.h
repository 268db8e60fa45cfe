// The built-in schema texts, embedded at build time from the SQL files beside this one.
#pragma once

#include <string_view>

namespace zelto::esquema {

// Brings an empty database to schema version 1: tables, indexes, guard triggers, seed rows.
extern const std::string_view kInicialIda;
// Drops every table that kInicialIda creates, in an order that respects the references.
extern const std::string_view kInicialVuelta;

// Brings schema 1 to 2: the daily totals of the counted entries, their triggers, and the
// totals of the entries already in the books.
extern const std::string_view kSumasDiariasIda;
// Drops the totals' triggers and table.
extern const std::string_view kSumasDiariasVuelta;

// Brings schema 2 to 3: the guard triggers that refuse a dated row whose date is not a
// real day, on the entries, numbered documents, collections, expenses, payments and
// movements.
extern const std::string_view kFechasRealesIda;
// Drops those guards.
extern const std::string_view kFechasRealesVuelta;

// Brings schema 3 to 4: the totals of the counted entries per currency, account, day,
// origin of the entry and origin of the entry it reverses, their triggers, and the totals
// of the entries already in the books.
extern const std::string_view kSumasPorOrigenIda;
// Drops those totals' triggers and table.
extern const std::string_view kSumasPorOrigenVuelta;

// Brings schema 4 to 5: the date guards of the settlements, bank statement lines, exchange
// rates, budgets, tax records and funds accounts' opening day, and every date guard
// remade to refuse a year before 0001 as well.
extern const std::string_view kFechasTodasIda;
// Drops the guards it added and puts back those of schema 3 as they were.
extern const std::string_view kFechasTodasVuelta;

// Brings schema 5 to 6: a line judged by the entry it joins as well as the one it leaves,
// an entry born a draft or balanced, a posted entry changed only by its reversal's mark,
// a document past draft held to real dates, and every amount in cents a whole number
// (the journal's lines and their totals below 10^15).
extern const std::string_view kGuardasCompletasIda;
// Drops the guards it added and puts back those it remade as schemas 1 and 5 wrote them.
extern const std::string_view kGuardasCompletasVuelta;
// The rows already in the books that break one of those guards: one row (what, how
// many) per kind of fault found.
extern const std::string_view kGuardasCompletasRevision;

// Brings schema 6 to 7: the indexes that give the journal, the ledger's first lines and
// the lists their rows in the order they show them.
extern const std::string_view kIndicesDeOrdenIda;
// Drops those indexes and puts back the ones it grew as they were.
extern const std::string_view kIndicesDeOrdenVuelta;

// Brings schema 7 to 8: indexes that hold every column of the sums the screens make on
// every visit (what the open invoices and the pending expenses owe, the month's VAT).
extern const std::string_view kIndicesDeSumasIda;
// Drops those indexes and puts back the ones it grew as they were.
extern const std::string_view kIndicesDeSumasVuelta;

// Brings schema 8 to 9: every guarded record changes only by the moves of its life cycle,
// and every value stays within its domain. Written from the life-cycle table of the tests.
extern const std::string_view kCiclosDeVidaIda;
// Drops those guards.
extern const std::string_view kCiclosDeVidaVuelta;
// The rows already in the books that break one of those guards, per kind of fault.
extern const std::string_view kCiclosDeVidaRevision;

// A record is born only in its first state, a used account and a funds account with
// movements are never deleted, and every column holds its own kind of value. Written from
// the life-cycle table of the tests over the schema before it.
extern const std::string_view kAltasYValoresIda;
// Drops those guards and puts back the ones it remade as they were.
extern const std::string_view kAltasYValoresVuelta;
// The rows already in the books that hold a value of another kind, per kind of fault.
extern const std::string_view kAltasYValoresRevision;
// Brings schema 10 to 11: the indexes the rules between records are checked by, and the
// count, per rule, of what the books already break. Written from the rules table.
extern const std::string_view kReglasEntreRegistrosIda;
// Drops those indexes and that count.
extern const std::string_view kReglasEntreRegistrosVuelta;
// The rows already in the books that break one of those rules, per rule.
extern const std::string_view kReglasEntreRegistrosRevision;
// Brings schema 11 to 12: the guards of documents and expenses no longer add up every
// application or payment at each update, as the rules between records hold those sums.
// Written from the life-cycle table of the tests over the schema before it.
extern const std::string_view kSumasAlCierreIda;
// Puts back the guards it remade as they were.
extern const std::string_view kSumasAlCierreVuelta;
// Lets a statement line be reconciled with several movements: the table of a line's
// further movements, the indexes the rules read them by, and the count, per rule, of what
// the books already break. Written from the rules table.
extern const std::string_view kConciliacionEnGrupoIda;
// Drops that table, those indexes and that count.
extern const std::string_view kConciliacionEnGrupoVuelta;
// The rows already in the books that break one of those rules, per rule.
extern const std::string_view kConciliacionEnGrupoRevision;
// Brings schema 13 to 14: the record of the rows older books held names each row, its
// table and the rule it breaks, instead of counting them by kind.
extern const std::string_view kHeredadasConNombreIda;
// Puts the count back, by rule.
extern const std::string_view kHeredadasConNombreVuelta;
// The rows already in the books whose days are not real days, per rule: the guards of
// versions 3 and 5 came without one.
extern const std::string_view kHeredadasConNombreRevision;

// Brings schema 12 to 13: every tie between records declared (their indexes, the record
// of each counter's prefixes and the numbers it gave under them) and the count, per rule,
// of what the books already break. Written from the rule book.
extern const std::string_view kAtadurasIda;
// Drops what it made and that count.
extern const std::string_view kAtadurasVuelta;
// The rows already in the books that break one of those rules, per rule.
extern const std::string_view kAtadurasRevision;

// New books at the newest schema in one text: every object the migrations make, in the
// order they leave them, and the rows they write. Written from what they make, never by
// hand.
extern const std::string_view kLibrosNuevos;

// The daily totals and the totals by origin made anew from the journal's lines, each
// into its table while that is still empty: the rows their triggers keep.
extern const std::string_view kSumasDiariasRehechas;
extern const std::string_view kSumasPorOrigenRehechas;

}  // namespace zelto::esquema
