// The files the program saves where the person chose: a backup named without an
// extension is written with its own, and the restore dialog finds it again.
#include "base/pruebas/libros.h"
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

}  // namespace
}  // namespace zelto
