// Which packages are refused before unpacking, where an accepted one unpacks, and
// the swap of two folders.
#include "src/plataforma/actualizador/paquete.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "src/plataforma/actualizador/herramientas_prueba.h"

namespace zelto::plataforma::actualizacion {
namespace {

using namespace prueba;

// The package's file, open for reading as the installer holds it.
struct Abierto {
  // Opened with O_CLOEXEC; the same descriptor is handed first to revisar_contenido and then to
  // desempacar.
  explicit Abierto(const fs::path& ruta) : fd(open(ruta.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~Abierto() { close(fd); }
  int fd;
};

// Owner read, write and execute (owner_all), since desempacar only accepts `velmar-zelto` as an
// executable file.
void programa_en(const fs::path& carpeta) {
  escribir(carpeta / "velmar-zelto", "nuevo");
  fs::permissions(carpeta / "velmar-zelto", fs::perms::owner_all);
}

// One package that must be refused, built by tar from the files that `preparar` lays out.
struct Caso {
  const char* nombre;
  // Fills the folder `f` (its subfolder "adentro" is tar's working folder) and gives
  // tar's arguments after "-czf <paquete>".
  std::function<std::vector<std::string>(const fs::path& f)> preparar;
};

// Every package here is one GNU tar writes without complaint; each must still fail the member
// check, not fail to be read.
TEST(Paquete, RechazaLoQuePodriaCaerFueraDeLaCarpeta) {
  const Caso casos[] = {
      {"miembro con ../",
       [](const fs::path& f) {
         programa_en(f / "adentro");
         escribir(f / "fuera", "x");
         // -P (--absolute-names) keeps "../fuera" as written; without it tar would strip the
         // leading "../" and the member would look harmless.
         return std::vector<std::string>{"-P", "./velmar-zelto", "../fuera"};
       }},
      {"miembro con .. en medio",
       [](const fs::path& f) {
         programa_en(f / "adentro");
         fs::create_directories(f / "adentro/sub");
         // "sub/../velmar-zelto" resolves back inside the folder, yet any ".." part is refused,
         // not only one that climbs out.
         return std::vector<std::string>{"-P", "./velmar-zelto", "sub/../velmar-zelto"};
       }},
      {"miembro absoluto",
       [](const fs::path& f) {
         programa_en(f / "adentro");
         escribir(f / "absoluto", "x");
         // An absolute path given to tar with -P is stored with its leading slash.
         return std::vector<std::string>{"-P", "./velmar-zelto", (f / "absoluto").string()};
       }},
      {"enlace absoluto",
       [](const fs::path& f) {
         programa_en(f / "adentro");
         fs::create_symlink("/etc/passwd", f / "adentro/enlace");
         // Archiving "." from "adentro" stores the link with its target "/etc/passwd" unchanged.
         return std::vector<std::string>{"."};
       }},
      {"enlace que sube",
       [](const fs::path& f) {
         programa_en(f / "adentro");
         fs::create_directories(f / "adentro/lib");
         // From "lib/enlace" the target climbs two levels, one past the folder the package unpacks
         // into.
         fs::create_symlink("../../fuera", f / "adentro/lib/enlace");
         return std::vector<std::string>{"."};
       }},
      {"enlace que sube y vuelve",
       [](const fs::path& f) {
         programa_en(f / "adentro");
         // The target "../adentro/velmar-zelto" lands back on a member inside, but its ".." alone
         // is enough to refuse it.
         fs::create_symlink("../adentro/velmar-zelto", f / "adentro/enlace");
         return std::vector<std::string>{"."};
       }},
      {"enlace duro hacia arriba",
       [](const fs::path& f) {
         programa_en(f / "adentro");
         escribir(f / "adentro/uno", "x");
         fs::create_hard_link(f / "adentro/uno", f / "adentro/duro");
         // Only the link's target climbs: the member names stay clean.
         return std::vector<std::string>{
             "-P", "--transform", "s,^\\./uno$,../uno,RS", "./velmar-zelto", "./uno", "./duro"};
       }},
      {"tubería",
       [](const fs::path& f) {
         programa_en(f / "adentro");
         // A named pipe is neither a file, a folder nor a link.
         mkfifo((f / "adentro/tubo").c_str(), 0600);
         return std::vector<std::string>{"."};
       }},
  };
  // Each case gets its own temporary folder; the package is written beside "adentro", not in it,
  // so archiving "." never sweeps the package into itself.
  for (const Caso& caso : casos) {
    CarpetaTemporal t;
    const auto argumentos = caso.preparar(t.ruta());
    std::vector<std::string> orden{"tar", "-czf", (t.ruta() / "p.tar.gz").string()};
    orden.insert(orden.end(), argumentos.begin(), argumentos.end());
    ASSERT_EQ(correr(orden, t.ruta() / "adentro"), 0) << caso.nombre;
    Abierto p(t.ruta() / "p.tar.gz");
    const Hecho h = revisar_contenido(p.fd);
    ASSERT_FALSE(h.ok()) << caso.nombre;
    // The error text ties the refusal to the member check rather than to some other failure such
    // as tar being unable to read the package.
    EXPECT_NE(h.error().find("miembro no admitido"), std::string::npos)
        << caso.nombre << ": " << h.error();
  }
}

// A package of files, folders, a relative symlink and a hard link, all pointing inward, must pass
// the check and unpack intact.
TEST(Paquete, AceptaArchivosCarpetasYEnlacesInternosYDesempaca) {
  CarpetaTemporal t;
  const fs::path fuente = t.ruta() / "fuente";
  programa_en(fuente);
  escribir(fuente / "lib/libuno.so.1", "biblioteca");
  // "libuno.so" points at a name in its own folder: relative and downward-only, so accepted.
  fs::create_symlink("libuno.so.1", fuente / "lib/libuno.so");
  fs::create_hard_link(fuente / "lib/libuno.so.1", fuente / "lib/copia");
  // Names that look like the listing's own separators must not confuse it.
  escribir(fuente / "a \"b\" -> c link to d", "raro");
  // A name that ends in a line break, which a line-by-line listing would otherwise split into two
  // members.
  escribir(fuente / "sub/\xc3\xb1\n", "con salto");
  ASSERT_EQ(correr({"tar", "-czf", (t.ruta() / "p.tar.gz").string(), "-C", fuente.string(), "."}),
            0);

  Abierto p(t.ruta() / "p.tar.gz");
  ASSERT_TRUE(revisar_contenido(p.fd).ok());
  fs::create_directory(t.ruta() / "nueva");
  const auto raiz = desempacar(p.fd, t.ruta() / "nueva", "velmar-zelto");
  ASSERT_TRUE(raiz.ok()) << raiz.error();
  // The program sits at the package's top (it was archived as "."), so the answer is the
  // destination folder itself.
  EXPECT_EQ(*raiz, t.ruta() / "nueva");
  // The unpacked tree must match the source tree, links included.
  EXPECT_EQ(arbol(*raiz), arbol(fuente));
}

// A package whose only top-level entry is one folder holding the program.
TEST(Paquete, ElProgramaPuedeVenirEnUnaCarpetaDeArriba) {
  CarpetaTemporal t;
  programa_en(t.ruta() / "fuente/velmar-zelto-0.1.7");
  ASSERT_EQ(correr({"tar", "-czf", (t.ruta() / "p.tar.gz").string(), "-C",
                    (t.ruta() / "fuente").string(), "velmar-zelto-0.1.7"}),
            0);
  Abierto p(t.ruta() / "p.tar.gz");
  ASSERT_TRUE(revisar_contenido(p.fd).ok());
  fs::create_directory(t.ruta() / "nueva");
  const auto raiz = desempacar(p.fd, t.ruta() / "nueva", "velmar-zelto");
  ASSERT_TRUE(raiz.ok()) << raiz.error();
  // The answer is that single top folder, not the destination.
  EXPECT_EQ(*raiz, t.ruta() / "nueva/velmar-zelto-0.1.7");
}

// Each source is refused at unpacking even though its members pass the check: no program; a
// program without execute permission; a folder in the program's place; two top folders that both
// hold the program, so there is no single one to choose.
TEST(Paquete, SinProgramaEjecutableNoSeInstala) {
  const std::function<void(const fs::path&)> fuentes[] = {
      [](const fs::path& f) { escribir(f / "otro", "x"); },
      [](const fs::path& f) {
        escribir(f / "velmar-zelto", "x");
        fs::permissions(f / "velmar-zelto", fs::perms::owner_read | fs::perms::owner_write);
      },
      [](const fs::path& f) { fs::create_directories(f / "velmar-zelto"); },
      [](const fs::path& f) {
        programa_en(f / "uno");
        programa_en(f / "dos");
      },
  };
  for (const auto& preparar : fuentes) {
    CarpetaTemporal t;
    preparar(t.ruta() / "fuente");
    ASSERT_EQ(correr({"tar", "-czf", (t.ruta() / "p.tar.gz").string(), "-C",
                      (t.ruta() / "fuente").string(), "."}),
              0);
    Abierto p(t.ruta() / "p.tar.gz");
    ASSERT_TRUE(revisar_contenido(p.fd).ok());
    fs::create_directory(t.ruta() / "nueva");
    const auto raiz = desempacar(p.fd, t.ruta() / "nueva", "velmar-zelto");
    ASSERT_FALSE(raiz.ok());
    EXPECT_EQ(raiz.error(), "el paquete de actualización no trae el programa velmar-zelto");
  }
}

// An empty file, plain text and 4096 zero bytes: none is gzip-compressed data, and an empty or
// unreadable listing must not count as passing.
TEST(Paquete, LoQueNoEsUnTarComprimidoSeRechaza) {
  for (const std::string& contenido :
       {std::string(), std::string("no es un paquete"), std::string(4096, '\0')}) {
    CarpetaTemporal t;
    escribir(t.ruta() / "p.tar.gz", contenido);
    Abierto p(t.ruta() / "p.tar.gz");
    EXPECT_FALSE(revisar_contenido(p.fd).ok()) << contenido.size();
  }
}

// The check must run tar so that options from the environment do not reach it.
TEST(Paquete, LasOpcionesDeTarDelEntornoNoCuentan) {
  CarpetaTemporal t;
  programa_en(t.ruta() / "fuente");
  ASSERT_EQ(correr({"tar", "-czf", (t.ruta() / "p.tar.gz").string(), "-C",
                    (t.ruta() / "fuente").string(), "."}),
            0);
  // Would make tar list nothing at all, hiding every member from the check.
  setenv("TAR_OPTIONS", "--exclude=*", 1);
  Abierto p(t.ruta() / "p.tar.gz");
  const Hecho h = revisar_contenido(p.fd);
  // Cleared before the expectation, so the variable does not linger for later tests.
  unsetenv("TAR_OPTIONS");
  EXPECT_TRUE(h.ok()) << h.error();
}

TEST(Paquete, IntercambiarDejaLaNuevaEnSuLugarYDiceDondeQuedaLaAnterior) {
  CarpetaTemporal t;
  escribir(t.ruta() / "app/velmar-zelto", "viejo");
  escribir(t.ruta() / ".app.nueva/velmar-zelto", "nuevo");
  // The answer is where the old "app" folder now lies; its content is read through that path
  // below.
  const auto anterior = intercambiar(t.ruta() / "app", t.ruta() / ".app.nueva");
  ASSERT_TRUE(anterior.ok()) << anterior.error();
  EXPECT_EQ(leer(t.ruta() / "app/velmar-zelto"), "nuevo");
  EXPECT_EQ(leer(*anterior / "velmar-zelto"), "viejo");

  // Swapping in a folder that does not exist fails and leaves the install already in place
  // untouched.
  EXPECT_FALSE(intercambiar(t.ruta() / "app", t.ruta() / "no-existe").ok());
  EXPECT_EQ(leer(t.ruta() / "app/velmar-zelto"), "nuevo");
}

}  // namespace
}  // namespace zelto::plataforma::actualizacion
