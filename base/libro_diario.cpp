// The journal's export, read and written by the native side in one pass.
#include "base/libro_diario.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "base/base.h"
#include "base/pasarela.h"
#include "base/sentencia.h"
#include "sqlite3.h"
#include "src/comun/texto.h"

namespace zelto {

namespace {

constexpr std::uint32_t kNinguno = UINT32_MAX;

std::string_view bytes_de(sqlite3_stmt* s, int c) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
  return {t ? t : "", t ? static_cast<std::size_t>(sqlite3_column_bytes(s, c)) : 0};
}

// --- the cells -------------------------------------------------------------------------

// Whether any byte of `t` is from 0x80 up, eight at a time: most texts are ASCII, which
// needs no check of its sequences.
bool hay_no_ascii(std::string_view t) {
  std::size_t i = 0;
  for (; i + 8 <= t.size(); i += 8) {
    std::uint64_t x;
    std::memcpy(&x, t.data() + i, sizeof x);
    if (x & 0x8080808080808080ULL) return true;
  }
  for (; i < t.size(); ++i)
    if (static_cast<unsigned char>(t[i]) >= 0x80) return true;
  return false;
}

// Appends `t` with its invalid sequences as U+FFFD, as a reply's text carries them.
void anadir_como_utf8(std::string& salida, std::string_view t) {
  if (!hay_no_ascii(t) || es_utf8(t)) {
    salida.append(t);
  } else {
    salida.append(utf8_reparado(t));
  }
}

// A text cell: the value's text (a number as the engine writes it as text), behind an
// apostrophe when a spreadsheet would run it as a formula, quoted when it holds a quote, a
// comma, a semicolon or a line break; nothing for NULL.
void celda_texto(std::string& salida, sqlite3_stmt* s, int c) {
  if (sqlite3_column_type(s, c) == SQLITE_NULL) return;
  const std::string_view t = bytes_de(s, c);
  constexpr std::string_view kFormula = "=+-@\t\r";
  const bool formula = !t.empty() && kFormula.find(t.front()) != std::string_view::npos;
  if (t.find_first_of("\",;\n\r") == std::string_view::npos) {
    if (formula) salida.push_back('\'');
    anadir_como_utf8(salida, t);
    return;
  }
  std::string celda = "\"";
  if (formula) celda.push_back('\'');
  for (std::size_t desde = 0;;) {
    const std::size_t comilla = t.find('"', desde);
    if (comilla == std::string_view::npos) {
      celda.append(t.substr(desde));
      break;
    }
    celda.append(t.substr(desde, comilla + 1 - desde));
    celda.push_back('"');
    desde = comilla + 1;
  }
  celda.push_back('"');
  anadir_como_utf8(salida, celda);
}

void anadir_entero(std::string& salida, std::int64_t n) {
  std::array<char, 24> cifras;
  auto fin = std::to_chars(cifras.data(), cifras.data() + cifras.size(), n).ptr;
  salida.append(cifras.data(), fin);
}

// A whole-number cell: the number; any other kind as its text; nothing for NULL.
void celda_entero(std::string& salida, sqlite3_stmt* s, int c) {
  switch (sqlite3_column_type(s, c)) {
    case SQLITE_NULL:
      return;
    case SQLITE_INTEGER:
      anadir_entero(salida, sqlite3_column_int64(s, c));
      return;
    default:
      anadir_como_utf8(salida, bytes_de(s, c));
  }
}

// The cell of an amount that is not a whole number of cents, which older books may keep:
// the engine works it out with the very expression it wrote such cells with before, so the
// file says what it always said (and the smallest whole number fails as it always failed).
class MontosRaros {
 public:
  explicit MontosRaros(sqlite3* db) : db_(db) {}

  Hecho celda(std::string& salida, sqlite3_value* v) {
    if (!s_) {
      auto s = preparar_una(db_,
                            "SELECT iif(?1 IS NULL, '', iif(?1 < 0, '-', '') || "
                            "printf('%d.%02d', abs(?1) / 100, abs(?1) % 100))");
      if (!s) return s.fallo();
      s_ = std::move(*s);
    }
    sqlite3_stmt* s = s_.get();
    sqlite3_bind_value(s, 1, v);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) anadir_como_utf8(salida, bytes_de(s, 0));
    Hecho r = rc == SQLITE_ROW ? hecho() : fallo(mensaje_motor(db_));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return r;
  }

 private:
  sqlite3* db_;
  Sentencia s_;
};

// An amount cell: cents in currency units with two decimals and a point (150000 is
// 1500.00, none 0.00); nothing for NULL.
Hecho celda_monto(std::string& salida, sqlite3_stmt* s, int c, MontosRaros& raros) {
  const int tipo = sqlite3_column_type(s, c);
  if (tipo == SQLITE_NULL) return hecho();
  const std::int64_t n = tipo == SQLITE_INTEGER ? sqlite3_column_int64(s, c) : 0;
  if (tipo != SQLITE_INTEGER || n == std::numeric_limits<std::int64_t>::min()) {
    return raros.celda(salida, sqlite3_column_value(s, c));
  }
  if (n < 0) salida.push_back('-');
  const std::int64_t a = n < 0 ? -n : n;
  anadir_entero(salida, a / 100);
  const char centimos[] = {'.', static_cast<char>('0' + a % 100 / 10),
                           static_cast<char>('0' + a % 10)};
  salida.append(centimos, sizeof centimos);
  return hecho();
}

// --- the order -------------------------------------------------------------------------

// A value as the engine orders it: NULL first, then numbers by their value, then texts and
// then blobs by their bytes.
struct Orden {
  int clase = 0;  // 0 NULL, 1 number, 2 text, 3 blob
  bool real = false;
  std::int64_t entero = 0;
  double doble = 0;
  std::string bytes;

  static Orden de(sqlite3_stmt* s, int c) {
    Orden o;
    switch (sqlite3_column_type(s, c)) {
      case SQLITE_INTEGER:
        o.clase = 1;
        o.entero = sqlite3_column_int64(s, c);
        break;
      case SQLITE_FLOAT:
        o.clase = 1;
        o.real = true;
        o.doble = sqlite3_column_double(s, c);
        break;
      case SQLITE_TEXT:
        o.clase = 2;
        o.bytes = bytes_de(s, c);
        break;
      case SQLITE_BLOB: {
        o.clase = 3;
        const auto* b = static_cast<const char*>(sqlite3_column_blob(s, c));
        o.bytes.assign(b ? b : "", static_cast<std::size_t>(sqlite3_column_bytes(s, c)));
        break;
      }
      default:
        break;
    }
    return o;
  }
  static Orden de_entero(std::int64_t n) {
    Orden o;
    o.clase = 1;
    o.entero = n;
    return o;
  }
};

// Below zero, zero or above: a whole number against a real by their values, without
// losing the whole number's low digits.
int comparar_numeros(const Orden& a, const Orden& b) {
  if (!a.real && !b.real) return a.entero < b.entero ? -1 : a.entero > b.entero;
  if (a.real && b.real) return a.doble < b.doble ? -1 : a.doble > b.doble;
  const bool invertido = a.real;
  const std::int64_t i = invertido ? b.entero : a.entero;
  const double r = invertido ? a.doble : b.doble;
  int c;
  if (r < -9223372036854775808.0) {
    c = 1;
  } else if (r >= 9223372036854775808.0) {
    c = -1;
  } else {
    const auto t = static_cast<std::int64_t>(r);
    const double resto = r - static_cast<double>(t);
    c = i != t ? (i < t ? -1 : 1) : resto > 0 ? -1 : resto < 0 ? 1 : 0;
  }
  return invertido ? -c : c;
}

int comparar(const Orden& a, const Orden& b) {
  if (a.clase != b.clase) return a.clase < b.clase ? -1 : 1;
  if (a.clase == 0) return 0;
  if (a.clase == 1) return comparar_numeros(a, b);
  const int c = a.bytes.compare(b.bytes);
  return c < 0 ? -1 : c > 0;
}

// "YYYY-MM-DD" as the number YYYYMMDD, which orders as the text does; nothing for any
// other text.
std::optional<std::uint32_t> fecha_como_numero(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  std::uint32_t n = 0;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
    n = n * 10 + static_cast<std::uint32_t>(t[i] - '0');
  }
  return n;
}

std::string fecha_de_numero(std::uint32_t n) {
  char t[11];
  std::snprintf(t, sizeof t, "%04u-%02u-%02u", n / 10000 % 10000, n / 100 % 100, n % 100);
  return t;
}

// --- ids -------------------------------------------------------------------------------

// Records by their id, as the engine matches ids in a join: a text equals a text of the
// same bytes and a blob a blob of the same bytes (numbers are never kept in these text
// columns: the engine makes them text); NULL matches nothing. Looked up by the engine's
// own bytes, in tables of open addressing: a lookup for each of a million lines meets one
// or two places of memory rather than a chain of nodes. The keys are cut into parts by
// their hashes, each part a table of its own, so that several threads fill them at once.
class Ids {
 public:
  explicit Ids(std::size_t partes = 1) : tablas_(std::max<std::size_t>(1, partes)) {}

  // A text and a blob of the same bytes hash apart, so their keys never meet.
  static std::uint64_t hash(std::string_view clave, bool blob) {
    const std::uint64_t h = std::hash<std::string_view>{}(clave);
    return blob ? ~h : h;
  }
  std::size_t partes() const { return tablas_.size(); }
  std::size_t parte_de(std::uint64_t h) const { return (h >> 48) % tablas_.size(); }

  // Room in part `p` for `n` keys.
  void reservar(std::size_t p, std::size_t n) {
    std::size_t tamano = 16;
    while (tamano < n * 2) tamano *= 2;
    if (tamano > tablas_[p].casillas.size()) rehacer(tablas_[p], tamano);
  }

  // A key whose bytes outlive the table, with its hash, into its part: one thread at a time
  // fills each part.
  void poner(std::uint64_t h, std::string_view clave, std::uint32_t valor) {
    Tabla& t = tablas_[parte_de(h)];
    if ((t.llenas + 1) * 2 > t.casillas.size())
      rehacer(t, std::max<std::size_t>(16, t.casillas.size() * 2));
    const std::size_t mascara = t.casillas.size() - 1;
    for (std::size_t i = h & mascara;; i = (i + 1) & mascara) {
      Casilla& k = t.casillas[i];
      if (k.valor == kNinguno) {
        k = Casilla{h, clave.data(), static_cast<std::uint32_t>(clave.size()), valor};
        ++t.llenas;
        return;
      }
      if (igual(k, h, clave)) return;  // ids are unique; the first one stays
    }
  }
  // A column's value, its bytes kept here.
  void poner(sqlite3_stmt* s, int c, std::uint32_t valor) {
    const int tipo = sqlite3_column_type(s, c);
    if (tipo == SQLITE_NULL) return;
    const std::string& clave = guardadas_.emplace_back(bytes_de(s, c));
    poner(hash(clave, tipo == SQLITE_BLOB), clave, valor);
  }

  std::optional<std::uint32_t> buscar(sqlite3_stmt* s, int c) const {
    const int tipo = sqlite3_column_type(s, c);
    if (tipo == SQLITE_NULL) return std::nullopt;
    const std::string_view clave = bytes_de(s, c);
    const std::uint64_t h = hash(clave, tipo == SQLITE_BLOB);
    const Tabla& t = tablas_[parte_de(h)];
    if (t.casillas.empty()) return std::nullopt;
    const std::size_t mascara = t.casillas.size() - 1;
    for (std::size_t i = h & mascara;; i = (i + 1) & mascara) {
      const Casilla& k = t.casillas[i];
      if (k.valor == kNinguno) return std::nullopt;
      if (igual(k, h, clave)) return k.valor;
    }
  }

 private:
  struct Casilla {
    std::uint64_t hash = 0;
    const char* bytes = nullptr;
    std::uint32_t largo = 0;
    std::uint32_t valor = kNinguno;
  };
  struct Tabla {
    std::vector<Casilla> casillas;
    std::size_t llenas = 0;
  };

  static bool igual(const Casilla& k, std::uint64_t h, std::string_view clave) {
    return k.hash == h && k.largo == clave.size() &&
           std::memcmp(k.bytes, clave.data(), clave.size()) == 0;
  }
  static void rehacer(Tabla& t, std::size_t tamano) {
    std::vector<Casilla> viejas(tamano);
    viejas.swap(t.casillas);
    for (const Casilla& k : viejas) {
      if (k.valor == kNinguno) continue;
      std::size_t i = k.hash & (tamano - 1);
      while (t.casillas[i].valor != kNinguno) i = (i + 1) & (tamano - 1);
      t.casillas[i] = k;
    }
  }

  std::vector<Tabla> tablas_;
  std::deque<std::string> guardadas_;
};

// --- what each connection reads ----------------------------------------------------------

// Every account of the books, its code and name written as their two cells.
struct Cuentas {
  std::vector<std::string> celdas;
  Ids ids;
};

// The bytes the text has so far, counted by every connection against the one limit, many
// at a time so the connections seldom meet on the count.
class Medida {
 public:
  explicit Medida(std::size_t limite) : limite_(limite) {}
  bool sumar(std::size_t bytes) {
    return total_.fetch_add(bytes, std::memory_order_relaxed) + bytes <= limite_;
  }

 private:
  const std::size_t limite_;
  std::atomic<std::size_t> total_{0};
};

struct Asiento {
  // Its date as YYYYMMDD and its whole number, or `claves` the place of its two values in
  // `Parte::claves_aparte` when either is of another form.
  std::uint32_t fecha = 0;
  std::int64_t numero = 0;
  std::uint32_t claves = kNinguno;
  // Its cells in its part's `celdas`: number, date, state, origin and description, then
  // the currency.
  std::size_t desde = 0;
  std::uint32_t antes = 0, moneda = 0;
};

// A line's own cells (its order + 1, its detail, its debit and credit) as lengths, one
// after the other in some text.
struct Propias {
  std::uint32_t linea = 0, detalle = 0, montos = 0;
  std::uint32_t bytes() const { return linea + detalle + montos; }
};

struct Linea {
  // Its entry, numbered among every entry read; its account.
  std::uint32_t asiento = 0, cuenta = 0;
  std::size_t desde = 0;  // its own cells in its part's `celdas`
  Propias propias;
  // Its order when a whole number, or its place in `Parte::ordenes_aparte`.
  std::int64_t orden = 0;
  std::uint32_t orden_aparte = kNinguno;
};

// What one connection read: entries and lines in the order they came, with their cells.
class Parte {
 public:
  Parte(sqlite3* db, const Cuentas& cuentas, Medida& medida)
      : db_(db), cuentas_(cuentas), medida_(medida), raros_(db) {}
  Parte(const Parte&) = delete;
  Parte& operator=(const Parte&) = delete;

  sqlite3* db() const { return db_; }

  // A counted entry of the period, from column `c` on: id, number, date, state, origin,
  // description, currency; with `con_id`, its id is kept for the lines to find it by.
  void asiento(sqlite3_stmt* s, int c, bool con_id) {
    Asiento a;
    if (con_id) {
      const int tipo = sqlite3_column_type(s, c);
      const std::string_view id = bytes_de(s, c);
      ids.push_back({ids_en.size(), static_cast<std::uint32_t>(id.size()),
                     tipo == SQLITE_NULL   ? Id::ninguno
                     : tipo == SQLITE_BLOB ? Id::blob
                                           : Id::texto});
      ids_en.append(id);
    }
    const auto fecha = sqlite3_column_type(s, c + 2) == SQLITE_TEXT
                           ? fecha_como_numero(bytes_de(s, c + 2))
                           : std::nullopt;
    if (fecha && sqlite3_column_type(s, c + 1) == SQLITE_INTEGER) {
      a.fecha = *fecha;
      a.numero = sqlite3_column_int64(s, c + 1);
    } else {
      a.claves = static_cast<std::uint32_t>(claves_aparte.size());
      claves_aparte.emplace_back(Orden::de(s, c + 2), Orden::de(s, c + 1));
    }
    a.desde = celdas.size();
    celda_entero(celdas, s, c + 1);
    for (int k = 2; k <= 5; ++k) {
      celdas.push_back(',');
      celda_texto(celdas, s, c + k);
    }
    a.antes = static_cast<std::uint32_t>(celdas.size() - a.desde);
    celda_texto(celdas, s, c + 6);
    a.moneda = static_cast<std::uint32_t>(celdas.size() - a.desde - a.antes);
    asientos.push_back(a);
  }

  // A line of entry `asiento` (numbered as the caller numbers entries, whose cells are
  // `cuyo`'s), from column `c` on: order, order + 1, account id, detail, debit, credit. A
  // line whose account the books do not have is not in the journal, as a join leaves it out.
  Hecho linea(std::uint32_t asiento, const Asiento& cuyo, sqlite3_stmt* s, int c) {
    const auto cuenta = cuentas_.ids.buscar(s, c + 2);
    if (!cuenta) return hecho();
    Linea l;
    l.asiento = asiento;
    l.cuenta = *cuenta;
    l.desde = celdas.size();
    celda_entero(celdas, s, c + 1);
    l.propias.linea = static_cast<std::uint32_t>(celdas.size() - l.desde);
    celda_texto(celdas, s, c + 3);
    l.propias.detalle = static_cast<std::uint32_t>(celdas.size() - l.desde - l.propias.linea);
    if (auto r = celda_monto(celdas, s, c + 4, raros_); !r) return r;
    celdas.push_back(',');
    if (auto r = celda_monto(celdas, s, c + 5, raros_); !r) return r;
    l.propias.montos =
        static_cast<std::uint32_t>(celdas.size() - l.desde) - l.propias.linea - l.propias.detalle;
    if (sqlite3_column_type(s, c) == SQLITE_INTEGER) {
      l.orden = sqlite3_column_int64(s, c);
    } else {
      l.orden_aparte = static_cast<std::uint32_t>(ordenes_aparte.size());
      ordenes_aparte.push_back(Orden::de(s, c));
    }
    lineas.push_back(l);
    // Five commas and the line feed before it.
    pendientes_ +=
        cuyo.antes + cuyo.moneda + cuentas_.celdas[l.cuenta].size() + l.propias.bytes() + 6;
    if (pendientes_ >= kTanda) return contar();
    return hecho();
  }

  // The bytes counted here and not yet against the limit.
  Hecho contar() {
    const std::size_t n = std::exchange(pendientes_, 0);
    if (n > 0 && !medida_.sumar(n)) return fallo("respuesta_demasiado_grande");
    return hecho();
  }

  // The ids of the entries, when kept: each one's place in `ids_en`, and its kind.
  struct Id {
    enum Clase : std::uint8_t { ninguno, texto, blob };
    std::size_t desde;
    std::uint32_t largo;
    Clase clase;
  };
  std::vector<Asiento> asientos;
  std::vector<Id> ids;
  std::string ids_en;
  std::vector<Linea> lineas;
  std::string celdas;
  std::vector<std::pair<Orden, Orden>> claves_aparte;  // date, number
  std::vector<Orden> ordenes_aparte;

 private:
  static constexpr std::size_t kTanda = 1 << 16;
  sqlite3* db_;
  const Cuentas& cuentas_;
  Medida& medida_;
  MontosRaros raros_;
  std::size_t pendientes_ = 0;
};

// Steps `s` to its end, handing each row to `fila`; the first failure ends it.
template <class Fila>
Hecho recorrer(sqlite3* db, sqlite3_stmt* s, Fila&& fila) {
  for (;;) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return hecho();
    if (rc != SQLITE_ROW) return fallo(mensaje_motor(db));
    if (auto r = fila(); !r) return r;
  }
}

// Prepares `sql` with the period's currency, first and last day as ?1, ?2, ?3 (those it
// has) and the whole numbers `mas` after them.
Resultado<Sentencia> preparar_con(sqlite3* db, std::string_view sql, const PeriodoDiario& p,
                                  std::initializer_list<sqlite3_int64> mas = {}) {
  auto s = preparar_una(db, sql);
  if (!s) return s.fallo();
  sqlite3_stmt* e = s->get();
  const std::string* textos[] = {&p.moneda, &p.desde, &p.hasta};
  const int n = sqlite3_bind_parameter_count(e);
  for (int i = 0; i < n && i < 3; ++i)
    sqlite3_bind_text64(e, i + 1, textos[i]->data(), textos[i]->size(), SQLITE_STATIC, SQLITE_UTF8);
  int i = 4;
  for (sqlite3_int64 v : mas) sqlite3_bind_int64(e, i++, v);
  return s;
}

// Runs `trabajo(k)` for each k below `n` at once, each on a thread of its own but the
// first, which runs on this one; answers the first failure, in k's order. What a thread
// throws (memory that ran out) is thrown again here, once every thread has ended, to be
// answered as the command's failure rather than end the program.
Hecho a_la_vez(std::size_t n, const std::function<Hecho(std::size_t)>& trabajo) {
  std::vector<Hecho> hechos(n, hecho());
  std::vector<std::exception_ptr> lanzados(n);
  const auto correr = [&](std::size_t k) {
    try {
      hechos[k] = trabajo(k);
    } catch (...) {
      lanzados[k] = std::current_exception();
    }
  };
  std::vector<std::thread> hilos;
  for (std::size_t k = 1; k < n; ++k) {
    // Without a thread to spare, the work is done here, only later.
    try {
      hilos.emplace_back(correr, k);
    } catch (const std::system_error&) {
      correr(k);
    }
  }
  if (n > 0) correr(0);
  for (std::thread& h : hilos) h.join();
  for (const std::exception_ptr& e : lanzados)
    if (e) std::rethrow_exception(e);
  for (Hecho& h : hechos)
    if (!h) return h;
  return hecho();
}

// [desde, hasta] cut into `n` ranges of about the same width, in order.
std::vector<std::pair<sqlite3_int64, sqlite3_int64>> tramos(sqlite3_int64 desde,
                                                            sqlite3_int64 hasta, std::size_t n) {
  std::vector<std::pair<sqlite3_int64, sqlite3_int64>> r;
  const double ancho = static_cast<double>(hasta) - static_cast<double>(desde) + 1;
  sqlite3_int64 inicio = desde;
  for (std::size_t k = 0; k < n; ++k) {
    const auto fin = k + 1 == n
                         ? hasta
                         : desde +
                               static_cast<sqlite3_int64>(ancho * static_cast<double>(k + 1) /
                                                          static_cast<double>(n)) -
                               1;
    r.emplace_back(inicio, std::max(inicio, fin));
    inicio = std::max(inicio, fin) + 1;
  }
  return r;
}

// The first and last rowid of a table (0 and -1 when it is empty).
Resultado<std::pair<sqlite3_int64, sqlite3_int64>> extremos(sqlite3* db, std::string_view tabla) {
  const std::string t(tabla);
  auto s = preparar_una(
      db, "SELECT (SELECT min(rowid) FROM " + t + "), (SELECT max(rowid) FROM " + t + ")");
  if (!s) return s.fallo();
  if (sqlite3_step(s->get()) != SQLITE_ROW) return fallo(mensaje_motor(db));
  if (sqlite3_column_type(s->get(), 0) == SQLITE_NULL)
    return std::pair<sqlite3_int64, sqlite3_int64>{0, -1};
  return std::pair{sqlite3_column_int64(s->get(), 0), sqlite3_column_int64(s->get(), 1)};
}

// One part of the period's entries by dates, and their lines.
Hecho leer_por_fechas(Parte& parte, const PeriodoDiario& p, sqlite3_int64 desde,
                      sqlite3_int64 hasta) {
  sqlite3* db = parte.db();
  ZELTO_TOMAR(s, preparar_con(db, kSqlDiarioPorFechas, p, {desde, hasta}));
  sqlite3_stmt* f = s.get();
  std::optional<sqlite3_int64> fila;
  return recorrer(db, f, [&]() -> Hecho {
    // The rows of one entry come together: its cells are written at its first.
    if (const sqlite3_int64 r = sqlite3_column_int64(f, 0); fila != r) {
      parte.asiento(f, 1, false);
      fila = r;
    }
    const auto n = static_cast<std::uint32_t>(parte.asientos.size() - 1);
    return parte.linea(n, parte.asientos[n], f, 8);
  });
}

// One range of rowids of the period's counted entries, in one pass.
Hecho leer_asientos(Parte& parte, const PeriodoDiario& p, sqlite3_int64 desde,
                    sqlite3_int64 hasta) {
  ZELTO_TOMAR(s, preparar_con(parte.db(), kSqlAsientosDelDiario, p, {desde, hasta}));
  return recorrer(parte.db(), s.get(), [&]() -> Hecho {
    parte.asiento(s.get(), 0, true);
    return hecho();
  });
}

// A range of rowids of every line, in one pass, each matched to its entry by id.
Hecho leer_lineas(Parte& parte, const Ids& ids, const std::vector<const Asiento*>& asientos,
                  sqlite3_int64 desde, sqlite3_int64 hasta) {
  ZELTO_TOMAR(s, preparar_una(parte.db(), kSqlLineasDelDiario));
  sqlite3_stmt* f = s.get();
  sqlite3_bind_int64(f, 1, desde);
  sqlite3_bind_int64(f, 2, hasta);
  return recorrer(parte.db(), f, [&]() -> Hecho {
    const auto a = ids.buscar(f, 0);
    return a ? parte.linea(*a, *asientos[*a], f, 1) : hecho();
  });
}

// Days since 1970-01-01 of a date written "YYYY-MM-DD", or nothing.
std::optional<std::int64_t> dia_de(std::string_view fecha) {
  const auto n = fecha_como_numero(fecha);
  if (!n) return std::nullopt;
  const std::int64_t y = *n / 10000, m = *n / 100 % 100, d = *n % 100;
  if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  // The proleptic Gregorian calendar's count of days (H. Hinnant's days_from_civil).
  const std::int64_t anio = y - (m <= 2);
  const std::int64_t era = (anio >= 0 ? anio : anio - 399) / 400;
  const std::int64_t del_era = anio - era * 400;
  const std::int64_t del_anio = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return era * 146097 + del_era * 365 + del_era / 4 - del_era / 100 + del_anio - 719468;
}

// --- the journal's order and text ------------------------------------------------------

// How many bytes more `t` takes as the inside of a JSON string: one for each quote,
// backslash and control character with a short escape, five for any other control
// character. Eight bytes at a time while none of them is one of those.
std::size_t escapes_json(std::string_view t) {
  constexpr std::uint64_t kUnos = 0x0101010101010101ULL;
  constexpr std::uint64_t kAltos = 0x8080808080808080ULL;
  const auto cero = [](std::uint64_t v) { return (v - kUnos) & ~v & kAltos; };
  std::size_t n = 0, i = 0;
  while (i < t.size()) {
    if (i + 8 <= t.size()) {
      std::uint64_t x;
      std::memcpy(&x, t.data() + i, sizeof x);
      // A byte below 0x20 (a byte from 0x80 up may pass for one: it is looked at below),
      // the quote or the backslash.
      if (!((((x - kUnos * 0x20) & ~x) | cero(x ^ (kUnos * '"')) | cero(x ^ (kUnos * '\\'))) &
            kAltos)) {
        i += 8;
        continue;
      }
    }
    const auto b = static_cast<unsigned char>(t[i++]);
    if (b == '"' || b == '\\' || b == '\b' || b == '\t' || b == '\n' || b == '\f' || b == '\r') {
      n += 1;
    } else if (b < 0x20) {
      n += 5;
    }
  }
  return n;
}

// Every entry read, in the parts' order, and its place in the journal's order: by date,
// then by number, a tie in the order they were read.
struct Asientos {
  std::vector<const Parte*> de;
  std::vector<const Asiento*> cual;
  std::vector<std::uint32_t> rango;     // each entry's place
  std::vector<std::uint32_t> en_rango;  // the entry at each place

  explicit Asientos(const std::vector<std::unique_ptr<Parte>>& partes) {
    for (const auto& p : partes) {
      for (const Asiento& a : p->asientos) {
        de.push_back(p.get());
        cual.push_back(&a);
      }
    }
    const std::size_t n = cual.size();
    en_rango.resize(n);
    std::iota(en_rango.begin(), en_rango.end(), 0u);
    if (std::all_of(cual.begin(), cual.end(),
                    [](const Asiento* a) { return a->claves == kNinguno; })) {
      struct Clave {
        std::uint32_t fecha;
        std::int64_t numero;
        std::uint32_t i;
      };
      std::vector<Clave> claves(n);
      for (std::uint32_t i = 0; i < n; ++i) claves[i] = {cual[i]->fecha, cual[i]->numero, i};
      std::sort(claves.begin(), claves.end(), [](const Clave& a, const Clave& b) {
        if (a.fecha != b.fecha) return a.fecha < b.fecha;
        return a.numero != b.numero ? a.numero < b.numero : a.i < b.i;
      });
      for (std::uint32_t k = 0; k < n; ++k) en_rango[k] = claves[k].i;
    } else {
      std::vector<std::pair<Orden, Orden>> claves(n);
      for (std::size_t i = 0; i < n; ++i) {
        const Asiento& a = *cual[i];
        if (a.claves != kNinguno) {
          claves[i] = de[i]->claves_aparte[a.claves];
        } else {
          claves[i].first.clase = 2;
          claves[i].first.bytes = fecha_de_numero(a.fecha);
          claves[i].second = Orden::de_entero(a.numero);
        }
      }
      std::stable_sort(en_rango.begin(), en_rango.end(), [&](std::uint32_t x, std::uint32_t y) {
        const int f = comparar(claves[x].first, claves[y].first);
        return f != 0 ? f < 0 : comparar(claves[x].second, claves[y].second) < 0;
      });
    }
    rango.resize(n);
    for (std::uint32_t k = 0; k < n; ++k) rango[en_rango[k]] = k;
  }

  std::string_view antes(std::uint32_t i) const {
    return std::string_view(de[i]->celdas).substr(cual[i]->desde, cual[i]->antes);
  }
  std::string_view moneda(std::uint32_t i) const {
    return std::string_view(de[i]->celdas).substr(cual[i]->desde + cual[i]->antes, cual[i]->moneda);
  }
};

// The lines of one range of places of the journal, as one part read them: moved out of the
// order of the books into the order of the journal a range at a time, each range's lines
// then lie together in memory, and writing them in order meets no place at random.
struct Cubeta {
  struct Renglon {
    std::uint32_t rango = 0, cuenta = 0;
    std::uint32_t desde = 0;  // its own cells in `celdas`
    Propias propias;
    std::int64_t orden = 0;
    std::uint32_t orden_aparte = kNinguno;
  };
  std::vector<Renglon> renglones;
  std::string celdas;
};

// `antes`, the header and the lines of the parts in the journal's order, the work shared by
// `hilos` threads.
TextoDiario escribir_en_orden(const std::vector<std::unique_ptr<Parte>>& partes,
                              const Cuentas& cuentas, std::size_t hilos, std::string_view antes) {
  const Asientos asientos(partes);
  const std::size_t n = asientos.cual.size();
  std::size_t lineas = 0;
  for (const auto& p : partes) lineas += p->lineas.size();
  // Some two thousand lines to a range: its lines and their cells stay in the caches.
  const std::size_t cubetas =
      std::clamp<std::size_t>(lineas / 2048, 1, std::max<std::size_t>(1, n));
  const auto cubeta_de = [&](std::uint32_t rango) {
    return static_cast<std::size_t>(static_cast<std::uint64_t>(rango) * cubetas / n);
  };
  // [part][range]
  std::vector<std::vector<Cubeta>> por_parte(partes.size(), std::vector<Cubeta>(cubetas));
  (void)a_la_vez(partes.size(), [&](std::size_t k) {
    const Parte& p = *partes[k];
    std::vector<Cubeta>& mias = por_parte[k];
    for (const Linea& l : p.lineas) {
      const std::uint32_t rango = asientos.rango[l.asiento];
      Cubeta& c = mias[cubeta_de(rango)];
      c.renglones.push_back({rango, l.cuenta, static_cast<std::uint32_t>(c.celdas.size()),
                             l.propias, l.orden, l.orden_aparte});
      c.celdas.append(p.celdas, l.desde, l.propias.bytes());
    }
    return hecho();
  });
  // Where each range's text begins.
  const auto bytes_de_renglon = [&](const Cubeta::Renglon& r) {
    const std::uint32_t a = asientos.en_rango[r.rango];
    return 1 + asientos.cual[a]->antes + 1 + r.propias.linea + 1 + cuentas.celdas[r.cuenta].size() +
           1 + r.propias.detalle + 1 + asientos.cual[a]->moneda + 1 + r.propias.montos;
  };
  std::vector<std::size_t> inicio(cubetas + 1, 0);
  (void)a_la_vez(hilos, [&](std::size_t k) {
    for (std::size_t b = cubetas * k / hilos; b < cubetas * (k + 1) / hilos; ++b) {
      std::size_t bytes = 0;
      for (const auto& mias : por_parte)
        for (const Cubeta::Renglon& r : mias[b].renglones) bytes += bytes_de_renglon(r);
      inicio[b + 1] = bytes;
    }
    return hecho();
  });
  inicio[0] = antes.size() + kEncabezadoLibroDiario.size();
  std::partial_sum(inicio.begin(), inicio.end(), inicio.begin());
  // Each range's pages are met first by the thread that writes it.
  TextoDiario salida(inicio[cubetas]);
  std::memcpy(salida.datos(), antes.data(), antes.size());
  std::memcpy(salida.datos() + antes.size(), kEncabezadoLibroDiario.data(),
              kEncabezadoLibroDiario.size());

  const auto orden_de = [&](std::size_t parte, const Cubeta::Renglon& r) {
    return r.orden_aparte == kNinguno ? Orden::de_entero(r.orden)
                                      : partes[parte]->ordenes_aparte[r.orden_aparte];
  };
  char* texto = salida.datos();
  std::vector<std::size_t> escapes(hilos, 0);
  (void)a_la_vez(hilos, [&](std::size_t k) {
    struct Puesto {
      const Cubeta::Renglon* r;
      std::size_t parte;
      const char* celdas;
    };
    std::vector<Puesto> puestos;
    std::vector<std::uint32_t> siguiente;
    for (std::size_t b = cubetas * k / hilos; b < cubetas * (k + 1) / hilos; ++b) {
      // The range's places, and its lines by place in the order they were read.
      const std::uint32_t primero =
          static_cast<std::uint32_t>((static_cast<std::uint64_t>(b) * n + cubetas - 1) / cubetas);
      const std::uint32_t ultimo = static_cast<std::uint32_t>(
          (static_cast<std::uint64_t>(b + 1) * n + cubetas - 1) / cubetas);
      siguiente.assign(ultimo - primero + 1, 0);
      std::size_t cuantos = 0;
      for (const auto& mias : por_parte) {
        for (const Cubeta::Renglon& r : mias[b].renglones) ++siguiente[r.rango - primero + 1];
        cuantos += mias[b].renglones.size();
      }
      std::partial_sum(siguiente.begin(), siguiente.end(), siguiente.begin());
      const std::vector<std::uint32_t> desde = siguiente;
      puestos.resize(cuantos);
      for (std::size_t p = 0; p < por_parte.size(); ++p) {
        const Cubeta& c = por_parte[p][b];
        for (const Cubeta::Renglon& r : c.renglones)
          puestos[siguiente[r.rango - primero]++] = {&r, p, c.celdas.data() + r.desde};
      }
      // Within an entry, by line order.
      const auto precede = [&](const Puesto& x, const Puesto& y) {
        if (x.r->orden_aparte == kNinguno && y.r->orden_aparte == kNinguno)
          return x.r->orden < y.r->orden;
        return comparar(orden_de(x.parte, *x.r), orden_de(y.parte, *y.r)) < 0;
      };
      for (std::size_t e = 0; e + 1 < desde.size(); ++e) {
        const auto i = puestos.begin() + desde[e], f = puestos.begin() + desde[e + 1];
        if (f - i > 1 && !std::is_sorted(i, f, precede)) std::stable_sort(i, f, precede);
      }
      char* w = texto + inicio[b];
      const auto poner = [&](std::string_view t) {
        std::memcpy(w, t.data(), t.size());
        w += t.size();
      };
      for (const Puesto& p : puestos) {
        const std::uint32_t a = asientos.en_rango[p.r->rango];
        const Propias& l = p.r->propias;
        *w++ = '\n';
        poner(asientos.antes(a));
        *w++ = ',';
        poner({p.celdas, l.linea});
        *w++ = ',';
        poner(cuentas.celdas[p.r->cuenta]);
        *w++ = ',';
        poner({p.celdas + l.linea, l.detalle});
        *w++ = ',';
        poner(asientos.moneda(a));
        *w++ = ',';
        poner({p.celdas + l.linea + l.detalle, l.montos});
      }
      // While its bytes are still in the caches.
      escapes[k] +=
          escapes_json({texto + inicio[b], static_cast<std::size_t>(w - texto - inicio[b])});
    }
    return hecho();
  });
  salida.poner_escapes(std::accumulate(escapes.begin(), escapes.end(), escapes_json(antes)));
  return salida;
}

// The connections a read shares: the pool's first, and those of its own beside it, each
// in a read transaction on the first one's snapshot of the books.
class Conexiones {
 public:
  Conexiones(Lectoras::Uso primera, Lectoras& lectoras, Lectoras::Reloj::time_point fin)
      : primera_(std::move(primera)), lectoras_(lectoras), fin_(fin) {}
  ~Conexiones() {
    for (auto& l : aparte_) {
      (void)ejecutar_tanda(l->db(), "ROLLBACK");
      lectoras_.devolver_aparte(std::move(l));
    }
    (void)ejecutar_tanda(primera_->db(), "ROLLBACK");
    if (instantanea_) sqlite3_snapshot_free(instantanea_);
  }
  Conexiones(const Conexiones&) = delete;
  Conexiones& operator=(const Conexiones&) = delete;

  // The read transaction of the first: every later read sees the books as they are now.
  Hecho empezar() {
    sqlite3* db = primera_->db();
    if (auto r = ejecutar_tanda(db, "BEGIN"); !r) return r;
    // Opened here, the read can be overtaken by neither a commit nor a checkpoint until it
    // ends. Books whose log has no frame yet (none was written since they were opened)
    // give no snapshot to share: the read then stays on this connection alone.
    if (sqlite3_snapshot_get(db, "main", &instantanea_) != SQLITE_OK) {
      instantanea_ = nullptr;
      return ejecutar_tanda(db, "SELECT 1 FROM sqlite_master LIMIT 1");
    }
    return hecho();
  }

  // Up to `n` connections in all, each on the same snapshot; fewer when another could not
  // be opened on it.
  std::size_t tomar(std::size_t n) {
    if (!instantanea_ || n <= 1 + aparte_.size()) return 1 + aparte_.size();
    std::vector<std::unique_ptr<Lectora>> nuevas(n - 1 - aparte_.size());
    // Taken at once: one opened now checks the key and reads the schema.
    (void)a_la_vez(nuevas.size(), [&](std::size_t k) {
      auto l = lectoras_.abrir_aparte(fin_);
      if (!l) return hecho();
      sqlite3* db = (*l)->db();
      if (!ejecutar_tanda(db, "BEGIN")) return hecho();
      if (sqlite3_snapshot_open(db, "main", instantanea_) != SQLITE_OK) {
        (void)ejecutar_tanda(db, "ROLLBACK");
        return hecho();
      }
      nuevas[k] = std::move(*l);
      return hecho();
    });
    for (auto& l : nuevas)
      if (l) aparte_.push_back(std::move(l));
    return 1 + aparte_.size();
  }

  sqlite3* db(std::size_t k) const { return k == 0 ? primera_->db() : aparte_[k - 1]->db(); }

  // Why the read failed: a stop of the watch on any of them, what the disk refused on any,
  // or the engine's words. Every one the disk failed is closed once the read ends.
  Fallo motivo(Fallo f) {
    const auto lectora = [&](std::size_t k) -> Lectora& {
      return k == 0 ? *primera_ : *aparte_[k - 1];
    };
    for (std::size_t k = 0; k <= aparte_.size(); ++k)
      if (lectora(k).corte() != Lectora::Corte::ninguno) return lectora(k).motivo(f.texto);
    std::optional<Fallo> del_disco;
    for (std::size_t k = 0; k <= aparte_.size(); ++k) {
      if (!falla_de_disco_en_uso(lectora(k).db())) continue;
      if (del_disco)
        lectora(k).descartar();
      else
        del_disco = lectora(k).motivo(f.texto);
    }
    return del_disco ? *del_disco : f;
  }

 private:
  Lectoras::Uso primera_;
  Lectoras& lectoras_;
  Lectoras::Reloj::time_point fin_;
  sqlite3_snapshot* instantanea_ = nullptr;
  std::vector<std::unique_ptr<Lectora>> aparte_;
};

// How many shares `cuanto` makes at one for every `por` of it, within the reading's bounds.
std::size_t partes_para(std::size_t cuanto, std::size_t por, const RepartoDiario& reparto) {
  const std::size_t n = cuanto / std::max<std::size_t>(1, por);
  return std::clamp<std::size_t>(n, 1, std::max(1u, reparto.conexiones));
}

Resultado<TextoDiario> leer_diario(Conexiones& conexiones, const PeriodoDiario& periodo,
                                   std::size_t limite, const RepartoDiario& reparto,
                                   std::string_view antes) {
  if (auto r = conexiones.empezar(); !r) return r.fallo();
  sqlite3* db = conexiones.db(0);
  Cuentas cuentas;
  {
    ZELTO_TOMAR(s, preparar_una(db, "SELECT id, codigo, nombre FROM zelto_cuentas_contables"));
    if (auto r = recorrer(db, s.get(),
                          [&] {
                            std::string celdas;
                            celda_texto(celdas, s.get(), 1);
                            celdas.push_back(',');
                            celda_texto(celdas, s.get(), 2);
                            cuentas.ids.poner(s.get(), 0,
                                              static_cast<std::uint32_t>(cuentas.celdas.size()));
                            cuentas.celdas.push_back(std::move(celdas));
                            return hecho();
                          });
        !r) {
      return r.fallo();
    }
  }
  std::string primera, ultima;
  {
    // Each from one end of the date index.
    ZELTO_TOMAR(s, preparar_con(db,
                                "SELECT (SELECT min(fecha) FROM zelto_asientos WHERE moneda = ?1), "
                                "(SELECT max(fecha) FROM zelto_asientos WHERE moneda = ?1)",
                                periodo));
    if (sqlite3_step(s.get()) != SQLITE_ROW) return fallo(mensaje_motor(db));
    if (sqlite3_column_type(s.get(), 0) == SQLITE_TEXT) primera = bytes_de(s.get(), 0);
    if (sqlite3_column_type(s.get(), 1) == SQLITE_TEXT) ultima = bytes_de(s.get(), 1);
  }

  Medida medida(limite);
  if (!medida.sumar(kEncabezadoLibroDiario.size())) return fallo("respuesta_demasiado_grande");
  std::vector<std::unique_ptr<Parte>> partes;
  const auto repartir = [&](std::size_t n) {
    n = conexiones.tomar(n);
    for (std::size_t k = partes.size(); k < n; ++k)
      partes.push_back(std::make_unique<Parte>(conexiones.db(k), cuentas, medida));
    return n;
  };
  const auto contado = [&](std::size_t k, Hecho leido) {
    return leido ? partes[k]->contar() : leido;
  };

  if (lectura_del_diario(periodo, primera, ultima) == LecturaDiario::por_fechas) {
    // The period's entries by rowid, from the date index alone, cut into ranges of about
    // as many entries each.
    std::vector<sqlite3_int64> filas;
    {
      ZELTO_TOMAR(s, preparar_con(db, kSqlFilasDelDiario, periodo));
      if (auto r = recorrer(db, s.get(),
                            [&] {
                              filas.push_back(sqlite3_column_int64(s.get(), 0));
                              return hecho();
                            });
          !r) {
        return r.fallo();
      }
    }
    if (filas.empty()) filas.push_back(0);
    const std::size_t n = repartir(partes_para(filas.size(), reparto.asientos, reparto));
    if (auto r = a_la_vez(n,
                          [&](std::size_t k) {
                            return contado(
                                k, leer_por_fechas(*partes[k], periodo, filas[filas.size() * k / n],
                                                   filas[filas.size() * (k + 1) / n - 1]));
                          });
        !r) {
      return r.fallo();
    }
    // Each part numbered its own entries: they follow those of the parts before it.
    std::uint32_t previos = 0;
    for (const auto& p : partes) {
      for (Linea& l : p->lineas) l.asiento += previos;
      previos += static_cast<std::uint32_t>(p->asientos.size());
    }
  } else {
    ZELTO_TOMAR(de_asientos, extremos(db, "zelto_asientos"));
    ZELTO_TOMAR(de_lineas, extremos(db, "zelto_asiento_lineas"));
    // The lines' rowids tell about how many there are, without counting them.
    const auto lineas = static_cast<std::size_t>(
        std::max<sqlite3_int64>(0, de_lineas.second - de_lineas.first + 1));
    const std::size_t n = repartir(partes_para(lineas, reparto.lineas, reparto));
    const auto para_asientos = tramos(de_asientos.first, de_asientos.second, n);
    if (auto r = a_la_vez(n,
                          [&](std::size_t k) {
                            return leer_asientos(*partes[k], periodo, para_asientos[k].first,
                                                 para_asientos[k].second);
                          });
        !r) {
      return r.fallo();
    }
    // Every entry by its id, numbered in the parts' order, for the lines to find: each part
    // works out its own ids' hashes, then each thread fills one part of the table.
    std::vector<const Asiento*> por_numero;
    std::vector<std::uint32_t> primero(partes.size(), 0);
    for (std::size_t k = 0; k < partes.size(); ++k) {
      primero[k] = static_cast<std::uint32_t>(por_numero.size());
      for (const Asiento& a : partes[k]->asientos) por_numero.push_back(&a);
    }
    std::vector<std::vector<std::uint64_t>> hashes(partes.size());
    (void)a_la_vez(n, [&](std::size_t k) {
      const Parte& p = *partes[k];
      hashes[k].reserve(p.ids.size());
      for (const Parte::Id& id : p.ids)
        hashes[k].push_back(Ids::hash(std::string_view(p.ids_en).substr(id.desde, id.largo),
                                      id.clase == Parte::Id::blob));
      return hecho();
    });
    Ids ids(n);
    (void)a_la_vez(n, [&](std::size_t t) {
      const auto suyos = [&](std::size_t k, std::size_t i) {
        return partes[k]->ids[i].clase != Parte::Id::ninguno && ids.parte_de(hashes[k][i]) == t;
      };
      std::size_t cuantos = 0;
      for (std::size_t k = 0; k < partes.size(); ++k)
        for (std::size_t i = 0; i < hashes[k].size(); ++i) cuantos += suyos(k, i);
      ids.reservar(t, cuantos);
      for (std::size_t k = 0; k < partes.size(); ++k) {
        const Parte& p = *partes[k];
        for (std::size_t i = 0; i < hashes[k].size(); ++i) {
          if (!suyos(k, i)) continue;
          const Parte::Id& id = p.ids[i];
          ids.poner(hashes[k][i], std::string_view(p.ids_en).substr(id.desde, id.largo),
                    primero[k] + static_cast<std::uint32_t>(i));
        }
      }
      return hecho();
    });
    const auto para_lineas = tramos(de_lineas.first, de_lineas.second, n);
    if (auto r = a_la_vez(n,
                          [&](std::size_t k) {
                            return contado(
                                k, leer_lineas(*partes[k], ids, por_numero, para_lineas[k].first,
                                               para_lineas[k].second));
                          });
        !r) {
      return r.fallo();
    }
  }
  return escribir_en_orden(partes, cuentas, partes.size(), antes);
}

}  // namespace

LecturaDiario lectura_del_diario(const PeriodoDiario& periodo, std::string_view primera,
                                 std::string_view ultima) {
  if (primera.empty() || ultima.empty()) return LecturaDiario::por_fechas;
  const std::string_view desde = periodo.desde, hasta = periodo.hasta;
  const std::string_view inicio = desde > primera ? desde : primera;
  const std::string_view fin = hasta < ultima ? hasta : ultima;
  if (fin < inicio) return LecturaDiario::por_fechas;
  const auto a = dia_de(inicio), b = dia_de(fin), p = dia_de(primera), u = dia_de(ultima);
  // Days of another form leave the whole pass, which is right for any period.
  if (!a || !b || !p || !u) return LecturaDiario::sobre_las_lineas;
  const double dias = static_cast<double>(*b - *a + 1);
  const double de_los_libros = static_cast<double>(*u - *p + 1);
  return dias <= de_los_libros * kParteDiarioPorFechas ? LecturaDiario::por_fechas
                                                       : LecturaDiario::sobre_las_lineas;
}

RepartoDiario reparto_del_diario() {
  RepartoDiario r;
  const unsigned hilos = std::thread::hardware_concurrency();  // 0 when unknown
  r.conexiones = hilos == 0 ? 4 : std::min(hilos, 8u);
  return r;
}

TextoDiario::TextoDiario(std::size_t largo)
    : datos_(std::make_unique_for_overwrite<char[]>(largo)), largo_(largo) {}

Resultado<TextoDiario> escribir_libro_diario(Base& base, const PeriodoDiario& periodo,
                                             std::size_t limite,
                                             std::chrono::steady_clock::time_point desde,
                                             std::string_view antes, const RepartoDiario& reparto) {
  const auto fin = desde + limites_de_lectura().tiempo;
  auto uso = base.lectoras.tomar(fin);
  if (!uso) return uso.fallo();
  Conexiones todas(std::move(*uso), base.lectoras, fin);
  auto r = leer_diario(todas, periodo, limite, reparto, antes);
  if (!r) return todas.motivo(r.fallo());
  return r;
}

}  // namespace zelto
