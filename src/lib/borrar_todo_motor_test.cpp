// Erasing real books on the real engine while a query still holds them, then opening
// new ones in the same place: the new books are clean and keep everything written, also
// when the open was sent while the erase still waited; what writes the books or their
// files, sent while the erase waits, is refused rather than kept and then deleted.
#include <cerrno>
#include <future>
#include <memory>
#include <thread>

#include "base/clave.h"
#include "base/pruebas/libros.h"
#include "src/comun/disco_que_falla.h"
#include "src/lib/comandos_dobles.h"

namespace zelto {
namespace {

class BorrarTodoMotor : public dobles::Banco {
 protected:
  Respuesta borrar() { return llamar("zelto_borrar_todo", {{"confirmacion", "BORRAR"}}); }
  std::filesystem::path ruta() { return datos / "zelto.db"; }
  // Sends a command as the page does, without waiting for its answer.
  std::future<Respuesta> enviar(std::string_view nombre, Json args = Json::object()) {
    auto p = std::make_shared<std::promise<Respuesta>>();
    auto f = p->get_future();
    EXPECT_TRUE(despachar_comando(contexto, nombre, std::move(args), false,
                                  [p](Respuesta r) { p->set_value(std::move(r)); }));
    return f;
  }
  // The books a start opens, their key in the keychain.
  void abrir_los_libros() {
    ASSERT_TRUE(llavero.escribir(std::string(kServicioClave), std::string(kUsuarioClave),
                                 std::string(prueba::kClave)));
    auto abierta = llamar("zelto_abrir_base");
    ASSERT_TRUE(abierta && (*abierta)["ok"] == true) << abierta->dump();
  }
  // A batch that writes the client `id`.
  static Json lote(const std::string& id) {
    return Json{{"lote", Json::array({Json{
                             {"sql", "INSERT INTO zelto_clientes (id, nombre) VALUES (?1, 'C')"},
                             {"params", Json::array({id})}}})}};
  }
};

TEST_F(BorrarTodoMotor, LibrosNuevosTrasBorrarConUnaConsultaEnCurso) {
  auto vieja = prueba::abrir(ruta());
  prueba::ejecutar(*vieja, "CREATE TABLE prueba_vieja(x); INSERT INTO prueba_vieja VALUES (1)");
  estado.poner_base(vieja);
  estado.poner_clave(std::string(prueba::kClave));
  std::shared_ptr<Base> en_uso = std::move(vieja);

  // The query goes on writing to the old books after the erase has started.
  std::thread consulta([this, en_uso = std::move(en_uso)]() mutable {
    while (estado.conexion_base()) std::this_thread::yield();
    prueba::ejecutar(*en_uso, "INSERT INTO prueba_vieja VALUES (2)");
    en_uso.reset();
  });
  auto r = borrar();
  consulta.join();
  ASSERT_TRUE(r) << r.error();
  for (const char* sufijo : {"", "-wal", "-shm"})
    EXPECT_FALSE(std::filesystem::exists(ruta().string() + sufijo)) << sufijo;

  // What the next open does: new books, then a change that stays in the journal.
  auto nueva = prueba::abrir(ruta());
  EXPECT_EQ(prueba::valor(*nueva, "SELECT count(*) FROM sqlite_master WHERE name = 'prueba_vieja'"),
            0);
  prueba::ejecutar(*nueva, "CREATE TABLE prueba_nueva(x); INSERT INTO prueba_nueva VALUES (7)");
  EXPECT_TRUE(std::filesystem::exists(ruta().string() + "-wal"));
  EXPECT_TRUE(prueba::invariantes(*nueva));
  nueva.reset();
  auto otra_vez = prueba::abrir(ruta());
  EXPECT_EQ(prueba::valor(*otra_vez, "SELECT x FROM prueba_nueva"), 7);
}

TEST_F(BorrarTodoMotor, BorrarSinNadieMasCierraEnElActo) {
  estado.poner_base(prueba::abrir(ruta()));
  estado.poner_clave(std::string(prueba::kClave));
  escribir(datos / "adjuntos" / "a.bin", "a");
  ASSERT_TRUE(borrar());
  for (const char* ido : {"zelto.db", "zelto.db-wal", "zelto.db-shm", "adjuntos"})
    EXPECT_FALSE(std::filesystem::exists(datos / ido)) << ido;
  auto nueva = prueba::abrir(ruta());
  EXPECT_TRUE(prueba::invariantes(*nueva));
}

// An open sent while an erase still waits for a command that holds the old books (a
// backup copying them, say) comes after the erase: it answers new books, and what is
// written after it is in the file that the next start opens. Sent at once after the
// erase, and once the erase has already taken the books out of the state.
TEST_F(BorrarTodoMotor, UnaAperturaEnviadaDuranteElBorradoAbreLosLibrosNuevos) {
  ASSERT_TRUE(llavero.escribir(std::string(kServicioClave), std::string(kUsuarioClave),
                               std::string(prueba::kClave)));
  for (bool tras_quitarla : {false, true}) {
    SCOPED_TRACE(tras_quitarla ? "sent once the books are out of the state" : "sent at once");
    auto abierta = llamar("zelto_abrir_base");
    ASSERT_TRUE(abierta && (*abierta)["ok"] == true) << abierta->dump();
    {
      auto libros = *estado.conexion_base();
      prueba::ejecutar(*libros,
                       "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                       "WHERE x < 12000) INSERT INTO zelto_clientes (id, nombre) "
                       "SELECT 'cli-viejo-' || x, 'Cliente de los libros viejos' FROM c");
    }
    auto en_uso = std::make_optional(*estado.conexion_base());

    auto borrado = enviar("zelto_borrar_todo", {{"confirmacion", "BORRAR"}});
    if (tras_quitarla)
      while (estado.conexion_base()) std::this_thread::yield();
    auto apertura = enviar("zelto_abrir_base");
    EXPECT_EQ(apertura.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout)
        << "the open answered while the erase still waited";
    en_uso.reset();

    auto borrada = borrado.get();
    ASSERT_TRUE(borrada) << borrada.error();
    auto nueva = apertura.get();
    ASSERT_TRUE(nueva);
    EXPECT_EQ((*nueva)["ok"], true) << nueva->dump();
    EXPECT_EQ((*nueva)["nueva"], true) << "the old file was opened again: " << nueva->dump();
    for (int i = 0; i < 10; ++i) {
      auto r = llamar(
          "zelto_ejecutar",
          {{"lote",
            Json::array({Json{{"sql",
                               "INSERT INTO zelto_clientes (id, nombre) "
                               "VALUES (?1, 'Cliente nuevo')"},
                              {"params", Json::array({"cli-nuevo-" + std::to_string(i)})}}})}});
      ASSERT_TRUE(r) << r.error();
    }

    // The next start: the books closed, then opened from their file alone.
    estado.quitar_base();
    auto otra_vez = prueba::abrir(ruta());
    EXPECT_EQ(prueba::valor(*otra_vez,
                            "SELECT count(*) FROM zelto_clientes WHERE id LIKE "
                            "'cli-nuevo-%'"),
              10);
    EXPECT_EQ(prueba::valor(*otra_vez,
                            "SELECT count(*) FROM zelto_clientes WHERE id LIKE "
                            "'cli-viejo-%'"),
              0);
    otra_vez.reset();
    ASSERT_TRUE(borrar()) << "each round starts from no books";
  }
}

// The erase waits for an open that is still running (here, its turn held by the test):
// a batch, a backup, a restore and a receipt sent meanwhile answer "base_no_abierta"
// before any dialog, never ok into the books the erase is about to delete. Once the
// erase is done and new books are open, a batch lands in them.
TEST_F(BorrarTodoMotor, LoQueEscribeDuranteElBorradoSeRechaza) {
  ASSERT_NO_FATAL_FAILURE(abrir_los_libros());

  std::optional<std::future<Respuesta>> borrado;
  {
    const Estado::Turno apertura_en_curso = estado.turno_de_apertura();
    borrado = enviar("zelto_borrar_todo", {{"confirmacion", "BORRAR"}});
    // Refused before any dialog: none is answered here, so a dialog shown is a failure.
    struct Caso {
      const char* comando;
      Json args;
    } casos[] = {
        {"zelto_ejecutar", lote("cli-durante")},
        {"zelto_copia_guardar", {{"contrasena", "una contraseña larga"}, {"nombre", "otra"}}},
        {"zelto_copia_restaurar", {{"contrasena", "una contraseña larga"}}},
        {"zelto_adjunto_elegir", Json::object()},
    };
    for (const Caso& c : casos) {
      auto r = llamar(c.comando, c.args);
      EXPECT_EQ(r ? r->dump() : r.error(), "base_no_abierta") << c.comando;
    }
    EXPECT_TRUE(dialogos.pedidos().empty()) << "a dialog was shown while the erase waited";
    EXPECT_EQ(borrado->wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
  }
  auto borrada = borrado->get();
  ASSERT_TRUE(borrada) << borrada.error();

  auto nueva = llamar("zelto_abrir_base");
  ASSERT_TRUE(nueva && (*nueva)["nueva"] == true) << nueva->dump();
  auto despues = llamar("zelto_ejecutar", lote("cli-despues"));
  ASSERT_TRUE(despues) << despues.error();
  auto libros = *estado.conexion_base();
  EXPECT_EQ(prueba::valor(*libros,
                          "SELECT group_concat(id) FROM zelto_clientes WHERE id "
                          "LIKE 'cli-d%'"),
            "cli-despues");
}

// An erase the disk refuses leaves the real books open as they were: reads and batches go
// on. The next erase, on a disk that answers again, takes them whole: the log and shared
// memory the engine leaves beside a file removed under it go too, and the next open makes
// new books without anything of the old ones.
TEST_F(BorrarTodoMotor, UnBorradoRechazadoDejaLosLibrosAbiertosYElSiguienteLosBorra) {
  ASSERT_NO_FATAL_FAILURE(abrir_los_libros());
  const Json cuenta{{"sql", "SELECT count(*) AS n FROM zelto_clientes WHERE id LIKE 'cli-v%'"},
                    {"params", Json::array()}};
  ASSERT_TRUE(llamar("zelto_ejecutar", lote("cli-viejo")));
  ASSERT_EQ((*llamar("zelto_consultar", cuenta))[0]["n"], 1);
  {
    prueba::DiscoQueFalla disco;
    disco.fallar(PasoDeDisco::borrar, EROFS, "zelto.db", 1);
    auto r = borrar();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "borrado_fallido");
  }
  ASSERT_TRUE(llamar("zelto_ejecutar", lote("cli-viejo-2"))) << "the books were not given back";
  auto leidos = llamar("zelto_consultar", cuenta);
  ASSERT_TRUE(leidos) << leidos.error();
  EXPECT_EQ((*leidos)[0]["n"], 2);

  auto r = borrar();
  ASSERT_TRUE(r) << r.error();
  for (const char* sufijo : {"", "-wal", "-shm"})
    EXPECT_FALSE(std::filesystem::exists(ruta().string() + sufijo)) << sufijo;
  auto nueva = llamar("zelto_abrir_base");
  ASSERT_TRUE(nueva && (*nueva)["nueva"] == true) << nueva->dump();
  EXPECT_EQ((*llamar("zelto_consultar", cuenta))[0]["n"], 0);
  EXPECT_TRUE(prueba::invariantes(**estado.conexion_base()));
}

}  // namespace
}  // namespace zelto
