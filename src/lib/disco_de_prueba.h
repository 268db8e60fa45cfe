// A small ext4 file system of the test's own on a loop device, for the tests that need a
// real disk to fail or to fill: made, mounted so that an error turns it read-only, checked
// and mounted again, and taken away at the end.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace zelto::prueba {

inline bool correr(const std::string& orden) {
  return std::system((orden + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string salida_de(const std::string& orden) {
  std::string r;
  if (std::FILE* f = ::popen(orden.c_str(), "r")) {
    char b[256];
    while (std::fgets(b, sizeof b, f)) r += b;
    ::pclose(f);
  }
  while (!r.empty() && (r.back() == '\n' || r.back() == ' ')) r.pop_back();
  return r;
}

// Why no loop device can be used here (not root, a program missing), or nothing.
inline std::optional<std::string> sin_disco_de_prueba() {
  if (::geteuid() != 0) return "needs root to attach a loop device and mount it";
  for (const char* programa : {"losetup", "mkfs.ext4", "e2fsck", "mount"})
    if (!correr(std::string("command -v ") + programa))
      return std::string(programa) + " is not installed";
  return std::nullopt;
}

// A loop device with a fresh ext4 of `megas` MiB on it, no blocks kept for root (so that
// full is full for this root test too), mounted so that an error turns it read-only.
class Disco {
 public:
  explicit Disco(const std::filesystem::path& carpeta, int megas = 64)
      : imagen_(carpeta / "disco.img"), punto_(carpeta / "m") {
    std::filesystem::create_directories(punto_);
    if (!correr("truncate -s " + std::to_string(megas) + "M " + imagen_.string()) ||
        !correr("mkfs.ext4 -q -F -m 0 " + imagen_.string()))
      return;
    dispositivo_ = salida_de("losetup -f --show " + imagen_.string());
    if (dispositivo_.empty()) return;
    montado_ = montar();
  }
  // A process that held the data folder keeps its hold open for life: the file system is
  // then detached at once and goes with the last descriptor.
  ~Disco() {
    if (montado_ && !correr("umount " + punto_.string())) correr("umount -l " + punto_.string());
    if (!dispositivo_.empty()) correr("losetup -d " + dispositivo_);
  }
  Disco(const Disco&) = delete;
  Disco& operator=(const Disco&) = delete;

  bool listo() const { return montado_; }
  const std::filesystem::path& punto() const { return punto_; }
  std::filesystem::path disparador() const {
    return std::filesystem::path("/sys/fs/ext4") / std::filesystem::path(dispositivo_).filename() /
           "trigger_fs_error";
  }
  // The error a failing disk makes: the journal stops and the file system turns read-only;
  // what only the page cache held never reaches the disk.
  bool fallar() { return static_cast<bool>(std::ofstream(disparador()) << "1\n"); }
  // Unmounted, checked and repaired, mounted again: what the disk really holds.
  bool revisar_y_montar() {
    // The kernel turns the file system read-only from a work queue of its own, and a
    // process just killed lets go of its files a moment after it is reaped: until both
    // have happened the mount answers busy, which on a loaded machine lasts a while.
    for (int intento = 0; intento < 300; ++intento) {
      montado_ = !correr("umount " + punto_.string());
      if (!montado_) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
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
  std::filesystem::path imagen_, punto_;
  std::string dispositivo_;
  bool montado_ = false;
};

}  // namespace zelto::prueba
