// Helpers of the assistant's tests: a private temporary folder, files in it, and
// environment variables set for one test and put back afterwards.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zelto::ia::prueba {

namespace fs = std::filesystem;

// Owns a new temporary folder for one test and removes it, with all it holds, when destroyed;
// copying is deleted so only one object ever removes that folder.
class Carpeta {
 public:
  Carpeta() {
    std::string plantilla = (fs::temp_directory_path() / "zelto-ia-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string's own buffer; on failure ruta_ stays empty and the
    // destructor removes nothing.
    if (::mkdtemp(plantilla.data()) != nullptr) ruta_ = plantilla;
  }
  ~Carpeta() {
    std::error_code ec;
    // The error_code overload keeps a failing removal from throwing out of a destructor.
    if (!ruta_.empty()) fs::remove_all(ruta_, ec);
  }
  Carpeta(const Carpeta&) = delete;
  Carpeta& operator=(const Carpeta&) = delete;
  const fs::path& ruta() const { return ruta_; }
  fs::path operator/(std::string_view nombre) const { return ruta_ / nombre; }

 private:
  fs::path ruta_;
};

inline std::string leer(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Missing parent folders are made first; the mode is set after writing, and the default has no
// execute bit, so such a file never counts as a program.
inline fs::path escribir(const fs::path& ruta, std::string_view texto,
                         fs::perms modo = fs::perms::owner_read | fs::perms::owner_write) {
  fs::create_directories(ruta.parent_path());
  std::ofstream(ruta, std::ios::binary | std::ios::trunc)
      .write(texto.data(), static_cast<std::streamsize>(texto.size()));
  fs::permissions(ruta, modo);
  return ruta;
}

// owner_all adds the execute bit; with the default body the file is "#!/bin/sh\nexit 0\n".
inline fs::path programa(const fs::path& ruta, std::string_view cuerpo = "exit 0") {
  return escribir(ruta, "#!/bin/sh\n" + std::string(cuerpo) + "\n", fs::perms::owner_all);
}

// Sets variables for the length of a test; each goes back to its former value.
class Variables {
 public:
  // Each touched variable gets its first saved value back, or is unset if it had none.
  ~Variables() {
    for (const auto& [nombre, valor] : antes_)
      if (valor)
        ::setenv(nombre.c_str(), valor->c_str(), 1);
      else
        ::unsetenv(nombre.c_str());
  }
  // Only the first call for a name records the former value, so later calls cannot overwrite the
  // original; a nullopt value unsets the variable.
  Variables& poner(const std::string& nombre, std::optional<std::string> valor) {
    if (!antes_.count(nombre)) {
      const char* v = ::getenv(nombre.c_str());
      antes_[nombre] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    if (valor)
      ::setenv(nombre.c_str(), valor->c_str(), 1);
    else
      ::unsetenv(nombre.c_str());
    return *this;
  }

 private:
  std::map<std::string, std::optional<std::string>> antes_;
};

}  // namespace zelto::ia::prueba
