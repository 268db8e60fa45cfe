// The journal's export written natively: byte for byte the text the engine's own cell
// expressions give over the plain join of entries, lines and accounts, for every period and
// either reading, on one connection or several, with books fresh from opening or written
// since; odd values that older books may keep written as the engine wrote them; the reading
// chosen by the period's share of the books' days and reaching only what it needs; its own
// connections kept for the next read without their pages; and a text past its limit, a
// read past its time, books that close or a disk that fails answered as any read is.
#include "base/libro_diario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/base.h"
#include "base/lectoras.h"
#include "base/pasarela.h"
#include "base/pruebas/libros.h"
#include "base/pruebas/motor_que_falla.h"
#include "base/sentencia.h"
#include "base/valores.h"
#include "sqlite3.h"
#include "src/comun/texto.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;

// --- the text as the engine's expressions write it --------------------------------------

std::string texto_sql(const std::string& c) {
  const std::string formula = "substr(" + c + ", 1, 1) IN ('=', '+', '-', '@', char(9), char(13))";
  const std::string texto = "iif(" + formula + ", '''' || " + c + ", " + c + ")";
  const std::string pide = "(instr(" + c + ", '\"') OR instr(" + c + ", ',') OR instr(" + c +
                           ", ';') OR instr(" + c + ", char(10)) OR instr(" + c + ", char(13)))";
  return "iif(" + c + " IS NULL, '', iif(" + pide + ", '\"' || replace(" + texto +
         ", '\"', '\"\"') || '\"', " + texto + "))";
}
std::string entero_sql(const std::string& c) { return "coalesce(CAST(" + c + " AS TEXT), '')"; }
std::string monto_sql(const std::string& c) {
  return "iif(" + c + " IS NULL, '', iif(" + c + " < 0, '-', '') || printf('%d.%02d', abs(" + c +
         ") / 100, abs(" + c + ") % 100))";
}

// Every cell worked out by the engine over the plain join, the rows joined in date, number
// and line order: what the export must write.
const std::string& sql_de_referencia() {
  static const std::string kSql = [] {
    const std::string celdas[] = {
        entero_sql("d.numero"), texto_sql("d.fecha"),       texto_sql("d.estado"),
        texto_sql("d.origen"),  texto_sql("d.descripcion"), entero_sql("d.linea"),
        texto_sql("d.codigo"),  texto_sql("d.cuenta"),      texto_sql("d.detalle"),
        texto_sql("d.moneda"),  monto_sql("d.debe_c"),      monto_sql("d.haber_c")};
    std::string fila;
    for (const auto& c : celdas) fila += (fila.empty() ? "" : " || ',' || ") + c;
    return "SELECT group_concat(" + fila +
           ", char(10) ORDER BY d.fecha, d.numero, d.orden) FROM (SELECT a.numero, a.fecha, "
           "a.estado, a.origen, a.descripcion, l.orden, l.orden + 1 AS linea, c.codigo, "
           "c.nombre AS cuenta, l.detalle, a.moneda, l.debe_c, l.haber_c FROM zelto_asientos a "
           "JOIN zelto_asiento_lineas l ON l.asiento_id = a.id JOIN zelto_cuentas_contables c "
           "ON c.id = l.cuenta_id WHERE a.estado IN ('mayorizado','revertido') AND a.moneda = ?1 "
           "AND a.fecha BETWEEN ?2 AND ?3) d";
  }();
  return kSql;
}

// The reference text, or the engine's failure; bytes that are not UTF-8 as a reply carries
// them.
Resultado<std::string> referencia(Base& base, const PeriodoDiario& p) {
  auto uso = base.conexion.tomar();
  auto s = preparar_una(uso.db(), sql_de_referencia());
  if (!s) return s.fallo();
  const std::string* textos[] = {&p.moneda, &p.desde, &p.hasta};
  for (int i = 0; i < 3; ++i)
    sqlite3_bind_text(s->get(), i + 1, textos[i]->data(), static_cast<int>(textos[i]->size()),
                      SQLITE_STATIC);
  if (sqlite3_step(s->get()) != SQLITE_ROW) return fallo(mensaje_motor(uso.db()));
  std::string r(kEncabezadoLibroDiario);
  if (sqlite3_column_type(s->get(), 0) != SQLITE_NULL) {
    r += '\n';
    r.append(reinterpret_cast<const char*>(sqlite3_column_text(s->get(), 0)),
             static_cast<std::size_t>(sqlite3_column_bytes(s->get(), 0)));
  }
  return utf8_reparado(r);
}

// On `conexiones` connections however small the work, so the shared reading is reached by
// small books too.
RepartoDiario en(unsigned conexiones) { return {conexiones, 1, 1}; }

// The text, after checking that the length it says it takes as JSON is the JSON writer's.
Resultado<std::string> diario(Base& base, const PeriodoDiario& p, unsigned conexiones,
                              std::string_view antes = {}) {
  ZELTO_TOMAR(texto,
              escribir_libro_diario(base, p, limites_de_lectura().bytes,
                                    std::chrono::steady_clock::now(), antes, en(conexiones)));
  std::string json;
  escribir_texto_json(json, texto.vista());
  EXPECT_EQ(texto.largo_en_json(), json.size());
  return std::string(texto.vista());
}

// --- the books ----------------------------------------------------------------------------

// Texts the CSV writes in each of its ways: plain, quoted, behind an apostrophe, both.
constexpr const char* kRaros =
    "(0, 'asiento'), (1, '=Pago, con coma'), (2, 'recibo \"A-1\"'), (3, 'uno;dos'), "
    "(4, 'uno' || char(10) || 'dos'), (5, char(9) || 'con tabulador'), "
    "(6, char(13) || 'con retorno'), (7, '-5 de descuento'), (8, '+506 8333'), (9, '@nota'), "
    "(10, 'Ñandú ünï 日本'), (11, 'a-b+c=d')";

// Three years of colones written out of date order, with a June of 2024 that holds most of
// the entries, dollars every ninth
// entry, drafts (which do not count), reversed entries, entries without a currency, and
// lines whose account or entry the books do not have; each entry's lines written after
// the entries, out of their order, and the second before the first. Then, one by one, the
// values of another kind than their column's that older books may keep.
std::string libros_variados() {
  return std::string(
             "PRAGMA ignore_check_constraints = ON; PRAGMA foreign_keys = OFF; "
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200), "
             "raros(k, t) AS (VALUES ") +
         kRaros +
         ") INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
         "SELECT printf('as-%05d', i), 100000 + (i * 7919) % 1201, "
         "iif(i <= 700, date('2023-01-01', '+' || ((i * 389) % 1095) || ' days'), "
         "date('2024-06-01', '+' || ((i * 37) % 30) || ' days')), "
         "(SELECT t FROM raros WHERE k = i % 12), "
         "iif(i % 13 = 0, 'borrador', iif(i % 11 = 4, 'revertido', 'mayorizado')), "
         "(SELECT t FROM raros WHERE k = (i * 5) % 12), "
         "iif(i % 97 = 0, NULL, iif(i % 9 = 0, 'USD', 'CRC')) FROM n; "
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1201), "
         "j(k) AS (VALUES (0), (1), (2)), raros(k, t) AS (VALUES " +
         kRaros +
         ") INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c, "
         "detalle) SELECT printf('ln-%05d-%d', i, k), printf('as-%05d', i), k, "
         "iif((i + k) % 211 = 0, 'cc-no-existe', "
         "printf('cc-%s', (SELECT value FROM json_each('[\"1.1.01\",\"1.1.02\",\"4.1.02\","
         "\"5.2.03\",\"3.1\"]') WHERE key = (i + k) % 5))), "
         "iif(k = 0, 100 + (i * 7919) % 50000, 0), "
         "iif(k = 0, 0, iif(k = 1, 100 + (i * 7919) % 50000 - i % 3, i % 3)), "
         "iif((i + k) % 4 = 0, NULL, (SELECT t FROM raros WHERE k = (i + 3 * k) % 12)) "
         "FROM n CROSS JOIN j WHERE k < 2 OR i % 3 <> 0 ORDER BY (i * 31) % 1201, k DESC; "
         // A currency whose one odd date is its last day, odd values in June of 2024, and a
         // currency whose one amount has no text.
         "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
         "VALUES ('gtq-1', 900001, '2024-05-01', 'mayo', 'mayorizado', 'manual', 'GTQ'), "
         "('gtq-2', 900002, '2024-6-3', 'sin ceros', 'mayorizado', 'manual', 'GTQ'), "
         "('raro-texto', 'N-7', '2024-06-10', 'número de texto', 'mayorizado', 'manual', 'CRC'), "
         "('raro-real', 2.5, '2024-06-10', 'número real', 'mayorizado', 'manual', 'CRC'), "
         "(X'6964', 900003, '2024-06-11', 'id de bytes', 'mayorizado', 'manual', 'CRC'), "
         "('raro-bytes', 900004, '2024-06-12', CAST(X'416CE1' AS TEXT), 'mayorizado', "
         "X'6F726967', 'CRC'), "
         "('xxx-1', 900005, '2024-06-05', 'x', 'mayorizado', 'manual', 'XXX'); "
         "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c, "
         "detalle) VALUES "
         "('gtq-1-0', 'gtq-1', 0, 'cc-1.1.01', 500, 0, NULL), "
         "('gtq-2-0', 'gtq-2', 0, 'cc-1.1.01', 700, 0, NULL), "
         "('rt-0', 'raro-texto', 'b', 'cc-1.1.01', 150.5, 0, 'orden de texto'), "
         "('rt-1', 'raro-texto', 1.5, 'cc-1.1.02', 0, 'mucho', 'orden real'), "
         "('rt-2', 'raro-texto', X'00', 'cc-1.1.02', -150, X'01', 'orden de bytes'), "
         "('rt-3', 'raro-texto', 1, 'cc-4.1.02', 1e30, -0.5, 'montos' || char(1) || 'reales'), "
         "('rr-0', 'raro-real', 0, 'cc-1.1.01', 100, 0, X'E2282C41'), "
         "('rr-1', 'raro-real', 0, 'cc-1.1.02', 0, 100, 'el mismo orden'), "
         "('ri-0', X'6964', 0, 'cc-1.1.01', 100, 0, 'de la id de bytes'), "
         "('ri-1', 'id', 0, 'cc-1.1.01', 100, 0, 'de la id de texto'), "
         "('rb-0', 'raro-bytes', 0, 'cc-raro', 100, 0, CAST(X'C3' AS TEXT)), "
         "('xxx-1-0', 'xxx-1', 0, 'cc-1.1.01', -9223372036854775808, 0, NULL); "
         "INSERT INTO zelto_cuentas_contables (id, codigo, nombre, tipo) "
         "VALUES ('cc-raro', '=9.9', 'Caja \"chica\", la otra', 'activo'); "
         "PRAGMA ignore_check_constraints = OFF";
}

class LibroDiario : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    carpeta_ = new prueba::Carpeta();
    ruta_ = *carpeta_ / "zelto.db";
    prueba::abrir(ruta_).reset();
    prueba::sin_guardas(ruta_, "PRAGMA key = \"x'" + std::string(prueba::kClave) + "'\";",
                        libros_variados());
  }
  static void TearDownTestSuite() {
    delete carpeta_;
    carpeta_ = nullptr;
  }
  void SetUp() override { base_ = prueba::abrir(ruta_); }

  // Reads of one export share a snapshot over several connections only once the books'
  // log holds a frame: books opened again, when their opening had nothing to write, have
  // none, and their reads stay on one connection.
  void abrir_otra_vez() {
    base_.reset();
    base_ = prueba::abrir(ruta_);
  }
  void escribir_algo() {
    prueba::ejecutar(*base_,
                     "INSERT OR REPLACE INTO zelto_ajustes (clave, valor) VALUES "
                     "('prueba_diario', strftime('%f', 'now'))");
  }

  static prueba::Carpeta* carpeta_;
  static fs::path ruta_;
  std::shared_ptr<Base> base_;
};

prueba::Carpeta* LibroDiario::carpeta_ = nullptr;
fs::path LibroDiario::ruta_;

TEST_F(LibroDiario, DaElTextoDeLaUnionParaCadaPeriodo) {
  struct Caso {
    const char* que;
    PeriodoDiario periodo;
  } casos[] = {
      {"un día del mes lleno", {"CRC", "2024-06-15", "2024-06-15"}},
      {"el mes lleno", {"CRC", "2024-06-01", "2024-06-30"}},
      {"un mes de otro año", {"CRC", "2023-03-01", "2023-03-31"}},
      {"dos meses entre dos años", {"CRC", "2023-12-01", "2024-01-31"}},
      {"un año", {"CRC", "2024-01-01", "2024-12-31"}},
      {"los libros enteros", {"CRC", "0000-01-01", "9999-12-31"}},
      {"un período sin asientos", {"CRC", "2030-01-01", "2030-12-31"}},
      {"un período al revés", {"CRC", "2024-06-30", "2024-06-01"}},
      {"los dólares", {"USD", "0000-01-01", "9999-12-31"}},
      {"los dólares del mes lleno", {"USD", "2024-06-01", "2024-06-30"}},
      {"una moneda cuyo último día no es una fecha", {"GTQ", "2024-01-01", "2024-12-31"}},
      {"una moneda sin asientos", {"EUR", "0000-01-01", "9999-12-31"}},
  };
  for (const bool escrito : {false, true}) {
    if (escrito) {
      escribir_algo();
    } else {
      abrir_otra_vez();
    }
    for (const auto& c : casos) {
      auto esperado = referencia(*base_, c.periodo);
      ASSERT_TRUE(esperado) << c.que << ": " << esperado.error();
      for (const unsigned conexiones : {1u, 4u}) {
        SCOPED_TRACE(std::string(c.que) + (escrito ? ", tras escribir" : ", recién abiertos") +
                     ", " + std::to_string(conexiones) + " conexiones");
        auto texto = diario(*base_, c.periodo, conexiones);
        ASSERT_TRUE(texto) << texto.error();
        EXPECT_EQ(*texto, *esperado);
      }
    }
  }
  // The fixture holds what the cases mean to reach.
  auto mes = diario(*base_, {"CRC", "2024-06-01", "2024-06-30"}, 4);
  ASSERT_TRUE(mes);
  EXPECT_GT(std::count(mes->begin(), mes->end(), '\n'), 1000);
  for (const char* raro :
       {"\nN-7,", "\n2.5,", ",'=9.9,\"Caja \"\"chica\"\", la otra\",", "\xEF\xBF\xBD"})
    EXPECT_NE(mes->find(raro), std::string::npos) << raro;
}

TEST_F(LibroDiario, LlevaDelanteLoQueSeLePideYElLimiteEsElDeSuTexto) {
  escribir_algo();
  const PeriodoDiario mes{"CRC", "2024-06-01", "2024-06-30"};
  auto entero = diario(*base_, mes, 4);
  ASSERT_TRUE(entero);
  const std::string marca = "\xEF\xBB\xBF";
  struct Caso {
    const char* que;
    std::size_t limite;
    std::chrono::steady_clock::time_point desde;
    std::optional<std::string> fallo;
  } casos[] = {
      {"justo en su límite", entero->size(), std::chrono::steady_clock::now(), std::nullopt},
      {"un byte más que su límite", entero->size() - 1, std::chrono::steady_clock::now(),
       "respuesta_demasiado_grande"},
      {"más que su límite el encabezado solo", kEncabezadoLibroDiario.size() - 1,
       std::chrono::steady_clock::now(), "respuesta_demasiado_grande"},
      {"pedido hace más que el tiempo de una lectura", entero->size(),
       std::chrono::steady_clock::now() - limites_de_lectura().tiempo - std::chrono::seconds(1),
       "lectura_demasiado_larga"},
  };
  for (const auto& c : casos) {
    for (const unsigned conexiones : {1u, 4u}) {
      SCOPED_TRACE(std::string(c.que) + ", " + std::to_string(conexiones) + " conexiones");
      auto r = escribir_libro_diario(*base_, mes, c.limite, c.desde, marca, en(conexiones));
      if (c.fallo) {
        EXPECT_EQ(r ? "" : r.error(), *c.fallo);
      } else {
        ASSERT_TRUE(r) << r.error();
        EXPECT_EQ(r->vista(), marca + *entero);
      }
    }
  }
}

// The smallest whole number has no amount's text: abs() overflows, as it always did, and
// the export fails with the engine's words rather than write a wrong figure.
TEST_F(LibroDiario, UnMontoSinTextoFallaComoElMotor) {
  const PeriodoDiario p{"XXX", "2024-01-01", "2024-12-31"};
  auto esperado = referencia(*base_, p);
  ASSERT_FALSE(esperado);
  for (const unsigned conexiones : {1u, 4u}) {
    auto r = diario(*base_, p, conexiones);
    EXPECT_EQ(r ? "" : r.error(), esperado.error());
  }
}

TEST_F(LibroDiario, ConLosLibrosCerrandoNoLee) {
  base_->lectoras.cerrar();
  auto r = diario(*base_, {"CRC", "0000-01-01", "9999-12-31"}, 4);
  EXPECT_EQ(r ? "" : r.error(), "base_no_abierta");
}

// A read the disk fails says so, whichever reading and however many connections, the log
// keeping the engine's words; once the disk answers again the next read is the text, on
// connections opened anew (the cipher refuses every page after one the disk failed).
TEST_F(LibroDiario, UnaLecturaQueElDiscoFallaLoDice) {
  prueba::MotorQueFalla motor;
  abrir_otra_vez();
  escribir_algo();
  for (const PeriodoDiario& p : {PeriodoDiario{"CRC", "0000-01-01", "9999-12-31"},
                                 PeriodoDiario{"CRC", "2024-06-01", "2024-06-30"}}) {
    for (const unsigned conexiones : {1u, 4u}) {
      SCOPED_TRACE(p.desde + " " + std::to_string(conexiones));
      auto esperado = diario(*base_, p, conexiones);
      ASSERT_TRUE(esperado) << esperado.error();
      // The idle connections let go of their pages, so the read asks the disk for them.
      base_->lectoras.cada_libre([](sqlite3* db) { sqlite3_db_release_memory(db); });
      prueba::Bitacora bitacora;
      motor.fallar(prueba::OperacionDelMotor::leer, prueba::ArchivoDelMotor::cualquiera,
                   SQLITE_IOERR_READ, EIO);
      auto r = diario(*base_, p, conexiones);
      EXPECT_EQ(r ? "" : r.error(), "disco_con_fallas");
      EXPECT_NE(bitacora.nuevas().find("[lectura] disco_con_fallas: "), std::string::npos)
          << bitacora.nuevas();
      motor.sanar();
      auto otra = diario(*base_, p, conexiones);
      ASSERT_TRUE(otra) << otra.error();
      EXPECT_EQ(*otra, *esperado);
    }
  }
}

// The connections of a read's own are kept for the next such read, up to a number and
// without their pages; one the disk failed, and any past that number, are closed.
TEST_F(LibroDiario, SusConexionesSeGuardanSinSusPaginas) {
  const auto fin = Lectoras::Reloj::now() + std::chrono::minutes(1);
  const auto numero = [](sqlite3* db, const char* sql) {
    auto s = preparar_una(db, sql);
    EXPECT_TRUE(s && sqlite3_step(s->get()) == SQLITE_ROW);
    return s ? sqlite3_column_int(s->get(), 0) : 0;
  };
  const auto paginas = [](sqlite3* db) {
    int usadas = 0, mayor = 0;
    sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_USED, &usadas, &mayor, 0);
    return usadas;
  };
  std::vector<std::unique_ptr<Lectora>> tomadas;
  int llenas = std::numeric_limits<int>::max();
  for (unsigned k = 0; k <= Lectoras::kApartes + 1; ++k) {
    auto l = base_->lectoras.abrir_aparte(fin);
    ASSERT_TRUE(l) << l.error();
    sqlite3* db = (*l)->db();
    EXPECT_EQ(numero(db, "PRAGMA cache_size"), -4096);
    // Each one told apart by a setting of its own, and holding pages.
    ASSERT_TRUE(ejecutar_tanda(db, "PRAGMA cache_size = -" + std::to_string(5000 + k)));
    EXPECT_GT(numero(db, "SELECT count(detalle) FROM zelto_asiento_lineas"), 0);
    llenas = std::min(llenas, paginas(db));
    tomadas.push_back(std::move(*l));
  }
  tomadas[0]->descartar();
  for (auto& l : tomadas) base_->lectoras.devolver_aparte(std::move(l));

  std::vector<int> ajustes;
  std::vector<std::unique_ptr<Lectora>> otra_vez;
  for (unsigned k = 0; k <= Lectoras::kApartes + 1; ++k) {
    auto l = base_->lectoras.abrir_aparte(fin);
    ASSERT_TRUE(l) << l.error();
    ajustes.push_back(-numero((*l)->db(), "PRAGMA cache_size"));
    // What stays is the cache's own bookkeeping, about a page.
    if (ajustes.back() != 4096) {
      EXPECT_LT(paginas((*l)->db()), llenas / 20);
    }
    otra_vez.push_back(std::move(*l));
  }
  std::sort(ajustes.begin(), ajustes.end());
  std::vector<int> esperados;
  // The first was marked, the last given back found as many kept as are: both opened anew.
  for (unsigned k = 1; k <= Lectoras::kApartes; ++k)
    esperados.push_back(static_cast<int>(5000 + k));
  esperados.insert(esperados.begin(), {4096, 4096});
  EXPECT_EQ(ajustes, esperados);
  for (auto& l : otra_vez) base_->lectoras.devolver_aparte(std::move(l));

  base_->lectoras.cerrar();
  auto cerrando = base_->lectoras.abrir_aparte(fin);
  EXPECT_EQ(cerrando ? "" : cerrando.error(), "base_no_abierta");
}

// The plan of each reading's statements: the date index and the lines of the period's
// entries alone for a small part of the books; the whole in one pass over each table, by
// ranges of rowids, never through an index.
TEST_F(LibroDiario, CadaLecturaLlegaSoloALoQueNecesita) {
  const auto plan = [&](std::string_view sql) {
    std::vector<std::string> pasos;
    for (const Json& f : prueba::filas(*base_, "EXPLAIN QUERY PLAN " + std::string(sql)))
      pasos.push_back(f[3]);
    return pasos;
  };
  const auto con = [](const std::vector<std::string>& pasos, std::string_view principio) {
    std::vector<std::string> r;
    for (const auto& p : pasos)
      if (p.starts_with(principio)) r.push_back(p);
    return r;
  };
  const auto por_fechas = plan(kSqlDiarioPorFechas);
  EXPECT_EQ(
      con(por_fechas, "SEARCH l"),
      std::vector<std::string>{"SEARCH l USING INDEX zelto_asiento_lineas_asiento (asiento_id=?)"});
  EXPECT_EQ(con(por_fechas, "SEARCH a"),
            (std::vector<std::string>{"SEARCH a USING COVERING INDEX zelto_asientos_moneda_fecha "
                                      "(moneda=? AND fecha>? AND fecha<?)",
                                      "SEARCH a USING INTEGER PRIMARY KEY (rowid=?)"}));
  EXPECT_EQ(con(por_fechas, "SCAN a"), std::vector<std::string>{});
  EXPECT_EQ(con(plan(kSqlFilasDelDiario), "SEARCH a"),
            std::vector<std::string>{"SEARCH a USING COVERING INDEX zelto_asientos_moneda_fecha "
                                     "(moneda=? AND fecha>? AND fecha<?)"});
  EXPECT_EQ(plan(kSqlAsientosDelDiario),
            std::vector<std::string>{"SEARCH a USING INTEGER PRIMARY KEY (rowid>? AND rowid<?)"});
  EXPECT_EQ(plan(kSqlLineasDelDiario),
            std::vector<std::string>{"SEARCH l USING INTEGER PRIMARY KEY (rowid>? AND rowid<?)"});
}

TEST(LecturaDelDiario, PorLasFechasHastaUnOctavoDeLosDias) {
  constexpr auto kFechas = LecturaDiario::por_fechas;
  constexpr auto kLineas = LecturaDiario::sobre_las_lineas;
  struct Caso {
    const char* que;
    const char *desde, *hasta, *primera, *ultima;
    LecturaDiario lectura;
  } casos[] = {
      {"libros sin asientos", "2025-03-01", "2025-03-31", "", "", kFechas},
      {"un mes de tres años", "2024-06-01", "2024-06-30", "2023-01-01", "2025-12-31", kFechas},
      {"un período fuera de los libros", "2030-01-01", "2030-12-31", "2023-01-01", "2025-12-31",
       kFechas},
      {"un período al revés", "2024-06-30", "2024-06-01", "2023-01-01", "2025-12-31", kFechas},
      {"un octavo de los días", "2023-01-01", "2023-05-17", "2023-01-01", "2025-12-31", kFechas},
      {"un día más que un octavo", "2023-01-01", "2023-05-18", "2023-01-01", "2025-12-31", kLineas},
      {"un trimestre de un año", "2023-01-01", "2023-03-31", "2023-01-01", "2023-12-31", kLineas},
      {"un año de tres", "2024-01-01", "2024-12-31", "2023-01-01", "2025-12-31", kLineas},
      {"todos los libros", "2023-01-01", "2025-12-31", "2023-01-01", "2025-12-31", kLineas},
      {"más que los libros", "0000-01-01", "9999-12-31", "2023-01-01", "2025-12-31", kLineas},
      {"un mes que es todo lo de su moneda", "2025-03-01", "2025-03-31", "2025-03-04", "2025-03-20",
       kLineas},
      {"un último día que no es una fecha", "2024-06-01", "2024-06-30", "2023-01-01", "2024-6-3",
       kLineas},
      {"un período que no es de fechas", "0", "2024-junio", "2023-01-01", "2025-12-31", kLineas},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(lectura_del_diario({"CRC", c.desde, c.hasta}, c.primera, c.ultima), c.lectura)
        << c.que;
  }
}

}  // namespace
}  // namespace zelto
