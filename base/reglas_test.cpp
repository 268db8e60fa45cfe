// The rules between records: the migration is the one the rules table writes, the
// program's own moves pass them, and for every rule and every table it reads a batch that
// breaks it is refused whole with the rule's own code, and a copy that breaks it does not
// restore.
#include "base/reglas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "base/base.h"
#include "base/copias.h"
#include "base/esquema/esquema.h"
#include "base/migraciones.h"
#include "base/pruebas/ciclos.h"
#include "base/pruebas/libros.h"

namespace zelto {
namespace {

using prueba::Carpeta;
namespace fs = std::filesystem;

// With ZELTO_ESCRIBIR_REGLAS=DIR the test writes them there instead of failing, to be
// checked in.
TEST(ReglasEntreRegistros, LasMigracionesSonLasQueEscribeLaTabla) {
  struct Escrita {
    int version;
    std::string_view nombre;
    std::string_view ida, vuelta, revision;
  };
  const Escrita escritas[] = {
      {reglas::kVersionDeLasReglas, "reglas_entre_registros", esquema::kReglasEntreRegistrosIda,
       esquema::kReglasEntreRegistrosVuelta, esquema::kReglasEntreRegistrosRevision},
      {reglas::kVersionDeLaConciliacionEnGrupo, "conciliacion_en_grupo",
       esquema::kConciliacionEnGrupoIda, esquema::kConciliacionEnGrupoVuelta,
       esquema::kConciliacionEnGrupoRevision},
  };
  const char* dir = std::getenv("ZELTO_ESCRIBIR_REGLAS");
  for (const Escrita& e : escritas) {
    SCOPED_TRACE(std::string(e.nombre));
    const int v = e.version;
    const std::string nombre(e.nombre);
    const std::pair<std::string_view, std::string> textos[] = {
        {e.ida, reglas::texto_ida(v)},
        {e.vuelta, reglas::texto_vuelta(v)},
        {e.revision, reglas::texto_revision(v)},
    };
    const std::string nombres[] = {nombre + ".sql", nombre + "_vuelta.sql",
                                   nombre + "_revision.sql"};
    for (int i = 0; i < 3; ++i) {
      if (dir) {
        std::ofstream(std::string(dir) + "/" + nombres[i]) << textos[i].second;
      } else {
        EXPECT_EQ(textos[i].first, textos[i].second) << nombres[i];
      }
    }
    EXPECT_EQ(migraciones()[static_cast<std::size_t>(v) - 1].nombre, e.nombre);
  }
  if (dir) GTEST_SKIP() << "escritos en " << dir;
}

// A posted entry as the builders write one: numbered by its counter, which goes on.
std::vector<std::string> asiento(const std::string& id, const std::string& origen,
                                 const std::string& origen_id, const std::string& debe,
                                 const std::string& haber, long long monto) {
  const std::string m = std::to_string(monto);
  return {
      "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, origen_id, "
      "moneda) VALUES ('" +
          id + "', " + std::string(prueba::kNumeroDeAsiento) + ", '2026-03-06', '" + id +
          "', 'borrador', '" + origen + "', '" + origen_id + "', 'CRC')",
      std::string(prueba::kAvanzarAsientos),
      "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c) "
      "VALUES ('" +
          id + "-1', '" + id + "', 0, '" + debe + "', " + m + ", 0), ('" + id + "-2', '" + id +
          "', 1, '" + haber + "', 0, " + m + ")",
      "UPDATE zelto_asientos SET estado = 'mayorizado', mayorizado = '2026-03-06T10:00:00Z' "
      "WHERE id = '" +
          id + "'",
  };
}

std::string numero_de(const std::string& clave) {
  return "(SELECT prefijo || printf('%0*d', ancho, siguiente) FROM zelto_contadores WHERE clave "
         "= '" +
         clave + "')";
}

// Books holding every pair the rules read, each written as the builders write it, in the
// order they write it: an issued invoice with its lines, a collection with its
// application and movement, a credit note applied to the invoice, an expense and a
// payment of it with its movement.
std::vector<std::vector<std::string>> movimientos_del_programa() {
  return {
      {"INSERT INTO zelto_clientes (id, nombre) VALUES ('cli-1', 'Ana'), ('cli-2', 'Beto')",
       "INSERT INTO zelto_cuentas_contables (id, codigo, nombre, tipo, padre_id) VALUES "
       "('cc-1.1.02.01', '1.1.02.01', 'Banco Uno', 'activo', 'cc-1.1.02')",
       "INSERT INTO zelto_cuentas_banco (id, nombre, tipo, moneda, cuenta_contable_id) VALUES "
       "('cb-1', 'Banco Uno', 'banco', 'CRC', 'cc-1.1.02.01')"},
      // The invoice: a draft with its lines, then issued with its entry and number.
      {"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, subtotal_c, "
       "impuesto_c, total_c) VALUES ('doc-1', 'factura', 'cli-1', '2026-03-06', 'CRC', "
       "'borrador', 1000, 130, 1130)",
       "INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, precio_c, "
       "tasa, subtotal_c, impuesto_c, total_c) VALUES ('dl-1', 'doc-1', 'Servicio', 1, 1000, 13, "
       "1000, 130, 1130)"},
      prueba::unir(
          {asiento("as-1", "factura", "doc-1", "cc-1.1.03", "cc-4.1.02", 1130),
           {"UPDATE zelto_documentos SET numero = " + numero_de("factura") +
                ", estado = 'emitida', emitido = '2026-03-06T10:00:00Z', asiento_id = 'as-1' "
                "WHERE id = 'doc-1'",
            "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'factura'"}}),
      // A collection of part of it.
      prueba::unir(
          {asiento("as-2", "cobro", "co-1", "cc-1.1.02.01", "cc-1.1.03", 500),
           {"INSERT INTO zelto_cobros (id, cliente_id, fecha, monto_c, moneda, metodo, "
            "cuenta_banco_id, asiento_id) VALUES ('co-1', 'cli-1', '2026-03-06', 500, 'CRC', "
            "'transferencia', 'cb-1', 'as-2')",
            "INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, "
            "monto_c, fecha, asiento_id) VALUES ('ap-1', 'cli-1', 'doc-1', 'cobro', 'co-1', "
            "500, '2026-03-06', 'as-2')",
            "UPDATE zelto_documentos SET aplicado_c = aplicado_c + 500, estado = CASE WHEN "
            "aplicado_c + 500 >= total_c THEN 'pagada' ELSE estado END WHERE id = 'doc-1'",
            "INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen, "
            "origen_id, asiento_id) VALUES ('mv-1', 'cb-1', '2026-03-06', 'ingreso', 500, "
            "'cobro', 'co-1', 'as-2')"}}),
      // A credit note issued against the invoice, applied to it as it is issued.
      prueba::unir(
          {{"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, "
            "subtotal_c, total_c, referencia_id) VALUES ('nc-1', 'nota_credito', 'cli-1', "
            "'2026-03-06', 'CRC', 'borrador', 100, 100, 'doc-1')",
            "INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, "
            "precio_c, subtotal_c, total_c) VALUES ('dl-2', 'nc-1', 'Devolución', 1, 100, 100, "
            "100)"},
           asiento("as-5", "nota_credito", "nc-1", "cc-4.1.02", "cc-1.1.03", 100),
           {"INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, "
            "monto_c, fecha, asiento_id) VALUES ('ap-2', 'cli-1', 'doc-1', 'nota_credito', "
            "'nc-1', 100, '2026-03-06', 'as-5')",
            "UPDATE zelto_documentos SET aplicado_c = aplicado_c + 100 WHERE id = 'doc-1'",
            "UPDATE zelto_documentos SET numero = " + numero_de("nota_credito") +
                ", estado = 'emitida', emitido = '2026-03-06T10:00:00Z', aplicado_c = 100, "
                "asiento_id = 'as-5' WHERE id = 'nc-1'",
            "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = "
            "'nota_credito'"}}),
      // An expense and a payment of part of it.
      prueba::unir({asiento("as-3", "gasto", "ga-1", "cc-5.2.03", "cc-2.1.01", 1130),
                    {"INSERT INTO zelto_gastos (id, categoria_id, fecha, descripcion, moneda, "
                     "subtotal_c, total_c, estado, asiento_id) VALUES ('ga-1', 'cat-alquiler', "
                     "'2026-03-06', 'Alquiler', 'CRC', 1130, 1130, 'pendiente', 'as-3')"}}),
      prueba::unir(
          {asiento("as-4", "pago", "pa-1", "cc-2.1.01", "cc-1.1.02.01", 300),
           {"INSERT INTO zelto_pagos (id, gasto_id, fecha, monto_c, cuenta_banco_id, "
            "asiento_id) VALUES ('pa-1', 'ga-1', '2026-03-06', 300, 'cb-1', 'as-4')",
            "UPDATE zelto_gastos SET pagado_c = pagado_c + 300, estado = CASE WHEN pagado_c + "
            "300 >= total_c THEN 'pagado' ELSE estado END WHERE id = 'ga-1'",
            "INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen, "
            "origen_id, asiento_id) VALUES ('mv-2', 'cb-1', '2026-03-06', 'egreso', 300, "
            "'pago', 'pa-1', 'as-4')"}}),
      // A second collection of the invoice, and one deposit of the bank that paid both,
      // reconciled with the two movements at once: the line names the first, its group the
      // other.
      prueba::unir(
          {asiento("as-6", "cobro", "co-2", "cc-1.1.02.01", "cc-1.1.03", 200),
           {"INSERT INTO zelto_cobros (id, cliente_id, fecha, monto_c, moneda, metodo, "
            "cuenta_banco_id, asiento_id) VALUES ('co-2', 'cli-1', '2026-03-06', 200, 'CRC', "
            "'transferencia', 'cb-1', 'as-6')",
            "INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, "
            "monto_c, fecha, asiento_id) VALUES ('ap-3', 'cli-1', 'doc-1', 'cobro', 'co-2', "
            "200, '2026-03-06', 'as-6')",
            "UPDATE zelto_documentos SET aplicado_c = aplicado_c + 200, estado = CASE WHEN "
            "aplicado_c + 200 >= total_c THEN 'pagada' ELSE estado END WHERE id = 'doc-1'",
            "INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen, "
            "origen_id, asiento_id) VALUES ('mv-3', 'cb-1', '2026-03-06', 'ingreso', 200, "
            "'cobro', 'co-2', 'as-6')"}}),
      {"INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado) "
       "VALUES ('lb-grupo', 'cb-1', '2026-03-07', 700, 'h-grupo', 'pendiente')"},
      {"UPDATE zelto_lineas_banco SET estado = 'conciliada', movimiento_id = 'mv-1' WHERE id = "
       "'lb-grupo'",
       "INSERT INTO zelto_lineas_banco_movimientos (movimiento_id, linea_id) VALUES ('mv-3', "
       "'lb-grupo')",
       "UPDATE zelto_movimientos SET conciliado = 1 WHERE id IN ('mv-1', 'mv-3')"},
  };
}

// One way to break each rule through each table it reads: `regla` is a part of the
// rule's `que`, `tabla` the table whose row the batch changes to break it.
struct Ruptura {
  std::string_view regla;
  std::string_view tabla;
  std::vector<std::string> sql;
};

const std::vector<Ruptura>& rupturas() {
  static const std::vector<Ruptura> r = {
      {"facturas cuyo monto aplicado",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET aplicado_c = aplicado_c + 1 WHERE id = 'doc-1'"}},
      // An application voided alone: the invoice's applied part stays above its live ones.
      {"facturas cuyo monto aplicado",
       "zelto_aplicaciones",
       {"UPDATE zelto_aplicaciones SET anulado = '2026-03-07T10:00:00Z' WHERE id = 'ap-1'"}},
      // The check follows what the batch did to the invoice's applications: an amount
      // changed, an application written anew by a REPLACE with another amount, or moved to
      // another document, each with the invoice's applied part left as it was.
      {"facturas cuyo monto aplicado",
       "zelto_aplicaciones",
       {"UPDATE zelto_aplicaciones SET monto_c = monto_c + 1 WHERE id = 'ap-1'"}},
      {"facturas cuyo monto aplicado",
       "zelto_aplicaciones",
       {"REPLACE INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, "
        "monto_c, fecha, asiento_id) SELECT id, cliente_id, documento_id, origen, origen_id, "
        "monto_c - 1, fecha, asiento_id FROM zelto_aplicaciones WHERE id = 'ap-1'"}},
      {"facturas cuyo monto aplicado",
       "zelto_aplicaciones",
       {"UPDATE zelto_aplicaciones SET documento_id = 'nc-1' WHERE id = 'ap-1'"}},
      // Two changes that cancel out in the invoice's part but not in its applications.
      {"facturas cuyo monto aplicado",
       "zelto_aplicaciones",
       {"UPDATE zelto_aplicaciones SET monto_c = monto_c + 1 WHERE id = 'ap-1'",
        "UPDATE zelto_documentos SET aplicado_c = aplicado_c + 1 WHERE id = 'doc-1'",
        "UPDATE zelto_documentos SET aplicado_c = aplicado_c - 1 WHERE id = 'doc-1'"}},
      {"notas de crédito cuyo monto aplicado",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET aplicado_c = 90 WHERE id = 'nc-1'"}},
      {"notas de crédito cuyo monto aplicado",
       "zelto_aplicaciones",
       {"UPDATE zelto_aplicaciones SET monto_c = 90 WHERE id = 'ap-2'",
        "UPDATE zelto_documentos SET aplicado_c = aplicado_c - 10 WHERE id = 'doc-1'"}},
      {"cobros cuyas aplicaciones",
       "zelto_cobros",
       {"UPDATE zelto_cobros SET monto_c = 600 WHERE id = 'co-1'"}},
      // A collection applied beyond its amount.
      {"cobros cuyas aplicaciones",
       "zelto_aplicaciones",
       {"INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, "
        "monto_c, fecha) VALUES ('ap-9', 'cli-1', 'doc-1', 'cobro', 'co-1', 100, '2026-03-07')",
        "UPDATE zelto_documentos SET aplicado_c = aplicado_c + 100 WHERE id = 'doc-1'"}},
      // An application alone, with the invoice's part that follows it.
      {"aplicaciones vigentes sin su cobro",
       "zelto_aplicaciones",
       {"INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, "
        "monto_c, fecha) VALUES ('ap-9', 'cli-1', 'doc-1', 'cobro', 'co-9', 10, '2026-03-07')",
        "UPDATE zelto_documentos SET aplicado_c = aplicado_c + 10 WHERE id = 'doc-1'"}},
      {"aplicaciones vigentes sin su cobro",
       "zelto_cobros",
       {"UPDATE zelto_cobros SET cliente_id = 'cli-2' WHERE id = 'co-1'"}},
      {"aplicaciones vigentes sin su cobro",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET cliente_id = 'cli-2' WHERE id = 'doc-1'"}},
      // An invoice's applications are read again for what they read of it, and only then:
      // its kind, its state, the state of the credit note behind one of them.
      {"aplicaciones vigentes sin su cobro",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET tipo = 'cotizacion' WHERE id = 'doc-1'"}},
      {"aplicaciones vigentes sin su cobro",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET estado = 'borrador', notas = 'x' WHERE id = 'doc-1'"}},
      {"aplicaciones vigentes sin su cobro",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET estado = 'anulada' WHERE id = 'nc-1'"}},
      {"gastos cuyo monto pagado",
       "zelto_gastos",
       {"UPDATE zelto_gastos SET pagado_c = 301 WHERE id = 'ga-1'"}},
      // Voided while a payment of it lives.
      {"gastos cuyo monto pagado",
       "zelto_gastos",
       {"UPDATE zelto_gastos SET estado = 'anulado', anulado = '2026-03-07T10:00:00Z', pagado_c "
        "= 0 WHERE id = 'ga-1'"}},
      // A payment voided alone.
      {"gastos cuyo monto pagado",
       "zelto_pagos",
       {"UPDATE zelto_pagos SET anulado = '2026-03-07T10:00:00Z' WHERE id = 'pa-1'"}},
      {"gastos cuyo monto pagado",
       "zelto_pagos",
       {"UPDATE zelto_pagos SET monto_c = 200 WHERE id = 'pa-1'"}},
      {"gastos cuyo monto pagado",
       "zelto_pagos",
       {"REPLACE INTO zelto_pagos (id, gasto_id, fecha, monto_c, cuenta_banco_id, asiento_id) "
        "SELECT id, gasto_id, fecha, monto_c + 1, cuenta_banco_id, asiento_id FROM zelto_pagos "
        "WHERE id = 'pa-1'"}},
      // A payment written twice over, the expense's part following only one of them.
      {"gastos cuyo monto pagado",
       "zelto_pagos",
       {"INSERT INTO zelto_pagos (id, gasto_id, fecha, monto_c, cuenta_banco_id, asiento_id) "
        "VALUES ('pa-9', 'ga-1', '2026-03-07', 10, 'cb-1', 'as-4')",
        "UPDATE zelto_pagos SET monto_c = 20 WHERE id = 'pa-9'",
        "UPDATE zelto_gastos SET pagado_c = pagado_c + 10 WHERE id = 'ga-1'"}},
      {"facturas y notas de crédito emitidas, pagadas o anuladas sin",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET asiento_id = 'as-2' WHERE id = 'doc-1'"}},
      // A collection on another collection's entry.
      {"cobros sin el asiento",
       "zelto_cobros",
       {"UPDATE zelto_cobros SET asiento_id = 'as-1' WHERE id = 'co-1'"}},
      {"pagos sin el asiento",
       "zelto_pagos",
       {"UPDATE zelto_pagos SET asiento_id = 'as-3' WHERE id = 'pa-1'"}},
      {"gastos sin el asiento",
       "zelto_gastos",
       {"UPDATE zelto_gastos SET asiento_id = 'as-4' WHERE id = 'ga-1'"}},
      {"movimientos sin el asiento",
       "zelto_movimientos",
       {"UPDATE zelto_movimientos SET asiento_id = 'as-1' WHERE id = 'mv-1'"}},
      {"cuentas de fondos que comparten",
       "zelto_cuentas_banco",
       {"INSERT INTO zelto_cuentas_banco (id, nombre, tipo, moneda, cuenta_contable_id) VALUES "
        "('cb-2', 'Otra', 'banco', 'CRC', 'cc-1.1.02.01')"}},
      // An issued invoice whose total is not the sum of its lines.
      {"cuyos totales no son",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET total_c = total_c + 1 WHERE id = 'doc-1'"}},
      {"cuyos totales no son",
       "zelto_documento_lineas",
       {"UPDATE zelto_documento_lineas SET total_c = total_c + 1 WHERE id = 'dl-1'"}},
      // A counter behind the numbers it already gave.
      {"contadores que no son un entero",
       "zelto_contadores",
       {"UPDATE zelto_contadores SET siguiente = 2 WHERE clave = 'asiento'"}},
      {"asientos cuyo número",
       "zelto_asientos",
       {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen) VALUES "
        "('as-9', 999, '2026-03-07', 'Otro', 'borrador', 'manual')"}},
      {"documentos con un número",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET numero = 'FAC-00050' WHERE id = 'doc-1'"}},
      // The line undone with its movements, but its group left behind.
      {"líneas conciliadas cuyos movimientos",
       "zelto_lineas_banco",
       {"UPDATE zelto_movimientos SET conciliado = 0 WHERE id IN ('mv-1', 'mv-3')",
        "UPDATE zelto_lineas_banco SET estado = 'pendiente', movimiento_id = NULL WHERE id = "
        "'lb-grupo'"}},
      // A movement taken out of the group: the line no longer adds up.
      {"líneas conciliadas cuyos movimientos",
       "zelto_lineas_banco_movimientos",
       {"DELETE FROM zelto_lineas_banco_movimientos WHERE movimiento_id = 'mv-3'",
        "UPDATE zelto_movimientos SET conciliado = 0 WHERE id = 'mv-3'"}},
      // A payment's movement, of the other direction, put in the deposit's group.
      {"líneas conciliadas cuyos movimientos",
       "zelto_lineas_banco_movimientos",
       {"INSERT INTO zelto_lineas_banco_movimientos (movimiento_id, linea_id) VALUES ('mv-2', "
        "'lb-grupo')",
        "UPDATE zelto_movimientos SET conciliado = 1 WHERE id = 'mv-2'"}},
      {"líneas conciliadas cuyos movimientos",
       "zelto_movimientos",
       {"UPDATE zelto_movimientos SET monto_c = 201 WHERE id = 'mv-3'"}},
      // A movement of the group unmarked alone.
      {"líneas conciliadas cuyos movimientos",
       "zelto_movimientos",
       {"UPDATE zelto_movimientos SET conciliado = 0 WHERE id = 'mv-3'"}},
      // A movement marked with no line that names it.
      {"movimientos conciliados sin una línea",
       "zelto_movimientos",
       {"UPDATE zelto_movimientos SET conciliado = 1 WHERE id = 'mv-2'"}},
      // A second line reconciled with a movement the deposit already holds.
      {"movimientos conciliados sin una línea",
       "zelto_lineas_banco",
       {"INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado) "
        "VALUES ('lb-9', 'cb-1', '2026-03-07', 500, 'h-9', 'pendiente')",
        "UPDATE zelto_lineas_banco SET estado = 'conciliada', movimiento_id = 'mv-1' WHERE id = "
        "'lb-9'"}},
      // The line's first movement named again in its group.
      {"movimientos conciliados sin una línea",
       "zelto_lineas_banco_movimientos",
       {"INSERT INTO zelto_lineas_banco_movimientos (movimiento_id, linea_id) VALUES ('mv-1', "
        "'lb-grupo')"}},
  };
  return r;
}

const reglas::Regla& regla_de(std::string_view parte) {
  const reglas::Regla* hallada = nullptr;
  for (const reglas::Regla& r : reglas::tabla_de_reglas()) {
    if (r.que.find(parte) == std::string_view::npos) continue;
    EXPECT_EQ(hallada, nullptr) << parte << " names more than one rule";
    hallada = &r;
  }
  EXPECT_NE(hallada, nullptr) << parte << " names no rule";
  return hallada ? *hallada : reglas::tabla_de_reglas().front();
}

// A move of the life cycles taken with its condition broken, the rest of it as the
// program writes it: the move's own guard refuses it (a trigger's code on a statement,
// before any rule between records is read), and the books stay as they were.
struct CondicionRota {
  std::string_view tabla;
  std::string_view movimiento;
  std::vector<std::string> sql;
  // Rows no page can write, born natively before the batch.
  std::string nacidas = "";
};

const std::vector<CondicionRota>& condiciones_rotas() {
  const std::string anulado = "'2026-03-07T10:00:00Z'";
  static const std::vector<CondicionRota> r = {
      // Without its reversal, or with an entry that mirrors another.
      {"zelto_cobros",
       "anulación",
       {"UPDATE zelto_cobros SET anulado = " + anulado + " WHERE id = 'co-1'"}},
      {"zelto_pagos",
       "anulación",
       {"UPDATE zelto_pagos SET anulado = " + anulado +
        ", asiento_anulacion_id = 'as-1' WHERE "
        "id = 'pa-1'"}},
      {"zelto_movimientos",
       "anulación",
       {"UPDATE zelto_movimientos SET anulado = " + anulado + " WHERE id = 'mv-2'"}},
      // A reconciled movement that is no opening balance.
      {"zelto_movimientos",
       "anulación de un saldo inicial",
       {"UPDATE zelto_movimientos SET conciliado = 1 WHERE id = 'mv-2'",
        "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, origen_id, "
        "revierte_id, moneda) VALUES ('as-7', " +
            std::string(prueba::kNumeroDeAsiento) +
            ", '2026-03-07', 'x', 'borrador', 'pago_anulado', 'pa-1', 'as-4', 'CRC')",
        std::string(prueba::kAvanzarAsientos),
        "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c) "
        "VALUES ('as-7-1', 'as-7', 0, 'cc-1.1.02.01', 300, 0), ('as-7-2', 'as-7', 1, "
        "'cc-2.1.01', 0, 300)",
        "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'as-7'",
        "UPDATE zelto_asientos SET estado = 'revertido' WHERE id = 'as-4'",
        "UPDATE zelto_movimientos SET anulado = " + anulado +
            ", asiento_anulacion_id = 'as-7' WHERE id = 'mv-2'"}},
      // Paid in full and still pending (the sum of its payments is the rules' to hold).
      {"zelto_gastos", "pago", {"UPDATE zelto_gastos SET pagado_c = 1130 WHERE id = 'ga-1'"}},
      // Voided without its reversal.
      {"zelto_gastos",
       "anulación",
       {"UPDATE zelto_gastos SET estado = 'anulado', anulado = " + anulado +
        ", pagado_c = 0 WHERE id = 'ga-1'"}},
      // Marked paid with part of it still due.
      {"zelto_documentos",
       "cobro de una factura",
       {"UPDATE zelto_documentos SET estado = 'pagada' WHERE id = 'doc-1'"}},
      // An invoice's part moved as a credit note's is: settled whole, still issued.
      {"zelto_documentos",
       "crédito de una nota",
       {"UPDATE zelto_documentos SET aplicado_c = 1130 WHERE id = 'doc-1'"}},
      {"zelto_documentos",
       "recordatorio",
       {"UPDATE zelto_documentos SET recordatorio = '2026-03-10' WHERE id = 'nc-1'"}},
      // Without its reversal.
      {"zelto_documentos",
       "anulación",
       {"UPDATE zelto_documentos SET estado = 'anulada', anulado = " + anulado +
        ", motivo = 'error' WHERE id = 'doc-1'"}},
      // On another record's entry.
      {"zelto_documentos",
       "emisión de una factura",
       {"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado) VALUES "
        "('doc-8', 'factura', 'cli-1', '2026-03-07', 'CRC', 'borrador')",
        "UPDATE zelto_documentos SET numero = " + numero_de("factura") +
            ", estado = 'emitida', emitido = '2026-03-07T10:00:00Z', asiento_id = 'as-1' WHERE "
            "id = 'doc-8'"}},
      // With a credit it never gave.
      {"zelto_documentos", "emisión de una nota de crédito",
       prueba::unir({{"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado) "
                      "VALUES ('nc-8', 'nota_credito', 'cli-1', '2026-03-07', 'CRC', 'borrador')"},
                     asiento("as-8", "nota_credito", "nc-8", "cc-4.1.02", "cc-1.1.03", 10),
                     {"UPDATE zelto_documentos SET numero = " + numero_de("nota_credito") +
                      ", estado = 'emitida', emitido = '2026-03-07T10:00:00Z', aplicado_c = 10, "
                      "asiento_id = 'as-8' WHERE id = 'nc-8'"}})},
      // Sent again once accepted.
      {"zelto_documentos",
       "estado de una cotización",
       {"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado) VALUES "
        "('q-1', 'cotizacion', 'cli-1', '2026-03-07', 'CRC', 'borrador')",
        "UPDATE zelto_documentos SET estado = 'enviada' WHERE id = 'q-1'",
        "UPDATE zelto_documentos SET estado = 'aceptada' WHERE id = 'q-1'",
        "UPDATE zelto_documentos SET estado = 'enviada' WHERE id = 'q-1'"}},
      // Without the draft invoice made from it.
      {"zelto_documentos",
       "conversión de una cotización",
       {"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado) VALUES "
        "('q-1', 'cotizacion', 'cli-1', '2026-03-07', 'CRC', 'borrador')",
        "UPDATE zelto_documentos SET estado = 'facturada' WHERE id = 'q-1'"}},
      // Given back once the invoice made from it was issued.
      {"zelto_documentos", "cotización devuelta",
       prueba::unir(
           {{"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado) VALUES "
             "('q-1', 'cotizacion', 'cli-1', '2026-03-07', 'CRC', 'borrador')",
             "UPDATE zelto_documentos SET estado = 'enviada' WHERE id = 'q-1'",
             "UPDATE zelto_documentos SET estado = 'aceptada' WHERE id = 'q-1'",
             "INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, "
             "referencia_id) VALUES ('doc-8', 'factura', 'cli-1', '2026-03-07', 'CRC', "
             "'borrador', 'q-1')",
             "UPDATE zelto_documentos SET estado = 'facturada' WHERE id = 'q-1'"},
            asiento("as-8", "factura", "doc-8", "cc-1.1.03", "cc-4.1.02", 10),
            {"UPDATE zelto_documentos SET numero = " + numero_de("factura") +
                 ", estado = 'emitida', emitido = '2026-03-07T10:00:00Z', asiento_id = 'as-8' "
                 "WHERE id = 'doc-8'",
             "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'factura'",
             "UPDATE zelto_documentos SET estado = 'aceptada' WHERE id = 'q-1'"}})},
      // An invoice in a state only a quote takes, edited as a quote would be. Such a row
      // can only be born so, and only natively (as older books kept it).
      {"zelto_documentos",
       "edición",
       {"UPDATE zelto_documentos SET notas = 'x' WHERE id = 'doc-8'"},
       "INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado) VALUES "
       "('doc-8', 'factura', 'cli-1', '2026-03-07', 'CRC', 'enviada')"},
      {"zelto_lineas_banco",
       "conciliación",
       {"INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado) "
        "VALUES ('lb-1', 'cb-1', '2026-03-07', 500, 'h-1', 'pendiente')",
        "UPDATE zelto_lineas_banco SET estado = 'conciliada' WHERE id = 'lb-1'"}},
      {"zelto_lineas_banco",
       "conciliación deshecha",
       {"INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado) "
        "VALUES ('lb-1', 'cb-1', '2026-03-07', 500, 'h-1', 'pendiente')",
        "UPDATE zelto_lineas_banco SET estado = 'conciliada', movimiento_id = 'mv-1' WHERE id = "
        "'lb-1'",
        "UPDATE zelto_lineas_banco SET estado = 'pendiente' WHERE id = 'lb-1'"}},
      {"zelto_contadores",
       "avance",
       {"UPDATE zelto_contadores SET siguiente = siguiente + 2 WHERE clave = 'asiento'"}},
      {"zelto_contadores",
       "numeración",
       {"UPDATE zelto_contadores SET prefijo = 'F-', siguiente = 1 WHERE clave = 'factura'"}},
      // A reversal's draft changing its currency.
      {"zelto_asientos",
       "borrador",
       {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, revierte_id, "
        "moneda) VALUES ('as-9', " +
            std::string(prueba::kNumeroDeAsiento) +
            ", '2026-03-07', 'x', 'borrador', 'manual', 'as-1', 'CRC')",
        std::string(prueba::kAvanzarAsientos),
        "UPDATE zelto_asientos SET moneda = 'USD' WHERE id = 'as-9'"}},
      // Posted without a currency.
      {"zelto_asientos",
       "mayorización",
       {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
        "VALUES ('as-9', " +
            std::string(prueba::kNumeroDeAsiento) +
            ", '2026-03-07', 'x', 'borrador', 'manual', NULL)",
        std::string(prueba::kAvanzarAsientos),
        "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c) "
        "VALUES ('as-9-1', 'as-9', 0, 'cc-1.1.01', 5, 0), ('as-9-2', 'as-9', 1, 'cc-3.1', 0, 5)",
        "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'as-9'"}},
  };
  return r;
}

class Reglas : public testing::Test {
 protected:
  void SetUp() override {
    base_ = prueba::abrir(carpeta_ / "datos" / "zelto.db");
    for (const auto& lote : movimientos_del_programa()) ASSERT_EQ(prueba::lote(*base_, lote), "");
  }
  // Drops the triggers for which `donde` (SQL over the schema's rows) holds: every guard
  // but the totals' own, so that a break reaches the rules alone, or a table's guards.
  void quitar_guardas(const std::string& donde) {
    std::string quitar;
    for (const Json& d : prueba::filas(
             *base_, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND " + donde)) {
      quitar += "DROP TRIGGER " + d[0].get<std::string>() + ";";
    }
    prueba::ejecutar(*base_, quitar);
  }
  Carpeta carpeta_;
  std::shared_ptr<Base> base_;
};

// The table of breaks covers every rule through every table it reads.
TEST_F(Reglas, CadaReglaSeRompePorCadaTablaQueLee) {
  std::set<std::pair<std::string, std::string>> cubiertas;
  for (const Ruptura& r : rupturas()) {
    cubiertas.emplace(std::string(regla_de(r.regla).que), std::string(r.tabla));
  }
  for (const reglas::Regla& r : reglas::tabla_de_reglas()) {
    for (const reglas::Ancla& a : r.anclas) {
      EXPECT_TRUE(cubiertas.count({std::string(r.que), std::string(a.tabla)}))
          << r.que << " through " << a.tabla;
    }
  }
}

// The books the program's own moves wrote break no rule.
TEST_F(Reglas, LosMovimientosDelProgramaCumplenTodas) {
  for (const reglas::Regla& r : reglas::tabla_de_reglas()) {
    EXPECT_EQ(prueba::valor(*base_, reglas::consulta_completa(r)), 0) << r.que;
  }
}

// With the guards of single rows set aside, so that each break reaches the rules alone, the
// batch that breaks a rule is refused whole with that rule's code.
TEST_F(Reglas, UnLoteQueRompeUnaReglaSeRechazaConSuCodigo) {
  quitar_guardas("name NOT GLOB 'zelto_sumas_*' AND name NOT GLOB 'zelto_origen_*'");
  for (const Ruptura& r : rupturas()) {
    SCOPED_TRACE(std::string(r.regla) + " through " + std::string(r.tabla));
    const Json antes = prueba::filas_de_los_libros(*base_);
    EXPECT_EQ(prueba::lote(*base_, r.sql), regla_de(r.regla).codigo);
    EXPECT_EQ(prueba::filas_de_los_libros(*base_), antes);
    EXPECT_TRUE(prueba::sin_transaccion(*base_));
  }
}

// The rules' queries are prepared once on the writer and kept between batches: a second
// round of the same breaking batches prepares none anew, and each is still refused with its
// rule's code over the kept statements, though the guards were dropped between the rounds.
TEST_F(Reglas, LasConsultasDeLasReglasSeGuardanEntreLotes) {
  auto cuantas = [&] { return base_->conexion.tomar().guardadas_de_reglas().cuantas(); };
  EXPECT_GT(cuantas(), 1u);
  quitar_guardas("name NOT GLOB 'zelto_sumas_*' AND name NOT GLOB 'zelto_origen_*'");
  std::size_t despues_de_la_primera = 0;
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    for (const Ruptura& r : rupturas()) {
      SCOPED_TRACE(std::string(r.regla) + " through " + std::string(r.tabla));
      EXPECT_EQ(prueba::lote(*base_, r.sql), regla_de(r.regla).codigo);
    }
    if (vuelta == 0) despues_de_la_primera = cuantas();
  }
  EXPECT_EQ(cuantas(), despues_de_la_primera);
}

// Where the rules' columns lie is read once for each version of the schema: once the
// schema changes (here a table made anew with its columns in another order, as only the
// native side could), a batch is judged by the new layout, never the one kept from before.
TEST_F(Reglas, LaDisposicionSeLeeDeNuevoCuandoCambiaElEsquema) {
  // The counters' own guards set aside, so that the rule alone answers.
  quitar_guardas("tbl_name = 'zelto_contadores'");
  const std::vector<std::string> atrasa = {
      "UPDATE zelto_contadores SET siguiente = 2 WHERE clave = 'asiento'"};
  EXPECT_EQ(prueba::lote(*base_, atrasa), "contador_atrasado");
  prueba::ejecutar(*base_,
                   "ALTER TABLE zelto_contadores RENAME TO zelto_contadores_viejos;"
                   "CREATE TABLE zelto_contadores (siguiente INTEGER NOT NULL, ancho INTEGER NOT "
                   "NULL DEFAULT 5, prefijo TEXT NOT NULL, clave TEXT PRIMARY KEY);"
                   "INSERT INTO zelto_contadores (clave, prefijo, siguiente, ancho) SELECT clave, "
                   "prefijo, siguiente, ancho FROM zelto_contadores_viejos;"
                   "DROP TABLE zelto_contadores_viejos;");
  EXPECT_EQ(prueba::lote(*base_, atrasa), "contador_atrasado");
  EXPECT_EQ(prueba::lote(*base_, {"UPDATE zelto_contadores SET prefijo = 'A-' WHERE clave = "
                                  "'asiento'"}),
            "");
}

// A copy whose rows break a rule, edited outside the program with its password and its
// guards set aside, is refused, and the books stay as they were.
TEST_F(Reglas, UnaCopiaQueRompeUnaReglaNoSeRestaura) {
  const fs::path entera = carpeta_ / "entera.velmarzelto";
  const fs::path copia = carpeta_ / "copia.velmarzelto";
  const std::string contrasena = "contraseña segura";
  const std::string clave = "PRAGMA key = 'contraseña segura';";
  ASSERT_TRUE(guardar_copia(*base_, entera, contrasena));
  ASSERT_TRUE(restaurar_copia(*base_, entera, contrasena));
  for (const Ruptura& r : rupturas()) {
    SCOPED_TRACE(std::string(r.regla) + " through " + std::string(r.tabla));
    fs::copy_file(entera, copia, fs::copy_options::overwrite_existing);
    std::string cambio;
    for (const std::string& s : r.sql) cambio += s + ";";
    prueba::sin_guardas(copia, clave, cambio);
    const Json antes = prueba::filas_de_los_libros(*base_);
    auto restaurada = restaurar_copia(*base_, copia, contrasena);
    EXPECT_FALSE(restaurada);
    if (!restaurada) {
      EXPECT_EQ(restaurada.error(), "copia_invalida");
    }
    EXPECT_EQ(prueba::filas_de_los_libros(*base_), antes);
  }
}

TEST_F(Reglas, CadaCondicionDeLosCiclosRotaSeRechaza) {
  for (const ciclos::Ciclo& ciclo : ciclos::tabla_de_ciclos()) {
    for (const ciclos::Movimiento& m : ciclo.movimientos) {
      if (m.condicion.empty()) continue;
      EXPECT_TRUE(std::any_of(condiciones_rotas().begin(), condiciones_rotas().end(),
                              [&](const CondicionRota& c) {
                                return c.tabla == ciclo.tabla && c.movimiento == m.nombre;
                              }))
          << ciclo.tabla << ": " << m.nombre << " is never tried with its condition broken";
    }
  }
  for (const CondicionRota& c : condiciones_rotas()) {
    SCOPED_TRACE(std::string(c.tabla) + ": " + std::string(c.movimiento));
    bool hay = false;
    for (const ciclos::Ciclo& ciclo : ciclos::tabla_de_ciclos()) {
      for (const ciclos::Movimiento& m : ciclo.movimientos) {
        hay = hay || (ciclo.tabla == c.tabla && m.nombre == c.movimiento && !m.condicion.empty());
      }
    }
    EXPECT_TRUE(hay) << "no such move with a condition";
    if (!c.nacidas.empty()) prueba::nacer_en_otro_estado(*base_, c.nacidas);
    const Json antes = prueba::filas_de_los_libros(*base_);
    const std::string error = prueba::lote(*base_, c.sql);
    EXPECT_EQ(error.rfind("sentencia " + std::to_string(c.sql.size()) + ": ", 0), 0u) << error;
    EXPECT_EQ(prueba::filas_de_los_libros(*base_), antes);
  }
}

// Each rule's check over a batch's rows reads by index: its cost follows the rows the
// batch touched, never the size of the books.
// Each check a batch makes, as the engine would read it: the steps that walk a table
// whole rather than by an index.
std::vector<std::string> revisiones_que_recorren(Base& base) {
  std::vector<std::string> recorren;
  for (const reglas::Regla& r : reglas::tabla_de_reglas()) {
    for (const reglas::Ancla& a : r.anclas) {
      const std::string sql = "EXPLAIN QUERY PLAN " + reglas::consulta_de_lote(r, a);
      for (const Json& paso : prueba::filas(base, sql)) {
        const std::string detalle = paso[3].get<std::string>();
        // Only the list of touched values is walked whole, and the counters, a table of a
        // row per kind of number that never grows with the books.
        if (detalle == "SCAN c" && r.tabla == "zelto_contadores") continue;
        if (detalle.starts_with("SCAN ") && detalle.find("json_each") == std::string::npos &&
            detalle.find("USING") == std::string::npos)
          recorren.push_back(std::string(r.que) + " through " + std::string(a.tabla) + ": " +
                             detalle);
      }
    }
  }
  return recorren;
}

TEST_F(Reglas, CadaRevisionDeUnLoteLeePorIndices) {
  EXPECT_EQ(revisiones_que_recorren(*base_), std::vector<std::string>{});
}

// Books in use hold many statement lines that name no movement, and the statistics the
// program gathers after its batches count them: an index of a column mostly empty looked
// worthless then, and every collection walked all the lines.
TEST_F(Reglas, CadaRevisionLeePorIndicesTambienConLasEstadisticasDeLibrosEnUso) {
  prueba::ejecutar(*base_,
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                   "INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, "
                   "estado) SELECT 'lb-p' || i, 'cb-1', '2026-03-07', i, 'h-p' || i, 'pendiente' "
                   "FROM n");
  // The statistics of that table alone: the fixture's other tables hold a few rows, and
  // with theirs the engine would rightly walk them.
  prueba::ejecutar(*base_, "ANALYZE zelto_lineas_banco");
  EXPECT_EQ(revisiones_que_recorren(*base_), std::vector<std::string>{});
}

}  // namespace
}  // namespace zelto
