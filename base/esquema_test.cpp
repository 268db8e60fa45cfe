// The built-in schema as the interface relies on it: every table's columns, references,
// indexes and triggers, the seed rows, and the constraints that refuse bad rows.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "base/pruebas/libros.h"

namespace zelto {
namespace {

using prueba::Carpeta;

// Column, declared type, "pk", "nn" (NOT NULL) and "=default" ("stamp" for the UTC time).
const std::map<std::string, std::string> kColumnas = {
    {"zelto_ajustes", "clave TEXT pk, valor TEXT nn, cambiado TEXT nn =stamp"},
    {"zelto_filas_heredadas", "tabla TEXT pk nn, fila TEXT pk nn, regla TEXT pk nn"},
    {"zelto_registro",
     "id INTEGER pk, instalacion_id TEXT nn, nombre TEXT nn, correo TEXT nn, whatsapp TEXT, "
     "velmar_usuario TEXT, velmar_correo TEXT, velmar_nombre TEXT, velmar_empresa TEXT, "
     "velmar_sesion TEXT, velmar_conectado TEXT, creado TEXT nn"},
    {"zelto_contadores",
     "clave TEXT pk, prefijo TEXT nn, siguiente INTEGER nn, ancho INTEGER nn =5"},
    {"zelto_cuentas_contables",
     "id TEXT pk, codigo TEXT nn, nombre TEXT nn, tipo TEXT nn, subtipo TEXT, padre_id TEXT, rol "
     "TEXT, sistema INTEGER nn =0, activa INTEGER nn =1, creado TEXT nn =stamp"},
    {"zelto_asientos",
     "id TEXT pk, numero INTEGER nn, fecha TEXT nn, descripcion TEXT nn, estado TEXT nn, origen "
     "TEXT nn, origen_id TEXT, revierte_id TEXT, moneda TEXT, creado TEXT nn =stamp, mayorizado "
     "TEXT"},
    {"zelto_asiento_lineas",
     "id TEXT pk, asiento_id TEXT nn, orden INTEGER nn =0, cuenta_id TEXT nn, debe_c INTEGER nn "
     "=0, haber_c INTEGER nn =0, detalle TEXT"},
    {"zelto_clientes",
     "id TEXT pk, nombre TEXT nn, tipo_identificacion TEXT, identificacion TEXT, correo TEXT, "
     "telefono TEXT, direccion TEXT, contacto TEXT, moneda TEXT, dias_credito INTEGER nn =0, notas "
     "TEXT, archivado INTEGER nn =0, creado TEXT nn =stamp"},
    {"zelto_proveedores",
     "id TEXT pk, nombre TEXT nn, tipo_identificacion TEXT, identificacion TEXT, correo TEXT, "
     "telefono TEXT, direccion TEXT, contacto TEXT, dias_credito INTEGER nn =0, notas TEXT, "
     "archivado INTEGER nn =0, creado TEXT nn =stamp"},
    {"zelto_impuestos",
     "id TEXT pk, nombre TEXT nn, tasa REAL nn, codigo TEXT, por_defecto INTEGER nn =0, activo "
     "INTEGER nn =1, creado TEXT nn =stamp"},
    {"zelto_productos",
     "id TEXT pk, tipo TEXT nn, nombre TEXT nn, descripcion TEXT, codigo TEXT, unidad TEXT, "
     "precio_c INTEGER nn =0, moneda TEXT nn, impuesto_id TEXT, recurrente TEXT, activo INTEGER nn "
     "=1, creado TEXT nn =stamp"},
    {"zelto_proyectos",
     "id TEXT pk, nombre TEXT nn, cliente_id TEXT, activo INTEGER nn =1, creado TEXT nn =stamp"},
    {"zelto_cuentas_banco",
     "id TEXT pk, nombre TEXT nn, tipo TEXT nn, moneda TEXT nn, banco TEXT, ultimos4 TEXT, "
     "saldo_inicial_c INTEGER nn =0, fecha_inicial TEXT, cuenta_contable_id TEXT nn, "
     "alerta_minimo_c INTEGER, activa INTEGER nn =1, creado TEXT nn =stamp"},
    {"zelto_categorias",
     "id TEXT pk, nombre TEXT nn, tipo TEXT nn, cuenta_contable_id TEXT nn, sistema INTEGER nn =0, "
     "activa INTEGER nn =1, creado TEXT nn =stamp"},
    {"zelto_documentos",
     "id TEXT pk, tipo TEXT nn, numero TEXT, cliente_id TEXT nn, proyecto_id TEXT, fecha TEXT nn, "
     "vence TEXT, moneda TEXT nn, tipo_cambio REAL nn =1, estado TEXT nn, subtotal_c INTEGER nn "
     "=0, descuento_c INTEGER nn =0, impuesto_c INTEGER nn =0, total_c INTEGER nn =0, aplicado_c "
     "INTEGER nn =0, referencia_id TEXT, notas TEXT, terminos TEXT, motivo TEXT, recordatorio "
     "TEXT, asiento_id TEXT, asiento_anulacion_id TEXT, creado TEXT nn =stamp, emitido TEXT, "
     "anulado TEXT"},
    {"zelto_documento_lineas",
     "id TEXT pk, documento_id TEXT nn, orden INTEGER nn =0, producto_id TEXT, descripcion TEXT "
     "nn, cantidad REAL nn, precio_c INTEGER nn, descuento_pct REAL nn =0, impuesto_id TEXT, tasa "
     "REAL nn =0, subtotal_c INTEGER nn, descuento_c INTEGER nn =0, impuesto_c INTEGER nn =0, "
     "total_c INTEGER nn"},
    {"zelto_cobros",
     "id TEXT pk, cliente_id TEXT nn, fecha TEXT nn, monto_c INTEGER nn, moneda TEXT nn, "
     "tipo_cambio REAL nn =1, metodo TEXT nn, referencia TEXT, cuenta_banco_id TEXT nn, notas "
     "TEXT, asiento_id TEXT, asiento_anulacion_id TEXT, anulado TEXT, creado TEXT nn =stamp"},
    {"zelto_aplicaciones",
     "id TEXT pk, cliente_id TEXT nn, documento_id TEXT nn, origen TEXT nn, origen_id TEXT nn, "
     "monto_c INTEGER nn, fecha TEXT nn, asiento_id TEXT, anulado TEXT, creado TEXT nn =stamp"},
    {"zelto_gastos",
     "id TEXT pk, numero TEXT, proveedor_id TEXT, categoria_id TEXT nn, proyecto_id TEXT, "
     "cliente_id TEXT, fecha TEXT nn, vence TEXT, descripcion TEXT nn, moneda TEXT nn, tipo_cambio "
     "REAL nn =1, subtotal_c INTEGER nn, tasa REAL nn =0, impuesto_c INTEGER nn =0, total_c "
     "INTEGER nn, pagado_c INTEGER nn =0, estado TEXT nn, iva_acreditable INTEGER nn =1, deducible "
     "INTEGER nn =1, notas TEXT, motivo TEXT, asiento_id TEXT, asiento_anulacion_id TEXT, creado "
     "TEXT nn =stamp, anulado TEXT"},
    {"zelto_pagos",
     "id TEXT pk, gasto_id TEXT nn, fecha TEXT nn, monto_c INTEGER nn, cuenta_banco_id TEXT nn, "
     "metodo TEXT, referencia TEXT, asiento_id TEXT, asiento_anulacion_id TEXT, anulado TEXT, "
     "creado TEXT nn =stamp"},
    {"zelto_movimientos",
     "id TEXT pk, cuenta_banco_id TEXT nn, fecha TEXT nn, tipo TEXT nn, monto_c INTEGER nn, "
     "descripcion TEXT, referencia TEXT, categoria_id TEXT, origen TEXT nn, origen_id TEXT, "
     "traslado_id TEXT, conciliado INTEGER nn =0, asiento_id TEXT, asiento_anulacion_id TEXT, "
     "anulado TEXT, creado TEXT nn =stamp"},
    {"zelto_lineas_banco",
     "id TEXT pk, cuenta_banco_id TEXT nn, fecha TEXT nn, descripcion TEXT, monto_c INTEGER nn, "
     "referencia TEXT, huella TEXT nn, estado TEXT nn, movimiento_id TEXT, archivo TEXT, importado "
     "TEXT nn =stamp"},
    {"zelto_lineas_banco_movimientos", "movimiento_id TEXT pk nn, linea_id TEXT nn"},
    {"zelto_presupuestos",
     "id TEXT pk, nombre TEXT nn, periodo TEXT nn, desde TEXT nn, hasta TEXT nn, monto_c INTEGER "
     "nn, moneda TEXT nn, categoria_id TEXT, creado TEXT nn =stamp"},
    {"zelto_tipos_cambio",
     "id TEXT pk, de TEXT nn, a TEXT nn, tasa REAL nn, fecha TEXT nn, creado TEXT nn =stamp"},
    {"zelto_registros_fiscales",
     "id TEXT pk, impuesto TEXT nn, tipo TEXT nn, desde TEXT nn, hasta TEXT nn, monto_c INTEGER "
     "nn, moneda TEXT nn =CRC, numero TEXT, presentado TEXT, pagado TEXT, creado TEXT nn =stamp"},
    {"zelto_adjuntos",
     "id TEXT pk, entidad TEXT nn, entidad_id TEXT nn, nombre TEXT nn, tipo TEXT nn, tamano "
     "INTEGER nn, creado TEXT nn =stamp"},
    {"zelto_numeraciones",
     "clave TEXT pk nn, prefijo TEXT pk nn, desde INTEGER pk nn, hasta INTEGER"},
    {"zelto_sumas_diarias",
     "moneda TEXT pk nn, cuenta_id TEXT pk nn, fecha TEXT pk nn, debe_c INTEGER nn, haber_c "
     "INTEGER nn, lineas INTEGER nn"},
    {"zelto_sumas_por_origen",
     "moneda TEXT pk nn, cuenta_id TEXT pk nn, fecha TEXT pk nn, origen TEXT pk nn, "
     "origen_revertido TEXT pk nn, debe_c INTEGER nn, haber_c INTEGER nn, lineas INTEGER nn"},
};

// Column>table.column of every reference, with "cascade" for ON DELETE CASCADE.
const std::map<std::string, std::string> kReferencias = {
    {"zelto_cuentas_contables", "padre_id>zelto_cuentas_contables.id"},
    {"zelto_asientos", "revierte_id>zelto_asientos.id"},
    {"zelto_asiento_lineas",
     "asiento_id>zelto_asientos.id cascade, cuenta_id>zelto_cuentas_contables.id"},
    {"zelto_productos", "impuesto_id>zelto_impuestos.id"},
    {"zelto_proyectos", "cliente_id>zelto_clientes.id"},
    {"zelto_cuentas_banco", "cuenta_contable_id>zelto_cuentas_contables.id"},
    {"zelto_categorias", "cuenta_contable_id>zelto_cuentas_contables.id"},
    {"zelto_documentos",
     "cliente_id>zelto_clientes.id, proyecto_id>zelto_proyectos.id, "
     "referencia_id>zelto_documentos.id, asiento_id>zelto_asientos.id, "
     "asiento_anulacion_id>zelto_asientos.id"},
    {"zelto_documento_lineas",
     "documento_id>zelto_documentos.id cascade, producto_id>zelto_productos.id, "
     "impuesto_id>zelto_impuestos.id"},
    {"zelto_cobros",
     "cliente_id>zelto_clientes.id, cuenta_banco_id>zelto_cuentas_banco.id, "
     "asiento_id>zelto_asientos.id, asiento_anulacion_id>zelto_asientos.id"},
    {"zelto_aplicaciones",
     "cliente_id>zelto_clientes.id, documento_id>zelto_documentos.id, "
     "asiento_id>zelto_asientos.id"},
    {"zelto_gastos",
     "proveedor_id>zelto_proveedores.id, categoria_id>zelto_categorias.id, "
     "proyecto_id>zelto_proyectos.id, cliente_id>zelto_clientes.id, asiento_id>zelto_asientos.id, "
     "asiento_anulacion_id>zelto_asientos.id"},
    {"zelto_pagos",
     "gasto_id>zelto_gastos.id, cuenta_banco_id>zelto_cuentas_banco.id, "
     "asiento_id>zelto_asientos.id, asiento_anulacion_id>zelto_asientos.id"},
    {"zelto_movimientos",
     "cuenta_banco_id>zelto_cuentas_banco.id, categoria_id>zelto_categorias.id, "
     "asiento_id>zelto_asientos.id, asiento_anulacion_id>zelto_asientos.id"},
    {"zelto_lineas_banco",
     "cuenta_banco_id>zelto_cuentas_banco.id, movimiento_id>zelto_movimientos.id"},
    {"zelto_lineas_banco_movimientos",
     "movimiento_id>zelto_movimientos.id, linea_id>zelto_lineas_banco.id"},
    {"zelto_presupuestos", "categoria_id>zelto_categorias.id"},
};

std::string columnas_de(Base& base, const std::string& tabla) {
  // The table name is pasted into the SQL text, so it must not hold a quote; only the keys of
  // kColumnas are passed here.
  Json cols = prueba::filas(
      base,
      "SELECT name, type, pk, \"notnull\", dflt_value FROM pragma_table_info('" + tabla + "')");
  std::string r;
  for (const Json& c : cols) {
    // A separator goes before every column but the first, so a table with no columns, or one that
    // does not exist, yields "".
    if (!r.empty()) r += ", ";
    r += c[0].get<std::string>() + " " + c[1].get<std::string>();
    // pk is the column's 1-based place in the primary key and 0 outside it, so any nonzero value
    // marks a key column.
    if (c[2] != 0) r += " pk";
    if (c[3] != 0) r += " nn";
    // A column without a declared default has a null dflt_value and gets no "=" part.
    if (!c[4].is_null()) {
      std::string d = c[4];
      // Only this exact text of the timestamp expression becomes "stamp"; written any other way,
      // it would show in full and fail the comparison.
      if (d == "strftime('%Y-%m-%dT%H:%M:%fZ','now')") d = "stamp";
      // A quoted literal loses its first and last characters, so 'CRC' becomes CRC, while numeric
      // defaults such as 0 or 5 have no quote and stay as they are.
      if (d.size() >= 2 && d.front() == '\'') d = d.substr(1, d.size() - 2);
      r += " =" + d;
    }
  }
  return r;
}

// Builds one table's references in the format of kReferencias: "column>table.column", with "
// cascade" added for ON DELETE CASCADE. Sorting by id descending lists them in the order the
// expected strings are written, for example "asiento_id>zelto_asientos.id cascade,
// cuenta_id>zelto_cuentas_contables.id" for the journal's lines.
std::string referencias_de(Base& base, const std::string& tabla) {
  Json fks = prueba::filas(
      base, "SELECT \"from\", \"table\", \"to\", on_delete FROM pragma_foreign_key_list('" + tabla +
                "') ORDER BY id DESC");
  std::string r;
  for (const Json& f : fks) {
    if (!r.empty()) r += ", ";
    r += f[0].get<std::string>() + ">" + f[1].get<std::string>() + "." + f[2].get<std::string>();
    // Only CASCADE is shown; any other on_delete action, the default NO ACTION included, adds
    // nothing to the string.
    if (f[3] == "CASCADE") r += " cascade";
  }
  // A table with no references yields "", which is what the test expects for every table missing
  // from kReferencias.
  return r;
}

// Gives each test its own folder with new books opened in it. After every test, the invariants are
// checked on those books, so a test that leaves rows breaking them fails even when its own
// expectations all pass.
class Esquema : public testing::Test {
 protected:
  // The books are opened at the newest schema, with the seed rows that FilasSembradas checks.
  void SetUp() override { base_ = prueba::abrir(carpeta_ / "zelto.db"); }
  // The check runs even after a failed expectation, so a test that stopped halfway still reports
  // the state it left.
  void TearDown() override { EXPECT_TRUE(prueba::invariantes(*base_)); }
  // Declared before base_, the folder is built first and destroyed last, so base_ gives up its
  // hold on the books before the folder goes.
  Carpeta carpeta_;
  std::shared_ptr<Base> base_;
};

// Compares every table of the books with kColumnas and kReferencias. The migrations' own table and
// SQLite's internal tables are left out of the listing.
TEST_F(Esquema, TablasYColumnas) {
  Json tablas = prueba::filas(
      *base_,
      "SELECT name FROM sqlite_master WHERE type='table' AND name <> 'zelto_migraciones' "
      "AND name NOT LIKE 'sqlite_%' ORDER BY name");
  // Only the count is compared here: a table that kColumnas names but the books lack yields ""
  // from columnas_de and fails below. Together the two checks require the same 30 tables.
  ASSERT_EQ(tablas.size(), kColumnas.size());
  // The map walks the tables in name order, and the failure message carries the table's name.
  for (const auto& [tabla, columnas] : kColumnas) {
    EXPECT_EQ(columnas_de(*base_, tabla), columnas) << tabla;
    auto ref = kReferencias.find(tabla);
    // A table with no entry in kReferencias must have no foreign keys at all.
    EXPECT_EQ(referencias_de(*base_, tabla), ref == kReferencias.end() ? "" : ref->second) << tabla;
  }
}

// Checks every index with its columns, which indexes are unique or partial, and every trigger
// outside the named families. The condition sql IS NOT NULL leaves out the indexes SQLite makes
// itself for PRIMARY KEY and UNIQUE constraints, whose sql is null. An indexed expression has no
// column name, so it shows as "expr". Zelto_documentos_abiertos, for example, reads
// "tipo,estado,expr,fecha,numero".
TEST_F(Esquema, IndicesYDisparadores) {
  EXPECT_EQ(
      prueba::filas(*base_,
                    "SELECT name, tbl_name, (SELECT group_concat(coalesce(name, 'expr'), ',') "
                    "FROM pragma_index_info(m.name)) "
                    "FROM sqlite_master m WHERE type='index' AND sql IS NOT NULL ORDER BY name"),
      Json::parse(R"([
      ["zelto_adjuntos_entidad","zelto_adjuntos","entidad,entidad_id"],
      ["zelto_aplicaciones_doc","zelto_aplicaciones","documento_id"],
      ["zelto_aplicaciones_origen","zelto_aplicaciones","origen,origen_id,creado,id"],
      ["zelto_aplicaciones_vivas","zelto_aplicaciones","documento_id,anulado,monto_c"],
      ["zelto_asiento_lineas_asiento","zelto_asiento_lineas","asiento_id,cuenta_id,orden"],
      ["zelto_asiento_lineas_cuenta","zelto_asiento_lineas","cuenta_id"],
      ["zelto_asientos_fecha","zelto_asientos","fecha"],
      ["zelto_asientos_moneda_fecha","zelto_asientos","moneda,fecha,numero"],
      ["zelto_asientos_origen","zelto_asientos","origen,origen_id"],
      ["zelto_asientos_revierte","zelto_asientos","revierte_id"],
      ["zelto_cobros_fecha","zelto_cobros","fecha,creado"],
      ["zelto_cuentas_banco_cuenta","zelto_cuentas_banco","cuenta_contable_id"],
      ["zelto_cuentas_contables_padre","zelto_cuentas_contables","padre_id"],
      ["zelto_documento_lineas_doc","zelto_documento_lineas","documento_id,tasa,subtotal_c"],
      ["zelto_documentos_abiertos","zelto_documentos","tipo,estado,expr,fecha,numero"],
      ["zelto_documentos_cliente","zelto_documentos","cliente_id,tipo,estado"],
      ["zelto_documentos_fecha","zelto_documentos","tipo,fecha,estado,moneda,impuesto_c,subtotal_c,id"],
      ["zelto_documentos_lista","zelto_documentos","tipo,expr,fecha"],
      ["zelto_documentos_referencia","zelto_documentos","referencia_id"],
      ["zelto_documentos_saldos","zelto_documentos","tipo,estado,cliente_id,moneda,total_c,aplicado_c,vence"],
      ["zelto_gastos_estado","zelto_gastos","estado,vence"],
      ["zelto_gastos_fecha","zelto_gastos","fecha,creado"],
      ["zelto_gastos_iva","zelto_gastos","fecha,iva_acreditable,estado,moneda,impuesto_c"],
      ["zelto_gastos_por_pagar","zelto_gastos","estado,expr,fecha,creado"],
      ["zelto_gastos_saldos","zelto_gastos","estado,moneda,total_c,pagado_c"],
      ["zelto_lineas_banco_movimiento","zelto_lineas_banco","movimiento_id"],
      ["zelto_lineas_banco_movimientos_linea","zelto_lineas_banco_movimientos","linea_id"],
      ["zelto_movimientos_cuenta","zelto_movimientos","cuenta_banco_id,fecha"],
      ["zelto_movimientos_origen","zelto_movimientos","origen,origen_id"],
      ["zelto_pagos_gasto","zelto_pagos","gasto_id,anulado"]])"));
  // Plain indexes: none unique, and partial only those of a link most rows leave empty
  // (a statement line's movement, a document's reference), which the rules read by it.
  EXPECT_EQ(prueba::filas(*base_,
                          "SELECT name FROM sqlite_master WHERE type='index' AND sql IS "
                          "NOT NULL AND (sql LIKE '%UNIQUE%' OR sql LIKE '%WHERE%') ORDER BY name"),
            Json::parse(R"([["zelto_documentos_referencia"],["zelto_lineas_banco_movimiento"]])"));
  // Triggers whose names match zelto_ciclo_*, *_v9_*, zelto_clase_* or zelto_sello_* are left out,
  // and the rest are listed by rowid. The expected list therefore fixes the order their rows sit
  // in sqlite_master as well as which triggers exist and the table each is on.
  EXPECT_EQ(prueba::filas(
                *base_,
                "SELECT name, tbl_name FROM sqlite_master WHERE type='trigger' AND name NOT GLOB "
                "'zelto_ciclo_*' AND name NOT GLOB '*_v9_*' AND name NOT GLOB 'zelto_clase_*' AND "
                "name NOT GLOB 'zelto_sello_*' ORDER BY rowid"),
            Json::parse(R"([
      ["zelto_asiento_no_se_borra","zelto_asientos"],
      ["zelto_lineas_alta_inmutable","zelto_asiento_lineas"],
      ["zelto_lineas_baja_inmutable","zelto_asiento_lineas"],
      ["zelto_documento_inmutable","zelto_documentos"],
      ["zelto_documento_no_se_borra","zelto_documentos"],
      ["zelto_doc_lineas_alta","zelto_documento_lineas"],
      ["zelto_doc_lineas_cambio","zelto_documento_lineas"],
      ["zelto_doc_lineas_baja","zelto_documento_lineas"],
      ["zelto_sumas_asiento_entra","zelto_asientos"],
      ["zelto_sumas_asiento_sale","zelto_asientos"],
      ["zelto_sumas_asiento_baja","zelto_asientos"],
      ["zelto_sumas_linea_alta","zelto_asiento_lineas"],
      ["zelto_sumas_linea_baja","zelto_asiento_lineas"],
      ["zelto_sumas_linea_cambio","zelto_asiento_lineas"],
      ["zelto_origen_asiento_entra","zelto_asientos"],
      ["zelto_origen_asiento_sale","zelto_asientos"],
      ["zelto_origen_revertido_cambia","zelto_asientos"],
      ["zelto_origen_asiento_baja","zelto_asientos"],
      ["zelto_origen_linea_alta","zelto_asiento_lineas"],
      ["zelto_origen_linea_baja","zelto_asiento_lineas"],
      ["zelto_origen_linea_cambio","zelto_asiento_lineas"],
      ["zelto_fecha_asiento_alta","zelto_asientos"],
      ["zelto_fecha_asiento_cambio","zelto_asientos"],
      ["zelto_fecha_cobro_alta","zelto_cobros"],
      ["zelto_fecha_cobro_cambio","zelto_cobros"],
      ["zelto_fecha_gasto_alta","zelto_gastos"],
      ["zelto_fecha_gasto_cambio","zelto_gastos"],
      ["zelto_fecha_pago_alta","zelto_pagos"],
      ["zelto_fecha_pago_cambio","zelto_pagos"],
      ["zelto_fecha_movimiento_alta","zelto_movimientos"],
      ["zelto_fecha_movimiento_cambio","zelto_movimientos"],
      ["zelto_fecha_aplicacion_alta","zelto_aplicaciones"],
      ["zelto_fecha_aplicacion_cambio","zelto_aplicaciones"],
      ["zelto_fecha_linea_banco_alta","zelto_lineas_banco"],
      ["zelto_fecha_linea_banco_cambio","zelto_lineas_banco"],
      ["zelto_fecha_tipo_cambio_alta","zelto_tipos_cambio"],
      ["zelto_fecha_tipo_cambio_cambio","zelto_tipos_cambio"],
      ["zelto_fecha_presupuesto_alta","zelto_presupuestos"],
      ["zelto_fecha_presupuesto_cambio","zelto_presupuestos"],
      ["zelto_fecha_registro_fiscal_alta","zelto_registros_fiscales"],
      ["zelto_fecha_registro_fiscal_cambio","zelto_registros_fiscales"],
      ["zelto_fecha_cuenta_banco_alta","zelto_cuentas_banco"],
      ["zelto_fecha_cuenta_banco_cambio","zelto_cuentas_banco"],
      ["zelto_lineas_cambio_inmutable","zelto_asiento_lineas"],
      ["zelto_asiento_cuadrado","zelto_asientos"],
      ["zelto_asiento_nace_borrador","zelto_asientos"],
      ["zelto_asiento_inmutable","zelto_asientos"],
      ["zelto_fecha_documento_alta","zelto_documentos"],
      ["zelto_fecha_documento_cambio","zelto_documentos"],
      ["zelto_fecha_documento_sale_borrador","zelto_documentos"],
      ["zelto_centavos_asiento_linea_alta","zelto_asiento_lineas"],
      ["zelto_centavos_asiento_linea_cambio","zelto_asiento_lineas"],
      ["zelto_centavos_suma_diaria_alta","zelto_sumas_diarias"],
      ["zelto_centavos_suma_diaria_cambio","zelto_sumas_diarias"],
      ["zelto_centavos_suma_por_origen_alta","zelto_sumas_por_origen"],
      ["zelto_centavos_suma_por_origen_cambio","zelto_sumas_por_origen"],
      ["zelto_centavos_producto_alta","zelto_productos"],
      ["zelto_centavos_producto_cambio","zelto_productos"],
      ["zelto_centavos_cuenta_banco_alta","zelto_cuentas_banco"],
      ["zelto_centavos_cuenta_banco_cambio","zelto_cuentas_banco"],
      ["zelto_centavos_documento_alta","zelto_documentos"],
      ["zelto_centavos_documento_cambio","zelto_documentos"],
      ["zelto_centavos_documento_linea_alta","zelto_documento_lineas"],
      ["zelto_centavos_documento_linea_cambio","zelto_documento_lineas"],
      ["zelto_centavos_cobro_alta","zelto_cobros"],
      ["zelto_centavos_cobro_cambio","zelto_cobros"],
      ["zelto_centavos_aplicacion_alta","zelto_aplicaciones"],
      ["zelto_centavos_aplicacion_cambio","zelto_aplicaciones"],
      ["zelto_centavos_gasto_alta","zelto_gastos"],
      ["zelto_centavos_gasto_cambio","zelto_gastos"],
      ["zelto_centavos_pago_alta","zelto_pagos"],
      ["zelto_centavos_pago_cambio","zelto_pagos"],
      ["zelto_centavos_movimiento_alta","zelto_movimientos"],
      ["zelto_centavos_movimiento_cambio","zelto_movimientos"],
      ["zelto_centavos_linea_banco_alta","zelto_lineas_banco"],
      ["zelto_centavos_linea_banco_cambio","zelto_lineas_banco"],
      ["zelto_centavos_presupuesto_alta","zelto_presupuestos"],
      ["zelto_centavos_presupuesto_cambio","zelto_presupuestos"],
      ["zelto_centavos_registro_fiscal_alta","zelto_registros_fiscales"],
      ["zelto_centavos_registro_fiscal_cambio","zelto_registros_fiscales"],
      ["zelto_numeraciones_cambio","zelto_contadores"]])"));
}

// Checks the rows that new books come with: counters, taxes, the chart of accounts, categories,
// and an empty settings table.
TEST_F(Esquema, FilasSembradas) {
  // Every counter starts at 1. The entries' counter has an empty prefix and a width of 6; the
  // three document counters have width 5.
  EXPECT_EQ(
      prueba::filas(*base_,
                    "SELECT clave, prefijo, siguiente, ancho FROM zelto_contadores ORDER BY rowid"),
      Json::parse(R"([["factura","FAC-",1,5],["nota_credito","NC-",1,5],
                            ["cotizacion","COT-",1,5],["asiento","",1,6]])"));
  EXPECT_EQ(prueba::filas(*base_,
                          "SELECT id, nombre, tasa, codigo, por_defecto, activo FROM "
                          "zelto_impuestos ORDER BY rowid"),
            Json::parse(R"([["imp-13","IVA general 13 %",13.0,"08",1,1],
                            ["imp-4","IVA reducido 4 %",4.0,"04",0,1],
                            ["imp-2","IVA reducido 2 %",2.0,"03",0,1],
                            ["imp-1","IVA reducido 1 %",1.0,"02",0,1],
                            ["imp-0","Exento",0.0,"01",0,1]])"));
  // Of the 62 accounts, 57 have a parent, which leaves 5 roots; the system accounts checked below
  // are cc-1 to cc-5.
  EXPECT_EQ(prueba::valor(*base_, "SELECT count(*) FROM zelto_cuentas_contables"), 62);
  EXPECT_EQ(prueba::valor(
                *base_, "SELECT count(*) FROM zelto_cuentas_contables WHERE padre_id IS NOT NULL"),
            57);
  // Every id is "cc-" followed by the account's code, so cc-1.1.07 is the account coded 1.1.07.
  EXPECT_EQ(prueba::valor(
                *base_, "SELECT count(*) FROM zelto_cuentas_contables WHERE id <> 'cc-' || codigo"),
            0);
  EXPECT_EQ(
      prueba::filas(*base_, "SELECT id FROM zelto_cuentas_contables WHERE sistema = 1 ORDER BY id"),
      Json::parse(R"([["cc-1"],["cc-2"],["cc-3"],["cc-4"],["cc-5"]])"));
  // The parent is the code with its last part dropped. For example, 5.2.01 has parent cc-5.2, 5.2
  // has parent cc-5, and the top-level 5 has none.
  EXPECT_EQ(
      prueba::filas(*base_,
                    "SELECT codigo, padre_id FROM zelto_cuentas_contables WHERE codigo IN "
                    "('5.2.01','5.2','5','1.1.07','2.2') ORDER BY codigo"),
      Json::parse(
          R"([["1.1.07","cc-1.1"],["2.2","cc-2"],["5",null],["5.2","cc-5"],["5.2.01","cc-5.2"]])"));
  // Each role named here points at exactly one account. The "rol repetido" case below shows that a
  // second account with a used role is refused.
  EXPECT_EQ(
      prueba::filas(
          *base_, "SELECT rol, id FROM zelto_cuentas_contables WHERE rol IS NOT NULL ORDER BY rol"),
      Json::parse(R"([["anticipos","cc-2.1.07"],["bancos","cc-1.1.02"],["capital","cc-3.1"],
                            ["cxc","cc-1.1.03"],["cxp","cc-2.1.01"],["devoluciones","cc-4.1.03"],
                            ["efectivo","cc-1.1.01"],["gastos_varios","cc-5.4.02"],
                            ["ingresos_financieros","cc-4.2.01"],["iva_credito","cc-1.1.07"],
                            ["iva_debito","cc-2.1.03"],["otros_ingresos","cc-4.2.03"],
                            ["resultado_periodo","cc-3.4"],["resultados_acumulados","cc-3.3"],
                            ["tarjetas","cc-2.1.08"],["ventas_bienes","cc-4.1.01"],
                            ["ventas_servicios","cc-4.1.02"]])"));
  // Subtypes are compared as the distinct set, in sorted order, with no count per subtype.
  EXPECT_EQ(
      prueba::filas(*base_,
                    "SELECT DISTINCT subtipo FROM zelto_cuentas_contables WHERE subtipo IS NOT "
                    "NULL ORDER BY 1"),
      Json::parse(R"([["bank"],["cash"],["cogs"],["contra_asset"],["contra_income"],["credit_card"],
                            ["fixed_asset"],["inventory"],["loan"],["payable"],["payroll"],["receivable"],
                            ["sales"],["services"],["tax"]])"));
  // The raw string uses the delimiter j because the text holds `)"` after "(crédito fiscal)",
  // which would end a plain R"( literal early.
  EXPECT_EQ(
      prueba::filas(*base_,
                    "SELECT codigo, nombre, tipo FROM zelto_cuentas_contables WHERE codigo IN "
                    "('1.1.07','2.1.03','3.4','5.3.02') ORDER BY codigo"),
      Json::parse(R"j([["1.1.07","IVA soportado (crédito fiscal)","activo"],
                            ["2.1.03","IVA repercutido (débito fiscal)","pasivo"],
                            ["3.4","Resultado del período","patrimonio"],
                            ["5.3.02","Pérdidas por diferencial cambiario","gasto"]])j"));
  // 16 categories, of which 3 are system ones; of those, sales maps to the services income account
  // cc-4.1.02.
  EXPECT_EQ(prueba::valor(*base_, "SELECT count(*) FROM zelto_categorias"), 16);
  EXPECT_EQ(prueba::filas(*base_, "SELECT id FROM zelto_categorias WHERE sistema = 1 ORDER BY id"),
            Json::parse(R"([["cat-otros-gastos"],["cat-otros-ingresos"],["cat-ventas"]])"));
  EXPECT_EQ(prueba::filas(*base_,
                          "SELECT id, nombre, tipo, cuenta_contable_id FROM zelto_categorias "
                          "WHERE id IN ('cat-ventas','cat-servicios','cat-costo') ORDER BY id"),
            Json::parse(R"([["cat-costo","Costo de lo vendido","egreso","cc-5.1.01"],
                            ["cat-servicios","Servicios públicos","egreso","cc-5.2.04"],
                            ["cat-ventas","Ventas","ingreso","cc-4.1.02"]])"));
  // New books start with no settings; a setting row appears only when one is written, as in
  // ValoresPorDefecto.
  EXPECT_EQ(prueba::valor(*base_, "SELECT count(*) FROM zelto_ajustes"), 0);
}

// Each case: rows first, then one statement and the start of its error ("" = accepted).
struct Restriccion {
  // The label printed with each failure, to tell which case it was.
  const char* nombre;
  // Run as one batch before the statement under test, and all of it must succeed: any error stops
  // the whole test, not just this case.
  std::vector<std::string> antes;
  // Run alone in a second batch, so its error, if any, begins with "sentencia 1: ".
  std::string sentencia;
  // The start of the expected error after that prefix, either SQLite's constraint message or a
  // guard's "valor_invalido".
  std::string error;
  // A row the life cycles let no one write (born past its first state): the table's own
  // constraint is tried with those guards set aside.
  bool sin_ciclos = false;
};

// The client c1 that documento() always names, so it must come before any document in a case's
// rows.
const char* kCliente = "INSERT INTO zelto_clientes (id, nombre) VALUES ('c1', 'Ana')";
// A bank account tied to cc-1.1.02, the seeded account with the bancos role.
const char* kCuenta =
    "INSERT INTO zelto_cuentas_banco (id, nombre, tipo, moneda, cuenta_contable_id) "
    "VALUES ('b1', 'Banco', 'banco', 'CRC', 'cc-1.1.02')";
// A second account, tied to cc-1.1.01, the seeded efectivo account, so that the same fingerprint
// can be tried on two accounts.
const char* kCuenta2 =
    "INSERT INTO zelto_cuentas_banco (id, nombre, tipo, moneda, cuenta_contable_id) "
    "VALUES ('b2', 'Caja', 'efectivo', 'CRC', 'cc-1.1.01')";
// A draft entry with the fixed number 1. The counter advance in RestriccionesDeLasTablas keeps
// this number clear of what the counter gives.
const char* kAsiento =
    "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen) "
    "VALUES ('a1', 1, '2024-01-01', 'x', 'borrador', 'manual')";

// Builds an INSERT of a draft document for client c1, dated 2024-01-01, in CRC, with a total of
// 100. The number is pasted as SQL, so callers pass "NULL" or a quoted literal such as
// "'FAC-00001'". Extra columns and values must each start with ", ". For example, documento("d1",
// "factura", "NULL", ", aplicado_c", ", 101") ends with "...estado, total_c, aplicado_c) VALUES
// (..., 'borrador', 100, 101)".
std::string documento(const std::string& id, const std::string& tipo, const std::string& numero,
                      const std::string& extra_cols = "", const std::string& extra_vals = "") {
  return "INSERT INTO zelto_documentos (id, tipo, numero, cliente_id, fecha, moneda, estado, "
         "total_c" +
         extra_cols + ") VALUES ('" + id + "', '" + tipo + "', " + numero +
         ", 'c1', '2024-01-01', 'CRC', 'borrador', 100" + extra_vals + ")";
}

// Builds a pending statement line of 100 on 2024-01-01. Its fingerprint is always 'h1', so any two
// such lines share one.
std::string linea_banco(const std::string& id, const std::string& cuenta) {
  return "INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado) "
         "VALUES ('" +
         id + "', '" + cuenta + "', '2024-01-01', 100, 'h1', 'pendiente')";
}

// Each refused case has an accepted case next to it that marks the bound. A rate of 100 passes and
// 100.5 does not, and two unnumbered drafts pass where two equal numbers do not. The same
// fingerprint passes on another account but not on the same one, and a NULL or annual recurrence
// passes where an unknown one does not.
const std::vector<Restriccion> kRestricciones = {
    {"una sola fila de registro",
     {"INSERT INTO zelto_registro (id, instalacion_id, nombre, correo, creado) VALUES (1, 'i', "
      "'n', 'c', '2024-01-01T00:00:00Z')"},
     "INSERT INTO zelto_registro (id, instalacion_id, nombre, correo, creado) VALUES (2, 'i', 'n', "
     "'c', '2024-01-01T00:00:00Z')",
     "CHECK constraint failed"},
    {"línea con debe y haber",
     {kAsiento},
     "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c, haber_c) VALUES ('l', "
     "'a1', 'cc-1', 5, 5)",
     "CHECK constraint failed"},
    {"línea negativa",
     {kAsiento},
     "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c) VALUES ('l', 'a1', "
     "'cc-1', -5)",
     "CHECK constraint failed"},
    {"línea en cero",
     {kAsiento},
     "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id) VALUES ('l', 'a1', 'cc-1')",
     ""},
    {"aplicado sobre el total",
     {kCliente},
     documento("d1", "factura", "NULL", ", aplicado_c", ", 101"),
     "CHECK constraint failed",
     true},
    {"pagado sobre el total",
     {},
     "INSERT INTO zelto_gastos (id, categoria_id, fecha, descripcion, moneda, subtotal_c, total_c, "
     "pagado_c, estado) "
     "VALUES ('g', 'cat-otros-gastos', '2024-01-01', 'x', 'CRC', 100, 100, 101, 'pendiente')",
     "CHECK constraint failed",
     true},
    {"presupuesto al revés",
     {},
     "INSERT INTO zelto_presupuestos (id, nombre, periodo, desde, hasta, monto_c, moneda) "
     "VALUES ('p', 'x', 'anual', '2024-12-31', '2024-01-01', 100, 'CRC')",
     "CHECK constraint failed"},
    {"mismo tipo y número",
     {kCliente, documento("d1", "factura", "'FAC-00001'")},
     documento("d2", "factura", "'FAC-00001'"),
     "UNIQUE constraint failed: zelto_documentos.tipo, zelto_documentos.numero"},
    {"dos borradores sin número",
     {kCliente, documento("d1", "factura", "NULL")},
     documento("d2", "factura", "NULL"),
     ""},
    {"factura y cotización con el mismo número",
     // Both counters given one prefix, and the invoice's number also given to quotes.
     {kCliente,
      "UPDATE zelto_contadores SET prefijo = 'N-' WHERE clave IN ('factura', 'cotizacion')",
      documento("d1", "factura", "'N-00100'"),
      "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave IN ('factura', "
      "'cotizacion')"},
     documento("d2", "cotizacion", "'N-00100'"),
     ""},
    {"misma huella en la misma cuenta",
     {kCuenta, linea_banco("x1", "b1")},
     linea_banco("x2", "b1"),
     "UNIQUE constraint failed"},
    {"misma huella en otra cuenta",
     {kCuenta, kCuenta2, linea_banco("x1", "b1")},
     linea_banco("x2", "b2"),
     ""},
    {"cliente con documentos",
     {kCliente, documento("d1", "factura", "NULL")},
     "DELETE FROM zelto_clientes WHERE id = 'c1'",
     "FOREIGN KEY constraint failed"},
    {"cliente con proyecto",
     {kCliente, "INSERT INTO zelto_proyectos (id, nombre, cliente_id) VALUES ('p', 'x', 'c1')"},
     "DELETE FROM zelto_clientes WHERE id = 'c1'",
     "FOREIGN KEY constraint failed"},
    {"recurrencia desconocida",
     {},
     "INSERT INTO zelto_productos (id, tipo, nombre, moneda, recurrente) VALUES ('p', 'servicio', "
     "'x', 'CRC', 'semanal')",
     "CHECK constraint failed"},
    {"recurrencia nula",
     {},
     "INSERT INTO zelto_productos (id, tipo, nombre, moneda, recurrente) VALUES ('p', 'servicio', "
     "'x', 'CRC', NULL)",
     ""},
    {"recurrencia anual",
     {},
     "INSERT INTO zelto_productos (id, tipo, nombre, moneda, recurrente) VALUES ('p', 'servicio', "
     "'x', 'CRC', 'anual')",
     ""},
    {"tasa sobre 100",
     {},
     "INSERT INTO zelto_impuestos (id, nombre, tasa) VALUES ('i', 'x', 100.5)",
     "valor_invalido"},
    {"tasa de 100",
     {},
     "INSERT INTO zelto_impuestos (id, nombre, tasa) VALUES ('i', 'x', 100)",
     ""},
    {"cantidad cero",
     {kCliente, documento("d1", "factura", "NULL")},
     "INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, precio_c, "
     "subtotal_c, total_c) "
     "VALUES ('l', 'd1', 'x', 0, 1, 0, 0)",
     "valor_invalido"},
    {"descuento sobre 100",
     {kCliente, documento("d1", "factura", "NULL")},
     "INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, precio_c, "
     "descuento_pct, subtotal_c, total_c) "
     "VALUES ('l', 'd1', 'x', 1, 1, 101, 0, 0)",
     "valor_invalido"},
    {"estado de documento desconocido",
     {kCliente},
     "INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado) VALUES ('d', "
     "'factura', 'c1', '2024-01-01', 'CRC', 'vigente')",
     "CHECK constraint failed",
     true},
    {"línea de un asiento que no existe",
     {},
     "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id) VALUES ('l', 'nada', 'cc-1')",
     "FOREIGN KEY constraint failed"},
    {"rol repetido",
     {},
     "INSERT INTO zelto_cuentas_contables (id, codigo, nombre, tipo, rol) VALUES ('cc-9', '9', "
     "'x', 'activo', 'cxc')",
     "UNIQUE constraint failed: zelto_cuentas_contables.rol"},
    {"varias cuentas sin rol",
     {},
     "INSERT INTO zelto_cuentas_contables (id, codigo, nombre, tipo) VALUES ('cc-9', '9', 'x', "
     "'activo')",
     ""},
};

// Each case gets a fresh folder and books of its own, so no case sees another's rows; the
// fixture's base_ is not used here but is still checked at teardown.
TEST_F(Esquema, RestriccionesDeLasTablas) {
  for (const auto& caso : kRestricciones) {
    Carpeta c;
    auto base = prueba::abrir(c / "zelto.db");
    // Set aside before anything else, so that the case's earlier rows as well as its statement run
    // without the life-cycle guards.
    if (caso.sin_ciclos) prueba::sin_ciclos_de_vida(*base);
    // Ahead of the fixed numbers of the cases' entries.
    prueba::adelantar_contador(*base, "asiento", 100);
    // The document counters are moved ahead too, so the fixed numbers the cases write, such as
    // 'FAC-00001' or 'N-00100', do not meet what a counter would give.
    for (const char* clave : {"factura", "nota_credito", "cotizacion"})
      prueba::adelantar_contador(*base, clave, 100);
    // A failure in the earlier rows ends the test at once, with the case's name, rather than going
    // on to the next case.
    ASSERT_EQ(prueba::lote(*base, caso.antes), "") << caso.nombre;
    // An empty string means the batch succeeded; otherwise the message names the failing
    // statement.
    std::string error = prueba::lote(*base, {caso.sentencia});
    if (caso.error.empty()) {
      EXPECT_EQ(error, "") << caso.nombre;
    } else {
      // Checking that rfind at position 0 returns 0 is a starts-with test. "sentencia 1: CHECK
      // constraint failed: ..." matches a case expecting "CHECK constraint failed", whatever
      // constraint name follows.
      EXPECT_EQ(error.rfind("sentencia 1: " + caso.error, 0), 0u) << caso.nombre << ": " << error;
    }
    // Checked after every case, refused ones included, so a refused statement must leave the books
    // as consistent as an accepted one.
    EXPECT_TRUE(prueba::invariantes(*base)) << caso.nombre;
  }
}

// Inserts rows that leave out their defaulted columns, then reads back what the defaults filled
// in.
TEST_F(Esquema, ValoresPorDefecto) {
  ASSERT_EQ(
      prueba::lote(
          *base_,
          {"INSERT INTO zelto_registros_fiscales (id, impuesto, tipo, desde, hasta, monto_c) "
           "VALUES ('r', 'iva', 'pago', '2024-01-01', '2024-01-31', 0)",
           "INSERT INTO zelto_contadores (clave, prefijo, siguiente) VALUES ('otro', 'X-', 1)",
           "INSERT INTO zelto_ajustes (clave, valor) VALUES ('tema', '\"oscuro\"')"}),
      "");
  // The tax record was written without a currency, so it takes the declared default.
  EXPECT_EQ(prueba::valor(*base_, "SELECT moneda FROM zelto_registros_fiscales"), "CRC");
  // A counter added without a width takes 5, the same as the seeded document counters.
  EXPECT_EQ(prueba::valor(*base_, "SELECT ancho FROM zelto_contadores WHERE clave = 'otro'"), 5);
  std::string cambiado = prueba::valor(*base_, "SELECT cambiado FROM zelto_ajustes");
  // A UTC time with milliseconds is 24 characters: 10 for the date, the T, 12 for hours through
  // milliseconds, and the Z, as in "2024-01-01T00:00:00.000Z".
  EXPECT_EQ(cambiado.size(), 24u) << cambiado;
  // Positions 10, 19 and 23 of that example hold T, the dot before the milliseconds, and Z;
  // substr(23) takes everything from 23 on, so any extra characters would fail.
  EXPECT_EQ(cambiado.substr(10, 1) + cambiado.substr(19, 1) + cambiado.substr(23), "T.Z")
      << cambiado;
}

// Deleting a draft document also removes its lines, through the ON DELETE CASCADE of documento_id,
// within the same batch that wrote them.
TEST_F(Esquema, BorrarUnBorradorBorraSusLineas) {
  ASSERT_EQ(prueba::lote(*base_, {kCliente, documento("d1", "factura", "NULL"),
                                  "INSERT INTO zelto_documento_lineas (id, documento_id, "
                                  "descripcion, cantidad, precio_c, subtotal_c, total_c) "
                                  "VALUES ('l', 'd1', 'x', 1, 1, 1, 1)",
                                  "DELETE FROM zelto_documentos WHERE id = 'd1'"}),
            "");
  // No line is left behind after the document goes, and the teardown check confirms the invariants
  // still hold.
  EXPECT_EQ(prueba::valor(*base_, "SELECT count(*) FROM zelto_documento_lineas"), 0);
}

}  // namespace
}  // namespace zelto
