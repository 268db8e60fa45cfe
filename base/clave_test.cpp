// The database key: its entry, its form, and reading or making it in the credential store.
#include "base/clave.h"

#include <gtest/gtest.h>

#include "base/pruebas/libros.h"

namespace zelto {
namespace {

using prueba::LlaveroGuion;

// The key of LlaveroGuion's entradas map for the entry, service then user. Tests read and plant
// the stored key through it.
const std::pair<std::string, std::string> kEntrada{"com.trelix.velmarZelto", "clave-base-v1"};

// Dereferenced unchecked: kUsuarioClave is non-empty and has no NUL, so entrada_clave succeeds.
EntradaClave entrada() { return *entrada_clave(kUsuarioClave); }

TEST(Clave, Entrada) {
  auto e = entrada_clave("clave-base-v1");
  ASSERT_TRUE(e.ok());
  EXPECT_EQ(e->servicio, "com.trelix.velmarZelto");
  EXPECT_EQ(e->usuario, "clave-base-v1");
  // rfind(prefix, 0) == 0 checks that the error starts with "credencial: ".
  EXPECT_EQ(entrada_clave("").error().rfind("credencial: ", 0), 0u);
  // The length 3 keeps the embedded NUL, giving a three-character user. The literal alone would
  // stop at the NUL and give "a".
  EXPECT_EQ(entrada_clave(std::string("a\0b", 3)).error().rfind("credencial: ", 0), 0u);
}

TEST(Clave, FormaDeLaClaveGuardada) {
  const std::string bien(prueba::kClave);
  std::string mayus = bien;
  // Cast through unsigned char because std::toupper of a negative char is undefined.
  for (char& c : mayus) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(revisar_clave_guardada(bien).ok());
  for (const std::string& mala :
       {mayus, bien.substr(0, 63), bien + "a", "g" + bien.substr(1), std::string()}) {
    auto r = revisar_clave_guardada(mala);
    ASSERT_FALSE(r.ok()) << mala;
    EXPECT_EQ(r.error(), "la clave guardada en el llavero no tiene la forma esperada");
  }
}

TEST(Clave, HexadecimalDeLosBytes) {
  std::array<unsigned char, 32> b{};
  // The byte i is i*8+1, so i=0 gives "01", i=1 gives "09" and i=2 gives 0x11, "11". Byte 31 would
  // be 249 ("f9") but is set to 0xff, so the string ends "ff".
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 8 + 1);
  b[31] = 0xff;
  EXPECT_EQ(clave_nueva_hex(b), "0109111921293139414951596169717981899199a1a9b1b9c1c9d1d9e1e9f1ff");
}

TEST(Clave, SinEntradaNiLibrosSeCreaUnaClaveAlAzar) {
  LlaveroGuion llavero;
  auto r = obtener_clave(llavero, entrada(), false);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->origen, OrigenClave::Creada);
  EXPECT_TRUE(revisar_clave_guardada(r->clave).ok());
  EXPECT_EQ(llavero.entradas.at(kEntrada), r->clave);
  // Another computer, another key.
  LlaveroGuion otro;
  // A separate fresh store yields a different random key.
  EXPECT_NE(obtener_clave(otro, entrada(), false)->clave, r->clave);
  // Next start: read back, never made again.
  auto de_nuevo = obtener_clave(llavero, entrada(), true);
  ASSERT_TRUE(de_nuevo.ok());
  EXPECT_EQ(de_nuevo->origen, OrigenClave::Recuperada);
  EXPECT_EQ(de_nuevo->clave, r->clave);
  EXPECT_EQ(llavero.escrituras, 1);
}

TEST(Clave, OtroEscritorGuardoPrimero) {
  LlaveroGuion llavero;
  // After the write, the hook replaces the entry with another valid key, so the re-read sees it
  // and the result is Recuperada with that key.
  llavero.tras_escribir = [&] { llavero.entradas[kEntrada] = std::string(prueba::kOtraClave); };
  auto r = obtener_clave(llavero, entrada(), false);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->clave, prueba::kOtraClave);
  EXPECT_EQ(r->origen, OrigenClave::Recuperada);
}

TEST(Clave, FallosDelLlavero) {
  struct Caso {
    const char* nombre;
    std::function<void(LlaveroGuion&)> preparar;
    bool hay_libros;
    std::string error;
    int escrituras;
  };
  // escrituras counts write attempts: a write that fails still counts 1, while any failure before
  // writing leaves 0.
  const std::vector<Caso> casos = {
      {"lectura imposible", [](auto& l) { l.falla_lectura = "llavero bloqueado"; }, false,
       "no se pudo leer la clave: llavero bloqueado", 0},
      {"lectura imposible con libros", [](auto& l) { l.falla_lectura = "sin servicio"; }, true,
       "no se pudo leer la clave: sin servicio", 0},
      {"escritura imposible", [](auto& l) { l.falla_escritura = "sin permiso"; }, false,
       "no se pudo guardar la clave: sin permiso", 1},
      {"relectura imposible", [](auto& l) { l.falla_relectura = "se cayó"; }, false,
       "no se pudo releer la clave: se cayó", 1},
      {"relectura con otra forma",
       [](auto& l) { l.tras_escribir = [&l] { l.entradas[kEntrada] = "corta"; }; }, false,
       "la clave guardada en el llavero no tiene la forma esperada", 1},
      {"clave guardada en mayúsculas", [](auto& l) { l.entradas[kEntrada] = std::string(64, 'A'); },
       false, "la clave guardada en el llavero no tiene la forma esperada", 0},
      {"clave guardada de 63 dígitos", [](auto& l) { l.entradas[kEntrada] = std::string(63, 'a'); },
       true, "la clave guardada en el llavero no tiene la forma esperada", 0},
      // A missing entry beside existing books is never answered with a new key.
      {"sin entrada pero con libros", [](auto&) {}, true,
       "el llavero no tiene la clave de la base y la base ya existe: no se crea una clave nueva",
       0},
  };
  for (const auto& caso : casos) {
    // Each case gets a fresh store, so one case's setup never leaks into the next.
    LlaveroGuion llavero;
    caso.preparar(llavero);
    auto antes = llavero.entradas;
    auto r = obtener_clave(llavero, entrada(), caso.hay_libros);
    ASSERT_FALSE(r.ok()) << caso.nombre;
    EXPECT_EQ(r.error(), caso.error) << caso.nombre;
    EXPECT_EQ(llavero.escrituras, caso.escrituras) << caso.nombre;
    // When nothing was written, the store's entries must be exactly as the setup left them.
    if (caso.escrituras == 0) {
      EXPECT_EQ(llavero.entradas, antes) << caso.nombre;
    }
  }
}

}  // namespace
}  // namespace zelto
