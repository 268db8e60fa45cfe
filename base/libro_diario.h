// The journal's export: every line of the counted entries of one currency in a period as
// comma-separated text, read and written by the native side in one pass, so that no cell
// is worked out by a SQL expression and a long journal need never cross to the page.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "src/comun/resultado.h"

namespace zelto {

struct Base;

// A currency and the first and last day, as the books write dates ("2025-06-30").
struct PeriodoDiario {
  std::string moneda;
  std::string desde;
  std::string hasta;
};

// Not translated, so a file reads the same whatever the language.
inline constexpr std::string_view kEncabezadoLibroDiario =
    "asiento,fecha,estado,origen,descripcion,linea,codigo,cuenta,detalle,moneda,debe,haber";

// How the period's lines are reached. A small part of the books (a month of several years)
// through the date index and the lines by entry, so its cost is the period's; the whole, or
// most of it, in one pass over every entry and every line in the order they are stored:
// going entry by entry through an index would fetch most lines from a page of their own,
// and decrypt most pages many times over.
enum class LecturaDiario { por_fechas, sobre_las_lineas };

// Up to this part of the books' days (from their first to their last in the currency) the
// date index is cheaper; past it, one pass over the lines.
inline constexpr double kParteDiarioPorFechas = 1.0 / 8.0;

// The reading for a period within books whose days in the currency run from `primera` to
// `ultima` (empty for books without entries in it).
LecturaDiario lectura_del_diario(const PeriodoDiario& periodo, std::string_view primera,
                                 std::string_view ultima);

// How many connections a long journal is read on at once, at most: decrypting the pages is
// most of its cost, and each connection decrypts its own.
inline constexpr unsigned kConexionesDelDiario = 4;

// Appends to `salida` the journal's text, read in one snapshot of the books on the page's
// read connections and within a read's time (counted from `desde`): the header, then one
// row per line in date, number and line order, rows joined by one line feed and none after
// the last. The cells are those of the page's CSV writer: the entry's number, date, state,
// origin and description, the line's order + 1, the account's code and name, the line's
// detail, the currency, and debit and credit in currency units with two decimals and a
// point; a text that a spreadsheet would run as a formula gets an apostrophe, one holding a
// quote, comma, semicolon or line break is quoted. A value of another kind than its
// column's (older books may keep one) is written as the engine wrote it when the page asked
// it for the cells, and bytes that are not UTF-8 as U+FFFD, as a reply carries them. A text
// that would pass `limite` bytes is given up at once with "respuesta_demasiado_grande";
// a read stopped at its time answers "lectura_demasiado_larga", and one stopped by the books
// closing "base_no_abierta". `conexiones` bounds how many connections share the work.
Hecho escribir_libro_diario(Base& base, const PeriodoDiario& periodo, std::size_t limite,
                            std::chrono::steady_clock::time_point desde, std::string& salida,
                            unsigned conexiones = kConexionesDelDiario);

}  // namespace zelto
