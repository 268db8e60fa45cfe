// The date guards of the books, provoked through real batches: no entry, numbered
// document, collection, expense, payment, movement, settlement, statement line, exchange
// rate, budget, tax record or account opening is written or moved to a date that is not a
// real day of year 1 or later, while drafts and optional dates wait for theirs; and books
// made before the guards still open, migrate, are copied and restored as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/copias.h"
#include "base/migraciones.h"
#include "base/pruebas/libros.h"
#include "base/reglas.h"

namespace zelto {
namespace {

using prueba::Carpeta;

// Texts that date() does not give back as they stand: empty, a day the month lacks, a
// month 13, the order a person types, missing zeros, a time, letters; and the years
// before 0001 that it does give back.
const std::vector<std::string> kNoSonDias = {
    "",           "2026-02-31", "2026-02-29", "2026-13-01",          "2026-00-10",
    "31/03/2026", "2026-3-31",  "20260331",   "2026-03-31 10:00:00", "hoy",
    "2026-2-3",   "2026-02-30", "0000-01-01", "-0001-01-01",         "0000-12-31",
};

bool es_de_una_regla(const std::string& error) {
  for (const reglas::Regla& r : reglas::tabla_de_reglas()) {
    if (r.codigo == error) return true;
  }
  return false;
}

std::string con_fecha(std::string plantilla, const std::string& fecha) {
  for (auto donde = plantilla.find("{f}"); donde != std::string::npos;
       donde = plantilla.find("{f}", donde + fecha.size()))
    plantilla.replace(donde, 3, fecha);
  return plantilla;
}

struct Escritura {
  const char* nombre;
  std::string sql;  // "{f}" stands for the date written
};

// Over the seeded set plus one expense g-1: each statement writes the date in one place.
const std::vector<Escritura> kEscrituras = {
    {"un asiento nuevo",
     "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen) "
     "VALUES ('a9', 9, '{f}', 'Ajuste', 'borrador', 'manual')"},
    {"la fecha de un asiento en borrador",
     "UPDATE zelto_asientos SET fecha = '{f}' WHERE id = 'b1'"},
    {"un documento ya numerado",
     "INSERT INTO zelto_documentos (id, tipo, numero, cliente_id, fecha, moneda, estado) "
     "VALUES ('doc-9', 'factura', 'FAC-00009', 'cli-1', '{f}', 'CRC', 'borrador')"},
    {"el vencimiento de un documento numerado",
     "INSERT INTO zelto_documentos (id, tipo, numero, cliente_id, fecha, vence, moneda, estado) "
     "VALUES ('doc-9', 'factura', 'FAC-00009', 'cli-1', '2026-03-31', '{f}', 'CRC', 'borrador')"},
    {"numerar un borrador con esa fecha",
     "UPDATE zelto_documentos SET numero = 'FAC-00002', fecha = '{f}' WHERE id = 'bor-1'"},
    {"un cobro",
     "INSERT INTO zelto_cobros (id, cliente_id, fecha, monto_c, moneda, metodo, cuenta_banco_id) "
     "VALUES ('co-1', 'cli-1', '{f}', 100, 'CRC', 'SINPE', 'cb-1')"},
    {"un gasto",
     "INSERT INTO zelto_gastos (id, categoria_id, fecha, descripcion, moneda, subtotal_c, "
     "total_c, estado) VALUES ('g-9', 'cat-servicios', '{f}', 'Luz', 'CRC', 100, 100, "
     "'pendiente')"},
    {"el vencimiento de un gasto", "UPDATE zelto_gastos SET vence = '{f}' WHERE id = 'g-1'"},
    {"la fecha de un gasto", "UPDATE zelto_gastos SET fecha = '{f}' WHERE id = 'g-1'"},
    {"un pago",
     "INSERT INTO zelto_pagos (id, gasto_id, fecha, monto_c, cuenta_banco_id) "
     "VALUES ('p-1', 'g-1', '{f}', 50, 'cb-1')"},
    {"un movimiento",
     "INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen) "
     "VALUES ('m-1', 'cb-1', '{f}', 'egreso', 100, 'manual')"},
    {"una aplicación a una factura",
     "INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, monto_c, "
     "fecha) VALUES ('ap-9', 'cli-1', 'doc-1', 'cobro', 'co-x', 100, '{f}')"},
    {"la fecha de una aplicación", "UPDATE zelto_aplicaciones SET fecha = '{f}' WHERE id = 'ap-1'"},
    {"una línea de un estado de cuenta",
     "INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado) "
     "VALUES ('lb-9', 'cb-1', '{f}', 100, 'h-9', 'pendiente')"},
    {"la fecha de una línea de un estado de cuenta",
     "UPDATE zelto_lineas_banco SET fecha = '{f}' WHERE id = 'lb-1'"},
    {"un tipo de cambio",
     "INSERT INTO zelto_tipos_cambio (id, de, a, tasa, fecha) "
     "VALUES ('tc-9', 'USD', 'CRC', 505.5, '{f}')"},
    {"la fecha de un tipo de cambio",
     "UPDATE zelto_tipos_cambio SET fecha = '{f}' WHERE id = 'tc-1'"},
    {"el inicio de un presupuesto nuevo",
     "INSERT INTO zelto_presupuestos (id, nombre, periodo, desde, hasta, monto_c, moneda) "
     "VALUES ('pr-9', 'Luz', 'personalizado', '{f}', '2026-12-31', 100, 'CRC')"},
    {"el fin de un presupuesto nuevo",
     "INSERT INTO zelto_presupuestos (id, nombre, periodo, desde, hasta, monto_c, moneda) "
     "VALUES ('pr-9', 'Luz', 'personalizado', '2024-01-01', '{f}', 100, 'CRC')"},
    {"el inicio de un presupuesto",
     "UPDATE zelto_presupuestos SET desde = '{f}' WHERE id = 'pr-1'"},
    {"el fin de un presupuesto", "UPDATE zelto_presupuestos SET hasta = '{f}' WHERE id = 'pr-1'"},
    {"el período de un registro fiscal",
     "INSERT INTO zelto_registros_fiscales (id, impuesto, tipo, desde, hasta, monto_c) "
     "VALUES ('rf-9', 'iva', 'pago', '{f}', '2026-12-31', 100)"},
    {"el inicio del período de un registro fiscal",
     "UPDATE zelto_registros_fiscales SET desde = '{f}' WHERE id = 'rf-1'"},
    {"el fin del período de un registro fiscal",
     "UPDATE zelto_registros_fiscales SET hasta = '{f}' WHERE id = 'rf-1'"},
    {"el día en que se presentó un registro fiscal",
     "UPDATE zelto_registros_fiscales SET presentado = '{f}' WHERE id = 'rf-1'"},
    {"el día en que se pagó un registro fiscal",
     "INSERT INTO zelto_registros_fiscales (id, impuesto, tipo, desde, hasta, monto_c, pagado) "
     "VALUES ('rf-9', 'renta', 'pago', '2026-01-01', '2026-12-31', 100, '{f}')"},
    {"la apertura de una cuenta nueva",
     "INSERT INTO zelto_cuentas_banco (id, nombre, tipo, moneda, cuenta_contable_id, "
     "fecha_inicial) VALUES ('cb-9', 'Caja', 'efectivo', 'CRC', 'cc-1.1.01', '{f}')"},
    {"la apertura de una cuenta",
     "UPDATE zelto_cuentas_banco SET fecha_inicial = '{f}' WHERE id = 'cb-1'"},
};

class FechasReales : public testing::Test {
 protected:
  void SetUp() override {
    base_ = prueba::abrir(carpeta_ / "zelto.db");
    prueba::sembrar(*base_);
    // The dates are judged here by their own guards, on columns most of which no move of
    // the program changes once written.
    prueba::sin_ciclos_de_vida(*base_);
    // Ahead of the numbers the cases give documents.
    prueba::adelantar_contador(*base_, "factura", 100);
    ASSERT_EQ(
        prueba::lote(*base_,
                     {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, "
                      "origen) VALUES ('b1', 5, '2026-03-01', 'Ajuste', 'borrador', 'manual')",
                      "INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, "
                      "estado) VALUES ('bor-1', 'factura', 'cli-1', '2026-03-01', 'CRC', "
                      "'borrador')",
                      "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, "
                      "origen, origen_id, moneda) VALUES ('ag-1', 6, '2026-03-01', 'Agua', "
                      "'borrador', 'gasto', 'g-1', 'CRC')",
                      "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c, "
                      "haber_c) VALUES ('ag-1a', 'ag-1', 'cc-5.2.04', 100, 0), ('ag-1b', "
                      "'ag-1', 'cc-2.1.01', 0, 100)",
                      "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'ag-1'",
                      "INSERT INTO zelto_gastos (id, categoria_id, fecha, descripcion, "
                      "moneda, subtotal_c, total_c, estado, asiento_id) VALUES ('g-1', "
                      "'cat-servicios', '2026-03-01', 'Agua', 'CRC', 100, 100, 'pendiente', "
                      "'ag-1')",
                      // Voided: a live one would need its collection and the invoice's part.
                      "INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, "
                      "origen_id, monto_c, fecha, anulado) VALUES ('ap-1', 'cli-1', 'doc-1', "
                      "'cobro', 'co-x', 100, '2026-03-01', '2026-03-01T00:00:00Z')",
                      "INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, "
                      "huella, estado) VALUES ('lb-1', 'cb-1', '2026-03-01', 100, 'h-1', "
                      "'pendiente')",
                      "INSERT INTO zelto_tipos_cambio (id, de, a, tasa, fecha) VALUES "
                      "('tc-1', 'USD', 'CRC', 505.5, '2026-03-01')",
                      "INSERT INTO zelto_presupuestos (id, nombre, periodo, desde, hasta, "
                      "monto_c, moneda) VALUES ('pr-1', 'Agua', 'anual', '2024-01-01', "
                      "'2026-12-31', 100, 'CRC')",
                      "INSERT INTO zelto_registros_fiscales (id, impuesto, tipo, desde, hasta, "
                      "monto_c) VALUES ('rf-1', 'iva', 'declaracion', '2024-01-01', "
                      "'2024-01-31', 0)",
                      "UPDATE zelto_cuentas_banco SET fecha_inicial = '2024-01-01' WHERE id = "
                      "'cb-1'"}),
        "");
  }
  void TearDown() override {
    EXPECT_TRUE(prueba::sin_transaccion(*base_));
    EXPECT_TRUE(prueba::invariantes(*base_));
  }
  Json todo() {
    return prueba::filas(
        *base_,
        "SELECT (SELECT json_group_array(fecha) FROM zelto_asientos), "
        "(SELECT json_group_array(json_array(fecha, vence, numero)) FROM zelto_documentos), "
        "(SELECT count(*) FROM zelto_cobros), (SELECT count(*) FROM zelto_pagos), "
        "(SELECT count(*) FROM zelto_movimientos), "
        "(SELECT json_group_array(json_array(fecha, vence)) FROM zelto_gastos), "
        "(SELECT json_group_array(json_array(id, fecha)) FROM zelto_aplicaciones), "
        "(SELECT json_group_array(json_array(id, fecha)) FROM zelto_lineas_banco), "
        "(SELECT json_group_array(json_array(id, fecha)) FROM zelto_tipos_cambio), "
        "(SELECT json_group_array(json_array(id, desde, hasta)) FROM zelto_presupuestos), "
        "(SELECT json_group_array(json_array(id, desde, hasta, presentado, pagado)) "
        "FROM zelto_registros_fiscales), "
        "(SELECT json_group_array(json_array(id, fecha_inicial)) FROM zelto_cuentas_banco)");
  }
  Carpeta carpeta_;
  std::shared_ptr<Base> base_;
};

TEST_F(FechasReales, LoQueNoEsUnDiaNoEntraNiSeCambiaYElLoteSeDeshaceEntero) {
  const Json antes = todo();
  for (const auto& e : kEscrituras) {
    for (const auto& fecha : kNoSonDias) {
      // A first statement that would succeed shows the whole batch goes back.
      EXPECT_EQ(prueba::lote(*base_, {"UPDATE zelto_clientes SET nombre = 'Otra' WHERE id = "
                                      "'cli-1'",
                                      con_fecha(e.sql, fecha)}),
                "sentencia 2: fecha_invalida")
          << e.nombre << " con «" << fecha << "»";
    }
  }
  EXPECT_EQ(todo(), antes);
  EXPECT_EQ(prueba::valor(*base_, "SELECT nombre FROM zelto_clientes WHERE id = 'cli-1'"), "Ana");
}

TEST_F(FechasReales, UnDiaRealEntraEnCadaLugar) {
  for (const auto& e : kEscrituras) {
    for (const char* fecha : {"2026-03-31", "2024-02-29"}) {
      // Each write on the same books: undone by hand after it succeeds.
      // A row written without its pair (a collection without its entry and application)
      // passed every date guard when the rules between records, checked at the batch's end,
      // refuse it: the date went in.
      const std::string error = prueba::lote(*base_, {con_fecha(e.sql, fecha)});
      EXPECT_TRUE(error.empty() || es_de_una_regla(error))
          << e.nombre << " " << fecha << " → «" << error << "»";
      prueba::ejecutar(*base_,
                       "DELETE FROM zelto_asientos WHERE id = 'a9'; "
                       "DELETE FROM zelto_documentos WHERE id = 'doc-9'; "
                       "DELETE FROM zelto_cobros; DELETE FROM zelto_pagos; "
                       "DELETE FROM zelto_movimientos; DELETE FROM zelto_gastos WHERE id = 'g-9'; "
                       "UPDATE zelto_documentos SET numero = NULL WHERE id = 'bor-1'; "
                       "DELETE FROM zelto_aplicaciones WHERE id = 'ap-9'; "
                       "DELETE FROM zelto_lineas_banco WHERE id = 'lb-9'; "
                       "DELETE FROM zelto_tipos_cambio WHERE id = 'tc-9'; "
                       "DELETE FROM zelto_presupuestos WHERE id = 'pr-9'; "
                       "DELETE FROM zelto_registros_fiscales WHERE id = 'rf-9'; "
                       "DELETE FROM zelto_cuentas_banco WHERE id = 'cb-9'");
    }
  }
}

TEST_F(FechasReales, UnBorradorEsperaSuFechaPeroNoSeNumeraSinElla) {
  // A draft is the person's work in progress; only its number holds it to a real day.
  ASSERT_EQ(prueba::lote(*base_, {"UPDATE zelto_documentos SET fecha = '' WHERE id = 'bor-1'"}),
            "");
  EXPECT_EQ(prueba::lote(*base_, {"UPDATE zelto_documentos SET numero = 'FAC-00002', estado = "
                                  "'emitida' WHERE id = 'bor-1'"}),
            "sentencia 1: fecha_invalida");
  ASSERT_EQ(
      prueba::lote(*base_, {"UPDATE zelto_documentos SET fecha = '2026-03-31' WHERE id = 'bor-1'",
                            "UPDATE zelto_documentos SET numero = 'FAC-00002' WHERE id = 'bor-1'"}),
      "");
  EXPECT_EQ(prueba::lote(*base_, {"UPDATE zelto_documentos SET vence = '2026-04-31' WHERE id = "
                                  "'bor-1'"}),
            "sentencia 1: fecha_invalida");
  EXPECT_EQ(prueba::lote(*base_, {"UPDATE zelto_documentos SET vence = NULL WHERE id = 'bor-1'"}),
            "");
}

// The first day of year 1 is the books' first day; the day before it is none.
TEST_F(FechasReales, ElAnioUnoEsElPrimero) {
  const std::string asiento =
      "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen) "
      "VALUES ('a9', 9, '{f}', 'Ajuste', 'borrador', 'manual')";
  EXPECT_EQ(prueba::lote(*base_, {con_fecha(asiento, "0000-12-31")}),
            "sentencia 1: fecha_invalida");
  EXPECT_EQ(prueba::lote(*base_, {con_fecha(asiento, "0001-01-01")}), "");
  EXPECT_EQ(
      prueba::lote(*base_, {"UPDATE zelto_asientos SET fecha = '9999-12-31' WHERE id = 'a9'"}), "");
}

// A funds account may have no opening day, and a tax record waits for the days it is
// filed and paid: those stay empty (NULL) until known, and can be emptied again.
TEST_F(FechasReales, LasFechasOpcionalesPuedenFaltar) {
  EXPECT_EQ(prueba::lote(*base_,
                         {"INSERT INTO zelto_cuentas_banco (id, nombre, tipo, moneda, "
                          "cuenta_contable_id) VALUES ('cb-9', 'Caja', 'efectivo', 'CRC', "
                          "'cc-1.1.01')",
                          "UPDATE zelto_cuentas_banco SET fecha_inicial = NULL WHERE id = 'cb-1'",
                          "INSERT INTO zelto_registros_fiscales (id, impuesto, tipo, desde, hasta, "
                          "monto_c, presentado, pagado) VALUES ('rf-9', 'iva', 'pago', "
                          "'2026-01-01', '2026-01-31', 100, NULL, NULL)",
                          "UPDATE zelto_registros_fiscales SET presentado = '2026-02-15', pagado = "
                          "'2026-02-16' WHERE id = 'rf-1'",
                          "UPDATE zelto_registros_fiscales SET presentado = NULL, pagado = NULL "
                          "WHERE id = 'rf-1'"}),
            "");
  // NULL is "not known yet"; an empty text is a date written wrong.
  EXPECT_EQ(prueba::lote(*base_, {"UPDATE zelto_cuentas_banco SET fecha_inicial = '' WHERE id = "
                                  "'cb-1'"}),
            "sentencia 1: fecha_invalida");
}

// The tables the migrations write of their own: their record, the rows they kept as they
// were, and the prefixes the counters numbered under.
constexpr std::string_view kDeLasMigraciones =
    "'zelto_migraciones', 'zelto_filas_heredadas', 'zelto_numeraciones'";

// Books of schema 4, holding in every column the new guards watch a date that schema let
// through, and an entry of year 0000: they open, migrate to 5 and keep every row as it
// was, and from then on only real days are written.
TEST(LibrosDelEsquemaCuatro, MigranSinTocarUnaFila) {
  Carpeta carpeta;
  const auto ruta = carpeta / "zelto.db";
  Json antes;
  {
    auto base = prueba::abrir(ruta);
    auto lista = migraciones();
    for (auto m = lista.rbegin(); m != lista.rend(); ++m)
      prueba::ejecutar(*base, std::string(m->vuelta));
    prueba::ejecutar(*base, "DROP TABLE zelto_migraciones");
    {
      auto uso = base->conexion.tomar();
      ASSERT_TRUE(migrar(uso.db(), lista.first(4)).ok());
    }
    prueba::sembrar(*base);
    // Written natively, as that older version did, before the rules between records.
    std::string antiguas;
    for (const std::string& s : std::vector<std::string>{
             "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen) VALUES "
             "('a0', 8, '0000-01-01', 'Ajuste', 'borrador', 'manual')",
             "INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, "
             "monto_c, fecha) VALUES ('ap-1', 'cli-1', 'doc-1', 'cobro', 'co-x', 100, '')",
             "INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado) "
             "VALUES ('lb-1', 'cb-1', '2026-02-30', 100, 'h-1', 'pendiente')",
             "INSERT INTO zelto_tipos_cambio (id, de, a, tasa, fecha) VALUES ('tc-1', 'USD', "
             "'CRC', "
             "505.5, '2026-2-3')",
             "INSERT INTO zelto_presupuestos (id, nombre, periodo, desde, hasta, monto_c, moneda) "
             "VALUES ('pr-1', 'Agua', 'anual', '', '2026-12-31', 100, 'CRC')",
             "INSERT INTO zelto_registros_fiscales (id, impuesto, tipo, desde, hasta, monto_c, "
             "presentado) VALUES ('rf-1', 'iva', 'pago', '-0001-01-01', '2026-13-01', 0, 'ayer')",
             "UPDATE zelto_cuentas_banco SET fecha_inicial = '' WHERE id = 'cb-1'"})
      antiguas += s + ";";
    prueba::ejecutar(*base, antiguas);
    ASSERT_EQ(*version_esquema(*base), 4);
    antes = prueba::filas_de_los_libros(*base, kDeLasMigraciones);
  }

  auto base = prueba::abrir(ruta);
  ASSERT_TRUE(base);
  EXPECT_EQ(*version_esquema(*base), version_conocida());
  EXPECT_EQ(prueba::valor(*base, "SELECT nombre FROM zelto_migraciones WHERE version = 5"),
            "fechas_todas");
  EXPECT_EQ(
      prueba::sin_las_tablas_nuevas(prueba::filas_de_los_libros(*base, kDeLasMigraciones), antes),
      antes);
  EXPECT_TRUE(prueba::invariantes(*base));
  // What does not write a date leaves the old one alone; what writes one is held to it.
  EXPECT_EQ(prueba::lote(*base, {"UPDATE zelto_lineas_banco SET estado = 'ignorada'",
                                 "UPDATE zelto_cuentas_banco SET nombre = 'Banco Nacional'",
                                 "UPDATE zelto_presupuestos SET monto_c = 200"}),
            "");
  EXPECT_EQ(prueba::lote(*base, {"UPDATE zelto_tipos_cambio SET fecha = '2026-2-4'"}),
            "sentencia 1: fecha_invalida");
  EXPECT_EQ(prueba::lote(*base, {"UPDATE zelto_asientos SET fecha = '0000-01-02' WHERE id = 'a0'"}),
            "sentencia 1: fecha_invalida");
}

// Books as the build before the guards made them, holding an entry, a collection and a
// movement dated "" as that build let through.
TEST(LibrosSinGuardiasDeFecha, AbrenMigranSeCopianYSeRestauranSinReescribirse) {
  Carpeta carpeta;
  const auto ruta = carpeta / "zelto.db";
  const auto copia = carpeta / "antes.velmarzelto";
  const std::string filas_vacias =
      "SELECT (SELECT count(*) FROM zelto_asientos WHERE fecha = ''), "
      "(SELECT count(*) FROM zelto_cobros WHERE fecha = ''), "
      "(SELECT count(*) FROM zelto_movimientos WHERE fecha = '')";
  {
    auto base = prueba::abrir(ruta);
    auto lista = migraciones();
    for (auto m = lista.rbegin(); m != lista.rend(); ++m)
      prueba::ejecutar(*base, std::string(m->vuelta));
    prueba::ejecutar(*base, "DROP TABLE zelto_migraciones");
    {
      auto uso = base->conexion.tomar();
      ASSERT_TRUE(migrar(uso.db(), lista.first(2)).ok());
    }
    prueba::sembrar(*base);
    // Written natively, as that older version did, before the rules between records.
    std::string antiguas;
    for (const std::string& s : std::vector<std::string>{
             "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, "
             "moneda) VALUES ('v1', 7, '', 'Cobro', 'borrador', 'cobro', 'CRC')",
             "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c, haber_c) "
             "VALUES ('v1-d', 'v1', 'cc-1.1.02', 500, 0)",
             "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c, haber_c) "
             "VALUES ('v1-h', 'v1', 'cc-1.1.03', 0, 500)",
             "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'v1'",
             "INSERT INTO zelto_cobros (id, cliente_id, fecha, monto_c, moneda, metodo, "
             "cuenta_banco_id, asiento_id) VALUES ('co-1', 'cli-1', '', 500, 'CRC', 'SINPE', "
             "'cb-1', 'v1')",
             "INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, "
             "origen, origen_id, asiento_id) VALUES ('m-1', 'cb-1', '', 'ingreso', 500, "
             "'cobro', 'co-1', 'v1')"})
      antiguas += s + ";";
    prueba::ejecutar(*base, antiguas);
    ASSERT_EQ(*version_esquema(*base), 2);
    ASSERT_TRUE(guardar_copia(*base, copia, "contraseña segura").ok());
  }

  // Opening migrates them; the rows stay as they were, and what is written from now on
  // is held to real days.
  auto base = prueba::abrir(ruta);
  ASSERT_TRUE(base);
  EXPECT_EQ(*version_esquema(*base), version_conocida());
  EXPECT_EQ(prueba::filas(*base, filas_vacias), Json::parse("[[1,1,1]]"));
  EXPECT_TRUE(prueba::invariantes(*base));
  // Voiding the old collection (its movement with it) writes its own, dated, rows and
  // leaves the old dates alone.
  EXPECT_EQ(
      prueba::lote(
          *base, {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, "
                  "revierte_id, moneda) VALUES ('v1-r', 8, '2026-03-31', 'Anulación', 'borrador', "
                  "'cobro', 'v1', 'CRC')",
                  "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c, haber_c) "
                  "SELECT id || '-r', 'v1-r', cuenta_id, haber_c, debe_c FROM zelto_asiento_lineas "
                  "WHERE asiento_id = 'v1'",
                  "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'v1-r'",
                  "UPDATE zelto_asientos SET estado = 'revertido' WHERE id = 'v1'",
                  "UPDATE zelto_cobros SET anulado = '2026-03-31T10:00:00.000Z', "
                  "asiento_anulacion_id = 'v1-r' WHERE id = 'co-1'",
                  "UPDATE zelto_movimientos SET anulado = '2026-03-31T10:00:00.000Z', "
                  "asiento_anulacion_id = 'v1-r' WHERE id = 'm-1'"}),
      "");
  EXPECT_EQ(prueba::lote(*base, {"UPDATE zelto_cobros SET fecha = '' WHERE id = 'co-1'"}),
            "sentencia 1: fecha_invalida");

  // A copy made before the guards restores into books that have them, migrated the same.
  Carpeta otra;
  auto destino = prueba::abrir(otra / "zelto.db");
  auto r = restaurar_copia(*destino, copia, "contraseña segura");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(*version_esquema(*destino), version_conocida());
  EXPECT_EQ(prueba::filas(*destino, filas_vacias), Json::parse("[[1,1,1]]"));
  EXPECT_TRUE(prueba::invariantes(*destino));
  EXPECT_EQ(
      prueba::lote(*destino, {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, "
                              "origen) VALUES ('a9', 9, '', 'Ajuste', 'borrador', 'manual')"}),
      "sentencia 1: fecha_invalida");

  // And a copy of the migrated books comes back whole.
  const auto nueva = otra / "nueva.velmarzelto";
  ASSERT_TRUE(guardar_copia(*destino, nueva, "contraseña segura").ok());
  r = restaurar_copia(*base, nueva, "contraseña segura");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(prueba::filas(*base, filas_vacias), Json::parse("[[1,1,1]]"));
  EXPECT_TRUE(prueba::invariantes(*base));
}

TEST(MigracionFechasReales, SuVueltaQuitaSoloLosGuardias) {
  Carpeta c;
  auto base = prueba::abrir(c / "zelto.db");
  // Back to schema 4 first: the guards of schema 3 as that schema made them.
  for (std::size_t n = migraciones().size(); n-- > 4;)
    prueba::ejecutar(*base, std::string(migraciones()[n].vuelta));
  const std::string guardias =
      "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'zelto_fecha_%'";
  EXPECT_EQ(prueba::valor(*base, guardias), 12);
  EXPECT_EQ(prueba::valor(*base, "SELECT nombre FROM zelto_migraciones WHERE version = 3"),
            "fechas_reales");
  prueba::ejecutar(*base, std::string(migraciones()[2].vuelta));
  EXPECT_EQ(prueba::valor(*base, guardias), 0);
  EXPECT_EQ(prueba::lote(*base, {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, "
                                 "estado, origen) VALUES ('a9', " +
                                     std::string(prueba::kNumeroDeAsiento) +
                                     ", '', 'Ajuste', 'borrador', 'manual')",
                                 std::string(prueba::kAvanzarAsientos)}),
            "");
}

}  // namespace
}  // namespace zelto
