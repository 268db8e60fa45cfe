// Erasing the books: the confirmation word, what goes and what stays, that the old books
// are closed only once nothing uses them and their file is gone (so that an erase the disk
// refuses gives them back whole), and before the answer, so new books opened afterwards are
// safe; and what the erase answers when the disk refuses part of it.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <future>
#include <thread>

#include "base/base.h"
#include "sqlite3.h"
#include "src/bitacora/bitacora.h"
#include "src/comun/disco_que_falla.h"
#include "src/lib/comandos_dobles.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;

using namespace std::chrono_literals;
const std::string kClave(64, 'a');

// Open books as the engine leaves them on disk. Closing the stand-in does what the
// engine's last connection does on Linux: it deletes "-wal" and "-shm" by name, unless its
// file was moved or removed meanwhile. Its connections are the engine's own, on memory:
// the erase reaches its read connections.
struct LibrosFalsos {
  fs::path ruta;
  std::atomic<bool> cerrada{false};
  std::atomic<bool> habia_archivo_al_cerrar{false};

  std::shared_ptr<Base> abrir() {
    fs::create_directories(ruta.parent_path());
    for (const char* sufijo : {"", "-wal", "-shm"})
      std::ofstream(ruta.string() + sufijo) << "libros";
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    return std::shared_ptr<Base>(new Base(ruta, db, std::string()), [this](Base* base) {
      habia_archivo_al_cerrar = fs::exists(ruta);
      delete base;
      if (habia_archivo_al_cerrar) {
        fs::remove(ruta.string() + "-wal");
        fs::remove(ruta.string() + "-shm");
      }
      cerrada = true;
    });
  }
};

class BorrarTodo : public dobles::Banco {
 protected:
  void SetUp() override {
    Banco::SetUp();
    libros.ruta = datos / "zelto.db";
  }
  void abrir() {
    estado.poner_base(libros.abrir());
    estado.poner_clave(kClave);
  }
  Respuesta borrar(const std::string& confirmacion = "BORRAR") {
    return llamar("zelto_borrar_todo", {{"confirmacion", confirmacion}});
  }
  LibrosFalsos libros;
};

TEST_F(BorrarTodo, PalabraDeConfirmacion) {
  struct Caso {
    std::string palabra;
    bool borra;
  } casos[] = {
      {"BORRAR", true},
      {"  BORRAR \n", true},
      {"\t\r\nBORRAR\v\f", true},
      {"\xC2\xA0"
       "BORRAR\xE3\x80\x80",
       true},  // no-break space, ideographic space
      {"\xE2\x80\xA8"
       "BORRAR\xC2\x85",
       true},  // line separator, next line
      {"borrar", false},
      {"Borrar", false},
      {"BORRAR.", false},
      {"BOR RAR", false},
      {"", false},
      {"\xEF\xBB\xBF"
       "BORRAR",
       false},  // a byte-order mark is no blank
      {"BORRAR\xFF", false},
      {"\xE2\x80\x8B"
       "BORRAR",
       false},  // zero-width space is no blank either
  };
  for (const auto& c : casos) {
    abrir();
    escribir(datos / "adjuntos" / "x.bin", "x");
    auto r = borrar(c.palabra);
    if (c.borra) {
      ASSERT_TRUE(r) << c.palabra << ": " << r.error();
      EXPECT_TRUE(r->is_null());
      EXPECT_FALSE(fs::exists(datos / "zelto.db")) << c.palabra;
    } else {
      EXPECT_EQ(r.error(), "confirmacion") << c.palabra;
      EXPECT_TRUE(fs::exists(datos / "zelto.db")) << c.palabra;
      EXPECT_TRUE(fs::exists(datos / "adjuntos" / "x.bin"));
      EXPECT_TRUE(estado.conexion_base()) << "nothing changes";
      EXPECT_TRUE(estado.clave_base());
      estado.quitar_base();
    }
  }
  EXPECT_EQ(llamar("zelto_borrar_todo").error(),
            "invalid args `confirmacion` for command `zelto_borrar_todo`: command "
            "zelto_borrar_todo missing "
            "required key confirmacion");
}

TEST_F(BorrarTodo, LoQueSeVaYLoQueQueda) {
  fs::path bitacora =
      fs::temp_directory_path() / ("zelto-borrar-bitacora-" + std::to_string(::getpid()));
  fs::create_directories(bitacora);
  poner_carpeta_bitacora(bitacora);
  ASSERT_TRUE(llavero.escribir("com.trelix.velmarZelto", "clave-base-v1", kClave));
  abrir();
  escribir(datos / "adjuntos" / "a.bin", "a");
  escribir(datos / "adjuntos" / "sub" / "b.bin", "b");
  escribir(datos / "programas" / "codex", "programa");
  escribir(datos / "bitacora.log.1", "vieja");
  escribir(datos / "notas.txt", "otra cosa");
  escribir(datos / "zelto.db-journal", "ajeno");

  ASSERT_TRUE(borrar());
  EXPECT_TRUE(libros.cerrada);
  EXPECT_FALSE(libros.habia_archivo_al_cerrar) << "the books were closed before their file went";
  for (const char* ido : {"zelto.db", "zelto.db-wal", "zelto.db-shm", "adjuntos"})
    EXPECT_FALSE(fs::exists(datos / ido)) << ido;
  for (const char* queda : {"programas/codex", "bitacora.log.1", "notas.txt", "zelto.db-journal"})
    EXPECT_TRUE(fs::exists(datos / queda)) << queda;
  EXPECT_EQ(estado.conexion_base().error(), "base_no_abierta");
  EXPECT_EQ(estado.clave_base().error(), "base_no_abierta");
  EXPECT_EQ(estado.carpeta_datos(), datos);
  EXPECT_EQ(**llavero.leer("com.trelix.velmarZelto", "clave-base-v1"), kClave)
      << "the key's entry stays";
  // The first test to set the log folder in this process decides where it is.
  if (auto log = ruta_bitacora()) {
    EXPECT_NE(leer(*log).find("[datos] la persona borró sus datos de esta computadora"),
              std::string::npos);
  }
  fs::remove_all(bitacora);
}

TEST_F(BorrarTodo, SinBaseAbiertaNiArchivos) {
  escribir(datos / "zelto.db", "libros de otra vez");
  escribir(datos / "adjuntos" / "a.bin", "a");
  ASSERT_TRUE(borrar());
  EXPECT_FALSE(fs::exists(datos / "zelto.db"));
  EXPECT_FALSE(fs::exists(datos / "adjuntos"));
  auto r = borrar();
  ASSERT_TRUE(r) << "nothing left to delete";
  EXPECT_TRUE(r->is_null());
}

TEST_F(BorrarTodo, CandadoInservible) {
  abrir();
  estado.romper_candado_para_pruebas(Estado::Miembro::base);
  estado.romper_candado_para_pruebas(Estado::Miembro::clave);
  ASSERT_TRUE(borrar());
  EXPECT_FALSE(fs::exists(datos / "adjuntos"));
  EXPECT_FALSE(fs::exists(datos / "zelto.db-shm"));
}

// A query that took its handle before the erase keeps the old books open; the erase
// waits for it, and books opened afterwards lose nothing when the old ones close.
TEST_F(BorrarTodo, MientrasUnaConsultaTieneLaBase) {
  abrir();
  auto en_uso = *estado.conexion_base();
  std::thread consulta([this, en_uso]() mutable {
    // The query ends once the erase has taken the books out of Estado.
    while (estado.conexion_base()) std::this_thread::yield();
    EXPECT_FALSE(libros.cerrada) << "closed while still in use";
    EXPECT_TRUE(fs::exists(libros.ruta)) << "the file went while a query still used the books";
    en_uso.reset();
  });
  en_uso.reset();
  auto r = borrar();
  consulta.join();
  ASSERT_TRUE(r) << r.error();
  EXPECT_TRUE(libros.cerrada) << "the erase answered before the old books were closed";
  EXPECT_FALSE(libros.habia_archivo_al_cerrar) << "the books were closed before their file went";
  EXPECT_FALSE(fs::exists(datos / "zelto.db"));

  // New books in the same place, as the next open makes them.
  LibrosFalsos nuevos{datos / "zelto.db"};
  estado.poner_base(nuevos.abrir());
  for (const char* sufijo : {"", "-wal", "-shm"})
    EXPECT_EQ(leer(datos / ("zelto.db" + std::string(sufijo))), "libros") << sufijo;
  estado.quitar_base();
}

// The erase waits for the commands still using the books on a worker, never on the
// thread that delivered it (the window's): the call returns while a read still holds the
// books, and the answer comes once it lets go.
TEST_F(BorrarTodo, LaEsperaNoRetieneElHiloQueLlama) {
  abrir();
  auto en_uso = *estado.conexion_base();
  std::atomic<bool> volvio{false};
  std::thread lectura([&] {
    // Lets go once the call is back; should the call keep its thread, after a while, so
    // that the test fails rather than hangs.
    for (int i = 0; i < 1000 && !volvio; ++i) std::this_thread::sleep_for(10ms);
    en_uso.reset();
  });
  std::promise<Respuesta> p;
  despachar_comando(contexto, "zelto_borrar_todo", {{"confirmacion", "BORRAR"}}, false,
                    [&p](Respuesta r) { p.set_value(r); });
  volvio = true;
  EXPECT_FALSE(libros.cerrada) << "the call waited for the read on the caller's thread";
  lectura.join();
  auto r = p.get_future().get();
  ASSERT_TRUE(r) << r.error();
  EXPECT_TRUE(libros.cerrada);
  EXPECT_FALSE(fs::exists(datos / "zelto.db"));
}

// Another program holds the data folder (its lock is another open of the hold's file):
// this one erases nothing of it, and never opened books keep nothing either.
TEST_F(BorrarTodo, SinLaTenenciaNoBorraNada) {
  const int ajeno = ::open((datos / "zelto.tenencia").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(ajeno, 0);
  ASSERT_EQ(::flock(ajeno, LOCK_EX | LOCK_NB), 0);
  abrir();
  escribir(datos / "adjuntos" / "a.bin", "a");
  auto r = borrar();
  ASSERT_FALSE(r) << "erased another program's books";
  EXPECT_EQ(r.error(), "base_en_uso");
  EXPECT_EQ(borrar("borrar").error(), "confirmacion") << "the word is looked at first";
  for (const char* queda :
       {"zelto.db", "zelto.db-wal", "zelto.db-shm", "zelto.tenencia", "adjuntos/a.bin"})
    EXPECT_EQ(leer(datos / queda), std::string(queda).starts_with("zelto.db") ? "libros"
                                   : std::string(queda) == "adjuntos/a.bin"   ? "a"
                                                                              : "")
        << queda;
  EXPECT_FALSE(libros.cerrada);
  EXPECT_TRUE(estado.conexion_base());
  EXPECT_TRUE(estado.clave_base());
  estado.quitar_base();
  ::close(ajeno);
}

TEST_F(BorrarTodo, SinCarpetaDeDatosNoBorraNada) {
  // Without a known folder the names would be relative: nothing in the working
  // folder may go.
  fs::path antes = fs::current_path();
  fs::current_path(raiz);
  escribir(raiz / "zelto.db", "ajeno");
  escribir(raiz / "adjuntos" / "a.bin", "ajeno");
  Estado sin_carpeta;
  Contexto otro{sin_carpeta, contexto.servicios, tareas, lecturas, "0.1.6"};
  std::promise<Respuesta> p;
  despachar_comando(otro, "zelto_borrar_todo", {{"confirmacion", "BORRAR"}}, false,
                    [&p](Respuesta r) { p.set_value(r); });
  auto r = p.get_future().get();
  fs::current_path(antes);
  ASSERT_TRUE(r);
  EXPECT_TRUE(fs::exists(raiz / "zelto.db"));
  EXPECT_TRUE(fs::exists(raiz / "adjuntos" / "a.bin"));
}

// The disk refuses the books' file (a file system turned read-only, a file that cannot be
// removed, a failing disk): nothing is erased and the erase says so; the books are still
// open, with their key, as they were, and nothing is written to the log as erased.
TEST_F(BorrarTodo, UnBorradoQueElDiscoRechazaNoBorraNadaYLosLibrosSiguenAbiertos) {
  for (int numero : {EROFS, EPERM, EIO}) {
    SCOPED_TRACE(numero);
    libros.cerrada = false;
    abrir();
    const Base* antes = estado.conexion_base()->get();
    escribir(datos / "adjuntos" / "a.bin", "a");
    prueba::DiscoQueFalla disco;
    disco.fallar(PasoDeDisco::borrar, numero, "zelto.db");
    auto r = borrar();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "borrado_fallido");
    EXPECT_FALSE(libros.cerrada);
    auto despues = estado.conexion_base();
    ASSERT_TRUE(despues) << "the books were not given back";
    EXPECT_EQ(despues->get(), antes);
    EXPECT_EQ(*estado.clave_base(), kClave);
    for (const char* queda : {"zelto.db", "zelto.db-wal", "zelto.db-shm", "adjuntos/a.bin"})
      EXPECT_TRUE(fs::exists(datos / queda)) << queda;
    EXPECT_EQ(disco.veces(PasoDeDisco::borrar, "adjuntos"), 0) << "a receipt went first";
    estado.quitar_base();
  }
}

// Past the books' file, what the disk refuses (the folder's sync, a receipt that cannot be
// removed) is no erase either: the erase says it did not finish, and asked again it goes on
// from where it stopped, the folder synced again, and answers done.
TEST_F(BorrarTodo, UnBorradoAMediasLoDiceYOtroLoTermina) {
  struct Caso {
    const char* que;
    PasoDeDisco paso;
    const char* donde;
    std::vector<std::string> quedan;
  } casos[] = {
      {"the folder's sync", PasoDeDisco::sincronizar_carpeta, "", {}},
      {"a receipt that cannot go", PasoDeDisco::borrar, "b.bin", {"adjuntos/b.bin"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    abrir();
    escribir(datos / "adjuntos" / "a.bin", "a");
    escribir(datos / "adjuntos" / "b.bin", "b");
    prueba::DiscoQueFalla disco;
    disco.fallar(c.paso, EIO, c.donde, 1);
    auto r = borrar();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "borrado_incompleto");
    EXPECT_TRUE(libros.cerrada);
    EXPECT_EQ(estado.conexion_base().error(), "base_no_abierta");
    EXPECT_FALSE(fs::exists(datos / "zelto.db"));
    for (const std::string& queda : c.quedan) EXPECT_TRUE(fs::exists(datos / queda)) << queda;
    const int sincronias = disco.veces(PasoDeDisco::sincronizar_carpeta, datos.string());
    auto otra_vez = borrar();
    ASSERT_TRUE(otra_vez) << otra_vez.error();
    EXPECT_TRUE(otra_vez->is_null());
    for (const char* ido : {"zelto.db", "zelto.db-wal", "zelto.db-shm", "adjuntos"})
      EXPECT_FALSE(fs::exists(datos / ido)) << ido;
    EXPECT_GT(disco.veces(PasoDeDisco::sincronizar_carpeta, datos.string()), sincronias)
        << "the retry did not sync the folder";
  }
}

}  // namespace
}  // namespace zelto
