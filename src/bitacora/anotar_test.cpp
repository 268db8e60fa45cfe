// The log writer: line format, masking, rotation, silent failures and concurrent writers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <latch>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "src/bitacora/bitacora.h"
#include "src/bitacora/carpeta_prueba.h"

namespace zelto {
namespace {

using prueba::CarpetaPrueba;
using prueba::escribir;
using prueba::leer;
using prueba::repetir;

std::int64_t ahora() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The leading seconds of a log line and what follows the blank after them.
struct Linea {
  std::int64_t segundos = -1;
  std::string resto;
};

Linea partir(std::string_view linea) {
  std::size_t i = 0;
  while (i < linea.size() && linea[i] >= '0' && linea[i] <= '9') ++i;
  if (i == 0 || i >= linea.size() || linea[i] != ' ') return {};
  return {std::stoll(std::string(linea.substr(0, i))), std::string(linea.substr(i + 1))};
}

std::vector<std::string> lineas(const std::string& texto) {
  std::vector<std::string> salida;
  std::size_t inicio = 0;
  for (std::size_t fin; (fin = texto.find('\n', inicio)) != std::string::npos; inicio = fin + 1) {
    salida.push_back(texto.substr(inicio, fin - inicio));
  }
  EXPECT_EQ(inicio, texto.size()) << "the log must end with a line feed";
  return salida;
}

TEST(AnotarBitacora, EscribeUnaLineaOcultadaPorEntrada) {
  struct Caso {
    std::string area;
    std::string mensaje;
    std::string esperado;  // after the seconds and their blank
  };
  const std::vector<Caso> casos = {
      {"arranque", "versión 0.1.6", "[arranque] versión 0.1.6\n"},
      {"", "", "[] \n"},
      {"base", "abierta, esquema 3, clave Creada", "[base] abierta, esquema 3, clave Creada\n"},
      {"correo ana@x.com", "desde /home/ana/x llamó al 8888-1234",
       "[correo [correo]] desde /home/[persona]/x llamó al [número]\n"},
      // Line feeds of the message become blanks; a carriage return stays.
      {"a", "uno\ndos\r\ntres\n", "[a] uno dos\r tres \n"},
      // The area is written as it is, so its line feed splits the entry.
      {"x\ny", "m", "[x\ny] m\n"},
      {"a", repetir("ñ", 5000), "[a] " + repetir("ñ", 2000) + "\n"},
      {repetir("z", 2500), "m", "[" + repetir("z", 2000) + "] m\n"},
      // The cut comes before the line feeds are replaced, and masking before both.
      {"a", repetir("b", 1999) + "\n\n", "[a] " + repetir("b", 1999) + " \n"},
      {"a", "ana@x.com\n" + repetir("b", 1995), "[a] [correo] " + repetir("b", 1991) + "\n"},
  };
  for (const Caso& c : casos) {
    CarpetaPrueba carpeta;
    const auto antes = ahora();
    detail::anotar_en(carpeta.ruta(), c.area, c.mensaje);
    const auto despues = ahora();
    const Linea l = partir(leer(carpeta / "bitacora.log"));
    EXPECT_EQ(l.resto, c.esperado) << "area: " << c.area << " mensaje: " << c.mensaje;
    EXPECT_GE(l.segundos, antes);
    EXPECT_LE(l.segundos, despues);
  }
}

TEST(AnotarBitacora, AgregaAlFinalYCreaElArchivoSoloParaLaPersona) {
  CarpetaPrueba carpeta;
  detail::anotar_en(carpeta.ruta(), "a", "uno");
  detail::anotar_en(carpeta.ruta(), "b", "dos");
  const auto ls = lineas(leer(carpeta / "bitacora.log"));
  ASSERT_EQ(ls.size(), 2u);
  EXPECT_EQ(partir(ls[0]).resto, "[a] uno");
  EXPECT_EQ(partir(ls[1]).resto, "[b] dos");

  struct stat st {};
  ASSERT_EQ(::stat((carpeta / "bitacora.log").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AnotarBitacora, RotaSoloCuandoPasaDelUmbral) {
  CarpetaPrueba carpeta;
  const std::string lleno = repetir("x", 262'143) + "\n";
  escribir(carpeta / "bitacora.log", lleno);
  escribir(carpeta / "bitacora.log.1", "copia vieja\n");

  // Exactly at the threshold: appended, not rotated.
  detail::anotar_en(carpeta.ruta(), "a", "primera");
  EXPECT_EQ(leer(carpeta / "bitacora.log.1"), "copia vieja\n");
  const std::string crecido = leer(carpeta / "bitacora.log");
  ASSERT_GT(crecido.size(), lleno.size());
  EXPECT_EQ(crecido.substr(0, lleno.size()), lleno);

  // Past it: the log replaces the older copy and the entry starts a new log.
  detail::anotar_en(carpeta.ruta(), "a", "segunda");
  EXPECT_EQ(leer(carpeta / "bitacora.log.1"), crecido);
  const auto nuevas = lineas(leer(carpeta / "bitacora.log"));
  ASSERT_EQ(nuevas.size(), 1u);
  EXPECT_EQ(partir(nuevas[0]).resto, "[a] segunda");

  std::size_t archivos = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(carpeta.ruta()))
    ++archivos;
  EXPECT_EQ(archivos, 2u) << "only one older copy may exist";
}

TEST(AnotarBitacora, UnaRotacionFallidaDejaLaEntradaEnElMismoArchivo) {
  CarpetaPrueba carpeta;
  const std::string lleno = repetir("x", 262'144) + "\n";
  escribir(carpeta / "bitacora.log", lleno);
  // A non-empty folder in the older copy's place makes the rename fail.
  std::filesystem::create_directory(carpeta / "bitacora.log.1");
  escribir(carpeta / "bitacora.log.1" / "algo", "y");

  detail::anotar_en(carpeta.ruta(), "a", "sigue");
  const std::string texto = leer(carpeta / "bitacora.log");
  ASSERT_GT(texto.size(), lleno.size());
  EXPECT_EQ(partir(texto.substr(lleno.size())).resto, "[a] sigue\n");
}

TEST(AnotarBitacora, SinCarpetaNoDejaRastroNiFalla) {
  CarpetaPrueba carpeta;
  const auto falta = carpeta / "no_existe";
  detail::anotar_en(falta, "a", "perdida");
  EXPECT_FALSE(std::filesystem::exists(falta));

  // An entry written before the folder is fixed goes nowhere.
  anotar_bitacora("a", "antes de arrancar");
  EXPECT_FALSE(ruta_bitacora().has_value());
}

TEST(AnotarBitacora, EscritoresConcurrentesNoMezclanLineasYRotanUnaVezPorCruce) {
  CarpetaPrueba carpeta;
  constexpr int kHilos = 8;
  constexpr int kEntradas = 400;
  const std::string relleno = repetir("x", 1900);
  std::latch salida(kHilos);
  std::vector<std::thread> hilos;
  for (int h = 0; h < kHilos; ++h) {
    hilos.emplace_back([&, h] {
      salida.arrive_and_wait();
      for (int n = 0; n < kEntradas; ++n) {
        char id[32];
        std::snprintf(id, sizeof id, "h%d n%04d ", h, n);
        detail::anotar_en(carpeta.ruta(), "hilo", id + relleno);
      }
    });
  }
  for (auto& t : hilos) t.join();

  const auto anteriores = lineas(leer(carpeta / "bitacora.log.1"));
  const auto actuales = lineas(leer(carpeta / "bitacora.log"));
  // Every line has the same length, so serialised writers rotate after exactly
  // `por_copia` lines each time; a rotation repeated or missed shows in the counts.
  const std::size_t largo = actuales.at(0).size() + 1;
  const std::size_t por_copia = 262'144 / largo + 1;
  const std::size_t total = kHilos * kEntradas;
  EXPECT_EQ(anteriores.size(), por_copia);
  EXPECT_EQ(actuales.size(), (total - 1) % por_copia + 1);

  // Each writer's entries are whole and in its own order.
  std::map<int, int> ultima;
  for (const auto* grupo : {&anteriores, &actuales}) {
    for (const auto& linea : *grupo) {
      const Linea l = partir(linea);
      ASSERT_EQ(linea.size() + 1, largo) << linea;
      int h = -1, n = -1;
      ASSERT_EQ(std::sscanf(l.resto.c_str(), "[hilo] h%d n%d ", &h, &n), 2) << linea;
      char id[32];
      std::snprintf(id, sizeof id, "h%d n%04d ", h, n);
      EXPECT_EQ(l.resto, "[hilo] " + std::string(id) + relleno);
      auto [it, nuevo] = ultima.try_emplace(h, n);
      if (!nuevo) {
        EXPECT_GT(n, std::exchange(it->second, n)) << "writer " << h;
      }
    }
  }
}

}  // namespace
}  // namespace zelto
