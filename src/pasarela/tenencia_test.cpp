// One program holds the books at a time: a second test host on the same data folder is
// refused, before it opens anything, for as long as the first lives (its books erased
// meanwhile included), and admitted once the first is killed; the refused one cannot
// erase them either.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "src/pasarela/anfitrion_de_prueba.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;
using prueba::Anfitrion;

class Tenencia : public ::testing::Test {
 protected:
  Entorno entorno() const { return carpeta.entorno(); }
  const std::vector<std::string> opciones{"--llavero", "memoria"};
  static Json escribir(Anfitrion& a, const std::string& id) {
    return a.llamar(
        "zelto_ejecutar",
        {{"lote",
          Json::array({Json{{"sql", "INSERT INTO zelto_clientes (id, nombre) VALUES (?1, ?2)"},
                            {"params", Json::array({id, "Cliente"})}}})}});
  }
  prueba::CarpetaDeAnfitrion carpeta{"zelto-tenencia"};
  const fs::path& raiz = carpeta.raiz;
};

TEST_F(Tenencia, UnSegundoAnfitrionEsperaAQueElPrimeroMuera) {
  std::optional<Anfitrion> primero;
  primero.emplace(raiz / "datos", entorno(), opciones);
  ASSERT_EQ(primero->llamar("zelto_abrir_base")["ok"]["ok"], true);
  ASSERT_TRUE(escribir(*primero, "cli-antes").contains("ok"));

  Anfitrion segundo(raiz / "datos", entorno(), opciones);
  const Json rechazo =
      Json::parse(R"({"ok": {"ok": false, "version": 0, "nueva": false, "error": "base_en_uso"}})");
  EXPECT_EQ(segundo.llamar("zelto_abrir_base"), rechazo);
  // It opened nothing: asking again finds no books, and the first goes on writing.
  EXPECT_EQ(segundo.llamar("zelto_abrir_base"), rechazo);
  const Json lectura{{"sql", "SELECT 1"}, {"params", Json::array()}};
  EXPECT_EQ(segundo.llamar("zelto_consultar", lectura),
            Json::parse(R"({"error": "base_no_abierta"})"));
  EXPECT_TRUE(escribir(*primero, "cli-durante").contains("ok"));

  // Erasing the books keeps the hold: new books in the same folder are still the first's.
  ASSERT_TRUE(primero->llamar("zelto_borrar_todo", {{"confirmacion", "BORRAR"}}).contains("ok"));
  EXPECT_EQ(segundo.llamar("zelto_abrir_base"), rechazo);
  ASSERT_EQ(primero->llamar("zelto_abrir_base")["ok"]["ok"], true);
  EXPECT_TRUE(escribir(*primero, "cli-despues").contains("ok"));

  // Killed (the harness kills the whole tree with SIGKILL): the system frees the hold.
  primero.reset();
  const Json admitido = segundo.llamar("zelto_abrir_base");
  ASSERT_TRUE(admitido.contains("ok")) << admitido.dump();
  // Past the hold, the books open only under their key, which lived in the first's memory.
  EXPECT_NE(admitido["ok"]["error"], "base_en_uso") << admitido.dump();
  EXPECT_EQ(admitido["ok"]["error"], "llavero") << admitido.dump();
}

// Which file each name is and what it holds, as far as the system shows without reading
// it: the same inode, size and time of the last change.
using Huella = std::tuple<ino_t, off_t, long, long>;
std::map<std::string, Huella> huellas(const fs::path& datos) {
  std::map<std::string, Huella> r;
  for (const char* nombre :
       {"zelto.db", "zelto.db-wal", "zelto.db-shm", "zelto.tenencia", "adjuntos/recibo.bin"}) {
    struct stat s {};
    if (::stat((datos / nombre).c_str(), &s) == 0)
      r[nombre] = {s.st_ino, s.st_size, s.st_mtim.tv_sec, s.st_mtim.tv_nsec};
  }
  return r;
}

TEST_F(Tenencia, ElRechazadoNoBorraLosLibrosDelQueLosTiene) {
  Anfitrion primero(raiz / "datos", entorno(), opciones);
  ASSERT_EQ(primero.llamar("zelto_abrir_base")["ok"]["ok"], true);
  ASSERT_TRUE(escribir(primero, "cli-antes").contains("ok"));
  fs::create_directories(raiz / "datos" / "adjuntos");
  std::ofstream(raiz / "datos" / "adjuntos" / "recibo.bin") << "un recibo";
  Anfitrion segundo(raiz / "datos", entorno(), opciones);
  ASSERT_EQ(segundo.llamar("zelto_abrir_base")["ok"]["error"], "base_en_uso");

  const auto antes = huellas(raiz / "datos");
  ASSERT_EQ(antes.size(), 5u) << "the books, their two companions, the hold and a receipt";
  EXPECT_EQ(segundo.llamar("zelto_borrar_todo", {{"confirmacion", "BORRAR"}}),
            Json::parse(R"({"error": "base_en_uso"})"));
  // The word is still looked at first, as for any erase.
  EXPECT_EQ(segundo.llamar("zelto_borrar_todo", {{"confirmacion", "borrar"}}),
            Json::parse(R"({"error": "confirmacion"})"));
  EXPECT_EQ(huellas(raiz / "datos"), antes) << "the refused erase touched the holder's files";

  // The holder goes on in the same books, and still alone.
  ASSERT_TRUE(escribir(primero, "cli-despues").contains("ok"));
  EXPECT_EQ(primero.llamar("zelto_consultar", {{"sql",
                                                "SELECT count(*) AS n FROM zelto_clientes "
                                                "WHERE id LIKE 'cli-%'"},
                                               {"params", Json::array()}}),
            Json::parse(R"({"ok": [{"n": 2}]})"));
  EXPECT_EQ(segundo.llamar("zelto_abrir_base")["ok"]["error"], "base_en_uso");
  auto despues = huellas(raiz / "datos");
  EXPECT_EQ(std::get<0>(despues["zelto.db"]), std::get<0>(antes.at("zelto.db")))
      << "the holder's books are the same file";
}

}  // namespace
}  // namespace zelto
