// Small helpers of the updater's tests: temporary folders, files, base64, and running
// the tools that make keys, signatures and archives (minisign, tar).
#pragma once

#include <sodium.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace zelto::plataforma::actualizacion::prueba {

namespace fs = std::filesystem;

class CarpetaTemporal {
 public:
  CarpetaTemporal() {
    std::string plantilla = (fs::temp_directory_path() / "zelto-actualizador.XXXXXX").string();
    if (!mkdtemp(plantilla.data())) std::abort();
    ruta_ = plantilla;
  }
  ~CarpetaTemporal() {
    std::error_code ignorado;
    fs::remove_all(ruta_, ignorado);
  }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
  const fs::path& ruta() const { return ruta_; }

 private:
  fs::path ruta_;
};

inline std::string leer(const fs::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(archivo), std::istreambuf_iterator<char>());
}

inline void escribir(const fs::path& ruta, const std::string& texto) {
  fs::create_directories(ruta.parent_path());
  std::ofstream(ruta, std::ios::binary) << texto;
}

inline std::string a_base64(const std::string& bytes) {
  std::string salida(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(salida.data(), salida.size(),
                    reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  salida.resize(salida.size() - 1);  // the terminating NUL
  return salida;
}

// Runs a program by its argument vector in `carpeta`, reading nothing and with its
// chatter on standard output dropped; its exit status.
inline int correr(const std::vector<std::string>& argumentos,
                  const fs::path& carpeta = fs::current_path()) {
  const pid_t hijo = fork();
  if (hijo == 0) {
    if (chdir(carpeta.c_str()) != 0) _exit(126);
    if (!std::freopen("/dev/null", "r", stdin) || !std::freopen("/dev/null", "w", stdout))
      _exit(126);
    std::vector<char*> argv;
    for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// Every entry below `raiz` with its content ("<link> target" for links, "/" for
// folders), to compare a tree before and after.
inline std::map<std::string, std::string> arbol(const fs::path& raiz) {
  std::map<std::string, std::string> salida;
  for (const auto& e : fs::recursive_directory_iterator(raiz)) {
    const std::string nombre = fs::relative(e.path(), raiz).string();
    if (e.is_symlink())
      salida[nombre] = "<link> " + fs::read_symlink(e.path()).string();
    else if (e.is_directory())
      salida[nombre] = "/";
    else
      salida[nombre] = leer(e.path());
  }
  return salida;
}

}  // namespace zelto::plataforma::actualizacion::prueba
