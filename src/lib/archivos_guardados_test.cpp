// The files the program saves where the person chose: a backup named without an
// extension is written with its own, and the restore dialog finds it again; an export,
// a backup or a saved receipt aimed at the books' own files or their folder is refused
// before anything is written; what a stick that failed midway kept of a backup goes at the
// next start.
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

#include "base/pruebas/libros.h"
#include "base/pruebas/motor_que_falla.h"
#include "sqlite3.h"
#include "src/comun/disco_que_falla.h"
#include "src/lib/banco_con_llave.h"
#include "src/lib/comandos_dobles.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;

constexpr char kContrasena[] = "clave de la copia";

class ArchivosGuardados : public dobles::Banco {
 protected:
  void SetUp() override {
    Banco::SetUp();
    estado.poner_base(prueba::abrir(datos / "zelto.db"));
    estado.poner_clave(std::string(prueba::kClave));
  }
  Respuesta guardar_copia(const fs::path& elegido) {
    dialogos.responder(elegido);
    return llamar("zelto_copia_guardar", {{"contrasena", kContrasena}, {"nombre", "copia"}});
  }
};

TEST_F(ArchivosGuardados, CopiaSinExtensionLlevaLaSuya) {
  struct Caso {
    const char* elegido;
    const char* escrito;
  } casos[] = {
      {"copia-dic", "copia-dic.velmarzelto"},
      {"copia dic 2025", "copia dic 2025.velmarzelto"},
      {"copia-dic.velmarzelto", "copia-dic.velmarzelto"},
      {"copia.VELMARZELTO", "copia.VELMARZELTO"},
      {"copia.dic", "copia.dic"},
      {"libros.2025.bak", "libros.2025.bak"},
  };
  for (const auto& c : casos) {
    fs::path carpeta = raiz / "copias";
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    auto r = guardar_copia(carpeta / c.elegido);
    ASSERT_TRUE(r) << c.elegido << ": " << r.error();
    EXPECT_EQ(*r, true) << c.elegido;
    std::vector<std::string> hay;
    for (const auto& e : fs::directory_iterator(carpeta)) hay.push_back(e.path().filename());
    EXPECT_EQ(hay, std::vector<std::string>{c.escrito}) << c.elegido;
    auto pedido = dialogos.pedidos().back();
    ASSERT_TRUE(pedido.filtro);
    EXPECT_EQ(pedido.filtro->nombre, "Velmar Zelto");
    EXPECT_FALSE(pedido.filtro->y_todos) << "the save dialog keeps one filter";
  }
}

TEST_F(ArchivosGuardados, LaCopiaSinExtensionSeRestauraYElDialogoOfreceTodos) {
  prueba::ejecutar(**estado.conexion_base(),
                   "INSERT INTO zelto_ajustes (clave, valor) VALUES ('prueba_copia', 'Antes')");
  ASSERT_EQ(*guardar_copia(raiz / "copia-dic"), true);
  prueba::ejecutar(**estado.conexion_base(), "UPDATE zelto_ajustes SET valor = 'Después'");

  dialogos.responder(raiz / "copia-dic.velmarzelto");
  auto r = llamar("zelto_copia_restaurar", {{"contrasena", kContrasena}});
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, true);
  EXPECT_EQ(prueba::valor(**estado.conexion_base(),
                          "SELECT valor FROM zelto_ajustes WHERE clave = 'prueba_copia'"),
            "Antes");
  auto pedido = dialogos.pedidos().back();
  EXPECT_FALSE(pedido.guardar);
  ASSERT_TRUE(pedido.filtro);
  EXPECT_EQ(pedido.filtro->nombre, "Velmar Zelto");
  EXPECT_EQ(pedido.filtro->extensiones, std::vector<std::string>{"velmarzelto"});
  EXPECT_TRUE(pedido.filtro->y_todos);
}

// Every command that saves where the person chose, aimed at a target.
struct Guardado {
  const char* comando;
  std::function<Respuesta(const fs::path&)> llamar;
};

class DestinosDeLosLibros : public ArchivosGuardados {
 protected:
  std::vector<Guardado> guardados() {
    return {
        {"zelto_exportar",
         [this](const fs::path& destino) {
           dialogos.responder(destino);
           return llamar("zelto_exportar", {{"nombre", "informe.csv"}, {"contenido", "a,b\n"}});
         }},
        {"zelto_exportar_libro_diario",
         [this](const fs::path& destino) {
           dialogos.responder(destino);
           return llamar("zelto_exportar_libro_diario", {{"nombre", "diario.csv"},
                                                         {"moneda", "CRC"},
                                                         {"desde", "2024-01-01"},
                                                         {"hasta", "2024-12-31"}});
         }},
        {"zelto_copia_guardar", [this](const fs::path& destino) { return guardar_copia(destino); }},
        {"zelto_adjunto_descargar",
         [this](const fs::path& destino) {
           dialogos.responder(destino);
           return llamar("zelto_adjunto_descargar", {{"id", adjunto}, {"nombre", "recibo.pdf"}});
         }},
    };
  }
  void SetUp() override {
    ArchivosGuardados::SetUp();
    dialogos.responder(escribir(raiz / "elegidos" / "recibo.pdf", "el recibo"));
    auto r = llamar("zelto_adjunto_elegir");
    ASSERT_TRUE(r) << r.error();
    adjunto = (*r)["id"];
  }
  // Every file of the data folder with its bytes, and the files beside the targets.
  std::map<std::string, std::string> como_esta() {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(raiz))
      if (e.is_regular_file()) r[fs::relative(e.path(), raiz).string()] = leer(e.path());
    return r;
  }
  std::string adjunto;
};

TEST_F(DestinosDeLosLibros, SeRechazanAntesDeEscribir) {
  fs::create_directories(raiz / "afuera");
  fs::create_symlink(datos / "zelto.db", raiz / "afuera" / "enlace.csv");
  fs::create_symlink(datos, raiz / "afuera" / "carpeta");
  fs::create_hard_link(datos / "zelto.db", raiz / "afuera" / "duro.velmarzelto");
  escribir(datos / "bitacora.log", "lo anotado");
  const fs::path destinos[] = {
      datos / "zelto.db",
      datos / "zelto.db-wal",
      datos / "zelto.db-shm",
      datos / "bitacora.log",
      datos / "nuevo.csv",
      datos / "adjuntos" / adjunto,
      raiz / "afuera" / ".." / "datos" / "zelto.db",
      raiz / "afuera" / "enlace.csv",
      raiz / "afuera" / "carpeta" / "informe.csv",
      raiz / "afuera" / "duro.velmarzelto",
  };
  for (const auto& g : guardados()) {
    for (const auto& destino : destinos) {
      auto antes = como_esta();
      auto r = g.llamar(destino);
      EXPECT_EQ(r.error(), "destino_en_los_libros") << g.comando << " → " << destino;
      EXPECT_EQ(como_esta(), antes) << g.comando << " → " << destino;
    }
  }
  // The books are still whole and open.
  EXPECT_EQ(prueba::valor(**estado.conexion_base(), "PRAGMA integrity_check"), "ok");
}

// A bind mount of the data folder is the same folder under a path that shares no text
// with it: each save aimed through it is refused the same, and the receipt it would
// overwrite still opens.
TEST_F(DestinosDeLosLibros, PorUnMontajeDeLaCarpetaTambienSeRechazan) {
  const fs::path montada = raiz / "afuera" / "montada";
  fs::create_directories(montada);
  const std::string montar = "mount --bind '" + datos.string() + "' '" + montada.string() + "'";
  if (std::system((montar + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "this run cannot make a bind mount (" << montar
                 << " failed: it needs root and mount rights); the identity check is "
                    "unit-tested through links in archivos_test";
  }
  struct Desmontar {
    fs::path punto;
    ~Desmontar() { (void)std::system(("umount '" + punto.string() + "'").c_str()); }
  } desmontar{montada};
  const fs::path destinos[] = {
      montada / "adjuntos" / adjunto,
      montada / "informe.csv",
      montada / "zelto.db",
      montada / "adjuntos" / "nuevo.pdf",
  };
  for (const auto& g : guardados()) {
    for (const auto& destino : destinos) {
      auto antes = como_esta();
      auto r = g.llamar(destino);
      EXPECT_EQ(r.error(), "destino_en_los_libros") << g.comando << " → " << destino;
      EXPECT_EQ(como_esta(), antes) << g.comando << " → " << destino;
    }
  }
  auto visto = llamar("zelto_adjunto_ver", {{"id", adjunto}});
  EXPECT_TRUE(visto) << visto.error();
  EXPECT_EQ(prueba::valor(**estado.conexion_base(), "PRAGMA integrity_check"), "ok");
}

TEST_F(DestinosDeLosLibros, FueraDeLaCarpetaSeGuardaYNoQuedaNadaAMedias) {
  for (const auto& g : guardados()) {
    // A name that starts like the data folder's is not inside it.
    fs::path destino = raiz / "datos-otros" / g.comando;
    fs::create_directories(destino.parent_path());
    auto r = g.llamar(destino);
    ASSERT_TRUE(r) << g.comando << ": " << r.error();
    EXPECT_EQ(*r, true) << g.comando;
    std::vector<std::string> hay;
    for (const auto& e : fs::directory_iterator(destino.parent_path()))
      hay.push_back(e.path().filename());
    EXPECT_EQ(hay.size(), 1u) << g.comando << ": only the file itself, no temporary one";
    fs::remove_all(destino.parent_path());
  }
}

// A stick that turned read-only while a backup was written onto it keeps the copy's file,
// as no removal reaches it: the next start removes it, once the stick answers again.
class CopiaEnUnaMemoriaQueFalla : public dobles::BancoConLlave {
 protected:
  // Made before the books are opened, so their connection writes through it.
  prueba::MotorQueFalla motor;
};

TEST_F(CopiaEnUnaMemoriaQueFalla, ElSiguienteInicioQuitaLoQueLaCopiaDejo) {
  auto abierta = llamar("zelto_abrir_base");
  ASSERT_TRUE(abierta && (*abierta)["ok"] == true) << abierta->dump();
  const fs::path memoria = raiz / "memoria";
  fs::create_directories(memoria);
  {
    prueba::DiscoQueFalla disco;
    disco.fallar(PasoDeDisco::borrar, EROFS, memoria.string());
    motor.fallar(prueba::OperacionDelMotor::escribir, prueba::ArchivoDelMotor::cualquiera,
                 SQLITE_IOERR_WRITE, EROFS, memoria.string());
    dialogos.responder(memoria / "copia.velmarzelto");
    auto r = llamar("zelto_copia_guardar", {{"contrasena", kContrasena}, {"nombre", "copia"}});
    motor.sanar();
    EXPECT_EQ(r ? r->dump() : r.error(), "disco_solo_lectura");
  }
  ASSERT_FALSE(fs::is_empty(memoria)) << "the stick let the copy's file go";
  estado.quitar_base();
  abierta = llamar("zelto_abrir_base");
  ASSERT_TRUE(abierta && (*abierta)["ok"] == true) << abierta->dump();
  std::vector<std::string> quedan;
  for (const auto& e : fs::directory_iterator(memoria)) quedan.push_back(e.path().filename());
  EXPECT_EQ(quedan, std::vector<std::string>{});
}

}  // namespace
}  // namespace zelto
