// Estado's accessors: empty members, stored members and unusable locks.
#include "src/lib/estado.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zelto
