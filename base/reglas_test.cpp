// The rules between records: the migration is the one the rules table writes, the
// program's own moves pass them, and for every rule and every table it reads a batch that
// breaks it is refused whole with the rule's own code, and a copy that breaks it does not
// restore.
#include "base/reglas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "base/base.h"
#include "base/copias.h"
#include "base/esquema/esquema.h"
#include "base/heredadas.h"
#include "base/migraciones.h"
#include "base/pruebas/libros.h"
#include "base/reglas/ciclos.h"
#include "base/sentencia.h"
#include "sqlite3.h"

namespace zelto {
namespace {

using prueba::Carpeta;
namespace fs = std::filesystem;

// Every form of a rule's check over a batch: for one value and for several, and for a
// rule with a sum, for none of its rows read whole, one and several.
std::vector<std::pair<reglas::Cuantos, reglas::Cuantos>> formas(const reglas::Regla& r) {
  using reglas::Cuantos;
  std::vector<std::pair<Cuantos, Cuantos>> f;
  for (Cuantos valores : {Cuantos::uno, Cuantos::varios}) {
    if (!r.suma) {
      f.emplace_back(valores, Cuantos::ninguno);
      continue;
    }
    for (Cuantos enteras : {Cuantos::ninguno, Cuantos::uno, Cuantos::varios})
      f.emplace_back(valores, enteras);
  }
  return f;
}

// The rule book's entries against the schema, the six text tables and the page's error
// mapping: what is wrong with one, in words, or nothing.
class Faltas {
 public:
  explicit Faltas(Base& base) : base_(base) {
    for (std::string_view idioma : {"es", "es-ES", "en", "it", "fr", "zh"}) {
      std::ifstream f(std::string(ZELTO_WEB) + "/tablasDeTexto/" + std::string(idioma) +
                      "/errores.json");
      EXPECT_TRUE(f) << idioma;
      std::stringstream texto;
      texto << f.rdbuf();
      textos_.emplace(std::string(idioma), Json::parse(texto.str())["errores"]);
    }
    std::ifstream f(std::string(ZELTO_WEB) + "/capaDatos/errores.ts");
    std::stringstream texto;
    texto << f.rdbuf();
    mapeo_ = texto.str();
  }

  std::vector<std::string> de(const reglas::Regla& r) {
    std::vector<std::string> f;
    con_textos(r.codigo, f);
    if (!std::string_view(r.que).starts_with(std::string(r.tabla) + ": "))
      f.push_back("its description does not name its table first");
    if (r.alias.empty()) f.push_back("no alias");
    columna(r.tabla, r.clave, f);
    if (r.anclas.empty()) f.push_back("no anchor: no batch would ever check it");
    for (const reglas::Ancla& a : r.anclas) {
      columna(a.tabla, a.columna, f);
      for (std::string_view c : a.cuidadas) columna(a.tabla, c, f);
      if (a.filtro.find("{}") == std::string_view::npos) {
        f.push_back("the anchor on " + std::string(a.tabla) + " names no values");
      } else {
        for (const auto& [valores, enteras] : formas(r)) {
          const std::string sql = reglas::consulta_de_lote(r, a, valores, enteras);
          if (!sql.empty()) prepara(sql, f);
        }
      }
    }
    if (r.suma) {
      columna(r.tabla, r.suma->total, f);
      for (std::string_view c : r.suma->cuidadas) columna(r.tabla, c, f);
      const libro::Partes& p = r.suma->partes;
      for (std::string_view c : {p.grupo, p.monto, p.anulado}) columna(p.tabla, c, f);
      // The batch counts a group's parts from the rows it touched, with no filter.
      if (!p.filtro.empty()) f.push_back("its sum's parts have a filter");
      if (r.suma->alias.empty() || r.suma->alias == r.alias)
        f.push_back("its sum's parts need an alias of their own");
    }
    if (!r.suma && r.condicion.empty()) f.push_back("nothing breaks it");
    prepara(reglas::consulta_completa(r), f);
    prepara(reglas::consulta_por_clave(r), f);
    const auto lista = migraciones();
    if (r.desde < 1 || r.desde > lista.size() || lista[r.desde - 1].escritor != &reglas::escribir) {
      f.push_back("no migration of the rules counts it");
    }
    return f;
  }

  std::vector<std::string> de(const ciclos::Ciclo& c) {
    std::vector<std::string> f;
    // A guard's word reaches the page inside the batch's error text.
    con_textos(c.falla, f);
    if (mapeo_.find("\"" + std::string(c.falla) + "\",") == std::string::npos)
      f.push_back(std::string(c.falla) + " is not among the page's trigger words");
    if (c.estados.empty()) f.push_back("no states");
    auto es_estado = [&](std::string_view e) {
      return std::find(c.estados.begin(), c.estados.end(), e) != c.estados.end();
    };
    for (std::string_view e : c.primeros) {
      if (!es_estado(e)) f.push_back("first state " + std::string(e) + " is no state");
    }
    for (const ciclos::Movimiento& m : c.movimientos) {
      if (m.desde.empty()) f.push_back(std::string(m.nombre) + " starts from no state");
      for (const auto* estados : {&m.desde, &m.hacia}) {
        for (std::string_view e : *estados) {
          if (!es_estado(e))
            f.push_back(std::string(m.nombre) + ": " + std::string(e) + " is no state");
        }
      }
      for (std::string_view x : m.columnas) {
        if (x == "*") continue;
        columna(c.tabla, x.starts_with('-') ? x.substr(1) : x, f);
      }
    }
    prepara("SELECT " + libro::poner(c.estado, "x") + " FROM " + std::string(c.tabla) + " x", f);
    return f;
  }

  void texto(std::string_view codigo, std::vector<std::string>& f) { con_textos(codigo, f); }

 private:
  void con_textos(std::string_view codigo, std::vector<std::string>& f) {
    static const std::regex forma("[a-z][a-z_]*[a-z]");
    if (!std::regex_match(std::string(codigo), forma)) f.push_back("code is not snake_case");
    for (const auto& [idioma, tabla] : textos_) {
      if (!tabla.contains(std::string(codigo)))
        f.push_back(std::string(codigo) + " has no text in " + idioma);
    }
  }
  void columna(std::string_view tabla, std::string_view columna, std::vector<std::string>& f) {
    const Json hay =
        prueba::filas(base_, "SELECT count(*) FROM pragma_table_info('" + std::string(tabla) +
                                 "') WHERE name = '" + std::string(columna) + "'");
    if (hay[0][0] != 1) f.push_back(std::string(tabla) + " has no column " + std::string(columna));
  }
  void prepara(const std::string& sql, std::vector<std::string>& f) {
    auto uso = base_.conexion.tomar();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(uso.db(), sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
      f.push_back(std::string("does not prepare: ") + sqlite3_errmsg(uso.db()));
    sqlite3_finalize(s);
  }
  Base& base_;
  std::map<std::string, Json> textos_;
  std::string mapeo_;
};

// Every entry of the book is whole: its code has its texts in the six tables (and a
// guard's word is one the page maps), every table and column it names is in the schema,
// every query it makes prepares, and each rule is counted by a migration of the rules.
// Each way an entry can be malformed is caught: a new rule is one entry, and a wrong one
// fails here before any batch meets it.
TEST(LibroDeReglas, CadaEntradaEstaBienFormada) {
  Carpeta carpeta;
  auto base = prueba::abrir(carpeta / "zelto.db");
  Faltas faltas(*base);
  for (const reglas::Regla& r : reglas::tabla_de_reglas()) {
    EXPECT_EQ(faltas.de(r), std::vector<std::string>{}) << r.que;
  }
  for (const ciclos::Ciclo& ciclo : ciclos::tabla_de_ciclos()) {
    EXPECT_EQ(faltas.de(ciclo), std::vector<std::string>{}) << ciclo.tabla;
  }
  std::vector<std::string> de_las_claves;
  faltas.texto(reglas::kClaveInvalida, de_las_claves);
  EXPECT_EQ(de_las_claves, std::vector<std::string>{});
  std::set<std::string_view> ques;
  for (const reglas::Regla& r : reglas::tabla_de_reglas()) {
    EXPECT_TRUE(ques.insert(r.que).second) << "two rules are described alike: " << r.que;
  }

  // A sound rule, and one fault put into it at a time.
  const reglas::Regla buena = reglas::tabla_de_reglas().front();
  using Cambio = std::function<void(reglas::Regla&)>;
  const std::vector<std::pair<Cambio, std::string>> malas = {
      {[](reglas::Regla& r) { r.codigo = "sin_texto_en_ninguna_tabla"; },
       "sin_texto_en_ninguna_tabla has no text in en"},
      {[](reglas::Regla& r) { r.que = "facturas sin su tabla"; },
       "its description does not name its table first"},
      {[](reglas::Regla& r) { r.anclas[1].columna = "documento"; },
       "zelto_aplicaciones has no column documento"},
      {[](reglas::Regla& r) { r.anclas[0].filtro = "d.id = 'x'"; },
       "the anchor on zelto_documentos names no values"},
      {[](reglas::Regla& r) { r.suma->partes.monto = "monto"; },
       "zelto_aplicaciones has no column monto"},
      {[](reglas::Regla& r) { r.suma->partes = libro::kAplicacionesDeNota; },
       "its sum's parts have a filter"},
      {[](reglas::Regla& r) { r.condicion = "d.estado IN ('emitida'"; },
       "does not prepare: incomplete input"},
      {[](reglas::Regla& r) { r.anclas.clear(); }, "no anchor: no batch would ever check it"},
      {[](reglas::Regla& r) { r.desde = 12; }, "no migration of the rules counts it"},
  };
  for (const auto& [cambio, falta] : malas) {
    reglas::Regla mala = buena;
    cambio(mala);
    const auto halladas = faltas.de(mala);
    EXPECT_NE(std::find(halladas.begin(), halladas.end(), falta), halladas.end())
        << falta << " not found among " << testing::PrintToString(halladas);
  }
  const ciclos::Ciclo ciclo = ciclos::tabla_de_ciclos().front();
  using CambioDeCiclo = std::function<void(ciclos::Ciclo&)>;
  const std::vector<std::pair<CambioDeCiclo, std::string>> ciclos_malos = {
      {[](ciclos::Ciclo& c) { c.falla = "palabra_sin_texto"; },
       "palabra_sin_texto is not among the page's trigger words"},
      {[](ciclos::Ciclo& c) { c.movimientos[0].columnas.push_back("columna_que_no_hay"); },
       "zelto_asientos has no column columna_que_no_hay"},
      {[](ciclos::Ciclo& c) { c.movimientos[1].hacia = {"mayorisado"}; },
       "mayorización: mayorisado is no state"},
      {[](ciclos::Ciclo& c) { c.primeros = {"anulado"}; }, "first state anulado is no state"},
  };
  for (const auto& [cambio, falta] : ciclos_malos) {
    ciclos::Ciclo malo = ciclo;
    cambio(malo);
    const auto halladas = faltas.de(malo);
    EXPECT_NE(std::find(halladas.begin(), halladas.end(), falta), halladas.end())
        << falta << " not found among " << testing::PrintToString(halladas);
  }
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

// Issuing the draft invoice `doc` as the builders do: its entry, its number from the
// counter, its state, and the counter's advance.
std::vector<std::string> emision(const std::string& doc, const std::string& id_asiento,
                                 long long total, const std::string& dia = "2026-03-06") {
  return prueba::unir(
      {asiento(id_asiento, "factura", doc, "cc-1.1.03", "cc-4.1.02", total),
       {"UPDATE zelto_documentos SET numero = " + numero_de("factura") +
            ", estado = 'emitida', emitido = '" + dia + "T10:00:00Z', asiento_id = '" + id_asiento +
            "' WHERE id = '" + doc + "'",
        "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'factura'"}});
}

// A collection of `monto` on the invoice `doc` into the bank account cb-1, as the builders
// write it: its entry, the collection, its application, the invoice's applied part (paid
// once it is all applied) and the movement in the bank.
std::vector<std::string> cobro(const std::string& id, const std::string& id_asiento,
                               const std::string& aplicacion, const std::string& movimiento,
                               const std::string& doc, long long monto) {
  const std::string m = std::to_string(monto);
  return prueba::unir(
      {asiento(id_asiento, "cobro", id, "cc-1.1.02.01", "cc-1.1.03", monto),
       {"INSERT INTO zelto_cobros (id, cliente_id, fecha, monto_c, moneda, metodo, "
        "cuenta_banco_id, asiento_id) VALUES ('" +
            id + "', 'cli-1', '2026-03-06', " + m + ", 'CRC', 'transferencia', 'cb-1', '" +
            id_asiento + "')",
        "INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, "
        "monto_c, fecha, asiento_id) VALUES ('" +
            aplicacion + "', 'cli-1', '" + doc + "', 'cobro', '" + id + "', " + m +
            ", '2026-03-06', '" + id_asiento + "')",
        "UPDATE zelto_documentos SET aplicado_c = aplicado_c + " + m +
            ", estado = CASE WHEN aplicado_c + " + m +
            " >= total_c THEN 'pagada' ELSE estado END WHERE id = '" + doc + "'",
        "INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen, "
        "origen_id, asiento_id) VALUES ('" +
            movimiento + "', 'cb-1', '2026-03-06', 'ingreso', " + m + ", 'cobro', '" + id + "', '" +
            id_asiento + "')"}});
}

// The mirror that reverses the posted entry `de`, posted, with `de` marked reversed: what a
// void writes.
std::vector<std::string> reversa(const std::string& id, const std::string& de,
                                 const std::string& origen, const std::string& origen_id) {
  return {
      "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, origen_id, "
      "revierte_id, moneda) SELECT '" +
          id + "', " + std::string(prueba::kNumeroDeAsiento) + ", '2026-03-07', 'Anulado', " +
          "'borrador', '" + origen + "', '" + origen_id + "', id, moneda FROM zelto_asientos " +
          "WHERE id = '" + de + "'",
      std::string(prueba::kAvanzarAsientos),
      "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c) "
      "SELECT '" +
          id + "-' || orden, '" + id + "', orden, cuenta_id, haber_c, debe_c FROM " +
          "zelto_asiento_lineas WHERE asiento_id = '" + de + "'",
      "UPDATE zelto_asientos SET estado = 'mayorizado', mayorizado = '2026-03-07T10:00:00Z' "
      "WHERE id = '" +
          id + "'",
      "UPDATE zelto_asientos SET estado = 'revertido' WHERE id = '" + de + "'",
  };
}

const std::string kAnulado = "'2026-03-07T10:00:00Z'";

// The password of the copies the tests edit, and the statement that opens them with it.
constexpr std::string_view kContrasenaDeLaCopia = "contraseña segura";
constexpr std::string_view kClaveDeLaCopia = "PRAGMA key = 'contraseña segura';";

// Books holding every pair the rules read, each written as the builders write it, in the
// order they write it: an issued invoice with its lines, a collection with its
// application and movement, a credit note applied to the invoice, an expense and a
// payment of it with its movement.
std::vector<std::vector<std::string>> movimientos_del_programa() {
  return {
      {"INSERT INTO zelto_clientes (id, nombre) VALUES ('cli-1', 'Ana'), ('cli-2', 'Beto')",
       "INSERT INTO zelto_cuentas_contables (id, codigo, nombre, tipo, subtipo, padre_id) VALUES "
       "('cc-1.1.02.01', '1.1.02.01', 'Banco Uno', 'activo', 'bank', 'cc-1.1.02')",
       "INSERT INTO zelto_cuentas_banco (id, nombre, tipo, moneda, cuenta_contable_id) VALUES "
       "('cb-1', 'Banco Uno', 'banco', 'CRC', 'cc-1.1.02.01')"},
      // The invoice: a draft with its lines, then issued with its entry and number.
      {"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, subtotal_c, "
       "impuesto_c, total_c) VALUES ('doc-1', 'factura', 'cli-1', '2026-03-06', 'CRC', "
       "'borrador', 1000, 130, 1130)",
       "INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, precio_c, "
       "tasa, subtotal_c, impuesto_c, total_c) VALUES ('dl-1', 'doc-1', 'Servicio', 1, 1000, 13, "
       "1000, 130, 1130)"},
      emision("doc-1", "as-1", 1130),
      // A collection of part of it.
      cobro("co-1", "as-2", "ap-1", "mv-1", "doc-1", 500),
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
      // A cash account opened with 5,000: its sub-account, its opening entry against
      // capital and its opening movement, reconciled from the start.
      prueba::unir(
          {{"INSERT INTO zelto_cuentas_contables (id, codigo, nombre, tipo, subtipo, padre_id) "
            "VALUES ('cc-1.1.01.01', '1.1.01.01', 'Caja', 'activo', 'cash', 'cc-1.1.01')",
            "INSERT INTO zelto_cuentas_banco (id, nombre, tipo, moneda, saldo_inicial_c, "
            "fecha_inicial, cuenta_contable_id) VALUES ('cb-2', 'Caja', 'efectivo', 'CRC', 5000, "
            "'2026-03-01', 'cc-1.1.01.01')"},
           asiento("as-6", "apertura", "cb-2", "cc-1.1.01.01", "cc-3.1", 5000),
           {"INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen, "
            "origen_id, asiento_id) VALUES ('mv-3', 'cb-2', '2026-03-01', 'ingreso', 5000, "
            "'apertura', 'cb-2', 'as-6')",
            "UPDATE zelto_movimientos SET conciliado = 1 WHERE id = 'mv-3'"}}),
      // A transfer of 200 from the bank to the cash: one entry, two legs.
      prueba::unir(
          {asiento("as-7", "traslado", "tr-1", "cc-1.1.01.01", "cc-1.1.02.01", 200),
           {"INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen, "
            "origen_id, traslado_id, asiento_id) VALUES ('mv-4', 'cb-1', '2026-03-06', 'egreso', "
            "200, 'traslado', 'tr-1', 'tr-1', 'as-7'), ('mv-5', 'cb-2', '2026-03-06', 'ingreso', "
            "200, 'traslado', 'tr-1', 'tr-1', 'as-7')"}}),
      // A statement line of the bank reconciled to the collection's movement.
      {"INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado) "
       "VALUES ('lb-1', 'cb-1', '2026-03-06', 500, 'h-1', 'pendiente')",
       "UPDATE zelto_lineas_banco SET estado = 'conciliada', movimiento_id = 'mv-1' WHERE id = "
       "'lb-1'",
       "UPDATE zelto_movimientos SET conciliado = 1 WHERE id = 'mv-1'"},
      // Two more collections of the invoice, and one deposit of the bank that paid both,
      // reconciled with the two movements at once: the line names the first, its group the
      // other.
      cobro("co-g1", "as-g1", "ap-g1", "mv-g1", "doc-1", 200),
      cobro("co-g2", "as-g2", "ap-g2", "mv-g2", "doc-1", 100),
      {"INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado) "
       "VALUES ('lb-grupo', 'cb-1', '2026-03-07', 300, 'h-grupo', 'pendiente')"},
      {"UPDATE zelto_lineas_banco SET estado = 'conciliada', movimiento_id = 'mv-g1' WHERE id = "
       "'lb-grupo'",
       "INSERT INTO zelto_lineas_banco_movimientos (movimiento_id, linea_id) VALUES ('mv-g2', "
       "'lb-grupo')",
       "UPDATE zelto_movimientos SET conciliado = 1 WHERE id IN ('mv-g1', 'mv-g2')"},
      // A quote, numbered when written, accepted and made into an invoice, then issued.
      {"INSERT INTO zelto_documentos (id, tipo, numero, cliente_id, fecha, moneda, estado) "
       "VALUES ('q-1', 'cotizacion', " +
           numero_de("cotizacion") + ", 'cli-1', '2026-03-06', 'CRC', 'borrador')",
       "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'cotizacion'",
       "UPDATE zelto_documentos SET estado = 'enviada' WHERE id = 'q-1'",
       "UPDATE zelto_documentos SET estado = 'aceptada' WHERE id = 'q-1'"},
      {"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, subtotal_c, "
       "total_c, referencia_id) VALUES ('doc-2', 'factura', 'cli-1', '2026-03-06', 'CRC', "
       "'borrador', 2000, 2000, 'q-1')",
       "INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, precio_c, "
       "subtotal_c, total_c) VALUES ('dl-3', 'doc-2', 'Obra', 2, 1000, 2000, 2000)",
       "UPDATE zelto_documentos SET estado = 'facturada' WHERE id = 'q-1'"},
      emision("doc-2", "as-8", 2000),
      // A collection of 100 on the invoice, then voided: its application, its movement and
      // the invoice's applied part go back.
      cobro("co-2", "as-9", "ap-3", "mv-6", "doc-1", 100),
      prueba::unir({reversa("as-10", "as-9", "cobro_anulado", "co-2"),
                    {"UPDATE zelto_cobros SET anulado = " + kAnulado +
                         ", asiento_anulacion_id = 'as-10' WHERE id = 'co-2'",
                     "UPDATE zelto_movimientos SET anulado = " + kAnulado +
                         ", asiento_anulacion_id = 'as-10' WHERE id = 'mv-6'",
                     "UPDATE zelto_aplicaciones SET anulado = " + kAnulado + " WHERE id = 'ap-3'",
                     "UPDATE zelto_documentos SET aplicado_c = aplicado_c - 100 WHERE id = "
                     "'doc-1'"}}),
      // A payment of 100 of the expense, then voided.
      prueba::unir(
          {asiento("as-11", "pago", "pa-2", "cc-2.1.01", "cc-1.1.02.01", 100),
           {"INSERT INTO zelto_pagos (id, gasto_id, fecha, monto_c, cuenta_banco_id, "
            "asiento_id) VALUES ('pa-2', 'ga-1', '2026-03-06', 100, 'cb-1', 'as-11')",
            "UPDATE zelto_gastos SET pagado_c = pagado_c + 100 WHERE id = 'ga-1'",
            "INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen, "
            "origen_id, asiento_id) VALUES ('mv-7', 'cb-1', '2026-03-06', 'egreso', 100, "
            "'pago', 'pa-2', 'as-11')"}}),
      prueba::unir({reversa("as-12", "as-11", "pago_anulado", "pa-2"),
                    {"UPDATE zelto_pagos SET anulado = " + kAnulado +
                         ", asiento_anulacion_id = 'as-12' WHERE id = 'pa-2'",
                     "UPDATE zelto_movimientos SET anulado = " + kAnulado +
                         ", asiento_anulacion_id = 'as-12' WHERE id = 'mv-7'",
                     "UPDATE zelto_gastos SET pagado_c = pagado_c - 100 WHERE id = 'ga-1'"}}),
      // A second expense, voided with its entry's reversal.
      prueba::unir({asiento("as-13", "gasto", "ga-2", "cc-5.2.03", "cc-2.1.01", 50),
                    {"INSERT INTO zelto_gastos (id, categoria_id, fecha, descripcion, moneda, "
                     "subtotal_c, total_c, estado, asiento_id) VALUES ('ga-2', 'cat-alquiler', "
                     "'2026-03-06', 'Bodega', 'CRC', 50, 50, 'pendiente', 'as-13')"}}),
      prueba::unir({reversa("as-14", "as-13", "gasto_anulado", "ga-2"),
                    {"UPDATE zelto_gastos SET estado = 'anulado', motivo = 'error', anulado = " +
                     kAnulado + ", asiento_anulacion_id = 'as-14' WHERE id = 'ga-2'"}}),
      // A third invoice, issued and voided with its entry's reversal.
      prueba::unir(
          {{"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, "
            "subtotal_c, total_c) VALUES ('doc-3', 'factura', 'cli-2', '2026-03-06', 'CRC', "
            "'borrador', 700, 700)",
            "INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, "
            "precio_c, subtotal_c, total_c) VALUES ('dl-4', 'doc-3', 'Visita', 1, 700, 700, "
            "700)"},
           emision("doc-3", "as-15", 700)}),
      prueba::unir({reversa("as-16", "as-15", "factura_anulada", "doc-3"),
                    {"UPDATE zelto_documentos SET estado = 'anulada', motivo = 'error', anulado "
                     "= " +
                     kAnulado + ", asiento_anulacion_id = 'as-16' WHERE id = 'doc-3'"}}),
      // The records beside the books' moves: a supplier, a product, a project, a budget, a
      // rate, a setting, a tax filing and a receipt of the expense.
      {"INSERT INTO zelto_proveedores (id, nombre) VALUES ('pr-1', 'Ferretería')",
       "INSERT INTO zelto_productos (id, tipo, nombre, precio_c, moneda, impuesto_id) VALUES "
       "('pd-1', 'servicio', 'Visita', 700, 'CRC', 'imp-13')",
       "INSERT INTO zelto_proyectos (id, nombre, cliente_id) VALUES ('py-1', 'Obra', 'cli-1')",
       "INSERT INTO zelto_presupuestos (id, nombre, periodo, desde, hasta, monto_c, moneda, "
       "categoria_id) VALUES ('pp-1', 'Alquiler', 'mensual', '2026-03-01', '2026-03-31', 2000, "
       "'CRC', 'cat-alquiler')",
       "INSERT INTO zelto_tipos_cambio (id, de, a, tasa, fecha) VALUES ('tc-1', 'USD', 'CRC', "
       "505.5, '2026-03-06')",
       "INSERT INTO zelto_ajustes (clave, valor) VALUES ('empresa', 'Taller')",
       "INSERT INTO zelto_registros_fiscales (id, impuesto, tipo, desde, hasta, monto_c) VALUES "
       "('rf-1', 'iva', 'declaracion', '2026-02-01', '2026-02-28', 0)",
       "INSERT INTO zelto_adjuntos (id, entidad, entidad_id, nombre, tipo, tamano) VALUES "
       "('ad-1', 'gasto', 'ga-1', 'recibo.pdf', 'application/pdf', 10)"},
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
        "('cb-9', 'Otra', 'banco', 'CRC', 'cc-1.1.02.01')"}},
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
        "('as-90', 999, '2026-03-07', 'Otro', 'borrador', 'manual')"}},
      {"documentos con un número que su contador todavía",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET numero = 'FAC-00050' WHERE id = 'doc-1'"}},
      // An entry reversed while its record lives: by hand, or with the record's void taken
      // back (its movement, application and settled part with it) and the reversal kept.
      {"asientos revertidos de un registro",
       "zelto_asientos",
       {"UPDATE zelto_asientos SET estado = 'revertido' WHERE id = 'as-1'"}},
      {"asientos revertidos de un registro",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET estado = 'emitida', motivo = NULL, anulado = NULL, "
        "asiento_anulacion_id = NULL WHERE id = 'doc-3'"}},
      {"asientos revertidos de un registro",
       "zelto_cobros",
       {"UPDATE zelto_cobros SET anulado = NULL, asiento_anulacion_id = NULL WHERE id = 'co-2'",
        "UPDATE zelto_movimientos SET anulado = NULL, asiento_anulacion_id = NULL WHERE id = "
        "'mv-6'",
        "UPDATE zelto_aplicaciones SET anulado = NULL WHERE id = 'ap-3'",
        "UPDATE zelto_documentos SET aplicado_c = aplicado_c + 100 WHERE id = 'doc-1'"}},
      {"asientos revertidos de un registro",
       "zelto_pagos",
       {"UPDATE zelto_pagos SET anulado = NULL, asiento_anulacion_id = NULL WHERE id = 'pa-2'",
        "UPDATE zelto_movimientos SET anulado = NULL, asiento_anulacion_id = NULL WHERE id = "
        "'mv-7'",
        "UPDATE zelto_gastos SET pagado_c = pagado_c + 100 WHERE id = 'ga-1'"}},
      {"asientos revertidos de un registro",
       "zelto_gastos",
       {"UPDATE zelto_gastos SET estado = 'pendiente', motivo = NULL, anulado = NULL, "
        "asiento_anulacion_id = NULL WHERE id = 'ga-2'"}},
      {"asientos revertidos de un registro",
       "zelto_movimientos",
       {"UPDATE zelto_movimientos SET anulado = NULL, asiento_anulacion_id = NULL WHERE id = "
        "'mv-6'"}},
      // A collection's movement into another account, a second one, one the other way.
      {"cobros sin exactamente un movimiento",
       "zelto_cobros",
       {"UPDATE zelto_cobros SET cuenta_banco_id = 'cb-2' WHERE id = 'co-1'"}},
      {"cobros sin exactamente un movimiento",
       "zelto_movimientos",
       {"INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen, "
        "origen_id, asiento_id) VALUES ('mv-9', 'cb-1', '2026-03-07', 'ingreso', 500, 'cobro', "
        "'co-1', 'as-2')"}},
      {"cobros sin exactamente un movimiento",
       "zelto_movimientos",
       {"UPDATE zelto_movimientos SET tipo = 'egreso' WHERE id = 'mv-1'"}},
      {"pagos sin exactamente un movimiento",
       "zelto_pagos",
       {"UPDATE zelto_pagos SET cuenta_banco_id = 'cb-2' WHERE id = 'pa-1'"}},
      {"pagos sin exactamente un movimiento",
       "zelto_movimientos",
       {"UPDATE zelto_movimientos SET tipo = 'ingreso' WHERE id = 'mv-2'"}},
      {"pagos sin exactamente un movimiento",
       "zelto_movimientos",
       {"UPDATE zelto_movimientos SET monto_c = 301 WHERE id = 'mv-2'"}},
      // An opening amount changed, one without its movement, a second opening movement,
      // and a card's (what is owed) opened as money in.
      {"cuentas de fondos sin exactamente un movimiento de su saldo inicial",
       "zelto_cuentas_banco",
       {"UPDATE zelto_cuentas_banco SET saldo_inicial_c = 6000 WHERE id = 'cb-2'"}},
      {"cuentas de fondos sin exactamente un movimiento de su saldo inicial",
       "zelto_cuentas_banco",
       {"INSERT INTO zelto_cuentas_contables (id, codigo, nombre, tipo, subtipo, padre_id) VALUES "
        "('cc-1.1.02.09', '1.1.02.09', 'Banco Dos', 'activo', 'bank', 'cc-1.1.02')",
        "INSERT INTO zelto_cuentas_banco (id, nombre, tipo, moneda, saldo_inicial_c, "
        "fecha_inicial, cuenta_contable_id) VALUES ('cb-9', 'Banco Dos', 'banco', 'CRC', 100, "
        "'2026-03-01', 'cc-1.1.02.09')"}},
      {"cuentas de fondos sin exactamente un movimiento de su saldo inicial",
       "zelto_movimientos",
       {"INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen, "
        "origen_id, asiento_id) VALUES ('mv-9', 'cb-2', '2026-03-01', 'ingreso', 5000, "
        "'apertura', 'cb-2', 'as-6')"}},
      {"cuentas de fondos sin exactamente un movimiento de su saldo inicial", "zelto_movimientos",
       prueba::unir(
           {{"INSERT INTO zelto_cuentas_contables (id, codigo, nombre, tipo, subtipo, padre_id) "
             "VALUES ('cc-2.1.08.01', '2.1.08.01', 'Tarjeta', 'pasivo', 'credit_card', "
             "'cc-2.1.08')",
             "INSERT INTO zelto_cuentas_banco (id, nombre, tipo, moneda, saldo_inicial_c, "
             "fecha_inicial, cuenta_contable_id) VALUES ('cb-9', 'Tarjeta', 'tarjeta', 'CRC', "
             "300, '2026-03-01', 'cc-2.1.08.01')"},
            asiento("as-90", "apertura", "cb-9", "cc-3.1", "cc-2.1.08.01", 300),
            {"INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen, "
             "origen_id, asiento_id) VALUES ('mv-9', 'cb-9', '2026-03-01', 'ingreso', 300, "
             "'apertura', 'cb-9', 'as-90')",
             "UPDATE zelto_movimientos SET conciliado = 1 WHERE id = 'mv-9'"}})},
      // A movement of a collection nobody made, on an entry of its own.
      {"movimientos de un cobro, un pago o un saldo inicial que no existe", "zelto_movimientos",
       prueba::unir({asiento("as-90", "cobro", "co-9", "cc-1.1.02.01", "cc-1.1.03", 10),
                     {"INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, "
                      "origen, origen_id, asiento_id) VALUES ('mv-9', 'cb-1', '2026-03-07', "
                      "'ingreso', 10, 'cobro', 'co-9', 'as-90')"}})},
      // A line of nothing.
      {"líneas de estado de cuenta en cero",
       "zelto_lineas_banco",
       {"INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado) "
        "VALUES ('lb-9', 'cb-1', '2026-03-07', 0, 'h-9', 'pendiente')"}},
      // A line of another amount than its movement, one undone in name only, a movement
      // unmarked under its line.
      {"líneas conciliadas cuyos movimientos",
       "zelto_lineas_banco",
       {"UPDATE zelto_lineas_banco SET monto_c = 501 WHERE id = 'lb-1'"}},
      {"líneas conciliadas cuyos movimientos",
       "zelto_lineas_banco",
       {"UPDATE zelto_lineas_banco SET estado = 'pendiente' WHERE id = 'lb-1'"}},
      {"líneas conciliadas cuyos movimientos",
       "zelto_movimientos",
       {"UPDATE zelto_movimientos SET conciliado = 0 WHERE id = 'mv-1'"}},
      // The deposit undone with its movements, but its group left behind.
      {"líneas conciliadas cuyos movimientos",
       "zelto_lineas_banco",
       {"UPDATE zelto_movimientos SET conciliado = 0 WHERE id IN ('mv-g1', 'mv-g2')",
        "UPDATE zelto_lineas_banco SET estado = 'pendiente', movimiento_id = NULL WHERE id = "
        "'lb-grupo'"}},
      // A movement taken out of the group: the line no longer adds up.
      {"líneas conciliadas cuyos movimientos",
       "zelto_lineas_banco_movimientos",
       {"DELETE FROM zelto_lineas_banco_movimientos WHERE movimiento_id = 'mv-g2'",
        "UPDATE zelto_movimientos SET conciliado = 0 WHERE id = 'mv-g2'"}},
      // A payment's movement, of the other direction, put in the deposit's group.
      {"líneas conciliadas cuyos movimientos",
       "zelto_lineas_banco_movimientos",
       {"INSERT INTO zelto_lineas_banco_movimientos (movimiento_id, linea_id) VALUES ('mv-2', "
        "'lb-grupo')",
        "UPDATE zelto_movimientos SET conciliado = 1 WHERE id = 'mv-2'"}},
      // A collection of the group corrected to another amount with its application and
      // movement: the line no longer adds up.
      {"líneas conciliadas cuyos movimientos",
       "zelto_movimientos",
       {"UPDATE zelto_cobros SET monto_c = 101 WHERE id = 'co-g2'",
        "UPDATE zelto_aplicaciones SET monto_c = 101 WHERE id = 'ap-g2'",
        "UPDATE zelto_documentos SET aplicado_c = aplicado_c + 1 WHERE id = 'doc-1'",
        "UPDATE zelto_movimientos SET monto_c = 101 WHERE id = 'mv-g2'"}},
      // A movement of the group unmarked alone.
      {"líneas conciliadas cuyos movimientos",
       "zelto_movimientos",
       {"UPDATE zelto_movimientos SET conciliado = 0 WHERE id = 'mv-g2'"}},
      // A movement marked with no line, one named by two lines, a line undone with its
      // movement left marked.
      {"movimientos conciliados sin una línea",
       "zelto_movimientos",
       {"UPDATE zelto_movimientos SET conciliado = 1 WHERE id = 'mv-2'"}},
      {"movimientos conciliados sin una línea",
       "zelto_lineas_banco",
       {"INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado, "
        "movimiento_id) VALUES ('lb-9', 'cb-1', '2026-03-07', 500, 'h-9', 'conciliada', "
        "'mv-1')"}},
      {"movimientos conciliados sin una línea",
       "zelto_lineas_banco",
       {"UPDATE zelto_lineas_banco SET estado = 'pendiente', movimiento_id = NULL WHERE id = "
        "'lb-1'"}},
      // A second line reconciled with a movement the deposit already holds, and the
      // deposit's first movement named again in its group.
      {"movimientos conciliados sin una línea",
       "zelto_lineas_banco",
       {"INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado) "
        "VALUES ('lb-9', 'cb-1', '2026-03-07', 200, 'h-9', 'pendiente')",
        "UPDATE zelto_lineas_banco SET estado = 'conciliada', movimiento_id = 'mv-g1' WHERE id = "
        "'lb-9'"}},
      {"movimientos conciliados sin una línea",
       "zelto_lineas_banco_movimientos",
       {"INSERT INTO zelto_lineas_banco_movimientos (movimiento_id, linea_id) VALUES ('mv-g1', "
        "'lb-grupo')"}},
      // An issued invoice on an entry of another amount; a line taxed at another rate, or
      // not its quantity times its price.
      {"facturas y notas de crédito emitidas con un renglón", "zelto_documentos",
       prueba::unir({asiento("as-90", "factura", "doc-1", "cc-1.1.03", "cc-4.1.02", 1000),
                     {"UPDATE zelto_documentos SET asiento_id = 'as-90' WHERE id = 'doc-1'"}})},
      {"facturas y notas de crédito emitidas con un renglón",
       "zelto_documento_lineas",
       {"UPDATE zelto_documento_lineas SET tasa = 4 WHERE id = 'dl-1'"}},
      {"facturas y notas de crédito emitidas con un renglón",
       "zelto_documento_lineas",
       {"UPDATE zelto_documento_lineas SET precio_c = 1001 WHERE id = 'dl-1'"}},
      {"facturas y notas de crédito emitidas con un renglón",
       "zelto_documento_lineas",
       {"UPDATE zelto_documento_lineas SET descuento_pct = 10 WHERE id = 'dl-2'"}},
      {"gastos cuyo total no es",
       "zelto_gastos",
       {"UPDATE zelto_gastos SET impuesto_c = 1 WHERE id = 'ga-1'"}},
      {"gastos cuyo total no es", "zelto_gastos",
       prueba::unir({asiento("as-90", "gasto", "ga-1", "cc-5.2.03", "cc-2.1.01", 1000),
                     {"UPDATE zelto_gastos SET asiento_id = 'as-90' WHERE id = 'ga-1'"}})},
      // A collection in dollars applied to an invoice in colones, and each side's currency
      // changed under its applications.
      {"en otra moneda que su factura", "zelto_aplicaciones",
       prueba::unir(
           {asiento("as-90", "cobro", "co-9", "cc-1.1.02.01", "cc-1.1.03", 10),
            {"INSERT INTO zelto_cobros (id, cliente_id, fecha, monto_c, moneda, metodo, "
             "cuenta_banco_id, asiento_id) VALUES ('co-9', 'cli-1', '2026-03-07', 10, 'USD', "
             "'transferencia', 'cb-1', 'as-90')",
             "INSERT INTO zelto_aplicaciones (id, cliente_id, documento_id, origen, origen_id, "
             "monto_c, fecha, asiento_id) VALUES ('ap-9', 'cli-1', 'doc-1', 'cobro', 'co-9', 10, "
             "'2026-03-07', 'as-90')",
             "UPDATE zelto_documentos SET aplicado_c = aplicado_c + 10 WHERE id = 'doc-1'",
             "INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen, "
             "origen_id, asiento_id) VALUES ('mv-9', 'cb-1', '2026-03-07', 'ingreso', 10, "
             "'cobro', 'co-9', 'as-90')"}})},
      {"en otra moneda que su factura",
       "zelto_cobros",
       {"UPDATE zelto_cobros SET moneda = 'USD' WHERE id = 'co-1'"}},
      {"en otra moneda que su factura",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET moneda = 'USD' WHERE id = 'nc-1'"}},
      {"en otra moneda que su factura",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET moneda = 'USD' WHERE id = 'doc-1'"}},
      // A leg of another amount, one that forgets its transfer, a third leg.
      {"traslados que no son dos patas",
       "zelto_movimientos",
       {"UPDATE zelto_movimientos SET monto_c = 199 WHERE id = 'mv-5'"}},
      {"traslados que no son dos patas",
       "zelto_movimientos",
       {"UPDATE zelto_movimientos SET traslado_id = NULL WHERE id = 'mv-4'"}},
      {"traslados que no son dos patas",
       "zelto_movimientos",
       {"INSERT INTO zelto_movimientos (id, cuenta_banco_id, fecha, tipo, monto_c, origen, "
        "origen_id, traslado_id, asiento_id) VALUES ('mv-9', 'cb-1', '2026-03-06', 'egreso', "
        "200, 'traslado', 'tr-1', 'tr-1', 'as-7')"}},
      // A quote taken back with its invoice still there, and an invoice that forgets it.
      {"cotizaciones facturadas",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET estado = 'aceptada' WHERE id = 'q-1'"}},
      {"cotizaciones facturadas",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET referencia_id = NULL WHERE id = 'doc-2'"}},
      // Numbers no counter writes: a blank after it, another case, full-width digits,
      // another kind's prefix, another width, none.
      {"un número que su contador no escribió",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET numero = 'FAC-00001 ' WHERE id = 'doc-1'"}},
      {"un número que su contador no escribió",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET numero = 'fac-00001' WHERE id = 'doc-1'"}},
      {"un número que su contador no escribió",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET numero = 'FAC-０００01' WHERE id = 'doc-1'"}},
      {"un número que su contador no escribió",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET numero = 'NC-00001' WHERE id = 'doc-1'"}},
      {"un número que su contador no escribió",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET numero = 'FAC-0001' WHERE id = 'doc-1'"}},
      {"un número que su contador no escribió",
       "zelto_documentos",
       {"UPDATE zelto_documentos SET numero = 'FAC-' WHERE id = 'doc-1'"}},
      // The chart's tree: a parent of another kind than its children, an account coded
      // under another parent, one taken off its parent, a parent recoded away from its
      // children.
      {"cuentas que no son de la clase de su madre",
       "zelto_cuentas_contables",
       {"UPDATE zelto_cuentas_contables SET tipo = 'pasivo' WHERE id = 'cc-1.1.02'"}},
      {"cuentas que no son de la clase de su madre",
       "zelto_cuentas_contables",
       {"UPDATE zelto_cuentas_contables SET codigo = '1.1.03.01' WHERE id = 'cc-1.1.02.01'"}},
      {"cuentas que no son de la clase de su madre",
       "zelto_cuentas_contables",
       {"UPDATE zelto_cuentas_contables SET padre_id = NULL WHERE id = 'cc-1.1.02.01'"}},
      {"cuentas que no son de la clase de su madre",
       "zelto_cuentas_contables",
       {"UPDATE zelto_cuentas_contables SET codigo = '1.1.90' WHERE id = 'cc-1.1.02'"}},
      // A funds account made another kind, or its sub-account another subtype.
      {"cuentas de fondos cuya subcuenta contable no es del subtipo",
       "zelto_cuentas_banco",
       {"UPDATE zelto_cuentas_banco SET tipo = 'efectivo' WHERE id = 'cb-1'"}},
      {"cuentas de fondos cuya subcuenta contable no es del subtipo",
       "zelto_cuentas_contables",
       {"UPDATE zelto_cuentas_contables SET subtipo = NULL WHERE id = 'cc-1.1.02.01'"}},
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
        "revierte_id, moneda) VALUES ('as-97', " +
            std::string(prueba::kNumeroDeAsiento) +
            ", '2026-03-07', 'x', 'borrador', 'pago_anulado', 'pa-1', 'as-4', 'CRC')",
        std::string(prueba::kAvanzarAsientos),
        "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c) "
        "VALUES ('as-97-1', 'as-97', 0, 'cc-1.1.02.01', 300, 0), ('as-97-2', 'as-97', 1, "
        "'cc-2.1.01', 0, 300)",
        "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'as-97'",
        "UPDATE zelto_asientos SET estado = 'revertido' WHERE id = 'as-4'",
        "UPDATE zelto_movimientos SET anulado = " + anulado +
            ", asiento_anulacion_id = 'as-97' WHERE id = 'mv-2'"}},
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
                     asiento("as-98", "nota_credito", "nc-8", "cc-4.1.02", "cc-1.1.03", 10),
                     {"UPDATE zelto_documentos SET numero = " + numero_de("nota_credito") +
                      ", estado = 'emitida', emitido = '2026-03-07T10:00:00Z', aplicado_c = 10, "
                      "asiento_id = 'as-98' WHERE id = 'nc-8'"}})},
      // Sent again once accepted.
      {"zelto_documentos",
       "estado de una cotización",
       {"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado) VALUES "
        "('q-9', 'cotizacion', 'cli-1', '2026-03-07', 'CRC', 'borrador')",
        "UPDATE zelto_documentos SET estado = 'enviada' WHERE id = 'q-9'",
        "UPDATE zelto_documentos SET estado = 'aceptada' WHERE id = 'q-9'",
        "UPDATE zelto_documentos SET estado = 'enviada' WHERE id = 'q-9'"}},
      // Without the draft invoice made from it.
      {"zelto_documentos",
       "conversión de una cotización",
       {"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado) VALUES "
        "('q-9', 'cotizacion', 'cli-1', '2026-03-07', 'CRC', 'borrador')",
        "UPDATE zelto_documentos SET estado = 'facturada' WHERE id = 'q-9'"}},
      // Given back once the invoice made from it was issued.
      {"zelto_documentos", "cotización devuelta",
       prueba::unir(
           {{"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado) VALUES "
             "('q-9', 'cotizacion', 'cli-1', '2026-03-07', 'CRC', 'borrador')",
             "UPDATE zelto_documentos SET estado = 'enviada' WHERE id = 'q-9'",
             "UPDATE zelto_documentos SET estado = 'aceptada' WHERE id = 'q-9'",
             "INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, "
             "referencia_id) VALUES ('doc-8', 'factura', 'cli-1', '2026-03-07', 'CRC', "
             "'borrador', 'q-9')",
             "UPDATE zelto_documentos SET estado = 'facturada' WHERE id = 'q-9'"},
            emision("doc-8", "as-98", 10, "2026-03-07"),
            {"UPDATE zelto_documentos SET estado = 'aceptada' WHERE id = 'q-9'"}})},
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
        "VALUES ('lb-9', 'cb-1', '2026-03-07', 500, 'h-9', 'pendiente')",
        "UPDATE zelto_lineas_banco SET estado = 'conciliada' WHERE id = 'lb-9'"}},
      {"zelto_lineas_banco",
       "conciliación deshecha",
       {"INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado) "
        "VALUES ('lb-9', 'cb-1', '2026-03-07', 500, 'h-9', 'pendiente')",
        "UPDATE zelto_lineas_banco SET estado = 'conciliada', movimiento_id = 'mv-1' WHERE id = "
        "'lb-9'",
        "UPDATE zelto_lineas_banco SET estado = 'pendiente' WHERE id = 'lb-9'"}},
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
        "moneda) VALUES ('as-99', " +
            std::string(prueba::kNumeroDeAsiento) +
            ", '2026-03-07', 'x', 'borrador', 'manual', 'as-1', 'CRC')",
        std::string(prueba::kAvanzarAsientos),
        "UPDATE zelto_asientos SET moneda = 'USD' WHERE id = 'as-99'"}},
      // Posted without a currency.
      {"zelto_asientos",
       "mayorización",
       {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
        "VALUES ('as-99', " +
            std::string(prueba::kNumeroDeAsiento) +
            ", '2026-03-07', 'x', 'borrador', 'manual', NULL)",
        std::string(prueba::kAvanzarAsientos),
        "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c) "
        "VALUES ('as-99-1', 'as-99', 0, 'cc-1.1.01', 5, 0), ('as-99-2', 'as-99', 1, 'cc-3.1', 0, "
        "5)",
        "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'as-99'"}},
  };
  return r;
}

class Reglas : public testing::Test {
 protected:
  void SetUp() override {
    base_ = prueba::abrir(carpeta_ / "datos" / "zelto.db");
    for (const auto& lote : movimientos_del_programa()) ASSERT_EQ(prueba::lote(*base_, lote), "");
  }
  // The guards of single rows: every trigger but those that keep the totals and the
  // counters' numbering, which no guard is.
  static constexpr const char* kGuardas =
      "name NOT GLOB 'zelto_sumas_*' AND name NOT GLOB 'zelto_origen_*' AND name NOT GLOB "
      "'zelto_numeraciones_*'";
  // Drops the triggers for which `donde` (SQL over the schema's rows) holds: the guards,
  // so that a break reaches the rules alone, or a table's guards.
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
  quitar_guardas(kGuardas);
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
  quitar_guardas(kGuardas);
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

// An issued invoice as the builders write it: a draft with one line, then its entry, its
// number from the counter and the counter's advance.
std::vector<std::string> factura_emitida(const std::string& id, long long monto) {
  const std::string m = std::to_string(monto);
  return prueba::unir(
      {{"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado, subtotal_c, "
        "total_c) VALUES ('" +
            id + "', 'factura', 'cli-1', '2026-03-08', 'CRC', 'borrador', " + m + ", " + m + ")",
        "INSERT INTO zelto_documento_lineas (id, documento_id, descripcion, cantidad, precio_c, "
        "subtotal_c, total_c) VALUES ('" +
            id + "-l', '" + id + "', 'Servicio', 1, " + m + ", " + m + ", " + m + ")"},
       emision(id, "as-" + id, monto, "2026-03-08")});
}

// A number is judged by the prefix of its time: once the settings give the invoices
// another prefix, and later a next number further on, the invoices issued under each are
// kept, and a number under the old prefix past its last, under the new one before its
// first, or one the jump skipped, is refused.
TEST_F(Reglas, CadaNumeroSeJuzgaPorElPrefijoDeSuTiempo) {
  // What the settings send.
  auto numeracion = [](const std::string& prefijo, int siguiente) {
    return std::vector<std::string>{"UPDATE zelto_contadores SET prefijo = '" + prefijo +
                                    "', siguiente = MAX(siguiente, " + std::to_string(siguiente) +
                                    ") WHERE clave = 'factura' AND clave <> 'asiento'"};
  };
  ASSERT_EQ(prueba::lote(*base_, numeracion("F-", 1)), "");
  ASSERT_EQ(prueba::lote(*base_, factura_emitida("doc-9", 100)), "");
  ASSERT_EQ(prueba::lote(*base_, numeracion("F-", 10)), "");
  ASSERT_EQ(prueba::lote(*base_, factura_emitida("doc-10", 100)), "");
  EXPECT_EQ(prueba::filas(*base_,
                          "SELECT id, numero FROM zelto_documentos WHERE tipo = "
                          "'factura' ORDER BY numero"),
            Json::parse(R"([["doc-9","F-00004"],["doc-10","F-00010"],["doc-1","FAC-00001"],)"
                        R"(["doc-2","FAC-00002"],["doc-3","FAC-00003"]])"));
  EXPECT_EQ(prueba::valor(*base_, reglas::consulta_completa(regla_de("su contador no escribió"))),
            0);
  quitar_guardas(kGuardas);
  const struct {
    const char* numero;
    std::string_view codigo;
  } casos[] = {
      {"FAC-00004", "numero_ajeno"},
      {"F-00003", "numero_ajeno"},
      {"F-00007", "numero_ajeno"},
      // Not given yet under the prefix of today.
      {"F-00011", "contador_atrasado"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    EXPECT_EQ(prueba::lote(*base_, {"UPDATE zelto_documentos SET numero = '" +
                                    std::string(c.numero) + "' WHERE id = 'doc-1'"}),
              c.codigo);
  }
}

// The passphrase of the copies made while it lives is stretched once rather than the
// engine's many thousand times: what the copy tests try is a copy's rows, and stretching
// the passphrase three times a copy would otherwise be nearly all of their time.
class PocasVueltas {
 public:
  explicit PocasVueltas(Base& base) : base_(base) {
    antes_ = prueba::valor(base_, "PRAGMA cipher_default_kdf_iter").get<std::string>();
    prueba::ejecutar(base_, "PRAGMA cipher_default_kdf_iter = 1");
  }
  ~PocasVueltas() { prueba::ejecutar(base_, "PRAGMA cipher_default_kdf_iter = " + antes_); }
  PocasVueltas(const PocasVueltas&) = delete;
  PocasVueltas& operator=(const PocasVueltas&) = delete;

 private:
  Base& base_;
  std::string antes_;
};

// Edits a copy of `entera` at `copia` with `sql`, its guards set aside, as one with its
// password would outside the program, and tries to restore it.
Hecho restaurar_editada(Base& base, const fs::path& entera, const fs::path& copia,
                        const std::string& sql) {
  fs::copy_file(entera, copia, fs::copy_options::overwrite_existing);
  prueba::sin_guardas(copia, std::string(kClaveDeLaCopia), sql);
  return restaurar_copia(base, copia, kContrasenaDeLaCopia);
}

// A copy whose rows break a rule, edited outside the program with its password and its
// guards set aside, is refused, and the books stay as they were.
TEST_F(Reglas, UnaCopiaQueRompeUnaReglaNoSeRestaura) {
  PocasVueltas pocas_vueltas(*base_);
  const fs::path entera = carpeta_ / "entera.velmarzelto";
  const fs::path copia = carpeta_ / "copia.velmarzelto";
  ASSERT_TRUE(guardar_copia(*base_, entera, kContrasenaDeLaCopia));
  ASSERT_TRUE(restaurar_copia(*base_, entera, kContrasenaDeLaCopia));
  const Json antes = prueba::filas_de_los_libros(*base_);
  for (const Ruptura& r : rupturas()) {
    SCOPED_TRACE(std::string(r.regla) + " through " + std::string(r.tabla));
    std::string cambio;
    for (const std::string& s : r.sql) cambio += s + ";";
    // The edit breaks the rule it is about, not only another.
    const std::string cuantas = "SELECT (" + reglas::consulta_completa(regla_de(r.regla)) + ")";
    auto restaurada = restaurar_editada(*base_, entera, copia, cambio);
    EXPECT_NE(prueba::filas_archivo(copia, std::string(kClaveDeLaCopia), cuantas),
              Json::parse("[[0]]"));
    EXPECT_FALSE(restaurada);
    if (!restaurada) {
      EXPECT_EQ(restaurada.error(), "copia_invalida");
    }
    // Compared whole, named only by the rule: a failure need not print the books.
    EXPECT_TRUE(prueba::filas_de_los_libros(*base_) == antes) << "the books changed";
  }
}

// Every row of the copy at `copia` that breaks a rule of any migration, as (table, row,
// rule), read row by row from each migration's revision as a restore reads them.
Json rotas_en_la_copia(Base& base, const fs::path& copia) {
  Json r = Json::array();
  for (const Migracion& m : migraciones()) {
    if (m.revision.empty()) continue;
    auto sql = por_filas(base.conexion.tomar().db(), m.revision);
    EXPECT_TRUE(sql) << m.nombre << ": " << sql.error();
    if (!sql) continue;
    for (const Json& f : prueba::filas_archivo(copia, kClaveDeLaCopia, *sql)) r.push_back(f);
  }
  return r;
}

// The record's rows naming `filas` ((table, row, rule) each).
std::string nombrar(const Json& filas) {
  std::string r;
  for (const Json& f : filas) {
    r += "INSERT INTO zelto_filas_heredadas (tabla, fila, regla) VALUES (" +
         literal(f[0].get<std::string>()) + ", " + literal(f[1].get<std::string>()) + ", " +
         literal(f[2].get<std::string>()) + ");";
  }
  return r;
}

// A copy breaking a tie is taken only when its record names each row that breaks it with
// that very tie: older books kept such rows, and their copies restore. Named with every
// other break the edit made but not the tie's own rows, it is refused; named with those
// rows too, as the rule book's condition finds them, it restores, and the books hold the
// rows and their names.
TEST_F(Reglas, UnaCopiaSeRestauraSoloConLasFilasDeCadaReglaNombradasPorElla) {
  PocasVueltas pocas_vueltas(*base_);
  const fs::path entera = carpeta_ / "entera.velmarzelto";
  const fs::path copia = carpeta_ / "copia.velmarzelto";
  ASSERT_TRUE(guardar_copia(*base_, entera, kContrasenaDeLaCopia));
  std::set<std::string_view> probadas;
  for (const Ruptura& r : rupturas()) {
    const reglas::Regla& regla = regla_de(r.regla);
    if (!probadas.insert(regla.que).second) continue;
    SCOPED_TRACE(std::string(regla.que));
    std::string cambio;
    for (const std::string& s : r.sql) cambio += s + ";";
    fs::copy_file(entera, copia, fs::copy_options::overwrite_existing);
    prueba::sin_guardas(copia, std::string(kClaveDeLaCopia), cambio);
    const std::string suyas_sql = "SELECT " + literal(regla.tabla) + ", " +
                                  std::string(regla.alias) + "." + std::string(regla.clave) + ", " +
                                  literal(regla.que) + " FROM " + std::string(regla.tabla) + " " +
                                  std::string(regla.alias) + " WHERE " +
                                  reglas::condicion_completa(regla) + " ORDER BY 2";
    const Json suyas = prueba::filas_archivo(copia, kClaveDeLaCopia, suyas_sql);
    ASSERT_FALSE(suyas.empty()) << "the edit breaks no row of the rule";
    Json otras = Json::array();
    for (const Json& f : rotas_en_la_copia(*base_, copia)) {
      if (f[2].get<std::string>() != regla.que) otras.push_back(f);
    }
    const fs::path editada = carpeta_ / "editada.velmarzelto";
    fs::copy_file(copia, editada, fs::copy_options::overwrite_existing);
    {
      prueba::sin_guardas(copia, std::string(kClaveDeLaCopia), nombrar(otras));
      const Json antes = prueba::filas_de_los_libros(*base_);
      auto restaurada = restaurar_copia(*base_, copia, kContrasenaDeLaCopia);
      EXPECT_FALSE(restaurada) << "restored with the rule's rows not named";
      if (!restaurada) {
        EXPECT_EQ(restaurada.error(), "copia_invalida");
      }
      EXPECT_TRUE(prueba::filas_de_los_libros(*base_) == antes) << "the books changed";
    }
    prueba::sin_guardas(editada, std::string(kClaveDeLaCopia), nombrar(otras) + nombrar(suyas));
    auto restaurada = restaurar_copia(*base_, editada, kContrasenaDeLaCopia);
    EXPECT_TRUE(restaurada) << restaurada.error();
    EXPECT_EQ(prueba::filas(*base_, suyas_sql), suyas);
    EXPECT_EQ(prueba::filas(*base_,
                            "SELECT tabla, fila, regla FROM zelto_filas_heredadas WHERE "
                            "regla = " +
                                literal(regla.que) + " ORDER BY 2"),
              suyas);
  }
  // Every rule was tried.
  EXPECT_EQ(probadas.size(), reglas::tabla_de_reglas().size());
  // So with a row that has no key, named as the engine quotes none.
  {
    fs::copy_file(entera, copia, fs::copy_options::overwrite_existing);
    const std::string alta = "INSERT INTO zelto_clientes (id, nombre) VALUES (NULL, 'Carla');";
    const Json suya = Json::array(
        {Json::array({"zelto_clientes", "NULL", reglas::que_de_la_clave("zelto_clientes")})});
    prueba::sin_guardas(copia, std::string(kClaveDeLaCopia), alta);
    EXPECT_EQ(rotas_en_la_copia(*base_, copia), suya);
    auto rechazada = restaurar_copia(*base_, copia, kContrasenaDeLaCopia);
    EXPECT_FALSE(rechazada);
    fs::copy_file(entera, copia, fs::copy_options::overwrite_existing);
    prueba::sin_guardas(copia, std::string(kClaveDeLaCopia), alta + nombrar(suya));
    auto restaurada = restaurar_copia(*base_, copia, kContrasenaDeLaCopia);
    EXPECT_TRUE(restaurada) << restaurada.error();
    EXPECT_EQ(prueba::valor(*base_, "SELECT count(*) FROM zelto_clientes WHERE id IS NULL"), 1);
  }
}

// Every key of every table is a text. A row whose key is none, or bytes, written by a
// batch is refused with its own code, in whichever table (where the key names another
// table's row, the engine's reference check refuses it first, and a key declared NOT NULL
// is never none); a copy that holds one is not restored. The tables are read from the schema, so a
// new one is tried as it comes: a row of it no other row names has its key taken away, or, where
// every row is named, a new row is written without one; a table with neither fails the test.
TEST_F(Reglas, UnaFilaCuyaClaveNoEsUnTextoSeRechaza) {
  const std::map<std::string, std::vector<std::string>> altas_sin_clave = {
      {"zelto_asientos",
       {"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
        "VALUES (NULL, " +
            std::string(prueba::kNumeroDeAsiento) +
            ", '2026-03-08', 'Ajuste', 'borrador', 'manual', 'CRC')",
        std::string(prueba::kAvanzarAsientos)}},
      {"zelto_clientes", {"INSERT INTO zelto_clientes (id, nombre) VALUES (NULL, 'Carla')"}},
      {"zelto_cuentas_banco",
       {"INSERT INTO zelto_cuentas_contables (id, codigo, nombre, tipo, subtipo, padre_id) VALUES "
        "('cc-1.1.02.02', '1.1.02.02', 'Ahorros', 'activo', 'bank', 'cc-1.1.02')",
        "INSERT INTO zelto_cuentas_banco (id, nombre, tipo, moneda, cuenta_contable_id) VALUES "
        "(NULL, 'Ahorros', 'ahorro', 'CRC', 'cc-1.1.02.02')"}},
      {"zelto_documentos",
       {"INSERT INTO zelto_documentos (id, tipo, cliente_id, fecha, moneda, estado) VALUES "
        "(NULL, 'cotizacion', 'cli-1', '2026-03-08', 'CRC', 'borrador')"}},
  };
  const auto claves = reglas::claves_de_texto(base_->conexion.tomar().db());
  ASSERT_GT(claves.size(), 20u);
  struct Cambio {
    std::string tabla, clave;
    std::vector<std::string> sql;
    // What a batch is refused with: the check's code, or, for a key that names another
    // table's row, the engine's own reference check, which comes first.
    std::string error = std::string(reglas::kClaveInvalida);
  };
  std::vector<Cambio> cambios;
  for (const auto& [tabla, clave] : claves) {
    SCOPED_TRACE(tabla);
    std::string libre;
    for (const Json& f :
         prueba::filas(*base_,
                       "SELECT m.name, f.\"from\" FROM sqlite_master m, "
                       "pragma_foreign_key_list(m.name) f WHERE m.type = 'table' AND f.\"table\" "
                       "= '" +
                           tabla + "'")) {
      libre += " AND NOT EXISTS (SELECT 1 FROM " + f[0].get<std::string>() + " h WHERE h." +
               f[1].get<std::string>() + " = t." + clave + ")";
    }
    const std::string fila = "(SELECT t.rowid FROM " + tabla + " t WHERE 1" + libre + " LIMIT 1)";
    const auto alta = altas_sin_clave.find(tabla);
    if (alta != altas_sin_clave.end()) {
      cambios.push_back({tabla, clave, alta->second});
    } else if (prueba::valor(*base_, "SELECT " + fila + " IS NOT NULL") == 1) {
      const std::string columna =
          "FROM pragma_table_info('" + tabla + "') WHERE name = '" + clave + "'";
      // A key the schema declares NOT NULL never holds one: the engine refuses it itself.
      const bool nunca_nula = prueba::valor(*base_, "SELECT \"notnull\" " + columna) == 1;
      const bool nombra_otra =
          prueba::valor(*base_, "SELECT count(*) FROM pragma_foreign_key_list('" + tabla +
                                    "') WHERE \"from\" = '" + clave + "'") != 0;
      for (const std::string mala : {"NULL", "x'6964'"}) {
        if (mala == "NULL" && nunca_nula) continue;
        cambios.push_back(
            {tabla,
             clave,
             {"UPDATE " + tabla + " SET " + clave + " = " + mala + " WHERE rowid = " + fila},
             nombra_otra ? "sentencia 1: FOREIGN KEY constraint failed"
                         : std::string(reglas::kClaveInvalida)});
      }
    } else {
      ADD_FAILURE() << "no row to try";
    }
  }
  const Json antes = prueba::filas_de_los_libros(*base_);
  {
    PocasVueltas pocas_vueltas(*base_);
    const fs::path entera = carpeta_ / "entera.velmarzelto";
    const fs::path copia = carpeta_ / "copia.velmarzelto";
    ASSERT_TRUE(guardar_copia(*base_, entera, kContrasenaDeLaCopia));
    for (const Cambio& c : cambios) {
      SCOPED_TRACE(c.sql.back());
      std::string cambio;
      for (const std::string& s : c.sql) cambio += s + ";";
      auto restaurada = restaurar_editada(*base_, entera, copia, cambio);
      EXPECT_EQ(prueba::filas_archivo(
                    copia, std::string(kClaveDeLaCopia),
                    "SELECT count(*) FROM " + c.tabla + " WHERE typeof(" + c.clave + ") <> 'text'"),
                Json::parse("[[1]]"));
      EXPECT_FALSE(restaurada);
      if (!restaurada) {
        EXPECT_EQ(restaurada.error(), "copia_invalida");
      }
    }
    EXPECT_TRUE(prueba::filas_de_los_libros(*base_) == antes) << "the books changed";
  }
  quitar_guardas(kGuardas);
  for (const Cambio& c : cambios) {
    SCOPED_TRACE(c.sql.back());
    EXPECT_EQ(prueba::lote(*base_, c.sql), c.error);
  }
  EXPECT_TRUE(prueba::filas_de_los_libros(*base_) == antes) << "the books changed";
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

// Each check a batch makes, in each of its forms, as the engine would read it: the steps
// that walk a table whole rather than by an index.
std::vector<std::string> revisiones_que_recorren(Base& base) {
  std::vector<std::string> recorren;
  for (const reglas::Regla& r : reglas::tabla_de_reglas()) {
    for (const reglas::Ancla& a : r.anclas) {
      for (const auto& [valores, enteras] : formas(r)) {
        const std::string consulta = reglas::consulta_de_lote(r, a, valores, enteras);
        if (consulta.empty()) continue;
        for (const Json& paso : prueba::filas(base, "EXPLAIN QUERY PLAN " + consulta)) {
          const std::string detalle = paso[3].get<std::string>();
          // Only the list of touched values is walked whole, and the counters, a table of a
          // row per kind of number that never grows with the books, and the chart, which grows
          // with the person's accounts alone (where a scan of it is what the planner finds
          // cheapest).
          if (detalle == "SCAN c" && r.tabla == "zelto_contadores") continue;
          if (detalle == "SCAN k" && r.tabla == "zelto_cuentas_contables") continue;
          if (detalle.starts_with("SCAN ") && detalle.find("json_each") == std::string::npos &&
              detalle.find("USING") == std::string::npos)
            recorren.push_back(std::string(r.que) + " through " + std::string(a.tabla) + ": " +
                               detalle);
        }
      }
    }
  }
  return recorren;
}

// Each rule's check over a batch's rows reads by index: its cost follows the rows the
// batch touched, never the size of the books.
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

// A batch's check is written for one value, bound as itself, and for a list of them, and a
// rule with a sum for none of its rows read whole, one and a list: with each rule broken in
// turn, every form finds, for each value and each row to read whole, what the form over
// lists finds given the same in lists, and with no row read whole, what an empty list does.
TEST_F(Reglas, CadaFormaDeUnaRevisionHallaLasMismasFilas) {
  using reglas::Cuantos;
  quitar_guardas(kGuardas);
  auto uso = base_->conexion.tomar();
  sqlite3* db = uso.db();
  auto textos = [&](const std::string& sql, const std::vector<std::string>& atados) {
    std::set<std::string> r;
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db) << ": " << sql;
    for (std::size_t i = 0; i < atados.size(); ++i) {
      sqlite3_bind_text(s, static_cast<int>(i + 1), atados[i].c_str(), -1, SQLITE_TRANSIENT);
    }
    while (sqlite3_step(s) == SQLITE_ROW) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      r.emplace(t ? t : "");
    }
    EXPECT_EQ(sqlite3_finalize(s), SQLITE_OK) << sqlite3_errmsg(db) << ": " << sql;
    return r;
  };
  auto lista = [](const std::set<std::string>& x) { return Json(x).dump(); };
  std::set<std::string> halladas;
  for (const Ruptura& ru : rupturas()) {
    SCOPED_TRACE(std::string(ru.regla) + " through " + std::string(ru.tabla));
    ASSERT_EQ(sqlite3_exec(db, "SAVEPOINT forma", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const std::string& x : ru.sql)
      EXPECT_EQ(sqlite3_exec(db, x.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << x;
    for (const reglas::Regla& r : reglas::tabla_de_reglas()) {
      const std::set<std::string> claves =
          textos("SELECT " + std::string(r.clave) + " FROM " + std::string(r.tabla), {});
      for (const reglas::Ancla& a : r.anclas) {
        SCOPED_TRACE(std::string(r.que) + " by " + std::string(a.tabla));
        const std::set<std::string> valores =
            textos("SELECT DISTINCT " + std::string(a.columna) + " FROM " + std::string(a.tabla) +
                       " WHERE " + std::string(a.columna) + " IS NOT NULL",
                   {});
        const auto todas = [&](Cuantos v, Cuantos e) {
          return reglas::consulta_de_lote(r, a, v, e);
        };
        // The forms over lists, which each other form must match given the same values.
        const auto por_listas = [&](const std::set<std::string>& v,
                                    const std::set<std::string>& e) {
          return textos(todas(Cuantos::varios, Cuantos::varios), {lista(v), lista(e)});
        };
        if (!por_listas(valores, claves).empty() && regla_de(ru.regla).que == r.que)
          halladas.insert(std::string(r.que));
        for (const std::string& v : valores) {
          EXPECT_EQ(textos(todas(Cuantos::uno, Cuantos::varios), {v, lista(claves)}),
                    por_listas({v}, claves))
              << v;
        }
        if (!r.suma) continue;
        for (const std::string& k : claves) {
          EXPECT_EQ(textos(todas(Cuantos::varios, Cuantos::uno), {lista(valores), k}),
                    por_listas(valores, {k}))
              << k;
        }
        const std::string sin = todas(Cuantos::varios, Cuantos::ninguno);
        EXPECT_EQ(sin.empty() ? std::set<std::string>() : textos(sin, {lista(valores)}),
                  por_listas(valores, {}));
        if (sin.empty()) continue;
        for (const std::string& v : valores) {
          EXPECT_EQ(textos(todas(Cuantos::uno, Cuantos::ninguno), {v}), por_listas({v}, {})) << v;
        }
      }
    }
    ASSERT_EQ(sqlite3_exec(db, "ROLLBACK TO forma; RELEASE forma", nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  // Each break is found, so no form was compared over nothing alone.
  for (const reglas::Regla& r : reglas::tabla_de_reglas())
    EXPECT_TRUE(halladas.count(std::string(r.que))) << r.que;
}

}  // namespace
}  // namespace zelto
