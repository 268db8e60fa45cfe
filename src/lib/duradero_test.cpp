// What the program answered as written is on disk: on a small ext4 file system that an
// error turns read-only right after the answer, the answered batches, a backup, a stored
// receipt, a deleted receipt and an erase are all still there (the deletion and the
// erase still done) once the disk is checked and mounted again, as after a power cut
// within the kernel's writeback window; and an erase the disk refuses is not answered done.
// Where no loop device can be had (no root), the file writer refusing as a failing disk
// does shows the same of each answer: it comes only after the file and its folder were
// synced, a refused folder sync is answered as the disk's failure, and a receipt's delete
// asked again after one syncs the folder and is done.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <string>
#include <vector>

#include "base/clave.h"
#include "base/copias.h"
#include "base/pruebas/libros.h"
#include "src/adjuntos/adjuntos.h"
#include "src/comun/disco_que_falla.h"
#include "src/lib/banco_con_llave.h"
#include "src/lib/comandos_dobles.h"
#include "src/lib/disco_de_prueba.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;
constexpr int kLotes = 20;
constexpr int kClientes = 10;
constexpr char kContrasena[] = "una contraseña de la copia";
const std::string kRecibo = "%PDF-1.4 el recibo de la compra\n" + std::string(300000, 'r');

// The program's commands as the window calls them, on books whose key the keyring holds
// (the test's, so that the books open again after the helper is gone).
class Programa {
 public:
  explicit Programa(const fs::path& datos) {
    estado_.poner_carpeta(datos);
    (void)llavero_.escribir(std::string(kServicioClave), std::string(kUsuarioClave),
                            std::string(prueba::kClave));
  }
  Respuesta llamar(std::string_view nombre, Json args = Json::object()) {
    std::promise<Respuesta> p;
    auto f = p.get_future();
    if (!despachar_comando(contexto_, nombre, std::move(args), false,
                           [&p](Respuesta r) { p.set_value(std::move(r)); }))
      return fallo("(no reconocido)");
    return f.get();
  }
  dobles::Dialogos& dialogos() { return dialogos_; }

 private:
  Estado estado_;
  dobles::Dialogos dialogos_;
  plataforma::LlaveroMemoria llavero_;
  dobles::Enlaces enlaces_;
  dobles::Proceso proceso_;
  ProcesosNulos procesos_;
  Tareas tareas_{2};
  Tareas lecturas_{2};
  Contexto contexto_{
      estado_, {dialogos_, llavero_, enlaces_, proceso_, procesos_}, tareas_, lecturas_, "0.1.6"};
};

Json lote_de_cliente(const std::string& id) {
  return Json{
      {"lote", Json::array({Json{{"sql", "INSERT INTO zelto_clientes (id, nombre) VALUES (?1, ?2)"},
                                 {"params", Json::array({id, "Cliente " + id})}}})}};
}

// One line on standard output for each answer: what the test waits for before the
// disk fails.
bool contar(const std::string& linea) {
  const std::string l = linea + "\n";
  return ::write(STDOUT_FILENO, l.data(), l.size()) == static_cast<ssize_t>(l.size());
}

// Run in a child: does what `caso` names on the data folder `datos`, writing a line once
// each step is answered, then waits to be killed with the books open.
int ayudante(const std::string& caso, const fs::path& datos, const fs::path& otro) {
  Programa programa(datos);
  auto abierta = programa.llamar("zelto_abrir_base");
  if (!abierta || (*abierta)["ok"] != true) return 3;
  if (caso == "lotes") {
    for (int i = 0; i < kLotes; ++i) {
      if (!programa.llamar("zelto_ejecutar", lote_de_cliente("cli-duradero-" + std::to_string(i))))
        return 4;
      if (!contar("+")) return 5;
    }
  } else if (caso == "copia") {
    programa.dialogos().responder(otro);
    auto r =
        programa.llamar("zelto_copia_guardar", {{"contrasena", kContrasena}, {"nombre", "libros"}});
    if (!r || *r != true) return 4;
    if (!contar("copia")) return 5;
  } else if (caso == "recibo") {
    programa.dialogos().responder(otro);
    auto r = programa.llamar("zelto_adjunto_elegir");
    if (!r || !r->contains("id")) return 4;
    if (!contar((*r)["id"].get<std::string>())) return 5;
  } else if (caso == "borrar_recibo") {
    auto r = programa.llamar("zelto_adjunto_borrar", {{"id", otro.string()}});
    if (!r) return 4;
    if (!contar("recibo borrado")) return 5;
  } else if (caso == "borrar") {
    auto r = programa.llamar("zelto_borrar_todo", {{"confirmacion", "BORRAR"}});
    if (!r) return 4;
    if (!contar("borrado")) return 5;
  } else if (caso == "borrar_tras_la_falla") {
    // Told when the disk has failed, it erases, then says what the erase answered and
    // what a read of the books answers after it.
    if (!contar("abierta")) return 5;
    char c;
    if (::read(STDIN_FILENO, &c, 1) != 1) return 6;
    auto r = programa.llamar("zelto_borrar_todo", {{"confirmacion", "BORRAR"}});
    if (!contar(r ? std::string("borrado") : r.error())) return 5;
    auto leida = programa.llamar(
        "zelto_consultar",
        {{"sql", "SELECT count(*) AS n FROM zelto_clientes"}, {"params", Json::array()}});
    if (!contar(leida ? (*leida)[0]["n"].dump() : leida.error())) return 5;
  } else {
    return 2;
  }
  for (;;) ::pause();
}

class Duradero : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto sin = prueba::sin_disco_de_prueba()) GTEST_SKIP() << *sin;
    disco.emplace(carpeta.ruta());
    if (!disco->listo()) GTEST_SKIP() << "no loop device could be attached and mounted here";
    if (!fs::exists(disco->disparador()))
      GTEST_SKIP() << "this kernel cannot force an ext4 error (" << disco->disparador() << ")";
    datos = disco->punto() / "datos";
    // The books exist, with their clients, and are on disk before the helper starts.
    {
      auto base = prueba::abrir(datos / "zelto.db");
      ASSERT_TRUE(base);
      for (int i = 0; i < kClientes; ++i)
        ASSERT_EQ(prueba::lote(*base, {"INSERT INTO zelto_clientes (id, nombre) VALUES ('cli-" +
                                       std::to_string(i) + "', 'Cliente')"}),
                  "");
    }
    ::sync();
  }
  void TearDown() override { disco.reset(); }

  // Runs the helper on `caso` until it has answered `lineas` steps; right after the last
  // answer, before any writeback, the disk fails and the program dies. Its lines.
  std::vector<std::string> responder_y_fallar(const std::string& caso, int lineas,
                                              const fs::path& otro = {}) {
    int tubo[2];
    EXPECT_EQ(::pipe(tubo), 0);
    const pid_t hijo = ::fork();
    if (hijo == 0) {
      ::dup2(tubo[1], STDOUT_FILENO);
      ::close(tubo[0]);
      ::close(tubo[1]);
      ::execl("/proc/self/exe", "duradero_test", "--ayudante", caso.c_str(), datos.c_str(),
              otro.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    EXPECT_GT(hijo, 0);
    ::close(tubo[1]);
    std::vector<std::string> respondidas;
    std::string linea;
    char c;
    while (static_cast<int>(respondidas.size()) < lineas && ::read(tubo[0], &c, 1) == 1) {
      if (c != '\n') {
        linea += c;
        continue;
      }
      respondidas.push_back(linea);
      linea.clear();
    }
    const bool fallo = disco->fallar();
    ::kill(hijo, SIGKILL);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    ::close(tubo[0]);
    EXPECT_EQ(static_cast<int>(respondidas.size()), lineas) << "the helper ended with " << estado;
    EXPECT_TRUE(fallo) << "the error could not be forced";
    EXPECT_TRUE(disco->revisar_y_montar());
    return respondidas;
  }

  // Runs the helper on `caso` until it has answered its first step; then the disk fails,
  // the helper is told so and answers `lineas` more steps before it dies. All its lines.
  std::vector<std::string> fallar_y_responder(const std::string& caso, int lineas) {
    int salida[2], entrada[2];
    EXPECT_EQ(::pipe(salida), 0);
    EXPECT_EQ(::pipe(entrada), 0);
    const pid_t hijo = ::fork();
    if (hijo == 0) {
      ::dup2(salida[1], STDOUT_FILENO);
      ::dup2(entrada[0], STDIN_FILENO);
      for (int fd : {salida[0], salida[1], entrada[0], entrada[1]}) ::close(fd);
      ::execl("/proc/self/exe", "duradero_test", "--ayudante", caso.c_str(), datos.c_str(), "",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    EXPECT_GT(hijo, 0);
    ::close(salida[1]);
    ::close(entrada[0]);
    std::vector<std::string> respondidas;
    std::string linea;
    char c;
    bool fallo = false;
    while (static_cast<int>(respondidas.size()) < lineas + 1 && ::read(salida[0], &c, 1) == 1) {
      if (c != '\n') {
        linea += c;
        continue;
      }
      respondidas.push_back(linea);
      linea.clear();
      if (respondidas.size() == 1) {
        fallo = disco->fallar();
        EXPECT_EQ(::write(entrada[1], "\n", 1), 1);
      }
    }
    ::kill(hijo, SIGKILL);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    ::close(salida[0]);
    ::close(entrada[1]);
    EXPECT_EQ(static_cast<int>(respondidas.size()), lineas + 1)
        << "the helper ended with " << estado;
    EXPECT_TRUE(fallo) << "the error could not be forced";
    EXPECT_TRUE(disco->revisar_y_montar());
    return respondidas;
  }

  prueba::Carpeta carpeta;
  std::optional<prueba::Disco> disco;
  fs::path datos;
};

TEST_F(Duradero, LosLotesRespondidosSobrevivenAUnErrorDelDisco) {
  ASSERT_EQ(responder_y_fallar("lotes", kLotes).size(), static_cast<std::size_t>(kLotes));
  auto base = prueba::abrir(datos / "zelto.db");
  ASSERT_TRUE(base);
  EXPECT_EQ(
      prueba::valor(*base, "SELECT count(*) FROM zelto_clientes WHERE id LIKE 'cli-duradero-%'"),
      kLotes);
  EXPECT_EQ(prueba::valor(*base, "PRAGMA integrity_check"), "ok");
}

// On the same disk as the books, as on a stick the person pulls out after "copia
// guardada": the copy is there under its own name, and it restores.
TEST_F(Duradero, UnaCopiaRespondidaSobreviveYSeRestaura) {
  const fs::path copia = disco->punto() / "copias" / "libros.velmarzelto";
  fs::create_directories(copia.parent_path());
  ::sync();
  ASSERT_EQ(responder_y_fallar("copia", 1, copia).size(), 1u);
  std::vector<std::string> en_la_carpeta;
  for (const auto& e : fs::directory_iterator(copia.parent_path()))
    en_la_carpeta.push_back(e.path().filename());
  EXPECT_EQ(en_la_carpeta, std::vector<std::string>{"libros.velmarzelto"});

  prueba::Carpeta otra;
  auto restaurada = prueba::abrir(otra / "zelto.db");
  ASSERT_TRUE(restaurada);
  Hecho r = restaurar_copia(*restaurada, copia, kContrasena);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(prueba::valor(*restaurada, "SELECT count(*) FROM zelto_clientes"), kClientes);
  EXPECT_TRUE(prueba::invariantes(*restaurada));
}

// The first receipt also makes its folder: both must be there, and the receipt opens.
TEST_F(Duradero, UnReciboRespondidoSobreviveYSeAbre) {
  const fs::path original = carpeta / "recibo.pdf";
  prueba::escribir_archivo(original, kRecibo);
  auto lineas = responder_y_fallar("recibo", 1, original);
  ASSERT_EQ(lineas.size(), 1u);
  auto contenido = leer_adjunto(datos / "adjuntos", prueba::kClave, lineas[0]);
  ASSERT_TRUE(contenido) << contenido.error();
  EXPECT_TRUE(*contenido == kRecibo) << "the receipt came back with other bytes";
}

// A receipt its row still names, so that only the delete can take it away.
TEST_F(Duradero, UnReciboBorradoNoVuelve) {
  const std::string id(32, 'b');
  {
    auto base = prueba::abrir(datos / "zelto.db");
    ASSERT_TRUE(base);
    ASSERT_EQ(prueba::lote(*base, {"INSERT INTO zelto_adjuntos (id, entidad, entidad_id, nombre, "
                                   "tipo, tamano) VALUES ('" +
                                   id + "', 'gasto', 'g-1', 'recibo.pdf', 'application/pdf', 9)"}),
              "");
  }
  ASSERT_TRUE(cifrar_adjunto(datos / "adjuntos", prueba::kClave, id, kRecibo));
  ::sync();
  ASSERT_EQ(responder_y_fallar("borrar_recibo", 1, id).size(), 1u);
  EXPECT_FALSE(fs::exists(datos / "adjuntos" / (id + ".bin"))) << "the deleted receipt came back";
}

TEST_F(Duradero, UnBorradoRespondidoNoDevuelveLosLibros) {
  prueba::escribir_archivo(datos / "adjuntos" / (std::string(32, 'a') + ".bin"), "un recibo");
  ::sync();
  ASSERT_EQ(responder_y_fallar("borrar", 1).size(), 1u);
  for (const char* ido : {"zelto.db", "zelto.db-wal", "zelto.db-shm", "adjuntos"})
    EXPECT_FALSE(fs::exists(datos / ido)) << ido << " came back";
  // What the next start opens: new books without a client.
  auto nueva = prueba::abrir(datos / "zelto.db");
  ASSERT_TRUE(nueva);
  EXPECT_EQ(prueba::valor(*nueva, "SELECT count(*) FROM zelto_clientes"), 0);
}

// The disk turns read-only before the erase reaches the books' file: the erase says that
// nothing was erased, the books are still open and answer, and once the disk is checked and
// mounted again they are all there.
TEST_F(Duradero, UnBorradoQueElDiscoRechazaNoSeDaPorHecho) {
  auto lineas = fallar_y_responder("borrar_tras_la_falla", 2);
  ASSERT_EQ(lineas.size(), 3u);
  EXPECT_EQ(lineas[1], "borrado_fallido");
  EXPECT_EQ(lineas[2], std::to_string(kClientes)) << "the books were not left open";
  auto base = prueba::abrir(datos / "zelto.db");
  ASSERT_TRUE(base);
  EXPECT_EQ(prueba::valor(*base, "SELECT count(*) FROM zelto_clientes"), kClientes);
}

// Through the file writer, with no real disk: what each answer waited for.
class DuraderoPorLasCapas : public dobles::BancoConLlave {
 protected:
  void SetUp() override {
    BancoConLlave::SetUp();
    auto abierta = llamar("zelto_abrir_base");
    ASSERT_TRUE(abierta && (*abierta)["ok"] == true) << abierta->dump();
  }
};

// A receipt (whose first one also makes its folder), a backup and an export: each is
// answered only after its file was synced, renamed over its name and its folder synced
// (the receipts' folder synced into the data folder too); a folder sync the disk refuses
// is answered as the disk failing, never as done.
TEST_F(DuraderoPorLasCapas, CadaArchivoRespondidoLlegoAlDiscoConSuCarpeta) {
  const fs::path recibo = escribir(raiz / "recibo.pdf", kRecibo);
  const fs::path copias = raiz / "copias";
  fs::create_directories(copias);
  struct Caso {
    const char* que;
    const char* comando;
    Json args;
    fs::path dialogo;
    fs::path carpeta;  // where the answered file is named
  } casos[] = {
      {"a receipt", "zelto_adjunto_elegir", Json::object(), recibo, datos / "adjuntos"},
      {"a backup",
       "zelto_copia_guardar",
       {{"contrasena", kContrasena}, {"nombre", "libros"}},
       copias / "libros.velmarzelto",
       copias},
      {"an export",
       "zelto_exportar",
       {{"nombre", "informe.csv"}, {"contenido", "a,b\n1,2\n"}},
       raiz / "informe.csv",
       raiz},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    {
      prueba::DiscoQueFalla disco;
      dialogos.responder(c.dialogo);
      auto r = llamar(c.comando, c.args);
      ASSERT_TRUE(r) << r.error();
      // Before the answer, the file's name was given in its folder between the file's sync
      // and the folder's.
      auto pasos = disco.pasos();
      std::size_t i = pasos.size();
      while (i > 0 && !(pasos[i - 1].first == PasoDeDisco::renombrar &&
                        pasos[i - 1].second.parent_path() == c.carpeta))
        --i;
      ASSERT_TRUE(i >= 2 && i < pasos.size()) << "no name was given in " << c.carpeta;
      EXPECT_EQ(pasos[i - 2].first, PasoDeDisco::sincronizar);
      EXPECT_EQ(pasos[i].first, PasoDeDisco::sincronizar_carpeta);
      EXPECT_EQ(pasos[i].second, c.carpeta);
      if (std::string(c.que) == "a receipt") {
        int carpetas_creadas = 0;
        bool carpeta_en_datos = false;
        for (const auto& [paso, ruta] : pasos) {
          carpetas_creadas += paso == PasoDeDisco::crear && ruta == datos / "adjuntos";
          carpeta_en_datos =
              carpeta_en_datos || (paso == PasoDeDisco::sincronizar_carpeta && ruta == datos);
        }
        EXPECT_EQ(carpetas_creadas, 1);
        EXPECT_TRUE(carpeta_en_datos) << "the receipts' new folder was not synced into its own";
      }
    }
    prueba::DiscoQueFalla disco;
    disco.fallar(PasoDeDisco::sincronizar_carpeta, EIO, c.carpeta.string());
    dialogos.responder(c.dialogo);
    auto r = llamar(c.comando, c.args);
    EXPECT_EQ(r ? r->dump() : r.error(), "disco_con_fallas");
  }
}

// A receipt its row still names, deleted while the disk fails the folder's sync: the
// delete is not answered done; asked again, with the name already gone, it syncs the
// folder and is.
TEST_F(DuraderoPorLasCapas, UnReciboBorradoTrasUnaSincroniaFallidaSeBorraAlRepetir) {
  const std::string id(32, 'b');
  ASSERT_TRUE(cifrar_adjunto(datos / "adjuntos", prueba::kClave, id, kRecibo));
  const fs::path archivo = datos / "adjuntos" / (id + ".bin");
  prueba::DiscoQueFalla disco;
  disco.fallar(PasoDeDisco::sincronizar_carpeta, EIO, "adjuntos", 1);
  auto primero = llamar("zelto_adjunto_borrar", {{"id", id}});
  ASSERT_FALSE(primero);
  EXPECT_EQ(primero.error(), "disco_con_fallas");
  auto otra_vez = llamar("zelto_adjunto_borrar", {{"id", id}});
  ASSERT_TRUE(otra_vez) << otra_vez.error();
  EXPECT_TRUE(otra_vez->is_null());
  EXPECT_FALSE(fs::exists(archivo));
  EXPECT_EQ(disco.veces(PasoDeDisco::sincronizar_carpeta, (datos / "adjuntos").string()), 2);
}

}  // namespace
}  // namespace zelto

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--ayudante")
    return zelto::ayudante(argv[2], argv[3], argv[4]);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
