// Long replies through the test host: they come in pieces that join to exactly the value,
// and while a receipt of the largest size is viewed the books' reads keep answering, with
// the time they take printed as the benchmark figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "src/comun/codificacion.h"
#include "src/comun/json.h"
#include "src/pasarela/anfitrion_de_prueba.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using prueba::Anfitrion;

class RespuestasLargas : public ::testing::Test {
 protected:
  void SetUp() override {
    anfitrion.emplace(raiz / "datos", carpeta.entorno(),
                      std::vector<std::string>{"--llavero", "memoria"});
    ASSERT_TRUE(anfitrion->llamar("zelto_abrir_base").contains("ok"));
  }
  // How many lines the host wrote for the reply of `id`.
  long lineas_de(int id) {
    const auto l = anfitrion->lineas();
    return std::count(l.begin(), l.end(), id);
  }

  prueba::CarpetaDeAnfitrion carpeta{"zelto-respuestas"};
  const fs::path& raiz = carpeta.raiz;
  // Declared after its folder, so it ends before the folder is removed.
  std::optional<Anfitrion> anfitrion;
};

TEST_F(RespuestasLargas, UnReciboGrandeLlegaEnteroSinDetenerLasLecturas) {
  // 15 MiB of bytes no compression or pattern could shorten: a 20 MB reply.
  std::string bytes(15u << 20, '\0');
  std::mt19937_64 azar(36);
  for (auto& b : bytes) b = static_cast<char>(azar());
  const fs::path archivo = raiz / "recibo.pdf";
  std::ofstream(archivo, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  ASSERT_TRUE(anfitrion->dialogo(archivo.string()).contains("ok"));
  const Json elegido = anfitrion->llamar("zelto_adjunto_elegir");
  ASSERT_TRUE(elegido.contains("ok")) << elegido.dump();
  const std::string id = elegido["ok"]["id"];
  const std::string esperado = a_base64(bytes);

  const Json lectura{{"sql", "SELECT count(*) AS n FROM zelto_cuentas_contables"},
                     {"params", Json::array()}};
  auto leer = [&] {
    const auto inicio = std::chrono::steady_clock::now();
    const Json r = anfitrion->llamar("zelto_consultar", lectura);
    EXPECT_TRUE(r.contains("ok")) << r.dump();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
        .count();
  };
  std::vector<double> solas, durante;
  for (int i = 0; i < 100; ++i) solas.push_back(leer());

  for (int vista = 0; vista < 5; ++vista) {
    const int pedido = anfitrion->enviar("zelto_adjunto_ver", {{"id", id}});
    while (!anfitrion->llego(pedido)) {
      durante.push_back(leer());
      std::this_thread::sleep_for(1ms);
    }
    const Json r = anfitrion->esperar(pedido, 60s);
    ASSERT_TRUE(r.contains("ok")) << r.dump().substr(0, 300);
    EXPECT_TRUE(r["ok"].get<std::string>() == esperado) << "the joined pieces differ";
    // Many pieces of a fraction of a megabyte, then the line that closes them.
    EXPECT_GT(lineas_de(pedido), 20);
  }

  auto cifras = [](std::vector<double> t) {
    std::sort(t.begin(), t.end());
    char texto[160];
    std::snprintf(texto, sizeof texto, "mediana %.2f ms, p99 %.2f ms, máximo %.2f ms (%zu)",
                  t[t.size() / 2], t[std::min(t.size() - 1, t.size() * 99 / 100)], t.back(),
                  t.size());
    return std::string(texto);
  };
  std::printf("Lectura de los libros sola: %s\n", cifras(solas).c_str());
  std::printf("Lectura mientras se ve un recibo de 15 MiB: %s\n", cifras(durante).c_str());
}

// A long reply comes as pieces of its JSON text, every character past ASCII as its escape,
// so the reader decodes nothing: the rows come back as the engine gave them.
TEST_F(RespuestasLargas, UnaConsultaLargaLlegaComoLaDioElMotor) {
  const Json consulta{
      {"sql",
       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
       "SELECT i, 'línea «' || i || '» \"cita\" \\ ñ ' || hex(randomblob(20)) AS t FROM n"},
      {"params", Json::array()}};
  const int pedido = anfitrion->enviar("zelto_consultar", consulta);
  const Json r = anfitrion->esperar(pedido, 60s);
  ASSERT_TRUE(r.contains("ok")) << r.dump().substr(0, 300);
  ASSERT_EQ(r["ok"].size(), 20000u);
  EXPECT_GT(lineas_de(pedido), 2);
  EXPECT_EQ(anfitrion->bytes_no_ascii_en_piezas(), 0u);
  for (std::size_t i = 0; i < 20000; i += 997) {
    const std::string t = r["ok"][i]["t"];
    EXPECT_EQ(t.rfind("línea «" + std::to_string(i + 1) + "» \"cita\" \\ ñ ", 0), 0u) << t;
    EXPECT_EQ(r["ok"][i]["i"], i + 1);
  }
  // A short reply is still one line.
  const int corta =
      anfitrion->enviar("zelto_consultar", {{"sql", "SELECT 1 AS uno"}, {"params", Json::array()}});
  EXPECT_EQ(anfitrion->esperar(corta), (Json{{"ok", Json::parse(R"([{"uno":1}])")}}));
  EXPECT_EQ(lineas_de(corta), 1);
}

// A long text a command gives as it is (the journal's) comes as the text itself: each
// piece one byte for each character while they all lie below U+0100, and the piece that
// holds one past it as UTF-8; the text joined is the journal's file without its mark.
TEST_F(RespuestasLargas, UnTextoLargoLlegaComoSeEscribio) {
  const auto lote = [](std::vector<std::string> sentencias) {
    Json l = Json::array();
    for (auto& s : sentencias) l.push_back({{"sql", std::move(s)}, {"params", Json::array()}});
    return Json{{"lote", l}};
  };
  // An entry of ASCII alone, then one with a line past U+00FF: the pieces come as the
  // text's own bytes, as one byte a character and, one of them between two others, as UTF-8.
  const Json escrito = anfitrion->llamar(
      "zelto_ejecutar",
      lote({"INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
            "VALUES ('as-abre', (SELECT siguiente FROM zelto_contadores WHERE clave = "
            "'asiento'), '2025-03-02', 'Apertura', 'borrador', 'manual', 'CRC')",
            "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c, "
            "detalle) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
            "2499) SELECT 'a-' || i, 'as-abre', i, iif(i % 2, 'cc-1.1.05', 'cc-1.1.01'), "
            "iif(i % 2, 0, 100), iif(i % 2, 100, 0), 'linea ' || i || ' ' || hex(randomblob(20)) "
            "FROM n",
            "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'as-abre'",
            "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'asiento'",
            "INSERT INTO zelto_asientos (id, numero, fecha, descripcion, estado, origen, moneda) "
            "VALUES ('as-largo', (SELECT siguiente FROM zelto_contadores WHERE clave = "
            "'asiento'), '2025-03-04', 'Cierre «largo»', 'borrador', 'manual', 'CRC')",
            "INSERT INTO zelto_asiento_lineas (id, asiento_id, orden, cuenta_id, debe_c, haber_c, "
            "detalle) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
            "2999) SELECT 'l-' || i, 'as-largo', i, iif(i % 2, 'cc-4.1.02', 'cc-1.1.01'), "
            "iif(i % 2, 0, 100), iif(i % 2, 100, 0), 'línea ' || i || iif(i = 1600, ' 日本 😀', '') "
            "|| ' \"cita\", ñ ' || hex(randomblob(20)) FROM n",
            "UPDATE zelto_asientos SET estado = 'mayorizado' WHERE id = 'as-largo'",
            "UPDATE zelto_contadores SET siguiente = siguiente + 1 WHERE clave = 'asiento'"}));
  ASSERT_TRUE(escrito.contains("ok")) << escrito.dump();
  const Json periodo{{"moneda", "CRC"}, {"desde", "2025-03-01"}, {"hasta", "2025-03-31"}};

  const int pedido = anfitrion->enviar("zelto_libro_diario", periodo);
  const Json r = anfitrion->esperar(pedido, 60s);
  ASSERT_TRUE(r.contains("ok")) << r.dump().substr(0, 300);
  EXPECT_EQ(anfitrion->piezas_de(pedido),
            (std::vector<std::string>{"latin1", "latin1", "utf8", "latin1"}));

  const fs::path archivo = raiz / "diario.csv";
  ASSERT_TRUE(anfitrion->dialogo(archivo.string()).contains("ok"));
  Json args = periodo;
  args["nombre"] = "diario.csv";
  ASSERT_EQ(anfitrion->llamar("zelto_exportar_libro_diario", args), (Json{{"ok", true}}));
  std::ifstream f(archivo, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(f), {}};
  ASSERT_GT(bytes.size(), 3u);
  EXPECT_TRUE(r["ok"].get<std::string>() == bytes.substr(3)) << "the joined pieces differ";
  EXPECT_NE(bytes.find("línea 1600 日本 😀 \"\"cita\"\", ñ "), std::string::npos);
  EXPECT_NE(bytes.find(",Apertura,1,1.1.01,"), std::string::npos);

  // The benchmark's own command writes that same text and answers with its length alone.
  EXPECT_EQ(anfitrion->llamar("zelto_prueba_libro_diario", periodo),
            (Json{{"ok", Json{{"bytes", bytes.size() - 3}}}}));
  EXPECT_EQ(anfitrion->llamar("zelto_prueba_libro_diario", Json{{"moneda", "CRC"}}),
            (Json{{"error", "invalid args: falta desde"}}));
}

}  // namespace
}  // namespace zelto
