// What a batch answered is on disk: books on a small ext4 file system that an error turns
// read-only right after the answers keep every answered batch once checked and mounted
// again, as after a power cut within the kernel's writeback window.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/base.h"
#include "base/pasarela.h"
#include "base/pruebas/libros.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;
constexpr int kLotes = 20;

// Run in a child: posts the batches on the books at `libros`, writing one byte to
// standard output once each is answered, then waits to be killed with the books open.
int ayudante(const fs::path& libros) {
  auto base = abrir_base(libros, prueba::kClave);
  if (!base) return 3;
  for (int i = 0; i < kLotes; ++i) {
    const std::string id = "cli-duradero-" + std::to_string(i);
    auto r = ejecutar_lote(**base, {{"INSERT INTO zelto_clientes (id, nombre) VALUES (?1, ?2)",
                                     {Json(id), Json("Cliente " + std::to_string(i))}}});
    if (!r) return 4;
    if (::write(STDOUT_FILENO, "+", 1) != 1) return 5;
  }
  for (;;) ::pause();
}

bool correr(const std::string& orden) {
  return std::system((orden + " >/dev/null 2>&1").c_str()) == 0;
}

std::string salida_de(const std::string& orden) {
  std::string r;
  if (std::FILE* f = ::popen(orden.c_str(), "r")) {
    char b[256];
    while (std::fgets(b, sizeof b, f)) r += b;
    ::pclose(f);
  }
  while (!r.empty() && (r.back() == '\n' || r.back() == ' ')) r.pop_back();
  return r;
}

// A loop device with a fresh ext4 on it, mounted so that an error turns it read-only.
class Disco {
 public:
  explicit Disco(const fs::path& carpeta) : imagen_(carpeta / "disco.img"), punto_(carpeta / "m") {
    fs::create_directories(punto_);
    if (!correr("truncate -s 64M " + imagen_.string()) ||
        !correr("mkfs.ext4 -q -F " + imagen_.string()))
      return;
    dispositivo_ = salida_de("losetup -f --show " + imagen_.string());
    if (dispositivo_.empty()) return;
    montado_ = montar();
  }
  ~Disco() {
    if (montado_) correr("umount " + punto_.string());
    if (!dispositivo_.empty()) correr("losetup -d " + dispositivo_);
  }
  bool listo() const { return montado_; }
  const fs::path& punto() const { return punto_; }
  fs::path disparador() const {
    return fs::path("/sys/fs/ext4") / fs::path(dispositivo_).filename() / "trigger_fs_error";
  }
  // The error a failing disk makes: the journal stops and the file system turns read-only;
  // what only the page cache held never reaches the disk.
  bool fallar() { return static_cast<bool>(std::ofstream(disparador()) << "1\n"); }
  // Unmounted, checked and repaired, mounted again: what the disk really holds.
  bool revisar_y_montar() {
    montado_ = !correr("umount " + punto_.string());
    if (montado_) return false;
    // e2fsck answers 1 when it repaired something, as it does after such an error.
    const int r = std::system(("e2fsck -fy " + dispositivo_ + " >/dev/null 2>&1").c_str());
    if (!WIFEXITED(r) || WEXITSTATUS(r) > 1) return false;
    montado_ = montar();
    return montado_;
  }

 private:
  bool montar() {
    return correr("mount -o errors=remount-ro " + dispositivo_ + " " + punto_.string());
  }
  fs::path imagen_, punto_;
  std::string dispositivo_;
  bool montado_ = false;
};

TEST(Duradero, LosLotesRespondidosSobrevivenAUnErrorDelDisco) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to attach a loop device and mount it";
  for (const char* programa : {"losetup", "mkfs.ext4", "e2fsck", "mount"})
    if (!correr(std::string("command -v ") + programa))
      GTEST_SKIP() << programa << " is not installed";
  prueba::Carpeta carpeta;
  Disco disco(carpeta.ruta());
  if (!disco.listo()) GTEST_SKIP() << "no loop device could be attached and mounted here";
  if (!fs::exists(disco.disparador()))
    GTEST_SKIP() << "this kernel cannot force an ext4 error (" << disco.disparador() << ")";

  // The books exist and are on disk before the batches start.
  const fs::path libros = disco.punto() / "datos" / "zelto.db";
  { ASSERT_TRUE(prueba::abrir(libros)); }
  ::sync();

  int tubo[2];
  ASSERT_EQ(::pipe(tubo), 0);
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    ::dup2(tubo[1], STDOUT_FILENO);
    ::close(tubo[0]);
    ::close(tubo[1]);
    ::execl("/proc/self/exe", "duradero_test", "--ayudante", libros.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(hijo, 0);
  ::close(tubo[1]);
  int respondidos = 0;
  char c;
  while (respondidos < kLotes && ::read(tubo[0], &c, 1) == 1) ++respondidos;
  // Right after the last answer, before any writeback: the disk fails, the program dies.
  const bool fallo = disco.fallar();
  ::kill(hijo, SIGKILL);
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  ::close(tubo[0]);
  ASSERT_EQ(respondidos, kLotes) << "the helper ended with " << estado;
  ASSERT_TRUE(fallo) << "the error could not be forced";

  ASSERT_TRUE(disco.revisar_y_montar());
  auto base = prueba::abrir(libros);
  ASSERT_TRUE(base);
  EXPECT_EQ(
      prueba::valor(*base, "SELECT count(*) FROM zelto_clientes WHERE id LIKE 'cli-duradero-%'"),
      kLotes);
  EXPECT_EQ(prueba::valor(*base, "PRAGMA integrity_check"), "ok");
}

}  // namespace
}  // namespace zelto

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--ayudante") return zelto::ayudante(argv[2]);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
