// Whole-file writes replace the target and report the system's text, one that fails
// half-way leaves the person's file as it was, and the folder steps (syncing a folder,
// making the missing ones, renaming a finished file over its target, removing a file or a
// whole folder) answer what the system says. A disk that refuses each step in turn shows
// what each failure leaves and answers; that the names really reach the disk is shown on a
// failing disk by the loop-device test of the program's commands.
#include "src/comun/escritura.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "src/comun/disco_que_falla.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;

class Escritura : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() / ("zelto-escritura-" + std::to_string(::getpid()));
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
  }
  void TearDown() override { fs::remove_all(carpeta); }
  fs::path con(const std::string& nombre, const std::string& bytes) {
    std::ofstream(carpeta / nombre, std::ios::binary) << bytes;
    return carpeta / nombre;
  }
  static std::string leer(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  // What the folder holds, by name.
  static std::vector<std::string> nombres(const fs::path& carpeta) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(carpeta)) r.push_back(e.path().filename());
    std::sort(r.begin(), r.end());
    return r;
  }
  fs::path carpeta;
};

TEST_F(Escritura, ErroresDelSistema) {
  const std::string sin_archivo = "No such file or directory (os error 2)";
  const std::string no_es_carpeta = "Not a directory (os error 20)";
  const fs::path archivo = con("archivo", "x");
  struct Caso {
    const char* que;
    Hecho hecho;
    std::string error;
  } casos[] = {
      {"write into a missing folder", escribir_entero(carpeta / "no" / "existe", "x"), sin_archivo},
      {"write over a folder", escribir_entero(carpeta, "x"), "Is a directory (os error 21)"},
      {"sync a missing folder", sincronizar_carpeta(carpeta / "no-existe"), sin_archivo},
      {"sync a file", sincronizar_carpeta(archivo), no_es_carpeta},
      {"make folders through a file", crear_carpetas(archivo / "adjuntos"), no_es_carpeta},
      {"make a folder where a file is", crear_carpetas(archivo), no_es_carpeta},
      {"install a missing file", instalar_archivo(carpeta / "no-existe", carpeta / "x"),
       sin_archivo},
      {"install into a missing folder", instalar_archivo(archivo, carpeta / "no" / "x"),
       sin_archivo},
      {"remove a folder as a file", borrar_archivo(carpeta), "Is a directory (os error 21)"},
      {"remove below a file", borrar_archivo(archivo / "x"), no_es_carpeta},
  };
  for (const auto& c : casos) {
    ASSERT_FALSE(c.hecho) << c.que;
    EXPECT_EQ(c.hecho.error(), c.error) << c.que;
  }
  EXPECT_EQ(leer(archivo), "x") << "a failed install leaves its file where it was";
}

// A name already gone, even with its folder, counts as removed.
TEST_F(Escritura, BorrarQuitaElNombre) {
  const fs::path ruta = con("recibo.bin", "x");
  for (const fs::path& p : {ruta, ruta, carpeta / "no" / "existe"}) {
    Hecho r = borrar_archivo(p);
    EXPECT_TRUE(r) << p << ": " << r.error();
  }
  EXPECT_FALSE(fs::exists(ruta));
}

TEST_F(Escritura, EscribirReemplazaTodo) {
  fs::path ruta = con("a", "un contenido largo");
  ASSERT_TRUE(escribir_entero(ruta, std::string("c\0d", 3)));
  EXPECT_EQ(leer(ruta), std::string("c\0d", 3));
  ASSERT_TRUE(escribir_entero(ruta, ""));
  EXPECT_EQ(fs::file_size(ruta), 0u);
}

// A bare name lives in the working folder, whose entry is the one synced.
TEST_F(Escritura, UnNombreSueltoVaALaCarpetaDeTrabajo) {
  const fs::path antes = fs::current_path();
  fs::current_path(carpeta);
  Hecho r = escribir_entero("suelto.txt", "hola");
  fs::current_path(antes);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(leer(carpeta / "suelto.txt"), "hola");
}

TEST_F(Escritura, UnaEscrituraQueFallaAMediasDejaElArchivoComoEstaba) {
  fs::path ruta = con("informe.csv", "lo que la persona tenía");
  // A child whose files may not grow past 8 bytes: the write fails after the first ones.
  pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite{8, 8};
    ::setrlimit(RLIMIT_FSIZE, &limite);
    auto r = escribir_entero(ruta, std::string(4096, 'x'));
    ::_exit(!r && r.error() == "File too large (os error 27)" ? 0 : 1);
  }
  int estado = -1;
  ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "the write must fail with EFBIG";
  EXPECT_EQ(leer(ruta), "lo que la persona tenía");
  EXPECT_EQ(nombres(carpeta), std::vector<std::string>{"informe.csv"}) << "no temporary file left";
}

TEST_F(Escritura, EscribirConservaPermisosSigueEnlacesYNoDejaTemporales) {
  fs::path privado = con("privado.txt", "viejo");
  fs::permissions(privado, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(escribir_entero(privado, "nuevo"));
  EXPECT_EQ(fs::status(privado).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  fs::path real = con("real.csv", "viejo");
  fs::create_symlink(real, carpeta / "enlace.csv");
  ASSERT_TRUE(escribir_entero(carpeta / "enlace.csv", "por el enlace"));
  EXPECT_TRUE(fs::is_symlink(carpeta / "enlace.csv"));
  EXPECT_EQ(leer(real), "por el enlace");

  ASSERT_TRUE(escribir_entero(carpeta / "nuevo.txt", "hola"));
  EXPECT_EQ(nombres(carpeta),
            (std::vector<std::string>{"enlace.csv", "nuevo.txt", "privado.txt", "real.csv"}));
}

TEST_F(Escritura, InstalarDaSuNombreAlArchivoTerminado) {
  const fs::path destino = con("copia.velmarzelto", "la copia de ayer");
  const fs::path terminado = con("copia.velmarzelto.0123456789abcdef.parcial", "la de hoy");
  ASSERT_TRUE(instalar_archivo(terminado, destino));
  EXPECT_EQ(leer(destino), "la de hoy");
  EXPECT_EQ(nombres(carpeta), std::vector<std::string>{"copia.velmarzelto"});
  // A link in the temporary's place is no finished file of this program's.
  fs::create_symlink(destino, carpeta / "enlace");
  EXPECT_EQ(instalar_archivo(carpeta / "enlace", carpeta / "otro").error(),
            "Too many levels of symbolic links (os error 40)");
  EXPECT_FALSE(fs::exists(carpeta / "otro"));
}

TEST_F(Escritura, CrearCarpetasHaceLasQueFaltan) {
  const fs::path honda = carpeta / "datos" / "adjuntos" / "mas";
  ASSERT_TRUE(crear_carpetas(honda));
  EXPECT_TRUE(fs::is_directory(honda));
  ASSERT_TRUE(crear_carpetas(honda)) << "folders already there are fine";
  ASSERT_TRUE(crear_carpetas(carpeta / "con-barra" / "")) << "a trailing slash is the folder";
  EXPECT_TRUE(fs::is_directory(carpeta / "con-barra"));
  ASSERT_TRUE(sincronizar_carpeta(honda));
}

// A file system that cannot sync a folder (the kernel's own process folder, like some
// network and FUSE ones) leaves nothing more to do: the write is still answered.
TEST_F(Escritura, UnaCarpetaQueNoSePuedeSincronizar) {
  EXPECT_TRUE(sincronizar_carpeta("/proc/self"));
}

TEST_F(Escritura, BorrarUnaCarpetaQuitaTodoLoQueTiene) {
  con("a.bin", "a");
  fs::create_directories(carpeta / "sub" / "mas");
  con("sub/b.bin", "b");
  con("sub/mas/c.bin", "c");
  const fs::path afuera = con("afuera.txt", "se queda");
  fs::create_symlink(afuera, carpeta / "sub" / "enlace");
  ASSERT_TRUE(borrar_carpeta(carpeta / "sub" / ""));
  EXPECT_FALSE(fs::exists(carpeta / "sub"));
  EXPECT_EQ(leer(afuera), "se queda") << "a link inside goes, never what it names";
  EXPECT_TRUE(borrar_carpeta(carpeta / "sub")) << "a folder already gone counts as removed";
  EXPECT_TRUE(borrar_carpeta(carpeta / "no" / "existe"));
  EXPECT_EQ(nombres(carpeta), (std::vector<std::string>{"a.bin", "afuera.txt"}));
}

// Each step the writer takes refused in turn, as a disk that fills up, turns read-only or
// fails would: the answer is the disk's own code; a failure before the rename leaves the
// person's file as it was and no temporary; one after it (the folder's sync) is answered
// all the same, though the new bytes are in place, since a power cut may still take them.
TEST_F(Escritura, CadaPasoQueElDiscoRechazaSeResponde) {
  struct Caso {
    PasoDeDisco paso;
    int numero;
    const char* codigo;
    bool reemplazado;
  } casos[] = {
      {PasoDeDisco::crear, ENOSPC, "disco_lleno", false},
      {PasoDeDisco::escribir, ENOSPC, "disco_lleno", false},
      {PasoDeDisco::escribir, EDQUOT, "disco_lleno", false},
      {PasoDeDisco::sincronizar, EIO, "disco_con_fallas", false},
      {PasoDeDisco::renombrar, EROFS, "disco_solo_lectura", false},
      {PasoDeDisco::sincronizar_carpeta, EIO, "disco_con_fallas", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    const fs::path ruta = con("informe.csv", "lo de antes");
    prueba::DiscoQueFalla disco;
    disco.fallar(c.paso, c.numero);
    Hecho r = escribir_entero(ruta, "lo de ahora");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), c.codigo);
    EXPECT_EQ(leer(ruta), c.reemplazado ? "lo de ahora" : "lo de antes");
    EXPECT_EQ(nombres(carpeta), std::vector<std::string>{"informe.csv"}) << "a temporary was left";
  }
}

// A delete whose folder sync failed is answered as failed; asked again, the name is gone
// already and the folder is synced all the same, so the retry makes it stay gone.
TEST_F(Escritura, UnBorradoRepetidoTrasUnaSincroniaFallidaLaHace) {
  const fs::path ruta = con("recibo.bin", "x");
  prueba::DiscoQueFalla disco;
  disco.fallar(PasoDeDisco::sincronizar_carpeta, EIO, "", 1);
  Hecho primero = borrar_archivo(ruta);
  ASSERT_FALSE(primero);
  EXPECT_EQ(primero.error(), "disco_con_fallas");
  EXPECT_FALSE(fs::exists(ruta));
  ASSERT_TRUE(borrar_archivo(ruta));
  EXPECT_EQ(disco.veces(PasoDeDisco::sincronizar_carpeta, carpeta.string()), 2);

  // The same for a folder: one file it holds cannot go; the rest goes, the folder stays
  // with that file, and once the disk answers again a second try removes it all.
  fs::create_directories(carpeta / "adjuntos");
  con("adjuntos/a.bin", "a");
  con("adjuntos/b.bin", "b");
  disco.fallar(PasoDeDisco::borrar, EROFS, "b.bin");
  Hecho carpeta_fallida = borrar_carpeta(carpeta / "adjuntos");
  ASSERT_FALSE(carpeta_fallida);
  EXPECT_EQ(carpeta_fallida.error(), "disco_solo_lectura");
  EXPECT_EQ(nombres(carpeta / "adjuntos"), std::vector<std::string>{"b.bin"});
  disco.sanar();
  ASSERT_TRUE(borrar_carpeta(carpeta / "adjuntos"));
  EXPECT_FALSE(fs::exists(carpeta / "adjuntos"));
}

// A folder made on the way to a file is synced into the one above it: a refused sync
// there is answered, and the folder is made all the same.
TEST_F(Escritura, UnaCarpetaNuevaSeSincronizaEnLaDeArriba) {
  prueba::DiscoQueFalla disco;
  disco.fallar(PasoDeDisco::sincronizar_carpeta, EIO, "", 1);
  Hecho r = crear_carpetas(carpeta / "datos" / "adjuntos");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "disco_con_fallas");
  ASSERT_TRUE(crear_carpetas(carpeta / "datos" / "adjuntos"));
  EXPECT_TRUE(fs::is_directory(carpeta / "datos" / "adjuntos"));
  disco.fallar(PasoDeDisco::crear, EROFS);
  EXPECT_EQ(crear_carpetas(carpeta / "otra").error(), "disco_solo_lectura");
}

}  // namespace
}  // namespace zelto
