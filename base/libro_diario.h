// The journal's export: every line of the counted entries of one currency in a period as
// comma-separated text, read and written by the native side in one pass, so that no cell
// is worked out by a SQL expression and a long journal need never cross to the page.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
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

// The statements of the readings, named so that their tests hold them to their plans: ?1
// is the currency, ?2 and ?3 the first and last day, ?4 and ?5 (?1 and ?2 for the lines)
// the first and last rowid of the part one connection reads. Only the counted entries
// (posted or reversed) are in the journal.
//
// By dates: the period's entries by rowid from the date index alone, cut into parts of
// about as many entries each; then each part's entries fetched in the order they are
// stored, and their lines from the index by entry in the order of the entries' ids (the
// order they were written in), so pages are met one after another rather than at random
// and each is decrypted about once (LIMIT -1 keeps those two orders in the subqueries).
inline constexpr std::string_view kSqlFilasDelDiario =
    "SELECT a.rowid FROM zelto_asientos a INDEXED BY zelto_asientos_moneda_fecha "
    "WHERE a.moneda = ?1 AND a.fecha BETWEEN ?2 AND ?3 ORDER BY a.rowid";
inline constexpr std::string_view kSqlDiarioPorFechas =
    "WITH f AS MATERIALIZED (SELECT a.rowid AS r FROM zelto_asientos a INDEXED BY "
    "zelto_asientos_moneda_fecha WHERE a.moneda = ?1 AND a.fecha BETWEEN ?2 AND ?3 "
    "AND a.rowid BETWEEN ?4 AND ?5 ORDER BY a.rowid LIMIT -1), "
    "p AS MATERIALIZED (SELECT a.rowid AS r, a.id, a.numero, a.fecha, a.estado, a.origen, "
    "a.descripcion, a.moneda FROM f CROSS JOIN zelto_asientos a ON a.rowid = f.r "
    "WHERE a.estado IN ('mayorizado','revertido') ORDER BY a.id LIMIT -1) "
    "SELECT p.r, p.id, p.numero, p.fecha, p.estado, p.origen, p.descripcion, p.moneda, "
    "l.orden, l.orden + 1, l.cuenta_id, l.detalle, l.debe_c, l.haber_c "
    "FROM p CROSS JOIN zelto_asiento_lineas l INDEXED BY zelto_asiento_lineas_asiento "
    "ON l.asiento_id = p.id";
// Over the lines: one part of the rowids of the period's entries in one pass, and then one
// part of the rowids of every line, each matched to its entry by id natively.
inline constexpr std::string_view kSqlAsientosDelDiario =
    "SELECT a.id, a.numero, a.fecha, a.estado, a.origen, a.descripcion, a.moneda "
    "FROM zelto_asientos a NOT INDEXED WHERE a.rowid BETWEEN ?4 AND ?5 AND "
    "a.estado IN ('mayorizado','revertido') AND a.moneda = ?1 AND a.fecha BETWEEN ?2 AND ?3";
inline constexpr std::string_view kSqlLineasDelDiario =
    "SELECT l.asiento_id, l.orden, l.orden + 1, l.cuenta_id, l.detalle, l.debe_c, l.haber_c "
    "FROM zelto_asiento_lineas l NOT INDEXED WHERE l.rowid BETWEEN ?1 AND ?2";

// How a journal's reading is shared among connections, each of which decrypts its own
// pages (most of the cost): at most `conexiones`, and one for every `lineas` lines of the
// books (read over the lines) or every `asientos` entries of the period (by dates), since
// opening one (reading the books' schema) costs about what reading ten thousand lines in
// a row does. A period's entries are fewer for as much work: when they were entered out of
// date order, each one's lines lie on pages of their own, a few pages decrypted an entry.
struct RepartoDiario {
  unsigned conexiones = 1;
  std::size_t lineas = 25'000;
  std::size_t asientos = 500;
};

// Up to eight connections, and no more than the machine runs threads at once.
RepartoDiario reparto_del_diario();

// A journal's text, written in place by several threads into memory that is not cleared
// first: at a million lines it is a hundred megabytes, and clearing them on one thread
// costs about what writing them on several does.
class TextoDiario {
 public:
  TextoDiario() = default;
  // Room for `largo` bytes, none written yet.
  explicit TextoDiario(std::size_t largo);
  char* datos() { return datos_.get(); }
  std::string_view vista() const { return {datos_.get(), largo_}; }
  // Its length as a JSON string, quotes and escapes included, once its writer has said
  // how many bytes its escapes add.
  std::size_t largo_en_json() const { return largo_ + 2 + escapes_; }
  void poner_escapes(std::size_t escapes) { escapes_ = escapes; }

 private:
  std::unique_ptr<char[]> datos_;
  std::size_t largo_ = 0;
  std::size_t escapes_ = 0;  // counted when written
};

// `antes` (the byte-order mark of a file, say) and then the journal's text, read in one snapshot of
// the books on the page's read connections and within a read's time (counted from `desde`): the
// header, then one row per line in date, number and line order, rows joined by one line feed and
// none after the last. The cells are those of the page's CSV writer: the entry's number, date,
// state, origin and description, the line's order + 1, the account's code and name, the line's
// detail, the currency, and debit and credit in currency units with two decimals and a
// point; a text that a spreadsheet would run as a formula gets an apostrophe, one holding a
// quote, comma, semicolon or line break is quoted. A value of another kind than its
// column's (older books may keep one) is written as the engine wrote it when the page asked
// it for the cells, and bytes that are not UTF-8 as U+FFFD, as a reply carries them. A text
// that would pass `limite` bytes (`antes` aside) is given up at once with
// "respuesta_demasiado_grande";
// a read stopped at its time answers "lectura_demasiado_larga", and one stopped by the books
// closing "base_no_abierta".
Resultado<TextoDiario> escribir_libro_diario(Base& base, const PeriodoDiario& periodo,
                                             std::size_t limite,
                                             std::chrono::steady_clock::time_point desde,
                                             std::string_view antes = {},
                                             const RepartoDiario& reparto = reparto_del_diario());

}  // namespace zelto
