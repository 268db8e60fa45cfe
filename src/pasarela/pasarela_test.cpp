// The test host under hostile input: requests nested far deeper than any command needs
// are answered with an error, by id where the id survives, and the host keeps working.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "src/comun/json.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;

struct Corrida {
  std::vector<Json> respuestas;  // one per line the host wrote, in order
  int estado = 0;                // as waitpid reports it
};

// Runs the host over the bytes of `texto` (then end of input) in a fresh data folder.
Corrida correr_texto(const std::string& texto) {
  std::string plantilla = (fs::temp_directory_path() / "zelto-pasarela.XXXXXX").string();
  if (!mkdtemp(plantilla.data())) std::abort();
  const fs::path entrada = fs::path(plantilla) / "entrada";
  const fs::path salida = fs::path(plantilla) / "salida";
  {
    std::FILE* f = std::fopen(entrada.c_str(), "wb");
    std::fwrite(texto.data(), 1, texto.size(), f);
    std::fclose(f);
  }
  Corrida c;
  const pid_t hijo = fork();
  if (hijo == 0) {
    if (!std::freopen(entrada.c_str(), "rb", stdin) || !std::freopen(salida.c_str(), "wb", stdout))
      _exit(126);
    execl(ZELTO_PASARELA, "zelto-pasarela", "--carpeta", (fs::path(plantilla) / "datos").c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  waitpid(hijo, &c.estado, 0);
  std::FILE* f = std::fopen(salida.c_str(), "rb");
  std::string linea;
  for (int ch; (ch = std::fgetc(f)) != EOF;) {
    if (ch != '\n') {
      linea += static_cast<char>(ch);
      continue;
    }
    c.respuestas.push_back(Json::parse(linea, nullptr, false));
    linea.clear();
  }
  std::fclose(f);
  fs::remove_all(plantilla);
  return c;
}

// Runs the host over `lineas`, each ended by a newline.
Corrida correr(const std::vector<std::string>& lineas) {
  std::string texto;
  for (const auto& l : lineas) texto += l + "\n";
  return correr_texto(texto);
}

std::string hondo(int niveles, const std::string& dentro = "") {
  return std::string(static_cast<std::size_t>(niveles), '[') + dentro +
         std::string(static_cast<std::size_t>(niveles), ']');
}

TEST(PasarelaDePrueba, LoQueAnidaDemasiadoSeRechazaYSigueAtendiendo) {
  const std::string error = "invalid args: the request is nested too deeply";
  // The arguments may nest as deep as through the window's bridge (512 levels, the
  // arguments object included), and no deeper.
  const std::string anotar =
      R"("cmd":"zelto_bitacora_anotar","args":{"area":"x","mensaje":"y","otra":)";
  const struct {
    std::string linea;
    Json id;
    bool ok;
  } casos[] = {
      {R"({"id":1,"cmd":"zelto_diagnostico","args":{"x":)" + hondo(100000) + "}}", 1, false},
      {R"({"id":)" + hondo(100000, "2") + R"(,"cmd":"zelto_diagnostico","args":{}})", nullptr,
       false},
      {R"({"id":3,"cmd":"zelto_consultar","args":{"sql":"SELECT 1","params":)" + hondo(100000) +
           "}}",
       3, false},
      {R"({"id":4,"cmd":"nada","args":)" + hondo(100000) + "}", 4, false},
      {R"({"id":5,"dialogo":)" + hondo(100000) + "}", 5, false},
      {R"({"id":6,)" + anotar + hondo(511) + "}}", 6, true},
      {R"({"id":7,)" + anotar + hondo(512) + "}}", 7, false},
      {R"({"id":8,"cmd":"zelto_diagnostico","args":{}})", 8, true},
  };
  std::vector<std::string> lineas;
  for (const auto& c : casos) lineas.push_back(c.linea);
  const Corrida corrida = correr(lineas);
  ASSERT_TRUE(WIFEXITED(corrida.estado)) << "the host died: " << corrida.estado;
  EXPECT_EQ(WEXITSTATUS(corrida.estado), 0);
  ASSERT_EQ(corrida.respuestas.size(), std::size(casos));
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    const Json& r = corrida.respuestas[i];
    EXPECT_EQ(r["id"], casos[i].id) << i;
    if (casos[i].ok)
      EXPECT_TRUE(r.contains("ok")) << i << ": " << r.dump();
    else
      EXPECT_EQ(r.value("error", ""), error) << i << ": " << r.dump().substr(0, 200);
  }
}

// Input comes in blocks far smaller than some requests and far larger than most: every
// line is answered once and whole, wherever the block edges fall.
TEST(PasarelaDePrueba, CadaLineaSeAtiendeEnteraComoSeaQueLlegue) {
  auto pedido = [](int id, std::size_t relleno) {
    return R"({"id":)" + std::to_string(id) +
           R"(,"cmd":"zelto_bitacora_anotar","args":{"area":"x","mensaje":")" +
           std::string(relleno, 'm') + R"("}})";
  };
  const struct {
    const char* caso;
    std::string texto;
    std::vector<int> ids;
  } casos[] = {
      {"a last line without its newline", pedido(1, 1) + "\n" + pedido(2, 1), {1, 2}},
      {"lines far longer than a block",
       pedido(1, 300000) + "\n" + pedido(2, 70000) + "\n" + pedido(3, 1) + "\n",
       {1, 2, 3}},
      {"blank lines and carriage returns between",
       "\n \t\r\n" + pedido(1, 1) + "\r\n\n\n" + pedido(2, 1) + "\n\r\n",
       {1, 2}},
      {"nothing at all", "", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Corrida r = correr_texto(c.texto);
    EXPECT_TRUE(WIFEXITED(r.estado) && WEXITSTATUS(r.estado) == 0);
    std::vector<int> ids;
    for (const Json& j : r.respuestas) {
      ASSERT_TRUE(j.is_object() && j.contains("ok")) << j.dump();
      ids.push_back(j["id"].get<int>());
    }
    EXPECT_EQ(ids, c.ids);
  }

  // Many requests in one stretch, each small: all of them, in order.
  std::string muchos;
  std::vector<int> esperados;
  for (int i = 1; i <= 3000; ++i) {
    muchos += pedido(i, static_cast<std::size_t>(i % 97)) + "\n";
    esperados.push_back(i);
  }
  Corrida r = correr_texto(muchos);
  std::vector<int> ids;
  for (const Json& j : r.respuestas) ids.push_back(j.value("id", 0));
  EXPECT_EQ(ids, esperados);
}

}  // namespace
}  // namespace zelto
