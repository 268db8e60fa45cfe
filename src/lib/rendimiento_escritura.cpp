// Measures what putting a file on disk for good costs the two files a person relies on
// most, a stored receipt and a backup copy: each as the program writes it now (file
// synced, renamed, folder synced) beside the same work as it was before the folder was
// synced (the receipt's file synced and renamed; the copy exported and renamed), in
// alternating rounds on fresh names, medians in milliseconds; and the syncs alone, timed
// on what was just written the old way, since on a busy machine the whole backup (its
// password's key derivation above all) varies more than they cost. A program to run by hand
// (`cmake --build build --target escritura_rendimiento && build/src/lib/escritura_rendimiento
// [FOLDER]`, FOLDER on the disk to measure; by default one in the temporary folder).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/base.h"
#include "base/copias.h"
#include "sqlite3.h"
#include "src/adjuntos/adjuntos.h"
#include "src/comun/descriptor.h"
#include "src/comun/escritura.h"

namespace {

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

constexpr char kClave[] = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
constexpr char kContrasena[] = "una contraseña de la copia";

double medir(const std::function<bool()>& trabajo) {
  const auto inicio = Reloj::now();
  if (!trabajo()) {
    std::fprintf(stderr, "a measured step failed\n");
    std::exit(1);
  }
  return std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A receipt's write before its folder was synced: the bytes synced, then renamed.
bool escribir_sin_carpeta(const fs::path& ruta, std::string_view bytes) {
  const fs::path temporal = ruta.string() + ".0000000000000000.parcial";
  zelto::Descriptor d(::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (d.fd() < 0 || !zelto::escribir_todo(d.fd(), bytes)) return false;
  if (::fsync(d.fd()) != 0 || d.cerrar() != 0) return false;
  return ::rename(temporal.c_str(), ruta.c_str()) == 0;
}

bool correr(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The backup as it was before: the export renamed, neither the copy nor its folder synced.
bool copia_sin_sincronizar(zelto::Base& base, const fs::path& destino) {
  const fs::path parcial = destino.string() + ".0000000000000000.parcial";
  auto uso = base.conexion.tomar();
  sqlite3* db = uso.db();
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS copia KEY ?2", -1, &s, nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(s, 1, parcial.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, kContrasena, -1, SQLITE_TRANSIENT);
  const bool adjunta = sqlite3_step(s) == SQLITE_DONE;
  sqlite3_finalize(s);
  if (!adjunta) return false;
  const bool exportada = correr(db, "SELECT sqlcipher_export('copia')");
  correr(db, "DETACH DATABASE copia");
  return exportada && ::rename(parcial.c_str(), destino.c_str()) == 0;
}

void recibos(const fs::path& carpeta) {
  std::printf("A receipt stored (encrypted, written, synced), by size; 15 rounds each:\n");
  const fs::path adjuntos = carpeta / "adjuntos";
  (void)zelto::crear_carpetas(adjuntos);
  int n = 0;
  for (std::size_t tamano : {100u * 1024u, 1024u * 1024u, 15u * 1024u * 1024u}) {
    std::string contenido(tamano, '\0');
    for (std::size_t i = 0; i < tamano; ++i)
      contenido[i] = static_cast<char>(i * 2654435761u >> 13);
    std::vector<double> ahora, antes, entero, carpeta_sola;
    for (int vuelta = 0; vuelta < 15; ++vuelta) {
      const std::string id = *zelto::nuevo_id_adjunto();
      entero.push_back(
          medir([&] { return bool(zelto::cifrar_adjunto(adjuntos, kClave, id, contenido)); }));
      const fs::path a = adjuntos / ("ahora-" + std::to_string(++n));
      const fs::path b = adjuntos / ("antes-" + std::to_string(n));
      ahora.push_back(medir([&] { return bool(zelto::escribir_entero(a, contenido)); }));
      antes.push_back(medir([&] { return escribir_sin_carpeta(b, contenido); }));
      // What the rename just made still waits for: the folder's sync alone.
      carpeta_sola.push_back(medir([&] { return bool(zelto::sincronizar_carpeta(adjuntos)); }));
      for (const fs::path& hecho : {adjuntos / (id + ".bin"), a, b}) fs::remove(hecho);
    }
    const double m_ahora = mediana(ahora), m_antes = mediana(antes);
    std::printf(
        "  %6zu KiB: stored %7.2f ms; its write now %7.2f ms, as before %7.2f ms "
        "(%+.2f ms; the folder's sync alone %.2f ms)\n",
        tamano / 1024, mediana(entero), m_ahora, m_antes, m_ahora - m_antes, mediana(carpeta_sola));
  }
}

void copias(const fs::path& carpeta) {
  std::printf(
      "A backup of books of N clients (export under a password, written, synced); "
      "7 rounds each:\n");
  for (int clientes : {1000, 12000, 120000}) {
    const fs::path libros = carpeta / ("libros-" + std::to_string(clientes)) / "zelto.db";
    fs::create_directories(libros.parent_path());
    auto base = zelto::abrir_base(libros, kClave);
    if (!base) {
      std::fprintf(stderr, "the books did not open: %s\n", base.error().c_str());
      std::exit(1);
    }
    {
      auto uso = (*base)->conexion.tomar();
      const std::string sql =
          "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " +
          std::to_string(clientes) +
          ") INSERT INTO zelto_clientes (id, nombre, notas) SELECT 'cli-' || x, "
          "'Cliente ' || x, hex(zeroblob(100)) FROM c";
      if (!correr(uso.db(), sql.c_str())) std::exit(1);
    }
    std::vector<double> ahora, antes, sincronias;
    std::uintmax_t bytes = 0;
    for (int vuelta = 0; vuelta < 7; ++vuelta) {
      const fs::path a = carpeta / ("ahora-" + std::to_string(clientes) + "-" +
                                    std::to_string(vuelta) + ".velmarzelto");
      const fs::path b = carpeta / ("antes-" + std::to_string(clientes) + "-" +
                                    std::to_string(vuelta) + ".velmarzelto");
      ahora.push_back(medir([&] { return bool(zelto::guardar_copia(**base, a, kContrasena)); }));
      antes.push_back(medir([&] { return copia_sin_sincronizar(**base, b); }));
      // What the copy written as before still lacks: its own sync and its folder's.
      sincronias.push_back(medir([&] {
        zelto::Descriptor d(::open(b.c_str(), O_RDONLY | O_CLOEXEC));
        return d.fd() >= 0 && ::fsync(d.fd()) == 0 && zelto::sincronizar_carpeta(carpeta);
      }));
      bytes = fs::file_size(a);
      fs::remove(a);
      fs::remove(b);
    }
    const double m_ahora = mediana(ahora), m_antes = mediana(antes);
    std::printf(
        "  %6d clients (%5.1f MiB): now %8.1f ms, as before %8.1f ms (%+.1f ms); "
        "the copy's and its folder's syncs alone %.2f ms\n",
        clientes, static_cast<double>(bytes) / (1024.0 * 1024.0), m_ahora, m_antes,
        m_ahora - m_antes, mediana(sincronias));
  }
}

}  // namespace

int main(int argc, char** argv) {
  fs::path raiz;
  if (argc > 1) {
    raiz = fs::path(argv[1]) / ("zelto-escritura-" + std::to_string(::getpid()));
  } else {
    std::string plantilla = (fs::temp_directory_path() / "zelto-escritura-XXXXXX").string();
    if (!::mkdtemp(plantilla.data())) return 1;
    raiz = plantilla;
  }
  fs::create_directories(raiz);
  std::printf("on %s\n", raiz.c_str());
  recibos(raiz);
  copias(raiz);
  fs::remove_all(raiz);
  return 0;
}
