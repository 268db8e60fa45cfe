// A bench whose keychain already holds the books' key, as every start after the first
// finds it, for tests that open the books through the open command.
#pragma once

#include "base/clave.h"
#include "base/pruebas/libros.h"
#include "src/lib/comandos_dobles.h"

namespace zelto::dobles {

class BancoConLlave : public Banco {
 protected:
  void SetUp() override {
    Banco::SetUp();
    ASSERT_TRUE(llavero.escribir(std::string(kServicioClave), std::string(kUsuarioClave),
                                 std::string(prueba::kClave)));
  }
  // The books are closed before their folder goes.
  void TearDown() override {
    estado.quitar_base();
    Banco::TearDown();
  }
};

}  // namespace zelto::dobles
