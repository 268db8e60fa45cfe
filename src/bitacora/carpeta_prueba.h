// A fresh temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace zelto::prueba {

class CarpetaPrueba {
 public:
  CarpetaPrueba() {
    // mkdtemp fills the six X in place and creates the folder with owner-only access; if it fails,
    // ruta_ stays empty and the destructor removes nothing.
    std::string plantilla =
        (std::filesystem::temp_directory_path() / "zelto-bitacora-XXXXXX").string();
    if (::mkdtemp(plantilla.data()) != nullptr) ruta_ = plantilla;
  }
  ~CarpetaPrueba() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!ruta_.empty()) std::filesystem::remove_all(ruta_, ec);
  }
  // Copies are deleted so that each folder is removed by exactly one owner.
  CarpetaPrueba(const CarpetaPrueba&) = delete;
  CarpetaPrueba& operator=(const CarpetaPrueba&) = delete;

  const std::filesystem::path& ruta() const { return ruta_; }
  std::filesystem::path operator/(std::string_view nombre) const { return ruta_ / nombre; }

 private:
  std::filesystem::path ruta_;
};

// Reads bytes unchanged; a file that cannot be opened reads as empty text.
inline std::string leer(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void escribir(const std::filesystem::path& ruta, std::string_view texto) {
  // trunc replaces any earlier content instead of appending to it.
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f.write(texto.data(), static_cast<std::streamsize>(texto.size()));
}

inline std::string repetir(std::string_view pieza, std::size_t veces) {
  std::string s;
  for (std::size_t i = 0; i < veces; ++i) s.append(pieza);
  return s;
}

}  // namespace zelto::prueba
