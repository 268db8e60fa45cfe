// A backup killed midway leaves its partial files beside the target: they are never taken
// for a copy, and the next backup or start removes them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "base/base.h"
#include "base/copias.h"
#include "base/copias_en_curso.h"
#include "base/pruebas/libros.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;
constexpr char kContrasena[] = "una contraseña larga";

// Run in a child: backs the books up into `destino` again and again until it is killed.
int ayudante(const fs::path& libros, const fs::path& destino) {
  auto base = abrir_base(libros, prueba::kClave);
  if (!base) return 3;
  for (;;)
    if (!guardar_copia(**base, destino, kContrasena)) return 4;
}

std::vector<fs::path> parciales(const fs::path& carpeta) {
  std::vector<fs::path> r;
  for (const auto& e : fs::directory_iterator(carpeta))
    if (e.path().filename().string().find(".parcial") != std::string::npos) r.push_back(e.path());
  return r;
}

// Books with enough rows that each export takes a while, so a kill lands inside one.
std::shared_ptr<Base> libros_que_tardan(const fs::path& libros) {
  auto base = prueba::abrir(libros);
  if (!base) return nullptr;
  prueba::sembrar(*base);
  prueba::ejecutar(
      *base,
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
      "INSERT INTO zelto_clientes (id, nombre, notas) SELECT 'cx-' || i, "
      "'Cliente ' || i, printf('%.200c', 'n') FROM n");
  return base;
}

// Kills a run backing `libros` up into `destino` while its copy is being written, and
// answers what it left beside the target.
std::vector<fs::path> matar_una_copia(const fs::path& libros, const fs::path& destino) {
  std::vector<fs::path> quedaron;
  for (int intento = 0; intento < 20 && quedaron.empty(); ++intento) {
    const pid_t hijo = fork();
    if (hijo == 0) {
      execl("/proc/self/exe", "copias_interrumpidas_test", "--ayudante", libros.c_str(),
            destino.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    EXPECT_GT(hijo, 0);
    if (hijo <= 0) return {};
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (parciales(destino.parent_path()).empty() && std::chrono::steady_clock::now() < limite)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    kill(hijo, SIGKILL);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    EXPECT_TRUE(WIFSIGNALED(estado)) << "the helper ended by itself: " << estado;
    if (!WIFSIGNALED(estado)) return {};
    quedaron = parciales(destino.parent_path());
  }
  return quedaron;
}

TEST(CopiaInterrumpida, LaSiguienteCopiaBorraLoQueQuedo) {
  prueba::Carpeta carpeta;
  const fs::path libros = carpeta / "datos" / "zelto.db";
  const fs::path destino = carpeta / "copias" / "mis-libros.velmarzelto";
  fs::create_directories(destino.parent_path());
  auto base = libros_que_tardan(libros);
  ASSERT_TRUE(base);

  const std::vector<fs::path> quedaron = matar_una_copia(libros, destino);
  ASSERT_FALSE(quedaron.empty()) << "no kill landed inside a backup";

  for (const fs::path& p : quedaron) {
    auto r = restaurar_copia(*base, p, kContrasena);
    ASSERT_FALSE(r.ok()) << p;
    EXPECT_EQ(r.error(), "copia_invalida") << p;
  }
  // Someone else's file of a similar name is left alone, and so are the files of the same
  // form that exports, saved receipts and backups to another name are writing right now.
  const std::vector<fs::path> ajenas = {
      destino.parent_path() / "informe.csv.0123456789abcdef.parcial",
      destino.parent_path() / "recibo.pdf.fedcba9876543210.parcial",
      destino.parent_path() / "otra.velmarzelto.00112233aabbccdd.parcial",
      destino.parent_path() / "otra.velmarzelto.00112233aabbccdd.parcial-journal",
      destino.parent_path() / "notas.parcial",
  };
  for (const fs::path& p : ajenas) prueba::escribir_archivo(p, "mías");

  ASSERT_TRUE(guardar_copia(*base, destino, kContrasena).ok());
  std::vector<fs::path> esperadas = ajenas;
  std::sort(esperadas.begin(), esperadas.end());
  std::vector<fs::path> quedan = parciales(destino.parent_path());
  std::sort(quedan.begin(), quedan.end());
  EXPECT_EQ(quedan, esperadas);
  EXPECT_TRUE(fs::exists(destino));
  EXPECT_TRUE(prueba::invariantes(*base));
}

// What a killed backup left beside its target is known to the program, which removes it
// at the next backup, wherever that one goes, or at the next start, before any other.
TEST(CopiaInterrumpida, LaSiguienteCopiaAOtraCarpetaOElInicioBorranLoQueQuedo) {
  prueba::Carpeta carpeta;
  const fs::path libros = carpeta / "datos" / "zelto.db";
  const fs::path destino = carpeta / "memoria" / "mis-libros.velmarzelto";
  const fs::path otra = carpeta / "otra" / "mis-libros.velmarzelto";
  fs::create_directories(destino.parent_path());
  fs::create_directories(otra.parent_path());
  auto base = libros_que_tardan(libros);
  ASSERT_TRUE(base);
  struct Caso {
    const char* que;
    std::function<void()> luego;
  } casos[] = {
      {"a backup to another folder",
       [&] { ASSERT_TRUE(guardar_copia(*base, otra, kContrasena).ok()); }},
      {"the next start", [&] { barrer_copias_en_curso(libros.parent_path()); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_FALSE(matar_una_copia(libros, destino).empty()) << "no kill landed inside a backup";
    c.luego();
    EXPECT_EQ(parciales(destino.parent_path()), std::vector<fs::path>{});
  }
  EXPECT_TRUE(prueba::invariantes(*base));
}

}  // namespace
}  // namespace zelto

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--ayudante") return zelto::ayudante(argv[2], argv[3]);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
