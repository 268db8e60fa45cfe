// Estado's accessors: empty members, stored members and unusable locks.
#include "src/lib/estado.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "base/base.h"
#include "base/pruebas/libros.h"

namespace zelto {
namespace {

// Real books in a folder of the test's own.
class Estado_ : public ::testing::Test {
 protected:
  std::shared_ptr<Base> nueva_base() {
    return prueba::abrir(carpeta / ("zelto" + std::to_string(n++) + ".db"));
  }
  prueba::Carpeta carpeta;
  int n = 0;
};

TEST_F(Estado_, MiembrosVaciosAlEmpezar) {
  Estado e;
  EXPECT_EQ(e.conexion_base().error(), "base_no_abierta");
  EXPECT_EQ(e.clave_base().error(), "base_no_abierta");
  EXPECT_TRUE(e.carpeta_datos().empty());
}

TEST_F(Estado_, GuardaYCopiaCadaMiembro) {
  Estado e;
  e.poner_carpeta("/tmp/datos");
  e.poner_clave(std::string(64, 'a'));
  auto base = nueva_base();
  e.poner_base(base);
  EXPECT_EQ(e.carpeta_datos(), "/tmp/datos");
  EXPECT_EQ(*e.clave_base(), std::string(64, 'a'));
  auto h = e.conexion_base();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->get(), base.get());
}

TEST_F(Estado_, QuitarLaBaseSoloSueltaElMangoDeEstado) {
  Estado e;
  auto base = nueva_base();
  std::weak_ptr<Base> testigo = base;
  e.poner_base(std::move(base));
  auto en_uso = *e.conexion_base();  // a running command's handle
  e.quitar_base();
  e.quitar_clave();
  EXPECT_EQ(e.conexion_base().error(), "base_no_abierta");
  EXPECT_EQ(e.clave_base().error(), "base_no_abierta");
  EXPECT_FALSE(testigo.expired());
  en_uso.reset();
  EXPECT_TRUE(testigo.expired());
}

TEST_F(Estado_, CandadoInservible) {
  Estado e;
  e.poner_carpeta("/tmp/datos");
  e.poner_clave("k");
  e.poner_base(nueva_base());
  e.romper_candado_para_pruebas(Estado::Miembro::carpeta);
  e.romper_candado_para_pruebas(Estado::Miembro::clave);
  e.romper_candado_para_pruebas(Estado::Miembro::base);
  EXPECT_TRUE(e.carpeta_datos().empty());
  EXPECT_EQ(e.clave_base().error(), "candado");
  EXPECT_EQ(e.conexion_base().error(), "candado");
  // Writers skip their write: the old value stays behind the broken lock.
  e.quitar_base();
  EXPECT_EQ(e.conexion_base().error(), "candado");
}

TEST_F(Estado_, UnCandadoRotoNoAfectaALosOtros) {
  Estado e;
  e.poner_carpeta("/tmp/datos");
  e.romper_candado_para_pruebas(Estado::Miembro::base);
  EXPECT_EQ(e.carpeta_datos(), "/tmp/datos");
  EXPECT_EQ(e.clave_base().error(), "base_no_abierta");
}

// An open waits for every erase announced before it, and only for those; an erase waits
// for an open already under way; announcing never waits, whoever holds the turn.
TEST_F(Estado_, AperturaYBorradoSeTurnan) {
  using namespace std::chrono_literals;
  Estado e;
  auto abrir = [&e] { const Estado::Turno t = e.turno_de_apertura(); };
  auto borrar = [&e] { const Estado::Turno t = e.turno_de_borrado(); };

  abrir();  // nothing announced: at once
  e.anunciar_borrado();
  e.anunciar_borrado();
  auto apertura = std::async(std::launch::async, abrir);
  EXPECT_EQ(apertura.wait_for(100ms), std::future_status::timeout) << "opened before two erases";
  borrar();
  EXPECT_EQ(apertura.wait_for(100ms), std::future_status::timeout) << "opened before the second";
  borrar();
  apertura.get();

  // An erase run without an announcement leaves the count alone: the next announced
  // erase is still waited for.
  borrar();
  e.anunciar_borrado();
  apertura = std::async(std::launch::async, abrir);
  EXPECT_EQ(apertura.wait_for(100ms), std::future_status::timeout);
  borrar();
  apertura.get();

  std::future<void> borrado;
  {
    const Estado::Turno abriendo = e.turno_de_apertura();
    e.anunciar_borrado();  // the delivering thread, while an open asks the keyring
    borrado = std::async(std::launch::async, borrar);
    EXPECT_EQ(borrado.wait_for(100ms), std::future_status::timeout) << "erased under an open";
  }
  borrado.get();
  apertura = std::async(std::launch::async, abrir);
  apertura.get();
}

}  // namespace
}  // namespace zelto
