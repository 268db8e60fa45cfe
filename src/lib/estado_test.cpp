// Estado's accessors: empty members, stored members and unusable locks.
#include "src/lib/estado.h"

#include <gtest/gtest.h>

namespace zelto {
struct Base {};  // a stand-in: Estado only holds handles of it
namespace {

TEST(Estado, MiembrosVaciosAlEmpezar) {
  Estado e;
  EXPECT_EQ(e.conexion_base().error(), "base_no_abierta");
  EXPECT_EQ(e.clave_base().error(), "base_no_abierta");
  EXPECT_TRUE(e.carpeta_datos().empty());
}

TEST(Estado, GuardaYCopiaCadaMiembro) {
  Estado e;
  e.poner_carpeta("/tmp/datos");
  e.poner_clave(std::string(64, 'a'));
  auto base = std::make_shared<Base>();
  e.poner_base(base);
  EXPECT_EQ(e.carpeta_datos(), "/tmp/datos");
  EXPECT_EQ(*e.clave_base(), std::string(64, 'a'));
  auto h = e.conexion_base();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->get(), base.get());
}

TEST(Estado, QuitarLaBaseSoloSueltaElMangoDeEstado) {
  Estado e;
  auto base = std::make_shared<Base>();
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

TEST(Estado, CandadoInservible) {
  Estado e;
  e.poner_carpeta("/tmp/datos");
  e.poner_clave("k");
  e.poner_base(std::make_shared<Base>());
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

TEST(Estado, UnCandadoRotoNoAfectaALosOtros) {
  Estado e;
  e.poner_carpeta("/tmp/datos");
  e.romper_candado_para_pruebas(Estado::Miembro::base);
  EXPECT_EQ(e.carpeta_datos(), "/tmp/datos");
  EXPECT_EQ(e.clave_base().error(), "base_no_abierta");
}

}  // namespace
}  // namespace zelto
