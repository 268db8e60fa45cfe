// The guard triggers, provoked through real batches: posted entries stay balanced and
// unchanged, issued documents keep what was issued, and the batch that trips a guard is
// rolled back whole.
#include <gtest/gtest.h>

#include "base/pruebas/libros.h"

namespace zelto {
namespace {

using prueba::Carpeta;

std::string asiento(const std::string& id, int numero, const std::string& estado = "borrador") {
  return "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen) VALUES ('" +
         id + "', " + std::to_string(numero) + ", '2024-02-01', 'Ajuste', '" + estado +
         "', 'manual')";
}

std::string linea(const std::string& id, const std::string& asiento_id, long debe, long haber) {
  return "INSERT INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c, haber_c) VALUES ('" +
         id + "', '" + asiento_id + "', 'cc-1.1.01', " + std::to_string(debe) + ", " +
         std::to_string(haber) + ")";
}

const std::string kMayorizarA2 = "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'a2'";

struct Caso {
  const char* nombre;
  std::vector<std::string> lote;
  std::string error;     // the batch's whole error text, "" when it succeeds
  std::string consulta;  // what must hold afterwards
  std::string esperado;  // its rows as JSON
};

// Over the seeded set: as-1 posted (1000/1000), doc-1 an issued invoice with one line.
const std::vector<Caso> kCasos = {
    {"cuadrado se mayoriza",
     {asiento("a2", 2), linea("x1", "a2", 1000, 0), linea("x2", "a2", 0, 1000), kMayorizarA2},
     "",
     "SELECT estado FROM zelto_asientos WHERE id = 'a2'",
     R"([["mayorizado"]])"},
    {"descuadrado por uno",
     {asiento("a2", 2), linea("x1", "a2", 1000, 0), linea("x2", "a2", 0, 999), kMayorizarA2},
     "sentencia 4: asiento_descuadrado",
     "SELECT count(*) FROM zelto_asientos WHERE id = 'a2'",
     "[[0]]"},
    {"una sola línea",
     {asiento("a2", 2), linea("x1", "a2", 0, 0), kMayorizarA2},
     "sentencia 3: asiento_descuadrado",
     "SELECT count(*) FROM zelto_asiento_lineas",
     "[[2]]"},
    {"dos líneas en cero",
     {asiento("a2", 2), linea("x1", "a2", 0, 0), linea("x2", "a2", 0, 0), kMayorizarA2},
     "sentencia 4: asiento_descuadrado",
     "SELECT count(*) FROM zelto_asientos",
     "[[1]]"},
    {"sin líneas",
     {asiento("a2", 2), kMayorizarA2},
     "sentencia 2: asiento_descuadrado",
     "SELECT count(*) FROM zelto_asientos",
     "[[1]]"},
    {"mayorizar dos veces",
     {"UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'as-1'"},
     "sentencia 1: asiento_mayorizado",
     "SELECT estado FROM zelto_asientos",
     R"([["mayorizado"]])"},
    {"cambiar la descripción de un mayorizado",
     {"INSERT INTO zelto_clientes (id, nombre) VALUES ('c2', 'Beto')",
      "UPDATE zelto_asientos SET descripcion = 'otra' WHERE id = 'as-1'"},
     "sentencia 2: asiento_mayorizado",
     "SELECT count(*) FROM zelto_clientes WHERE id = 'c2'",
     "[[0]]"},
    {"revertir cambiando la fecha",
     {"UPDATE zelto_asientos SET estado = 'revertido', fecha = '2024-03-01' WHERE id = 'as-1'"},
     "sentencia 1: asiento_mayorizado",
     "SELECT estado, fecha FROM zelto_asientos",
     R"([["mayorizado","2024-01-15"]])"},
    {"revertir sin cambiar fecha, descripción ni número",
     {"UPDATE zelto_asientos SET estado = 'revertido', origen_id = 'x' WHERE id = 'as-1'"},
     "",
     "SELECT estado, origen_id FROM zelto_asientos",
     R"([["revertido","x"]])"},
    {"tocar un revertido",
     {"UPDATE zelto_asientos SET estado = 'revertido' WHERE id = 'as-1'",
      "UPDATE zelto_asientos SET origen_id = 'y' WHERE id = 'as-1'"},
     "sentencia 2: asiento_mayorizado",
     "SELECT estado FROM zelto_asientos",
     R"([["mayorizado"]])"},
    {"borrar un revertido",
     {"UPDATE zelto_asientos SET estado = 'revertido' WHERE id = 'as-1'",
      "DELETE FROM zelto_asientos WHERE id = 'as-1'"},
     "sentencia 2: asiento_mayorizado",
     "SELECT count(*) FROM zelto_asientos",
     "[[1]]"},
    {"línea nueva en un mayorizado",
     {linea("x9", "as-1", 5, 0)},
     "sentencia 1: asiento_mayorizado",
     "SELECT count(*) FROM zelto_asiento_lineas",
     "[[2]]"},
    {"cambiar una línea de un mayorizado",
     {"UPDATE zelto_asiento_lineas SET detalle = 'x' WHERE id = 'l-1'"},
     "sentencia 1: asiento_mayorizado",
     "SELECT detalle FROM zelto_asiento_lineas WHERE id = 'l-1'",
     "[[null]]"},
    {"borrar una línea de un mayorizado",
     {"DELETE FROM zelto_asiento_lineas WHERE id = 'l-1'"},
     "sentencia 1: asiento_mayorizado",
     "SELECT count(*) FROM zelto_asiento_lineas",
     "[[2]]"},
    {"línea de un asiento inexistente",
     {linea("x9", "nada", 5, 0)},
     "sentencia 1: FOREIGN KEY constraint failed",
     "SELECT count(*) FROM zelto_asiento_lineas",
     "[[2]]"},
    {"borrar un mayorizado",
     {"DELETE FROM zelto_asientos WHERE id = 'as-1'"},
     "sentencia 1: asiento_mayorizado",
     "SELECT count(*) FROM zelto_asientos",
     "[[1]]"},
    {"borrar un borrador con sus líneas",
     {asiento("a2", 2), linea("x1", "a2", 1, 0), linea("x2", "a2", 0, 1),
      "DELETE FROM zelto_asientos WHERE id = 'a2'"},
     "",
     "SELECT count(*) FROM zelto_asiento_lineas",
     "[[2]]"},
    {"aplicar y cambiar el estado de una factura emitida",
     {"UPDATE zelto_documentos SET aplicado_c = 400, estado = 'pagada', notas = 'n' WHERE id = "
      "'doc-1'"},
     "",
     "SELECT aplicado_c, estado FROM zelto_documentos",
     R"([[400,"pagada"]])"},
    {"cambiar el total de una factura emitida",
     {"UPDATE zelto_documentos SET total_c = 2000 WHERE id = 'doc-1'"},
     "sentencia 1: documento_emitido",
     "SELECT total_c FROM zelto_documentos",
     "[[1000]]"},
    {"cambiar la fecha de una factura emitida",
     {"UPDATE zelto_documentos SET fecha = '2024-01-16' WHERE id = 'doc-1'"},
     "sentencia 1: documento_emitido",
     "SELECT fecha FROM zelto_documentos",
     R"([["2024-01-15"]])"},
    {"quitar el número de una factura emitida",
     {"UPDATE zelto_documentos SET numero = NULL WHERE id = 'doc-1'"},
     "sentencia 1: documento_emitido",
     "SELECT numero FROM zelto_documentos",
     R"([["FAC-00001"]])"},
    {"el mismo valor otra vez",
     {"UPDATE zelto_documentos SET total_c = 1000, fecha = '2024-01-15' WHERE id = 'doc-1'"},
     "",
     "SELECT total_c FROM zelto_documentos",
     "[[1000]]"},
    {"borrar una factura emitida",
     {"DELETE FROM zelto_documentos WHERE id = 'doc-1'"},
     "sentencia 1: documento_emitido",
     "SELECT count(*) FROM zelto_documentos",
     "[[1]]"},
    {"línea nueva en una factura emitida",
     {"INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, precio_c, "
      "subtotal_c, total_c) "
      "VALUES ('dl-2', 'doc-1', 'x', 1, 1, 1, 1)"},
     "sentencia 1: documento_emitido",
     "SELECT count(*) FROM zelto_documento_lineas",
     "[[1]]"},
    {"cambiar una línea de una factura emitida",
     {"UPDATE zelto_documento_lineas SET descripcion = 'y' WHERE id = 'dl-1'"},
     "sentencia 1: documento_emitido",
     "SELECT descripcion FROM zelto_documento_lineas",
     R"([["Servicio"]])"},
    {"borrar una línea de una factura emitida",
     {"DELETE FROM zelto_documento_lineas WHERE id = 'dl-1'"},
     "sentencia 1: documento_emitido",
     "SELECT count(*) FROM zelto_documento_lineas",
     "[[1]]"},
    {"cotización facturada: su fecha cambia",
     {"INSERT INTO zelto_documentos (id, tipo, numero, cliente_id, fecha, moneda, estado) VALUES "
      "('q1', 'cotizacion', 'COT-1', 'cli-1', '2024-01-01', 'CRC', 'facturada')",
      "UPDATE zelto_documentos SET fecha = '2024-01-02', total_c = 5 WHERE id = 'q1'"},
     "",
     "SELECT fecha FROM zelto_documentos WHERE id = 'q1'",
     R"([["2024-01-02"]])"},
    {"cotización facturada: sin líneas nuevas",
     {"INSERT INTO zelto_documentos (id, tipo, numero, cliente_id, fecha, moneda, estado) VALUES "
      "('q1', 'cotizacion', 'COT-1', 'cli-1', '2024-01-01', 'CRC', 'facturada')",
      "INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, precio_c, "
      "subtotal_c, total_c) "
      "VALUES ('ql', 'q1', 'x', 1, 1, 1, 1)"},
     "sentencia 2: documento_emitido",
     "SELECT count(*) FROM zelto_documentos",
     "[[1]]"},
    {"cotización facturada: no se borra",
     {"INSERT INTO zelto_documentos (id, tipo, numero, cliente_id, fecha, moneda, estado) VALUES "
      "('q1', 'cotizacion', 'COT-1', 'cli-1', '2024-01-01', 'CRC', 'facturada')",
      "DELETE FROM zelto_documentos WHERE id = 'q1'"},
     "sentencia 2: documento_emitido",
     "SELECT count(*) FROM zelto_documentos",
     "[[1]]"},
    {"cotización enviada: se borra con sus líneas",
     {"INSERT INTO zelto_documentos (id, tipo, numero, cliente_id, fecha, moneda, estado) VALUES "
      "('q1', 'cotizacion', 'COT-1', 'cli-1', '2024-01-01', 'CRC', 'enviada')",
      "INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, precio_c, "
      "subtotal_c, total_c) "
      "VALUES ('ql', 'q1', 'x', 1, 1, 1, 1)",
      "DELETE FROM zelto_documentos WHERE id = 'q1'"},
     "",
     "SELECT count(*) FROM zelto_documento_lineas",
     "[[1]]"},
    // A row that INSERT OR REPLACE pushes aside is deleted as any other, guards included.
    {"reemplazar una línea mayorizada",
     {asiento("a2", 2),
      "INSERT OR REPLACE INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c) "
      "VALUES ('l-1', 'a2', 'cc-1.1.01', 5)"},
     "sentencia 2: asiento_mayorizado",
     "SELECT id, asiento_id, debe_c FROM zelto_asiento_lineas ORDER BY id",
     R"([["l-1","as-1",1000],["l-2","as-1",0]])"},
    {"reemplazar un asiento mayorizado por un borrador",
     {"REPLACE INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen) "
      "VALUES ('as-1', 1, '2024-01-15', 'Venta', 'borrador', 'factura')"},
     "sentencia 1: asiento_mayorizado",
     "SELECT a.estado, count(l.id) FROM zelto_asientos a JOIN zelto_asiento_lineas l "
     "ON l.asiento_id = a.id GROUP BY a.id",
     R"([["mayorizado",2]])"},
    {"mover una línea de borrador sobre el id de una mayorizada",
     {asiento("a2", 2), linea("x1", "a2", 7, 0),
      "UPDATE OR REPLACE zelto_asiento_lineas SET id = 'l-1' WHERE id = 'x1'"},
     "sentencia 3: asiento_mayorizado",
     "SELECT id, asiento_id FROM zelto_asiento_lineas ORDER BY id",
     R"([["l-1","as-1"],["l-2","as-1"]])"},
    {"reemplazar una línea de la factura emitida",
     {"INSERT OR REPLACE INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, "
      "precio_c, subtotal_c, total_c) VALUES ('dl-1', 'doc-1', 'Otra', 1, 1, 1, 1)"},
     "sentencia 1: documento_emitido",
     "SELECT descripcion FROM zelto_documento_lineas",
     R"([["Servicio"]])"},
    {"en un borrador, reemplazar sigue valiendo",
     {asiento("a2", 2), linea("x1", "a2", 7, 0),
      "INSERT OR REPLACE INTO zelto_asiento_lineas (id, asiento_id, cuenta_id, debe_c) "
      "VALUES ('x1', 'a2', 'cc-1.1.02', 9)",
      "DELETE FROM zelto_asientos WHERE id = 'a2'"},
     "",
     "SELECT count(*) FROM zelto_asiento_lineas",
     "[[2]]"},
};

TEST(Disparadores, TablaDeCasos) {
  for (const auto& caso : kCasos) {
    Carpeta c;
    auto base = prueba::abrir(c / "zelto.db");
    prueba::sembrar(*base);
    EXPECT_EQ(prueba::lote(*base, caso.lote), caso.error) << caso.nombre;
    EXPECT_EQ(prueba::filas(*base, caso.consulta), Json::parse(caso.esperado)) << caso.nombre;
    EXPECT_TRUE(prueba::sin_transaccion(*base)) << caso.nombre;
    EXPECT_TRUE(prueba::invariantes(*base)) << caso.nombre;
  }
}

}  // namespace
}  // namespace zelto
