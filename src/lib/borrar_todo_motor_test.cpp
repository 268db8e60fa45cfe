// Erasing real books on the real engine while a query still holds them, then opening
// new ones in the same place: the new books are clean and keep everything written.
#include <future>
#include <thread>

#include "base/pruebas/libros.h"
#include "src/lib/comandos_dobles.h"

namespace zelto {
namespace {

class BorrarTodoMotor : public dobles::Banco {
 protected:
  Respuesta borrar() { return llamar("zelto_borrar_todo", {{"confirmacion", "BORRAR"}}); }
  std::filesystem::path ruta() { return datos / "zelto.db"; }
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

}  // namespace
}  // namespace zelto
